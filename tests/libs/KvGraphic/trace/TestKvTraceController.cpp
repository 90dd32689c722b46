/*
 * Checks the curve KvTraceController builds for one trace column. A trace in column n is drawn
 * about a baseline at x = n + 1, each sample at its time plus the offset and at x = baseline +
 * scale * value. When the display is truncated, x is clipped to one column either side. The curve
 * opens and closes with baseline points at the ends of the depth range (0 and 2000 ms with a
 * default KvDisplayDefine) and at the first and last shown sample times, the last sample giving
 * way to the baseline. The helpers create the view before update(), because update() draws nothing
 * while no view exists, and read the points back from it.
 */
#include "KvDisplayDefine.h"
#include "KvTestRegistry.h"
#include "KvTraceController.h"
#include "KvTraceModel.h"
#include "KvTraceView.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// A trace of n samples of value sample(i) over the time range, in column \a index.
std::unique_ptr<KvTraceController> trace(int n, const QVector2D &range, int index = 0,
                                         double (*sample)(int) = nullptr)
{
    // Default values rise by 0.001 a sample, so at the default scale 3 sample i lies 0.003 * i
    // right of the baseline.
    QVector<double> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = sample ? sample(i) : 0.001 * i;
    auto *model = new KvTraceModel(KvTraceIdHeader(), values);
    model->setTimeRange(range);
    auto controller = std::make_unique<KvTraceController>(model, QStringLiteral("trace_0"));
    controller->setIndex(index);
    KvDisplayDefine display;
    display.truncated = false;
    controller->setDisplayDefine(display);
    // The view must exist before update(), or nothing is drawn.
    controller->itemView();
    controller->update();
    return controller;
}

QVector<QPointF> points(KvTraceController &controller)
{
    // The view is taken to be a QwtPlotCurve whose series data holds the built points in order.
    const QwtSeriesData<QPointF> *data = static_cast<QwtPlotCurve *>(controller.itemView())->data();
    QVector<QPointF> out;
    for (size_t i = 0; i < data->size(); ++i)
        out.append(data->sample(i));
    return out;
}

} // namespace

class TestKvTraceController : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheSamplesBetweenTwoBaselinePoints();
    void negativeOffsetHidesTheSamplesAboveTheRange();
    void positiveOffsetHidesTheSamplesBelowTheRange();
    void offsetBeyondTheRangeLeavesTheBaseline();
    void truncationClipsToOneColumn_data();
    void truncationClipsToOneColumn();
    void tooFewSamplesOrNoTimeStepDrawTheBaseline_data();
    void tooFewSamplesOrNoTimeStepDrawTheBaseline();
    void subMillisecondSamplesLieAtTheirTimes();
    void damagedSamplesLieOnTheBaseline();
    void pointsHaveTheBitsOfTheOneByOneFormula_data();
    void pointsHaveTheBitsOfTheOneByOneFormula();
    void setterWithTheCurrentValueKeepsTheCurve();
    void drawsNothingBeforeTheViewExists();
};

void TestKvTraceController::drawsTheSamplesBetweenTwoBaselinePoints()
{
    auto controller = trace(2001, QVector2D(0, 2000), 4);
    const QVector<QPointF> curve = points(*controller);
    // 2001 samples at 1 ms give indexes 0 to 2000: 2000 + 4 points.
    QCOMPARE(curve.size(), 2000 + 4);
    // Column 4 has its baseline at x = 5; points 0 and 1 are the baseline at the depth start and
    // at sample 0's time, and point 2 is sample 0, whose value is 0.
    QCOMPARE(curve.at(0), QPointF(5, 0));
    QCOMPARE(curve.at(1), QPointF(5, 0));
    QCOMPARE(curve.at(2), QPointF(5, 0));
    // Point 12 is sample 10, value 0.010, at scale 3.
    QCOMPARE(curve.at(12), QPointF(5 + 3 * 0.010, 10));
    QCOMPARE(curve.at(2001), QPointF(5 + 3 * 1.999, 1999));
    // The last sample gives way to the return to the baseline.
    QCOMPARE(curve.at(2002), QPointF(5, 2000));
    QCOMPARE(curve.at(2003), QPointF(5, 2000));

    auto *view = static_cast<KvTraceView *>(controller->itemView());
    QCOMPARE(view->title().text(), QStringLiteral("trace"));
    QCOMPARE(view->orientation(), Qt::Horizontal);
    QCOMPARE(view->baseline(), 5.0);
    QCOMPARE(view->brush(), QBrush(Qt::black));
}

void TestKvTraceController::negativeOffsetHidesTheSamplesAboveTheRange()
{
    auto controller = trace(2001, QVector2D(0, 2000));
    controller->setOffset(-100);
    const QVector<QPointF> curve = points(*controller);
    // Samples 0 to 99 fall above 0 ms, leaving indexes 100 to 2000: 1900 + 4 points.
    QCOMPARE(curve.size(), 2000 - 100 + 4);
    QCOMPARE(curve.at(0), QPointF(1, 0));
    QCOMPARE(curve.at(1), QPointF(1, 0));
    // Sample 100 comes first, lifted to 0 ms right after the baseline point.
    QCOMPARE(curve.at(2), QPointF(1 + 3 * 0.100, 0));
    QCOMPARE(curve.at(1901), QPointF(1 + 3 * 1.999, 1899));
    // Sample 2000 moves to 1900 ms and gives way to the baseline; 2000 ms ends the depth range.
    QCOMPARE(curve.at(1902), QPointF(1, 1900));
    QCOMPARE(curve.at(1903), QPointF(1, 2000));
}

void TestKvTraceController::positiveOffsetHidesTheSamplesBelowTheRange()
{
    auto controller = trace(2001, QVector2D(0, 2000));
    controller->setOffset(250);
    const QVector<QPointF> curve = points(*controller);
    // Sample i moves to i + 250 ms, so only samples 0 to 1750 fit by 2000 ms: 1750 + 4 points.
    QCOMPARE(curve.size(), 1750 + 4);
    QCOMPARE(curve.at(1), QPointF(1, 250));
    QCOMPARE(curve.at(2), QPointF(1, 250));
    QCOMPARE(curve.at(1751), QPointF(1 + 3 * 1.749, 1999));
    QCOMPARE(curve.at(1752), QPointF(1, 2000));
}

void TestKvTraceController::offsetBeyondTheRangeLeavesTheBaseline()
{
    for (float offset : {-5000.0f, 5000.0f}) {
        auto controller = trace(2001, QVector2D(0, 2000));
        controller->setOffset(offset);
        const QVector<QPointF> curve = points(*controller);
        // No sample falls inside the range, so only the four baseline points remain.
        QCOMPARE(curve.size(), 4);
        for (const QPointF &point : curve)
            QCOMPARE(point.x(), 1.0);
    }
}

void TestKvTraceController::truncationClipsToOneColumn_data()
{
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<double>("sample");
    QTest::addColumn<double>("drawnAt");
    // At scale 3, 0.5 gives 1.5, clipped to 1; 0.2 gives 0.6, which stays inside the column.
    QTest::newRow("truncated") << true << 0.5 << 1.0;
    QTest::newRow("truncated negative") << true << -0.5 << -1.0;
    QTest::newRow("truncated small") << true << 0.2 << 0.6;
    QTest::newRow("not truncated") << false << 0.5 << 1.5;
}

void TestKvTraceController::truncationClipsToOneColumn()
{
    QFETCH(bool, truncated);
    QFETCH(double, sample);
    QFETCH(double, drawnAt);
    auto *model = new KvTraceModel(KvTraceIdHeader(), QVector<double>(11, sample));
    model->setTimeRange(QVector2D(0, 10));
    KvTraceController controller(model, QStringLiteral("trace_0"));
    KvDisplayDefine display;
    display.truncated = truncated;
    controller.setDisplayDefine(display);
    controller.itemView();
    controller.update();
    // Without a setScale call the scale is 3.
    QCOMPARE(controller.scale(), 3.0f);
    // Point 5 is sample 3, at 3 ms.
    QCOMPARE(points(controller).at(5), QPointF(1 + drawnAt, 3));
}

void TestKvTraceController::tooFewSamplesOrNoTimeStepDrawTheBaseline_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<QVector2D>("range");
    // Each row leaves no usable time step: no sample, one sample, equal ends or an infinite end.
    QTest::newRow("no sample") << 0 << QVector2D(0, 0);
    QTest::newRow("one sample") << 1 << QVector2D(0, 0);
    QTest::newRow("one sample, range") << 1 << QVector2D(0, 100);
    QTest::newRow("zero time step") << 50 << QVector2D(100, 100);
    QTest::newRow("no time range") << 50 << QVector2D(0, std::numeric_limits<float>::infinity());
}

void TestKvTraceController::tooFewSamplesOrNoTimeStepDrawTheBaseline()
{
    QFETCH(int, samples);
    QFETCH(QVector2D, range);
    auto controller = trace(samples, range, 2);
    // Column 2 has its baseline at 3, and only the two depth-range points are drawn.
    QCOMPARE(points(*controller), (QVector<QPointF>{QPointF(3, 0), QPointF(3, 2000)}));
}

void TestKvTraceController::subMillisecondSamplesLieAtTheirTimes()
{
    // 0.25 ms sampling: 801 samples over 0 ... 200 ms.
    auto controller = trace(801, QVector2D(0, 200));
    const QVector<QPointF> curve = points(*controller);
    // 801 samples over 200 ms give a step of 0.25 ms; point 2 + i is sample i at 0.25 * i ms, not
    // rounded to whole milliseconds.
    QCOMPARE(curve.at(2 + 4).y(), 1.0);
    QCOMPARE(curve.at(2 + 401).y(), 100.25);
    QCOMPARE(curve.at(2 + 799).y(), 199.75);
}

void TestKvTraceController::damagedSamplesLieOnTheBaseline()
{
    auto controller = trace(5, QVector2D(0, 4), 0, [](int i) {
        return i == 2 ? std::numeric_limits<double>::quiet_NaN() : 0.1;
    });
    const QVector<QPointF> curve = points(*controller);
    // Sample 1, value 0.1, is drawn 0.3 right of the baseline 1, at 1 ms.
    QCOMPARE(curve.at(3), QPointF(1 + 0.3, 1));
    // The NaN sample 2 lies on the baseline at its own time.
    QCOMPARE(curve.at(4), QPointF(1, 2));
}

void TestKvTraceController::pointsHaveTheBitsOfTheOneByOneFormula_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<float>("offset");
    QTest::newRow("1001 samples") << 1001 << false << 0.0f;
    QTest::newRow("1001 samples, clipped") << 1001 << true << 0.0f;
    QTest::newRow("shifted up by 3.5 samples") << 998 << false << -3.5f;
    QTest::newRow("shifted down, clipped") << 999 << true << 2.25f;
    QTest::newRow("fewer points than a vector") << 5 << false << 0.0f;
}

void TestKvTraceController::pointsHaveTheBitsOfTheOneByOneFormula()
{
    // The points are built several at a time where the processor can; each must be the point
    // of the formula taken one sample at a time, loud, damaged and clipped samples alike.
    QFETCH(int, samples);
    QFETCH(bool, truncated);
    QFETCH(float, offset);
    // Puts NaN, minus infinity and 1e308 among finite values at fixed index patterns.
    const auto sample = [](int i) {
        if (i % 97 == 5)
            return std::numeric_limits<double>::quiet_NaN();
        if (i % 89 == 7)
            return -std::numeric_limits<double>::infinity();
        if (i % 83 == 3)
            return 1e308;
        return std::sin(0.37 * i) * (1 + i % 5) / 3.0;
    };
    QVector<double> values(samples);
    for (int i = 0; i < samples; ++i)
        values[i] = sample(i);
    const QVector2D range(10, 10 + 0.5f * (samples - 1));
    auto *model = new KvTraceModel(KvTraceIdHeader(), values);
    model->setTimeRange(range);
    KvTraceController controller(model, QStringLiteral("trace_0"));
    controller.setIndex(6);
    KvDisplayDefine display;
    display.truncated = truncated;
    controller.setDisplayDefine(display);
    controller.itemView();
    controller.setScale(1.7f);
    controller.setOffset(offset);
    const QVector<QPointF> curve = points(controller);

    // dt and t0 stay in float and are widened only in the expected y below.
    const float dt = (range.y() - range.x()) / float(samples - 1);
    // First shown index: offset -3.5 at dt 0.5 gives ceil(7) = 7; offset 2.25 gives ceil(-4.5) =
    // -4, held to 0.
    const int first = int(std::ceil(-double(offset) / dt) > 0 ? std::ceil(-double(offset) / dt)
                                                               : 0);
    const float t0 = range.x() + offset;
    QVERIFY(curve.size() > 4);
    // The first two and last two points are baseline points; point k is sample first + k - 2.
    for (int k = 2; k < curve.size() - 2; ++k) {
        const int i = first + k - 2;
        // 1e308 * 1.7 stays finite, so only truncation clips it; NaN and minus infinity become 0
        // and lie on the baseline of column 6, at 7.
        double a = double(1.7f) * values.at(i);
        if (!std::isfinite(a))
            a = 0.0;
        if (truncated)
            a = qBound(-1.0, a, 1.0);
        const double expected[] = {7 + a, double(i) * dt + t0};
        const double actual[] = {curve.at(k).x(), curve.at(k).y()};
        // QCOMPARE on doubles allows a small relative difference; memcmp demands identical bits.
        QVERIFY2(std::memcmp(actual, expected, sizeof actual) == 0,
                 qPrintable(QStringLiteral("point %1: (%2, %3), expected (%4, %5)")
                                .arg(k)
                                .arg(actual[0], 0, 'g', 17)
                                .arg(actual[1], 0, 'g', 17)
                                .arg(expected[0], 0, 'g', 17)
                                .arg(expected[1], 0, 'g', 17)));
    }
}

void TestKvTraceController::setterWithTheCurrentValueKeepsTheCurve()
{
    auto controller = trace(101, QVector2D(0, 100));
    auto *view = static_cast<QwtPlotCurve *>(controller->itemView());
    // Whether the curve is built again shows in a view emptied behind the controller's back.
    view->setSamples(QVector<QPointF>());
    // Each setter gets the value already held (scale 3, offset 0, index 0, value range (0, 0)), so
    // none may rebuild the emptied curve.
    controller->setScale(3.0f);
    controller->setOffset(0.0f);
    controller->setIndex(0);
    controller->setValueRange(QVector2D(0, 0));
    QCOMPARE(view->dataSize(), size_t(0));

    // A new scale rebuilds: point 12 is sample 10 at 2 * 0.010.
    controller->setScale(2.0f);
    QCOMPARE(points(*controller).at(12).x(), 1 + 2 * 0.010);
    // No number equals itself, so it always counts as new.
    controller->setOffset(std::numeric_limits<float>::quiet_NaN());
    view->setSamples(QVector<QPointF>());
    controller->setOffset(std::numeric_limits<float>::quiet_NaN());
    // The second NaN offset rebuilt the emptied view, which now holds the two points a NaN offset
    // leaves.
    QCOMPARE(view->dataSize(), size_t(2));
}

void TestKvTraceController::drawsNothingBeforeTheViewExists()
{
    auto *model = new KvTraceModel(KvTraceIdHeader(), QVector<double>(11, 0.1));
    model->setTimeRange(QVector2D(0, 10));
    KvTraceController controller(model, QStringLiteral("trace_0"));
    controller.setIndex(3);
    controller.setScale(1.0f);
    // No view exists yet, so this update draws nothing, and creating the view afterwards does not
    // draw either.
    controller.update();
    auto *view = static_cast<QwtPlotCurve *>(controller.itemView());
    QCOMPARE(view->dataSize(), size_t(0));
    controller.update();
    // 11 samples over 0 to 10 ms give 10 + 4 points; column 3 has its baseline at 4.
    QCOMPARE(view->dataSize(), size_t(10 + 4));
    QCOMPARE(view->baseline(), 4.0);
}

KV_TEST_MAIN(TestKvTraceController)
#include "TestKvTraceController.moc"
