/*
 * Reads the FFID of every record of a SEG-Y index file and groups them into runs with groupRuns,
 * reporting progress as it goes. readFfids reads from the file's current position, which is its
 * start right after doWork opens it. The runs and their order stay in d until the next doWork
 * clears them, and the destructor stops the job before deleting d.
 */
#include "KvCountFFIDWithIndexFile.h"

#include "KvSegyIndexRecord.h"

#include <QFile>

namespace {

// Records read at once: 1 MiB.
constexpr int ChunkRecords = 65536;

// The FFID of every whole record, read in chunks; a file that ends early gives the records it
// holds.
QVector<qint32> readFfids(QFile &file)
{
    const int count = KvSegyIndexRecord::recordCount(file.size());
    QVector<qint32> ffids;
    ffids.reserve(count);
    QByteArray chunk;
    while (ffids.size() < count) {
        const int n = qMin(ChunkRecords, count - ffids.size());
        chunk.resize(n * KvSegyIndexRecord::RecordBytes);
        // With 16-byte records, a read of 100 bytes gives 6 whole records, and a failed read
        // counts as 0.
        const int got = int(qMax<qint64>(file.read(chunk.data(), chunk.size()), 0))
                        / KvSegyIndexRecord::RecordBytes;
        for (int k = 0; k < got; ++k)
            ffids.append(KvSegyIndexRecord::ffid(chunk.constData()
                                                 + k * KvSegyIndexRecord::RecordBytes));
        // A short read ends the scan with the records read so far.
        if (got < n)
            break;
    }
    return ffids;
}

} // namespace

class KvCountFFIDWithIndexFile::KvCountFFIDWithIndexFilePrivate
{
public:
    explicit KvCountFFIDWithIndexFilePrivate(KvCountFFIDWithIndexFile *owner)
        : q(owner)
    {
    }

    KvCountFFIDWithIndexFile *q;
    QVector<int> order;
    RunMap runs;
};

KvCountFFIDWithIndexFile::KvCountFFIDWithIndexFile(const QString &fileName)
    : KvCountFFIDJob(fileName)
    , d(new KvCountFFIDWithIndexFilePrivate(this))
{
}

KvCountFFIDWithIndexFile::~KvCountFFIDWithIndexFile()
{
    // The scan writes d: end it before d goes.
    stop();
    delete d;
}

QVector<QVector<int>> KvCountFFIDWithIndexFile::orderFFIDs() const
{
    return {d->order};
}

QVector<KvCountFFIDJob::RunMap> KvCountFFIDWithIndexFile::ffidMapper() const
{
    return {d->runs};
}

void KvCountFFIDWithIndexFile::doWork()
{
    d->order.clear();
    d->runs.clear();
    emit progress(0);
    emit progress(0, 1);
    QFile file(targetFile());
    if (file.open(QIODevice::ReadOnly)) {
        const QVector<qint32> ffids = readFfids(file);
        const int n = ffids.size();
        int percent = 0;
        groupRuns(ffids, d->runs, d->order, [&](int i) {
            // The percent comes from the position groupRuns passes: i = 250 of n = 1000 gives 25.
            // Signals go out only when that value changes.
            const int now = int(double(i) / double(n) * 100.0);
            if (now == percent)
                return;
            percent = now;
            emit progress(percent);
            emit progress(i, n);
        });
    }
    emit progress(1, 1);
    emit progress(100);
}
