#include "TraceTableIndex.h"

#include "OryxFileMapping.h"
#include "OryxFilePaths.h"
#include "OryxSegy.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <climits>

namespace {

// One percentage point each time the count done reaches the next multiple of total / 100;
// every item when there are fewer than 100. Points beyond 100 are not reported.
class PercentSteps
{
public:
    PercentSteps(qint64 total, const TraceTableIndex::Progress &progress)
        : m_step(total / 100)
        , m_threshold(m_step)
        , m_progress(progress)
    {
    }

    void done(qint64 count)
    {
        if (count < m_threshold)
            return;
        m_threshold += m_step;
        if (++m_percent <= 100 && m_progress)
            m_progress(m_percent);
    }

private:
    qint64 m_step;
    qint64 m_threshold;
    int m_percent = 0;
    const TraceTableIndex::Progress &m_progress;
};

const OryxHeaderDef::Word IndexWords[] = {OryxHeaderDef::Ffid, OryxHeaderDef::ChannelNo,
                                          OryxHeaderDef::Offset};

bool writeBlock(const OryxHeaderDef &def, const char *headers, qint64 traceBytes, int first,
                int count, QIODevice &out)
{
    static const char NoHeader[OryxHeaderDef::HeaderBytes] = {};
    QByteArray records(count * TraceTableIndex::RecordBytes, Qt::Uninitialized);
    for (int k = 0; k < count; ++k) {
        const char *header = headers ? headers + k * traceBytes : NoHeader;
        char *record = records.data() + k * TraceTableIndex::RecordBytes;
        for (int w = 0; w < 3; ++w)
            qToLittleEndian<qint32>(def.value(header, IndexWords[w]), record + 4 * w);
        qToLittleEndian<qint32>(first + k + 1, record + 12);
    }
    return out.write(records) == records.size();
}

} // namespace

QString TraceTableIndex::indexName(const QString &segyName)
{
    return segyName + QStringLiteral(".index");
}

int TraceTableIndex::readLength(const OryxHeaderDef &def)
{
    int greatest = 0;
    for (int w = 1; w < 3; ++w) {
        if (def.position(IndexWords[w]) > def.position(IndexWords[greatest]))
            greatest = w;
    }
    int length = def.position(IndexWords[greatest]) + def.bytes(IndexWords[greatest]) - 1;
    // A word before the greatest position may still reach beyond it (FFID 37-40 beside an
    // offset at 38-39): the block must hold all of it.
    for (const OryxHeaderDef::Word word : IndexWords) {
        const int position = def.position(word);
        const int bytes = def.bytes(word);
        if (OryxHeaderDef::inHeader(position, bytes))
            length = qMax(length, position + OryxHeaderDef::wordWidth(bytes) - 1);
    }
    return qBound(0, length, int(OryxHeaderDef::HeaderBytes));
}

TraceTableIndex::Result TraceTableIndex::build(const QString &segyName, int traceBytes,
                                               int traces, const OryxHeaderDef &def,
                                               const Progress &progress)
{
    QFile segy(segyName);
    if (!segy.open(QIODevice::ReadOnly))
        return Result::SegyNotOpened;
    const QString index = indexName(segyName);
    // An index name that leads back to the SEG-Y file (a link) must not replace the file.
    if (OryxFilePaths::sameFile(index, segyName))
        return Result::IndexNotWritten;
    QSaveFile out(index);
    bool written = out.open(QIODevice::WriteOnly);
    const int length = readLength(def);
    PercentSteps steps(traces, progress);
    for (qint64 first = 0; written && first < traces; first += BlockTraces) {
        const int count = int(qMin<qint64>(BlockTraces, traces - first));
        const qint64 start = OryxSegy::FileHeaderBytes + first * traceBytes;
        const OryxFileMapping block(&segy, start, qint64(count - 1) * traceBytes + length);
        // A block that the file lost part of while it was read gives no records.
        written = (length == 0 || block.data())
                  && writeBlock(def, length == 0 ? nullptr : block.data(), traceBytes, int(first),
                                count, out)
                  && block.intact();
        for (int k = 1; written && k <= count; ++k)
            steps.done(first + k);
    }
    if (written && out.commit())
        return Result::Done;
    // Neither a short index nor the old one of the wrong size may be taken for the file's.
    out.cancelWriting();
    QFile::remove(index);
    return Result::IndexNotWritten;
}

bool TraceTableIndex::extractShots(const QString &indexName, QVector<ffidIndex> &shots,
                                   const Progress &progress)
{
    shots.clear();
    QFile index(indexName);
    if (!index.open(QIODevice::ReadOnly))
        return false;
    // Trace indexes are int32 throughout the tools.
    const qint64 records = qMin<qint64>(index.size() / RecordBytes, INT_MAX);
    PercentSteps steps(records, progress);
    QByteArray block;
    ffidIndex run;
    for (qint64 first = 0; first < records; first += BlockRecords) {
        const qint64 count = qMin<qint64>(BlockRecords, records - first);
        block.resize(int(count * RecordBytes));
        if (index.read(block.data(), block.size()) != block.size()) {
            shots.clear();
            return false;
        }
        for (qint64 k = 0; k < count; ++k) {
            const qint64 i = first + k;
            const qint32 ffid = qFromLittleEndian<qint32>(block.constData() + k * RecordBytes);
            if (i == 0) {
                run = {ffid, 0, 0};
            } else if (ffid != run.ffid) {
                shots.append(run);
                run = {ffid, qint32(i), qint32(i)};
            }
            run.last = qint32(i);
            steps.done(i + 1);
        }
    }
    if (records > 0)
        shots.append(run);
    return true;
}
