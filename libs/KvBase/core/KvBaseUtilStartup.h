#ifndef KVBASEUTILSTARTUP_H
#define KVBASEUTILSTARTUP_H

#include "KvBaseGlobal.h"

#include <QString>

class QFile;

//! Start and end of the base library's life, and the per-user folder.
namespace KvBaseUtil {

//! Called once by the program after the application object and its organisation and
//! application names exist: sets the OpenMP thread count to half the processors (at
//! least 1), marks the library initialised, seeds this thread's random generator,
//! registers the define records that travel in signals, applies the stored interface
//! language and removes earlier runs' temporary files.
KVBASE_EXPORT void init();

//! Marks the library no longer initialised; nothing else is undone.
KVBASE_EXPORT void finish();

//! Between init and finish. Debug lines and message boxes of KvBaseUtil appear only then.
KVBASE_EXPORT bool isInitialized();

//! The per-user folder "<home>/.quillon", created when missing, without a closing
//! separator; empty when it neither exists nor can be created.
KVBASE_EXPORT QString localPath();

//! The local user's name: the last component of the home folder.
KVBASE_EXPORT QString localUser();

//! Removes the files whose names begin with "wtemp" from "<localPath>/temp"; other files,
//! links and subfolders stay. Failures are ignored.
KVBASE_EXPORT void cleanTemp();

//! Copies \a source to \a target (an existing target is not overwritten), then makes the
//! target readable and writable by its owner, so that a copy of a read-only installed file
//! can be written. Reports nothing.
KVBASE_EXPORT void copyFile(QFile &source, const QString &target);

//! The library version: 1 in the top byte.
KVBASE_EXPORT unsigned int version();

} // namespace KvBaseUtil

#endif
