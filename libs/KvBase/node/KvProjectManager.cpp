/*
 * Holds the current project and relays project-wide notifications. openProject and closeProject go
 * through setCurrent, which writes the record and its id under the mutex, so other threads can
 * copy a consistent state. openProject also starts the autosave timer, whose ticks become
 * timeout(), and closeProject stops it. customEvent turns each define node's event type into its
 * own signal.
 */
#include "KvProjectManager.h"

#include "KvDisplayDefineNode.h"
#include "KvFitDisplayDefineNode.h"
#include "KvFitFBDefineNode.h"
#include "KvOutputDefineNode.h"
#include "KvPickFBDefineNode.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvUserDefineNode.h"

#include <QEvent>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <limits>

class KvProjectManagerPrivate
{
public:
    //! Written on the GUI thread only; copied by other threads under mutex.
    KvProjectDefine current;
    mutable QMutex mutex;
    // Atomic so that projectID() reads it without taking the mutex.
    std::atomic<int> currentId{-1};
    // 0 means no autosave timer is running.
    int timerId = 0;
};

KvProjectManager::KvProjectManager()
    : d(new KvProjectManagerPrivate)
{
}

KvProjectManager::~KvProjectManager() = default;

KvProjectManager &KvProjectManager::instance()
{
    static KvProjectManager manager;
    return manager;
}

void KvProjectManager::init()
{
    emit projectChanged(KvProjectDefine());
}

void KvProjectManager::openProject(const KvProjectDefine &project)
{
    if (d->current.isValid()) {
        // A same-name project returns here even when its other fields differ.
        if (d->current.name == project.name)
            return;
        closeProject();
    }
    // Set even for an invalid project, which leaves no project current and unannounced.
    setCurrent(project);
    if (!project.isValid())
        return;
    emit projectChanged(d->current);

    const KvUserDefineNode &user = KvUserDefineNode::instance();
    // The interval comes from the user's row: 0 would fire without pause, and more than
    // INT_MAX milliseconds would overflow.
    const int minutes = qBound(1, user.autoSaveInterval(), std::numeric_limits<int>::max() / 60000);
    // A running timer is kept, so a changed interval takes effect only after the timer has been
    // stopped.
    if (user.isAutoSave() && d->timerId == 0)
        d->timerId = startTimer(minutes * 60000, Qt::CoarseTimer);
    else if (!user.isAutoSave())
        stopAutoSave();
}

void KvProjectManager::closeProject()
{
    if (!d->current.isValid())
        return;
    // The timer stops before listeners hear of the close, and the record is cleared only after
    // projectAboutToClose.
    stopAutoSave();
    emit projectAboutToClose(d->current);
    setCurrent(KvProjectDefine());
    emit projectChanged(d->current);
}

const KvProjectDefine &KvProjectManager::define() const
{
    return d->current;
}

KvProjectDefine KvProjectManager::project() const
{
    QMutexLocker lock(&d->mutex);
    return d->current;
}

int KvProjectManager::projectID() const
{
    return d->currentId;
}

void KvProjectManager::slotProjectDeleted(int projectId)
{
    // Each node is a temporary that is destroyed at the end of its statement.
    KvDisplayDefineNode().slotProjectDeleted(projectId);
    KvFitDisplayDefineNode().slotProjectDeleted(projectId);
    KvFitFBDefineNode().slotProjectDeleted(projectId);
    KvOutputDefineNode().slotProjectDeleted(projectId);
    KvPickFBDefineNode().slotProjectDeleted(projectId);
    KvTraceHeaderDefineNode().slotProjectDeleted(projectId);
}

void KvProjectManager::timerEvent(QTimerEvent *)
{
    // The only timer this object starts is the autosave one.
    emit timeout();
}

void KvProjectManager::customEvent(QEvent *event)
{
    const int type = event->type();
    if (type == KvTraceHeaderDefineNode::eventType())
        emit traceHeaderDefineChanged();
    else if (type == KvDisplayDefineNode::eventType())
        emit displayDefineChanged();
    else if (type == KvFitDisplayDefineNode::eventType())
        emit fitDisplayDefineChanged();
    else
        emit customEventNotify(event);
}

void KvProjectManager::setCurrent(const KvProjectDefine &project)
{
    QMutexLocker lock(&d->mutex);
    d->current = project;
    // The record and the id are written under one lock, so project() and projectID() agree once
    // the call returns.
    d->currentId = project.id;
}

void KvProjectManager::stopAutoSave()
{
    if (d->timerId == 0)
        return;
    killTimer(d->timerId);
    // Resetting to 0 lets the next openProject start a timer again.
    d->timerId = 0;
}
