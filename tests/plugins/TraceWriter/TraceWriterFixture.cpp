/*
 * Builds SEG-Y test data and checks TraceWriter output against it. threeShots describes a file of
 * three shots of 12 traces each with known header and sample values. expectedTraces reads an input
 * file's bytes to find which trace numbers a shot and offset selection should give. check compares
 * an output file and its index with the input, trace by trace, and returns the first difference as
 * text or an empty string. Positions are 0-based, after a 3600-byte file header; trace headers are
 * 240 bytes, file fields are big-endian and index fields little-endian.
 */
#include "TraceWriterFixture.h"

#include "KvBigEndian.h"
#include "KvLittleEndian.h"

#include <QFile>

#include <cstdlib>

namespace TraceWriterFixture {

namespace {

qint32 be32(const QByteArray &bytes, qint64 at)
{
    // Reads 4 bytes at the 0-based position and reinterprets them as signed, so the negative
    // offsets come back as negative numbers.
    return qint32(quint32(KvBigEndian::get(bytes, int(at), 4)));
}

qint32 le32(const QByteArray &bytes, qint64 at)
{
    return qint32(quint32(KvLittleEndian::get(bytes, int(at), 4)));
}

int bytesPerSample(const QByteArray &input)
{
    // 0-based 3224 is the SEG-Y binary header's format code at bytes 3225-3226.
    return KvSegyFile::bytesPerSample(int(KvBigEndian::get(input, 3224, 2)));
}

int inputTraceBytes(const QByteArray &input)
{
    // 0-based 3220 is the samples-per-trace field at bytes 3221-3222.
    return 240 + int(KvBigEndian::get(input, 3220, 2)) * bytesPerSample(input);
}

QString differs(const QString &what, qint64 at)
{
    return QStringLiteral("%1 differs at byte %2").arg(what).arg(at);
}

// Equal bytes except those of [skipFrom, skipFrom + skipBytes) pairs.
QString compareExcept(const QString &what, const QByteArray &a, qint64 aAt, const QByteArray &b,
                      qint64 bAt, int length, const QVector<QPair<int, int>> &skipped)
{
    // Reports the first differing position, counted from the start of the compared block rather
    // than from the file start.
    for (int i = 0; i < length; ++i) {
        bool skip = false;
        for (const auto &range : skipped)
            skip = skip || (i >= range.first && i < range.first + range.second);
        if (!skip && a.at(int(aAt + i)) != b.at(int(bAt + i)))
            return differs(what, i);
    }
    return QString();
}

} // namespace

KvSegyFile threeShots(int format, int interval, int samples)
{
    KvSegyFile file;
    file.format = format;
    file.interval = interval;
    file.text = "C 1 SUBSET WRITER FIXTURE";
    file.binaryWords = {{3201, 4, 4242}, {3205, 4, 17}, {3213, 2, 12}, {3255, 2, 1}};
    // The FFIDs are not in rising order, so runs have to be found in file order, not by value.
    const int ffids[] = {7, 3, 9};
    for (int shot = 0; shot < 3; ++shot) {
        for (int c = 0; c < 12; ++c) {
            const int t = shot * 12 + c;
            KvSegyTrace trace;
            // t numbers the traces 0 to 35 across the file; the offset (c - 5) * 100 spans -500 to
            // 600, so offset magnitudes repeat within a shot.
            trace.set(1, 4, 1000 + t).set(5, 4, 77).ffid(ffids[shot]).channel(c + 1);
            trace.offset((c - 5) * 100).elevations(100 + t, 200 + shot, 3).scalar(-10);
            trace.source(12345 + shot, 67890).group(20000 + 250 * c, 67890 + t);
            trace.sourceLineStation(7, 101 + shot).groupLineStation(8, 201 + c);
            trace.set(233, 4, -t);
            QVector<double> values;
            for (int j = 0; j < samples; ++j)
                values << ((13 * t + 7 * j) % 100) - 50;
            trace.withSamples(values);
            file.traces << trace;
        }
    }
    return file;
}

QVector<int> expectedTraces(const QByteArray &input, const QList<int> &shots, int minOffset,
                            int maxOffset)
{
    const int traceBytes = inputTraceBytes(input);
    // Integer division drops any trailing partial trace.
    const int traces = (input.size() - 3600) / traceBytes;
    // Runs of equal FFID, in file order.
    QVector<QPair<int, int>> runs;
    for (int t = 0; t < traces; ++t) {
        const qint32 ffid = be32(input, 3600 + qint64(t) * traceBytes + 8);
        // A new run starts wherever the FFID at 0-based 8 (bytes 9-12) differs from the current
        // run's first trace.
        if (runs.isEmpty() || be32(input, 3600 + qint64(runs.last().first) * traceBytes + 8) != ffid)
            runs << qMakePair(t, t);
        else
            runs.last().second = t;
    }
    QVector<int> selected;
    for (int shot : shots) {
        // Shots are 1-based sequence numbers; a number with no run gives (0, -1), which selects
        // nothing.
        const auto run = runs.value(shot - 1, qMakePair(0, -1));
        for (int t = run.first; t <= run.second; ++t) {
            const qint64 offset = std::llabs(qint64(be32(input, 3600 + qint64(t) * traceBytes + 36)));
            // Offset at 0-based 36; magnitudes are compared, with the minimum included and the
            // maximum excluded, and both zero mean no filter.
            if ((minOffset == 0 && maxOffset == 0) || (offset >= minOffset && offset < maxOffset))
                selected << t;
        }
    }
    return selected;
}

QString check(const QByteArray &input, const QByteArray &output, const QByteArray &outputIndex,
              const Expected &e)
{
    const int sampleBytes = bytesPerSample(input);
    const int inTrace = inputTraceBytes(input);
    const int outTrace = 240 + e.samples * sampleBytes;
    const qint64 size = 3600 + qint64(e.traces.size()) * outTrace;
    if (output.size() != size)
        return QStringLiteral("size %1, not %2").arg(output.size()).arg(size);
    if (output.left(3200) != input.left(3200))
        return QStringLiteral("textual header");
    // Bytes 3217-3218 (interval) and 3221-3222 (samples), 0-based 16 and 20 of the block.
    QVector<QPair<int, int>> binarySkip{{20, 2}};
    // A negative binaryInterval means the interval must stay as in the input; otherwise it must
    // equal the given value and is skipped in the byte compare.
    if (e.binaryInterval >= 0) {
        binarySkip << qMakePair(16, 2);
        if (int(KvBigEndian::get(output, 3216, 2)) != e.binaryInterval)
            return QStringLiteral("binary interval %1").arg(KvBigEndian::get(output, 3216, 2));
    }
    if (int(KvBigEndian::get(output, 3220, 2)) != e.samples)
        return QStringLiteral("binary samples %1").arg(KvBigEndian::get(output, 3220, 2));
    QString error = compareExcept(QStringLiteral("binary header"), input, 3200, output, 3200, 400,
                                  binarySkip);
    if (!error.isEmpty())
        return error;
    // Checked only after the headers, so a header difference is reported first.
    if (outputIndex.size() != 16 * e.traces.size())
        return QStringLiteral("index size %1").arg(outputIndex.size());

    for (int k = 0; k < e.traces.size(); ++k) {
        const qint64 in = 3600 + qint64(e.traces.at(k)) * inTrace;
        const qint64 out = 3600 + qint64(k) * outTrace;
        const QString trace = QStringLiteral("trace %1: ").arg(k);
        QVector<QPair<int, int>> skip{{4, 4}, {114, 2}};
        // Output traces must be numbered 1, 2, ... in bytes 5-8, whatever their input numbers.
        if (be32(output, out + 4) != k + 1)
            return trace + QStringLiteral("number %1").arg(be32(output, out + 4));
        if (int(KvBigEndian::get(output, int(out + 114), 2)) != e.samples)
            return trace + QStringLiteral("samples");
        if (e.traceInterval >= 0) {
            skip << qMakePair(116, 2);
            if (int(KvBigEndian::get(output, int(out + 116), 2)) != e.traceInterval)
                return trace + QStringLiteral("interval");
        }
        error = compareExcept(trace + QStringLiteral("header"), input, in, output, out, 240, skip);
        if (!error.isEmpty())
            return error;
        for (int j = 0; j < e.samples; ++j) {
            // Output sample j comes from input sample j * step.
            const qint64 from = in + 240 + qint64(j) * e.step * sampleBytes;
            const qint64 to = out + 240 + qint64(j) * sampleBytes;
            if (input.mid(int(from), sampleBytes) != output.mid(int(to), sampleBytes))
                return trace + QStringLiteral("sample %1").arg(j);
        }
        const int r = 16 * k;
        // Each index record must hold the input's bytes 9-12, bytes 13-16 and offset, then the
        // output trace number k + 1.
        if (le32(outputIndex, r) != be32(input, in + 8) || le32(outputIndex, r + 4) != be32(input, in + 12)
            || le32(outputIndex, r + 8) != be32(input, in + 36) || le32(outputIndex, r + 12) != k + 1)
            return QStringLiteral("index record %1").arg(k);
    }
    return QString();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which check then reports as a size mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the whole array was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace TraceWriterFixture
