#include "KvFBFileAuditor.h"

#include "KvFBRecord.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

// Records read at once: 336 KiB.
constexpr int ChunkRecords = 4096;

} // namespace

class KvFBFileAuditorPrivate
{
public:
    explicit KvFBFileAuditorPrivate(KvFBFileAuditor *owner, const QString &name)
        : q(owner)
        , fileName(name)
    {
    }

    void reset();
    //! One pass over the file; \a report emits the progress within the loop.
    void read(bool report);
    void take(const char *record);

    KvFBFileAuditor *q;
    QString fileName;
    int recordCount = 0;
    int excluded = 0;
    float mean = 0.0f;
    // The running sum in double: a float sum of a million errors loses the small ones.
    double sum = 0.0;
    QVector<float> errors;
    std::atomic<bool> stopped{false};
};

void KvFBFileAuditorPrivate::reset()
{
    sum = 0.0;
    mean = 0.0f;
    excluded = 0;
    errors.resize(0);
}

void KvFBFileAuditorPrivate::take(const char *record)
{
    const float t = qFromLittleEndian<float>(record + KvFBRecord::FbTimeAt);
    const qint32 status = qFromLittleEndian<qint32>(record + KvFBRecord::StatusAt);
    const float m = qFromLittleEndian<float>(record + KvFBRecord::ModelTimeAt);
    const float error = std::fabs(t - m);
    // A damaged time would make the sort undefined and the histogram's span infinite.
    if (status >= 4 || !std::isfinite(error)) {
        ++excluded;
        return;
    }
    errors.append(error);
    sum += error;
}

void KvFBFileAuditorPrivate::read(bool report)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(KvFBRecord::HeaderBytes))
        return;
    errors.reserve(recordCount);
    int percent = 0;
    QByteArray chunk;
    for (int i = 0; i < recordCount && !stopped;) {
        const int m = qMin(ChunkRecords, recordCount - i);
        chunk.resize(m * KvFBRecord::RecordBytes);
        const qint64 got = file.read(chunk.data(), chunk.size());
        const int whole = got > 0 ? int(got / KvFBRecord::RecordBytes) : 0;
        for (int k = 0; k < whole && !stopped; ++k, ++i) {
            take(chunk.constData() + k * KvFBRecord::RecordBytes);
            if (!report)
                continue;
            const int now = int(float(i) / float(recordCount) * 100.0f);
            if (now != percent) {
                percent = now;
                emit q->progress(percent);
                emit q->progress(i, recordCount);
            }
        }
        // The file became shorter: what follows is not there to read.
        if (whole < m)
            break;
    }
    if (!errors.isEmpty()) {
        mean = float(sum / errors.size());
        std::sort(errors.begin(), errors.end());
    }
}

KvFBFileAuditor::KvFBFileAuditor(const QString &fileName, QObject *parent)
    : QThread(parent)
    , d(new KvFBFileAuditorPrivate(this, fileName))
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly) && file.size() >= KvFBRecord::HeaderBytes) {
        const qint64 whole = (file.size() - KvFBRecord::HeaderBytes) / KvFBRecord::RecordBytes;
        d->recordCount = int(qMin<qint64>(whole, std::numeric_limits<int>::max()));
    }
}

KvFBFileAuditor::~KvFBFileAuditor()
{
    stop();
}

void KvFBFileAuditor::audit()
{
    if (isRunning())
        stop();
    // A run leaves the flag raised; kept, it would make this audit read nothing.
    d->stopped = false;
    d->reset();
    d->read(false);
}

void KvFBFileAuditor::startAudit()
{
    if (isRunning())
        stop();
    d->reset();
    // A run that ended by itself left the flag raised: lowered here, a second start audits
    // again.
    d->stopped = false;
    start(QThread::InheritPriority);
}

int KvFBFileAuditor::recordCount() const
{
    return d->recordCount;
}

int KvFBFileAuditor::excludedCount() const
{
    return d->excluded;
}

float KvFBFileAuditor::meanTimeError() const
{
    return d->mean;
}

const QVector<float> &KvFBFileAuditor::timeErrors() const
{
    return d->errors;
}

void KvFBFileAuditor::stop()
{
    d->stopped = true;
    wait();
    d->stopped = false;
}

void KvFBFileAuditor::run()
{
    emit progress(0);
    emit progress(0, 0);
    d->read(true);
    d->stopped = true;
    emit progress(100);
    emit progress(100, 100);
}
