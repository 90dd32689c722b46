#include "KvBaseUtilGain.h"

#include <QtConcurrent>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace KvBaseUtil {
namespace {

//! One trace of an AGC batch.
struct AGCJob
{
    short interval;
    int windowLength;
    QVector<double> &trace;
};

void agcTrace(AGCJob &job)
{
    QVector<double> &x = job.trace;
    const int n = x.size();
    if (n == 0 || job.interval == 0)
        return;
    const int w = job.windowLength / job.interval;
    const int h = qMin(qMax(w / 2, 1), n);

    // Squares of the trace with h samples mirrored at each end (the edge sample repeated),
    // in storage each worker thread keeps, as every element is written before it is read.
    // Plain pointers in the loops: the thread's storage looked up and the trace checked for
    // sharing on every sample cost more than the gain itself.
    thread_local std::vector<double> squares;
    if (squares.size() < size_t(n + 2 * h))
        squares.resize(size_t(n + 2 * h));
    double *e = squares.data();
    double *values = x.data();
    for (int i = 0; i < h; ++i) {
        e[i] = values[h - 1 - i] * values[h - 1 - i];
        e[h + n + i] = values[n - 1 - i] * values[n - 1 - i];
    }
    for (int i = 0; i < n; ++i)
        e[h + i] = values[i] * values[i];

    // The running sum is kept in double: in single precision it drifts below zero after a
    // loud stretch, and the square root of a negative mean would give NaN samples.
    double sum = e[0];
    for (int i = 0; i < 2 * h; ++i)
        sum += e[i];
    const int span = 2 * h + 1;
    for (int j = 0; j < n; ++j) {
        sum -= e[qMax(j - 1, 0)];
        sum += e[2 * h + j];
        const float mean = float(sum / span);
        values[j] = mean > 0 ? values[j] / double(std::sqrt(mean)) : 0.0;
    }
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
    std::vector<AGCJob> jobs;
    jobs.reserve(size_t(traces.size()));
    for (QVector<double> &trace : traces)
        jobs.push_back(AGCJob{interval, windowLength, trace});
    const std::function<void(AGCJob &)> apply = agcTrace;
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
