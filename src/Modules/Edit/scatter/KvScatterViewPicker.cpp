#include "KvScatterViewPicker.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_symbol.h>

#include <QMouseEvent>

#include <cmath>
#include <optional>

namespace {

const double PickRadius = 10.0;
// Beyond every pixel distance: closestPoint leaves it as it is when there is no vertex.
const double FarAway = 1e11;
const QSize VertexSize(8, 8);
const QColor OutlineFill(240, 240, 240, 200);
const int OutlineWidth = 3;

// The distance of p to the edge from a to b along the perpendicular, in single precision;
// none when the foot of the perpendicular lies beyond the edge. An edge between two equal
// vertices has no direction and so no distance: its unit vector would be NaN.
std::optional<float> edgeDistance(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const float ax = float(a.x());
    const float ay = float(a.y());
    const float ex = float(b.x()) - ax;
    const float ey = float(b.y()) - ay;
    const float length = std::sqrt(ex * ex + ey * ey);
    if (!(length > 0.0f) || !std::isfinite(length))
        return std::nullopt;
    const float ux = ex / length;
    const float uy = ey / length;
    const float vx = float(p.x()) - ax;
    const float vy = float(p.y()) - ay;
    const float t = vx * ux + vy * uy;
    if (t < 0.0f || t > length)
        return std::nullopt;
    const float dx = vx - t * ux;
    const float dy = vy - t * uy;
    return std::sqrt(dx * dx + dy * dy);
}

// Where p goes among the vertices: appended to up to two of them, else after the nearest
// edge that has a distance (the later edge among equal distances), else after the last.
int insertionIndex(const QPolygonF &vertices, const QPointF &p)
{
    const int n = vertices.size();
    if (n <= 2)
        return n;
    int nearest = -1;
    float best = 0.0f;
    for (int j = 0; j < n; ++j) {
        const std::optional<float> distance = edgeDistance(vertices[j], vertices[(j + 1) % n], p);
        if (distance && (nearest < 0 || *distance <= best)) {
            best = *distance;
            nearest = j;
        }
    }
    return nearest < 0 ? n : nearest + 1;
}

} // namespace

class KvScatterViewPickerPrivate
{
public:
    KvScatterViewPickerPrivate(KvScatterViewPicker *owner, QwtPlot *plot);
    ~KvScatterViewPickerPrivate() { delete vertexCurve; }

    //! Called once the picker is complete: the canvas hands it events at once (a cursor change).
    void watchCanvas();
    void createItems();

    QPolygonF vertices() const;
    QPointF toPlot(const QPoint &pos) const;
    void press(const QMouseEvent &event);
    void move(const QPoint &pos);
    void insert(const QPoint &pos);
    void remove(int index);
    void update(const QPolygonF &vertices);

    KvScatterViewPicker *owner;
    QwtPlot *plot;
    QwtPlotCurve *vertexCurve;
    QwtPlotShapeItem *outline = nullptr;
    int selected = -1;
};

KvScatterViewPickerPrivate::KvScatterViewPickerPrivate(KvScatterViewPicker *owner,
                                                       QwtPlot *plot)
    : owner(owner)
    , plot(plot)
    , vertexCurve(new QwtPlotCurve(QString()))
{
}

void KvScatterViewPickerPrivate::watchCanvas()
{
    QWidget *canvas = plot->canvas();
    canvas->installEventFilter(owner);
    canvas->setFocusPolicy(Qt::StrongFocus);
    canvas->setCursor(Qt::PointingHandCursor);
    if (auto *plotCanvas = qobject_cast<QwtPlotCanvas *>(canvas))
        plotCanvas->setFocusIndicator(QwtPlotCanvas::ItemFocusIndicator);
    canvas->setFocus();
}

void KvScatterViewPickerPrivate::createItems()
{
    outline = new QwtPlotShapeItem(QString());
    outline->setPen(Qt::red, OutlineWidth, Qt::DashLine);
    outline->setBrush(QBrush(OutlineFill));
    outline->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    outline->attach(plot);

    vertexCurve->setStyle(QwtPlotCurve::Dots);
    vertexCurve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::gray), QPen(Qt::red), VertexSize));
    vertexCurve->attach(plot);
}

QPolygonF KvScatterViewPickerPrivate::vertices() const
{
    const QwtSeriesData<QPointF> *samples = vertexCurve->data();
    QPolygonF points;
    points.reserve(int(samples->size()));
    for (size_t i = 0; i < samples->size(); ++i)
        points.append(samples->sample(i));
    return points;
}

QPointF KvScatterViewPickerPrivate::toPlot(const QPoint &pos) const
{
    return QPointF(plot->invTransform(vertexCurve->xAxis(), pos.x()),
                   plot->invTransform(vertexCurve->yAxis(), pos.y()));
}

void KvScatterViewPickerPrivate::press(const QMouseEvent &event)
{
    double distance = FarAway;
    const int index = vertexCurve->closestPoint(event.pos(), &distance);
    selected = index >= 0 && distance < PickRadius ? index : -1;
    if (selected >= 0 && event.button() == Qt::MiddleButton)
        remove(selected);
    else if (selected < 0 && event.button() == Qt::LeftButton
             && event.modifiers() == Qt::ControlModifier)
        insert(event.pos());
}

void KvScatterViewPickerPrivate::move(const QPoint &pos)
{
    QPolygonF points = vertices();
    // After the last vertex was removed the index designates none until the next press.
    if (selected >= 0 && selected < points.size())
        points[selected] = toPlot(pos);
    update(points);
}

void KvScatterViewPickerPrivate::insert(const QPoint &pos)
{
    QPolygonF points = vertices();
    const QPointF p = toPlot(pos);
    points.insert(insertionIndex(points, p), p);
    update(points);
}

void KvScatterViewPickerPrivate::remove(int index)
{
    QPolygonF points = vertices();
    points.remove(index);
    update(points);
}

void KvScatterViewPickerPrivate::update(const QPolygonF &points)
{
    vertexCurve->setSamples(points);
    QPolygonF closed = points;
    if (!points.isEmpty())
        closed.append(points.first());
    outline->setPolygon(closed);
    plot->replot();
    emit owner->selected(closed);
}

KvScatterViewPicker::KvScatterViewPicker(QwtPlot *plot)
    : QObject(plot)
    , d(new KvScatterViewPickerPrivate(this, plot))
{
    if (!plot)
        return;
    d->watchCanvas();
    d->createItems();
}

KvScatterViewPicker::~KvScatterViewPicker() = default;

void KvScatterViewPicker::reset()
{
    d->selected = -1;
    d->vertexCurve->setSamples(QVector<QPointF>());
}

bool KvScatterViewPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (!d->plot || watched != d->plot->canvas())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        d->press(*static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        d->move(static_cast<QMouseEvent *>(event)->pos());
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
