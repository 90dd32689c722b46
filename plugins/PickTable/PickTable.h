#ifndef PICKTABLE_H
#define PICKTABLE_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The tool "Pick Table" of the edit page: a first-break file as a table, shot by shot. Its
//! action opens PickTableDialog.
class PickTable : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    PickTable();
    ~PickTable() override;

    QString name() const override;
    //! 1, in "modules/edit".
    int generalID() const override;
    //! The three-state icon "fbbrowser" at 24 pixels, the order key 83 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
