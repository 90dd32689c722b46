/*
 * Installs itself as an application-wide event filter while it lives. On each Show event of a
 * QProgressDialog it records the dialog's title, label, cancel text, minimum size, modality and
 * parent in m_shown, then follows the values of the dialog's progress bar. eventFilter returns
 * false, so every event still reaches its target.
 */
#include "KvProgressWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

KvProgressWatcher::KvProgressWatcher()
{
    qApp->installEventFilter(this);
}

KvProgressWatcher::~KvProgressWatcher()
{
    qApp->removeEventFilter(this);
}

bool KvProgressWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(watched))
            watch(dialog);
    }
    return false;
}

void KvProgressWatcher::watch(QProgressDialog *dialog)
{
    Shown shown;
    shown.title = dialog->windowTitle();
    shown.label = dialog->labelText();
    if (auto *button = dialog->findChild<QPushButton *>())
        shown.cancelText = button->text();
    shown.minimumSize = dialog->minimumSize();
    shown.modal = dialog->isModal();
    shown.parent = dialog->parentWidget();
    m_shown.append(shown);
    auto *bar = dialog->findChild<QProgressBar *>();
    if (!bar)
        return;
    // The slot finds its record by index, since the list may grow after more dialogs are shown.
    const int entry = m_shown.size() - 1;
    // The connection's context is the dialog, so the slot goes away with it.
    connect(bar, &QProgressBar::valueChanged, dialog, [this, dialog, entry](int value) {
        // Negative values, such as those a reset gives, are not recorded.
        if (value < 0)
            return;
        const bool first = m_shown[entry].values.isEmpty();
        m_shown[entry].values.append(value);
        // Only the first recorded value can press cancel, and only below the maximum, so a dialog
        // that jumps straight to its end is not cancelled.
        if (first && m_cancel && value < dialog->maximum()) {
            if (auto *button = dialog->findChild<QPushButton *>())
                button->click();
        }
    });
}
