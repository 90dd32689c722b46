/*
 * Implements the parts of the view-property helpers that need no template: has() checks for a
 * value, writeValue() tells a dynamic property from a declared one that refused the value, and the
 * unread marks of an object are one string list kept in a single dynamic property. setUnread()
 * keeps that list free of duplicates and removes the property once the list is empty.
 */
#include "KvViewProperties.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QStringList>

namespace {

// The dynamic property of a view that lists the names of its unread defines.
const char UnreadProperty[] = "UnreadDefines";

} // namespace

bool KvViewProperties::has(const QObject *object, const char *name)
{
    // An invalid QVariant means there is neither a declared nor a dynamic property of that name.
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

bool KvViewProperties::isUnread(const QObject *object, const char *name)
{
    return object
           && object->property(UnreadProperty).toStringList().contains(QLatin1String(name));
}

void KvViewProperties::setUnread(QObject *object, const char *name, bool unread)
{
    // Returning when the state already matches keeps each name in the list at most once and skips
    // a needless write.
    if (!object || isUnread(object, name) == unread)
        return;
    QStringList names = object->property(UnreadProperty).toStringList();
    if (unread)
        names << QLatin1String(name);
    else
        names.removeAll(QLatin1String(name));
    // An invalid QVariant removes the dynamic property, so marking "DisplayDefine" unread and then
    // clearing it leaves the object with no such property at all.
    object->setProperty(UnreadProperty, names.isEmpty() ? QVariant() : QVariant(names));
}
