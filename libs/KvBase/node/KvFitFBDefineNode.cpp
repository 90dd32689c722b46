/*
 * Loads and stores the one row of first-break fitting parameters as a KvFitFBDefine, with its nine
 * fields matched by position to columns(). values() must keep that order, since define() reads the
 * row by index. setDefine writes only a record that differs from the stored one, tagged with
 * eventType().
 */
#include "KvFitFBDefineNode.h"

#include <QEvent>

KvFitFBDefineNode::KvFitFBDefineNode() = default;

KvFitFBDefine KvFitFBDefineNode::define()
{
    KvFitFBDefine define;
    // No unread flag is passed, so a failed read and a missing row both give the default record.
    const QVariantList row = readRow(columns());
    if (row.size() != columns().size())
        return define;
    define.grid_x = row[0].toInt();
    define.grid_y = row[1].toInt();
    define.iter_num = row[2].toInt();
    // con_index, err_index and grpline_th are read as floats, the rest as ints.
    define.con_index = row[3].toFloat();
    define.err_index = row[4].toFloat();
    define.err_lower = row[5].toInt();
    define.err_upper = row[6].toInt();
    define.lvl_velocity = row[7].toInt();
    define.grpline_th = row[8].toFloat();
    return define;
}

bool KvFitFBDefineNode::setDefine(const KvFitFBDefine &define)
{
    // An equal record returns false and sends no event.
    if (this->define() == define)
        return false;
    return updateRow(columns(), values(define), eventType());
}

int KvFitFBDefineNode::eventType()
{
    static const int type = QEvent::registerEventType(1005);
    return type;
}

bool KvFitFBDefineNode::rebuild() const
{
    return insertRow(columns(), values(KvFitFBDefine()));
}

QString KvFitFBDefineNode::tableName() const
{
    return QStringLiteral("fitfbs");
}

const QStringList &KvFitFBDefineNode::columns()
{
    static const QStringList names{
        QStringLiteral("grid_x"), QStringLiteral("grid_y"), QStringLiteral("iter_num"),
        QStringLiteral("con_index"), QStringLiteral("err_index"), QStringLiteral("err_lower"),
        QStringLiteral("err_upper"), QStringLiteral("lvl_velocity"), QStringLiteral("grpline_th")};
    return names;
}

QVariantList KvFitFBDefineNode::values(const KvFitFBDefine &define)
{
    return {define.grid_x, define.grid_y, define.iter_num, define.con_index,
            define.err_index, define.err_lower, define.err_upper, define.lvl_velocity,
            define.grpline_th};
}
