/*
 * Opens the progress dialog for a tool's file work in the GUI thread; the returned pointer owns
 * the dialog, so it is deleted when the caller drops that pointer.
 */
#include "ToolProgressDialog.h"

#include <QProgressDialog>

std::unique_ptr<QProgressDialog> ToolProgressDialog::open(QWidget *parent, const QString &label,
                                                          const QString &title)
{
    // An empty cancel text together with setCancelButton(nullptr) leaves the user no way to cancel
    // the work from this dialog.
    auto dialog = std::make_unique<QProgressDialog>(label, QString(), 0, 100, parent);
    dialog->setCancelButton(nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(title);
    dialog->setMinimumSize(300, 80);
    dialog->setValue(0);
    dialog->show();
    return dialog;
}
