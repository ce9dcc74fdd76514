#pragma once
// The declarations' namespaces as their one table names them (the
// embedded namespaces.txt, which the schema writer reads too).
#include <QString>

namespace orv {

// The namespace of a project symbol ("PIT37_20") or shared name ("ETD",
// "ORDZU_2"); empty when the table has none.
QString DeclarationNamespace(const QString& key);
QString DeclarationPrefix(const QString& key);

} // namespace orv
