/*
 * Finds a property by name in the object's Qt meta-object and reads or writes it if the
 * declaration allows that. Dynamic properties are not found this way, and a null object or name
 * gives false.
 */
#include "publishedprop.h"

#include <QMetaProperty>
#include <QObject>

namespace orv {

bool GetPublishedProp(const QObject* obj, const char* name, QVariant& value)
{
    if (!obj || !name)
        return false;
    const QMetaObject* meta = obj->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || !meta->property(index).isReadable())
        return false;
    value = meta->property(index).read(obj);
    return true;
}

bool SetPublishedProp(QObject* obj, const char* name, const QVariant& value)
{
    if (!obj || !name)
        return false;
    const QMetaObject* meta = obj->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || !meta->property(index).isWritable())
        return false;
    return meta->property(index).write(obj, value);
}

} // namespace orv
