/*
 * Plugin entry for the geometry tool: its action opens the modal StationExtractDialog, which
 * collects the SEG-Y files and launches the job itself.
 */
#include "StationExtract.h"

#include "StationExtractDialog.h"

#include <QAction>

StationExtract::StationExtract() = default;

StationExtract::~StationExtract() = default;

QString StationExtract::name() const
{
    return tr("Geometry From SEGY");
}

int StationExtract::generalID() const
{
    return 5;
}

QAction *StationExtract::createAction() const
{
    auto *action = new QAction(tr("Geometry From SEGY"), nullptr);
    connect(action, &QAction::triggered, const_cast<StationExtract *>(this),
            &StationExtract::slotAction);
    return action;
}

void StationExtract::slotAction(bool)
{
    // Has no parent; the tool's work ends when exec returns.
    StationExtractDialog dialog(nullptr);
    dialog.exec();
}
