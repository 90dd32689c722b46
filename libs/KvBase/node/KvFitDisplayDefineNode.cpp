/*
 * Loads and stores the one row of first-break display settings as a KvFitDisplayDefine, with the
 * eight fields matched by position to columns(). readDefine reads row[i] as the field named by
 * columns()[i], and values() must keep that order for writes through updateRow and insertRow.
 * setDefine compares with the stored record and writes only a change, tagged with eventType() for
 * the manager.
 */
#include "KvFitDisplayDefineNode.h"

#include <QEvent>

KvFitDisplayDefineNode::KvFitDisplayDefineNode() = default;

KvFitDisplayDefine KvFitDisplayDefineNode::define()
{
    KvFitDisplayDefine define;
    readDefine(define);
    return define;
}

bool KvFitDisplayDefineNode::readDefine(KvFitDisplayDefine &define)
{
    // The record is reset first, so an early return gives the defaults.
    define = KvFitDisplayDefine();
    bool unread = false;
    const QVariantList row = readRow(columns(), &unread);
    // The result is false only when readRow set unread. A short or missing row keeps the defaults
    // and returns true.
    if (row.size() != columns().size())
        return !unread;
    define.pick_style = row[0].toInt();
    define.pick_sensitivity = row[1].toInt();
    define.pick_editable = row[2].toBool();
    define.edit_errorfb_only = row[3].toBool();
    // row[2] to row[7] are all flags and are read with toBool.
    define.lvl_delay_time = row[4].toBool();
    define.flatten_out = row[5].toBool();
    define.display_fittingfb_time = row[6].toBool();
    define.errorfb_selection = row[7].toBool();
    return true;
}

QString KvFitDisplayDefineNode::readFailure()
{
    return tr("Error: fail to read the first-break display settings from the database: %1")
        .arg(databaseName());
}

bool KvFitDisplayDefineNode::setDefine(const KvFitDisplayDefine &define)
{
    // An unchanged record returns false with nothing written.
    if (this->define() == define)
        return false;
    return updateRow(columns(), values(define), eventType());
}

int KvFitDisplayDefineNode::eventType()
{
    static const int type = QEvent::registerEventType(1003);
    return type;
}

bool KvFitDisplayDefineNode::rebuild() const
{
    return insertRow(columns(), values(KvFitDisplayDefine()));
}

QString KvFitDisplayDefineNode::tableName() const
{
    return QStringLiteral("fitdisplays");
}

const QStringList &KvFitDisplayDefineNode::columns()
{
    static const QStringList names{
        QStringLiteral("pick_style"), QStringLiteral("pick_sensitivity"),
        QStringLiteral("pick_editable"), QStringLiteral("edit_errorfb_only"),
        QStringLiteral("lvl_delay_time"), QStringLiteral("flatten_out"),
        QStringLiteral("display_fittingfb_time"), QStringLiteral("errorfb_selection")};
    return names;
}

QVariantList KvFitDisplayDefineNode::values(const KvFitDisplayDefine &define)
{
    return {define.pick_style, define.pick_sensitivity, define.pick_editable,
            define.edit_errorfb_only, define.lvl_delay_time, define.flatten_out,
            define.display_fittingfb_time, define.errorfb_selection};
}
