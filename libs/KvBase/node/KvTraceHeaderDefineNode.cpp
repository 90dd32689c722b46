/*
 * Maps a KvTraceHeaderDefine to a single row of the traceheaders table and back. The row has 31
 * columns: 15 *_pos, then 15 *_bytes, then scalar_coord_enabled. values() lists the same order, so
 * readDefine can index the row by position. Reads and writes go through the base node's readRow,
 * updateRow and insertRow.
 */
#include "KvTraceHeaderDefineNode.h"

#include <QEvent>

KvTraceHeaderDefineNode::KvTraceHeaderDefineNode() = default;

KvTraceHeaderDefine KvTraceHeaderDefineNode::define()
{
    KvTraceHeaderDefine define;
    readDefine(define);
    return define;
}

bool KvTraceHeaderDefineNode::readDefine(KvTraceHeaderDefine &define)
{
    // Reset first, so every early return leaves the default.
    define = KvTraceHeaderDefine();
    bool unread = false;
    const QVariantList row = readRow(columns(), &unread);
    // A short row means nothing was read: true when there was simply no row, false when the read
    // itself failed.
    if (row.size() != columns().size())
        return !unread;
    const int count = KvTraceHeaderDefine::WordCount;
    for (int i = 0; i < count; ++i) {
        // With count 15, pos[i] is column i, bytes[i] is column 15 + i, and the flag is column 30.
        define.pos[i] = row[i].toInt();
        define.bytes[i] = row[count + i].toInt();
    }
    define.scalar_coord_enabled = row[2 * count].toBool();
    return true;
}

QString KvTraceHeaderDefineNode::readFailure()
{
    return tr("Error: fail to read the trace header definition from the database: %1")
        .arg(databaseName());
}

bool KvTraceHeaderDefineNode::setDefine(const KvTraceHeaderDefine &define)
{
    // An unchanged definition writes nothing and returns false.
    if (this->define() == define)
        return false;
    return updateRow(columns(), values(define), eventType());
}

int KvTraceHeaderDefineNode::eventType()
{
    // 1001 is only a hint to Qt; the static keeps the first number Qt gives for all later calls.
    static const int type = QEvent::registerEventType(1001);
    return type;
}

bool KvTraceHeaderDefineNode::rebuild() const
{
    // Seeds the table with the default definition.
    return insertRow(columns(), values(KvTraceHeaderDefine()));
}

QString KvTraceHeaderDefineNode::tableName() const
{
    return QStringLiteral("traceheaders");
}

const QStringList &KvTraceHeaderDefineNode::columns()
{
    // Built once and shared by every node.
    static const QStringList names = [] {
        // The words in the order of KvTraceHeaderDefine::Word.
        const char *const words[KvTraceHeaderDefine::WordCount] = {
            "ffid", "channel_no", "offset", "group_elev", "source_elev", "source_depth",
            "source_x", "source_y", "group_x", "group_y", "source_line", "source_stat",
            "group_line", "group_stat", "coor_scalar"};
        QStringList list;
        for (const char *word : words)
            list.append(QLatin1String(word) + QLatin1String("_pos"));
        for (const char *word : words)
            list.append(QLatin1String(word) + QLatin1String("_bytes"));
        list.append(QStringLiteral("scalar_coord_enabled"));
        return list;
    }();
    return names;
}

QVariantList KvTraceHeaderDefineNode::values(const KvTraceHeaderDefine &define)
{
    QVariantList list;
    for (int pos : define.pos)
        list.append(pos);
    for (int bytes : define.bytes)
        list.append(bytes);
    list.append(define.scalar_coord_enabled);
    return list;
}
