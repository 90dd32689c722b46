/*
 * Draws one first-break mark from its model's record. `redraw` turns the record's status and time,
 * the column and the column's offset into the symbol's place and the fitted-time mark. Each setter
 * redraws only when its value differs, and `update` redraws always. `redraw` reaches the view
 * through `itemView`, so the first draw also makes the view.
 */
#include "KvFBController.h"

#include "KvDisplayDefine.h"
#include "KvFBModel.h"
#include "KvFBStyle.h"
#include "KvFBView.h"

class KvFBControllerPrivate
{
public:
    KvFBControllerPrivate(KvFBModel *model, KvFBSliceController::FBType type)
        : model(model)
        , type(type)
    {
    }

    void redraw(KvFBController *owner);

    KvFBModel *model;
    QScopedPointer<KvFBView> view;
    int index = 0;
    float offset = 0.0f;
    KvFBSliceController::FBType type;
    bool displayFittingTime = false;
};

// Does nothing without a model; otherwise it redraws both the symbol and the fitted-time mark, so
// each call reflects the whole current state.
void KvFBControllerPrivate::redraw(KvFBController *owner)
{
    if (!model)
        return;
    // `itemView` makes the view on first call and always makes a `KvFBView`, which is what this
    // cast relies on.
    auto *mark = static_cast<KvFBView *>(owner->itemView());
    const KvFBDefine &record = model->define();
    const int status = KvFBStyle::status(record.status);
    // Column 0 is drawn at x = 1, matching the pick points, whose x counts columns from 1.
    const double x = index + 1;
    const double top = owner->displayDefine().start_time;

    // A deleted or fixed first break has no time of its own: it sits at the shift's zero.
    const bool timeless = status == 4 || (status == 3 && record.fb_time == 0.0f);
    // Example: fb_time 100 with offset 158 gives 258. A timeless record gives −158 + 158 = 0,
    // which the next line raises to the start time when that is later.
    const double time = (timeless ? -offset : record.fb_time) + offset;
    mark->setSymbol(new QwtSymbol(KvFBStyle::symbol(status), QBrush(Qt::NoBrush),
                                  KvFBStyle::pen(status), QSize(10, 10)));
    mark->setSamples(QVector<QPointF>{QPointF(x, qMax(top, time))});

    // Example: sr_t 12, ref_t 30 and offset 158 give 200, also kept at or below the start time.
    const double fitted = double(record.sr_t) + double(record.ref_t) + offset;
    // When this is false the fitted mark is still moved but hidden, so turning it on later needs
    // only a redraw.
    const bool shown = displayFittingTime
                       && (record.status == 2 || record.status == 3 || record.status == 4);
    mark->displayFittingTime(QPointF(x, qMax(top, fitted)), shown);
}

KvFBController::KvFBController(KvFBModel *model, KvFBSliceController::FBType type,
                               const QString &name)
    : KvAbstractItemController(model, name)
    , d(new KvFBControllerPrivate(model, type))
{
}

KvFBController::~KvFBController() = default;

KvAbstractItemView *KvFBController::itemView()
{
    // Made lazily and owned here; each later call returns the same view.
    if (!d->view)
        d->view.reset(new KvFBView(QStringLiteral("firstBreak")));
    return d->view.data();
}

KvFBModel *KvFBController::fbModel() const
{
    return d->model;
}

KvFBSliceController::FBType KvFBController::firstBreakType() const
{
    return d->type;
}

int KvFBController::index() const
{
    return d->index;
}

void KvFBController::setIndex(int index)
{
    // An equal value returns before redrawing, so repeated calls with the same column cost
    // nothing.
    if (index == d->index)
        return;
    d->index = index;
    d->redraw(this);
}

float KvFBController::offset() const
{
    return d->offset;
}

void KvFBController::setOffset(float offset)
{
    if (offset == d->offset)
        return;
    d->offset = offset;
    d->redraw(this);
}

bool KvFBController::displayFittingFBTime() const
{
    return d->displayFittingTime;
}

void KvFBController::setDisplayFittingFBTime(bool display)
{
    if (display == d->displayFittingTime)
        return;
    d->displayFittingTime = display;
    d->redraw(this);
}

void KvFBController::update()
{
    d->redraw(this);
}
