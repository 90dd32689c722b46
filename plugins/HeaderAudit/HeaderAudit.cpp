/*
 * Plugin entry that offers one action; triggering it opens the header audit dialog modally.
 */
#include "HeaderAudit.h"

#include "HeaderAuditDialog.h"

#include <QAction>

HeaderAudit::HeaderAudit() = default;

HeaderAudit::~HeaderAudit() = default;

QString HeaderAudit::name() const
{
    return tr("Header Audit");
}

int HeaderAudit::generalID() const
{
    return 2;
}

QAction *HeaderAudit::createAction() const
{
    // The action has no parent, so whoever takes it from createAction must delete it.
    auto *action = new QAction(tr("Header Audit"), nullptr);
    // createAction is const but the slot is not, hence the const_cast.
    connect(action, &QAction::triggered, const_cast<HeaderAudit *>(this),
            &HeaderAudit::slotAction);
    return action;
}

void HeaderAudit::slotAction(bool)
{
    HeaderAuditDialog dialog(nullptr);
    // Blocks until the dialog is closed.
    dialog.exec();
}
