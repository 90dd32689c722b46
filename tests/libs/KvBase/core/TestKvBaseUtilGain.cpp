/*
 * Checks the automatic gain control applied to lists of traces, and the polyline reduction. Each
 * sample is divided by the root mean square of a window of 2h + 1 squared samples centred on it.
 * Here h is half the window length in samples, at least 1 and at most the trace length, and the
 * trace is mirrored at both ends so every window is full. Two local models give the expected
 * values: referenceAgc sums every window afresh in long double, while singleTraceAgc keeps one
 * running sum per trace. The batched code must match the first within a tolerance and the second
 * bit for bit.
 */
#include "KvBaseUtil.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "KvTestRegistry.h"

class TestKvBaseUtilGain : public QObject
{
    Q_OBJECT

private slots:
    void qAGC_data();
    void qAGC();
    void qAGCOfManyTracesMatchesEachTraceAlone();
    void qAGCSkipsEmptyTraces();
    void qAGCStaysFiniteAfterALoudStretch();
    void qAGCGivesTheBitsOfTheTraceByTraceLoop_data();
    void qAGCGivesTheBitsOfTheTraceByTraceLoop();
    void reducePolygon_data();
    void reducePolygon();
};

namespace {

// Gain of one trace straight from the definition: every window summed afresh over the trace
// mirrored at both ends, in long double.
QVector<double> referenceAgc(const QVector<double> &x, int h)
{
    const int n = x.size();
    // e holds the h squares of x[h-1] down to x[0], then the n squares, then the squares of x[n-1]
    // down to x[n-h]; this needs h ≤ n. For x = {1, 2} and h = 2, e is 4 1 1 4 4 1.
    QVector<long double> e;
    for (int i = 0; i < h; ++i)
        e.append((long double)x[h - 1 - i] * x[h - 1 - i]);
    for (double v : x)
        e.append((long double)v * v);
    for (int i = 0; i < h; ++i)
        e.append((long double)x[n - 1 - i] * x[n - 1 - i]);
    QVector<double> out;
    for (int j = 0; j < n; ++j) {
        long double sum = 0;
        // The window of sample j runs from e[j] to e[j + 2h], with x[j] itself at e[j + h] in the
        // middle.
        for (int k = j; k <= j + 2 * h; ++k)
            sum += e[k];
        // A silent window gives 0 rather than a division by zero.
        out.append(sum == 0 ? 0.0 : double(x[j] / std::sqrt(sum / (2 * h + 1))));
    }
    return out;
}

// The gain as it was computed before traces were gained in batches: trace by trace, one
// sample after another.
void singleTraceAgc(QVector<double> &x, int windowLength, short interval)
{
    const int n = x.size();
    // An empty trace or a zero interval leaves the trace as it is, and it keeps the division below
    // from ever seeing zero.
    if (n == 0 || interval == 0)
        return;
    const int w = windowLength / interval;
    // windowLength / interval is the window in samples. Halving it, then clamping to at least 1
    // and at most n, gives h. With 20 and 4, w is 5 and h is 2.
    const int h = qMin(qMax(w / 2, 1), n);
    std::vector<double> e(size_t(n + 2 * h));
    for (int i = 0; i < h; ++i) {
        e[i] = x[h - 1 - i] * x[h - 1 - i];
        e[h + n + i] = x[n - 1 - i] * x[n - 1 - i];
    }
    for (int i = 0; i < n; ++i)
        e[h + i] = x[i] * x[i];
    // e[0] enters the sum twice. The clamped subtraction at j = 0 takes one copy back, so the
    // first window is e[0] to e[2h], and each later step drops e[j - 1] and adds e[2h + j].
    double sum = e[0];
    for (int i = 0; i < 2 * h; ++i)
        sum += e[i];
    const int span = 2 * h + 1;
    for (int j = 0; j < n; ++j) {
        sum -= e[qMax(j - 1, 0)];
        sum += e[2 * h + j];
        // The mean and its square root are rounded to float. A zero mean fails the test below and
        // gives 0, and so does a NaN mean.
        const float mean = float(sum / span);
        x[j] = mean > 0 ? x[j] / double(std::sqrt(mean)) : 0.0;
    }
}

QPolygonF poly(const QVector<QPointF> &points)
{
    return QPolygonF(points);
}

void compareSamples(const QVector<double> &actual, const QVector<double> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QVERIFY2(std::isfinite(actual[i]), qPrintable(QStringLiteral("sample %1").arg(i)));
        // The mean and its root are taken in single precision.
        QVERIFY2(std::fabs(actual[i] - expected[i]) <= 1e-6 * qMax(1.0, std::fabs(expected[i])),
                 qPrintable(QStringLiteral("sample %1: %2, expected %3")
                                .arg(i)
                                .arg(actual[i], 0, 'g', 17)
                                .arg(expected[i], 0, 'g', 17)));
    }
}

} // namespace

void TestKvBaseUtilGain::qAGC_data()
{
    QTest::addColumn<QVector<double>>("trace");
    QTest::addColumn<int>("windowLength");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QVector<double>>("expected");

    // Values worked out by hand from the mirrored squares.
    QTest::newRow("20 at 4: a 5-sample window")
        << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8} << 20 << 4
        << QVector<double>{0.5129891760425771, 0.8032193289024989, 0.9045340337332909,
                           0.9428090415820635, 0.9622504486493763, 0.9733285267845753,
                           1.0145993123917847, 1.1051579279910753};
    // Window 4 at interval 4 is one sample, so w / 2 is 0 and h is raised to 1, giving a 3-sample
    // window. Sample 0 sees 1 + 1 + 4, a mean of 2, so its result is 1 / sqrt(2) ≈ 0.7071.
    QTest::newRow("4 at 4: a 3-sample window")
        << QVector<double>{1, -2, 3, -4, 5} << 4 << 4
        << QVector<double>{0.7071067811865475, -0.9258200997725514, 0.9649012813540154,
                           -0.9797958971132712, 1.0660035817780522};
    // 8 at 4 gives h = 1. The last window is 0 + 9 + 9, with x[3] mirrored onto itself. The zero
    // samples stay 0 whatever their window holds.
    QTest::newRow("0 0 0 3: only its own window is loud")
        << QVector<double>{0, 0, 0, 3} << 8 << 4
        << QVector<double>{0, 0, 0, 3 / std::sqrt((0 + 9 + 9) / 3.0)};
    // 40 at 4 asks for h = 5, but the trace has two samples, so h is 2. The mirrored energies are
    // 4 1 1 4 4 1, giving windows of 14 and 11, each divided by 5.
    QTest::newRow("shorter than the half window: 2n + 1 mirrored values")
        << QVector<double>{1, 2} << 40 << 4
        << QVector<double>{1 / std::sqrt(14 / 5.0), 2 / std::sqrt(11 / 5.0)};
    QTest::newRow("all zero stays zero") << QVector<double>(6, 0.0) << 20 << 4
                                         << QVector<double>(6, 0.0);
    // Interval 0 leaves the trace untouched.
    QTest::newRow("interval 0 leaves the trace") << QVector<double>{1, 2, 3} << 20 << 0
                                                 << QVector<double>{1, 2, 3};
}

void TestKvBaseUtilGain::qAGC()
{
    QFETCH(QVector<double>, trace);
    QFETCH(int, windowLength);
    QFETCH(int, interval);
    QFETCH(QVector<double>, expected);
    // qAGC works in place on a list of traces, so the single trace is wrapped in a list of one.
    QVector<QVector<double>> traces{trace};
    KvBaseUtil::qAGC(traces, windowLength, short(interval));
    compareSamples(traces.first(), expected);
}

void TestKvBaseUtilGain::qAGCGivesTheBitsOfTheTraceByTraceLoop_data()
{
    QTest::addColumn<QVector<int>>("lengths");
    QTest::addColumn<int>("windowLength");

    QTest::newRow("one trace") << QVector<int>{1000} << 800;
    QTest::newRow("a batch and a rest of three") << QVector<int>(7, 333) << 500;
    QTest::newRow("batches of four, odd length") << QVector<int>(12, 1001) << 40;
    // Window 4000 would mean h = 2000; the 9-sample traces clamp it to 9.
    QTest::newRow("window longer than the traces") << QVector<int>(5, 9) << 4000;
    // For one-sample traces h is clamped to 1, so all three energies in the window are the same
    // square.
    QTest::newRow("one-sample traces") << QVector<int>(6, 1) << 8;
    // Lengths vary within the list and include an empty trace between non-empty ones.
    QTest::newRow("lengths change inside a batch")
        << QVector<int>{50, 50, 50, 70, 70, 0, 70, 70, 70, 70, 3} << 30;
}

void TestKvBaseUtilGain::qAGCGivesTheBitsOfTheTraceByTraceLoop()
{
    // Batching reorders no operation of a trace and every one is correctly rounded, so the
    // vector path gives the scalar loop's bits, loud, silent and damaged samples alike.
    QFETCH(QVector<int>, lengths);
    QFETCH(int, windowLength);
    QVector<QVector<double>> traces;
    for (int t = 0; t < lengths.size(); ++t) {
        QVector<double> trace(lengths.at(t));
        for (int i = 0; i < trace.size(); ++i)
            trace[i] = std::sin(0.013 * i * (t + 3)) * std::exp(-0.002 * i) * 1e3 * (t + 1);
        // A silent stretch longer than some windows, then a damaged and a huge sample.
        if (trace.size() > 20) {
            // The silent run starts at index 5 and is n / 3 long, so the damaged sample at 7 + n/3
            // and the 1e300 at 8 + n/3 stay inside the trace. For n = 50 they sit at 23 and 24.
            // Squaring 1e300 overflows to infinity.
            const int silent = trace.size() / 3;
            std::fill(trace.begin() + 5, trace.begin() + 5 + silent, 0.0);
            // Odd traces get a NaN, even traces an infinity.
            trace[7 + silent] = t % 2 ? std::nan("") : std::numeric_limits<double>::infinity();
            trace[8 + silent] = 1e300;
        }
        traces.append(trace);
    }
    QVector<QVector<double>> expected = traces;
    for (QVector<double> &trace : expected)
        singleTraceAgc(trace, windowLength, 1);
    KvBaseUtil::qAGC(traces, windowLength, 1);
    for (int t = 0; t < traces.size(); ++t) {
        QCOMPARE(traces.at(t).size(), expected.at(t).size());
        for (int i = 0; i < traces.at(t).size(); ++i) {
            // memcmp compares bits. A NaN must equal the same NaN, which == never allows, and -0
            // and +0 count as different.
            QVERIFY2(std::memcmp(&traces.at(t).at(i), &expected.at(t).at(i), sizeof(double))
                         == 0,
                     qPrintable(QStringLiteral("trace %1 sample %2: %3, expected %4")
                                    .arg(t)
                                    .arg(i)
                                    .arg(traces.at(t).at(i), 0, 'g', 17)
                                    .arg(expected.at(t).at(i), 0, 'g', 17)));
        }
    }
}

void TestKvBaseUtilGain::qAGCOfManyTracesMatchesEachTraceAlone()
{
    QVector<QVector<double>> traces;
    for (int t = 0; t < 64; ++t) {
        QVector<double> trace;
        for (int i = 0; i < 500; ++i)
            trace.append(std::sin(0.05 * i * (t + 1)) * std::exp(-0.004 * i) * (t + 1));
        traces.append(trace);
    }
    const QVector<QVector<double>> input = traces;
    // Window 100 at interval 2 is 50 samples, so h = 25, the half window passed to the reference.
    KvBaseUtil::qAGC(traces, 100, 2);
    for (int t = 0; t < traces.size(); ++t)
        compareSamples(traces[t], referenceAgc(input[t], 25));
}

void TestKvBaseUtilGain::qAGCSkipsEmptyTraces()
{
    QVector<QVector<double>> traces{{1, 2, 3}, {}, {4, 5, 6}};
    // 8 at 4 gives h = 1, the value handed to referenceAgc.
    KvBaseUtil::qAGC(traces, 8, 4);
    QVERIFY(traces[1].isEmpty());
    compareSamples(traces[2], referenceAgc({4, 5, 6}, 1));

    QVector<QVector<double>> emptyFirst{{}, {4, 5, 6}};
    KvBaseUtil::qAGC(emptyFirst, 8, 4);
    QCOMPARE(emptyFirst[1], (QVector<double>{4, 5, 6}));

    // An empty list must be accepted and stay empty.
    QVector<QVector<double>> none;
    KvBaseUtil::qAGC(none, 8, 4);
    QVERIFY(none.isEmpty());
}

void TestKvBaseUtilGain::qAGCStaysFiniteAfterALoudStretch()
{
    // A burst of 1e4 over a quiet tail of 1e-3: a single-precision running sum loses the tail
    // against the burst's squares and comes out below zero when the burst leaves the window
    // (180 of these samples became NaN). A double sum keeps the tail to a fraction of a percent.
    QVector<double> trace;
    for (int i = 0; i < 300; ++i)
        trace.append(i >= 100 && i < 110 ? 10000.0 * (i % 2 ? -1 : 1) * (1 + 0.37 * (i % 7))
                                         : 1e-3 * std::sin(0.3 * i));
    QVector<QVector<double>> traces{trace};
    // 40 at interval 2 is a 20-sample window, so h = 10 for the reference.
    KvBaseUtil::qAGC(traces, 40, 2);
    const QVector<double> expected = referenceAgc(trace, 10);
    for (int i = 0; i < trace.size(); ++i) {
        QVERIFY2(std::isfinite(traces[0][i]), qPrintable(QStringLiteral("sample %1").arg(i)));
        QVERIFY2(std::fabs(traces[0][i] - expected[i]) <= 1e-2 * qMax(1.0, std::fabs(expected[i])),
                 qPrintable(QStringLiteral("sample %1: %2, expected %3")
                                .arg(i)
                                .arg(traces[0][i])
                                .arg(expected[i])));
    }
}

// A point is kept when its squared distance exceeds the squared tolerance, as the tent rows show.
// In the two-bumps row, (3, 5) splits first. Then (2, 0), about 1.7 from the chord from (0, 0) to
// (3, 5), stays, while (1, 0.2), 0.2 from its chord, is dropped.
void TestKvBaseUtilGain::reducePolygon_data()
{
    QTest::addColumn<QPolygonF>("polyline");
    QTest::addColumn<float>("tolerance");
    QTest::addColumn<QPolygonF>("expected");

    // Every point on y = 2x + 1 lies on the chord between the ends, so only the ends remain.
    QPolygonF line;
    for (int i = 0; i < 10; ++i)
        line << QPointF(i, 2 * i + 1);
    // The apex of the tent is 2 from its base, a squared distance of 4.
    const QPolygonF tent = poly({{0, 0}, {1, 2}, {2, 0}});
    QTest::newRow("straight line keeps its ends") << line << 0.01f
                                                  << poly({{0, 1}, {9, 19}});
    // Inputs of fewer than three points come back unchanged.
    QTest::newRow("two points") << poly({{0, 0}, {5, 5}}) << 1.0f
                                << poly({{0, 0}, {5, 5}});
    QTest::newRow("one point") << poly({{3, 4}}) << 1.0f << poly({{3, 4}});
    QTest::newRow("empty") << QPolygonF() << 1.0f << QPolygonF();
    QTest::newRow("tent, tolerance 1: distance^2 4 > 1") << tent << 1.0f << tent;
    QTest::newRow("tent, tolerance 3: distance^2 4 < 9") << tent << 3.0f
                                                         << poly({{0, 0}, {2, 0}});
    // The farthest point splits the line; each half is simplified on its own.
    QTest::newRow("two bumps, the smaller dropped")
        << poly({{0, 0}, {1, 0.2}, {2, 0}, {3, 5}, {4, 0}}) << 1.0f
        << poly({{0, 0}, {2, 0}, {3, 5}, {4, 0}});
    // (-3, 0) lies on the line through the ends but 3 beyond (0, 0). Its distance is therefore 3,
    // squared 9, which is above 4, so it stays.
    QTest::newRow("beyond the ends the distance is to the end point")
        << poly({{0, 0}, {-3, 0}, {1, 0}}) << 2.0f << poly({{0, 0}, {-3, 0}, {1, 0}});
}

void TestKvBaseUtilGain::reducePolygon()
{
    QFETCH(QPolygonF, polyline);
    QFETCH(float, tolerance);
    QFETCH(QPolygonF, expected);
    QCOMPARE(KvBaseUtil::reducePolygon(polyline, tolerance), expected);
}

KV_TEST_MAIN(TestKvBaseUtilGain)
#include "TestKvBaseUtilGain.moc"
