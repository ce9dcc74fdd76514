#pragma once
// A ZIP archive holding one stored entry: the collective declarations go
// to the service packed this way.
#include <QByteArray>
#include <QString>

namespace orv {

QByteArray ZipOneEntry(const QString& name, const QByteArray& content);

} // namespace orv
