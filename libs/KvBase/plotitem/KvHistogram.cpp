/*
 * Turns a sorted float list into 256 equal-width interval samples for a column histogram. Each
 * sample's height is the number of values it covers, with a floor of 1, which equals the baseline.
 */
#include "KvHistogram.h"

#include <QBrush>
#include <QColor>

#include <qwt_series_data.h>

#include <algorithm>

KvHistogram::KvHistogram(const QString &title, const QColor &color)
    : QwtPlotHistogram(title)
{
    setBaseline(1.0);
    setStyle(QwtPlotHistogram::Columns);
    setColor(color);
}

KvHistogram::~KvHistogram() = default;

void KvHistogram::setColor(const QColor &color)
{
    QColor fill(color);
    fill.setAlpha(180);
    setBrush(QBrush(fill));
}

void KvHistogram::setValues(const QVector<float> &values)
{
    QVector<QwtIntervalSample> samples;
    if (!values.isEmpty()) {
        // Single precision throughout, as the values themselves are.
        const float lo = values.first();
        // The span is divided by 255, so column 254's threshold is exactly the largest value and
        // column 255 counts none. With lo 0 and largest 255 the width is 1. When all values are
        // equal the width is 0: column 0 takes every value and the rest stay at 1.
        const float width = (values.last() - lo) / float(columnCount - 1);
        samples.reserve(columnCount);
        auto from = values.cbegin();
        for (int column = 0; column < columnCount; ++column) {
            const float threshold = float(column + 1) * width + lo;
            // upper_bound needs the ascending order; starting from the previous end counts each
            // value once.
            const auto to = std::upper_bound(from, values.cend(), threshold);
            // At the floor of 1 a column sits on the baseline and draws no bar.
            const float height = std::max(float(to - from), 1.0f);
            from = to;
            // Interval bounds are offsets from the smallest value, not the values themselves.
            const QwtInterval interval(double(float(column) * width),
                                       double(float(column + 1) * width),
                                       QwtInterval::ExcludeMaximum);
            samples.append(QwtIntervalSample(double(height), interval));
        }
    }
    // Empty input still replaces the data, with an empty series.
    setData(new QwtIntervalSeriesData(samples));
}
