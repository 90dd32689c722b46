/*
 * Scans a first-break file once and groups its FFIDs into runs twice: over every record, then over
 * the FFIDs of the error records. readRecords fills the FFID list and the private error indexes in
 * one pass. doWork then feeds both lists to groupRuns with one shared progress callback, and the
 * results stay in d until the next doWork clears them.
 */
#include "KvCountFFIDWithFBFile.h"

#include "KvFBRecord.h"

#include <QFile>

namespace {

// Records read at once: 336 KiB.
constexpr int ChunkRecords = 4096;

} // namespace

class KvCountFFIDWithFBFile::KvCountFFIDWithFBFilePrivate
{
public:
    explicit KvCountFFIDWithFBFilePrivate(KvCountFFIDWithFBFile *owner)
        : q(owner)
    {
    }

    //! The FFID of every record and the indexes of the error records, read in chunks; a file
    //! that ends early gives the records it holds.
    void readRecords(QFile &file, QVector<qint32> &ffids);

    KvCountFFIDWithFBFile *q;
    QVector<int> errors;
    RunMap allRuns;
    RunMap errorRuns;
    QVector<int> allOrder;
    QVector<int> errorOrder;
};

void KvCountFFIDWithFBFile::KvCountFFIDWithFBFilePrivate::readRecords(QFile &file,
                                                                      QVector<qint32> &ffids)
{
    // Only records after the header are counted. For example, 10000 records are read as chunks of
    // 4096, 4096 and 1808.
    const int count = KvFBRecord::recordCount(file.size());
    ffids.reserve(count);
    if (!file.seek(KvFBRecord::HeaderBytes))
        return;
    QByteArray chunk;
    while (ffids.size() < count) {
        const int n = qMin(ChunkRecords, count - ffids.size());
        chunk.resize(n * KvFBRecord::RecordBytes);
        // A failed read counts as 0 bytes, and the division drops a trailing partial record.
        const int got = int(qMax<qint64>(file.read(chunk.data(), chunk.size()), 0))
                        / KvFBRecord::RecordBytes;
        for (int k = 0; k < got; ++k) {
            const char *record = chunk.constData() + k * KvFBRecord::RecordBytes;
            // The index is appended before the FFID, so it equals this record's position in ffids.
            if (KvFBRecord::isErrorStatus(KvFBRecord::status(record)))
                errors.append(ffids.size());
            ffids.append(KvFBRecord::ffid(record));
        }
        // A short read means the file ended early, and the records already read are kept.
        if (got < n)
            return;
    }
}

KvCountFFIDWithFBFile::KvCountFFIDWithFBFile(const QString &fileName)
    : KvCountFFIDJob(fileName)
    , d(new KvCountFFIDWithFBFilePrivate(this))
{
}

KvCountFFIDWithFBFile::~KvCountFFIDWithFBFile()
{
    // The scan reads d: end it before d goes.
    stop();
    delete d;
}

QVector<QVector<int>> KvCountFFIDWithFBFile::orderFFIDs() const
{
    return {d->allOrder, d->errorOrder};
}

QVector<KvCountFFIDJob::RunMap> KvCountFFIDWithFBFile::ffidMapper() const
{
    return {d->allRuns, d->errorRuns};
}

void KvCountFFIDWithFBFile::doWork()
{
    d->errors.clear();
    d->allRuns.clear();
    d->errorRuns.clear();
    d->allOrder.clear();
    d->errorOrder.clear();
    emit progress(0);
    emit progress(0, 1);
    QFile file(targetFile());
    if (file.open(QIODevice::ReadOnly)) {
        QVector<qint32> ffids;
        d->readRecords(file, ffids);
        // Both passes share one counter. With 1000 records and 10 errors, total is 1010, and the
        // 505th call reports 50 percent.
        const qint64 total = qint64(ffids.size()) + d->errors.size();
        qint64 steps = 0;
        int percent = 0;
        const auto visited = [&](int) {
            const int now = int(double(++steps) / double(total) * 100.0);
            // Signals go out only when the whole percent changes.
            if (now == percent)
                return;
            percent = now;
            emit progress(percent);
            emit progress(int(steps), int(total));
        };
        // The error pass runs only when the first pass returned true and at least one record has
        // an error status.
        if (groupRuns(ffids, d->allRuns, d->allOrder, visited) && !d->errors.isEmpty()) {
            QVector<qint32> errorFfids;
            errorFfids.reserve(d->errors.size());
            for (int index : qAsConst(d->errors))
                errorFfids.append(ffids.at(index));
            groupRuns(errorFfids, d->errorRuns, d->errorOrder, visited);
        }
    }
    emit progress(1, 1);
    emit progress(100);
}
