// SEG-Y index file and FFID runs.
#include "OryxSegy.h"

#include "OryxFileMapping.h"
#include "OryxFilePaths.h"
#include "OryxProgress.h"
#include "OryxSegy_p.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <limits>

namespace {

// Each index record holds four little-endian qint32 values: FFID, channel, offset and the 1-based
// trace number.
constexpr int IndexRecordBytes = 16;
// Records buffered between writes (and read at once): 1 MiB.
constexpr int ChunkRecords = 65536;

// The index of a SEG-Y file is looked for under the SEG-Y name with this suffix appended.
const char IndexSuffix[] = ".index";

// Fills the index records of every trace into out; false when something could not be read or
// written, or stop was raised.
class IndexWriter
{
public:
    // Only references to the SEG-Y data, the output device and the stop flag are kept. All of them
    // must outlive the writer.
    IndexWriter(const OryxSegyPrivate &segy, QIODevice &out, QObject *receiver, const std::atomic<bool> &stop)
        : m_segy(segy)
        , m_out(out)
        , m_progress(receiver)
        , m_stop(stop)
    {
    }

    bool write()
    {
        if (OryxProgress::stopped(m_stop))
            return false;
        const int total = m_segy.totalTraces;
        // With no traces, nothing is written and the result is success, so an empty index is
        // committed.
        if (total == 0)
            return true;
        // The mapping covers the trace area after the file header. m_area points at this local, so
        // flush() is valid only while write() runs.
        const OryxFileMapping area(m_segy.file, OryxSegy::FileHeaderBytes,
                                   qint64(total) * m_segy.trBytes);
        m_area = &area;
        if (!area.data())
            return lost();
        // The step is a hundredth of the traces. For 250 traces the step is 2, so the percentage
        // rises at traces 2, 4, … and reaches 100 at trace 200. Later traces report nothing more.
        m_step = total / 100;
        m_threshold = m_step;
        m_clock.start();
        const OryxHeaderDef &def = m_segy.hdrDef;
        // When FFID, channel and offset are all 4-byte words inside the header, they are read
        // directly as big-endian. Any other layout goes through the definition's value().
        const bool wide = def.bytes(OryxHeaderDef::Ffid) == 4
            && def.bytes(OryxHeaderDef::ChannelNo) == 4 && def.bytes(OryxHeaderDef::Offset) == 4
            && OryxHeaderDef::inHeader(def.position(OryxHeaderDef::Ffid), 4)
            && OryxHeaderDef::inHeader(def.position(OryxHeaderDef::ChannelNo), 4)
            && OryxHeaderDef::inHeader(def.position(OryxHeaderDef::Offset), 4);
        m_buffer.resize(ChunkRecords * IndexRecordBytes);
        for (qint64 n = 1; n <= total; ++n) {
            // Trace n, counted from 1, starts (n - 1) * trBytes into the mapped area.
            const char *header = area.data() + (n - 1) * m_segy.trBytes;
            if (wide)
                append(wideWord(header, OryxHeaderDef::Ffid),
                       wideWord(header, OryxHeaderDef::ChannelNo),
                       wideWord(header, OryxHeaderDef::Offset), qint32(n));
            else
                append(def.value(header, OryxHeaderDef::Ffid),
                       def.value(header, OryxHeaderDef::ChannelNo),
                       def.value(header, OryxHeaderDef::Offset), qint32(n));
            // The buffer is flushed when full. m_ok is also checked because a failed flush or lost
            // mapping leaves it false.
            if ((m_filled == ChunkRecords && !flush()) || !m_ok)
                return false;
            advance(n);
            if (OryxProgress::stopped(m_stop))
                return false;
        }
        // The final flush writes the partly filled last chunk, which may be empty.
        return flush();
    }

private:
    qint32 wideWord(const char *header, OryxHeaderDef::Word word) const
    {
        // Header positions count bytes from 1, hence the - 1.
        return qFromBigEndian<qint32>(header + m_segy.hdrDef.position(word) - 1);
    }

    void append(qint32 ffid, qint32 channel, qint32 offset, qint32 traceNo)
    {
        char *record = m_buffer.data() + m_filled * IndexRecordBytes;
        qToLittleEndian<qint32>(ffid, record);
        qToLittleEndian<qint32>(channel, record + 4);
        qToLittleEndian<qint32>(offset, record + 8);
        qToLittleEndian<qint32>(traceNo, record + 12);
        ++m_filled;
    }

    // No record drawn from bytes that the file lost reaches the index.
    bool flush()
    {
        if (!m_area->intact())
            return lost();
        const qint64 bytes = qint64(m_filled) * IndexRecordBytes;
        // The count is cleared before writing. Once a write fails, m_ok stays false and the writer
        // stops.
        m_filled = 0;
        m_ok = m_ok && m_out.write(m_buffer.constData(), bytes) == bytes;
        return m_ok;
    }

    bool lost()
    {
        // readFailed is set on the shared SEG-Y data, so callers can tell a lost file from a
        // failed write.
        m_segy.readFailed = true;
        m_ok = false;
        return false;
    }

    // One more percent each time a hundredth of the traces is done (each trace for fewer than
    // 100 traces), never beyond 100.
    void advance(qint64 n)
    {
        if (n < m_threshold)
            return;
        m_threshold += m_step;
        if (m_percent >= 100)
            return;
        ++m_percent;
        const quint64 elapsed = quint64(m_clock.elapsed());
        // The remaining time is extrapolated from the time taken so far. With 20 ms elapsed at 4
        // percent, 20 * 96 / 4 gives 480 ms, clamped to the quint32 range.
        const quint64 remaining = elapsed * (100 - m_percent) / m_percent;
        m_progress.report(m_percent,
                          quint32(qMin<quint64>(remaining, std::numeric_limits<quint32>::max())));
    }

    const OryxSegyPrivate &m_segy;
    QIODevice &m_out;
    OryxProgress m_progress;
    const std::atomic<bool> &m_stop;
    const OryxFileMapping *m_area = nullptr;
    QByteArray m_buffer;
    int m_filled = 0;
    bool m_ok = true;
    qint64 m_step = 0;
    qint64 m_threshold = 0;
    quint8 m_percent = 0;
    QElapsedTimer m_clock;
};

// The FFID words of an index file's records, in order, read a chunk at a time.
class IndexFfids
{
public:
    // The file is rewound here. Reads then continue from the file's position, so other reads on
    // the same QFile between next() calls would shift it.
    explicit IndexFfids(QFile *file)
        : m_file(file)
    {
        m_file->seek(0);
    }

    bool next(qint32 &ffid)
    {
        // The buffer is refilled once it is used up. The result is false at the end of the file or
        // on a read error.
        if (m_next == m_count && !fill())
            return false;
        ffid = qFromLittleEndian<qint32>(m_buffer.constData() + m_next * IndexRecordBytes);
        ++m_next;
        return true;
    }

private:
    bool fill()
    {
        m_buffer.resize(ChunkRecords * IndexRecordBytes);
        const qint64 got = m_file->read(m_buffer.data(), m_buffer.size());
        // A trailing partial record is dropped by the integer division.
        m_count = got > 0 ? int(got / IndexRecordBytes) : 0;
        m_next = 0;
        return m_count > 0;
    }

    QFile *m_file;
    QByteArray m_buffer;
    int m_count = 0;
    int m_next = 0;
};

} // namespace

// An index counts only when it is a regular file whose size equals 16 bytes per trace. An index
// made for another trace count is ignored. With no open SEG-Y the result is false.
bool OryxSegy::indexExist()
{
    if (!d->file)
        return false;
    const QFileInfo index(segyName() + QLatin1String(IndexSuffix));
    return index.isFile() && index.size() == qint64(d->totalTraces) * IndexRecordBytes;
}

bool OryxSegy::createSegyIndexFile(QString &indexPath, QObject *receiver, const std::atomic<bool> &stop)
{
    QSaveFile out(indexPath);
    // The index is never written over the SEG-Y file itself.
    if (OryxFilePaths::sameFile(indexPath, segyName()) || !out.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << QStringLiteral("Error: fail to create the index file: ") + indexPath;
        return false;
    }
    if (IndexWriter(*d, out, receiver, stop).write() && out.commit())
        return true;
    // An index that is not whole must not be taken for one, nor may an older one stay.
    out.cancelWriting();
    // Any file already at indexPath is removed as well, so no stale index remains.
    QFile::remove(indexPath);
    return false;
}

// Appends runs of consecutive equal FFIDs as {ffid, first record, last record}, counted from 0.
// FFIDs 7,7,8,8,8 give {7,0,1} and {8,2,4}. Runs already in the vector are kept.
bool OryxSegy::createFFIDIndex(QFile *indexFile, QVector<ffidIndex> &runs, const std::atomic<bool> &stop)
{
    // Without a file there are no runs, and the result is success unless a stop was raised.
    if (!indexFile)
        return !OryxProgress::stopped(stop);
    // Records are capped at the qint32 range because run bounds are stored as qint32.
    const qint64 records =
        qMin<qint64>(indexFile->size() / IndexRecordBytes, std::numeric_limits<qint32>::max());
    if (records == 0)
        return !OryxProgress::stopped(stop);
    IndexFfids ffids(indexFile);
    qint32 current = 0;
    // A file that ends before its size said was cut short while it was read.
    if (!ffids.next(current))
        return false;
    qint32 first = 0;
    qint64 i = 1;
    bool halted = OryxProgress::stopped(stop);
    qint32 ffid = 0;
    while (!halted && i < records && ffids.next(ffid)) {
        if (ffid != current) {
            runs.append({current, first, qint32(i - 1)});
            first = qint32(i);
            current = ffid;
        }
        ++i;
        halted = OryxProgress::stopped(stop);
    }
    // After a stop the last run still reaches the last record.
    runs.append({current, first, qint32(halted ? records - 1 : i - 1)});
    // The result is true only when no stop came and every record was read. A short read still
    // appends the runs found so far.
    return !halted && i == records;
}

// Reads FFIDs straight from the mapped trace headers instead of an index file, with the same run
// layout as the other overload. Progress is stored through percent, which may be null.
bool OryxSegy::createFFIDIndex(QVector<ffidIndex> &runs, int *percent, const std::atomic<bool> &stop)
{
    const int total = d->totalTraces;
    if (total == 0) {
        OryxProgress::store(percent, 100);
        return !OryxProgress::stopped(stop);
    }
    const OryxFileMapping area(d->file, FileHeaderBytes, qint64(total) * d->trBytes);
    if (!area.data()) {
        d->readFailed = true;
        return false;
    }
    auto ffidOf = [&](qint64 trace) {
        return d->hdrDef.value(area.data() + trace * d->trBytes, OryxHeaderDef::Ffid);
    };
    // The step is a hundredth of the traces. Below 100 traces it is 0, so each trace raises the
    // percentage by one until 100.
    const qint64 step = total / 100;
    qint64 threshold = step;
    // Counting resumes from the value already in *percent.
    int done = percent ? *percent : 0;
    qint32 current = ffidOf(0);
    qint32 first = 0;
    bool halted = OryxProgress::stopped(stop);
    for (qint64 i = 1; !halted && i < total; ++i) {
        const qint32 ffid = ffidOf(i);
        if (ffid != current) {
            runs.append({current, first, qint32(i - 1)});
            first = qint32(i);
            current = ffid;
        }
        if (i >= threshold) {
            if (done < 100)
                OryxProgress::store(percent, ++done);
            threshold += step;
        }
        halted = OryxProgress::stopped(stop);
    }
    // The last run always reaches the last trace, even after a stop.
    runs.append({current, first, total - 1});
    OryxProgress::store(percent, 100);
    // Intactness is checked only after the scan. On failure the runs already appended stay in
    // runs.
    if (!area.intact()) {
        d->readFailed = true;
        return false;
    }
    return !halted;
}
