#ifndef KVPLATFORM_H
#define KVPLATFORM_H

#include "KvBaseGlobal.h"

#include <QString>

class QFileDevice;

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

//! Waits for and takes an exclusive lock of the file \a path, created (mode 0600) when
//! missing. Every call locks apart, so two threads of one process exclude each other as two
//! processes do, and a process that ends loses its locks. The handle for unlockFile, or -1
//! when the file cannot be opened or locked.
KVBASE_EXPORT int lockFile(const QString &path);
//! Releases a lock of lockFile; -1 does nothing.
KVBASE_EXPORT void unlockFile(int handle);

//! True when the System V segment that QSharedMemory attaches under the native key
//! \a nativeKey (a key file, turned into the segment's key by ftok with the project id 'Q')
//! exists, was created by this user, still belongs to this user and is closed to others.
//! Another account may guess the key and make the segment first; such a segment fails here.
KVBASE_EXPORT bool isPrivateSharedMemory(const QString &nativeKey);

//! Gives the open file \a file disk space for its first \a size bytes, so that writes into
//! a memory mapping of them cannot fail for want of space (which would kill the process).
//! A shorter file grows to \a size bytes.
KVBASE_EXPORT bool reserveSpace(QFileDevice &file, qint64 size);

//! Writes the changed pages of the \a size bytes that \a address maps of the open file
//! \a file to the disk, then the rest of the file's data; false when either fails. The
//! mapping may start anywhere within a page.
KVBASE_EXPORT bool syncMapping(QFileDevice &file, uchar *address, qint64 size);

//! The size of the large pages with which the system can map a file's cached data, one
//! page-table entry for each (2 MiB on x86-64 Linux); 0 when it maps files in small pages
//! only.
KVBASE_EXPORT qint64 largePageBytes();

//! Moves \a source onto \a target in one step, replacing a file of that name; both lie in
//! one file system. False, and nothing moved, when it cannot.
KVBASE_EXPORT bool replaceFile(const QString &source, const QString &target);

//! The absolute path of the Qt help viewer (Qt Assistant) of the Qt installation the
//! program runs on, such as "/usr/lib/qt5/bin/assistant"; never a bare program name, so no
//! search path can put another program in its place.
KVBASE_EXPORT QString assistantProgram();

} // namespace KvPlatform

#endif
