#include "KvViewSegyViewController.h"

#include "KvAbstractItemView.h"
#include "KvAbstractJob.h"
#include "KvCanvas.h"
#include "KvSceneController.h"
#include "KvSceneModel.h"
#include "KvSegyParser.h"
#include "KvSharedMemory.h"
#include "KvTraceIdHeader.h"

#include <QEvent>
#include <QStandardItemModel>

#include <cmath>

namespace {

// A canvas position rounded to the nearest whole column or millisecond (halves up,
// truncated toward zero). Far-off and non-finite positions stay within reach of int
// arithmetic.
int wholeUnits(double position)
{
    if (std::isnan(position))
        return 0;
    return int(std::trunc(qBound(-1e9, position + 0.5, 1e9)));
}

} // namespace

//! The scene of the view as item (0, 0). Destroying it gives the SEG-Y file's lock back.
class KvViewSegyViewController::KvViewSegyViewControllerPrivate : public QStandardItemModel
{
public:
    KvViewSegyViewControllerPrivate(KvViewSegyViewController *owner, const QString &segyFile,
                                    const QString &indexFile)
        : owner(owner)
        , segyFile(segyFile)
        , indexFile(indexFile)
    {
    }

    // The lock goes first, then the items with the scene.
    ~KvViewSegyViewControllerPrivate() override
    {
        KvSharedMemory::instance().releaseFile(segyFile);
    }

    //! The scene, or null once it has been cleared.
    KvSceneController *scene() const
    {
        return dynamic_cast<KvSceneController *>(item(0, 0));
    }

    void buildScene();
    //! The information line of the trace in screen column \a column (from 1) at \a time ms;
    //! empty when no trace is shown there or its header cannot be read.
    QString cursorText(int column, int time) const;

    KvViewSegyViewController *owner;
    QString segyFile;
    QString indexFile;
};

void KvViewSegyViewController::KvViewSegyViewControllerPrivate::buildScene()
{
    auto *scene = new KvSceneController(new KvSceneModel(segyFile, indexFile),
                                        QObject::tr("ViewSegy"));
    appendRow(scene);
    scene->setStartIdx(0);
    scene->setDisplayDefine(owner->displayDefine());
    scene->parser()->setTraceHeaderDefine(owner->traceHeaderDefine());
    scene->update();
    scene->itemView()->attach(owner->canvas());
    owner->canvas()->replot();
    connect(scene, &KvSceneController::traceCountChanged, owner,
            &KvSectionViewController::slotTraceCountChanged);
    connect(scene, &KvSceneController::specifyStartIndex, owner,
            &KvSectionViewController::slotIndexChanged);
}

QString KvViewSegyViewController::KvViewSegyViewControllerPrivate::cursorText(int column,
                                                                             int time) const
{
    KvSceneController *scene = this->scene();
    if (!scene)
        return QString();
    const KvDisplayDefine &display = scene->displayDefine();
    const int shownTime = qBound(display.start_time, time, display.end_time);
    const int trace = scene->traceIdxAt(column - 1);
    KvTraceIdHeader header;
    if (trace < 0 || !scene->getTraceHeaderAt(trace, header))
        return QString();

    const struct
    {
        const char *label;
        qint32 value;
    } words[] = {
        {QT_TRANSLATE_NOOP("QObject", "trace_no: "), header.trace_no},
        {QT_TRANSLATE_NOOP("QObject", "ffid: "), header.ffid},
        {QT_TRANSLATE_NOOP("QObject", "channel: "), header.channel_no},
        {QT_TRANSLATE_NOOP("QObject", "offset: "), header.offset},
        {QT_TRANSLATE_NOOP("QObject", "source_elevation: "), header.source_elev},
        {QT_TRANSLATE_NOOP("QObject", "group_elevation: "), header.group_elev},
        {QT_TRANSLATE_NOOP("QObject", "group_line: "), header.group_line},
        {QT_TRANSLATE_NOOP("QObject", "group_station: "), header.group_stat},
    };
    QString text;
    for (const auto &word : words)
        text += QObject::tr(word.label) + QString::number(word.value) + QStringLiteral("  ");
    return text + QObject::tr("time(ms): ") + QString::number(shownTime);
}

KvViewSegyViewController::KvViewSegyViewController(const QString &segyFile,
                                                   const QString &indexFile)
    : d(new KvViewSegyViewControllerPrivate(this, segyFile, indexFile))
{
    d->buildScene();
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
    d->removeRows(0, d->rowCount());
    KvSectionViewController::clear();
}

void KvViewSegyViewController::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (int row = 0; row < d->rowCount(); ++row) {
            if (auto *scene = dynamic_cast<KvSceneController *>(d->item(row, 0)))
                scene->refreshTranslation();
        }
    }
    KvSectionViewController::changeEvent(event);
}

KvAuxiliaryFileParser *KvViewSegyViewController::auxiliaryFileParser() const
{
    KvSceneController *scene = d->scene();
    return scene ? scene->auxiliaryFileParser() : nullptr;
}

int KvViewSegyViewController::startIdx() const
{
    KvSceneController *scene = d->scene();
    return scene ? scene->startIdx() : 0;
}

int KvViewSegyViewController::indexCount() const
{
    if (d->rowCount() == 0)
        return 0;
    KvSceneController *scene = d->scene();
    return scene ? scene->indexCount() : 0;
}

void KvViewSegyViewController::displayDefineChanged()
{
    if (KvSceneController *scene = d->scene())
        scene->setDisplayDefine(displayDefine());
    KvSectionViewController::displayDefineChanged();
}

void KvViewSegyViewController::traceHeaderDefineChanged()
{
    if (KvSceneController *scene = d->scene())
        scene->parser()->setTraceHeaderDefine(traceHeaderDefine());
    KvSectionViewController::traceHeaderDefineChanged();
}

void KvViewSegyViewController::slotMoved(const QPointF &pos)
{
    KvSectionViewController::slotMoved(pos);
    emit outputInfo(d->cursorText(wholeUnits(pos.x()), wholeUnits(pos.y())));
}

void KvViewSegyViewController::on_traceSlider_valueChanged(int value)
{
    KvSceneController *scene = d->scene();
    if (!scene)
        return;
    scene->setStartIdx(value);
    emit outputInfo(d->cursorText(1, 0));
}
