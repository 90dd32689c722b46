/*
 * Each trigger of the action creates a new parentless ScatterViewDialog that deletes itself on
 * close, so several can be open at once.
 */
#include "ScatterView.h"

#include "ScatterViewDialog.h"

#include <QAction>

QString ScatterView::name() const
{
    return tr("Offset-FB ScatterView");
}

int ScatterView::generalID() const
{
    return 2;
}

QAction *ScatterView::createAction() const
{
    auto *action = new QAction(name());
    connect(action, &QAction::triggered, const_cast<ScatterView *>(this),
            &ScatterView::slotAction);
    return action;
}

void ScatterView::slotAction(bool)
{
    auto *dialog = new ScatterViewDialog;
    // Frees the parentless dialog when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
