/*
 * Linux wrappers: startWriteBack flushes Qt's own buffer, then starts the range's write-back
 * without waiting; readAt reads by position, leaving the shared file position alone.
 */
#include "SeisImportPlatform.h"

#include <QFileDevice>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool SeisImportPlatform::startWriteBack(QFileDevice &file, qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || !file.flush() || file.handle() < 0)
        return false;
    return ::sync_file_range(file.handle(), offset, length, SYNC_FILE_RANGE_WRITE) == 0;
}

qint64 SeisImportPlatform::readAt(QFileDevice &file, qint64 offset, char *data, qint64 size)
{
    const int handle = file.handle();
    if (handle < 0 || offset < 0 || size < 0)
        return -1;
    qint64 done = 0;
    // A short read continues from the advanced offset, an interrupted call is retried, and 0 (end
    // of file) stops early with the bytes read so far.
    while (done < size) {
        const ssize_t n = ::pread(handle, data + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}
