#include "KvDisplayDefine.h"
#include "KvSectionPlot.h"
#include "KvTestRegistry.h"
#include "KvTraceController.h"
#include "KvTraceModel.h"
#include "KvTraceView.h"

#include <QPainter>
#include <QTest>

#include <cmath>

#include <qwt_painter.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>

namespace {

// The fill alone, called as the plot would call it.
class FillProbe : public KvTraceView
{
public:
    using KvTraceView::fillCurve;
};

// A lobe of +0.5 at 40-80 ms and one of -0.5 at 120-160 ms, 1 ms sampling over 0-200 ms.
QVector<double> twoLobes()
{
    QVector<double> samples(201, 0.0);
    for (int t = 40; t <= 80; ++t)
        samples[t] = 0.5;
    for (int t = 120; t <= 160; ++t)
        samples[t] = -0.5;
    return samples;
}

// One trace in column 0, at scale 1, truncated, shown from 0 to \a end ms.
class Trace
{
public:
    Trace(const QVector<double> &samples, const QVector2D &range, int end)
        : m_controller(new KvTraceModel(KvTraceIdHeader(), samples), QStringLiteral("trace_0"))
    {
        m_controller.traceModel()->setTimeRange(range);
        KvDisplayDefine display;
        display.end_time = end;
        m_controller.setDisplayDefine(display);
        m_controller.setScale(1.0f);
        m_controller.itemView();
        m_controller.update();
    }

    KvTraceView *view() { return static_cast<KvTraceView *>(m_controller.itemView()); }

private:
    KvTraceController m_controller;
};

// The leftmost and the rightmost black pixel of row \a y, or (-1, -1).
QPair<int, int> blackExtent(const QImage &image, int y)
{
    int left = -1;
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (isBlack(image, QPoint(x, y))) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    return qMakePair(left, right);
}

} // namespace

class TestKvTraceView : public QObject
{
    Q_OBJECT

private slots:
    void isAHorizontalTraceCurve();
    void fillsOnlyRightOfTheBaseline_data();
    void fillsOnlyRightOfTheBaseline();
    void rendersPositiveLobesFilled_data();
    void rendersPositiveLobesFilled();
    void denseSamplesKeepTheirShape_data();
    void denseSamplesKeepTheirShape();
    void drawsTheVisiblePartOfALongTrace();
    void fillEndsWithTheData_data();
    void fillEndsWithTheData();
    void reducedLineKeepsTheExtremesOfEveryRow();
    void lineByRowsCoversThePixelsOfTheFullPolyline_data();
    void lineByRowsCoversThePixelsOfTheFullPolyline();
};

void TestKvTraceView::isAHorizontalTraceCurve()
{
    KvTraceView view;
    QCOMPARE(view.title().text(), QStringLiteral("trace"));
    QCOMPARE(view.name(), QStringLiteral("trace"));
    QCOMPARE(view.orientation(), Qt::Horizontal);
}

void TestKvTraceView::fillsOnlyRightOfTheBaseline_data()
{
    QTest::addColumn<double>("baseline");
    QTest::addColumn<bool>("brush");
    QTest::addColumn<int>("firstFilled");
    // x 0 ... 2 over 100 pixels; the polygon covers pixels 20 ... 79.
    QTest::newRow("baseline inside") << 1.0 << true << 50;
    QTest::newRow("baseline left of the canvas") << -1.0 << true << 20;
    QTest::newRow("baseline at the right edge") << 2.0 << true << -1;
    QTest::newRow("baseline beyond the right edge") << 3.0 << true << -1;
    QTest::newRow("no brush") << 1.0 << false << -1;
}

void TestKvTraceView::fillsOnlyRightOfTheBaseline()
{
    QFETCH(double, baseline);
    QFETCH(bool, brush);
    QFETCH(int, firstFilled);
    FillProbe view;
    view.setBaseline(baseline);
    if (brush)
        view.setBrush(QBrush(Qt::black));
    QwtScaleMap xMap;
    xMap.setScaleInterval(0, 2);
    xMap.setPaintInterval(0, 100);
    QwtScaleMap yMap;
    yMap.setScaleInterval(0, 100);
    yMap.setPaintInterval(0, 100);

    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPolygonF polygon(QRectF(20, 10, 60, 80));
    view.fillCurve(&painter, xMap, yMap, QRectF(0, 0, 100, 100), polygon);
    painter.end();

    int first = -1;
    for (int x = 0; x < 100 && first < 0; ++x)
        first = isBlack(image, QPoint(x, 50)) ? x : -1;
    QCOMPARE(first, firstFilled);
    if (firstFilled >= 0)
        QVERIFY(isBlack(image, QPoint(78, 50)));
}

void TestKvTraceView::rendersPositiveLobesFilled_data()
{
    QTest::addColumn<int>("ratio");
    // At one device pixel a pixel the fill is drawn row by row, else as a polygon.
    QTest::newRow("rows") << 1;
    QTest::newRow("polygon") << 2;
}

void TestKvTraceView::rendersPositiveLobesFilled()
{
    QFETCH(int, ratio);
    KvSectionPlot plot(0, 2, 0, 200);
    Trace trace(twoLobes(), QVector2D(0, 200), 200);
    trace.view()->attach(&plot);
    const QImage image = plot.render(QSize(200, 400), ratio);
    KvSectionPlot::save(image, QStringLiteral("trace-view-lobes-%1x.png").arg(ratio));

    // Column width 100 pixels, baseline at pixel 100, 2 pixels a millisecond.
    const QRect rightOfPositive(QPoint(110, 2 * 45), QPoint(140, 2 * 75));
    QCOMPARE(blackPixels(image, rightOfPositive),
             rightOfPositive.width() * rightOfPositive.height());
    QCOMPARE(blackPixels(image, QRect(QPoint(60, 2 * 45), QPoint(90, 2 * 75))), 0);
    QCOMPARE(blackPixels(image, QRect(QPoint(60, 2 * 125), QPoint(90, 2 * 155))), 0);
    QCOMPARE(blackPixels(image, QRect(QPoint(110, 2 * 125), QPoint(140, 2 * 155))), 0);
    // The negative lobe is drawn as its outline, half a column left of the baseline.
    QVERIFY(blackPixels(image, QRect(QPoint(47, 2 * 125), QPoint(53, 2 * 155))) > 0);
    // Nothing outside the lobes but the baseline.
    QCOMPARE(blackPixels(image, QRect(QPoint(0, 2 * 90), QPoint(95, 2 * 110))), 0);
    QCOMPARE(blackPixels(image, QRect(QPoint(105, 2 * 90), QPoint(199, 2 * 110))), 0);
}

void TestKvTraceView::denseSamplesKeepTheirShape_data()
{
    QTest::addColumn<int>("ratio");
    QTest::newRow("rows") << 1;
    QTest::newRow("polygon") << 2;
}

void TestKvTraceView::denseSamplesKeepTheirShape()
{
    QFETCH(int, ratio);
    // Ten samples a pixel row: a 40 ms sine of half a column over 400 rows.
    QVector<double> samples(4001);
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = 0.5 * std::sin(2 * M_PI * i / 400.0);
    KvSectionPlot plot(0, 2, 0, 400);
    Trace trace(samples, QVector2D(0, 400), 400);
    trace.view()->attach(&plot);
    const QImage image = plot.render(QSize(200, 400), ratio);
    KvSectionPlot::save(image, QStringLiteral("trace-view-dense-%1x.png").arg(ratio));

    // Row y is at y ms. The fill of a row reaches about as far as the sine does near it.
    const auto sine = [](double ms) { return 50 * std::sin(2 * M_PI * ms / 40.0); };
    for (int y = 2; y < 398; ++y) {
        double low = sine(y - 1);
        double high = low;
        for (double ms = y - 1; ms <= y + 1; ms += 0.1) {
            low = qMin(low, sine(ms));
            high = qMax(high, sine(ms));
        }
        int right = 100;
        while (right < 199 && isBlack(image, QPoint((right + 1) * ratio, y * ratio)))
            ++right;
        const QByteArray row = QByteArray::number(y);
        if (low > 3) {
            QVERIFY2(right - 100 >= low - 1.5 && right - 100 <= high + 1.5, row.constData());
            const int solid = int(low) - 2;
            QCOMPARE(blackPixels(image, QRect(101, y, solid, 1)), solid);
        } else if (high < -3) {
            QVERIFY2(right == 100, row.constData());
            // The outline lies where the sine does.
            QVERIFY2(blackPixels(image, QRect(QPoint(100 + int(low) - 2, y),
                                              QPoint(100 + int(high) + 2, y)))
                         > 0,
                     row.constData());
        }
    }
}

void TestKvTraceView::drawsTheVisiblePartOfALongTrace()
{
    // 20 ... 60 ms of the two lobes, 10 rows a millisecond: the positive lobe fills from
    // row 200 down.
    KvSectionPlot plot(0, 2, 20, 60);
    Trace trace(twoLobes(), QVector2D(0, 200), 200);
    trace.view()->attach(&plot);
    const QImage image = plot.render(QSize(200, 400));
    KvSectionPlot::save(image, QStringLiteral("trace-view-window.png"));
    const QRect lobe(QPoint(110, 220), QPoint(140, 399));
    QCOMPARE(blackPixels(image, lobe), lobe.width() * lobe.height());
    QCOMPARE(blackPixels(image, QRect(QPoint(105, 0), QPoint(199, 180))), 0);
    QCOMPARE(blackPixels(image, QRect(QPoint(0, 0), QPoint(95, 399))), 0);
}

void TestKvTraceView::fillEndsWithTheData_data()
{
    QTest::addColumn<int>("ratio");
    QTest::newRow("rows") << 1;
    QTest::newRow("polygon") << 2;
}

void TestKvTraceView::fillEndsWithTheData()
{
    // A trace of 0 ... 100 ms that ends inside a lobe, shown to 1000 ms on 100 rows: its last
    // samples and the step back to the baseline share row 10, and the baseline runs on below.
    QFETCH(int, ratio);
    QVector<double> samples(101, 0.0);
    for (int t = 60; t <= 100; ++t)
        samples[t] = 0.5;
    KvSectionPlot plot(0, 2, 0, 1000);
    Trace trace(samples, QVector2D(0, 100), 1000);
    trace.view()->attach(&plot);
    const QImage image = plot.render(QSize(200, 100), ratio);
    KvSectionPlot::save(image, QStringLiteral("trace-view-cut-lobe-%1x.png").arg(ratio));

    const QRect lobe(QPoint(110, 7), QPoint(140, 9));
    QCOMPARE(blackPixels(image, lobe), lobe.width() * lobe.height());
    QCOMPARE(blackPixels(image, QRect(QPoint(103, 12), QPoint(199, 99))), 0);
}

void TestKvTraceView::reducedLineKeepsTheExtremesOfEveryRow()
{
    // Ten samples a row of a wiggle that jumps about within a row. The line drawn from two
    // points a row covers the leftmost and the rightmost sample of every row, as the full
    // polyline does, and reaches no farther than the full polyline on the rows around.
    QVector<double> samples(4001);
    quint32 state = 12345;
    for (int i = 0; i < samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = double(state >> 8) / (1 << 24);
        samples[i] = 0.4 * std::sin(2 * M_PI * i / 600.0) + 0.1 * noise;
    }
    KvSectionPlot plot(0, 2, 0, 400);
    Trace trace(samples, QVector2D(0, 400), 400);
    trace.view()->setBrush(Qt::NoBrush);
    trace.view()->attach(&plot);
    const QImage reduced = plot.render(QSize(200, 400));
    KvSectionPlot::save(reduced, QStringLiteral("trace-view-reduced-line.png"));
    trace.view()->detach();

    // The same points through a plain curve: as a full polyline, and as dots.
    QVector<QPointF> points;
    for (size_t i = 0; i < trace.view()->dataSize(); ++i)
        points.append(trace.view()->sample(i));
    QwtPlotCurve plain;
    plain.setSamples(points);
    plain.setPen(trace.view()->pen());
    plain.attach(&plot);
    const QImage full = plot.render(QSize(200, 400));
    plain.setStyle(QwtPlotCurve::Dots);
    const QImage dots = plot.render(QSize(200, 400));
    plain.detach();

    int same = 0;
    for (int y = 0; y < 400; ++y) {
        const QPair<int, int> line = blackExtent(reduced, y);
        const QPair<int, int> inner = blackExtent(dots, y);
        const QByteArray row = QByteArray::number(y);
        QVERIFY2(inner.first >= 0, row.constData());
        QVERIFY2(line.first <= inner.first && line.second >= inner.second, row.constData());
        // An edge to a neighbouring row starts from that row's end, not from the point the
        // full polyline takes, and reaches no farther than the ends of the two rows, but for
        // the pixel by which the raster engine may place the end of a slanted edge.
        QPair<int, int> outer = blackExtent(full, y);
        for (int near = qMax(0, y - 1); near <= qMin(399, y + 1); ++near) {
            outer.first = qMin(outer.first, blackExtent(full, near).first);
            outer.second = qMax(outer.second, blackExtent(full, near).second);
        }
        QVERIFY2(line.first >= outer.first - 1 && line.second <= outer.second + 1,
                 row.constData());
        same += line == blackExtent(full, y) ? 1 : 0;
    }
    // Most rows come out alike (248 of 400 here).
    QVERIFY2(same > 200, QByteArray::number(same).constData());
}

void TestKvTraceView::lineByRowsCoversThePixelsOfTheFullPolyline_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<int>("alike");
    // Over 400 rows: a sample every 4 rows with wide swings (edges that cross rows slanting
    // both ways), one a row, and 10 and 40 a row (runs within a row). Rows alike here: 180,
    // 223, 373 and 387.
    QTest::newRow("4 rows a sample") << 101 << 0.45 << 160;
    QTest::newRow("1 sample a row") << 401 << 0.3 << 200;
    QTest::newRow("10 samples a row") << 4001 << 0.3 << 350;
    QTest::newRow("40 samples a row") << 16001 << 0.3 << 370;
}

void TestKvTraceView::lineByRowsCoversThePixelsOfTheFullPolyline()
{
    // On a raster image the line is drawn as one rectangle of pixels a row. Against the full
    // polyline drawn by the raster engine: every pixel of either picture has one of the other
    // within a pixel, and no row's ends differ by more than two pixels (the engine adds a
    // pixel of its own at some joins of segments).
    QFETCH(int, samples);
    QFETCH(double, amplitude);
    QFETCH(int, alike);
    QVector<double> values(samples);
    quint32 state = 777;
    for (int i = 0; i < samples; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = double(state >> 8) / (1 << 24) - 0.5;
        values[i] = amplitude * std::sin(2 * M_PI * i * 400.0 / (samples - 1) / 90.0)
                    + 0.2 * amplitude * noise;
    }
    KvSectionPlot plot(0, 2, 0, 400);
    Trace trace(values, QVector2D(0, 400), 400);
    trace.view()->setBrush(Qt::NoBrush);
    trace.view()->attach(&plot);
    const QImage rows = plot.render(QSize(200, 400));
    KvSectionPlot::save(rows, QStringLiteral("trace-view-line-rows-%1.png").arg(samples));
    trace.view()->detach();

    QVector<QPointF> points;
    for (size_t i = 0; i < trace.view()->dataSize(); ++i)
        points.append(trace.view()->sample(i));
    // One polyline, as the view drew it before: Qwt would split it into pieces of 20 points,
    // whose caps add pixels of their own.
    QwtPlotCurve plain;
    plain.setSamples(points);
    plain.setPen(trace.view()->pen());
    plain.attach(&plot);
    const bool splitting = QwtPainter::polylineSplitting();
    QwtPainter::setPolylineSplitting(false);
    const QImage full = plot.render(QSize(200, 400));
    QwtPainter::setPolylineSplitting(splitting);
    KvSectionPlot::save(full, QStringLiteral("trace-view-line-full-%1.png").arg(samples));
    plain.detach();

    const auto nearBlack = [](const QImage &image, int x, int y) {
        return blackPixels(image, QRect(x - 1, y - 1, 3, 3) & image.rect()) > 0;
    };
    int same = 0;
    for (int y = 0; y < 400; ++y) {
        const QPair<int, int> drawn = blackExtent(rows, y);
        const QPair<int, int> expected = blackExtent(full, y);
        const QByteArray row = QByteArray::number(y);
        QVERIFY2((drawn.first < 0) == (expected.first < 0), row.constData());
        QVERIFY2(qAbs(drawn.first - expected.first) <= 2, row.constData());
        QVERIFY2(qAbs(drawn.second - expected.second) <= 2, row.constData());
        same += drawn == expected ? 1 : 0;
        for (int x = 0; x < 200; ++x) {
            if (isBlack(rows, QPoint(x, y)))
                QVERIFY2(nearBlack(full, x, y), row.constData());
            if (isBlack(full, QPoint(x, y)))
                QVERIFY2(nearBlack(rows, x, y), row.constData());
        }
    }
    QVERIFY2(same >= alike, QByteArray::number(same).constData());
}

KV_TEST_MAIN(TestKvTraceView)
#include "TestKvTraceView.moc"
