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
    //! Consecutive points on one canvas row, or above or below the canvas, and their extent.
    struct Run
    {
        int row;
        int first;
        int last;
        double left;
        double right;
    };

    //! The points in pixels, and the canvas row of each (Above, Below off the canvas).
    std::vector<double> x;
    std::vector<double> y;
    std::vector<int> row;
    //! Whether the runs' rows follow one another one way, so that each row holds one run.
    bool monotone = false;
    //! The reduced polyline in its two forms.
    std::vector<QPointF> line;
    std::vector<QPointF> fill;
    int lineCount = 0;
    int fillCount = 0;
    //! The runs of consecutive points on one row, in their order.
    std::vector<Run> runs;
    int runCount = 0;
    //! Of fillReach(): how far right each canvas row is filled, and its lines or rectangles.
    std::vector<double> reach;
    std::vector<QLineF> spans;
    std::vector<QRect> rects;
    //! Of lineRows(): the first and the last column the line covers on each canvas row.
    std::vector<int> lineFirst;
    std::vector<int> lineLast;

    void reserve(int count)
    {
        if (x.size() >= size_t(count))
            return;
        x.resize(size_t(count));
        y.resize(size_t(count));
        row.resize(size_t(count));
        line.resize(size_t(count));
        fill.resize(size_t(count));
        runs.resize(size_t(count));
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
        // qRound() in a form the compiler vectorises, bounded to the int range it converts
        // through.
        const auto round = [](double value) {
            const double t = qBound(-1e9, value, 1e9) + 0.5;
            const double whole = double(int(t));
            return whole > t ? whole - 1 : whole;
        };
        for (int i = 0; i < count; ++i) {
            xs[i] = round(xs[i]);
            ys[i] = round(ys[i]);
        }
    }
    // A y that is no number counts as above the canvas.
    const double top = canvas.top();
    const double bottom = canvas.bottom();
    for (int i = 0; i < count; ++i) {
        const double y = ys[i];
        const double row = !(y >= top) ? double(Above) : y > bottom ? double(Below) : y;
        at[i] = int(row);
    }
}

// The pixels of a polyline in two forms. Of each run of points on one pixel row the line
// keeps the first, the leftmost, the rightmost and the last, in their order: the row holds
// what the run covers, and the edges to the neighbouring rows are those of the full
// polyline. The fill keeps the rightmost, since nothing left of it on that row is filled
// but what the baseline reaches, and the run's first and last points, which the edges to the
// neighbouring runs start from: those edges cross every row up to the next run, as a
// trace's closing drop to the baseline does. Of a run above or below the canvas both keep
// its first and last point: what lies between them is not seen.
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
    RowPoints::Run *runOut = rows.runs.data();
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
        *runOut++ = {row, first, last, leftX, rightX};
        if (row == Above || row == Below) {
            *lineOut++ = point(first);
            *fillOut++ = point(first);
            if (last > first) {
                *lineOut++ = point(last);
                *fillOut++ = point(last);
            }
        } else {
            const int early = qMin(left, right);
            const int late = qMax(left, right);
            *lineOut++ = point(first);
            if (early > first)
                *lineOut++ = point(early);
            if (late > early)
                *lineOut++ = point(late);
            if (last > late)
                *lineOut++ = point(last);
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
    rows.runCount = int(runOut - rows.runs.data());
    int up = 0;
    int down = 0;
    const RowPoints::Run *runs = rows.runs.data();
    for (int k = 1; k < rows.runCount; ++k) {
        up += runs[k].row > runs[k - 1].row ? 1 : 0;
        down += runs[k].row < runs[k - 1].row ? 1 : 0;
    }
    rows.monotone = up == 0 || down == 0;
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

// Whether the painter's pen draws aliased lines one pixel wide in one colour, as the raster
// engine's cosmetic stroker does at its own resolution.
bool drawsThinSolidLines(QPainter *painter)
{
    const QPen pen = painter->pen();
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern
           && pen.widthF() <= 1.0 && !painter->testRenderHint(QPainter::Antialiasing);
}

// floor() of a value within the int range, without a library call.
int floorInt(double value)
{
    const int i = int(value);
    return value < i ? i - 1 : i;
}

// The canvas rows and columns a row-by-row drawing covers.
struct CanvasPixels
{
    explicit CanvasPixels(const QRectF &canvas)
        : top(int(std::ceil(canvas.top())))
        , rows(int(std::ceil(canvas.bottom())) - top)
        , left(int(std::floor(canvas.left())))
        , right(int(std::ceil(canvas.right())) - 1)
    {
    }

    int top;
    int rows;
    int left;
    int right;
};

// How far right the fill reaches on each canvas row, from the baseline to the rightmost
// point of the outline on that row, or to where an edge from one run to the next crosses the
// row's top (between points farther apart than a row). The edges within a run reach no
// farther than its rightmost point.
void fillReach(RowPoints &points, double base, const CanvasPixels &canvas)
{
    const int top = canvas.top;
    const int rows = canvas.rows;
    points.reach.assign(size_t(rows), base);
    double *reach = points.reach.data();
    const auto extend = [reach, top, rows](int row, double x) {
        const unsigned r = unsigned(row) - unsigned(top);
        if (r < unsigned(rows) && x > reach[r])
            reach[r] = x;
    };
    const double *xs = points.x.data();
    const double *ys = points.y.data();
    const RowPoints::Run *runs = points.runs.data();
    for (int k = 0; k < points.runCount; ++k) {
        extend(runs[k].row, runs[k].right);
        if (k == 0)
            continue;
        const QPointF p(xs[runs[k - 1].last], ys[runs[k - 1].last]);
        const QPointF q(xs[runs[k].first], ys[runs[k].first]);
        const double low = qMax(std::ceil(qMin(p.y(), q.y())), double(top));
        const double high = qMin(std::floor(qMax(p.y(), q.y())), double(top + rows - 1));
        for (double row = low; row <= high; ++row)
            extend(int(row), p.x() + (q.x() - p.x()) * (row - p.y()) / (q.y() - p.y()));
    }
}

// The pixels the raster engine's aliased one-pixel line through the points covers, as the
// first and the last column of each canvas row. Points that run one way in y meet each row
// in one run, whose segments cover its extent; the segment from one run to the next is
// stepped as the engine steps it, along its longer axis from pixel centre to pixel centre,
// taking the pixel the shorter axis falls in. The same pixels but for the one by which the
// engine may join two segments.
void lineRows(RowPoints &points, const CanvasPixels &canvas)
{
    const int top = canvas.top;
    const int rows = canvas.rows;
    points.lineFirst.assign(size_t(rows), INT_MAX);
    points.lineLast.assign(size_t(rows), INT_MIN);
    int *firsts = points.lineFirst.data();
    int *lasts = points.lineLast.data();
    // Rows above and below the canvas (Above, Below) fall out as large unsigned offsets.
    const auto cover = [firsts, lasts, top, rows](int row, int from, int to) {
        const unsigned r = unsigned(row) - unsigned(top);
        if (r < unsigned(rows)) {
            firsts[r] = qMin(firsts[r], from);
            lasts[r] = qMax(lasts[r], to);
        }
    };
    // Far points bounded just outside the canvas, within the int range.
    const double lowX = canvas.left - 1.0;
    const double highX = canvas.right + 2.0;
    const double lowY = top - 1.0;
    const double highY = top + rows + 1.0;
    const auto column = [lowX, highX](double x) { return floorInt(qBound(lowX, x, highX)); };
    const auto row = [lowY, highY](double y) { return floorInt(qBound(lowY, y, highY)); };

    const double *xs = points.x.data();
    const double *ys = points.y.data();
    const RowPoints::Run *runs = points.runs.data();
    for (int k = 0; k < points.runCount; ++k) {
        const RowPoints::Run &run = runs[k];
        cover(run.row, column(run.left), column(run.right));
        if (k == 0)
            continue;
        const int from = runs[k - 1].last;
        const double x0 = xs[from];
        const double y0 = ys[from];
        const double dx = xs[run.first] - x0;
        const double dy = ys[run.first] - y0;
        if (std::abs(dy) > std::abs(dx)) {
            // One pixel a row, where the segment crosses the row's centre line.
            const int first = qMax(row(qMin(y0, y0 + dy) + 0.5), top);
            const int end = qMin(row(qMax(y0, y0 + dy) + 0.5), top + rows);
            const double slope = dx / dy;
            for (int j = first; j < end; ++j) {
                const int c = column(x0 + (j + 0.5 - y0) * slope);
                cover(j, c, c);
            }
        } else if (dx != 0) {
            // One pixel a column, where the segment crosses the column's centre line.
            const int first = qMax(column(qMin(x0, x0 + dx) + 0.5), canvas.left);
            const int end = qMin(column(qMax(x0, x0 + dx) + 0.5), canvas.right + 1);
            const double slope = dy / dx;
            for (int c = first; c < end; ++c)
                cover(row(y0 + (c + 0.5 - x0) * slope), c, c);
        }
    }
}

// The fill's row spans as the pixels of an aliased one-pixel line from x1 to x2, floor(x1)
// to floor(x2), and the line's pixels beside them; one rectangle a row where the two touch
// and share a colour. The raster engine fills rectangles at memory speed, where it steps
// along each line, and a tall polygon costs it a scanline a row.
void drawRows(QPainter *painter, RowPoints &points, double base, const CanvasPixels &canvas,
              const QColor *fillColour, const QColor *lineColour)
{
    const int left = canvas.left;
    const int right = canvas.right;
    const int from = int(std::floor(qBound(double(left), base, right + 1.0)));
    const double *reach = fillColour ? points.reach.data() : nullptr;
    const int *firsts = lineColour ? points.lineFirst.data() : nullptr;
    const int *lasts = lineColour ? points.lineLast.data() : nullptr;
    const bool merged = fillColour && lineColour && *fillColour == *lineColour
                        && fillColour->alpha() == 255;
    // The fill's rectangles from the front, the line's apart from the back.
    points.rects.resize(size_t(2 * canvas.rows));
    QRect *fills = points.rects.data();
    QRect *lines = fills + 2 * canvas.rows;
    QRect *const lineEnd = lines;
    const auto add = [left, right](QRect *&out, int y, int first, int last) {
        first = qMax(first, left);
        last = qMin(last, right);
        if (first <= last)
            *out++ = QRect(first, y, last - first + 1, 1);
    };
    const auto addLine = [left, right, &lines](int y, int first, int last) {
        first = qMax(first, left);
        last = qMin(last, right);
        if (first <= last)
            *--lines = QRect(first, y, last - first + 1, 1);
    };
    for (int r = 0; r < canvas.rows; ++r) {
        const int y = canvas.top + r;
        // floor() of the reach, bounded just outside the canvas.
        const int to = reach && reach[r] > base
                           ? int(std::floor(qMin(reach[r], right + 1.0)))
                           : INT_MIN;
        const bool filled = to >= from;
        const bool drawn = firsts && firsts[r] <= lasts[r];
        if (merged && drawn && (!filled || (firsts[r] <= to + 1 && lasts[r] >= from - 1))) {
            add(fills, y, filled ? qMin(from, firsts[r]) : firsts[r],
                filled ? qMax(to, lasts[r]) : lasts[r]);
            continue;
        }
        if (filled)
            add(fills, y, from, to);
        if (drawn)
            addLine(y, firsts[r], lasts[r]);
    }
    painter->save();
    painter->setPen(Qt::NoPen);
    QRect *const begin = points.rects.data();
    if (fills > begin) {
        painter->setBrush(*(fillColour ? fillColour : lineColour));
        painter->drawRects(begin, int(fills - begin));
    }
    if (lines < lineEnd) {
        painter->setBrush(*lineColour);
        painter->drawRects(lines, int(lineEnd - lines));
    }
    painter->restore();
}

// The fill right of the baseline as one horizontal line a canvas row, for painters that
// antialias: the same pixels as the polygon at a fraction of its cost.
void fillSpans(QPainter *painter, RowPoints &points, double base, const CanvasPixels &canvas,
               const QColor &colour, const QRectF &canvasRect)
{
    const double *reach = points.reach.data();
    const double left = qMax(base, canvasRect.left());
    std::vector<QLineF> &spans = points.spans;
    spans.clear();
    for (int r = 0; r < canvas.rows; ++r) {
        if (reach[r] > base)
            spans.emplace_back(left, canvas.top + r, reach[r], canvas.top + r);
    }
    painter->save();
    painter->setPen(QPen(colour, 0));
    painter->drawLines(spans.data(), int(spans.size()));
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
    const bool devicePixels = drawsDevicePixels(painter);
    const CanvasPixels pixels(canvasRect);
    const double base = xMap.transform(baseline());
    const double alignedBase = align ? qRound(base) : base;
    const bool fillByRows = fill.style() == Qt::SolidPattern && devicePixels;
    const bool rowFill = fillByRows && base < canvasRect.right() && pixels.rows > 0
                         && rows.fillCount > 0;
    const bool line = painter->pen().style() != Qt::NoPen;
    const bool rowLine = line && devicePixels && rows.monotone && drawsThinSolidLines(painter)
                         && pixels.rows > 0 && rows.lineCount > 0;
    if (rowFill)
        fillReach(rows, alignedBase, pixels);
    if (rowLine)
        lineRows(rows, pixels);

    const QColor fillColour = fill.color();
    const QColor lineColour = painter->pen().color();
    const bool aliased = !painter->testRenderHint(QPainter::Antialiasing);
    if (rowFill && aliased) {
        drawRows(painter, rows, alignedBase, pixels, &fillColour, rowLine ? &lineColour : nullptr);
    } else {
        if (rowFill) {
            fillSpans(painter, rows, alignedBase, pixels, fillColour, canvasRect);
        } else if (!fillByRows && fill.style() != Qt::NoBrush && fill.color().alpha() > 0) {
            QPolygonF outline(
                QVector<QPointF>(rows.fill.data(), rows.fill.data() + rows.fillCount));
            fillCurve(painter, xMap, yMap, canvasRect, outline);
        }
        if (rowLine)
            drawRows(painter, rows, alignedBase, pixels, nullptr, &lineColour);
    }
    if (line && !rowLine)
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
