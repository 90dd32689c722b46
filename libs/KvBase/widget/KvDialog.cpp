#include "KvDialog.h"

#include "KvBaseUtilHelp.h"
#include "KvBaseUtilWindow.h"

#include <QDesktopServices>
#include <QKeyEvent>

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
            show();
        }
    }
    QDialog::showEvent(event);
}
