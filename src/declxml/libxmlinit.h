#pragma once
// libxml2 and libxslt are set up once for the process: parsers never reach
// the network or the file system for an external resource; the only
// resources they get are the schemas and stylesheets registered here by
// their location (the program's own embedded data).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

// Idempotent; call before the first use, from any thread.
void InitLibXml();
// At program end, once no other thread uses the libraries.
void CleanupLibXml();
// A document the loader serves for the location (replaces an earlier one).
void RegisterXmlResource(const QString& location, const QByteArray& data);
// Files inside the folder (the program's cache of stylesheets) may be read.
void AllowXmlFolder(const QString& folder);
// The registered document of a location, or of its last path segment,
// else a file inside an allowed folder.
bool FindXmlResource(const QString& location, QByteArray& data);

// Validates a document against a schema set: the main schema's location
// and every import must be registered. Empty on success, else the
// libraries' messages, one a line.
QStringList ValidateXmlAgainstSchema(const QByteArray& xml, const QString& schemaLocation);

} // namespace orv

namespace orv {
// Registers every schema embedded under ":/declxml/schemas/" by its file
// name (the program links them in through the resources library).
int RegisterEmbeddedSchemas();
} // namespace orv
