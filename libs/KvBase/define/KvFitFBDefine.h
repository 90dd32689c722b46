#ifndef KVFITFBDEFINE_H
#define KVFITFBDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>

//! The parameters of first-break fitting in a project.
struct KVBASE_EXPORT KvFitFBDefine
{
    KvFitFBDefine() = default;
    //! Reads the 44-byte binary form, which leaves out err_upper (0 here); a short array
    //! leaves 0 in the fields it cannot fill.
    explicit KvFitFBDefine(const QByteArray &bytes);

    QByteArray toByteArray() const;

    //! The parameters as translated labels and values for display, in member order;
    //! err_upper has no label and is left out.
    QList<QPair<QString, QVariant>> makeKeyValues() const;

    //! The custom event type of this record, registered once per process.
    static int eventType();

    bool operator==(const KvFitFBDefine &other) const;
    bool operator!=(const KvFitFBDefine &other) const { return !(*this == other); }

    int grid_x = 50;
    int grid_y = 50;
    int iter_num = 16;
    float con_index = 1.0f;
    float err_index = 6.0f;
    int err_lower = 30;
    int err_upper = 0;
    int lvl_velocity = 1000;
    float grpline_th = 100.0f;
};

Q_DECLARE_METATYPE(KvFitFBDefine)

#endif
