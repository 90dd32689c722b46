/*
 * Registers the Pick Writer tool: an action with a three-state export icon and an order key, whose
 * trigger runs PickWriterDialog modally.
 */
#include "PickWriter.h"

#include "PickWriterDialog.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 105;

QIcon exportIcon()
{
    const QSize size(24, 24);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/export_1_24x24.png"), size, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/export_2_24x24.png"), size, QIcon::Active,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/export_0_24x24.png"), size, QIcon::Disabled,
                 QIcon::Off);
    return icon;
}

} // namespace

PickWriter::PickWriter() = default;

PickWriter::~PickWriter() = default;

QString PickWriter::name() const
{
    return tr("Pick Writer to Text");
}

int PickWriter::generalID() const
{
    return 0;
}

QAction *PickWriter::createAction() const
{
    auto *action = new QAction(exportIcon(), name(), nullptr);
    // createAction is const but the slot is not, hence the const_cast; the action is made without
    // a parent.
    connect(action, &QAction::triggered, const_cast<PickWriter *>(this), &PickWriter::slotAction);
    action->setData(OrderKey);
    return action;
}

void PickWriter::slotAction(bool)
{
    // The dialog has no parent and lives only until exec returns.
    PickWriterDialog dialog(nullptr);
    dialog.exec();
}
