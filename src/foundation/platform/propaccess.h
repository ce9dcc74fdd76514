#pragma once
// Properties of an object by name: only the properties its class declares
// (Q_PROPERTY), never dynamic ones, so a misspelt name changes nothing.
#include <QObject>
#include <QString>
#include <QVariant>

namespace orv {

// Sets the declared property name of obj from value; nothing happens when
// obj is null, has no such property or the property cannot be written.
void SetPublishedProp(QObject* obj, const QString& name, const QVariant& value);

// Reads the declared property into value (an enumeration as the text of
// its key) and returns true; false with value unchanged when there is none.
bool GetPublishedProp(const QObject* obj, const QString& name, QVariant& value);

} // namespace orv
