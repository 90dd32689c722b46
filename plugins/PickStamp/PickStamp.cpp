/*
 * Plugin entry for the pick writer. It reports its name, its group and that it needs an open
 * project. Its action has a three-state 24-pixel icon and an order key, and triggering it runs
 * PickStampDialog modally with no parent.
 */
#include "PickStamp.h"

#include "PickStampDialog.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 125;

QIcon stampIcon()
{
    const QSize size(24, 24);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/pick_stamp_1_24X24.png"), size,
                 QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/pick_stamp_2_24X24.png"), size,
                 QIcon::Active, QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/pick_stamp_0_24X24.png"), size,
                 QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

PickStamp::PickStamp() = default;

PickStamp::~PickStamp() = default;

QString PickStamp::name() const
{
    return tr("Pick Writer to SEGY Header");
}

int PickStamp::generalID() const
{
    return 1;
}

bool PickStamp::needProject() const
{
    return true;
}

QAction *PickStamp::createAction() const
{
    // The text comes from name(), so the menu label and the plugin name cannot differ.
    auto *action = new QAction(stampIcon(), name(), nullptr);
    // createAction is const, so the cast lets the triggered signal reach the non-const slot; the
    // returned action has no parent and belongs to the caller.
    connect(action, &QAction::triggered, const_cast<PickStamp *>(this), &PickStamp::slotAction);
    action->setData(OrderKey);
    return action;
}

void PickStamp::slotAction(bool)
{
    PickStampDialog dialog(nullptr);
    dialog.exec();
}
