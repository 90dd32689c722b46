#ifndef KVPROJECTDEFINE_H
#define KVPROJECTDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

//! One project of the current user: a name and the data folder its files live in.
struct KVBASE_EXPORT KvProjectDefine
{
    KvProjectDefine() = default;
    //! Reads the binary form; a short array leaves 0 and "" in the fields it cannot fill.
    explicit KvProjectDefine(const QByteArray &bytes);

    QByteArray toByteArray() const;

    //! An open project: both ids are set (not -1).
    bool isValid() const;

    //! The custom event type of this record, registered once per process.
    static int eventType();

    bool operator==(const KvProjectDefine &other) const;
    bool operator!=(const KvProjectDefine &other) const { return !(*this == other); }

    int id = -1;
    QString name = QStringLiteral("");
    int user_id = -1;
    QString data_path = QStringLiteral("");
    QString description = QStringLiteral("");
    //! Must be matched to delete the project.
    QString secret_key = QStringLiteral("");
    //! Read from the projects table; the program never writes it.
    QDateTime creation_time;
};

Q_DECLARE_METATYPE(KvProjectDefine)

#endif
