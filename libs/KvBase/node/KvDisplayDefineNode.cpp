/*
 * Loads and stores the one row of trace display settings as a KvDisplayDefine, through readRow,
 * updateRow and insertRow of the base node. The row is matched to the record by position:
 * readDefine reads row[i] as the field named by columns()[i], and values() must list the fields in
 * that same order, or a write would put values under the wrong columns. setDefine reads the stored
 * record first and writes only a differing one, passing eventType() so the manager can announce
 * the change.
 */
#include "KvDisplayDefineNode.h"

#include <QEvent>

KvDisplayDefineNode::KvDisplayDefineNode() = default;

KvDisplayDefine KvDisplayDefineNode::define()
{
    KvDisplayDefine define;
    readDefine(define);
    return define;
}

bool KvDisplayDefineNode::readDefine(KvDisplayDefine &define)
{
    // The record is reset first, so an early return leaves the defaults rather than the caller's
    // values.
    define = KvDisplayDefine();
    bool unread = false;
    const QVariantList row = readRow(columns(), &unread);
    // A row of any other size keeps the defaults. The result is false only when readRow set
    // unread, so a missing row still returns true.
    if (row.size() != columns().size())
        return !unread;
    define.start_time = row[0].toInt();
    define.end_time = row[1].toInt();
    define.timeline_interval = row[2].toInt();
    define.negative_polarity = row[3].toBool();
    define.enable_agc = row[4].toBool();
    define.agc_window_length = row[5].toInt();
    define.amplitude_gain = row[6].toFloat();
    define.truncated = row[7].toBool();
    define.bulk_step = row[8].toInt();
    define.tuning_step = row[9].toInt();
    define.trace_number_per_screen = row[10].toInt();
    define.aligning_time = row[11].toInt();
    define.overlap_number = row[12].toInt();
    return true;
}

QString KvDisplayDefineNode::readFailure()
{
    return tr("Error: fail to read the display settings from the database: %1")
        .arg(databaseName());
}

bool KvDisplayDefineNode::setDefine(const KvDisplayDefine &define)
{
    // An equal record returns false, with no write and no event.
    if (this->define() == define)
        return false;
    return updateRow(columns(), values(define), eventType());
}

int KvDisplayDefineNode::eventType()
{
    // The static registers the type once. Qt gives 1002 only when that number is still free, so
    // event types are compared with eventType() rather than with the number.
    static const int type = QEvent::registerEventType(1002);
    return type;
}

bool KvDisplayDefineNode::rebuild() const
{
    return insertRow(columns(), values(KvDisplayDefine()));
}

QString KvDisplayDefineNode::tableName() const
{
    return QStringLiteral("displays");
}

const QStringList &KvDisplayDefineNode::columns()
{
    // The table names the step and count columns in another order than the record.
    static const QStringList names{
        QStringLiteral("start_time"), QStringLiteral("end_time"),
        QStringLiteral("timeline_interval"), QStringLiteral("negative_polarity"),
        QStringLiteral("enable_agc"), QStringLiteral("agc_window_length"),
        QStringLiteral("amplitude_gain"), QStringLiteral("truncated"),
        QStringLiteral("bulk_step"), QStringLiteral("tuning_step"),
        QStringLiteral("trace_number_per_screen"), QStringLiteral("aligning_time"),
        QStringLiteral("overlap_number")};
    return names;
}

QVariantList KvDisplayDefineNode::values(const KvDisplayDefine &define)
{
    return {define.start_time, define.end_time, define.timeline_interval,
            define.negative_polarity, define.enable_agc, define.agc_window_length,
            define.amplitude_gain, define.truncated, define.bulk_step, define.tuning_step,
            define.trace_number_per_screen, define.aligning_time, define.overlap_number};
}
