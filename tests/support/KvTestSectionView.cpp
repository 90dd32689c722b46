/*
 * Draws synthetic shot gathers as wiggle curves on the canvas and rebuilds every curve on each
 * redraw. The constructor sets the dynamic properties, then calls prepare() and the first redraw.
 * Slider moves, display-definition changes and changes of "FBVisible" each call redraw(). redraw()
 * deletes the old curves and builds new ones from m_start and the current display definition.
 */
#include "KvTestSectionView.h"

#include "KvAbstractJob.h"
#include "KvCanvas.h"

#include <QDynamicPropertyChangeEvent>
#include <QPen>
#include <QVector>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <cmath>

namespace {

// Time step in ms between the points of each drawn curve.
const double SampleMs = 4.0;
const int TracesPerShot = 120;

//! A Ricker wavelet of 18 Hz at \a t ms.
double ricker(double t)
{
    // a is pi times 18 Hz times t in seconds; the wavelet peaks at 1 for t = 0 and falls off on
    // both sides.
    const double a = M_PI * 18.0 * t / 1000.0;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

//! Two-way times at zero offset and velocities of two flat reflectors.
const double Reflectors[][2] = {{700.0, 2200.0}, {1300.0, 2600.0}};

} // namespace

KvTestSectionView::KvTestSectionView(const Options &options)
    : m_options(options)
{
    setProperty("SegyFile", options.segyFile);
    if (!options.fbFile.isEmpty()) {
        setProperty("FBFile", options.fbFile);
        setProperty("FBVisible", true);
    }
    if (KvAbstractJob *job = delegateJob())
        job->setTaskName(description());
    prepare();
    redraw();
}

KvTestSectionView::~KvTestSectionView() = default;

QString KvTestSectionView::description() const
{
    return m_options.description;
}

bool KvTestSectionView::saveable() const
{
    return m_options.saveable;
}

bool KvTestSectionView::editable() const
{
    return m_options.editable;
}

int KvTestSectionView::shownCurves() const
{
    int shown = 0;
    // Counts only curves attached to a plot.
    for (const QwtPlotCurve *curve : m_curves)
        shown += curve->plot() ? 1 : 0;
    return shown;
}

void KvTestSectionView::save()
{
    ++m_saves;
}

KvAuxiliaryFileParser *KvTestSectionView::auxiliaryFileParser() const
{
    return nullptr;
}

int KvTestSectionView::startIdx() const
{
    return m_start;
}

int KvTestSectionView::indexCount() const
{
    return m_options.traces;
}

void KvTestSectionView::displayDefineChanged()
{
    KvSectionViewController::displayDefineChanged();
    redraw();
}

void KvTestSectionView::on_traceSlider_valueChanged(int value)
{
    m_start = value;
    redraw();
}

bool KvTestSectionView::event(QEvent *event)
{
    // Only a change of "FBVisible" redraws here, because redraw() adds or leaves out the pick
    // marks according to that property.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "FBVisible")
        redraw();
    return KvSectionViewController::event(event);
}

double KvTestSectionView::offset(int trace)
{
    // Example: trace 130 is channel 10, so offset = 25 * |10 - 60| = 1250 m; channel 60 sits at
    // the source, offset 0.
    const int channel = trace % TracesPerShot;
    return 25.0 * std::abs(channel - TracesPerShot / 2);
}

double KvTestSectionView::arrival(int trace) const
{
    // A 60 ms delay plus travel at the view's velocity: 1250 m at 1800 m/s gives 60 + 694 = about
    // 754 ms.
    return 60.0 + 1000.0 * offset(trace) / m_options.velocity;
}

void KvTestSectionView::redraw()
{
    qDeleteAll(m_curves);
    m_curves.clear();
    const KvDisplayDefine &define = displayDefine();
    // Stops at the last trace: with 600 traces, start 500 and 300 a screen, only 100 traces
    // remain.
    const int count = qMin(define.trace_number_per_screen, m_options.traces - m_start);
    // Negative polarity flips the sign of every wiggle.
    const double gain = define.amplitude_gain * (define.negative_polarity ? -0.8 : 0.8);
    // One trace in four keeps the picture readable at 300 traces a screen.
    for (int i = 0; i < count; i += 4) {
        const int trace = m_start + i;
        QVector<QPointF> points;
        for (double t = define.start_time; t <= define.end_time; t += SampleMs) {
            double amplitude = ricker(t - arrival(trace));
            for (const auto &reflector : Reflectors) {
                // x is 2000 * offset / velocity, the two-way horizontal time in ms, so time =
                // sqrt(t0^2 + x^2) is a moveout hyperbola that equals t0 at zero offset.
                const double x = offset(trace) / reflector[1] * 2000.0;
                const double time = std::sqrt(reflector[0] * reflector[0] + x * x);
                amplitude += 0.6 * ricker(t - time);
            }
            // Each trace swings around column 1 + i, the same x at which its pick mark is drawn.
            const double x = 1 + i + 3.0 * gain * amplitude;
            points << QPointF(x, t);
        }
        auto *curve = new QwtPlotCurve;
        curve->setPen(QPen(Qt::black, 0));
        curve->setSamples(points);
        curve->attach(canvas());
        m_curves << curve;
    }
    if (property("FBVisible").toBool()) {
        QVector<QPointF> picks;
        // Uses the same every-fourth step and column as the wiggles, one mark per drawn trace at
        // its first-arrival time.
        for (int i = 0; i < count; i += 4)
            picks << QPointF(1 + i, arrival(m_start + i));
        auto *marks = new QwtPlotCurve;
        // NoCurve leaves only the symbols, drawn as red dots.
        marks->setStyle(QwtPlotCurve::NoCurve);
        marks->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::red), QPen(Qt::red),
                                       QSize(5, 5)));
        marks->setSamples(picks);
        marks->attach(canvas());
        m_curves << marks;
    }
    canvas()->replot();
}
