/*
 * Static helpers for the tool dialogs' file lists and names: slash normalisation, adding without
 * case-insensitive duplicates, a toggled sort, '+'-joined storage, a usable-file check and
 * extension stripping. Each works only on the list or string it is given.
 */
#include "ToolFileList.h"

#include <QFileInfo>

#include <algorithm>

QString ToolFileList::normalized(const QString &path)
{
    // QDir::fromNativeSeparators leaves "\" alone on Linux, where paths from Windows
    // projects still arrive with it.
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

int ToolFileList::add(QStringList &list, const QStringList &chosen)
{
    int added = 0;
    for (const QString &path : chosen) {
        const QString name = normalized(path);
        // The check runs against the list as it grows, so a name repeated within chosen is added
        // once.
        if (list.contains(name, Qt::CaseInsensitive))
            continue;
        list.append(name);
        ++added;
    }
    return added;
}

void ToolFileList::removeFirst(QStringList &list, const QStringList &texts)
{
    for (const QString &text : texts)
        list.removeOne(text);
}

bool ToolFileList::sortClick(QStringList &list, int &sortState)
{
    if (list.isEmpty())
        return false;
    // State 1 means ascending, so this click reverses the list to descending (-1). Any other state
    // sorts ascending.
    if (sortState == 1) {
        std::reverse(list.begin(), list.end());
        sortState = -1;
    } else {
        list.sort(Qt::CaseSensitive);
        sortState = 1;
    }
    return true;
}

QString ToolFileList::join(const QStringList &list)
{
    return list.join(QLatin1Char('+'));
}

QStringList ToolFileList::split(const QString &stored)
{
    return stored.split(QLatin1Char('+'), Qt::KeepEmptyParts);
}

bool ToolFileList::isUsableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

int ToolFileList::extensionLength(const QString &name)
{
    // A ".sgy" name loses four characters and any other name five, so "line.segy" becomes "line".
    return name.endsWith(QLatin1String(".sgy"), Qt::CaseInsensitive) ? 4 : 5;
}

QString ToolFileList::stripExtension(const QString &name)
{
    return name.left(qMax(0, name.size() - extensionLength(name)));
}

QString ToolFileList::outputSuffix(const QString &customizedStr)
{
    QString text = customizedStr;
    text.remove(QLatin1Char(' '));
    // For example, "run 2" gives "_run2", and input of spaces only gives an empty suffix.
    return text.isEmpty() ? QString() : QLatin1Char('_') + text;
}
