#include "KvViewProperties.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

bool KvViewProperties::has(const QObject *object, const char *name)
{
    return object && object->property(name).isValid();
}

bool KvViewProperties::writeValue(QObject *object, const char *name, const QVariant &value)
{
    if (object->setProperty(name, value))
        return true;
    // setProperty answers false for a dynamic property, which it has stored all the same.
    if (object->metaObject()->indexOfProperty(name) < 0)
        return true;
    qWarning().noquote() << QCoreApplication::translate("KvViewProperties",
                                                        "The view %1 did not take its %2.")
                                .arg(QLatin1String(object->metaObject()->className()),
                                     QLatin1String(name));
    return false;
}
