#ifndef SEISSUMMARY_H
#define SEISSUMMARY_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Seis Summary" of the SEG-Y page: asks for one SEG-Y file and shows its summary
//! in SeisSummaryDialog. It writes nothing and needs no open project.
class SeisSummary : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    SeisSummary();
    ~SeisSummary() override;

    QString name() const override;
    //! 4.
    int generalID() const override;
    //! The text alone: no icon, no data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
