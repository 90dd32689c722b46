/*
 * Builds one scene from a SEG-Y file and an auxiliary file, either an index file or a first-break
 * file, and owns both parsers, the seismic slice and, for a first-break file, the first-break
 * slice. `start` pages through the auxiliary index list. `refreshIndexes` loads a screen of trace
 * and record indexes and, for fitted times, `applyDisplayOptions` recomputes the per-column
 * offsets. A pick flows through `pickPoints`, `toFileTimes` and `snap` to `changeFirstBreak`,
 * which writes into the parser. `saveAuxiliaryFile` and `doAtExit` then write that parser's copy
 * to disk.
 */
#include "KvSceneController.h"

#include "KvBaseUtil.h"
#include "KvDisplayDefine.h"
#include "KvFBFileParser.h"
#include "KvFBSliceController.h"
#include "KvFitDisplayDefine.h"
#include "KvGraphicPlatform.h"
#include "KvIndexFileParser.h"
#include "KvLibraryManager.h"
#include "KvMessageBox.h"
#include "KvPickWindow.h"
#include "KvSceneModel.h"
#include "KvSceneView.h"
#include "KvSegyParser.h"
#include "KvSeismicSliceController.h"
#include "KvSharedMemory.h"
#include "KvSliceModel.h"
#include "OryxEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// Records read to tell whether a first-break file carries fitted times.
constexpr int TypeProbeRecords = 5;

// Modes as `picking` receives them; `DeleteRequest` is the status that `changeFirstBreak` reads as
// a delete.
constexpr int PickMode = 0;
constexpr int DeleteMode = 1;
constexpr int DeleteAllMode = 3;
constexpr int PickedStatus = 1;
constexpr int DeleteRequest = 4;

// Fitted times when every one of the first records has both time words; a file without
// records has none.
KvFBSliceController::FBType firstBreakType(const KvFBFileParser &parser)
{
    // Example: a file of 3 records, each with both words non-zero, stops reading at 3 and gives
    // fitted times; a record with sr_t 0 gives plain times at once.
    int read = 0;
    for (; read < TypeProbeRecords; ++read) {
        KvFBDefine record;
        if (!parser.getFirstBreakInfo(read, record))
            break;
        if (record.sr_t == 0 || record.ref_t == 0)
            return KvFBSliceController::PlainTimes;
    }
    return read > 0 ? KvFBSliceController::FittedTimes : KvFBSliceController::PlainTimes;
}

// The 0-based screen column of a point whose x counts columns from 1; far-off and
// non-finite values give columns that no screen has.
int columnOf(const QVector2D &point)
{
    if (!std::isfinite(point.x()))
        return -1;
    // Example: x = 3.9 gives column 2, and x = 0.5 gives -1. The upper bound keeps the conversion
    // to int defined.
    return int(qBound(-1.0, std::trunc(double(point.x())) - 1, 1e9));
}

QString shown(const QString &path)
{
    // Paths in messages use the platform's separators.
    return QDir::toNativeSeparators(path);
}

} // namespace

class KvSceneControllerPrivate
{
public:
    explicit KvSceneControllerPrivate(KvSceneController *owner)
        : owner(owner)
    {
    }

    KvFBFileParser *fbParser() const { return qobject_cast<KvFBFileParser *>(auxiliary.data()); }
    bool hasFittedTimes() const
    {
        return fbSlice && fbSlice->firstBreakType() == KvFBSliceController::FittedTimes;
    }
    // A negative count per screen counts as 0.
    int perScreen() const { return qMax(owner->displayDefine().trace_number_per_screen, 0); }
    //! Where flatten-out puts the flatten times.
    float shiftOf(const KvFitDisplayDefine &fit) const
    {
        return fit.flatten_out ? float(owner->displayDefine().aligning_time) : 0.0f;
    }

    void build(const QString &segyFile, const QString &auxiliaryFile);
    void refreshIndexes();
    void applyDisplayOptions();
    void carryOverStart();
    void announceStart();

    QVector<QVector2D> pickPoints(const QPolygonF &polygon, int mode) const;
    void toFileTimes(QVector<QVector2D> &points) const;
    QVector<double> snap(const QVector<QVector2D> &points);

    bool writeInPlace(KvFBFileParser &parser, QWidget *parent, const QString &title);
    bool saveAs(KvFBFileParser &parser, const QString &path, QWidget *parent);

    KvSceneController *owner;
    QScopedPointer<KvSceneView> view;
    // Position of the screen's first column in the auxiliary index list, in whichever list (full
    // or error-only) is current.
    int start = 0;
    // Both slices are added as children in `build`; the destructor removes the children and then
    // clears these pointers.
    KvSeismicSliceController *seismic = nullptr;
    KvFBSliceController *fbSlice = nullptr;
    QScopedPointer<KvSegyParser> segy;
    QScopedPointer<KvAuxiliaryFileParser> auxiliary;
    // The error-selection setting that `start` was last carried over for; `applyDisplayOptions`
    // compares against it.
    bool errorSelection = false;
    // The shift of the last applied offsets, so `refreshIndexes` can notice a new aligning time on
    // an unchanged screen.
    float appliedShift = 0.0f;
};

void KvSceneControllerPrivate::build(const QString &segyFile, const QString &auxiliaryFile)
{
    // Taken here so the first `applyDisplayOptions` does not carry the start index over.
    errorSelection = owner->fitDisplayDefine().errorfb_selection;
    segy.reset(new KvSegyParser(segyFile));
    const KvDisplayDefine display = owner->displayDefine();
    auto *seismicModel = new KvSliceModel(QVector<int>());

    const QString suffix = QFileInfo(auxiliaryFile).suffix();
    const auto is = [&suffix](const char *name) {
        return suffix.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    // Suffixes match regardless of case. Any other suffix leaves no auxiliary parser and no
    // first-break slice, and `refreshIndexes` then loads nothing.
    if (is("index")) {
        auxiliary.reset(new KvIndexFileParser(auxiliaryFile));
    } else if (is("fb") || is("fit") || is("cal")) {
        auto *parser = new KvFBFileParser(auxiliaryFile);
        auxiliary.reset(parser);
        fbSlice = new KvFBSliceController(new KvSliceModel(QVector<int>()),
                                          firstBreakType(*parser),
                                          QStringLiteral("FirstBreakSlice"));
        fbSlice->setParser(parser);
        fbSlice->setDisplayDefine(display);
        fbSlice->update();
        // Qt calls these slots in connection order, so the scene's indexes are refreshed before
        // the slice re-reads its records.
        QObject::connect(parser, &KvAbstractFileParser::dataChanged, owner,
                         &KvSceneController::slotIndexChanged);
        QObject::connect(parser, &KvAbstractFileParser::dataChanged, fbSlice,
                         &KvAbstractItemController::update);
    }

    seismic = new KvSeismicSliceController(seismicModel, QStringLiteral("SeismicSlice"));
    seismic->setParser(segy.data());
    // The first breaks are added last, so that they lie over the traces.
    owner->addChild(seismic);
    if (fbSlice)
        owner->addChild(fbSlice);
}

// Returns early without a seismic model or an auxiliary parser; otherwise it asks for `perScreen`
// indexes from `start`.
void KvSceneControllerPrivate::refreshIndexes()
{
    KvSliceModel *traceModel = seismic ? seismic->sliceModel() : nullptr;
    if (!traceModel || !auxiliary)
        return;
    const int n = perScreen();
    const QVector<int> traces = auxiliary->indexes(start, n);
    KvFBFileParser *parser = fbParser();
    KvSliceModel *recordModel = fbSlice && parser ? fbSlice->sliceModel() : nullptr;
    const QVector<int> records = recordModel ? parser->fbIndexes(start, n) : QVector<int>();
    if (traceModel->indexes() == traces && (!recordModel || recordModel->indexes() == records)) {
        // The same screen, but flatten-out may have to follow a new aligning time.
        if (hasFittedTimes() && shiftOf(owner->fitDisplayDefine()) != appliedShift)
            applyDisplayOptions();
        return;
    }
    // Record indexes may change count with the screen, so offsets are rebuilt after them for
    // fitted times.
    traceModel->setIndexes(traces);
    if (!recordModel)
        return;
    recordModel->setIndexes(records);
    if (hasFittedTimes())
        applyDisplayOptions();
}

void KvSceneControllerPrivate::applyDisplayOptions()
{
    KvFBFileParser *parser = fbParser();
    if (!hasFittedTimes() || !parser || !fbSlice->sliceModel())
        return;
    const KvFitDisplayDefine &fit = owner->fitDisplayDefine();
    const float shift = shiftOf(fit);
    // Recorded before any early return below, so `refreshIndexes` compares against the shift now
    // in force.
    appliedShift = shift;
    parser->setFitDisplayDefine(fit);

    const QVector<int> &records = fbSlice->sliceModel()->indexes();
    QVector<float> offsets;
    offsets.reserve(records.size());
    for (int record : records) {
        float delay = 0.0f;
        if (fit.lvl_delay_time || fit.flatten_out) {
            KvFBDefine define;
            parser->getFirstBreakInfo(record, define);
            // Example: sr_t 12, ref_t 30, both options on, aligning time 200: offset −12 − 30 +
            // 200 = 158, the same for trace and mark of that column.
            delay = 0.0f - (fit.lvl_delay_time ? float(define.sr_t) : 0.0f)
                    - (fit.flatten_out ? float(define.ref_t) : 0.0f);
        }
        offsets.append(delay + shift);
    }
    // Both slices get the same list, so a mark stays on its trace.
    seismic->setOffsets(offsets);
    fbSlice->setDisplayFittingFBTime(fit.display_fittingfb_time);
    fbSlice->setOffsets(offsets);

    if (fit.errorfb_selection != errorSelection) {
        // Updated before the carry-over, whose `refreshIndexes` may call back here and then sees
        // no change.
        errorSelection = fit.errorfb_selection;
        carryOverStart();
    }
}

// The start index moves between the full list (positions are record indexes) and the
// error-only list (positions in the ascending error records), then stays on a screen.
void KvSceneControllerPrivate::carryOverStart()
{
    // Example with error records [4, 9, 15, 22]: entering error-only at start 10 gives position 2
    // (record 15); leaving it at start 2 gives 15 again. Out-of-range positions keep their value.
    KvFBFileParser *parser = fbParser();
    if (!parser)
        return;
    const QVector<int> &errors = parser->errorFBIndices();
    int carried = start;
    if (!errorSelection) {
        if (start >= 0 && start < errors.size())
            carried = errors.at(start);
    } else {
        carried = int(std::lower_bound(errors.cbegin(), errors.cend(), start) - errors.cbegin());
    }
    // Then held to the last full screen, or 0 when all indexes fit on one screen.
    start = qMin(qMax(0, owner->indexCount() - perScreen()), carried);
    refreshIndexes();
    announceStart();
}

void KvSceneControllerPrivate::announceStart()
{
    // The count goes first, so listeners have the new range when the start arrives.
    emit owner->traceCountChanged();
    emit owner->specifyStartIndex(start);
}

// One point per column that a segment crosses (every column for a delete of all), and one
// at the point itself for a segment of length 0, a click.
QVector<QVector2D> KvSceneControllerPrivate::pickPoints(const QPolygonF &polygon, int mode) const
{
    const KvDisplayDefine &display = owner->displayDefine();
    const int n = perScreen();
    QVector<QVector2D> points;
    for (int k = 0; k + 1 < polygon.size(); ++k) {
        const QLineF segment(polygon.at(k), polygon.at(k + 1));
        // A click: x is rounded to the nearest column (2.6 gives 3) and y kept as the time.
        if (segment.p1() == segment.p2()) {
            points.append(QVector2D(float(std::trunc(segment.x1() + 0.5)), float(segment.y1())));
            continue;
        }
        // Every column 1 to n, repeated for each non-degenerate segment of the polygon.
        if (mode == DeleteAllMode) {
            for (int j = 1; j <= n; ++j)
                points.append(QVector2D(float(j), 0.0f));
            continue;
        }
        // Only the columns within the segment's reach can cross it.
        const double left = qMax(1.0, std::ceil(qMin(segment.x1(), segment.x2())));
        // Example: a segment from x 2.3 to 5.8 on a 20-column screen tests columns 3, 4 and 5.
        const double right = qMin(double(n), std::floor(qMax(segment.x1(), segment.x2())));
        for (double j = left; j <= right; ++j) {
            // Each column is a vertical line over the shown time range, so a crossing outside that
            // range is not taken.
            const QLineF column(j, display.start_time, j, display.end_time);
            QPointF crossing;
            if (segment.intersects(column, &crossing) == QLineF::BoundedIntersection)
                points.append(QVector2D(float(j), float(crossing.y())));
        }
    }
    return points;
}

// Displayed times are the file's times shifted by the column's offset.
void KvSceneControllerPrivate::toFileTimes(QVector<QVector2D> &points) const
{
    // Only fitted-times files get offsets; a point with no offset for its column keeps its time.
    const QVector<float> &offsets = fbSlice->offsets();
    for (QVector2D &point : points) {
        const int column = columnOf(point);
        if (column >= 0 && column < offsets.size())
            point.setY(point.y() - offsets.at(column));
    }
}

// The time of the largest sample in each point's window, from the editing library's
// search; empty when the library is not loaded or the search fails.
QVector<double> KvSceneControllerPrivate::snap(const QVector<QVector2D> &points)
{
    // Resolved on each call, so a library loaded later is found then.
    const auto findMaxValues = reinterpret_cast<OryxFindMaxValuesFn>(
        KvLibraryManager::instance().resolveLib(QStringLiteral("OryxEdit"),
                                                QStringLiteral("findMaxValues")));
    if (!findMaxValues || points.isEmpty())
        return {};
    const int sensitivity = fbSlice->sensitivity();
    const int polarity = owner->displayDefine().negative_polarity ? -1 : 1;
    int interval = 0;
    QVector<QVector<double>> windows;
    QVector<int> starts;
    // The library takes window starts in whole ms; what lies below is added afterwards.
    QVector<qint64> belowMs;
    for (const QVector2D &point : points) {
        const KvPickWindow window(point.y(), segy->sampleRate(), sensitivity,
                                  segy->traceLength());
        // All windows share the SEG-Y file's sample rate, so the last interval holds for every
        // window.
        interval = window.intervalUs();
        const qint64 startUs = window.startUs();
        starts.append(int(startUs / 1000));
        // Example: a start of 89500 us gives 89 ms to the library and 500 us kept here, added back
        // below as 0.5 ms.
        belowMs.append(startUs % 1000);
        // `traceIdxAt` holds the column within the screen, and an empty window passes an empty
        // trace.
        const int trace = owner->traceIdxAt(columnOf(point));
        windows.append(window.isEmpty()
                           ? QVector<double>()
                           : segy->traceAt(trace, window.timeWindow(), polarity));
    }
    QVector<double> times(points.size(), 0.0);
    // A failed search gives an empty list, which ends the edit in `picking`.
    if (!findMaxValues(&points, &windows, &starts, interval, times.data()))
        return {};
    for (int i = 0; i < times.size(); ++i)
        times[i] += double(belowMs.at(i)) / 1000.0;
    return times;
}

bool KvSceneControllerPrivate::writeInPlace(KvFBFileParser &parser, QWidget *parent,
                                            const QString &title)
{
    // True when there is nothing to write or the sync succeeds; both keep the parser's changes in
    // memory.
    if (!parser.hasChanged() || parser.sync())
        return true;
    const int held = parser.totalFirstBreak();
    // More edited records than the file now holds means the file shrank underneath, hence the
    // first message.
    const int reached = parser.editedRecords();
    const QString text =
        reached > held
            ? KvSceneController::tr("The file: %1 holds %2 first breaks now, fewer than the "
                                    "%3 that the edits reach: another program may have "
                                    "changed it.\nNothing was written; the changes that the "
                                    "view shows are kept.")
                  .arg(shown(parser.fileName()))
                  .arg(held)
                  .arg(reached)
            : KvSceneController::tr("Cannot write the changes into the file: %1.\nThe "
                                    "changes are kept.")
                  .arg(shown(parser.fileName()));
    KvMessageBox::critical(parent, title, text);
    return false;
}

bool KvSceneControllerPrivate::saveAs(KvFBFileParser &parser, const QString &path,
                                      QWidget *parent)
{
    const QString title = KvSceneController::tr("Save First Breaks");
    const QString target = QFileInfo(path).absoluteFilePath();
    const QString current = parser.fileName();
    KvSharedMemory &locks = KvSharedMemory::instance();
    // The new name is locked first, so two views cannot save into one file.
    if (!locks.tryLockFile(target)) {
        KvMessageBox::warning(parent, title,
                              KvSceneController::tr("The file: %1 is in use by another view "
                                                    "or program.\nThe first breaks were not "
                                                    "saved under this name.")
                                  .arg(shown(target)));
        return false;
    }
    if (!parser.exportToFile(target)) {
        // On failure the new name is released and the parser keeps its old name and changes.
        locks.releaseFile(target);
        KvMessageBox::critical(parent, title,
                               KvSceneController::tr("Cannot save the first breaks as: %1.\n"
                                                     "The file: %2 stays open with the "
                                                     "changes.")
                                   .arg(shown(target), shown(current)));
        return false;
    }
    // On success the old name's lock is released while the new name's lock is kept, now held for
    // the file this view edits.
    locks.releaseFile(current);
    parser.setFileName(target);
    emit owner->changeAuxiliaryFile(target);
    return true;
}

KvSceneController::KvSceneController(KvSceneModel *model, const QString &name)
    : KvAbstractItemController(model, name)
    , d(new KvSceneControllerPrivate(this))
{
    // A null model builds with empty file names.
    d->build(model ? model->segyFile() : QString(), model ? model->auxiliaryFile() : QString());
}

// The slices and their views go first, while the parsers they read and the view they hang
// below still exist.
KvSceneController::~KvSceneController()
{
    for (KvAbstractItemController *child : childList())
        removeChild(child);
    // Cleared so that no later call reaches a slice that was removed.
    d->seismic = nullptr;
    d->fbSlice = nullptr;
}

KvSegyParser *KvSceneController::parser() const
{
    return d->segy.data();
}

KvAuxiliaryFileParser *KvSceneController::auxiliaryFileParser()
{
    return d->auxiliary.data();
}

int KvSceneController::startIdx() const
{
    return d->start;
}

void KvSceneController::setStartIdx(int start)
{
    // An unchanged value returns before any clamping or refresh.
    if (start == d->start)
        return;
    // Example: 50 indexes and 20 per screen allow 0 to 49.
    d->start = qBound(0, start, qMax(indexCount(), d->perScreen()) - 1);
    if (d->auxiliary)
        d->refreshIndexes();
}

int KvSceneController::indexCount() const
{
    return d->auxiliary ? d->auxiliary->indexCount() : 0;
}

int KvSceneController::traceIdxAt(int column)
{
    const QVector<int> &traces = d->seismic->sliceModel()->indexes();
    // Example: column 25 on a screen of 20 traces gives the 20th trace; no traces gives -1.
    return traces.isEmpty() ? -1 : traces.at(qBound(0, column, traces.size() - 1));
}

int KvSceneController::fbIdxAt(int column)
{
    if (!d->fbSlice)
        return -1;
    const QVector<int> &records = d->fbSlice->sliceModel()->indexes();
    return records.isEmpty() ? -1 : records.at(qBound(0, column, records.size() - 1));
}

bool KvSceneController::getTraceHeaderAt(int trace, KvTraceIdHeader &header)
{
    return d->segy->getTraceHeader(trace, header);
}

bool KvSceneController::fbVisible() const
{
    // The visibility is that of the whole first-break slice's view.
    return d->fbSlice && d->fbSlice->itemView()->isVisible();
}

void KvSceneController::setFBVisible(bool visible)
{
    if (d->fbSlice)
        d->fbSlice->itemView()->setVisible(visible);
}

void KvSceneController::picking(const QPolygonF &polygon, int mode)
{
    // A click arrives as two equal vertices, so fewer than two mean nothing to do.
    if (polygon.size() < 2)
        return;
    QVector<QVector2D> points = d->pickPoints(polygon, mode);
    if (!d->fbSlice)
        return;
    // Points are moved back to file times before snapping, so windows lie on the raw trace and the
    // stored times carry no offset.
    if (d->hasFittedTimes())
        d->toFileTimes(points);
    const QVector<double> times = d->snap(points);
    if (times.isEmpty())
        return;
    if (mode == PickMode)
        d->fbSlice->changeFirstBreak(points, times, PickedStatus, QRectF());
    else if (mode == DeleteMode || mode == DeleteAllMode)
        d->fbSlice->changeFirstBreak(points, times, DeleteRequest, QRectF());
}

bool KvSceneController::saveAuxiliaryFile(const QString &path)
{
    KvFBFileParser *parser = d->fbParser();
    // Without a first-break file there is nothing to save, which counts as success.
    if (!parser)
        return true;
    QWidget *parent = KvBaseUtil::topWidget();
    // An empty path, or a path naming the open file, writes in place; any other path saves under
    // that name.
    if (path.isEmpty() || KvGraphicPlatform::isSameFile(path, parser->fileName()))
        return d->writeInPlace(*parser, parent, tr("Save First Breaks"));
    return d->saveAs(*parser, path, parent);
}

bool KvSceneController::doAtExit(QWidget *parent)
{
    if (!d->auxiliary)
        return true;
    if (KvFBFileParser *parser = d->fbParser(); parser && parser->hasChanged()) {
        const QMessageBox::StandardButton answer = KvMessageBox::question(
            parent, tr("Before Exit"),
            tr("The file: %1 has been modified.\nDo you want to save your changes?")
                .arg(shown(parser->fileName())),
            QMessageBox::Save | QMessageBox::Discard, QMessageBox::Save);
        // False only when the user chose to save and the write failed; the parser and its changes
        // are then kept.
        if (answer == QMessageBox::Save && !d->writeInPlace(*parser, parent, tr("Before Exit")))
            return false;
    }
    // Discarding drops the parser with its unsaved changes.
    d->auxiliary.reset();
    return true;
}

KvAbstractItemView *KvSceneController::itemView()
{
    // Made lazily and owned here.
    if (!d->view)
        d->view.reset(new KvSceneView(QStringLiteral("scene")));
    return d->view.data();
}

void KvSceneController::slotDeleteTotalErrorFBs()
{
    // Offsets first, then the slice re-reads every record from the parser.
    d->applyDisplayOptions();
    if (d->fbSlice)
        d->fbSlice->update();
}

void KvSceneController::update()
{
    d->refreshIndexes();
    KvAbstractItemController::update();
}

void KvSceneController::slotIndexChanged()
{
    if (d->fbParser()) {
        // The parser's data changed and may now hold fewer indexes, so the start is held to the
        // last full screen before reloading.
        d->start = qMin(d->start, qMax(0, indexCount() - d->perScreen()));
        d->refreshIndexes();
        d->announceStart();
    }
    KvAbstractItemController::update();
}

void KvSceneController::fitDisplayDefineChanged()
{
    // Offsets and fitted-time display first, then the base class hands the define on.
    d->applyDisplayOptions();
    KvAbstractItemController::fitDisplayDefineChanged();
}

void KvSceneController::slotTraceCountChanged()
{
    // Carries the start index between the full and the error-only list and announces it.
    d->carryOverStart();
}
