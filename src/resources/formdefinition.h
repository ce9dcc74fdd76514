#pragma once
// Where the definition container of a form edition comes from: a file
// "<SYMBOL>.AFDef" in the program's own folder, else the embedded resource
// "<SYMBOL>_AFDEF". Only a project symbol names a definition, never a path
// read from a data file, so a symbol with anything but letters, digits and
// "_" finds nothing.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

bool IsProjectSymbolName(const QString& symbol);

// The container's bytes; empty when the form has no definition (or the
// file is unreadable or larger than any definition can be).
QByteArray LoadFormDefinition(const QString& projectSymbol, const QString& programDir);

// The embedded definition alone; empty when none. Letter case is ignored.
QByteArray EmbeddedFormDefinition(const QString& projectSymbol);

// The embedded print definition (AFI2 text) of a form; empty when none.
QByteArray EmbeddedPrintDefinition(const QString& projectSymbol);

// Project symbols of every embedded definition, sorted.
QStringList EmbeddedFormSymbols();

} // namespace orv
