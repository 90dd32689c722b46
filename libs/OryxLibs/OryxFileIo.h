#ifndef ORYXFILEIO_H
#define ORYXFILEIO_H

#include <QFile>

#include <cstring>

//! Positioned reads and writes of the system's own little-endian files, whose records are
//! copied byte for byte (the host is little-endian, see OryxRecords.h).
namespace OryxFileIo {

//! Reads up to len bytes at offset into buf; the bytes actually read (0 on any failure).
inline qint64 readAt(QFile *file, qint64 offset, void *buf, qint64 len)
{
    if (!file || offset < 0 || len <= 0 || !file->seek(offset))
        return 0;
    return qMax<qint64>(file->read(static_cast<char *>(buf), len), 0);
}

//! Writes len bytes at offset; false when not all of them were written.
inline bool writeAt(QFile *file, qint64 offset, const void *buf, qint64 len)
{
    if (!file || offset < 0 || len < 0 || !file->seek(offset))
        return false;
    return file->write(static_cast<const char *>(buf), len) == len;
}

//! A record read at offset; all zero where the file has no bytes for it.
template <typename Record>
Record readRecord(QFile *file, qint64 offset)
{
    Record record;
    char bytes[sizeof(Record)] = {};
    readAt(file, offset, bytes, sizeof bytes);
    std::memcpy(&record, bytes, sizeof record);
    return record;
}

//! How many whole records of recordBytes fit in the file from byte first on.
inline qint64 wholeRecords(qint64 fileSize, qint64 first, qint64 recordBytes)
{
    return fileSize > first ? (fileSize - first) / recordBytes : 0;
}

//! Whether records first to first + count - 1 of recordBytes each, from byte base, lie inside
//! the file.
inline bool recordsInFile(qint64 fileSize, qint64 base, qint64 recordBytes, qint64 first,
                          qint64 count)
{
    return first >= 0 && count >= 0 && first <= wholeRecords(fileSize, base, recordBytes)
           && count <= wholeRecords(fileSize, base, recordBytes) - first;
}

} // namespace OryxFileIo

#endif
