/*
 * Reads /proc/self/maps and returns the path of every file-backed mapping once, sorted. isMapped
 * resolves its argument to a canonical path first, so a file that does not exist is never reported
 * as mapped.
 */
#include "LoadedModules.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

QStringList LoadedModules::paths()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // If the maps file cannot be read, the result is an empty list.
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    // address perms offset device inode path
    static const QRegularExpression line(
        QStringLiteral("^\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s+\\d+\\s+(/.*)$"));
    QSet<QString> files;
    // Anonymous mappings have no field starting with a slash, so they fail the match.
    for (const QByteArray &text : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(text));
        if (match.hasMatch())
            files.insert(match.captured(1));
    }
    QStringList result = files.values();
    result.sort();
    return result;
}

bool LoadedModules::isMapped(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && paths().contains(canonical);
}
