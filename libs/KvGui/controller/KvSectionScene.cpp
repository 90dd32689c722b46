/*
 * Forwards a section view's calls to the KvSceneController stored as item (0, 0). The scene is
 * looked up on each call, so every method answers with its neutral value once the rows are
 * cleared. The information line for a cursor position is built in three steps. wholeUnits() turns
 * the canvas position into a column and a millisecond, cursorText() from the derived class
 * supplies the line, and statusText() formats a trace's header words for it.
 */
#include "KvSectionScene.h"

#include "KvAbstractItemView.h"
#include "KvCanvas.h"
#include "KvDisplayDefine.h"
#include "KvSceneController.h"
#include "KvSectionViewController.h"
#include "KvSegyParser.h"
#include "KvTraceIdHeader.h"

#include <QPointF>

#include <cmath>

namespace {

// A canvas position rounded to the nearest whole column or millisecond (halves up,
// truncated toward zero). Far-off and non-finite positions stay within reach of int
// arithmetic.
int wholeUnits(double position)
{
    // NaN would pass through qBound, and converting it to int is undefined, so it becomes 0.
    if (std::isnan(position))
        return 0;
    // Examples: 2.5 gives 3, -2.5 gives -2, -2.7 gives -2. Infinities are bounded to plus or minus
    // one billion.
    return int(std::trunc(qBound(-1e9, position + 0.5, 1e9)));
}

} // namespace

class KvSectionScenePrivate
{
public:
    explicit KvSectionScenePrivate(KvSectionViewController *view)
        : view(view)
    {
    }

    KvSectionViewController *view;
};

KvSectionScene::KvSectionScene(KvSectionViewController *view)
    : d(new KvSectionScenePrivate(view))
{
}

KvSectionScene::~KvSectionScene() = default;

KvSceneController *KvSectionScene::scene() const
{
    // Null when the model has no item there or it is not a scene.
    return dynamic_cast<KvSceneController *>(item(0, 0));
}

void KvSectionScene::showScene()
{
    KvSceneController *scene = this->scene();
    if (!scene)
        return;
    KvSectionViewController *view = d->view;
    // Start index and header define are set before update(), so that the first drawing uses them.
    scene->setStartIdx(0);
    scene->parser()->setTraceHeaderDefine(view->traceHeaderDefine());
    scene->update();
    scene->itemView()->attach(view->canvas());
    view->canvas()->replot();
    connect(scene, &KvSceneController::traceCountChanged, view,
            &KvSectionViewController::slotTraceCountChanged);
    connect(scene, &KvSceneController::specifyStartIndex, view,
            &KvSectionViewController::slotIndexChanged);
}

KvAuxiliaryFileParser *KvSectionScene::auxiliaryFileParser() const
{
    KvSceneController *scene = this->scene();
    return scene ? scene->auxiliaryFileParser() : nullptr;
}

int KvSectionScene::startIdx() const
{
    KvSceneController *scene = this->scene();
    return scene ? scene->startIdx() : 0;
}

int KvSectionScene::indexCount() const
{
    if (rowCount() == 0)
        return 0;
    KvSceneController *scene = this->scene();
    return scene ? scene->indexCount() : 0;
}

void KvSectionScene::setDisplayDefine(const KvDisplayDefine &define)
{
    if (KvSceneController *scene = this->scene())
        scene->setDisplayDefine(define);
}

void KvSectionScene::setTraceHeaderDefine(const KvTraceHeaderDefine &define)
{
    if (KvSceneController *scene = this->scene())
        scene->parser()->setTraceHeaderDefine(define);
}

bool KvSectionScene::setStartIdx(int start)
{
    KvSceneController *scene = this->scene();
    if (!scene)
        return false;
    scene->setStartIdx(start);
    return true;
}

void KvSectionScene::refreshTranslation()
{
    // Every row, not only row 0.
    for (int row = 0; row < rowCount(); ++row) {
        if (auto *scene = dynamic_cast<KvSceneController *>(item(row, 0)))
            scene->refreshTranslation();
    }
}

QString KvSectionScene::cursorTextAt(const QPointF &pos) const
{
    return cursorText(wholeUnits(pos.x()), wholeUnits(pos.y()));
}

QString KvSectionScene::statusText(const QString &label, qint32 value,
                                   const KvTraceIdHeader &id, int time) const
{
    KvSceneController *scene = this->scene();
    if (!scene)
        return QString();
    const KvDisplayDefine &display = scene->displayDefine();
    // Example: start 0, end 4000, and a time of 5000 is shown as 4000.
    const int shownTime = qBound(display.start_time, time, display.end_time);
    // Labels are only marked for translation in the "QObject" context; QObject::tr translates them
    // when the line is built.
    const struct
    {
        const char *label;
        qint32 value;
    } words[] = {
        {QT_TRANSLATE_NOOP("QObject", "ffid: "), id.ffid},
        {QT_TRANSLATE_NOOP("QObject", "channel: "), id.channel_no},
        {QT_TRANSLATE_NOOP("QObject", "offset: "), id.offset},
        {QT_TRANSLATE_NOOP("QObject", "source_elevation: "), id.source_elev},
        {QT_TRANSLATE_NOOP("QObject", "group_elevation: "), id.group_elev},
        {QT_TRANSLATE_NOOP("QObject", "group_line: "), id.group_line},
        {QT_TRANSLATE_NOOP("QObject", "group_station: "), id.group_stat},
    };
    const QString gap = QStringLiteral("  ");
    // Example start: "trace: 12  ffid: 3  channel: 7  ", and so on for each word.
    QString text = label + QString::number(value) + gap;
    for (const auto &word : words)
        text += QObject::tr(word.label) + QString::number(word.value) + gap;
    return text + QObject::tr("time(ms): ") + QString::number(shownTime);
}
