#pragma once
// Command-line switches: a name written as name, -name or /name, alone or
// as name=value, found without regard to case.
#include <QString>
#include <QStringList>

namespace orv {

// The program's parameters without the program name; empty before the
// application object exists.
QStringList CmdLineParams();

// Entries written with "=" are looked at first (name, -name, /name), then
// entries equal to name, -name, /name.
bool HasCmdLineParam(const QStringList& params, const QString& name);
// The text after the first "=" of the matching entry; empty without a match
// or without "=".
QString GetCmdLineParamValue(const QStringList& params, const QString& name);

bool HasCmdLineParam(const QString& name);
QString GetCmdLineParamValue(const QString& name);

} // namespace orv
