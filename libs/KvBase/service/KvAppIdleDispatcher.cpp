/*
 * Singleton idle watch. An application-wide event filter restarts one timer on every event except
 * a few that are not activity. When the timer fires, a modal countdown dialog is shown. If the
 * dialog is accepted the watch starts again; any other result emits timeout().
 */
#include "KvAppIdleDispatcher.h"

#include "KvBaseUtilWindow.h"
#include "KvElapsedDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

class KvAppIdleDispatcherPrivate
{
public:
    QTimer timer;
    bool asking = false;
};

KvAppIdleDispatcher &KvAppIdleDispatcher::instance()
{
    static KvAppIdleDispatcher dispatcher;
    return dispatcher;
}

KvAppIdleDispatcher::KvAppIdleDispatcher()
    : d(new KvAppIdleDispatcherPrivate)
{
    connect(&d->timer, &QTimer::timeout, this, &KvAppIdleDispatcher::slotTimeout);
    // Default idle time of one hour.
    d->timer.setInterval(3600 * 1000);
    // The filter is installed only if the application object exists when instance() is first
    // called; a dispatcher made earlier never watches.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

KvAppIdleDispatcher::~KvAppIdleDispatcher() = default;

void KvAppIdleDispatcher::start()
{
    d->timer.start();
}

void KvAppIdleDispatcher::stop()
{
    d->timer.stop();
}

void KvAppIdleDispatcher::setIdleInterval(int msec)
{
    d->timer.setInterval(msec);
}

int KvAppIdleDispatcher::idleInterval() const
{
    return d->timer.interval();
}

bool KvAppIdleDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Timers and repaints fire on their own, and counting them would keep the watch from ever
    // running out.
    case QEvent::None:
    case QEvent::Timer:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
        break;
    default:
        d->timer.start();
        break;
    }
    // The filter never consumes an event.
    return QObject::eventFilter(watched, event);
}

void KvAppIdleDispatcher::slotTimeout()
{
    // The countdown's own events restart the watch; one countdown at a time.
    if (d->asking)
        return;
    d->asking = true;
    // Stopped so the timer cannot fire again while the dialog is open, although the dialog's own
    // events restart it.
    d->timer.stop();
    KvElapsedDialog dialog(KvBaseUtil::topWidget());
    // exec() runs a nested event loop, so slotTimeout can be entered again before it returns.
    const int result = dialog.exec();
    d->asking = false;
    if (result == QDialog::Accepted)
        d->timer.start();
    else
        emit timeout();
}
