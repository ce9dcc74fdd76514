#pragma once
// Reading and setting a declared property (Q_PROPERTY) of an object by
// name, for callers that know a property only by its name.
#include <QVariant>

class QObject;

namespace orv {

// True and the value (the property's reader runs) when obj declares a
// readable property of that name; otherwise value is left unchanged.
bool GetPublishedProp(const QObject* obj, const char* name, QVariant& value);
// Sets it when obj declares a writable property of that name and the value
// converts; does nothing otherwise.
bool SetPublishedProp(QObject* obj, const char* name, const QVariant& value);

} // namespace orv
