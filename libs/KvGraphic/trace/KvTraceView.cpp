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

    bool isLinear() const { return m_linear; }

    //! The linear form alone, for loops the compiler can vectorise.
    double linear(double value) const { return m_p1 + (value - m_s1) * m_scale; }

    double operator()(double value) const
    {
        return m_linear ? linear(value) : m_map.transform(value);
    }

private:
    const QwtScaleMap &m_map;
    bool m_linear;
    double m_p1;
    double m_s1;
    double m_scale;
};

// The arrays of one drawing thread, kept between curves: a screen draws hundreds of curves,
// and arrays of each curve's size, allocated and zeroed, cost more than the reduction.
struct RowPoints
{
    //! The points in pixels, and the canvas row of each (Above, Below off the canvas).
    std::vector<double> x;
    std::vector<double> y;
    std::vector<int> row;
    //! The reduced polyline in its two forms.
    std::vector<QPointF> line;
    std::vector<QPointF> fill;
    int lineCount = 0;
    int fillCount = 0;
    //! Of fillRows(): how far right each canvas row is filled, and its lines or rectangles.
    std::vector<double> reach;
    std::vector<QLineF> spans;
    std::vector<QRect> rects;

    void reserve(int count)
    {
        if (x.size() >= size_t(count))
            return;
        x.resize(size_t(count));
        y.resize(size_t(count));
        row.resize(size_t(count));
        line.resize(size_t(count));
        fill.resize(size_t(count));
    }
};

// The pixels of the points and their canvas rows, each in a loop of its own over plain
// arrays: loops the compiler vectorises, where one loop that also follows the runs of rows
// is bound by its branches.
void mapToRows(const QPointF *points, int count, const QwtScaleMap &xMap,
               const QwtScaleMap &yMap, bool align, const QRectF &canvas, RowPoints &rows)
{
    double *xs = rows.x.data();
    double *ys = rows.y.data();
    int *at = rows.row.data();
    const PixelMap mapX(xMap);
    const PixelMap mapY(yMap);
    if (mapX.isLinear() && mapY.isLinear()) {
        for (int i = 0; i < count; ++i) {
            xs[i] = mapX.linear(points[i].x());
            ys[i] = mapY.linear(points[i].y());
        }
    } else {
        for (int i = 0; i < count; ++i) {
            xs[i] = mapX(points[i].x());
            ys[i] = mapY(points[i].y());
        }
    }
    if (align) {
        for (int i = 0; i < count; ++i) {
            xs[i] = qRound(xs[i]);
            ys[i] = qRound(ys[i]);
        }
    }
    const double top = canvas.top();
    const double bottom = canvas.bottom();
    for (int i = 0; i < count; ++i) {
        const double y = ys[i];
        at[i] = y < top ? Above : y > bottom ? Below : int(y);
    }
}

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
    rows.reserve(count);
    mapToRows(points, count, xMap, yMap, align, canvas, rows);
    const double *xs = rows.x.data();
    const double *ys = rows.y.data();
    const int *at = rows.row.data();
    QPointF *lineOut = rows.line.data();
    QPointF *fillOut = rows.fill.data();
    const auto point = [xs, ys](int i) { return QPointF(xs[i], ys[i]); };

    for (int first = 0; first < count;) {
        const int row = at[first];
        // The first leftmost and the first rightmost point of the run.
        int left = first;
        int right = first;
        double leftX = xs[first];
        double rightX = xs[first];
        int end = first + 1;
        for (; end < count && at[end] == row; ++end) {
            const double x = xs[end];
            left = x < leftX ? end : left;
            leftX = x < leftX ? x : leftX;
            right = x > rightX ? end : right;
            rightX = x > rightX ? x : rightX;
        }
        const int last = end - 1;
        if (row == Above || row == Below) {
            *lineOut++ = point(first);
            *fillOut++ = point(first);
            if (last > first) {
                *lineOut++ = point(last);
                *fillOut++ = point(last);
            }
        } else {
            if (left < right)
                *lineOut++ = point(left);
            *lineOut++ = point(right);
            if (left > right)
                *lineOut++ = point(left);
            if (right > first)
                *fillOut++ = point(first);
            *fillOut++ = point(right);
            if (right < last)
                *fillOut++ = point(last);
        }
        first = end;
    }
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

// The fill right of the baseline as one horizontal span a canvas row, from the baseline to
// the rightmost point of the outline on that row (interpolated between points farther
// apart than a row). The same pixels as the polygon at a fraction of its cost: the raster
// engine fills a tall polygon scanline by scanline, which is what costs.
void fillRows(QPainter *painter, RowPoints &points, double base, const QRectF &canvas,
              const QColor &colour)
{
    const QPointF *outline = points.fill.data();
    const int count = points.fillCount;
    const int top = int(std::ceil(canvas.top()));
    const int rows = int(std::ceil(canvas.bottom())) - top;
    if (rows <= 0 || count == 0)
        return;
    points.reach.assign(size_t(rows), base);
    double *reach = points.reach.data();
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
    const double left = qMax(base, canvas.left());
    painter->save();
    if (painter->testRenderHint(QPainter::Antialiasing)) {
        std::vector<QLineF> &spans = points.spans;
        spans.clear();
        for (int r = 0; r < rows; ++r) {
            if (reach[r] > base)
                spans.emplace_back(left, top + r, reach[r], top + r);
        }
        painter->setPen(QPen(colour, 0));
        painter->drawLines(spans.data(), int(spans.size()));
    } else {
        // The pixels of an aliased one-pixel line from x1 to x2, floor(x1) to floor(x2), as
        // rectangles: the raster engine fills those at memory speed, where it steps along
        // each line.
        std::vector<QRect> &rects = points.rects;
        rects.clear();
        const int from = int(std::floor(left));
        for (int r = 0; r < rows; ++r) {
            const int to = int(std::floor(reach[r]));
            if (reach[r] > base && to >= from)
                rects.emplace_back(from, top + r, to - from + 1, 1);
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRects(rects.data(), int(rects.size()));
    }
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
            fillRows(painter, rows, align ? qRound(base) : base, canvasRect, fill.color());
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
