/*
 * Registers the "Export SEGY" tool. Its action carries a three-state icon and the order key in its
 * data, and each time it is triggered it opens a modal TraceWriterDialog.
 */
#include "TraceWriter.h"

#include "TraceWriterDialog.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 35;

// One image for each state: normal, active and disabled, all at 32 by 32.
QIcon segyOutIcon()
{
    const QSize size(32, 32);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/segy_out_1_32X32.png"), size, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/segy_out_2_32X32.png"), size, QIcon::Active,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/segy_out_0_32X32.png"), size,
                 QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

TraceWriter::TraceWriter() = default;

TraceWriter::~TraceWriter() = default;

QString TraceWriter::name() const
{
    return tr("Export SEGY");
}

int TraceWriter::generalID() const
{
    return 0;
}

QAction *TraceWriter::createAction() const
{
    auto *action = new QAction(segyOutIcon(), name(), nullptr);
    // The action has no parent. The const_cast only lets this const method connect the action to
    // the plugin's non-const slot.
    connect(action, &QAction::triggered, const_cast<TraceWriter *>(this), &TraceWriter::slotAction);
    action->setData(OrderKey);
    return action;
}

void TraceWriter::slotAction(bool)
{
    // The dialog lives on the stack, so its widgets and settings are gone once exec returns.
    TraceWriterDialog dialog(nullptr);
    dialog.exec();
}
