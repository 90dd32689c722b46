/*
 * Registers one general tool that contributes a single menu action. createAction builds the action
 * with a three-state icon, the translated name and order key 55 in its data, and connects it to
 * slotAction. slotAction runs SeisLockDialog modally.
 */
#include "SeisLock.h"

#include "SeisLockDialog.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 55;

QIcon encryptIcon()
{
    const QSize size(32, 32);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/encrypt_1_32x32.png"), size, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/encrypt_2_32x32.png"), size, QIcon::Active,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/encrypt_0_32x32.png"), size,
                 QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

SeisLock::SeisLock() = default;

SeisLock::~SeisLock() = default;

QString SeisLock::name() const
{
    return tr("Seis Lock");
}

int SeisLock::generalID() const
{
    return 1;
}

QAction *SeisLock::createAction() const
{
    auto *action = new QAction(encryptIcon(), name(), nullptr);
    // createAction is const, but connect needs a non-const receiver. The action is created without
    // a parent, so the caller decides who owns it.
    connect(action, &QAction::triggered, const_cast<SeisLock *>(this), &SeisLock::slotAction);
    action->setData(OrderKey);
    return action;
}

void SeisLock::slotAction(bool)
{
    // exec blocks until the dialog closes, and the dialog is destroyed when this slot returns.
    SeisLockDialog dialog(nullptr);
    dialog.exec();
}
