#ifndef PICKWRITER_H
#define PICKWRITER_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The Tools menu's "Pick Writer to Text": writes first-break files as column text. Its
//! action runs PickWriterDialog modally.
class PickWriter : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    PickWriter();
    ~PickWriter() override;

    QString name() const override;
    //! 0: first in the Tools menu.
    int generalID() const override;
    //! The three-state icon "export" at 24 pixels, the order key 105 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);
};

#endif
