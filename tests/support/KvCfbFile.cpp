/*
 * Lays out a compact first-break file little-endian: a 16-byte header, then 12 bytes per record in
 * field order, then the trailing bytes unchanged. write() puts exactly those bytes into a
 * truncated file.
 */
#include "KvCfbFile.h"

#include "KvLittleEndian.h"

#include <QFile>

QByteArray KvCfbFile::bytes() const
{
    using KvLittleEndian::append;
    QByteArray out;
    // An unset fbNum writes the real record count; a set one is written as it is, even when it
    // differs from records.size().
    append(out, 4, fbNum.value_or(records.size()));
    append(out, 2, sampleRate);
    append(out, 2, pickPol);
    append(out, 4, absMinOff);
    append(out, 4, absMaxOff);
    for (const Record &r : records) {
        append(out, 4, r.trIndex);
        append(out, 2, r.pickTime);
        append(out, 2, r.status);
        append(out, 2, r.srT);
        append(out, 2, r.refT);
    }
    return out + trailing;
}

bool KvCfbFile::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = bytes();
    return file.write(data) == data.size();
}
