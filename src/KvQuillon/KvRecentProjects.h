#ifndef KVRECENTPROJECTS_H
#define KVRECENTPROJECTS_H

#include "KvQuillonGlobal.h"

#include <QStringList>

//! The names of the projects closed last, newest first, kept per user in the global value
//! "recentFileList" as one text: the names joined by "|" ("A|B"). Inside a name, "|" is
//! written "\|" and "\" is written "\\", so that every name reads back whole; a "\" before
//! any other character stands for itself.
namespace KvRecentProjects {

//! How many names the list keeps.
const int MaxCount = 5;

//! The name of the global value.
KVQUILLON_EXPORT QString key();

//! The names of \a text in order, empty ones included.
KVQUILLON_EXPORT QStringList split(const QString &text);
//! The stored form of \a names.
KVQUILLON_EXPORT QString join(const QStringList &names);
//! \a names without the empty ones.
KVQUILLON_EXPORT QStringList withoutEmpty(const QStringList &names);
//! \a names with \a name in front, once, and at most MaxCount names.
KVQUILLON_EXPORT QStringList withClosed(const QStringList &names, const QString &name);
//! The entries of \a names that are, exactly, one of \a projects, in their order.
KVQUILLON_EXPORT QStringList existing(const QStringList &names, const QStringList &projects);

//! The stored list, empty names included; empty when there is none. \a ok, when given,
//! tells whether the database could be read: an empty list read from it is no stored list.
KVQUILLON_EXPORT QStringList read(bool *ok = nullptr);
//! Stores \a names, or removes the stored list when \a names is empty.
KVQUILLON_EXPORT bool write(const QStringList &names);

} // namespace KvRecentProjects

#endif
