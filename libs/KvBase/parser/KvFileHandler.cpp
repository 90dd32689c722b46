#include "KvFileHandler.h"

#include "KvPlatform.h"
#include "OryxFileMapping.h"

#include <QFile>

#include <atomic>

namespace {

constexpr qint64 ChunkBytes = 268435456; // 256 MiB

enum Mode { None = 0, Copy = 1 };

} // namespace

class KvFileHandler::KvFileHandlerPrivate
{
public:
    explicit KvFileHandlerPrivate(KvFileHandler *owner)
        : q(owner)
    {
    }

    //! Copies the source into the destination; false at the first step that fails or at a
    //! stop.
    bool copy();
    //! Fills \a size bytes of the destination at \a offset from the source's position.
    bool copyChunk(qint64 offset, qint64 size);

    KvFileHandler *q;
    int mode = None;
    QList<QFile *> files; // destination, source
    std::atomic<bool> stopped{false};
    std::atomic<bool> succeeded{false};
};

bool KvFileHandler::KvFileHandlerPrivate::copy()
{
    QFile *destination = files.value(0);
    QFile *source = files.value(1);
    if (!destination || !source || !destination->seek(0) || !source->seek(0))
        return false;
    const qint64 size = source->size();
    // size() also renews the size that Qt keeps of the file and that map() checks.
    if (!destination->resize(size) || !KvPlatform::reserveSpace(*destination, size)
        || destination->size() != size)
        return false;
    for (qint64 offset = 0; offset < size && !stopped; offset += ChunkBytes) {
        if (!copyChunk(offset, qMin(size - offset, ChunkBytes)))
            return false;
        emit q->progress(int(double(offset) / double(size) * 100.0));
    }
    return !stopped;
}

bool KvFileHandler::KvFileHandlerPrivate::copyChunk(qint64 offset, qint64 size)
{
    // Watched: a destination that another program cuts short meanwhile takes the rest of the
    // chunk into pages of its own instead of ending the process.
    const OryxFileMapping chunk(files.at(0), offset, size);
    char *target = reinterpret_cast<char *>(chunk.writableData());
    if (!target)
        return false;
    qint64 done = 0;
    while (done < size) {
        const qint64 got = files.at(1)->read(target + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    return done == size && chunk.intact();
}

KvFileHandler::KvFileHandler(QObject *parent)
    : QThread(parent)
    , d(new KvFileHandlerPrivate(this))
{
}

KvFileHandler::~KvFileHandler()
{
    if (isRunning()) {
        d->stopped = true;
        wait();
    }
    delete d;
}

void KvFileHandler::copy(QFile *destination, QFile *source)
{
    if (isRunning())
        return;
    d->mode = Copy;
    d->files = {destination, source};
    d->succeeded = false;
    start();
}

bool KvFileHandler::succeeded() const
{
    return d->succeeded;
}

void KvFileHandler::stop()
{
    if (d->stopped)
        return;
    d->stopped = true;
    // From the copy's own thread (a directly connected receiver) there is nothing to wait for.
    if (QThread::currentThread() != this)
        wait();
}

void KvFileHandler::run()
{
    d->stopped = false;
    d->succeeded = false;
    emit progress(0);
    if (d->mode == Copy)
        d->succeeded = d->copy();
    emit progress(100);
    d->stopped = true;
}
