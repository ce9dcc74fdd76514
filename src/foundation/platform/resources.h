#pragma once
// Data embedded in the program through the Qt resource system, found by a
// file name: "PIT37_20.AFDef" names the resource "PIT37_20_AFDEF" (the
// first "." becomes "_"), letter case ignored, in whatever resource folder
// it was embedded. Only the file-name part of the name is used, so a name
// with a folder in it never reaches outside the embedded data.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

// The resource path (":/forms/PIT37_20_AFDEF") for the file name; empty
// when the program has no such resource.
QString ResourcePathOf(const QString& fileName);

bool ResourceFileExists(const QString& fileName);
// False when the resource is missing or empty (data is then left empty).
bool LoadResourceFile(const QString& fileName, QByteArray& data);
// The resource as text lines (decoded by its byte-order mark, else code
// page 1250), line ends CR LF or LF.
bool LoadResourceStrings(const QString& fileName, QStringList& strings);

} // namespace orv
