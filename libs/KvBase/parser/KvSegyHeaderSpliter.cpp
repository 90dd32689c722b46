/*
 * Splits a SEG-Y file into its header file on a worker thread. run() resets the result and calls
 * split, which reads each trace, copies its first 240 bytes into a QSaveFile and groups
 * consecutive equal FFIDs into runs, then appends the run table and patches the run count. The
 * stop flag is shared: the GUI thread raises it in stop() and the destructor, and the worker
 * checks it before each trace. written and error hold the result of the last run.
 */
#include "KvSegyHeaderSpliter.h"

#include "KvSegyParser.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvTraceHeaderReader.h"

#include <QFile>
#include <QSaveFile>
#include <QVector>
#include <QtEndian>

#include <atomic>

namespace {

// Writes one little-endian int32; returns false when the device took fewer than 4 bytes.
bool writeInt32(QIODevice &device, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return device.write(bytes, 4) == 4;
}

// The runs of traces that share an FFID, in file order.
struct Runs
{
    // Only consecutive traces join a run: FFIDs 5, 5, 7, 5 give the runs (5, 2), (7, 1) and (5,
    // 1).
    void add(qint32 ffid)
    {
        if (!counts.isEmpty() && ffids.last() == ffid) {
            ++counts.last();
            return;
        }
        ffids << ffid;
        counts << 1;
    }

    QVector<qint32> ffids;
    QVector<qint32> counts;
};

} // namespace

class KvSegyHeaderSpliterPrivate
{
public:
    KvSegyHeaderSpliterPrivate(const QString &segy, const QString &header)
        : segyPath(segy)
        , headerPath(header)
    {
    }

    bool split(KvSegyHeaderSpliter *thread);

    QString segyPath;
    QString headerPath;
    KvTraceHeaderDefine define;
    //! Whether define is the project's or the caller's: false when the database could not
    //! be read.
    bool defined = false;
    // run() lowers it at its start and raises it again at its end.
    std::atomic<bool> stopped{true};
    bool written = false;
    QString error;
};

bool KvSegyHeaderSpliterPrivate::split(KvSegyHeaderSpliter *thread)
{
    emit thread->progress(0);
    // Runs cut on an FFID word the project did not ask for would pass for its shots.
    if (!defined) {
        error = KvTraceHeaderDefineNode::readFailure();
        return false;
    }
    int traces = 0;
    int traceBytes = 0;
    {
        const KvSegyParser parser(segyPath);
        traces = parser.totalTraces();
        traceBytes = parser.bytesPerTrace();
    }
    // Each trace must hold at least its 240-byte header, since that many bytes are copied from it.
    if (traces <= 0 || traceBytes < KvSegyParser::TraceHeaderBytes) {
        error = KvSegyHeaderSpliter::tr("The SEGY file %1 holds no traces.").arg(segyPath);
        return false;
    }
    QFile segy(segyPath);
    QSaveFile header(headerPath);
    // Reading starts past the file header, at the first trace.
    if (!segy.open(QIODevice::ReadOnly) || !segy.seek(KvSegyParser::FileHeaderBytes)) {
        error = KvSegyHeaderSpliter::tr("Cannot open the SEGY file %1.").arg(segyPath);
        return false;
    }
    // The second int32 stands in for the run count, which is known only after the last trace and
    // is written over it at offset 4.
    if (!header.open(QIODevice::WriteOnly) || !writeInt32(header, traces)
        || !writeInt32(header, traces)) {
        error = KvSegyHeaderSpliter::tr("Cannot write the header file %1.").arg(headerPath);
        return false;
    }

    const int ffidPosition = define.pos[KvTraceHeaderDefine::Ffid];
    const int ffidBytes = define.bytes[KvTraceHeaderDefine::Ffid];
    QByteArray trace(traceBytes, Qt::Uninitialized);
    Runs runs;
    int reported = 0;
    for (int i = 0; i < traces; ++i) {
        // Returning without commit leaves the QSaveFile uncommitted, so nothing reaches the header
        // path.
        if (stopped)
            return false;
        if (segy.read(trace.data(), traceBytes) != traceBytes) {
            error = KvSegyHeaderSpliter::tr("Cannot read trace %1 of the SEGY file %2.")
                        .arg(QString::number(i + 1), segyPath);
            return false;
        }
        if (header.write(trace.constData(), KvSegyParser::TraceHeaderBytes)
            != KvSegyParser::TraceHeaderBytes) {
            error = KvSegyHeaderSpliter::tr("Cannot write the header file %1.").arg(headerPath);
            return false;
        }
        runs.add(KvTraceHeaderReader::readWord(trace.constData(), ffidPosition, ffidBytes));
        // i stays below traces, so this loop reports at most 99; with 200 traces, trace 2 is the
        // first to report 1, and run() sends the 100.
        const int percent = int(float(i) / traces * 100);
        if (percent != reported) {
            reported = percent;
            emit thread->progress(percent);
        }
    }

    bool ok = true;
    for (qint32 ffid : qAsConst(runs.ffids))
        ok = ok && writeInt32(header, ffid);
    for (qint32 count : qAsConst(runs.counts))
        ok = ok && writeInt32(header, count);
    // The calls short-circuit, so after a failed write nothing more is written and commit, which
    // puts the file in place, is never reached.
    ok = ok && header.seek(4) && writeInt32(header, runs.ffids.size()) && header.commit();
    if (!ok)
        error = KvSegyHeaderSpliter::tr("Cannot write the header file %1.").arg(headerPath);
    return ok;
}

KvSegyHeaderSpliter::KvSegyHeaderSpliter(const QString &segyPath, const QString &headerPath,
                                         QObject *parent)
    : QThread(parent)
    , d(new KvSegyHeaderSpliterPrivate(segyPath, headerPath))
{
    // defined is false when the database could not be read; split then refuses to run.
    d->defined = KvTraceHeaderDefineNode().readDefine(d->define);
}

KvSegyHeaderSpliter::~KvSegyHeaderSpliter()
{
    if (isRunning()) {
        d->stopped = true;
        wait();
    }
}

void KvSegyHeaderSpliter::setTraceHeaderDefine(const KvTraceHeaderDefine &define)
{
    d->define = define;
    d->defined = true;
}

bool KvSegyHeaderSpliter::hasTraceHeaderDefine() const
{
    return d->defined;
}

bool KvSegyHeaderSpliter::isWritten() const
{
    return d->written;
}

QString KvSegyHeaderSpliter::errorString() const
{
    return d->error;
}

void KvSegyHeaderSpliter::stop()
{
    d->stopped = true;
    wait();
}

void KvSegyHeaderSpliter::run()
{
    // written and error are reset so that they describe only this run.
    d->stopped = false;
    d->written = false;
    d->error.clear();
    d->written = d->split(this);
    // 100 is sent whether split succeeded, failed or was stopped, so a dialog waiting for it
    // closes.
    emit progress(100);
    d->stopped = true;
}
