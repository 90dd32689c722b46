/*
 * Plugin entry for the SEG-Y summary. Its action runs slotAction, which asks for one SEG-Y file
 * under the project's data path, refuses an empty file with an error box, and otherwise shows the
 * summary dialog modally.
 */
#include "SeisSummary.h"

#include "KvFileDialog.h"
#include "KvProjectManager.h"
#include "SeisSummaryDialog.h"
#include "ToolCriticalBox.h"

#include <QAction>
#include <QFileInfo>

SeisSummary::SeisSummary() = default;

SeisSummary::~SeisSummary() = default;

QString SeisSummary::name() const
{
    return tr("Seis Summary");
}

int SeisSummary::generalID() const
{
    return 4;
}

QAction *SeisSummary::createAction() const
{
    auto *action = new QAction(name(), nullptr);
    // The slot is not const while this method is, hence the cast. The action is made without a
    // parent.
    connect(action, &QAction::triggered, const_cast<SeisSummary *>(this),
            &SeisSummary::slotAction);
    return action;
}

void SeisSummary::slotAction(bool)
{
    const QString fileName = KvFileDialog::getOpenFileName(
        nullptr, tr("Open"), KvProjectManager::instance().define().data_path,
        QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    if (fileName.isEmpty())
        return;
    // QFileInfo also reports 0 for a file it cannot find, so that case stops here too, before any
    // parsing.
    if (QFileInfo(fileName).size() == 0) {
        ToolCriticalBox::exec(nullptr, tr("Seis file Summary"),
                              tr("Error: the SEGY file is empty!"));
        return;
    }
    SeisSummaryDialog dialog(fileName, nullptr);
    dialog.exec();
}
