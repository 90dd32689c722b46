#ifndef TRACEWRITER_H
#define TRACEWRITER_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Export SEGY" of the SEG-Y page: writes subsets of SEG-Y files (shots, offsets,
//! trimmed and decimated traces, numbered afresh). Its action opens TraceWriterDialog.
class TraceWriter : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    TraceWriter();
    ~TraceWriter() override;

    QString name() const override;
    //! 0: the first of the SEG-Y page's tools.
    int generalID() const override;
    //! The three-state icon "segy_out", the order key 35 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
