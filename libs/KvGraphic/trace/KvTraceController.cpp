/*
 * Builds and shows one trace's wiggle: each setter that sees a new value calls the private
 * rebuild(), which takes the view's current points, lets curvePoints() write the new curve over
 * them and hands them back through showCurve(). curvePoints() derives the sample step from the
 * model's time range, keeps the samples whose shifted times stay inside it, and writes the
 * amplitude points either four at a time with AVX2, when the processor has it, or with a plain
 * loop. Nothing is built until itemView() has made the view.
 */
#include "KvTraceController.h"

#include "KvDisplayDefine.h"
#include "KvTraceModel.h"
#include "KvTraceView.h"

#include <QBrush>

#include <cmath>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// A rounded sample position as an index within 0 ... limit, so that no value beyond an int
// is converted.
int boundedIndex(double value, int limit)
{
    return int(qBound(0.0, value, double(limit)));
}

// A sample that is no number (a damaged float in the file) is drawn as silence.
inline double finiteOrZero(double value)
{
    // fabs() of a NaN compares false and an infinity exceeds the largest double, so both become 0.
    return std::fabs(value) <= std::numeric_limits<double>::max() ? value : 0.0;
}

//! What the points of a wiggle are made of: sample k of values is point
//! (x0 + the scaled sample, (first + k) * step + t0).
struct Wiggle
{
    // Points at the first drawn sample, so index k reads model sample first + k.
    const double *values;
    // The model index of values[0]; it enters only the time of each point.
    int first;
    // Multiplies each raw sample; no normalisation happens here.
    double scale;
    double x0;
    // Milliseconds between samples.
    double step;
    // The time of model index 0 after the offset.
    double t0;
};

// Points k = from ... count - 1; with Clip the scaled sample is bounded to -1 ... 1.
// Selections in place of branches, and the clipping decided once, so that the compiler can
// build the points several at a time.
template <bool Clip>
void wiggleFrom(const Wiggle &w, int from, int count, QPointF *out)
{
    for (int k = from; k < count; ++k) {
        double a = finiteOrZero(w.scale * w.values[k]);
        if (Clip)
            a = qBound(-1.0, a, 1.0);
        // Example: first 3, k 1, step 2, t0 10 gives y = 4 * 2 + 10 = 18.
        out[k] = QPointF(w.x0 + a, double(w.first + k) * w.step + w.t0);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Four points at a time where the processor has AVX2, with the operations of wiggleFrom in
// its order (no fused multiply-add), so that every point keeps its bits.
template <bool Clip>
__attribute__((target("avx2"))) void wiggleAvx2(const Wiggle &w, int count, QPointF *out)
{
    const __m256d scale = _mm256_set1_pd(w.scale);
    const __m256d x0 = _mm256_set1_pd(w.x0);
    const __m256d step = _mm256_set1_pd(w.step);
    const __m256d t0 = _mm256_set1_pd(w.t0);
    // Every bit but the sign, so and-ing a lane with it gives its magnitude.
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const __m256d largest = _mm256_set1_pd(std::numeric_limits<double>::max());
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d minusOne = _mm256_set1_pd(-1.0);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    double *xy = reinterpret_cast<double *>(out);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        __m256d a = _mm256_mul_pd(scale, _mm256_loadu_pd(w.values + k));
        // The comparison sets a lane to all ones only for a magnitude up to the largest double; it
        // is false for NaN and infinity, so the and zeroes those lanes as finiteOrZero() does.
        a = _mm256_and_pd(a, _mm256_cmp_pd(_mm256_and_pd(a, magnitude), largest, _CMP_LE_OQ));
        if (Clip)
            a = _mm256_max_pd(_mm256_min_pd(one, a), minusOne);
        const __m256d x = _mm256_add_pd(x0, a);
        // Indexes first + k to first + k + 3, added as ints and then converted, as wiggleFrom
        // converts first + k.
        const __m256d index = _mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(w.first + k), lanes));
        const __m256d y = _mm256_add_pd(_mm256_mul_pd(index, step), t0);
        // unpacklo gives (x0, y0, x2, y2) and unpackhi (x1, y1, x3, y3); the two permutes take the
        // low halves, then the high halves, so memory gets x0 y0 x1 y1, then x2 y2 x3 y3, as four
        // consecutive points.
        const __m256d low = _mm256_unpacklo_pd(x, y);
        const __m256d high = _mm256_unpackhi_pd(x, y);
        _mm256_storeu_pd(xy + 2 * k, _mm256_permute2f128_pd(low, high, 0x20));
        _mm256_storeu_pd(xy + 2 * k + 4, _mm256_permute2f128_pd(low, high, 0x31));
    }
    // The last count % 4 points, or all of them when count is below 4.
    wiggleFrom<Clip>(w, k, count, out);
}

bool hasAvx2()
{
    // Asked once, on the first call; later calls read the stored answer.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

} // namespace

class KvTraceControllerPrivate
{
public:
    KvTraceControllerPrivate(KvTraceController *owner, KvTraceModel *model)
        : owner(owner)
        , model(model)
    {
    }

    void rebuild();

    KvTraceController *owner;
    KvTraceModel *model;
    QScopedPointer<KvTraceView> view;
    int index = 0;
    float scale = 3.0f;
    float offset = 0.0f;
    QVector2D valueRange;
};

void KvTraceControllerPrivate::rebuild()
{
    if (!view)
        return;
    // Taking the shown points leaves the view without them, so that curvePoints() can write the
    // new curve into their storage before it goes back to the view.
    QVector<QPointF> points = owner->takeCurve();
    owner->curvePoints(points);
    owner->showCurve(points);
}

KvTraceController::KvTraceController(KvTraceModel *model, const QString &name)
    : KvAbstractItemController(model, name)
    , d(new KvTraceControllerPrivate(this, model))
{
}

KvTraceController::~KvTraceController() = default;

KvAbstractItemView *KvTraceController::itemView()
{
    // Made once and owned by the controller; the pointer stays valid until the controller is
    // deleted.
    if (!d->view)
        d->view.reset(new KvTraceView(QStringLiteral("trace")));
    return d->view.data();
}

KvTraceModel *KvTraceController::traceModel() const
{
    return d->model;
}

int KvTraceController::index() const
{
    return d->index;
}

void KvTraceController::setIndex(int index)
{
    if (index == d->index)
        return;
    d->index = index;
    d->rebuild();
}

float KvTraceController::scale() const
{
    return d->scale;
}

void KvTraceController::setScale(float scale)
{
    if (scale == d->scale)
        return;
    d->scale = scale;
    d->rebuild();
}

float KvTraceController::offset() const
{
    return d->offset;
}

void KvTraceController::setOffset(float offset)
{
    if (offset == d->offset)
        return;
    d->offset = offset;
    d->rebuild();
}

const QVector2D &KvTraceController::valueRange() const
{
    return d->valueRange;
}

void KvTraceController::setValueRange(const QVector2D &range)
{
    if (range == d->valueRange)
        return;
    d->valueRange = range;
    d->rebuild();
}

void KvTraceController::curvePoints(QVector<QPointF> &points) const
{
    const KvDisplayDefine &display = displayDefine();
    // Column 0 has its baseline at x = 1.
    const double x0 = d->index + 1;
    const double top = display.start_time;
    const double bottom = display.end_time;
    // A static empty vector lets samples stay a reference when there is no model.
    static const QVector<double> none;
    const QVector<double> &samples = d->model ? d->model->data() : none;
    const int n = samples.size();
    const QVector2D range = d->model ? d->model->timeRange() : QVector2D();
    // Example: time range (0, 1000) over 501 samples gives dt = 2 ms.
    const float dt = n > 1 ? (range.y() - range.x()) / float(n - 1) : 0.0f;
    const float offset = d->offset;
    if (n < 2 || dt == 0.0f || !std::isfinite(dt) || !std::isfinite(offset)) {
        points.resize(2);
        points[0] = QPointF(x0, top);
        points[1] = QPointF(x0, bottom);
        return;
    }

    // The samples whose shifted times stay inside the time range.
    const int i0 = boundedIndex(std::ceil(-double(offset) / dt), n);
    // Example: range (0, 1000), dt 2, n 501, offset 10: i0 = ceil(-5) bounded to 0, i1 = floor(990
    // / 2) = 495, and sample 495 lands at 495 * 2 + 10 = 1000, the range's end. The limit n - 1
    // keeps i1 a valid index, and qMax keeps the count from going negative.
    const int i1 = qMax(i0, boundedIndex(std::floor((double(range.y() - range.x()) - offset) / dt),
                                         n - 1));
    const float t0 = range.x() + offset;
    // Two baseline points at each end and i1 - i0 samples between; sample i1 appears only as the
    // baseline point at its time.
    points.resize(i1 - i0 + 4);
    points[0] = QPointF(x0, top);
    points[1] = QPointF(x0, double(i0) * dt + t0);
    points[i1 - i0 + 2] = QPointF(x0, double(i1) * dt + t0);
    points[i1 - i0 + 3] = QPointF(x0, bottom);

    // values starts at sample i0, so point k is sample i0 + k at time (i0 + k) * dt + t0.
    const Wiggle wiggle{samples.constData() + i0, i0, d->scale, x0, dt, t0};
    QPointF *out = points.data() + 2;
    const int count = i1 - i0;
    const bool clip = display.truncated;
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx2()) {
        if (clip)
            wiggleAvx2<true>(wiggle, count, out);
        else
            wiggleAvx2<false>(wiggle, count, out);
        // The AVX2 path finishes its own remainder, so the plain loop must not run again.
        return;
    }
#endif
    if (clip)
        wiggleFrom<true>(wiggle, 0, count, out);
    else
        wiggleFrom<false>(wiggle, 0, count, out);
}

QVector<QPointF> KvTraceController::takeCurve()
{
    return d->view ? d->view->takeSamples() : QVector<QPointF>();
}

void KvTraceController::showCurve(const QVector<QPointF> &points)
{
    if (!d->view)
        return;
    d->view->setSamples(points);
    d->view->setBrush(QBrush(Qt::black));
    // The same x as the baseline points curvePoints() writes at x0.
    d->view->setBaseline(d->index + 1);
}

void KvTraceController::update()
{
    d->rebuild();
}
