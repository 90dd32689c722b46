#include "KvTraceController.h"

#include "KvDisplayDefine.h"
#include "KvTraceModel.h"
#include "KvTraceView.h"

#include <QBrush>

#include <cmath>
#include <limits>

namespace {

// A rounded sample position as an index within 0 ... limit, so that no value beyond an int
// is converted.
int boundedIndex(double value, int limit)
{
    return int(qBound(0.0, value, double(limit)));
}

// A sample that is no number (a damaged float in the file) is drawn as silence.
inline double finiteOrZero(double value)
{
    return std::fabs(value) <= std::numeric_limits<double>::max() ? value : 0.0;
}

} // namespace

class KvTraceControllerPrivate
{
public:
    KvTraceControllerPrivate(KvTraceController *owner, KvTraceModel *model)
        : owner(owner)
        , model(model)
    {
    }

    void rebuild();

    KvTraceController *owner;
    KvTraceModel *model;
    QScopedPointer<KvTraceView> view;
    int index = 0;
    float scale = 3.0f;
    float offset = 0.0f;
    QVector2D valueRange;
};

void KvTraceControllerPrivate::rebuild()
{
    if (!view)
        return;
    QVector<QPointF> points = owner->takeCurve();
    owner->curvePoints(points);
    owner->showCurve(points);
}

KvTraceController::KvTraceController(KvTraceModel *model, const QString &name)
    : KvAbstractItemController(model, name)
    , d(new KvTraceControllerPrivate(this, model))
{
}

KvTraceController::~KvTraceController() = default;

KvAbstractItemView *KvTraceController::itemView()
{
    if (!d->view)
        d->view.reset(new KvTraceView(QStringLiteral("trace")));
    return d->view.data();
}

KvTraceModel *KvTraceController::traceModel() const
{
    return d->model;
}

int KvTraceController::index() const
{
    return d->index;
}

void KvTraceController::setIndex(int index)
{
    if (index == d->index)
        return;
    d->index = index;
    d->rebuild();
}

float KvTraceController::scale() const
{
    return d->scale;
}

void KvTraceController::setScale(float scale)
{
    if (scale == d->scale)
        return;
    d->scale = scale;
    d->rebuild();
}

float KvTraceController::offset() const
{
    return d->offset;
}

void KvTraceController::setOffset(float offset)
{
    if (offset == d->offset)
        return;
    d->offset = offset;
    d->rebuild();
}

const QVector2D &KvTraceController::valueRange() const
{
    return d->valueRange;
}

void KvTraceController::setValueRange(const QVector2D &range)
{
    if (range == d->valueRange)
        return;
    d->valueRange = range;
    d->rebuild();
}

void KvTraceController::curvePoints(QVector<QPointF> &points) const
{
    const KvDisplayDefine &display = displayDefine();
    const double x0 = d->index + 1;
    const double top = display.start_time;
    const double bottom = display.end_time;
    static const QVector<double> none;
    const QVector<double> &samples = d->model ? d->model->data() : none;
    const int n = samples.size();
    const QVector2D range = d->model ? d->model->timeRange() : QVector2D();
    const float dt = n > 1 ? (range.y() - range.x()) / float(n - 1) : 0.0f;
    const float offset = d->offset;
    if (n < 2 || dt == 0.0f || !std::isfinite(dt) || !std::isfinite(offset)) {
        points.resize(2);
        points[0] = QPointF(x0, top);
        points[1] = QPointF(x0, bottom);
        return;
    }

    // The samples whose shifted times stay inside the time range.
    const int i0 = boundedIndex(std::ceil(-double(offset) / dt), n);
    const int i1 = qMax(i0, boundedIndex(std::floor((double(range.y() - range.x()) - offset) / dt),
                                         n - 1));
    const float t0 = range.x() + offset;
    points.resize(i1 - i0 + 4);
    points[0] = QPointF(x0, top);
    points[1] = QPointF(x0, double(i0) * dt + t0);
    points[i1 - i0 + 2] = QPointF(x0, double(i1) * dt + t0);
    points[i1 - i0 + 3] = QPointF(x0, bottom);

    const double *values = samples.constData() + i0;
    QPointF *out = points.data() + 2;
    const double scale = d->scale;
    const double step = dt;
    const int count = i1 - i0;
    // Selections in place of branches, and the clipping decided once, so that the compiler
    // can build the points several at a time.
    if (display.truncated) {
        for (int k = 0; k < count; ++k) {
            const double a = finiteOrZero(scale * values[k]);
            out[k] = QPointF(x0 + qBound(-1.0, a, 1.0), double(i0 + k) * step + t0);
        }
    } else {
        for (int k = 0; k < count; ++k)
            out[k] = QPointF(x0 + finiteOrZero(scale * values[k]), double(i0 + k) * step + t0);
    }
}

QVector<QPointF> KvTraceController::takeCurve()
{
    return d->view ? d->view->takeSamples() : QVector<QPointF>();
}

void KvTraceController::showCurve(const QVector<QPointF> &points)
{
    if (!d->view)
        return;
    d->view->setSamples(points);
    d->view->setBrush(QBrush(Qt::black));
    d->view->setBaseline(d->index + 1);
}

void KvTraceController::update()
{
    d->rebuild();
}
