#ifndef KVFITDISPLAYDEFINE_H
#define KVFITDISPLAYDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QMetaType>

//! How first breaks are shown and edited in a project.
struct KVBASE_EXPORT KvFitDisplayDefine
{
    KvFitDisplayDefine() = default;
    //! Reads the 14-byte binary form; a short array leaves 0 and false in the fields it
    //! cannot fill.
    explicit KvFitDisplayDefine(const QByteArray &bytes);

    QByteArray toByteArray() const;

    //! The custom event type of this record, registered once per process.
    static int eventType();

    bool operator==(const KvFitDisplayDefine &other) const;
    bool operator!=(const KvFitDisplayDefine &other) const { return !(*this == other); }

    int pick_style = 0;
    int pick_sensitivity = 16;
    bool pick_editable = false;
    bool edit_errorfb_only = false;
    bool lvl_delay_time = true;
    bool flatten_out = true;
    bool display_fittingfb_time = false;
    bool errorfb_selection = false;
};

Q_DECLARE_METATYPE(KvFitDisplayDefine)

#endif
