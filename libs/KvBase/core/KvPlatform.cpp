#include "KvPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLibraryInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// A folder that is ours alone: a real directory (no link), owned by us, closed to others.
bool isPrivateFolder(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

bool KvPlatform::isProcessAlive(qint64 pid)
{
    // kill() with 0 or a negative id would address process groups, not one process.
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

QString KvPlatform::libraryFileName(const QString &baseName)
{
    if (baseName.isEmpty())
        return QString();
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
}

QString KvPlatform::runtimeFolder()
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session) && isPrivateFolder(session))
        return QDir::cleanPath(session);

    const QString own = QDir::tempPath() + QStringLiteral("/quillon-runtime-")
                        + QString::number(geteuid());
    // mkdir() with 0700 leaves no moment in which the folder is open to others; an existing
    // one is used only when the checks show that it is still ours alone.
    if (mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return isPrivateFolder(own) ? own : QString();
}

int KvPlatform::lockFile(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    // A lock belongs to the open file description, so each call gets its own.
    int locked;
    do {
        locked = flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void KvPlatform::unlockFile(int handle)
{
    if (handle >= 0)
        close(handle);
}

bool KvPlatform::isPrivateSharedMemory(const QString &nativeKey)
{
    const key_t key = ftok(QFile::encodeName(nativeKey).constData(), 'Q');
    if (key == -1)
        return false;
    const int id = shmget(key, 0, 0);
    struct shmid_ds info;
    if (id == -1 || shmctl(id, IPC_STAT, &info) != 0)
        return false;
    // The creator cannot be changed afterwards; the owner and the mode can.
    const uid_t me = geteuid();
    return info.shm_perm.cuid == me && info.shm_perm.uid == me
           && (info.shm_perm.mode & 077) == 0;
}

bool KvPlatform::reserveSpace(QFileDevice &file, qint64 size)
{
    const int fd = file.handle();
    if (fd < 0 || size < 0)
        return false;
    if (size == 0)
        return true;
    int result;
    do {
        result = posix_fallocate(fd, 0, off_t(size));
    } while (result == EINTR);
    return result == 0;
}

bool KvPlatform::syncMapping(QFileDevice &file, uchar *address, qint64 size)
{
    const int fd = file.handle();
    if (fd < 0 || !address || size < 0)
        return false;
    // msync takes whole pages only.
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr start = quintptr(address) & ~(page - 1);
    const size_t length = size_t(size) + (quintptr(address) - start);
    if (size > 0 && msync(reinterpret_cast<void *>(start), length, MS_SYNC) != 0)
        return false;
    int result;
    do {
        result = fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

qint64 KvPlatform::largePageBytes()
{
    static const qint64 bytes = [] {
        QFile size(QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"));
        if (!size.open(QIODevice::ReadOnly))
            return qint64(0);
        bool ok = false;
        const qint64 value = size.readLine(32).trimmed().toLongLong(&ok);
        const auto page = qint64(sysconf(_SC_PAGESIZE));
        // Only a whole number of small pages can be a large one.
        return ok && value > page && value % page == 0 ? value : qint64(0);
    }();
    return bytes;
}

bool KvPlatform::replaceFile(const QString &source, const QString &target)
{
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData())
           == 0;
}

QString KvPlatform::assistantProgram()
{
    return QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath))
        .absoluteFilePath(QStringLiteral("assistant"));
}
