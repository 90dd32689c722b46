#ifndef KVPLATFORM_H
#define KVPLATFORM_H

#include "KvBaseGlobal.h"

#include <QString>

//! What the program needs of the operating system beyond Qt, in one place. The functions
//! here are implemented for Linux; a port to another system reimplements only this file.
namespace KvPlatform {

//! True when a process with this id exists (including one of another user); false for
//! ids that cannot name a process (0 and below).
KVBASE_EXPORT bool isProcessAlive(qint64 pid);

//! The file name of the shared library with the base name \a baseName, as the system's
//! loader names it ("OryxEdit" gives "libOryxEdit.so"); empty for an empty name.
KVBASE_EXPORT QString libraryFileName(const QString &baseName);

//! A folder only the current user can enter (owned by the user, mode 0700), for local
//! sockets and other rendezvous points that another account must not take or answer.
//! It is $XDG_RUNTIME_DIR when that is such a folder, else "quillon-runtime-<uid>" in
//! the temporary folder, created when missing. Empty when neither is safe to use.
KVBASE_EXPORT QString runtimeFolder();

} // namespace KvPlatform

#endif
