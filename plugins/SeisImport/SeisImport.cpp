/*
 * Registers the SEG-Y to YDF conversion as a general plugin tool. createAction builds an action
 * with a three-state icon, and triggering it runs the conversion dialog modally.
 */
#include "SeisImport.h"

#include "SeisImportDialog.h"

#include <QAction>
#include <QIcon>

namespace {

const int OrderKey = 48;

QIcon seisImportIcon()
{
    const QSize size(32, 32);
    QIcon icon;
    icon.addFile(QStringLiteral(":/resource/images/seisimport_1_32x32.png"), size, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/seisimport_2_32x32.png"), size, QIcon::Active,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/resource/images/seisimport_0_32x32.png"), size,
                 QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

SeisImport::SeisImport() = default;

SeisImport::~SeisImport() = default;

QString SeisImport::name() const
{
    return tr("Segy to YDF");
}

int SeisImport::generalID() const
{
    return 0;
}

QAction *SeisImport::createAction() const
{
    auto *action = new QAction(seisImportIcon(), tr("Segy to YDF"), nullptr);
    // The action has no parent, and the const method casts away const only to connect the plugin's
    // own slot.
    connect(action, &QAction::triggered, const_cast<SeisImport *>(this), &SeisImport::slotAction);
    action->setData(OrderKey);
    return action;
}

void SeisImport::slotAction(bool)
{
    // The dialog is modal, lives on the stack without a parent, and is destroyed when exec
    // returns.
    SeisImportDialog dialog(nullptr);
    dialog.exec();
}
