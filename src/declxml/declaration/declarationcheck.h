#pragma once
// The finished declaration checked before it is signed or sent: parsed as
// XML and validated against its schema among the program's bundled ones.
// Each failure is one Polish line naming the position (element) it is in.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

// Empty when the XML is well-formed and valid against the schema file
// ("PIT-37(20)_v1-0E.xsd").
QStringList CheckDeclarationXml(const QByteArray& xml, const QString& schemaFile);

} // namespace orv
