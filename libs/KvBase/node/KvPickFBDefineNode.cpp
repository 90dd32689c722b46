/*
 * Loads and stores the one row of automatic picking parameters as a KvPickFBDefine, with ten
 * fields matched by position to columns(). values() must keep the same order, since define() reads
 * the row by index. setDefine writes only a record that differs from the stored one, tagged with
 * eventType().
 */
#include "KvPickFBDefineNode.h"

#include <QEvent>

KvPickFBDefineNode::KvPickFBDefineNode() = default;

KvPickFBDefine KvPickFBDefineNode::define()
{
    KvPickFBDefine define;
    // No unread flag is passed, so a failed read and a missing row both give the default record.
    const QVariantList row = readRow(columns());
    if (row.size() != columns().size())
        return define;
    define.polarity = row[0].toInt();
    define.prol = row[1].toInt();
    define.qwin = row[2].toInt();
    define.bwin = row[3].toInt();
    define.shots = row[4].toInt();
    define.shot_step = row[5].toInt();
    define.minoff = row[6].toInt();
    define.maxoff = row[7].toInt();
    // amp_th and snr_th are read as floats, the others as ints.
    define.amp_th = row[8].toFloat();
    define.snr_th = row[9].toFloat();
    return define;
}

bool KvPickFBDefineNode::setDefine(const KvPickFBDefine &define)
{
    // An unchanged record returns false with nothing written.
    if (this->define() == define)
        return false;
    return updateRow(columns(), values(define), eventType());
}

int KvPickFBDefineNode::eventType()
{
    static const int type = QEvent::registerEventType(1004);
    return type;
}

bool KvPickFBDefineNode::rebuild() const
{
    return insertRow(columns(), values(KvPickFBDefine()));
}

QString KvPickFBDefineNode::tableName() const
{
    return QStringLiteral("pickfbs");
}

const QStringList &KvPickFBDefineNode::columns()
{
    static const QStringList names{
        QStringLiteral("polarity"), QStringLiteral("prol"), QStringLiteral("qwin"),
        QStringLiteral("bwin"), QStringLiteral("shots"), QStringLiteral("shot_step"),
        QStringLiteral("minoff"), QStringLiteral("maxoff"), QStringLiteral("amp_th"),
        QStringLiteral("snr_th")};
    return names;
}

QVariantList KvPickFBDefineNode::values(const KvPickFBDefine &define)
{
    return {define.polarity, define.prol, define.qwin, define.bwin, define.shots,
            define.shot_step, define.minoff, define.maxoff, define.amp_th, define.snr_th};
}
