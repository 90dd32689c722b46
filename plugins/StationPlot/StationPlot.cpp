/*
 * Registers the Station Plot tool under its name and its id 6, and gives it an action whose
 * trigger opens a new StationPlotDialog that deletes itself when closed.
 */
#include "StationPlot.h"

#include "StationPlotDialog.h"

#include <QAction>

StationPlot::StationPlot() = default;

StationPlot::~StationPlot() = default;

QString StationPlot::name() const
{
    return tr("Station Plot");
}

int StationPlot::generalID() const
{
    return 6;
}

QAction *StationPlot::createAction() const
{
    // The action is made without a parent, so keeping or deleting it is left to the caller.
    auto *action = new QAction(tr("Station Plot"), nullptr);
    connect(action, &QAction::triggered, const_cast<StationPlot *>(this),
            &StationPlot::slotAction);
    return action;
}

void StationPlot::slotAction(bool)
{
    auto *dialog = new StationPlotDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
