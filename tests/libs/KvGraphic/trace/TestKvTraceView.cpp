#include "KvDisplayDefine.h"
#include "KvSectionPlot.h"
#include "KvTestRegistry.h"
#include "KvTraceController.h"
#include "KvTraceModel.h"
#include "KvTraceView.h"

#include <QPainter>
#include <QTest>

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

} // namespace

class TestKvTraceView : public QObject
{
    Q_OBJECT

private slots:
    void isAHorizontalTraceCurve();
    void fillsOnlyRightOfTheBaseline_data();
    void fillsOnlyRightOfTheBaseline();
    void rendersPositiveLobesFilled();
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

void TestKvTraceView::rendersPositiveLobesFilled()
{
    auto *model = new KvTraceModel(KvTraceIdHeader(), twoLobes());
    model->setTimeRange(QVector2D(0, 200));
    KvTraceController trace(model, QStringLiteral("trace_0"));
    KvDisplayDefine display;
    display.end_time = 200;
    trace.setDisplayDefine(display);
    trace.setScale(1.0f);
    KvSectionPlot plot(0, 2, 0, 200);
    static_cast<KvTraceView *>(trace.itemView())->attach(&plot);
    trace.update();
    const QImage image = plot.render(QSize(200, 400));
    KvSectionPlot::save(image, QStringLiteral("trace-view-lobes.png"));

    // Column width 100 pixels, baseline at pixel 100, 2 pixels a millisecond.
    const QRect rightOfPositive(QPoint(110, 2 * 45), QPoint(140, 2 * 75));
    const QRect leftOfPositive(QPoint(60, 2 * 45), QPoint(90, 2 * 75));
    const QRect leftOfNegative(QPoint(60, 2 * 125), QPoint(90, 2 * 155));
    const QRect rightOfNegative(QPoint(110, 2 * 125), QPoint(140, 2 * 155));
    QCOMPARE(blackPixels(image, rightOfPositive),
             rightOfPositive.width() * rightOfPositive.height());
    QCOMPARE(blackPixels(image, leftOfPositive), 0);
    QCOMPARE(blackPixels(image, leftOfNegative), 0);
    QCOMPARE(blackPixels(image, rightOfNegative), 0);
    // The negative lobe is drawn as its outline, half a column left of the baseline.
    QVERIFY(blackPixels(image, QRect(QPoint(47, 2 * 125), QPoint(53, 2 * 155))) > 50);
    // Nothing outside the lobes but the baseline.
    QCOMPARE(blackPixels(image, QRect(QPoint(0, 2 * 90), QPoint(95, 2 * 110))), 0);
    QCOMPARE(blackPixels(image, QRect(QPoint(105, 2 * 90), QPoint(199, 2 * 110))), 0);
}

KV_TEST_MAIN(TestKvTraceView)
#include "TestKvTraceView.moc"
