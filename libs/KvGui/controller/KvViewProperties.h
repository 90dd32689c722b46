#ifndef KVVIEWPROPERTIES_H
#define KVVIEWPROPERTIES_H

#include "KvGuiGlobal.h"

#include <QObject>
#include <QVariant>

//! The defines that travel between the define nodes and the views, and between the parallel
//! view and the views it shows, as view properties ("DisplayDefine", "FitDisplayDefine",
//! "TraceHeaderDefine"), declared or dynamic.
namespace KvViewProperties {

//! True when \a object holds a valid value under \a name.
KVGUI_EXPORT bool has(const QObject *object, const char *name);

//! The define in the property \a name of \a object, converted when it is of another type;
//! the define's defaults when it cannot be converted or is missing.
template <typename Define>
Define read(const QObject *object, const char *name)
{
    QVariant value = object ? object->property(name) : QVariant();
    const int type = qMetaTypeId<Define>();
    if (value.userType() != type && !value.convert(type))
        return Define();
    return value.value<Define>();
}

//! Writes \a value into the property \a name of \a object, unless it holds an equal value
//! already: a view that answers a write by announcing its define again is not written a
//! second time. False, with a warning on the debug output, when the object refused the
//! value.
KVGUI_EXPORT bool writeValue(QObject *object, const char *name, const QVariant &value);

//! Whether the define in the property \a name of \a object came from a read of the user
//! database that failed: the defaults that then stand in for the project's record. Such a
//! record is shown, but nothing may store it. Marked on the view itself, so that the view,
//! the main window and the gadgets all know.
KVGUI_EXPORT bool isUnread(const QObject *object, const char *name);
KVGUI_EXPORT void setUnread(QObject *object, const char *name, bool unread);

template <typename Define>
bool write(QObject *object, const char *name, const Define &define)
{
    if (!object)
        return false;
    if (has(object, name) && read<Define>(object, name) == define)
        return true;
    return writeValue(object, name, QVariant::fromValue(define));
}

} // namespace KvViewProperties

#endif
