/*
 * Reads SEG-Y index records straight from the auxiliary file in 1 MiB chunks and answers FFID
 * queries from a run map that a modal counting job builds once. Every FFID method first calls
 * buildCache(), which fills the map lazily; fileNameChanged() drops it.
 */
#include "KvIndexFileParser.h"

#include "KvCountFFIDWithIndexFile.h"
#include "KvSegyIndexRecord.h"

#include <QFile>

namespace {

// Records read at once: 1 MiB.
constexpr int ChunkRecords = 65536;

} // namespace

class KvIndexFileParser::KvIndexFileParserPrivate
{
public:
    explicit KvIndexFileParserPrivate(KvIndexFileParser *owner)
        : q(owner)
    {
    }

    //! Builds the FFID cache unless it is built or there is no file.
    void buildCache();

    KvIndexFileParser *q;
    // Set only after a completed build, so a cancelled build is tried again on the next FFID
    // query.
    bool cacheBuilt = false;
    KvCountFFIDJob::RunMap runs;
};

void KvIndexFileParser::KvIndexFileParserPrivate::buildCache()
{
    if (cacheBuilt || !q->auxiliaryFile())
        return;
    KvCountFFIDWithIndexFile job(q->fileName());
    if (!job.execModal())
        return;
    // Waits for the job's thread to end before its map is read.
    job.wait();
    const QVector<KvCountFFIDJob::RunMap> maps = job.ffidMapper();
    // An empty result still counts as built: the cache is then empty and ffidRange() gives (0, 0).
    runs = maps.isEmpty() ? KvCountFFIDJob::RunMap() : maps.first();
    cacheBuilt = true;
}

KvIndexFileParser::KvIndexFileParser(const QString &fileName)
    : KvAuxiliaryFileParser(fileName)
    , d(new KvIndexFileParserPrivate(this))
{
}

KvIndexFileParser::~KvIndexFileParser()
{
    delete d;
}

int KvIndexFileParser::indexCount() const
{
    const QFile *file = auxiliaryFile();
    return file ? KvSegyIndexRecord::recordCount(file->size()) : 0;
}

int KvIndexFileParser::ffidAt(int ffid) const
{
    d->buildCache();
    const auto run = d->runs.constFind(ffid);
    return run == d->runs.constEnd() ? -1 : int(run->x());
}

QVector<int> KvIndexFileParser::ffids() const
{
    d->buildCache();
    return d->runs.keys().toVector();
}

QVector2D KvIndexFileParser::ffidRange() const
{
    d->buildCache();
    if (d->runs.isEmpty())
        return QVector2D(0, 0);
    return QVector2D(float(d->runs.firstKey()), float(d->runs.lastKey()));
}

QVector<KvTraceIdHeader> KvIndexFileParser::traceHeaders(int first, int count) const
{
    QFile *file = auxiliaryFile();
    const int records = indexCount();
    if (!file || first < 0 || first >= records)
        return {};
    // Example: with 10 records, first 8 and count 5 give n = 2.
    const int n = count < 0 ? records - first : qMin(count, records - first);
    QVector<KvTraceIdHeader> headers;
    headers.reserve(n);
    // Index records start at byte 0, with no header to skip.
    if (!file->seek(qint64(first) * KvSegyIndexRecord::RecordBytes))
        return headers;
    QByteArray chunk;
    while (headers.size() < n) {
        const int m = qMin(ChunkRecords, n - headers.size());
        chunk.resize(m * KvSegyIndexRecord::RecordBytes);
        // A read error (-1) counts as 0, and the division drops a partial record at the end;
        // getting fewer records than asked ends the loop.
        const int got = int(qMax<qint64>(file->read(chunk.data(), chunk.size()), 0))
                        / KvSegyIndexRecord::RecordBytes;
        for (int k = 0; k < got; ++k)
            headers.append(KvSegyIndexRecord::identity(chunk.constData()
                                                       + k * KvSegyIndexRecord::RecordBytes));
        if (got < m)
            break;
    }
    return headers;
}

void KvIndexFileParser::fileNameChanged()
{
    KvAuxiliaryFileParser::fileNameChanged();
    // The cache described the former file.
    d->runs.clear();
    d->cacheBuilt = false;
}
