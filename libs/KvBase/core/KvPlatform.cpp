#include "KvPlatform.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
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
