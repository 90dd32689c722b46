/*
 * Reads and writes a tool dialog's options in the project's key-value store, under keys built from
 * the plugin, dialog and field names. Lists are stored as one text, written with
 * ToolFileList::join and read back with split. Each read falls back to the caller's current value.
 */
#include "ToolProjectValues.h"

#include "KvBaseUtil.h"
#include "ToolFileList.h"

#include <QVariant>

QString ToolProjectValues::key(const QString &plugin, const QString &dialog, const QString &field)
{
    // Example: plugin "TraceTable", dialog "Dlg" and field "step" give the key
    // "TraceTable_Dlg_step".
    return plugin + QLatin1Char('_') + dialog + QLatin1Char('_') + field;
}

QString ToolProjectValues::readString(const QString &key, const QString &current)
{
    return KvBaseUtil::projectValue(key, current).toString();
}

int ToolProjectValues::readInt(const QString &key, int current)
{
    bool ok = false;
    const int value = KvBaseUtil::projectValue(key, current).toInt(&ok);
    // A stored value that is not a number gives back current rather than 0.
    return ok ? value : current;
}

bool ToolProjectValues::readBool(const QString &key, bool current)
{
    return KvBaseUtil::projectValue(key, current).toBool();
}

void ToolProjectValues::readList(const QString &key, QStringList &list)
{
    // Only an existing value is split. A missing key keeps the caller's list, but an empty stored
    // text replaces the list with whatever split returns for it.
    if (KvBaseUtil::hasProjectValue(key))
        list = ToolFileList::split(KvBaseUtil::projectValue(key, QVariant()).toString());
}

void ToolProjectValues::readCountedList(const QString &countKey, int &count,
                                        const QString &listKey, QStringList &list)
{
    count = readInt(countKey, count);
    readList(listKey, list);
    // The count read first only sets the order of reads. The list that was loaded decides the
    // count.
    count = list.size();
}

void ToolProjectValues::write(const QString &key, const QString &value)
{
    // An empty text is stored as such, not as a null value that would remove the row.
    KvBaseUtil::setProjectValue(key, value.isNull() ? QStringLiteral("") : value);
}

void ToolProjectValues::write(const QString &key, int value)
{
    KvBaseUtil::setProjectValue(key, value);
}

void ToolProjectValues::write(const QString &key, bool value)
{
    KvBaseUtil::setProjectValue(key, value);
}

void ToolProjectValues::writeList(const QString &key, const QStringList &list)
{
    write(key, ToolFileList::join(list));
}
