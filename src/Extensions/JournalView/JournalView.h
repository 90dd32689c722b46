#ifndef JOURNALVIEW_H
#define JOURNALVIEW_H

#include "KvGeneralPlugin.h"

#include <QtPlugin>

//! The Tools menu's "Journal View": opens a KvJournalView on the open project's job logs.
class JournalView : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    JournalView();
    ~JournalView() override;

    QString name() const override;
    //! 3.
    int generalID() const override;
    //! True: the logs are the open project's.
    bool needProject() const override;
    //! No icon and no data: no button in the main tool-bar gadget.
    QAction *createAction() const override;

private slots:
    //! A new modeless window, deleted when closed.
    void slotAction(bool);
};

#endif
