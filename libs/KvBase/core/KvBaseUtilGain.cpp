#include "KvBaseUtilGain.h"

#include <QtConcurrent>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace KvBaseUtil {
namespace {

// Traces gained together: their running sums, each addition dependent on the one before,
// overlap when interleaved, where one trace alone waits for every addition in turn.
constexpr int AgcLanes = 4;

//! Up to AgcLanes traces of one length, gained as one batch.
struct AGCJob
{
    short interval;
    int windowLength;
    int count;
    QVector<double> *traces[AgcLanes];
};

//! A trace's squares with h samples mirrored at each end (the edge sample repeated).
void mirroredSquares(const double *values, int n, int h, double *e)
{
    for (int i = 0; i < h; ++i) {
        e[i] = values[h - 1 - i] * values[h - 1 - i];
        e[h + n + i] = values[n - 1 - i] * values[n - 1 - i];
    }
    for (int i = 0; i < n; ++i)
        e[h + i] = values[i] * values[i];
}

// The window sums of Lanes traces of n samples, from their mirrored squares e[l] into
// sums[l]. The sum is kept in double: in single precision it drifts below zero after a loud
// stretch, and the square root of a negative mean would give NaN samples.
template <int Lanes>
void windowSums(double *const *e, int n, int h, double *const *sums)
{
    double sum[Lanes];
    for (int l = 0; l < Lanes; ++l) {
        sum[l] = e[l][0];
        for (int i = 0; i < 2 * h; ++i)
            sum[l] += e[l][i];
    }
    for (int j = 0; j < n; ++j) {
        const int back = qMax(j - 1, 0);
        for (int l = 0; l < Lanes; ++l) {
            sum[l] -= e[l][back];
            sum[l] += e[l][2 * h + j];
            sums[l][j] = sum[l];
        }
    }
}

// The scalar form of the gain below, for the samples from j on.
void applyGainFrom(int j, const double *sums, int n, int span, double *values)
{
    for (; j < n; ++j) {
        const float mean = float(sums[j] / span);
        values[j] = mean > 0 ? values[j] / double(std::sqrt(mean)) : 0.0;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Four samples at a time where the processor has AVX: the divisions bound the gain.
__attribute__((target("avx"))) void applyGainAvx(const double *sums, int n, int span,
                                                  double *values)
{
    int j = 0;
    const __m256d spans = _mm256_set1_pd(double(span));
    const __m256d zero = _mm256_setzero_pd();
    for (; j + 4 <= n; j += 4) {
        const __m128 mean = _mm256_cvtpd_ps(_mm256_div_pd(_mm256_loadu_pd(sums + j), spans));
        const __m256d root = _mm256_cvtps_pd(_mm_sqrt_ps(mean));
        const __m256d positive = _mm256_cmp_pd(_mm256_cvtps_pd(mean), zero, _CMP_GT_OQ);
        const __m256d gained = _mm256_div_pd(_mm256_loadu_pd(values + j), root);
        _mm256_storeu_pd(values + j, _mm256_and_pd(gained, positive));
    }
    applyGainFrom(j, sums, n, span, values);
}

bool hasAvx()
{
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}
#endif

// Each sample divided by the root of its window's mean, taken in single precision; 0 where
// the mean is not above 0. Correctly rounded operations in the scalar order, several samples
// at a time where the processor has vector units, so the values are the same either way.
void applyGain(const double *sums, int n, int span, double *values)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (hasAvx()) {
        applyGainAvx(sums, n, span, values);
        return;
    }
#endif
    int j = 0;
#ifdef __SSE2__
    const __m128d spans = _mm_set1_pd(double(span));
    const __m128 zero = _mm_setzero_ps();
    for (; j + 2 <= n; j += 2) {
        const __m128 mean = _mm_cvtpd_ps(_mm_div_pd(_mm_loadu_pd(sums + j), spans));
        const __m128d root = _mm_cvtps_pd(_mm_sqrt_ps(mean));
        const __m128 above = _mm_cmpgt_ps(mean, zero);
        const __m128d positive = _mm_castps_pd(_mm_unpacklo_ps(above, above));
        const __m128d gained = _mm_div_pd(_mm_loadu_pd(values + j), root);
        _mm_storeu_pd(values + j, _mm_and_pd(gained, positive));
    }
#endif
    applyGainFrom(j, sums, n, span, values);
}

template <int Lanes>
void gainLanes(QVector<double> *const *traces, int n, int h)
{
    // Storage each worker thread keeps, as every element is written before it is read.
    // Plain pointers in the loops: the thread's storage looked up and a trace checked for
    // sharing on every sample cost more than the gain itself.
    thread_local std::vector<double> storage;
    const size_t squares = size_t(n) + 2 * size_t(h);
    if (storage.size() < Lanes * (squares + size_t(n)))
        storage.resize(Lanes * (squares + size_t(n)));
    double *e[Lanes];
    double *sums[Lanes];
    double *values[Lanes];
    for (int l = 0; l < Lanes; ++l) {
        e[l] = storage.data() + l * squares;
        sums[l] = storage.data() + Lanes * squares + size_t(l) * n;
        values[l] = traces[l]->data();
        mirroredSquares(values[l], n, h, e[l]);
    }
    windowSums<Lanes>(e, n, h, sums);
    for (int l = 0; l < Lanes; ++l)
        applyGain(sums[l], n, 2 * h + 1, values[l]);
}

void agcJob(AGCJob &job)
{
    const int n = job.traces[0]->size();
    if (n == 0 || job.interval == 0)
        return;
    const int w = job.windowLength / job.interval;
    const int h = qMin(qMax(w / 2, 1), n);
    if (job.count == AgcLanes) {
        gainLanes<AgcLanes>(job.traces, n, h);
        return;
    }
    for (int t = 0; t < job.count; ++t)
        gainLanes<1>(job.traces + t, n, h);
}

// The squared distance from p to the segment a-b, in single precision.
float squaredDistance(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const float segX = float(b.x() - a.x());
    const float segY = float(b.y() - a.y());
    const float length = segX * segX + segY * segY;
    const float vX = float(p.x() - a.x());
    const float vY = float(p.y() - a.y());
    const float t = vX * segX + vY * segY;
    float dX;
    float dY;
    if (t <= 0) {
        dX = float(a.x() - p.x());
        dY = float(a.y() - p.y());
    } else if (t >= length) {
        dX = float(b.x() - p.x());
        dY = float(b.y() - p.y());
    } else {
        const float norm = std::sqrt(length);
        const float dirX = segX / norm;
        const float dirY = segY / norm;
        const float along = vX * dirX + vY * dirY;
        dX = vX - dirX * along;
        dY = vY - dirY * along;
    }
    return dX * dX + dY * dY;
}

} // namespace

void qAGC(QVector<QVector<double>> &traces, int windowLength, short interval)
{
    if (traces.isEmpty() || traces.first().isEmpty() || interval == 0)
        return;
    // Runs of up to AgcLanes traces of one length, each run one job.
    std::vector<AGCJob> jobs;
    jobs.reserve(size_t(traces.size()));
    for (QVector<double> &trace : traces) {
        AGCJob *last = jobs.empty() ? nullptr : &jobs.back();
        if (last && last->count < AgcLanes && last->traces[0]->size() == trace.size()) {
            last->traces[last->count++] = &trace;
            continue;
        }
        jobs.push_back(AGCJob{interval, windowLength, 1, {&trace}});
    }
    const std::function<void(AGCJob &)> apply = agcJob;
    QtConcurrent::blockingMap(jobs, apply);
}

QPolygonF reducePolygon(const QPolygonF &polyline, float tolerance)
{
    const int n = polyline.size();
    if (n == 0)
        return QPolygonF();
    std::vector<char> kept(size_t(n), 0);
    kept[0] = 1;
    kept[size_t(n - 1)] = 1;
    const float limit = tolerance * tolerance;
    // An explicit stack of spans: a polyline of many points must not exhaust the call stack.
    std::vector<std::pair<int, int>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        if (a + 1 >= b)
            continue;
        int farthest = a;
        float largest = 0;
        for (int i = a + 1; i < b; ++i) {
            const float d = squaredDistance(polyline.at(a), polyline.at(b), polyline.at(i));
            if (d > largest) {
                largest = d;
                farthest = i;
            }
        }
        if (largest > limit) {
            kept[size_t(farthest)] = 1;
            spans.push_back({farthest, b});
            spans.push_back({a, farthest});
        }
    }
    QPolygonF out;
    for (int i = 0; i < n; ++i) {
        if (kept[size_t(i)])
            out.append(polyline.at(i));
    }
    return out;
}

} // namespace KvBaseUtil
