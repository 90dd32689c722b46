#include "KvTraceView.h"

#include <QPaintEngine>
#include <QPainter>

#include <qwt_painter.h>
#include <qwt_scale_map.h>
#include <qwt_series_data.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Rows of the points above and below the canvas.
constexpr int Above = INT_MIN;
constexpr int Below = INT_MAX;

// A scale map as one multiplication, unless it has a transformation of its own.
class PixelMap
{
public:
    explicit PixelMap(const QwtScaleMap &map)
        : m_map(map)
        , m_linear(!map.transformation() && map.sDist() != 0)
        , m_p1(map.p1())
        , m_s1(map.s1())
        , m_scale(m_linear ? (map.p2() - map.p1()) / (map.s2() - map.s1()) : 0.0)
    {
    }

    double operator()(double value) const
    {
        return m_linear ? m_p1 + (value - m_s1) * m_scale : m_map.transform(value);
    }

private:
    const QwtScaleMap &m_map;
    bool m_linear;
    double m_p1;
    double m_s1;
    double m_scale;
};

// The two forms of a reduced polyline, in arrays kept per drawing thread: a screen draws
// hundreds of curves, and two arrays of each curve's size, allocated and zeroed, cost more
// than the reduction.
struct RowPoints
{
    std::vector<QPointF> line;
    std::vector<QPointF> fill;
    int lineCount = 0;
    int fillCount = 0;
};

// The pixels of a polyline in two forms. Of each run of points on one pixel row the line
// keeps the leftmost and the rightmost, in their order. The fill keeps the rightmost, since
// nothing left of it on that row is filled but what the baseline reaches, and the run's
// first and last points, which the edges to the neighbouring runs start from: those edges
// cross every row up to the next run, as a trace's closing drop to the baseline does. Of a
// run above or below the canvas both keep its first and last point: what lies between them
// is not seen.

void reduceToRows(const QPointF *points, int count, const QwtScaleMap &xMap,
                  const QwtScaleMap &yMap, bool align, const QRectF &canvas, RowPoints &rows)
{
    if (rows.line.size() < size_t(count)) {
        rows.line.resize(size_t(count));
        rows.fill.resize(size_t(count));
    }
    QPointF *lineOut = rows.line.data();
    QPointF *fillOut = rows.fill.data();
    const PixelMap mapX(xMap);
    const PixelMap mapY(yMap);
    const double top = canvas.top();
    const double bottom = canvas.bottom();

    int row = 0;
    int size = 0;
    QPointF first;
    QPointF last;
    QPointF left;
    QPointF right;
    int leftAt = 0;
    int rightAt = 0;
    const auto flush = [&]() {
        if (row == Above || row == Below) {
            *lineOut++ = first;
            *fillOut++ = first;
            if (size > 1) {
                *lineOut++ = last;
                *fillOut++ = last;
            }
            return;
        }
        if (leftAt < rightAt)
            *lineOut++ = left;
        *lineOut++ = right;
        if (leftAt > rightAt)
            *lineOut++ = left;
        if (rightAt > 0)
            *fillOut++ = first;
        *fillOut++ = right;
        if (rightAt < size - 1)
            *fillOut++ = last;
    };

    for (int i = 0; i < count; ++i) {
        double x = mapX(points[i].x());
        double y = mapY(points[i].y());
        if (align) {
            x = qRound(x);
            y = qRound(y);
        }
        const QPointF point(x, y);
        const int at = y < top ? Above : y > bottom ? Below : int(y);
        if (size == 0 || at != row) {
            if (size > 0)
                flush();
            row = at;
            first = last = left = right = point;
            leftAt = rightAt = 0;
            size = 1;
            continue;
        }
        last = point;
        if (x < left.x()) {
            left = point;
            leftAt = size;
        }
        if (x > right.x()) {
            right = point;
            rightAt = size;
        }
        ++size;
    }
    if (size > 0)
        flush();
    rows.lineCount = int(lineOut - rows.line.data());
    rows.fillCount = int(fillOut - rows.fill.data());
}

// Of each run of points left of the baseline, only the first and the last: the edges
// between them lie left of it, where nothing is filled.
void dropHiddenRuns(QPolygonF &polygon, double base)
{
    int kept = 0;
    int run = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const bool hidden = polygon.at(i).x() < base;
        run = hidden ? run + 1 : 0;
        if (run > 2)
            --kept;
        polygon[kept++] = polygon.at(i);
    }
    polygon.resize(kept);
}

// Whether a one-pixel line of the painter covers exactly one pixel row of its device: a
// raster device at its own resolution, moved by whole pixels at most.
bool drawsDevicePixels(QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *device = painter->device();
    const QTransform transform = painter->transform();
    return engine && engine->type() == QPaintEngine::Raster && device
           && device->devicePixelRatioF() == 1.0 && transform.type() <= QTransform::TxTranslate
           && transform.dx() == std::round(transform.dx())
           && transform.dy() == std::round(transform.dy());
}

// The fill right of the baseline as one horizontal line a canvas row, from the baseline to
// the rightmost point of the outline on that row (interpolated between points farther
// apart than a row). The same pixels as the polygon at a fraction of its cost: the raster
// engine fills a tall polygon scanline by scanline, which is what costs.
void fillRows(QPainter *painter, const QPointF *outline, int count, double base,
              const QRectF &canvas, const QColor &colour)
{
    const int top = int(std::ceil(canvas.top()));
    const int rows = int(std::ceil(canvas.bottom())) - top;
    if (rows <= 0 || count == 0)
        return;
    QVector<double> right(rows, base);
    double *reach = right.data();
    const auto extend = [reach, top, rows](double row, double x) {
        const int r = int(row) - top;
        if (r >= 0 && r < rows && x > reach[r])
            reach[r] = x;
    };
    extend(outline[0].y(), outline[0].x());
    for (int i = 1; i < count; ++i) {
        const QPointF &p = outline[i - 1];
        const QPointF &q = outline[i];
        extend(q.y(), q.x());
        if (p.y() == q.y())
            continue;
        const double low = qMax(std::ceil(qMin(p.y(), q.y())), double(top));
        const double high = qMin(std::floor(qMax(p.y(), q.y())), double(top + rows - 1));
        for (double row = low; row <= high; ++row)
            extend(row, p.x() + (q.x() - p.x()) * (row - p.y()) / (q.y() - p.y()));
    }
    QVector<QLineF> spans;
    spans.reserve(rows);
    const double left = qMax(base, canvas.left());
    for (int r = 0; r < rows; ++r) {
        if (reach[r] > base)
            spans.append(QLineF(left, top + r, reach[r], top + r));
    }
    painter->save();
    painter->setPen(QPen(colour, 0));
    painter->drawLines(spans);
    painter->restore();
}

} // namespace

class KvTraceViewPrivate
{
public:
    explicit KvTraceViewPrivate(KvTraceView *owner)
        : owner(owner)
    {
    }

    KvTraceView *owner;
};

KvTraceView::KvTraceView(const QString &title)
    : KvAbstractItemView(title)
    , d(new KvTraceViewPrivate(this))
{
    setTitle(title);
    setOrientation(Qt::Horizontal);
    // The reduced polyline keeps only what lies on the canvas's rows.
    setPaintAttribute(QwtPlotCurve::ClipPolygons, false);
}

KvTraceView::~KvTraceView() = default;

QVector<QPointF> KvTraceView::takeSamples()
{
    QVector<QPointF> points;
    if (const auto *array = dynamic_cast<const QwtArraySeriesData<QPointF> *>(data()))
        points = array->samples();
    setSamples(QVector<QPointF>());
    return points;
}

void KvTraceView::drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                            const QRectF &canvasRect, int from, int to) const
{
    if (from > to)
        return;
    // The points themselves, not one virtual call a point.
    QVector<QPointF> points;
    if (const auto *array = dynamic_cast<const QwtArraySeriesData<QPointF> *>(data())) {
        points = array->samples();
    } else {
        for (size_t i = 0; i < dataSize(); ++i)
            points.append(sample(i));
    }
    thread_local RowPoints rows;
    const bool align = QwtPainter::roundingAlignment(painter);
    reduceToRows(points.constData() + from, to - from + 1, xMap, yMap, align, canvasRect, rows);

    const QBrush &fill = brush();
    if (fill.style() == Qt::SolidPattern && drawsDevicePixels(painter)) {
        const double base = xMap.transform(baseline());
        if (base < canvasRect.right())
            fillRows(painter, rows.fill.data(), rows.fillCount, align ? qRound(base) : base,
                     canvasRect, fill.color());
    } else if (fill.style() != Qt::NoBrush && fill.color().alpha() > 0) {
        QPolygonF outline(QVector<QPointF>(rows.fill.data(), rows.fill.data() + rows.fillCount));
        fillCurve(painter, xMap, yMap, canvasRect, outline);
    }
    if (painter->pen().style() != Qt::NoPen)
        painter->drawPolyline(rows.line.data(), rows.lineCount);
}

void KvTraceView::fillCurve(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                            const QRectF &canvasRect, QPolygonF &polygon) const
{
    if (brush().style() == Qt::NoBrush)
        return;
    const double base = xMap.transform(baseline());
    if (!(base < canvasRect.right()))
        return;
    dropHiddenRuns(polygon, base);
    painter->save();
    painter->setClipRect(QRectF(QPointF(qMax(canvasRect.left(), base), canvasRect.top()),
                                canvasRect.bottomRight()),
                         Qt::IntersectClip);
    QwtPlotCurve::fillCurve(painter, xMap, yMap, canvasRect, polygon);
    painter->restore();
}
