#ifndef KVSHAREDMEMORY_H
#define KVSHAREDMEMORY_H

#include "KvBaseGlobal.h"

#include <QObject>
#include <QStringList>

//! The table of files that views and jobs of the local user are working on, shared by all of
//! that user's processes, so that no two of them work on one file at a time.
//!
//! The table lives in a 1 MiB shared-memory segment "Quillon_<user>_SharedMemory". Its bytes,
//! in the Qt data-stream format (version 12, big-endian): int32 N, the byte count of what
//! follows (0: an empty table), then one string of entries "<process id>=<path>" joined by
//! "+" (uint32 byte length L, then L bytes of UTF-16; N = 4 + L). Bytes after them are not
//! read. Each path is stored in its absolute, cleaned form, with the folders that exist
//! resolved (links included), so that one file has one entry whatever its spelling; "%", "+"
//! and "=" in it are written as "%25", "%2B" and "%3D". Entries of processes that have ended
//! are dropped by the next operation of any process.
//!
//! Only the user can reach the segment: its native key is the file
//! "Quillon_<user>_SharedMemory" in the user's private runtime folder (KvPlatform), and a
//! segment under that key that another account made, or that others may open, is refused.
//! Every operation holds the exclusive lock of the file "Quillon_<user>_SharedMemory.lock"
//! beside it for the whole read-modify-write. Without a usable segment the table is kept
//! for this process alone (isShared() false), so locks still hold within the process.
//!
//! Any thread may call the operations.
class KVBASE_EXPORT KvSharedMemory : public QObject
{
    Q_OBJECT

public:
    //! The table; the first call attaches to the segment, or creates it empty.
    static KvSharedMemory &instance();
    //! Attaches at start-up (instance()).
    static void init();
    //! Sets every byte of the segment to 0: the table is empty for every process of the user.
    //! For the end of the program, which runs once per user.
    static void finish();

    ~KvSharedMemory() override;

    //! True, and an entry of this process added, when no process lists \a path; false, and
    //! nothing written, when one does (this process included) or when the entry would not fit
    //! the segment.
    bool tryLockFile(const QString &path);
    //! Removes this process's entry of \a path; the entry of another process stays.
    void releaseFile(const QString &path);
    //! The listed paths of the live entries, in their stored order.
    QStringList stringList();

    //! Whether the table is the user's shared segment, not one of this process alone.
    bool isShared() const;

private:
    KvSharedMemory();

    class KvSharedMemoryPrivate;
    KvSharedMemoryPrivate *d;
};

#endif
