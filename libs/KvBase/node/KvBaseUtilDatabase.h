#ifndef KVBASEUTILDATABASE_H
#define KVBASEUTILDATABASE_H

#include "KvBaseGlobal.h"

#include <QString>
#include <QStringList>

//! Checks of the user database file before anyone logs in on it.
namespace KvBaseUtil {

//! The names of the tables of the SQLite database \a path, opened read-only; empty when it
//! cannot be read.
KVBASE_EXPORT QStringList databaseTables(const QString &path);

//! Whether \a path is an SQLite database that opens, passes SQLite's quick_check and holds
//! at least one table and every one of \a tables. Nothing is written to it.
KVBASE_EXPORT bool isUsableDatabase(const QString &path, const QStringList &tables);

} // namespace KvBaseUtil

#endif
