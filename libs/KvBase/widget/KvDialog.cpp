#include "KvDialog.h"

#include "KvBaseUtilHelp.h"
#include "KvBaseUtilWindow.h"

#include <QDesktopServices>
#include <QKeyEvent>

namespace {

//! Gives a dialog made without a parent back to its maker, which owns it (often on the
//! stack), before the main window that took it as a child deletes its children: the main
//! window closing over a modal run would delete it a second time. A dialog that deletes
//! itself on close is on the heap and stays the main window's to delete.
class ReturnToMaker : public QObject
{
public:
    ReturnToMaker(QDialog *dialog, QWidget *top)
        : QObject(dialog)
        , m_dialog(dialog)
    {
        top->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete && watched == m_dialog->parent()
            && !m_dialog->testAttribute(Qt::WA_DeleteOnClose)) {
            watched->removeEventFilter(this);
            // Hidden on the way, which ends a modal run as Rejected.
            m_dialog->setParent(nullptr, m_dialog->windowFlags());
        }
        return false;
    }

private:
    QDialog *m_dialog;
};

} // namespace

KvDialog::KvDialog(QWidget *parent)
    : QDialog(parent)
{
}

KvDialog::~KvDialog() = default;

QString KvDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1)
        QDesktopServices::openUrl(KvBaseUtil::helpUrl(helpIndex()));
    QDialog::keyPressEvent(event);
}

void KvDialog::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        QWidget *top = parent() ? nullptr : KvBaseUtil::topWidget();
        if (top) {
            // Changing the parent hides the dialog; show it again as the main window's child.
            setParent(top, Qt::Dialog);
            new ReturnToMaker(this, top);
            show();
        }
    }
    QDialog::showEvent(event);
}
