#ifndef KVUSERDEFINE_H
#define KVUSERDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

//! The current user, the first row of the users table.
struct KVBASE_EXPORT KvUserDefine
{
    KvUserDefine() = default;
    //! Reads the binary form; a short array leaves 0, false and "" in the fields it cannot
    //! fill.
    explicit KvUserDefine(const QByteArray &bytes);

    QByteArray toByteArray() const;

    bool operator==(const KvUserDefine &other) const;
    bool operator!=(const KvUserDefine &other) const { return !(*this == other); }

    int id = -1;
    QString name = QStringLiteral("");
    QString truename = QStringLiteral("");
    int sex = 0;
    QString mobilephone = QStringLiteral("");
    QString address = QStringLiteral("");
    //! Whether open projects are saved by a timer, every autosave_interval minutes.
    bool autosave = true;
    int autosave_interval = 10;
    QDateTime creation_time;
};

Q_DECLARE_METATYPE(KvUserDefine)

#endif
