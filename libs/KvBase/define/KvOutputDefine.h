#ifndef KVOUTPUTDEFINE_H
#define KVOUTPUTDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

//! Which columns a first-break text export writes and where: one flag and one position
//! for each of the export columns ffid, channel_no, offset, fb, source_x, source_y,
//! group_x, group_y, source_elev, group_elev, source_depth, source_line, source_stat,
//! group_line and group_stat, in this order.
struct KVBASE_EXPORT KvOutputDefine
{
    static const int ColumnCount = 15;

    KvOutputDefine() = default;
    //! Reads the 75-byte binary form; a short array leaves 0 and false in the fields it
    //! cannot fill.
    explicit KvOutputDefine(const QByteArray &bytes);

    //! Each column's index, then its flag, column by column.
    QByteArray toByteArray() const;

    //! The translated display names of the columns, in column order ("ffid", "channel",
    //! "offset", "FB", ...).
    static QStringList attrNameList();
    //! Each untranslated display name mapped to its translation.
    static QMap<QString, QString> attrNameMapper();

    //! The custom event type of this record, registered once per process.
    static int eventType();

    bool operator==(const KvOutputDefine &other) const;
    bool operator!=(const KvOutputDefine &other) const { return !(*this == other); }

    //! Column i is exported.
    bool selected[ColumnCount] = {};
    //! The position given to column i.
    int index[ColumnCount] = {};
};

Q_DECLARE_METATYPE(KvOutputDefine)

#endif
