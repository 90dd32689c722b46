/*
 * Builds the bytes of a test first-break file. KvFbRecord writes its named fields in a fixed
 * 84-byte order, then overwrites chosen bytes with the words queued by set and setFloat. KvFbFile
 * puts a 16-byte header before the records and appends any trailing bytes; write() stores the
 * result in a truncated file. regular() fills records with values derived from each record's
 * index.
 */
#include "KvFbFile.h"

#include "KvLittleEndian.h"

#include <QFile>

KvFbRecord &KvFbRecord::set(int at, int bytes, qint64 value)
{
    // Words are only queued here. bytes() applies them in call order, so a later word over the
    // same bytes wins.
    words.append({at, bytes, value});
    return *this;
}

KvFbRecord &KvFbRecord::setFloat(int at, float value)
{
    // The float's bit pattern is stored as a 4-byte integer word.
    return set(at, 4, KvLittleEndian::floatBits(value));
}

QByteArray KvFbRecord::bytes() const
{
    using namespace KvLittleEndian;
    QByteArray out;
    // The writes follow the field offsets: six int32, four floats, five int32, then fb_time at 60
    // through res_two at 80, 84 bytes in all.
    for (qint32 v : {ffid, channel, offset, g_elev, s_elev, s_depth})
        append(out, 4, v);
    for (float v : {source_x, source_y, group_x, group_y})
        appendFloat(out, v);
    for (qint32 v : {s_line, s_stat, g_line, g_stat, trace_no})
        append(out, 4, v);
    appendFloat(out, fb_time);
    append(out, 4, status);
    append(out, 2, sr_t);
    append(out, 2, ref_t);
    append(out, 4, fbid);
    appendFloat(out, res_one);
    appendFloat(out, res_two);
    for (const Word &w : words)
        put(out, w.at, w.bytes, w.value);
    return out;
}

KvFbFile KvFbFile::regular(int count, int perShot)
{
    KvFbFile file;
    for (int i = 0; i < count; ++i) {
        KvFbRecord r;
        // With perShot 4, i = 5 gives ffid 101, channel 2, offset -75, g_stat 2001 and trace_no 6.
        r.ffid = 100 + i / perShot;
        r.channel = 1 + i % perShot;
        r.offset = 25 * (i % perShot) - 100;
        r.g_elev = 300 + i;
        r.s_elev = 310 + i / perShot;
        r.s_depth = 5 + i % 3;
        r.source_x = 1000.25f + i / perShot;
        r.source_y = 2000.5f - i / perShot;
        r.group_x = 1000.75f + 25 * i;
        r.group_y = 1999.0f + i;
        r.s_line = 7;
        r.s_stat = 1000 + i / perShot;
        r.g_line = 8;
        r.g_stat = 2000 + i % perShot;
        r.trace_no = i + 1;
        r.fb_time = 12.5f + i;
        r.status = i % 4;
        r.sr_t = qint16(3 + i);
        r.ref_t = qint16(-2 - i);
        r.fbid = i + 1;
        r.res_one = 0.5f * i;
        r.res_two = -0.25f * i;
        file.records.append(r);
    }
    return file;
}

QByteArray KvFbFile::bytes() const
{
    QByteArray out;
    // The header holds fbNum, or the actual record count when it is unset, then polarity, minimum
    // and maximum offset, 4 bytes each.
    KvLittleEndian::append(out, 4, fbNum.value_or(records.size()));
    KvLittleEndian::append(out, 4, polarity);
    KvLittleEndian::append(out, 4, minOff);
    KvLittleEndian::append(out, 4, maxOff);
    for (const KvFbRecord &r : records)
        out += r.bytes();
    return out + trailing;
}

bool KvFbFile::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = bytes();
    return file.write(data) == data.size();
}
