/*
 * Maps each objectName to its object for incoming calls; add and remove use the name it has at
 * that moment and ignore null.
 */
#include "ReflectRegistry.h"

void ReflectRegistry::add(QObject *object)
{
    if (object)
        m_objects.insert(object->objectName(), object);
}

void ReflectRegistry::remove(QObject *object)
{
    if (object)
        m_objects.remove(object->objectName());
}

QObject *ReflectRegistry::find(const QString &name) const
{
    return m_objects.value(name);
}
