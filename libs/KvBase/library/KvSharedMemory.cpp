#include "KvSharedMemory.h"

#include "KvBaseUtilLog.h"
#include "KvBaseUtilStartup.h"
#include "KvPlatform.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSharedMemory>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int SegmentBytes = 1048576;
constexpr int CountBytes = 4;
constexpr int StreamVersion = 12;
const QChar Separator = QLatin1Char('+');
const QChar Assign = QLatin1Char('=');

// The three characters that carry the table's structure, and the escape character itself.
QString escaped(const QString &path)
{
    QString text;
    text.reserve(path.size());
    for (const QChar c : path) {
        if (c == QLatin1Char('%'))
            text += QLatin1String("%25");
        else if (c == Separator)
            text += QLatin1String("%2B");
        else if (c == Assign)
            text += QLatin1String("%3D");
        else
            text += c;
    }
    return text;
}

// One pass, so that "%252B" gives "%2B" back and not "+".
QString unescaped(const QString &text)
{
    static const struct
    {
        const char *code;
        char c;
    } codes[] = {{"%25", '%'}, {"%2B", '+'}, {"%3D", '='}};
    QString path;
    path.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        bool decoded = false;
        for (const auto &code : codes) {
            if (text.midRef(i, 3) == QLatin1String(code.code)) {
                path += QLatin1Char(code.c);
                i += 2;
                decoded = true;
                break;
            }
        }
        if (!decoded)
            path += text.at(i);
    }
    return path;
}

// Absolute and cleaned, with the deepest folder (or the file) that exists resolved, so the
// spelling stays the same when the file is created or removed between lock and release.
QString lockedPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString existing = absolute;
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing)
            return absolute;
        missing.prepend(info.fileName());
        existing = info.path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return absolute;
    if (missing.isEmpty())
        return canonical;
    return QDir::cleanPath(canonical + QLatin1Char('/') + missing.join(QLatin1Char('/')));
}

// The path of an entry "<pid>=<path>"; an entry of another shape is listed whole.
QString listedPath(const QString &entry)
{
    const QStringList parts = entry.split(Assign, Qt::KeepEmptyParts);
    return parts.size() == 2 ? unescaped(parts.at(1)) : entry;
}

QString ownEntry(const QString &path)
{
    return QString::number(QCoreApplication::applicationPid()) + Assign + escaped(path);
}

} // namespace

class KvSharedMemory::KvSharedMemoryPrivate
{
public:
    explicit KvSharedMemoryPrivate(KvSharedMemory *owner)
        : q(owner)
    {
    }

    //! Attaches to the user's segment or creates it; else keeps a table of this process.
    void attach();
    void keepLocal(const QString &reason);

    char *bytes() { return shared ? static_cast<char *>(memory.data()) : local.data(); }
    int capacity() const { return SegmentBytes; }

    //! The stored entries, then those of processes that have ended dropped.
    QStringList liveEntries();
    //! False, and nothing written, when the table would not fit.
    bool write(const QStringList &entries);

    KvSharedMemory *q;
    QSharedMemory memory;
    bool shared = false;
    QString lockPath;
    QByteArray local;
    QMutex mutex;
};

namespace {

// The table's lock: the threads of this process by a mutex, the processes of the user by the
// lock file (none for a table of this process alone).
class TableLock
{
public:
    TableLock(QMutex &mutex, const QString &lockPath)
        : m_mutex(mutex)
    {
        m_mutex.lock();
        m_handle = lockPath.isEmpty() ? -1 : KvPlatform::lockFile(lockPath);
        m_held = lockPath.isEmpty() || m_handle >= 0;
    }

    ~TableLock()
    {
        KvPlatform::unlockFile(m_handle);
        m_mutex.unlock();
    }

    TableLock(const TableLock &) = delete;
    TableLock &operator=(const TableLock &) = delete;

    bool held() const { return m_held; }

private:
    QMutex &m_mutex;
    int m_handle = -1;
    bool m_held = false;
};

} // namespace

void KvSharedMemory::KvSharedMemoryPrivate::attach()
{
    const QString folder = KvPlatform::runtimeFolder();
    if (folder.isEmpty()) {
        keepLocal(KvSharedMemory::tr("there is no private runtime folder"));
        return;
    }
    const QString key =
        folder + QStringLiteral("/Quillon_%1_SharedMemory").arg(KvBaseUtil::localUser());
    const QString lock = key + QStringLiteral(".lock");
    {
        // Creation and the first zero happen under the lock, so no process reads a table
        // that is being made.
        TableLock held(mutex, lock);
        if (!held.held()) {
            keepLocal(KvSharedMemory::tr("its lock file %1 cannot be used").arg(lock));
            return;
        }
        memory.setNativeKey(key);
        if (!memory.attach(QSharedMemory::ReadWrite)
            && memory.create(SegmentBytes, QSharedMemory::ReadWrite))
            qToBigEndian<qint32>(0, memory.data());
        if (memory.isAttached()
            && (memory.size() < SegmentBytes || !KvPlatform::isPrivateSharedMemory(key))) {
            memory.detach();
            keepLocal(KvSharedMemory::tr("the segment %1 is not the user's alone").arg(key));
            return;
        }
    }
    if (!memory.isAttached()) {
        keepLocal(memory.errorString());
        return;
    }
    shared = true;
    lockPath = lock;
}

void KvSharedMemory::KvSharedMemoryPrivate::keepLocal(const QString &reason)
{
    local = QByteArray(SegmentBytes, '\0');
    KvBaseUtil::outputInfo(
        KvSharedMemory::tr("The file-lock table is kept for this process alone: %1.").arg(reason),
        nullptr);
}

QStringList KvSharedMemory::KvSharedMemoryPrivate::liveEntries()
{
    const char *data = bytes();
    const qint32 count = qFromBigEndian<qint32>(data);
    // A count that does not fit the segment is a damaged table: read as empty, never past it.
    if (count <= 0 || count > capacity() - CountBytes)
        return {};
    QDataStream in(QByteArray::fromRawData(data + CountBytes, count));
    in.setVersion(StreamVersion);
    QString table;
    in >> table;
    if (in.status() != QDataStream::Ok || table.isEmpty())
        return {};
    QStringList live;
    const QStringList entries = table.split(Separator, Qt::KeepEmptyParts);
    for (const QString &entry : entries) {
        const qint64 pid = entry.section(Assign, 0, 0).toLongLong();
        if (KvPlatform::isProcessAlive(pid))
            live.append(entry);
    }
    return live;
}

bool KvSharedMemory::KvSharedMemoryPrivate::write(const QStringList &entries)
{
    QByteArray buffer;
    QDataStream out(&buffer, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << qint32(0) << entries.join(Separator);
    if (buffer.size() > capacity())
        return false;
    qToBigEndian<qint32>(buffer.size() - CountBytes, buffer.data());
    std::memcpy(bytes(), buffer.constData(), size_t(buffer.size()));
    return true;
}

KvSharedMemory::KvSharedMemory()
    : d(new KvSharedMemoryPrivate(this))
{
    d->attach();
}

KvSharedMemory::~KvSharedMemory()
{
    if (d->shared) {
        // The last process to detach removes the segment; none may attach meanwhile.
        TableLock lock(d->mutex, d->lockPath);
        d->memory.detach();
    }
    delete d;
}

KvSharedMemory &KvSharedMemory::instance()
{
    static KvSharedMemory table;
    return table;
}

void KvSharedMemory::init()
{
    instance();
}

void KvSharedMemory::finish()
{
    KvSharedMemoryPrivate *d = instance().d;
    TableLock lock(d->mutex, d->lockPath);
    if (lock.held())
        std::memset(d->bytes(), 0, size_t(d->capacity()));
}

bool KvSharedMemory::tryLockFile(const QString &path)
{
    const QString listed = lockedPath(path);
    TableLock lock(d->mutex, d->lockPath);
    if (!lock.held())
        return false;
    QStringList entries = d->liveEntries();
    for (const QString &entry : qAsConst(entries)) {
        if (listedPath(entry) == listed)
            return false;
    }
    entries.append(ownEntry(listed));
    return d->write(entries);
}

void KvSharedMemory::releaseFile(const QString &path)
{
    const QString listed = lockedPath(path);
    TableLock lock(d->mutex, d->lockPath);
    if (!lock.held())
        return;
    QStringList entries = d->liveEntries();
    const auto isListed = [&listed](const QString &entry) { return listedPath(entry) == listed; };
    if (std::none_of(entries.cbegin(), entries.cend(), isListed))
        return;
    entries.removeAll(ownEntry(listed));
    d->write(entries);
}

QStringList KvSharedMemory::stringList()
{
    TableLock lock(d->mutex, d->lockPath);
    if (!lock.held())
        return {};
    QStringList paths;
    const QStringList entries = d->liveEntries();
    for (const QString &entry : entries)
        paths.append(listedPath(entry));
    return paths;
}

bool KvSharedMemory::isShared() const
{
    return d->shared;
}
