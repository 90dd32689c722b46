#ifndef KVPICKFBDEFINE_H
#define KVPICKFBDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>

//! The parameters of automatic first-break picking in a project.
struct KVBASE_EXPORT KvPickFBDefine
{
    KvPickFBDefine() = default;
    //! Reads the 48-byte binary form; a short array leaves 0 in the fields it cannot fill.
    explicit KvPickFBDefine(const QByteArray &bytes);

    QByteArray toByteArray() const;

    //! The parameters as translated labels and values for display, in member order.
    QList<QPair<QString, QVariant>> makeKeyValues() const;

    //! The custom event type of this record, registered once per process.
    static int eventType();

    bool operator==(const KvPickFBDefine &other) const;
    bool operator!=(const KvPickFBDefine &other) const { return !(*this == other); }

    int polarity = 1;
    int prol = 3000;
    int qwin = 100;
    int bwin = 200;
    int shots = 0;
    int shot_step = 1;
    int minoff = 500;
    int maxoff = 1500;
    float amp_th = 0.6f;
    float snr_th = 10.0f;
};

Q_DECLARE_METATYPE(KvPickFBDefine)

#endif
