/*
 * Names the tool and gives the host a menu action. Each trigger runs a new TraceTableDialog
 * modally, with no parent.
 */
#include "TraceTable.h"

#include "TraceTableDialog.h"

#include <QAction>

TraceTable::TraceTable() = default;

TraceTable::~TraceTable() = default;

QString TraceTable::name() const
{
    return tr("Browse SEGY Header");
}

int TraceTable::generalID() const
{
    return 3;
}

QAction *TraceTable::createAction() const
{
    auto *action = new QAction(tr("Browse SEGY Header"), nullptr);
    // connect needs a non-const receiver inside this const method. The action has no parent, so
    // the caller decides how long it lives.
    connect(action, &QAction::triggered, const_cast<TraceTable *>(this), &TraceTable::slotAction);
    return action;
}

void TraceTable::slotAction(bool)
{
    TraceTableDialog dialog(nullptr);
    dialog.exec();
}
