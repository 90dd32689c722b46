#include "KvAbstractViewController.h"

#include "KvBaseDelegateJob.h"

#include <QMdiSubWindow>
#include <QPointer>

class KvAbstractViewControllerPrivate
{
public:
    explicit KvAbstractViewControllerPrivate(KvAbstractViewController *owner)
        : owner(owner)
    {
    }

    KvAbstractViewController *owner;
    QPointer<KvAbstractJob> delegateJob;
    bool cursorDisplay = false;
    bool cursorEnabled = false;
};

KvAbstractViewController::KvAbstractViewController()
    : QWidget(nullptr)
    , d(new KvAbstractViewControllerPrivate(this))
{
    auto *job = new KvBaseDelegateJob(this);
    d->delegateJob = job;
    // The task manager deletes the job when the user removes the view's task; the view
    // goes once the current event is done, so a caller up the stack is not left dangling.
    connect(job, &QObject::destroyed, this, &QObject::deleteLater);
    // Removing the task closes the view as its sub-window's close button does, so that a
    // view's own exit step runs first and may keep it open.
    job->setCloseRequest([this] {
        QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
        return frame ? frame->close() : close();
    });
}

KvAbstractViewController::~KvAbstractViewController()
{
    if (d->delegateJob) {
        disconnect(d->delegateJob.data(), &QObject::destroyed, this, &QObject::deleteLater);
        delete d->delegateJob.data();
    }
}

KvAbstractJob *KvAbstractViewController::delegateJob() const
{
    return d->delegateJob.data();
}

bool KvAbstractViewController::cursorDisplay() const
{
    return d->cursorDisplay;
}

void KvAbstractViewController::setCursorDisplay(bool display)
{
    d->cursorDisplay = display;
}

QString KvAbstractViewController::description() const
{
    return tr("Untitled");
}

void KvAbstractViewController::captureScreenshot()
{
}

void KvAbstractViewController::handleKeyEvent(QKeyEvent *)
{
}

bool KvAbstractViewController::saveable() const
{
    return false;
}

bool KvAbstractViewController::editable() const
{
    return false;
}

QSize KvAbstractViewController::minimumSizeHint() const
{
    return QSize(0, 0);
}

void KvAbstractViewController::cursorStatusChanged()
{
}

void KvAbstractViewController::cursorPositionChanged(const QVector3D &)
{
}

bool KvAbstractViewController::cursorEnabled() const
{
    return d->cursorEnabled;
}

void KvAbstractViewController::enterEvent(QEvent *)
{
    d->cursorEnabled = true;
    cursorStatusChanged();
}

void KvAbstractViewController::leaveEvent(QEvent *)
{
    d->cursorEnabled = false;
    cursorStatusChanged();
}
