#include "SeisImportPlatform.h"

#include <QFileDevice>

#include <fcntl.h>

bool SeisImportPlatform::startWriteBack(QFileDevice &file, qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || !file.flush() || file.handle() < 0)
        return false;
    return ::sync_file_range(file.handle(), offset, length, SYNC_FILE_RANGE_WRITE) == 0;
}
