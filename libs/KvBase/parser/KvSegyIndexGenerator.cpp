#include "KvSegyIndexGenerator.h"

#include "KvFileMapping.h"
#include "KvSegyIndexRecord.h"
#include "KvSegyParser.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvTraceHeaderReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>

namespace {

// Whole percent of the traces done, reported each time it grows: the first trace of each new
// percent is found ahead, so no trace pays for a division.
class PercentSteps
{
public:
    explicit PercentSteps(qint64 total)
        : m_total(total)
    {
        m_next = firstTraceOf(1);
    }

    //! The new percent when trace i starts one, else -1.
    int at(qint64 i)
    {
        if (i < m_next)
            return -1;
        const int percent = int(i * 100 / m_total);
        m_next = firstTraceOf(percent + 1);
        return percent;
    }

private:
    qint64 firstTraceOf(int percent) const { return (percent * m_total + 99) / 100; }

    qint64 m_total;
    qint64 m_next = 0;
};

QString createError(const QString &indexPath)
{
    return QObject::tr("Error: fail to create the index file: %1").arg(indexPath);
}

} // namespace

class KvSegyIndexGenerator::KvSegyIndexGeneratorPrivate
{
public:
    explicit KvSegyIndexGeneratorPrivate(KvSegyIndexGenerator *owner)
        : q(owner)
        , defined(KvTraceHeaderDefineNode().readDefine(define))
    {
    }

    //! Writes the index; false, with the file removed, when it is not whole.
    bool write();
    //! False, with the reason in error (none when stopped), when not every record was written.
    bool writeRecords(QFile &segy, QSaveFile &out, int total, int traceBytes);
    bool fail(const QString &why);
    QString createError() const { return ::createError(indexPath); }

    KvSegyIndexGenerator *q;
    KvTraceHeaderDefine define;
    //! Whether define is the project's: false when the database could not be read.
    bool defined;
    QString segyPath;
    QString indexPath;
    std::atomic<bool> stopped{false};
    bool ok = false;
    QString error;
};

bool KvSegyIndexGenerator::KvSegyIndexGeneratorPrivate::fail(const QString &why)
{
    error = why;
    // Whatever stands at the index path now belongs to no SEG-Y file: an older index was to
    // be replaced, a partial one is wrong.
    QFile::remove(indexPath);
    return false;
}

bool KvSegyIndexGenerator::KvSegyIndexGeneratorPrivate::write()
{
    int total = 0;
    int traceBytes = 0;
    QString refusal;
    {
        const KvSegyParser parser(segyPath);
        total = parser.totalTraces();
        traceBytes = parser.bytesPerTrace();
        refusal = parser.layoutError();
    }
    if (!refusal.isEmpty())
        return fail(refusal);
    if (total == 0 || traceBytes == 0)
        return fail(QObject::tr("%1 holds no whole SEG-Y trace.").arg(segyPath));
    QFile segy(segyPath);
    if (!segy.open(QIODevice::ReadOnly))
        return fail(QObject::tr("%1 cannot be opened!").arg(segyPath));
    // Written aside and renamed when whole, so that a reader of the former index never sees
    // a half-written one.
    QSaveFile out(indexPath);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return fail(createError());
    if (!writeRecords(segy, out, total, traceBytes)) {
        out.cancelWriting();
        return fail(error);
    }
    if (!out.commit())
        return fail(createError());
    if (QFileInfo(indexPath).size() != qint64(total) * KvSegyIndexRecord::RecordBytes)
        return fail(createError());
    return true;
}

bool KvSegyIndexGenerator::KvSegyIndexGeneratorPrivate::writeRecords(QFile &segy,
                                                                     QSaveFile &out, int total,
                                                                     int traceBytes)
{
    emit q->progress(0);
    emit q->progress(0, total);
    const KvTraceHeaderReader words(define);
    PercentSteps percent(total);
    QByteArray records(ChunkTraces * KvSegyIndexRecord::RecordBytes, Qt::Uninitialized);
    for (int first = 0; first < total; first += ChunkTraces) {
        if (stopped)
            return false;
        const int n = qMin(ChunkTraces, total - first);
        const KvFileMapping chunk(segy, KvSegyParser::FileHeaderBytes + qint64(traceBytes) * first,
                                  qint64(traceBytes) * n, KvFileMapping::LargePages);
        const auto unread = [&] {
            error = QObject::tr("Traces %1 to %2 of %3 cannot be read.")
                        .arg(first + 1)
                        .arg(first + n)
                        .arg(segyPath);
            return false;
        };
        if (!chunk.data())
            return unread();
        int k = 0;
        while (k < n) {
            const char *header = chunk.data() + qint64(traceBytes) * k;
            const int trace = first + k;
            KvSegyIndexRecord::write(records.data() + k * KvSegyIndexRecord::RecordBytes,
                                     words.word(header, KvTraceHeaderDefine::Ffid),
                                     words.word(header, KvTraceHeaderDefine::ChannelNo),
                                     words.word(header, KvTraceHeaderDefine::Offset),
                                     trace + 1);
            ++k;
            const int now = percent.at(trace);
            if (now > 0 && now < 100) {
                emit q->progress(now);
                emit q->progress(trace, total);
            }
            if (stopped)
                break;
        }
        // Records drawn from bytes that the file lost while they were read reach no index.
        if (!chunk.intact())
            return unread();
        const qint64 bytes = qint64(k) * KvSegyIndexRecord::RecordBytes;
        if (out.write(records.constData(), bytes) != bytes || !out.flush()) {
            error = createError();
            return false;
        }
    }
    return !stopped;
}

KvSegyIndexGenerator::KvSegyIndexGenerator(QObject *parent)
    : QThread(parent)
    , d(new KvSegyIndexGeneratorPrivate(this))
{
}

KvSegyIndexGenerator::~KvSegyIndexGenerator()
{
    stop();
    delete d;
}

bool KvSegyIndexGenerator::generate(const QString &segyFile, const QString &indexFile)
{
    if (isRunning())
        return false;
    d->ok = false;
    d->error.clear();
    if (segyFile.isEmpty() || indexFile.isEmpty() || !QFile::exists(segyFile))
        return false;
    // Records of words the project did not ask for would pass for its index; whatever
    // stands at the index path stays.
    if (!d->defined) {
        d->error = KvTraceHeaderDefineNode::readFailure();
        return false;
    }
    const QFileInfo segy(segyFile);
    const QFileInfo index(indexFile);
    if (segy.canonicalFilePath() == index.canonicalFilePath()) {
        d->error = createError(indexFile);
        return false;
    }
    d->segyPath = segyFile;
    d->indexPath = indexFile;
    // Cleared here, not in run(), so that a stop right after the start is not lost.
    d->stopped = false;
    start();
    return true;
}

bool KvSegyIndexGenerator::hasTraceHeaderDefine() const
{
    return d->defined;
}

bool KvSegyIndexGenerator::succeeded() const
{
    return d->ok;
}

QString KvSegyIndexGenerator::errorString() const
{
    return d->error;
}

void KvSegyIndexGenerator::stop()
{
    d->stopped = true;
    if (QThread::currentThread() != this)
        wait();
}

void KvSegyIndexGenerator::run()
{
    emit progress(0);
    emit progress(0, 1);
    d->ok = d->write();
    if (!d->ok && d->stopped)
        d->error.clear();
    emit progress(1, 1);
    emit progress(100);
}
