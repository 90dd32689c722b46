/*
 * Plugin entry for the remote-pick tool. It creates the Process, and with it the helper, when the
 * plugin object is built; its action only asks that Process to show the helper. The action's icon
 * comes from three resource images for the normal, active and disabled modes.
 */
#include "RemotePick.h"

#include "Process.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 66;

QIcon remotePickIcon()
{
    const QSize size(32, 32);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/remotepick_1_32x32.png"), size, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/remotepick_2_32x32.png"), size, QIcon::Active,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/remotepick_0_32x32.png"), size,
                 QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

RemotePick::RemotePick()
    : m_process(new Process)
{
}

RemotePick::~RemotePick() = default;

QString RemotePick::name() const
{
    return tr("Remote Pick");
}

int RemotePick::generalID() const
{
    return 2;
}

QAction *RemotePick::createAction() const
{
    auto *action = new QAction(remotePickIcon(), tr("Remote Pick"), nullptr);
    // createAction is const, but the connection needs a non-const receiver for slotAction.
    connect(action, &QAction::triggered, const_cast<RemotePick *>(this), &RemotePick::slotAction);
    action->setData(OrderKey);
    return action;
}

void RemotePick::slotAction(bool)
{
    m_process->requestShow();
}
