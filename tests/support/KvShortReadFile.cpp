/*
 * Finds a kernel attribute file that gives its size as a whole number of units but reads back less
 * than one unit, and links to it on request.
 */
#include "KvShortReadFile.h"

#include <QFile>
#include <QFileInfo>

KvShortReadFile::KvShortReadFile(int unit)
{
    static const char *const attributes[] = {
        "/sys/devices/system/cpu/possible",
        "/sys/devices/system/cpu/online",
        "/sys/devices/system/cpu/present",
        "/sys/kernel/mm/transparent_hugepage/enabled",
    };
    for (const char *name : attributes) {
        const QFileInfo info(QString::fromLatin1(name));
        QFile file(info.filePath());
        // A read that reaches a whole unit would not be short, so such a file is passed over for
        // the next candidate.
        if (!info.isFile() || info.size() <= 0 || info.size() % unit != 0
            || !file.open(QIODevice::ReadOnly) || file.readAll().size() >= unit)
            continue;
        m_target = info.filePath();
        m_size = info.size();
        return;
    }
}

bool KvShortReadFile::linkAs(const QString &path) const
{
    return isValid() && QFile::link(m_target, path);
}
