/*
 * Loads and stores the export column settings as a KvOutputDefine: for each exported column an
 * index and a selected flag. The row holds all ColumnCount indexes first, then all ColumnCount
 * flags. columns() builds the names and values() the values in that layout. setDefine writes only
 * a changed record, tagged with eventType().
 */
#include "KvOutputDefineNode.h"

#include <QEvent>

KvOutputDefineNode::KvOutputDefineNode() = default;

KvOutputDefine KvOutputDefineNode::define()
{
    KvOutputDefine define;
    const QVariantList row = readRow(columns());
    if (row.size() != columns().size())
        return define;
    // For ffid, the first exported column, the index is row[0] and its flag is row[ColumnCount].
    const int count = KvOutputDefine::ColumnCount;
    for (int i = 0; i < count; ++i) {
        define.index[i] = row[i].toInt();
        // The flag is read as an integer, so any nonzero stored value counts as selected.
        define.selected[i] = row[count + i].toInt() != 0;
    }
    return define;
}

bool KvOutputDefineNode::setDefine(const KvOutputDefine &define)
{
    if (this->define() == define)
        return false;
    return updateRow(columns(), values(define), eventType());
}

int KvOutputDefineNode::eventType()
{
    static const int type = QEvent::registerEventType(1006);
    return type;
}

bool KvOutputDefineNode::rebuild() const
{
    return insertRow(columns(), values(KvOutputDefine()));
}

QString KvOutputDefineNode::tableName() const
{
    return QStringLiteral("outputs");
}

const QStringList &KvOutputDefineNode::columns()
{
    // The lambda builds the list once, on the first call.
    static const QStringList names = [] {
        // The export columns in the order of KvOutputDefine.
        const char *const exported[KvOutputDefine::ColumnCount] = {
            "ffid", "channel_no", "offset", "fb", "source_x", "source_y", "group_x",
            "group_y", "source_elev", "group_elev", "source_depth", "source_line",
            "source_stat", "group_line", "group_stat"};
        QStringList list;
        for (const char *column : exported)
            list.append(QLatin1String(column) + QLatin1String("_index"));
        for (const char *column : exported)
            list.append(QLatin1String(column) + QLatin1String("_selected"));
        return list;
    }();
    return names;
}

QVariantList KvOutputDefineNode::values(const KvOutputDefine &define)
{
    QVariantList list;
    // Indexes first, then flags, in the order columns() names them.
    for (int index : define.index)
        list.append(index);
    for (bool selected : define.selected)
        list.append(selected);
    return list;
}
