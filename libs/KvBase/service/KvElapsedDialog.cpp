/*
 * Counts down on a one-second timer owned by the dialog. Each tick lowers the seconds left and
 * writes them into the label. At zero it kills the timer and closes the dialog. timerEvent passes
 * only this timer's events on to tick().
 */
#include "KvElapsedDialog.h"
#include "ui_KvElapsedDialog.h"

#include <QCoreApplication>
#include <QTimerEvent>

class KvElapsedDialogPrivate
{
    Q_DECLARE_TR_FUNCTIONS(KvElapsedDialogPrivate)

public:
    explicit KvElapsedDialogPrivate(KvElapsedDialog *owner)
        : q(owner)
    {
    }

    void startTick()
    {
        // Kills a running timer first, so a restart never leaves two timers ticking while only the
        // newer id is recognised.
        if (timerId != 0)
            q->killTimer(timerId);
        timerId = q->startTimer(1000, Qt::CoarseTimer);
    }

    void tick()
    {
        if (--secondsLeft <= 0) {
            q->killTimer(timerId);
            timerId = 0;
            q->close();
        }
        form.label->setText(
            tr("The application is idle for about 60 minuetes. It will quit in %1 seconds.")
                .arg(secondsLeft));
    }

    KvElapsedDialog *q;
    Ui::KvElapsedDialog form;
    int timerId = 0;
    int secondsLeft = 10;
};

KvElapsedDialog::KvElapsedDialog(QWidget *parent)
    : QDialog(parent)
    , d(new KvElapsedDialogPrivate(this))
{
    d->form.setupUi(this);
    d->startTick();
}

KvElapsedDialog::~KvElapsedDialog() = default;

void KvElapsedDialog::setElapsedTime(int seconds)
{
    Q_UNUSED(seconds)
    d->startTick();
}

void KvElapsedDialog::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->timerId) {
        QDialog::timerEvent(event);
        return;
    }
    d->tick();
}
