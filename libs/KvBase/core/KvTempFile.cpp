/*
 * A QFile that deletes its file when destroyed. It also provides a name generator built from the
 * seconds since midnight plus a process-wide atomic counter.
 */
#include "KvTempFile.h"

#include <QDir>
#include <QTime>

#include <atomic>

namespace {
// Names are asked for from any thread.
std::atomic<unsigned int> nameCounter{0};
}

class KvTempFilePrivate
{
public:
    explicit KvTempFilePrivate(KvTempFile *owner)
        : owner(owner)
    {
    }

    KvTempFile *owner;
};

KvTempFile::KvTempFile(const QString &name)
    : QFile(name)
    , d(new KvTempFilePrivate(this))
{
}

KvTempFile::~KvTempFile()
{
    // QFile::remove closes the file first, so a file still open is deleted too.
    remove();
}

bool KvTempFile::open()
{
    return QFile::open(QIODevice::ReadWrite);
}

QString KvTempFile::uniqueName(const QString &folder)
{
    const unsigned int seconds =
        static_cast<unsigned int>(QTime::currentTime().msecsSinceStartOfDay() / 1000);
    // Example: at 10:00:00 (36000 s), the third call adds 2 and gives "wtemp.36002".
    const unsigned int n = seconds + nameCounter++;
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    return folder + QStringLiteral("wtemp.%1").arg(n);
}
