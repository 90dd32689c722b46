/*
 * Keeps one `KvFBController` child per record index of the slice model. `bringItemsTo` grows or
 * trims the children, `update` reads each record from the first-break parser into its mark's
 * model, and `offsetsChanged` hands the per-column shifts down. `changeFirstBreak` maps edit
 * points to columns, applies the editing rule through `mayChange`, and writes each change into the
 * parser before the mark's model. `errorMarks` remembers, across edits, every record once seen as
 * erroneous.
 */
#include "KvFBSliceController.h"

#include "KvDisplayDefine.h"
#include "KvFBController.h"
#include "KvFBFileParser.h"
#include "KvFBModel.h"
#include "KvFBStyle.h"
#include "KvFitDisplayDefine.h"
#include "KvSliceModel.h"

#include <QBitArray>

#include <cmath>

namespace {

// Record indexes marked at the start; the marks grow beyond as larger indexes are met.
constexpr int InitialMarks = 1000000;

constexpr int Picked = 1;
constexpr int Deleted = 3;
constexpr int Fixed = 4;

// Statuses 2 and 3 count as erroneous; status 4 never reaches this test in `changeFirstBreak`.
bool isError(int status)
{
    return status == 2 || status == 3;
}

} // namespace

class KvFBSliceControllerPrivate
{
public:
    KvFBSliceControllerPrivate(KvFBSliceController *owner, KvFBSliceController::FBType type)
        : owner(owner)
        , type(type)
        , errorMarks(InitialMarks)
    {
    }

    // Null whenever the owner's parser is not a first-break parser, which makes `changeFirstBreak`
    // and `update` skip the file.
    KvFBFileParser *fbParser() const { return qobject_cast<KvFBFileParser *>(owner->parser()); }
    KvFBController *item(int column) const;
    void bringItemsTo(int count);
    //! The column a point names, or -1 when it names none on screen.
    int columnOf(const QVector2D &point) const;
    //! Whether the editing rule lets record \a record of status \a status change.
    bool mayChange(int record, int status, bool errorOnly);

    KvFBSliceController *owner;
    KvFBSliceController::FBType type;
    bool displayFittingTime = false;
    // One bit per record index, starting with `InitialMarks` bits and grown by `mayChange`; a set
    // bit survives later edits of that record.
    QBitArray errorMarks;
};

KvFBController *KvFBSliceControllerPrivate::item(int column) const
{
    // Null when the column has no child or the child is not a mark.
    return dynamic_cast<KvFBController *>(owner->child(column, 0));
}

// Keeps existing marks and only adds or trims at the end, so marks keep their columns. A new mark
// starts with an empty record; `update` after `setDisplayDefine` is what draws it, because the
// redraw in `setIndex` ran before the mark had its display define (and row 0 does not redraw at
// all, its index already being 0).
void KvFBSliceControllerPrivate::bringItemsTo(int count)
{
    QList<KvAbstractItemController *> children = owner->childList();
    for (int row = children.size(); row < count; ++row) {
        auto *mark = new KvFBController(new KvFBModel(KvFBDefine()), type,
                                        QStringLiteral("FirstBreak_%1").arg(row));
        mark->setIndex(row);
        owner->addChild(mark);
        mark->setDisplayDefine(owner->displayDefine());
        mark->update();
    }
    // `children` is the list taken before the additions, so this runs only when shrinking and
    // removes from the last column down.
    while (children.size() > count)
        owner->removeChild(children.takeLast());
}

int KvFBSliceControllerPrivate::columnOf(const QVector2D &point) const
{
    // A NaN or infinite x gives -1, which callers reject.
    if (!std::isfinite(point.x()))
        return -1;
    const int perScreen = owner->displayDefine().trace_number_per_screen;
    // Example: x = 3.7 gives trunc(2.7) = 2; the result is then held within 0 and the screen's
    // column count.
    const double column = std::trunc(double(point.x()) - 1);
    return int(qBound(0.0, column, double(qMax(perScreen, 0))));
}

bool KvFBSliceControllerPrivate::mayChange(int record, int status, bool errorOnly)
{
    // Called only with a non-negative record, so the resize is always to a valid size.
    if (record >= errorMarks.size())
        errorMarks.resize(record + 1);
    if (isError(status))
        errorMarks.setBit(record);
    // Example with error-only on: record 7 seen at status 2 gets its bit; after a pick sets it to
    // 1 it may still change, while a record never seen at 2 or 3 may not.
    return !errorOnly || status >= 2 || errorMarks.testBit(record);
}

KvFBSliceController::KvFBSliceController(KvSliceModel *model, FBType type, const QString &name)
    : KvSliceController(model, name)
    , d(new KvFBSliceControllerPrivate(this, type))
{
    // A null model gives no marks.
    d->bringItemsTo(model ? model->indexes().size() : 0);
}

KvFBSliceController::~KvFBSliceController() = default;

KvFBSliceController::FBType KvFBSliceController::firstBreakType() const
{
    return d->type;
}

int KvFBSliceController::sensitivity() const
{
    return fitDisplayDefine().pick_sensitivity;
}

bool KvFBSliceController::displayFittingFBTime() const
{
    return d->displayFittingTime;
}

void KvFBSliceController::setDisplayFittingFBTime(bool display)
{
    if (display == d->displayFittingTime)
        return;
    d->displayFittingTime = display;
    for (KvAbstractItemController *child : childList()) {
        if (auto *mark = dynamic_cast<KvFBController *>(child))
            mark->setDisplayFittingFBTime(display);
    }
    // The base update replots once, without re-reading the records as this class's own `update`
    // would.
    KvAbstractItemController::update();
}

void KvFBSliceController::changeFirstBreak(const QVector<QVector2D> &points,
                                           const QVector<double> &times, int status,
                                           const QRectF &)
{
    KvFBFileParser *parser = d->fbParser();
    const KvSliceModel *model = sliceModel();
    if (!parser || !model)
        return;
    // Error-only editing applies only to files with fitted times.
    const bool errorOnly = d->type == FittedTimes && fitDisplayDefine().edit_errorfb_only;
    const QVector<int> &records = model->indexes();
    bool changed = false;
    for (int i = 0; i < points.size(); ++i) {
        const int column = d->columnOf(points.at(i));
        KvFBController *mark = column >= 0 && column < records.size() ? d->item(column)
                                                                      : nullptr;
        if (!mark || !mark->fbModel())
            continue;
        KvFBDefine record = mark->fbModel()->define();
        const int current = KvFBStyle::status(record.status);
        const int r = records.at(column);
        // Checking r < 0 first keeps `mayChange` from resizing or testing with a negative index.
        if (current == Fixed || r < 0 || !d->mayChange(r, current, errorOnly))
            continue;
        // A delete request (4) never stores status 4: it stores 3 at time 0, so a deleted record
        // stays editable.
        if (status == Fixed) {
            record.status = Deleted;
            record.fb_time = 0.0f;
        } else if (i < times.size()) {
            record.status = status;
            record.fb_time = float(times.at(i));
        } else {
            continue;
        }
        // The file's copy first: a change it refuses is not shown as made.
        if (!parser->setFirstBreakInfo(r, record))
            continue;
        mark->fbModel()->setDefine(record);
        changed = true;
    }
    if (changed)
        KvAbstractItemController::update();
}

void KvFBSliceController::update()
{
    const KvSliceModel *model = sliceModel();
    // A copy, so the loop keeps its list while marks and models change.
    const QVector<int> records = model ? model->indexes() : QVector<int>();
    d->bringItemsTo(records.size());
    if (const KvFBFileParser *parser = d->fbParser()) {
        for (int i = 0; i < records.size(); ++i) {
            KvFBController *mark = d->item(i);
            KvFBDefine record;
            // Records are read by record index, not column, and each mark's model redraws it
            // through `dataChanged`.
            parser->getFirstBreakInfo(records.at(i), record);
            if (mark && mark->fbModel())
                mark->fbModel()->setDefine(record);
        }
    }
    // New marks from `bringItemsTo` start with the fitted mark off; this brings every mark to the
    // slice's setting.
    for (KvAbstractItemController *child : childList()) {
        if (auto *mark = dynamic_cast<KvFBController *>(child))
            mark->setDisplayFittingFBTime(d->displayFittingTime);
    }
    KvSliceController::update();
}

void KvFBSliceController::parserChanged()
{
    update();
}

void KvFBSliceController::offsetsChanged()
{
    const KvSliceModel *model = sliceModel();
    const QVector<float> &shifts = offsets();
    // Shifts are applied only when there is exactly one per shown record, so a stale offset list
    // never shifts the wrong columns.
    if (!model || shifts.isEmpty() || model->indexes().size() != shifts.size())
        return;
    for (int i = 0; i < shifts.size(); ++i) {
        if (KvFBController *mark = d->item(i))
            mark->setOffset(shifts.at(i));
    }
}
