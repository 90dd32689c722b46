/*
 * Provides the "Pick Table" plugin entry. createAction builds an action with a three-state icon
 * and OrderKey as its data, and each trigger opens a modal PickTableDialog with no parent.
 */
#include "PickTable.h"

#include "PickTableDialog.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 83;

QIcon browserIcon()
{
    const QSize size(24, 24);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/fbbrowser_1_24x24.png"), size, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/fbbrowser_2_24x24.png"), size, QIcon::Active,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/fbbrowser_0_24x24.png"), size,
                 QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

PickTable::PickTable() = default;

PickTable::~PickTable() = default;

QString PickTable::name() const
{
    return tr("Pick Table");
}

int PickTable::generalID() const
{
    return 1;
}

QAction *PickTable::createAction() const
{
    auto *action = new QAction(browserIcon(), tr("Pick Table"), nullptr);
    // createAction is const, so the receiver is cast to non-const to connect the slot.
    connect(action, &QAction::triggered, const_cast<PickTable *>(this), &PickTable::slotAction);
    action->setData(OrderKey);
    return action;
}

void PickTable::slotAction(bool)
{
    // The dialog lives on the stack and is destroyed when exec returns.
    PickTableDialog dialog(nullptr);
    dialog.exec();
}
