#ifndef KVDATAFOLDER_H
#define KVDATAFOLDER_H

#include "KvQuillonGlobal.h"

#include <QString>

//! The data folder of a project as the user types it: the one test that decides whether a
//! project can be created or opened with it, and the form it is stored in.
namespace KvDataFolder {

//! The typed text without blanks around it and with the system's separators as "/".
KVQUILLON_EXPORT QString clean(const QString &text);

//! True when \a text, without blanks around it, names an existing folder. An empty text
//! names none (an empty QDir path would stand for the working folder).
KVQUILLON_EXPORT bool exists(const QString &text);

} // namespace KvDataFolder

#endif
