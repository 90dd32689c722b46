#ifndef KVBASEUTILVALUES_H
#define KVBASEUTILVALUES_H

#include "KvBaseGlobal.h"

#include <QString>
#include <QVariant>

//! Named values in the user database: global ones per user, project ones per user and
//! project. A value keeps the type it was stored with (integer, real, text or blob) and
//! comes back as the database driver reads it; convert it with toInt, toString and so on.
//! Writing an invalid QVariant removes a value. Nothing is shown or logged; failures come
//! back as the default, false or a write that returns false.
namespace KvBaseUtil {

//! The current user's global value \a name, or \a defaultValue when there is none or nobody
//! is logged in.
KVBASE_EXPORT QVariant globalValue(const QString &name, const QVariant &defaultValue = QVariant());
//! The current user's global value \a name into \a value, invalid when there is none or
//! nobody is logged in. False when the database could not be read: what is stored is not
//! known then, and nothing may be written from \a value.
KVBASE_EXPORT bool readGlobalValue(const QString &name, QVariant &value);
//! Whether the current user has a global value \a name.
KVBASE_EXPORT bool hasGlobalValue(const QString &name);
//! Stores or replaces the global value \a name, or removes it when \a value is invalid.
//! True when the statement ran; false when nobody is logged in, \a value is invalid and
//! nothing is stored under \a name, or the database could not tell whether \a name is
//! stored (then nothing is written: one row a name).
KVBASE_EXPORT bool setGlobalValue(const QString &name, const QVariant &value);

//! The open project's value \a name, or \a defaultValue when there is none or no project
//! is open.
KVBASE_EXPORT QVariant projectValue(const QString &name, const QVariant &defaultValue = QVariant());
//! Whether the open project has a value \a name.
KVBASE_EXPORT bool hasProjectValue(const QString &name);
//! Stores, replaces or removes the project value \a name like setGlobalValue; false when no
//! project is open.
KVBASE_EXPORT bool setProjectValue(const QString &name, const QVariant &value);

//! Removes nothing: global values outlive every call.
KVBASE_EXPORT void clearAllGlobalValues();
//! Removes nothing: the rows of project \a projectId stay. Ids are never reused, so no later
//! project sees them.
KVBASE_EXPORT void clearAllProjectValues(int projectId);

} // namespace KvBaseUtil

#endif
