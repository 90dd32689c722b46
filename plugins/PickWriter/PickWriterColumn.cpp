/*
 * Builds the 16-column description of the first-break text export from a fixed table, and applies
 * a list of selection keys to it.
 */
#include "PickWriterColumn.h"

QVector<PickWriterColumn> PickWriterColumn::table()
{
    struct Entry
    {
        const char *name;
        const char *shortName;
        int width;
    };
    // Indexed by Row: entry i describes field i of an output line, with its long name, title text
    // and field width.
    static const Entry entries[RowCount] = {
        {"fb_no", "fb_no", 11},          {"ffid", "ffid", 11},
        {"channel_no", "channel", 8},    {"fb_time", "fb_time", 8},
        {"offset", "offset", 8},         {"group_elev", "g_elev", 8},
        {"source_elev", "s_elev", 8},    {"source_depth", "s_depth", 8},
        {"source_x", "source_x", 12},    {"source_y", "source_y", 12},
        {"group_x", "group_x", 12},      {"group_y", "group_y", 12},
        {"source_line", "s_line", 11},   {"source_stat", "s_stat", 11},
        {"group_line", "g_line", 11},    {"group_stat", "g_stat", 11}};

    QVector<PickWriterColumn> columns(RowCount);
    for (int row = 0; row < RowCount; ++row) {
        PickWriterColumn &column = columns[row];
        // id is the plain decimal row, "1" and not "01", while keys may carry a leading zero.
        column.id = QString::number(row);
        column.name = QLatin1String(entries[row].name);
        column.shortName = QLatin1String(entries[row].shortName);
        column.width = entries[row].width;
        column.selected = row == Ffid || row == Channel || row == FbTime;
    }
    return columns;
}

QVector<PickWriterColumn> PickWriterColumn::table(const QStringList &keys)
{
    QVector<PickWriterColumn> columns = table();
    if (keys.isEmpty())
        return columns;
    // A chosen list is taken as it stands: a user who took ffid, channel or fb_time out of
    // it does not get them back.
    for (PickWriterColumn &column : columns)
        column.selected = false;
    for (const QString &key : keys) {
        bool ok = false;
        // Base 10 makes both "01" and "1" name row 1, and reads "010" as 10 rather than as octal.
        // Keys such as "16", "-1" or "ab" select nothing.
        const int row = key.toInt(&ok, 10);
        if (ok && row >= 0 && row < RowCount)
            columns[row].selected = true;
    }
    return columns;
}
