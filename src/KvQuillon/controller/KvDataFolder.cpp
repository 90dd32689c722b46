/*
 * Trims the typed folder text; clean also turns native separators into "/", and exists asks the
 * file system.
 */
#include "KvDataFolder.h"

#include <QDir>

QString KvDataFolder::clean(const QString &text)
{
    return QDir::fromNativeSeparators(text.trimmed());
}

bool KvDataFolder::exists(const QString &text)
{
    const QString folder = text.trimmed();
    return !folder.isEmpty() && QDir(folder).exists();
}
