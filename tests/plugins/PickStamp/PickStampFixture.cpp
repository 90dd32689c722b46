/*
 * Builds the inputs and expected outputs that the stamping tests compare against. It makes a
 * regular SEG-Y file whose words differ per trace, first-break records and files, and the index
 * file's bytes. It also patches a file's bytes by hand at a trace's stamping word. patched() and
 * traceBytes() assume the layout segy() writes: 3600 bytes before the first trace, then 240 header
 * bytes and 4 bytes a sample per trace. contents() and writeBytes() read and write whole files for
 * byte-for-byte comparison, and pairLines() rebuilds expected log lines.
 */
#include "PickStampFixture.h"

#include <QFile>
#include <QtEndian>

namespace PickStampFixture {

KvSegyFile segy(int traces, int samples)
{
    KvSegyFile file = KvSegyFile::regular(5, traces, samples);
    for (int k = 0; k < traces; ++k) {
        // Adding k makes the words at 201 and 237 differ from trace to trace, so a stamp on the
        // wrong trace shows in the file's bytes.
        file.traces[k].set(201, 4, 0x0A0B0C00 + k);
        file.traces[k].set(237, 4, 0x01020300 + k);
    }
    return file;
}

int traceBytes(int samples)
{
    return 240 + 4 * samples;
}

KvFbRecord record(qint32 ffid, qint32 trace, float time, qint32 status)
{
    KvFbRecord r;
    r.ffid = ffid;
    // Channels cycle from 1 to 10 with the trace number: trace 11 gives channel 1 and trace 20
    // gives channel 10, as in indexBytes().
    r.channel = 1 + (trace - 1) % 10;
    r.trace_no = trace;
    r.fb_time = time;
    r.status = status;
    return r;
}

KvFbFile fbFile(const QVector<KvFbRecord> &records)
{
    KvFbFile file;
    file.polarity = 1;
    file.minOff = 10;
    file.maxOff = 990;
    file.records = records;
    return file;
}

QByteArray indexBytes(const KvSegyFile &file)
{
    QByteArray bytes;
    for (int k = 0; k < file.traces.size(); ++k) {
        // Trace k (counted from 0) becomes shot 1 + k / 10, channel 1 + k % 10, offset 0 and trace
        // number k + 1. For example, k = 13 gives 2, 4, 0, 14.
        const qint32 fields[4] = {1 + k / 10, 1 + k % 10, 0, k + 1};
        for (qint32 field : fields) {
            char word[4];
            qToLittleEndian<qint32>(field, word);
            bytes.append(word, 4);
        }
    }
    return bytes;
}

QByteArray patched(QByteArray bytes, int trBytes, int startByte, const QVector<Patch> &patches)
{
    for (const Patch &patch : patches) {
        // Trace 3 at start byte 237 with 8 samples lands at 3600 + 2 * 272 + 236 = 4380, the first
        // of four bytes written most significant first.
        const qint64 at = 3600 + qint64(patch.trace - 1) * trBytes + startByte - 1;
        const auto value = quint32(patch.value);
        bytes[int(at)] = char(value >> 24);
        bytes[int(at + 1)] = char(value >> 16);
        bytes[int(at + 2)] = char(value >> 8);
        bytes[int(at + 3)] = char(value);
    }
    return bytes;
}

QVector<Patch> everyTrace(int traces, qint32 value)
{
    QVector<Patch> patches;
    for (int k = 1; k <= traces; ++k)
        patches.append({k, value});
    return patches;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as a marker, so a missing file and an empty file compare
    // differently.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and the whole buffer was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList pairLines(const QStringList &pairs)
{
    int width = 0;
    // The loop stops before an odd last name, so an unpaired name gives no line.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        width = qMax(width, pairs.at(i).size());
    QStringList lines;
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        lines << pairs.at(i).rightJustified(width) + QStringLiteral(": ") + pairs.at(i + 1);
    return lines;
}

} // namespace PickStampFixture
