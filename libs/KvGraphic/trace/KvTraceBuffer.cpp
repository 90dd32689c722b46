/*
 * Maps a borrowed sample array to wiggle points on demand: setValuesPointer() fixes the array,
 * drawnRange() bounds the index range to it, and size() and sample() both derive the point layout
 * from that one range, so they agree on where each point lies. Nothing is copied or cached, so
 * each call reads the current fields and samples.
 */
#include "KvTraceBuffer.h"

#include <cmath>
#include <limits>

KvTraceBuffer::KvTraceBuffer() = default;

KvTraceBuffer::KvTraceBuffer(const KvTraceBuffer &other) = default;

KvTraceBuffer::~KvTraceBuffer() = default;

void KvTraceBuffer::setValuesPointer(size_t count, const double *values)
{
    m_values = values;
    // A null array counts as empty whatever count is given, so sample() takes the two-point path
    // and never reads through it.
    m_count = values ? count : 0;
}

void KvTraceBuffer::drawnRange(int &first, int &last) const
{
    // An index range outside the array, reversed or no number is bounded to it, so that no
    // point reads past the samples.
    const double top = double(qMin<size_t>(m_count, std::numeric_limits<int>::max()) - 1);
    const auto bounded = [top](float value) {
        return std::isnan(value) ? 0 : int(qBound(0.0, double(value), top));
    };
    first = bounded(m_indexRange.x());
    // Example: range (5, 3) on 10 samples gives first 5 and last 5, so a reversed range collapses
    // to one sample.
    last = qMax(first, bounded(m_indexRange.y()));
}

size_t KvTraceBuffer::size() const
{
    if (m_count == 0)
        return 2;
    int first = 0;
    int last = 0;
    drawnRange(first, last);
    // Example: first 2, last 6 gives 4 + 4 = 8 points: the first depth, the baseline at sample 2's
    // time, samples 2 to 5 at i = 2 to 5, the baseline at sample 6's time, the last depth.
    return size_t(last - first) + 4;
}

QPointF KvTraceBuffer::sample(size_t i) const
{
    if (m_count == 0)
        return QPointF(m_baseValue, i == 0 ? m_depthRange.x() : m_depthRange.y());
    int first = 0;
    int last = 0;
    drawnRange(first, last);
    const size_t span = size_t(last - first);
    if (i == 0)
        return QPointF(m_baseValue, m_depthRange.x());
    if (i == 1)
        return QPointF(m_baseValue, first * m_sampleInterval + m_offset);
    if (i == span + 2)
        return QPointF(m_baseValue, last * m_sampleInterval + m_offset);
    if (i >= span + 3)
        return QPointF(m_baseValue, m_depthRange.y());

    const int k = first + int(i - 2);
    // The formula reduces to v / (2m) times the scale: with value range (-4, 2) and v = 2, m = 4
    // gives (6 / 8 - 0.5) = 0.25 times scaleValue.
    const float m = qMax(std::abs(m_valueRange.x()), std::abs(m_valueRange.y()));
    // Without a range to normalise against the sample lies on the baseline.
    double amplitude = m > 0 ? ((m_values[k] + m) / (2.0 * m) - 0.5) * m_scaleValue : 0.0;
    // A NaN or infinite sample, or an overflowing product, would otherwise put an unbounded x into
    // the polygon.
    if (!std::isfinite(amplitude))
        amplitude = 0.0;
    if (m_truncated)
        amplitude = qBound(-1.0, amplitude, 1.0);
    return QPointF(m_baseValue + amplitude, k * m_sampleInterval + m_offset);
}

QRectF KvTraceBuffer::boundingRect() const
{
    return QRectF(-1.0, m_depthRange.x(), 2.0, m_depthRange.y());
}
