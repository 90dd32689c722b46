#ifndef KVDISPLAYDEFINE_H
#define KVDISPLAYDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QMetaType>

//! How a section of traces is shown in a project. Times are in milliseconds.
struct KVBASE_EXPORT KvDisplayDefine
{
    KvDisplayDefine() = default;
    //! Reads the 48-byte binary form; a short array leaves 0 and false in the fields it
    //! cannot fill.
    explicit KvDisplayDefine(const QByteArray &bytes);

    QByteArray toByteArray() const;

    //! The custom event type of this record, registered once per process.
    static int eventType();

    bool operator==(const KvDisplayDefine &other) const;
    bool operator!=(const KvDisplayDefine &other) const { return !(*this == other); }

    int start_time = 0;
    int end_time = 2000;
    int timeline_interval = 200;
    bool negative_polarity = false;
    bool enable_agc = true;
    int agc_window_length = 800;
    float amplitude_gain = 1.0f;
    bool truncated = true;
    int trace_number_per_screen = 300;
    int tuning_step = 1;
    int bulk_step = 1;
    int aligning_time = 400;
    //! Kept in memory and in the binary form only; the displays table has no column for it.
    bool reserved_flag = true;
    int overlap_number = 0;
};

Q_DECLARE_METATYPE(KvDisplayDefine)

#endif
