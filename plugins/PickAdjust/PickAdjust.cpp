/*
 * Plugin entry for the calibration tool. createAction builds a menu action with a three-state icon
 * and an order key, and triggering that action runs PickAdjustDialog modally with no parent.
 */
#include "PickAdjust.h"

#include "PickAdjustDialog.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 85;

QIcon calibrateIcon()
{
    const QSize size(32, 32);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/calibrate_1_32x32.png"), size, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/calibrate_2_32x32.png"), size, QIcon::Active,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/calibrate_0_32x32.png"), size,
                 QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

PickAdjust::PickAdjust() = default;

PickAdjust::~PickAdjust() = default;

QString PickAdjust::name() const
{
    return tr("Calibrate CFB");
}

int PickAdjust::generalID() const
{
    return 3;
}

QAction *PickAdjust::createAction() const
{
    // The action has no parent, so the caller that receives the pointer owns it.
    auto *action = new QAction(calibrateIcon(), tr("Calibrate CFB"), nullptr);
    // createAction is const, so the cast is what lets the triggered signal reach the non-const
    // slot of this plugin.
    connect(action, &QAction::triggered, const_cast<PickAdjust *>(this), &PickAdjust::slotAction);
    action->setData(OrderKey);
    return action;
}

void PickAdjust::slotAction(bool)
{
    PickAdjustDialog dialog(nullptr);
    dialog.exec();
}
