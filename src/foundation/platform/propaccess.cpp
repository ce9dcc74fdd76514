/*
 * Reads and writes declared properties through Qt's meta-object, inherited ones included. Both
 * functions look the name up with propertyIndex, where -1 covers a null object, an empty name and
 * an unknown one.
 */
#include "foundation/platform/propaccess.h"

#include <QMetaProperty>

namespace orv {

namespace {

int propertyIndex(const QObject* obj, const QString& name)
{
    if (!obj || name.isEmpty())
        return -1;
    return obj->metaObject()->indexOfProperty(name.toLatin1().constData());
}

} // namespace

void SetPublishedProp(QObject* obj, const QString& name, const QVariant& value)
{
    const int index = propertyIndex(obj, name);
    if (index < 0)
        return;
    const QMetaProperty prop = obj->metaObject()->property(index);
    if (prop.isWritable())
        prop.write(obj, value);
}

bool GetPublishedProp(const QObject* obj, const QString& name, QVariant& value)
{
    const int index = propertyIndex(obj, name);
    if (index < 0)
        return false;
    const QMetaProperty prop = obj->metaObject()->property(index);
    if (!prop.isReadable())
        return false;
    const QVariant raw = prop.read(obj);
    if (prop.isEnumType()) {
        // Texts are preferred: an enumeration reads as its key name.
        const QMetaEnum e = prop.enumerator();
        const int v = raw.toInt();
        // A flag value gives its keys joined, such as "A|B". A number that matches no key gives an
        // empty text, and the raw value is returned instead.
        const QByteArray key = e.isFlag() ? e.valueToKeys(v) : QByteArray(e.valueToKey(v));
        value = key.isEmpty() ? raw : QVariant(QString::fromLatin1(key));
    } else {
        value = raw;
    }
    return true;
}

} // namespace orv
