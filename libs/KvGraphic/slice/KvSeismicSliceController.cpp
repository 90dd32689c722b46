#include "KvSeismicSliceController.h"

#include "KvBaseUtil.h"
#include "KvDisplayDefine.h"
#include "KvSegyParser.h"
#include "KvSliceModel.h"
#include "KvTraceController.h"
#include "KvTraceModel.h"

#include <cmath>
#include <limits>

namespace {

constexpr int MaxResolution = 5;
// Below this many points of a screen the threads cost more than they save, most of all on
// a busy machine, where each thread of a parallel loop waits for a processor.
constexpr qint64 ParallelPoints = 1 << 20;
// Traces a thread takes at a time: on a busy machine a thread that loses its processor holds
// up only the traces it took, where a static share would hold up the whole screen. The loops
// share the global thread pool with the gain control: OpenMP's threads would spin between
// them, taking the processors the gain control needs.
constexpr int Chunk = 4;

// The sample interval in microseconds; a file without one is read at 1 ms, as the parser
// reads it.
qint64 intervalUs(const KvSegyParser &parser)
{
    return parser.sampleRate() > 0 ? parser.sampleRate() : 1000;
}

// The gain-control window in microseconds, so that it meets an interval in microseconds.
int agcWindowUs(int windowMs)
{
    return int(qBound<qint64>(0, qint64(windowMs) * 1000, std::numeric_limits<int>::max()));
}

// work(t) for every trace t of a screen of \a points points: in chunks on the global thread
// pool, which the gain control of the screen runs on too, from ParallelPoints on.
template <typename Work>
void forTraces(int count, qint64 points, const Work &work)
{
    const auto range = [&work](int first, int end) {
        for (int t = first; t < end; ++t)
            work(t);
    };
    if (points >= ParallelPoints)
        KvBaseUtil::forChunks(count, Chunk, range);
    else
        range(0, count);
}

// Keeps every step-th sample of each trace, normalised against \a magnitude into
// -0.5 ... 0.5.
void decimate(QVector<QVector<double>> &traces, int step, double magnitude)
{
    QVector<double> *rows = traces.data();
    const int count = traces.size();
    const qint64 points = count > 0 ? qint64(count) * rows[0].size() : 0;
    forTraces(count, points, [rows, step, magnitude](int t) {
        QVector<double> &trace = rows[t];
        const int kept = trace.isEmpty() ? 0 : (trace.size() - 1) / step + 1;
        double *values = trace.data();
        for (int k = 0; k < kept; ++k) {
            const double v = values[qint64(k) * step];
            values[k] = magnitude > 0 ? (v + magnitude) / (2 * magnitude) - 0.5 : 0.0;
        }
        trace.resize(kept);
    });
}

} // namespace

class KvSeismicSliceControllerPrivate
{
public:
    explicit KvSeismicSliceControllerPrivate(KvSeismicSliceController *owner)
        : owner(owner)
    {
    }

    KvSegyParser *segyParser() const;
    void deriveResolution();
    void bringItemsTo(int count);
    bool sameSamples(const KvDisplayDefine &display, const QVector<int> &indexes) const;
    void read(const KvSegyParser &parser, const KvDisplayDefine &display,
              const QVector<int> &indexes);
    void rebuildCurves(int count, qint64 points);
    void load();

    KvSeismicSliceController *owner;
    int resolution = 1;
    QVector2D valueRange;
    QList<KvTraceController *> traces;
    QVector<int> loadedIndexes;
    KvDisplayDefine loadedDisplay;
    int loadedResolution = 1;
};

KvSegyParser *KvSeismicSliceControllerPrivate::segyParser() const
{
    return qobject_cast<KvSegyParser *>(owner->parser());
}

void KvSeismicSliceControllerPrivate::deriveResolution()
{
    const KvSegyParser *parser = segyParser();
    if (!parser || valueRange == QVector2D(0, 0))
        return;
    const int ms = qMax(1, parser->sampleRate() / 1000);
    const float span = std::trunc((valueRange.y() - valueRange.x()) / ms);
    if (span <= 1500)
        resolution = 0;
    else if (span <= 3000)
        resolution = 1;
    else if (span <= 4000)
        resolution = 2;
    else if (span <= 8000)
        resolution = 3;
    else if (span <= 16000)
        resolution = 4;
    else
        resolution = 5;
}

void KvSeismicSliceControllerPrivate::bringItemsTo(int count)
{
    QList<KvAbstractItemController *> children = owner->childList();
    for (int row = children.size(); row < count; ++row) {
        auto *trace = new KvTraceController(new KvTraceModel(KvTraceIdHeader(), {}),
                                            QStringLiteral("trace_%1").arg(row));
        trace->setIndex(row);
        owner->addChild(trace);
        trace->setDisplayDefine(owner->displayDefine());
    }
    while (children.size() > count)
        owner->removeChild(children.takeLast());
    traces.clear();
    for (KvAbstractItemController *child : owner->childList()) {
        if (auto *trace = dynamic_cast<KvTraceController *>(child))
            traces.append(trace);
    }
}

bool KvSeismicSliceControllerPrivate::sameSamples(const KvDisplayDefine &display,
                                                  const QVector<int> &indexes) const
{
    const KvDisplayDefine &last = loadedDisplay;
    return display.start_time == last.start_time && display.end_time == last.end_time
           && display.negative_polarity == last.negative_polarity
           && display.enable_agc == last.enable_agc
           && display.agc_window_length == last.agc_window_length
           && display.trace_number_per_screen == last.trace_number_per_screen
           && indexes == loadedIndexes && resolution == loadedResolution;
}

void KvSeismicSliceControllerPrivate::read(const KvSegyParser &parser,
                                           const KvDisplayDefine &display,
                                           const QVector<int> &indexes)
{
    // The samples shown so far lend their storage to the new ones: a screen of long traces
    // allocated afresh costs more in page faults than in reading, most of all on a busy
    // machine.
    QVector<QVector<double>> samples(indexes.size());
    for (int i = 0; i < qMin(traces.size(), indexes.size()); ++i)
        samples[i] = traces.at(i)->traceModel()->takeData();
    // The identities come with the samples, read in one piece for a run of traces.
    QVector<KvTraceIdHeader> headers;
    parser.getTraceBlock(samples, indexes, QVector2D(display.start_time, display.end_time),
                         display.negative_polarity ? -1 : 1, &headers);
    // A window that holds no sample gives no rows: every trace is then empty.
    samples.resize(indexes.size());

    const qint64 interval = intervalUs(parser);
    if (display.enable_agc)
        KvBaseUtil::qAGC(samples, agcWindowUs(display.agc_window_length), short(interval));
    int step = 1;
    if (resolution > 0 && !samples.isEmpty() && !samples.first().isEmpty()) {
        step = 1 << resolution;
        decimate(samples, step,
                 qMax(std::abs(valueRange.x()), std::abs(valueRange.y())));
    }

    // The times of the samples kept, from the window's first sample at the file's own
    // interval, so that sub-millisecond data lies at its true times.
    QVector2D range;
    const int kept = samples.isEmpty() ? 0 : samples.first().size();
    if (kept > 0) {
        const qint64 first = qMax<qint64>(0, qint64(display.start_time) * 1000 / interval);
        const double spacing = double(interval) * step / 1000.0;
        const double start = double(first) * interval / 1000.0;
        range = QVector2D(float(start), float(start + (kept - 1) * spacing));
    }

    const int shown = qMin(traces.size(), indexes.size());
    for (int i = 0; i < shown; ++i) {
        KvTraceModel *model = traces.at(i)->traceModel();
        model->setHeader(headers.value(i));
        model->setTimeRange(range);
        model->setData(samples.at(i));
        traces.at(i)->setScale(display.amplitude_gain);
        traces.at(i)->setValueRange(valueRange);
    }
    rebuildCurves(shown, qint64(kept) * shown);
}

void KvSeismicSliceControllerPrivate::rebuildCurves(int count, qint64 points)
{
    // The points of all curves at once on plain arrays, written over the storage of the
    // curves shown so far; the views take them back here.
    const QList<KvTraceController *> &items = traces;
    QVector<QVector<QPointF>> curves(count);
    for (int i = 0; i < count; ++i)
        curves[i] = items.at(i)->takeCurve();
    QVector<QPointF> *out = curves.data();
    forTraces(count, points, [&items, out](int i) { items.at(i)->curvePoints(out[i]); });
    for (int i = 0; i < count; ++i)
        items.at(i)->showCurve(curves.at(i));
}

void KvSeismicSliceControllerPrivate::load()
{
    const KvSliceModel *model = owner->sliceModel();
    const QVector<int> indexes = model ? model->indexes() : QVector<int>();
    bringItemsTo(indexes.size());
    const KvSegyParser *parser = segyParser();
    if (!parser)
        return;
    const KvDisplayDefine &display = owner->displayDefine();
    if (!sameSamples(display, indexes)) {
        read(*parser, display, indexes);
    } else if (display.amplitude_gain != loadedDisplay.amplitude_gain) {
        for (KvTraceController *trace : qAsConst(traces))
            trace->setScale(display.amplitude_gain);
    }
    loadedDisplay = display;
    loadedIndexes = indexes;
    loadedResolution = resolution;
}

KvSeismicSliceController::KvSeismicSliceController(KvSliceModel *model, const QString &name)
    : KvSliceController(model, name)
    , d(new KvSeismicSliceControllerPrivate(this))
{
}

KvSeismicSliceController::~KvSeismicSliceController() = default;

int KvSeismicSliceController::resolution() const
{
    return d->resolution;
}

void KvSeismicSliceController::setResolution(int resolution)
{
    resolution = qBound(0, resolution, MaxResolution);
    if (resolution == d->resolution)
        return;
    d->resolution = resolution;
    update();
}

void KvSeismicSliceController::update()
{
    d->load();
    KvSliceController::update();
}

void KvSeismicSliceController::displayDefineChanged()
{
    d->deriveResolution();
    KvSliceController::displayDefineChanged();
}

void KvSeismicSliceController::parserChanged()
{
    if (d->segyParser() && d->valueRange == QVector2D(0, 0))
        d->valueRange = QVector2D(-1, 1);
    d->deriveResolution();
    update();
}

void KvSeismicSliceController::offsetsChanged()
{
    const KvSliceModel *model = sliceModel();
    const QVector<float> &shifts = offsets();
    if (!model || model->indexes().size() != shifts.size())
        return;
    for (int i = 0; i < d->traces.size() && i < shifts.size(); ++i)
        d->traces.at(i)->setOffset(shifts.at(i));
}
