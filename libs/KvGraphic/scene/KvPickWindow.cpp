/*
 * Lays a pick's search window on the trace's sample grid in whole microseconds.
 */
#include "KvPickWindow.h"

#include <QtGlobal>

#include <cmath>

KvPickWindow::KvPickWindow(double timeMs, int intervalUs, int sensitivityMs, int samples)
    : m_interval(intervalUs > 0 ? intervalUs : 1000)
{
    if (!std::isfinite(timeMs) || samples <= 0)
        return;
    // Example: 100.3 ms, interval 500 us, sensitivity 20 ms, 4000 samples: half 10000, t 100000,
    // from 89500, to 109500, so samples 179 to 219; `timeWindow` then gives 89.75 to 109.75 ms.
    const qint64 c = m_interval;
    const qint64 half = qint64(qMax(sensitivityMs, 0) / 2) * 1000;
    const qint64 end = c * samples;
    // Far beyond any trace either way; keeps the conversion to an integer defined.
    constexpr double Bound = 1e15;
    const qint64 time = qint64(std::trunc(qBound(-Bound, timeMs * 1000.0, Bound)));
    const qint64 t = time - time % c;
    const qint64 from = qMax<qint64>(0, qMin(t - half - c, end));
    const qint64 to = qMax<qint64>(0, qMin(t - c + half, end));
    m_first = int(from / c);
    m_last = int(to / c);
}

QVector2D KvPickWindow::timeWindow() const
{
    const double half = m_interval / 2.0;
    return QVector2D(float((double(m_first) * m_interval + half) / 1000.0),
                     float((double(m_last) * m_interval + half) / 1000.0));
}
