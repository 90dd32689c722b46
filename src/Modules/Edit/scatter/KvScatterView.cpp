#include "KvScatterView.h"

#include "KvScatterViewPicker.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>
#include <qwt_series_data.h>

#include <cmath>
#include <vector>

namespace {

const double CanvasRadius = 5.0;

// The bounding rectangle of the points whose coordinates are both finite: a damaged record
// with a NaN or infinite time would otherwise take the scales with it.
QRectF finiteBounds(const QPolygonF &points)
{
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    bool any = false;
    for (const QPointF &p : points) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        if (!any) {
            left = right = p.x();
            top = bottom = p.y();
            any = true;
            continue;
        }
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// A run of points of a buffer that outlives the curve showing it. The recolouring of a drag
// rewrites one buffer in place instead of handing the curves new copies of a million points.
class PointRun : public QwtSeriesData<QPointF>
{
public:
    PointRun(const QVector<QPointF> &buffer, int first, int count)
        : m_points(buffer.constData() + first)
        , m_count(size_t(count))
    {
    }

    size_t size() const override { return m_count; }
    QPointF sample(size_t i) const override { return m_points[i]; }
    QRectF boundingRect() const override
    {
        if (d_boundingRect.width() < 0.0)
            d_boundingRect = qwtBoundingRect(*this);
        return d_boundingRect;
    }

private:
    const QPointF *m_points;
    size_t m_count;
};

void setUpCurve(QwtPlotCurve &curve, const QColor &colour, QwtPlot *plot)
{
    curve.setPen(colour, 0.0, Qt::SolidLine);
    curve.setStyle(QwtPlotCurve::Dots);
    curve.setRenderThreadCount(0);
    curve.attach(plot);
}

} // namespace

class KvScatterViewPrivate
{
public:
    explicit KvScatterViewPrivate(KvScatterView *owner)
        : owner(owner)
    {
    }
    ~KvScatterViewPrivate() { delete picker; }

    void scaleAxes(const QRectF &rect);
    void setScale(int axis, double from, double to);

    KvScatterView *owner;
    KvScatterViewPicker *picker = nullptr;
    QPolygonF points;
    //! The points regrouped by the last selection, those inside first, each group in the
    //! order of the points; the curves show its two runs. Never shared, so never copied.
    QVector<QPointF> grouped;
    std::vector<unsigned char> inside;
    // After the buffer, so that the curves go first.
    QwtPlotCurve unselected;
    QwtPlotCurve selected;
};

void KvScatterViewPrivate::scaleAxes(const QRectF &rect)
{
    setScale(QwtPlot::xTop, rect.left(), rect.right());
    setScale(QwtPlot::xBottom, rect.left(), rect.right());
    setScale(QwtPlot::yLeft, rect.top(), rect.bottom());
    setScale(QwtPlot::yRight, rect.top(), rect.bottom());
}

void KvScatterViewPrivate::setScale(int axis, double from, double to)
{
    // Qwt's scale engine turns a zero-width interval into an empty division at 0, which
    // would move a single point off the canvas; the division is then given as it is.
    if (from == to)
        owner->setAxisScaleDiv(axis, QwtScaleDiv(from, to));
    else
        owner->setAxisScale(axis, from, to, 0.0);
}

KvScatterView::KvScatterView(QWidget *parent)
    : QwtPlot(parent)
    , d(new KvScatterViewPrivate(this))
{
    for (int axis : {xTop, yLeft, yRight, xBottom}) {
        enableAxis(axis);
        axisWidget(axis)->setMargin(0);
    }
    d->scaleAxes(QRectF(0.0, 0.0, 100.0, 100.0));
    setAxisTitle(xTop, tr("Offset(m)"));
    setAxisTitle(xBottom, tr("Offset(m)"));
    setAxisTitle(yLeft, tr("FB Time(ms)"));
    setAxisTitle(yRight, tr("FB Time(ms)"));

    setCanvasBackground(QBrush(Qt::white));
    canvas()->setCursor(Qt::ArrowCursor);
    if (auto *plotCanvas = qobject_cast<QwtPlotCanvas *>(canvas()))
        plotCanvas->setBorderRadius(CanvasRadius);

    setUpCurve(d->unselected, QColor(QStringLiteral("Purple")), this);
    setUpCurve(d->selected, QColor(Qt::blue), this);

    d->picker = new KvScatterViewPicker(this);
    connect(d->picker, &KvScatterViewPicker::selected, this, &KvScatterView::slotSelected);
}

KvScatterView::~KvScatterView() = default;

void KvScatterView::setSamples(const QPolygonF &points)
{
    d->scaleAxes(finiteBounds(points));
    d->points = points;
    d->unselected.setSamples(points);
    d->selected.setSamples(QVector<QPointF>());
    d->picker->reset();
    replot();
}

void KvScatterView::slotSelected(const QPolygonF &polygon)
{
    if (polygon.size() < 3)
        return;
    const QPolygonF &points = d->points;
    const int n = points.size();
    d->inside.resize(size_t(n));
    unsigned char *inside = d->inside.data();
    // A point outside the polygon's band of times crosses none of its edges, so the test
    // would find it outside too; NaN times fail the comparison in the same way.
    const QRectF bounds = polygon.boundingRect();
    const double top = bounds.top();
    const double bottom = bounds.bottom();
    int selected = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF &p = points[i];
        inside[i] = p.y() >= top && p.y() < bottom && polygon.containsPoint(p, Qt::WindingFill);
        selected += inside[i];
    }
    d->grouped.resize(n);
    QPointF *grouped = d->grouped.data();
    int in = 0;
    int out = selected;
    for (int i = 0; i < n; ++i)
        grouped[inside[i] ? in++ : out++] = points[i];
    d->selected.setData(new PointRun(d->grouped, 0, selected));
    d->unselected.setData(new PointRun(d->grouped, selected, n - selected));
}
