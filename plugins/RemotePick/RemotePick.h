#ifndef REMOTEPICK_H
#define REMOTEPICK_H

#include "KvGeneralPlugin.h"

#include <QScopedPointer>
#include <QtPlugin>

class Process;

//! The tool "Remote Pick" of the pick page: first breaks are picked in a helper program of
//! their own, started with this plugin; the action asks the helper to show itself.
class RemotePick : public KvGeneralPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KvGeneralPlugin_iid)
    Q_INTERFACES(KvGeneralPlugin)

public:
    //! Starts the helper.
    RemotePick();
    //! Ends the helper when it still runs.
    ~RemotePick() override;

    QString name() const override;
    //! 2: after the conversion (0), before the calibration (3).
    int generalID() const override;
    //! The three-state icon "remotepick", the order key 66 in its data.
    QAction *createAction() const override;

private slots:
    void slotAction(bool);

private:
    QScopedPointer<Process> m_process;
};

#endif
