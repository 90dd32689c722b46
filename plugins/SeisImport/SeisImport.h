#ifndef SEISIMPORT_H
#define SEISIMPORT_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Segy to YDF" of the pick page: the conversion of SEG-Y files. Its action opens
//! SeisImportDialog.
class SeisImport : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    SeisImport();
    ~SeisImport() override;

    QString name() const override;
    //! 0: the first tool of the pick page.
    int generalID() const override;
    //! The three-state icon "seisimport", the order key 48 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
