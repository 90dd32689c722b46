/*
 * Finds the program's folder, strips the system's library prefix from file names, and tests
 * whether a file's canonical location lies inside a folder.
 */
#include "KvLibraryFiles.h"

#include "KvPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString KvLibraryFiles::programFolder()
{
    // applicationDirPath needs an application object, so without one the result is empty.
    if (!QCoreApplication::instance())
        return QString();
    const QString folder = QCoreApplication::applicationDirPath();
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString KvLibraryFiles::libraryName(const QFileInfo &file)
{
    // The prefix is whatever the system's file name of a library puts before its name.
    static const QString marker = QStringLiteral("X");
    // The prefix is whatever comes before the marker in the system's name for it, so "libX.so"
    // would give "lib".
    const QString prefix = KvPlatform::libraryFileName(marker).section(marker, 0, 0);
    const QString name = file.baseName();
    if (!prefix.isEmpty() && name.startsWith(prefix))
        return name.mid(prefix.size());
    return name;
}

bool KvLibraryFiles::isInFolder(const QString &path, const QString &folder, bool recursive)
{
    const QFileInfo file(path);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (!file.isFile() || canonicalFolder.isEmpty())
        return false;
    // The file's folder comes from its canonical path, so links are resolved before the
    // comparison.
    const QString fileFolder = QFileInfo(file.canonicalFilePath()).absolutePath();
    if (fileFolder == canonicalFolder)
        return true;
    // The trailing slash keeps "/a/b" from matching a file in "/a/bc".
    const QString root = canonicalFolder.endsWith(QLatin1Char('/'))
                             ? canonicalFolder
                             : canonicalFolder + QLatin1Char('/');
    return recursive && fileFolder.startsWith(root);
}
