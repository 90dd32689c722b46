/*
 * Shows one SEG-Y file as a section view. The private class is the view's scene and also releases
 * the file's lock when destroyed; since the controller holds it through a scoped pointer,
 * destroying the controller gives the lock back. The constructor builds the scene, prepares the
 * view and names its job. Most overrides forward to the scene and then to the section base.
 */
#include "KvViewSegyViewController.h"

#include "KvAbstractJob.h"
#include "KvSceneController.h"
#include "KvSceneModel.h"
#include "KvSectionScene.h"
#include "KvSharedMemory.h"
#include "KvTraceIdHeader.h"

#include <QEvent>

//! The scene of the view. Destroying it gives the SEG-Y file's lock back.
class KvViewSegyViewController::KvViewSegyViewControllerPrivate : public KvSectionScene
{
public:
    KvViewSegyViewControllerPrivate(KvViewSegyViewController *owner, const QString &segyFile,
                                    const QString &indexFile)
        : KvSectionScene(owner)
        , owner(owner)
        , segyFile(segyFile)
        , indexFile(indexFile)
    {
    }

    // The lock goes first, then the items with the scene.
    ~KvViewSegyViewControllerPrivate() override
    {
        KvSharedMemory::instance().releaseFile(segyFile);
    }

    void buildScene();
    //! The header of the trace in screen column \a column; empty when no trace is shown
    //! there or its header cannot be read.
    QString cursorText(int column, int time) const override;

    KvViewSegyViewController *owner;
    QString segyFile;
    QString indexFile;
};

void KvViewSegyViewController::KvViewSegyViewControllerPrivate::buildScene()
{
    // The single scene controller becomes a row and receives the view's display define before the
    // scene is shown.
    auto *scene = new KvSceneController(new KvSceneModel(segyFile, indexFile),
                                        QObject::tr("ViewSegy"));
    appendRow(scene);
    scene->setDisplayDefine(owner->displayDefine());
    showScene();
}

QString KvViewSegyViewController::KvViewSegyViewControllerPrivate::cursorText(int column,
                                                                             int time) const
{
    KvSceneController *scene = this->scene();
    if (!scene)
        return QString();
    // Screen columns start at 1, so column 1 maps to slot 0. A negative index means no trace is
    // shown there.
    const int trace = scene->traceIdxAt(column - 1);
    KvTraceIdHeader header;
    if (trace < 0 || !scene->getTraceHeaderAt(trace, header))
        return QString();
    return statusText(QObject::tr("trace_no: "), header.trace_no, header, time);
}

KvViewSegyViewController::KvViewSegyViewController(const QString &segyFile,
                                                   const QString &indexFile)
    : d(new KvViewSegyViewControllerPrivate(this, segyFile, indexFile))
{
    d->buildScene();
    // The task name and used file are set only when delegateJob returns a job.
    prepare();
    if (KvAbstractJob *job = delegateJob()) {
        job->setTaskName(description());
        job->setUsedFiles(QStringList{segyFile});
    }
}

KvViewSegyViewController::~KvViewSegyViewController() = default;

QString KvViewSegyViewController::segyFile() const
{
    return d->segyFile;
}

QString KvViewSegyViewController::description() const
{
    return tr("ViewSegy") + QStringLiteral(": ") + d->segyFile;
}

void KvViewSegyViewController::clear()
{
    // All scene rows are removed before the base clears its own state.
    d->removeRows(0, d->rowCount());
    KvSectionViewController::clear();
}

void KvViewSegyViewController::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->refreshTranslation();
    KvSectionViewController::changeEvent(event);
}

KvAuxiliaryFileParser *KvViewSegyViewController::auxiliaryFileParser() const
{
    return d->auxiliaryFileParser();
}

int KvViewSegyViewController::startIdx() const
{
    return d->startIdx();
}

int KvViewSegyViewController::indexCount() const
{
    return d->indexCount();
}

void KvViewSegyViewController::displayDefineChanged()
{
    // The scene gets the define before the base handles it.
    d->setDisplayDefine(displayDefine());
    KvSectionViewController::displayDefineChanged();
}

void KvViewSegyViewController::traceHeaderDefineChanged()
{
    d->setTraceHeaderDefine(traceHeaderDefine());
    KvSectionViewController::traceHeaderDefineChanged();
}

void KvViewSegyViewController::slotMoved(const QPointF &pos)
{
    KvSectionViewController::slotMoved(pos);
    // The base handles the move first, then the header under the pointer goes to the information
    // line.
    emit outputInfo(d->cursorTextAt(pos));
}

void KvViewSegyViewController::on_traceSlider_valueChanged(int value)
{
    // The header of the first screen column, at time 0, is written only when setStartIdx reports a
    // change.
    if (d->setStartIdx(value))
        emit outputInfo(d->cursorText(1, 0));
}
