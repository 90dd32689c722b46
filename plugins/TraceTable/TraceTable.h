#ifndef TRACETABLE_H
#define TRACETABLE_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Browse SEGY Header" of the SEG-Y page: the trace headers of a SEG-Y file as a
//! table, shot by shot. Its action, without icon, opens TraceTableDialog.
class TraceTable : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    TraceTable();
    ~TraceTable() override;

    QString name() const override;
    //! 3: after the header audit (2), before the SEG-Y summary (4).
    int generalID() const override;
    //! No icon and no order key.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
