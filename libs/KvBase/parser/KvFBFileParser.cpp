#include "KvFBFileParser.h"

#include "KvBaseUtilLog.h"
#include "KvBaseUtilStartup.h"
#include "KvBaseUtilWindow.h"
#include "KvCountFFIDWithFBFile.h"
#include "KvFBRecord.h"
#include "KvFileHandler.h"
#include "KvMessageBox.h"
#include "KvModalProgress.h"
#include "KvPlatform.h"
#include "KvTempFile.h"

#include <QBitArray>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <climits>
#include <vector>

namespace {

// Records read at once: 336 KiB.
constexpr int ChunkRecords = 4096;
// Names tried for a new file before giving up: one taken by a file of an earlier run (or of
// another process) is skipped.
constexpr int CopyAttempts = 8;

enum JobMode { DeleteErrors = 0 };

bool readAt(QFile &device, qint64 position, char *bytes, int size)
{
    return device.seek(position) && device.read(bytes, size) == size;
}

bool writeAt(QFile &device, qint64 position, const char *bytes, int size)
{
    return device.seek(position) && device.write(bytes, size) == size;
}

// Calls visit(index, bytes) for the records first, first + 1, ... of the device, at most
// count of them and none beyond its end; false when a read failed on the way.
template <typename Visit>
bool readRecords(QFile &device, int first, int count, Visit visit)
{
    const int total = KvFBRecord::recordCount(device.size());
    if (first < 0 || first >= total || count <= 0)
        return true;
    const int n = qMin(count, total - first);
    if (!device.seek(KvFBRecord::recordPosition(first)))
        return false;
    QByteArray chunk;
    for (int done = 0; done < n;) {
        const int m = qMin(ChunkRecords, n - done);
        chunk.resize(m * KvFBRecord::RecordBytes);
        const qint64 got = device.read(chunk.data(), chunk.size());
        const int whole = got > 0 ? int(got / KvFBRecord::RecordBytes) : 0;
        for (int k = 0; k < whole; ++k)
            visit(first + done + k, chunk.constData() + k * KvFBRecord::RecordBytes);
        done += whole;
        if (whole < m)
            return false;
    }
    return true;
}

// A copy of the file in the per-user temporary folder, open read-write and for the user
// alone; null when it cannot be made. QFile::copy closes \a source.
KvTempFile *temporaryCopy(QFile &source)
{
    const QString local = KvBaseUtil::localPath();
    if (local.isEmpty())
        return nullptr;
    for (int attempt = 0; attempt < CopyAttempts; ++attempt) {
        const QString name = KvTempFile::uniqueName(local + QStringLiteral("/temp/"));
        if (QFile::exists(name))
            continue;
        if (!source.copy(name))
            return nullptr;
        auto *copy = new KvTempFile(name);
        copy->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (copy->open())
            return copy;
        delete copy;
        return nullptr;
    }
    return nullptr;
}

// A new file beside \a target, for an export that replaces the target only once it is
// complete; created with the permissions of any new file.
bool openPartFile(QFile &part, const QString &target)
{
    for (int attempt = 0; attempt < CopyAttempts; ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        part.setFileName(target + QStringLiteral(".%1.part").arg(tag, 8, 16, QLatin1Char('0')));
        if (part.open(QIODevice::ReadWrite | QIODevice::NewOnly))
            return true;
        if (!part.exists())
            return false;
    }
    return false;
}

} // namespace

class KvFBFileParser::KvFBFileParserPrivate : public QThread
{
public:
    explicit KvFBFileParserPrivate(KvFBFileParser *owner)
        : q(owner)
    {
    }

    ~KvFBFileParserPrivate() override
    {
        stopJob();
        delete workingCopy;
        delete statusCopy;
    }

    //! The working copy (reopened when a copy of it closed it), else the file; null when
    //! neither can be read, or while a worker of another thread holds the working copy.
    QFile *device() const;
    //! Whether the calling thread may use the working copy: no worker holds it, or the
    //! caller is that worker.
    bool usable() const
    {
        QThread *worker = holder.load(std::memory_order_acquire);
        return !worker || worker == QThread::currentThread();
    }
    bool heldByCaller() const
    {
        return holder.load(std::memory_order_acquire) == QThread::currentThread();
    }
    bool reserve(QThread *worker);
    //! Makes the working copy unless there is one; false when there is none afterwards.
    bool makeWorkingCopy();
    //! Forgets everything about the former file.
    void reset();
    void stopJob();
    //! Reads the error list from the device; false when there is none or a read failed.
    bool collectErrors();
    void buildCache();
    const KvCountFFIDJob::RunMap &runs() const;

    //! Marks record \a index changed, also beyond the count the marks were made for.
    void mark(int index);
    //! One past the last marked record; 0 without marks.
    int markedReach() const;

    //! The delete job: every status 2 of the working copy becomes 3 with time 0.
    void deleteErrors();

    KvFBFileParser *q;
    KvTempFile *workingCopy = nullptr;
    KvTempFile *statusCopy = nullptr;
    QBitArray changed;
    bool headerChanged = false;
    //! Whole records of the file when it was opened: the records a view was shown.
    int openedTotal = 0;
    //! One past the last of those records whose edit the working copy could not take, the
    //! file having been cut before the copy was made; 0 when none.
    int refusedReach = 0;
    int polarity = 1;
    std::atomic<bool> stopped{false};
    bool errorsValid = false;
    QVector<int> errors;
    KvFitDisplayDefine fitDisplay;
    int jobMode = DeleteErrors;
    bool cacheBuilt = false;
    KvCountFFIDJob::RunMap allRuns;
    KvCountFFIDJob::RunMap errorRuns;
    QVector<int> allOrder;
    QVector<int> errorOrder;
    bool readOnlyTold = false;
    //! The worker that holds the working copy, its marks and its error list, or null. Set on
    //! the GUI thread before the worker starts, cleared by the worker when it is done: the
    //! release and acquire orders hand the copy's state over between the threads.
    std::atomic<QThread *> holder{nullptr};
    //! totalFirstBreak() for the holder, taken at the reservation: the worker never touches
    //! the file's own QFile, which the GUI thread keeps using.
    int reservedTotal = 0;

protected:
    void run() override;
};

QFile *KvFBFileParser::KvFBFileParserPrivate::device() const
{
    if (!usable())
        return nullptr;
    if (!workingCopy)
        return q->auxiliaryFile();
    if (!workingCopy->isOpen() && !workingCopy->open())
        return nullptr;
    return workingCopy;
}

bool KvFBFileParser::KvFBFileParserPrivate::makeWorkingCopy()
{
    if (workingCopy)
        return true;
    QFile *file = q->auxiliaryFile();
    if (!file)
        return false;
    if (!file->isWritable()) {
        if (!readOnlyTold) {
            readOnlyTold = true;
            KvMessageBox::warning(KvBaseUtil::topWidget(), KvFBFileParser::tr("Warning"),
                                  KvFBFileParser::tr("%1 can only be read: its first breaks "
                                                     "cannot be edited.")
                                      .arg(q->fileName()));
        }
        return false;
    }
    workingCopy = temporaryCopy(*file);
    if (!workingCopy)
        return false;
    changed = QBitArray(q->totalFirstBreak());
    headerChanged = false;
    return true;
}

bool KvFBFileParser::KvFBFileParserPrivate::reserve(QThread *worker)
{
    if (!worker)
        return false;
    const int total = q->totalFirstBreak();
    QThread *expected = nullptr;
    if (!holder.compare_exchange_strong(expected, worker, std::memory_order_acq_rel))
        return false;
    reservedTotal = total;
    return true;
}

void KvFBFileParser::KvFBFileParserPrivate::reset()
{
    stopJob();
    changed.clear();
    headerChanged = false;
    delete workingCopy;
    workingCopy = nullptr;
    delete statusCopy;
    statusCopy = nullptr;
    errorsValid = false;
    errors.clear();
    cacheBuilt = false;
    allRuns.clear();
    errorRuns.clear();
    allOrder.clear();
    errorOrder.clear();
    readOnlyTold = false;
    refusedReach = 0;
    openedTotal = q->auxiliaryFile() ? KvFBRecord::recordCount(q->auxiliaryFile()->size()) : 0;
    polarity = 1;
    char bytes[4];
    if (QFile *file = q->auxiliaryFile(); file && readAt(*file, 4, bytes, sizeof bytes))
        polarity = qFromLittleEndian<qint32>(bytes);
}

void KvFBFileParser::KvFBFileParserPrivate::mark(int index)
{
    if (index >= changed.size())
        changed.resize(index + 1);
    changed.setBit(index);
}

int KvFBFileParser::KvFBFileParserPrivate::markedReach() const
{
    for (int i = changed.size() - 1; i >= 0; --i) {
        if (changed.testBit(i))
            return i + 1;
    }
    return 0;
}

void KvFBFileParser::KvFBFileParserPrivate::stopJob()
{
    if (isRunning()) {
        stopped = true;
        wait();
    }
}

bool KvFBFileParser::KvFBFileParserPrivate::collectErrors()
{
    QFile *dev = device();
    if (!dev)
        return false;
    QVector<int> found;
    const bool read = readRecords(*dev, 0, INT_MAX, [&found](int index, const char *bytes) {
        if (KvFBRecord::isErrorStatus(KvFBRecord::status(bytes)))
            found.append(index);
    });
    errors = found;
    return read;
}

void KvFBFileParser::KvFBFileParserPrivate::buildCache()
{
    if (cacheBuilt || !q->auxiliaryFile())
        return;
    KvCountFFIDWithFBFile job(q->fileName());
    if (!job.execModal())
        return;
    job.wait();
    const QVector<KvCountFFIDJob::RunMap> maps = job.ffidMapper();
    const QVector<QVector<int>> orders = job.orderFFIDs();
    allRuns = maps.value(0);
    errorRuns = maps.value(1);
    allOrder = orders.value(0);
    errorOrder = orders.value(1);
    cacheBuilt = true;
}

const KvCountFFIDJob::RunMap &KvFBFileParser::KvFBFileParserPrivate::runs() const
{
    return fitDisplay.errorfb_selection ? errorRuns : allRuns;
}

void KvFBFileParser::KvFBFileParserPrivate::run()
{
    emit q->progress(0);
    emit q->fProgress(0.0f);
    if (jobMode == DeleteErrors)
        deleteErrors();
    // Before the end is told: the dialog's closing lets the GUI thread read the copy.
    q->releaseWorkingCopy();
    emit q->fProgress(1.0f);
    emit q->progress(100);
    stopped = true;
}

void KvFBFileParser::KvFBFileParserPrivate::deleteErrors()
{
    // The working copy was made on the GUI thread before the start; the file is never
    // written here.
    QFile *dev = workingCopy ? device() : nullptr;
    if (!dev)
        return;
    const int count = KvFBRecord::recordCount(dev->size());
    int percent = 0;
    QByteArray chunk;
    for (int first = 0; first < count && !stopped; first += ChunkRecords) {
        const int m = qMin(ChunkRecords, count - first);
        chunk.resize(m * KvFBRecord::RecordBytes);
        if (!readAt(*dev, KvFBRecord::recordPosition(first), chunk.data(), chunk.size()))
            return;
        // The rewritten records of the chunk go back in one write: the records between them
        // are written with the bytes they hold, which no one else changes meanwhile.
        int lowest = m;
        int highest = -1;
        for (int k = 0; k < m && !stopped; ++k) {
            char *bytes = chunk.data() + k * KvFBRecord::RecordBytes;
            const int i = first + k;
            if (KvFBRecord::status(bytes) == 2) {
                qToLittleEndian<qint32>(3, bytes + KvFBRecord::StatusAt);
                qToLittleEndian<float>(0.0f, bytes + KvFBRecord::FbTimeAt);
                // Marked even when the write fails: a mark too many only copies equal bytes,
                // one too few would lose the record at the next sync.
                mark(i);
                lowest = qMin(lowest, k);
                highest = k;
            }
            const int now = int(float(i) / float(count) * 100.0f);
            if (now != percent) {
                percent = now;
                emit q->fProgress(float(percent) / 100.0f);
                emit q->progress(percent);
            }
        }
        if (highest >= 0
            && !writeAt(*dev, KvFBRecord::recordPosition(first + lowest),
                        chunk.constData() + lowest * KvFBRecord::RecordBytes,
                        (highest - lowest + 1) * KvFBRecord::RecordBytes)) {
            dev->close();
            return;
        }
    }
    if (!dev->flush())
        dev->close();
}

KvFBFileParser::KvFBFileParser(const QString &fileName)
    : KvAuxiliaryFileParser(fileName)
    , d(new KvFBFileParserPrivate(this))
{
    d->reset();
}

KvFBFileParser::~KvFBFileParser()
{
    delete d;
}

int KvFBFileParser::polarity() const
{
    return d->polarity;
}

KvFBHeader KvFBFileParser::fbHeader() const
{
    char bytes[KvFBRecord::HeaderBytes];
    QFile *dev = d->device();
    if (!dev || !readAt(*dev, 0, bytes, sizeof bytes))
        return KvFBHeader();
    return KvFBRecord::readHeader(bytes);
}

bool KvFBFileParser::setFBHeader(const KvFBHeader &header)
{
    QFile *dev = d->device();
    if (!dev || !dev->isWritable())
        return false;
    char bytes[KvFBRecord::HeaderBytes];
    KvFBRecord::writeHeader(header, bytes);
    if (!writeAt(*dev, 0, bytes, sizeof bytes) || !dev->flush()) {
        dev->close();
        return false;
    }
    if (d->workingCopy)
        d->headerChanged = true;
    return true;
}

int KvFBFileParser::totalFirstBreak() const
{
    if (d->heldByCaller())
        return d->reservedTotal;
    const QFile *file = auxiliaryFile();
    return file ? KvFBRecord::recordCount(file->size()) : 0;
}

QFile *KvFBFileParser::temporaryFile() const
{
    return d->usable() ? d->workingCopy : nullptr;
}

bool KvFBFileParser::reserveWorkingCopy(QThread *worker)
{
    return d->reserve(worker);
}

void KvFBFileParser::releaseWorkingCopy()
{
    d->holder.store(nullptr, std::memory_order_release);
}

bool KvFBFileParser::isBusy() const
{
    return !d->usable();
}

const KvFitDisplayDefine &KvFBFileParser::fitDisplayDefine() const
{
    return d->fitDisplay;
}

void KvFBFileParser::setFitDisplayDefine(const KvFitDisplayDefine &define)
{
    d->fitDisplay = define;
}

bool KvFBFileParser::exportToFile(const QString &path)
{
    QFile *source = d->device();
    if (!source)
        return false;
    // A link keeps pointing where it did: the file it names is the one replaced.
    const QFileInfo given(path);
    const QString target = given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath();
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile())
        return false;
    const bool ontoItself =
        existing.exists()
        && existing.canonicalFilePath() == QFileInfo(fileName()).canonicalFilePath();

    QFile part;
    if (!openPartFile(part, target))
        return false;
    KvFileHandler handler;
    const KvModalProgress::Texts texts{tr("Save FB as"), given.fileName(), tr("Cancel")};
    const auto start = [&] {
        handler.copy(&part, source);
        return true;
    };
    const KvModalProgress::Outcome outcome =
        KvModalProgress::exec(&handler, start, texts, KvBaseUtil::topWidget());
    handler.wait();

    bool done = outcome == KvModalProgress::Finished && handler.succeeded() && part.flush();
    if (done && existing.exists())
        part.setPermissions(existing.permissions());
    part.close();
    if (done && KvPlatform::replaceFile(part.fileName(), target)) {
        // The file this parser had open was replaced: read the new one from now on.
        if (ontoItself)
            auxiliaryFile()->close();
        return true;
    }
    if (outcome != KvModalProgress::Cancelled) {
        KvBaseUtil::outputInfo(tr("Export FirstBreak failed!"), nullptr);
        KvBaseUtil::outputInfo(tr("Cannot write file") + QStringLiteral(": ") + path, nullptr);
    }
    if (!part.remove()) {
        KvBaseUtil::outputInfo(tr("Export FirstBreak failed!"), nullptr);
        KvBaseUtil::outputInfo(tr("Cannot remove file") + QStringLiteral(": ") + part.fileName(),
                               nullptr);
    }
    return false;
}

bool KvFBFileParser::getFirstBreakInfo(int index, KvFBDefine &record) const
{
    QFile *dev = d->device();
    if (!dev || index < 0 || index >= KvFBRecord::recordCount(dev->size()))
        return false;
    char bytes[KvFBRecord::RecordBytes];
    if (!readAt(*dev, KvFBRecord::recordPosition(index), bytes, sizeof bytes))
        return false;
    KvFBRecord::read(bytes, record);
    return true;
}

void KvFBFileParser::getFBInfoBlock(int first, int count, QVector<KvFBDefine> &records) const
{
    records.clear();
    QFile *dev = d->device();
    if (!dev)
        return;
    readRecords(*dev, first, count, [&records](int, const char *bytes) {
        KvFBDefine record;
        KvFBRecord::read(bytes, record);
        record.trace_id.coor_scalar = 0;
        records.append(record);
    });
}

bool KvFBFileParser::setFirstBreakInfo(int index, const KvFBDefine &record)
{
    if (!d->usable() || !d->makeWorkingCopy())
        return false;
    QFile *dev = d->device();
    if (!dev || index < 0 || index >= KvFBRecord::recordCount(dev->size())) {
        // A record shown at the open that the file lost since: the next save must tell.
        if (dev && index >= 0 && index < d->openedTotal)
            d->refusedReach = qMax(d->refusedReach, index + 1);
        return false;
    }
    char bytes[KvFBRecord::RecordBytes];
    KvFBRecord::write(record, bytes);
    if (!writeAt(*dev, KvFBRecord::recordPosition(index), bytes, sizeof bytes) || !dev->flush()) {
        dev->close();
        return false;
    }
    d->mark(index);
    return true;
}

bool KvFBFileParser::touch()
{
    return d->usable() && d->makeWorkingCopy();
}

QPolygonF KvFBFileParser::fromFBInfos() const
{
    QFile *dev = auxiliaryFile() ? d->device() : nullptr;
    if (!dev)
        return {};
    QPolygonF points;
    // One allocation: growing a vector of a million points copies and faults it in again
    // at every step.
    points.reserve(KvFBRecord::recordCount(dev->size()));
    readRecords(*dev, 0, INT_MAX, [&points](int, const char *bytes) {
        points.append(QPointF(qFromLittleEndian<qint32>(bytes + KvFBRecord::OffsetAt),
                              qFromLittleEndian<float>(bytes + KvFBRecord::FbTimeAt)));
    });
    return points;
}

bool KvFBFileParser::hasChanged() const
{
    if (!d->usable())
        return true;
    return d->headerChanged || d->changed.count(true) > 0 || d->refusedReach > 0;
}

int KvFBFileParser::editedRecords() const
{
    return d->usable() ? qMax(d->markedReach(), d->refusedReach) : 0;
}

void KvFBFileParser::setChangeAll()
{
    if (!d->usable())
        return;
    d->changed = QBitArray(totalFirstBreak(), true);
}

bool KvFBFileParser::sync()
{
    if (!d->usable() || !d->workingCopy || !hasChanged())
        return false;
    QFile *source = d->device();
    QFile *file = auxiliaryFile();
    if (!source || !file || !file->isWritable())
        return false;
    // Another program cut the file: the edits past its end cannot go in place, and writing
    // the others would leave holes or drop those silently.
    if (editedRecords() > KvFBRecord::recordCount(file->size()))
        return false;
    bool written = true;
    // A run of changed records goes in one read and one write of up to about 1 MB: a seek,
    // read and write a record made a save of every record take seconds.
    constexpr int RunRecords = 12000;
    std::vector<char> bytes(size_t(RunRecords) * KvFBRecord::RecordBytes);
    const int count = d->changed.size();
    for (int i = 0; written && i < count;) {
        if (!d->changed.testBit(i)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && end - i < RunRecords && d->changed.testBit(end))
            ++end;
        const qint64 at = KvFBRecord::recordPosition(i);
        const int size = (end - i) * KvFBRecord::RecordBytes;
        written = readAt(*source, at, bytes.data(), size)
                  && writeAt(*file, at, bytes.data(), size);
        i = end;
    }
    if (written && d->headerChanged) {
        written = readAt(*source, 0, bytes.data(), KvFBRecord::HeaderBytes)
                  && writeAt(*file, 0, bytes.data(), KvFBRecord::HeaderBytes);
    }
    if (!written || !file->flush()) {
        // Drops what could not be written; the next use opens the file afresh and every mark
        // stays for the next sync.
        file->close();
        return false;
    }
    d->changed.fill(false);
    d->headerChanged = false;
    d->refusedReach = 0;
    return true;
}

bool KvFBFileParser::saveStatus()
{
    if (!d->usable() || !d->workingCopy)
        return false;
    KvTempFile *copy = temporaryCopy(*d->workingCopy);
    // The copy closed the working copy.
    d->workingCopy->open();
    if (!copy)
        return false;
    delete d->statusCopy;
    d->statusCopy = copy;
    return true;
}

void KvFBFileParser::restoreStatus()
{
    if (!d->usable() || !d->statusCopy)
        return;
    const bool held = d->heldByCaller();
    if (!held)
        d->stopJob();
    delete d->workingCopy;
    d->workingCopy = d->statusCopy;
    d->statusCopy = nullptr;
    d->changed = QBitArray(totalFirstBreak(), true);
    d->headerChanged = true;
    d->errorsValid = false;
    d->errorsValid = d->collectErrors();
    // The GUI thread would find the copy still held.
    if (!held)
        notifyChanged();
}

void KvFBFileParser::clearStatus()
{
    if (!d->usable())
        return;
    delete d->statusCopy;
    d->statusCopy = nullptr;
}

const QVector<int> &KvFBFileParser::errorFBIndices() const
{
    static const QVector<int> none;
    if (!d->usable())
        return none;
    if (!d->errorsValid)
        d->errorsValid = d->collectErrors();
    return d->errors;
}

void KvFBFileParser::touchErrorIndex()
{
    if (!d->usable())
        return;
    d->errorsValid = false;
    d->errorsValid = d->collectErrors();
}

bool KvFBFileParser::deleteTotalErrorFBs()
{
    d->stopJob();
    if (!d->usable())
        return false;
    d->jobMode = DeleteErrors;
    // Made here, on the GUI thread, so that its object belongs to this thread and a refusal
    // can be told.
    d->makeWorkingCopy();
    if (!d->reserve(d))
        return false;
    // Lowered here, not in the run: a stop asked for right after the start must hold.
    d->stopped = false;
    d->start();
    return true;
}

int KvFBFileParser::indexCount() const
{
    if (!auxiliaryFile())
        return 0;
    if (d->fitDisplay.errorfb_selection)
        return errorFBIndices().size();
    return totalFirstBreak();
}

QVector<int> KvFBFileParser::fbIndexes(int first, int count) const
{
    if (d->fitDisplay.errorfb_selection)
        return errorFBIndices().mid(first, count);
    return KvBaseUtil::generateSequence(first, qMin(indexCount() - first, count));
}

QVector<KvTraceIdHeader> KvFBFileParser::traceHeaders(int first, int count) const
{
    QFile *dev = d->device();
    const int shown = indexCount();
    if (!dev || first < 0 || first >= shown)
        return {};
    QVector<KvTraceIdHeader> headers;
    if (d->fitDisplay.errorfb_selection) {
        char bytes[KvFBRecord::RecordBytes];
        const QVector<int> indexes = fbIndexes(first, count);
        for (int index : indexes) {
            if (readAt(*dev, KvFBRecord::recordPosition(index), bytes, sizeof bytes))
                headers.append(KvFBRecord::identity(bytes));
        }
        return headers;
    }
    readRecords(*dev, first, qMin(count, shown - first), [&headers](int, const char *bytes) {
        headers.append(KvFBRecord::identity(bytes));
    });
    return headers;
}

int KvFBFileParser::ffidAt(int ffid) const
{
    d->buildCache();
    const auto run = d->runs().constFind(ffid);
    return run == d->runs().constEnd() ? -1 : int(run->x());
}

QVector<int> KvFBFileParser::ffids() const
{
    d->buildCache();
    if (d->runs().isEmpty())
        return {};
    return d->fitDisplay.errorfb_selection ? d->errorOrder : d->allOrder;
}

QVector2D KvFBFileParser::ffidRange() const
{
    d->buildCache();
    const KvCountFFIDJob::RunMap &runs = d->runs();
    if (runs.isEmpty())
        return QVector2D(0, 0);
    return QVector2D(float(runs.firstKey()), float(runs.lastKey()));
}

void KvFBFileParser::stopSyncJobs()
{
    d->stopJob();
}

void KvFBFileParser::fileNameChanged()
{
    KvAuxiliaryFileParser::fileNameChanged();
    d->reset();
}
