#ifndef HEADERAUDIT_H
#define HEADERAUDIT_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Header Audit" of the SEG-Y page: checks the trace headers of SEG-Y files for
//! implausible values and for repeated shots and traces, and reports them in a job log. It
//! changes no SEG-Y file. Its action, without icon, opens HeaderAuditDialog.
class HeaderAudit : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    HeaderAudit();
    ~HeaderAudit() override;

    QString name() const override;
    //! 2: after the SEG-Y subset writer (0) and the coordinate enciphering (1).
    int generalID() const override;
    //! No icon and no order key.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
