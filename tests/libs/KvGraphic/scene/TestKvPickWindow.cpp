/*
 * Tests KvPickWindow, which lays a window of the given sensitivity around a pick time onto the
 * samples of a trace and reports its first and last sample, interval, start and time window. Rows
 * cover intervals finer and coarser than 1 ms, a zero interval, odd and zero sensitivity, and
 * times before and after the trace.
 */
#include "KvPickWindow.h"
#include "KvTestRegistry.h"

#include <QTest>

#include <limits>

class TestKvPickWindow : public QObject
{
    Q_OBJECT

private slots:
    void laysTheWindowOnTheSamples_data();
    void laysTheWindowOnTheSamples();
    void timeWindowNamesItsSamples_data();
    void timeWindowNamesItsSamples();
};

void TestKvPickWindow::laysTheWindowOnTheSamples_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // 494 ... 510 ms and 492 ... 508 ms.
    QTest::newRow("1 ms") << 503.7 << 1000 << 16 << 2000 << 494 << 510;
    // Same window at 2 ms samples: 492 / 2 = 246 and 508 / 2 = 254.
    QTest::newRow("2 ms") << 503.7 << 2000 << 16 << 2000 << 246 << 254;
    // 495 ... 511 ms and 495.25 ... 511.25 ms: sub-millisecond samples keep their times.
    QTest::newRow("0.5 ms") << 503.7 << 500 << 16 << 4000 << 990 << 1022;
    QTest::newRow("0.25 ms") << 503.7 << 250 << 16 << 4000 << 1981 << 2045;
    // 490 ... 506 ms laid on 3 ms samples: 489 ... 504 ms.
    QTest::newRow("3 ms") << 503.7 << 3000 << 16 << 2000 << 163 << 168;
    // A zero interval gives the 1 ms result and is reported as 1000 us.
    QTest::newRow("no interval reads as 1 ms") << 503.7 << 0 << 16 << 2000 << 494 << 510;
    QTest::newRow("odd sensitivity") << 503.7 << 1000 << 15 << 2000 << 495 << 509;
    // At 5 ms the window start is held at sample 0.
    QTest::newRow("below c + h starts at 0") << 5.0 << 1000 << 16 << 2000 << 0 << 12;
    QTest::newRow("above the trace") << -20.0 << 1000 << 16 << 2000 << 0 << 0;
    // With 1000 samples a time of 5000 ms puts both ends at sample 1000.
    QTest::newRow("below the trace's end") << 5000.0 << 1000 << 16 << 1000 << 1000 << 1000;
    // Without sensitivity the window shrinks to one sample, 502.
    QTest::newRow("no sensitivity") << 503.7 << 1000 << 0 << 2000 << 502 << 502;
}

void TestKvPickWindow::laysTheWindowOnTheSamples()
{
    QFETCH(double, time);
    QFETCH(int, intervalUs);
    QFETCH(int, sensitivity);
    QFETCH(int, samples);
    QFETCH(int, first);
    QFETCH(int, last);
    const KvPickWindow window(time, intervalUs, sensitivity, samples);
    QCOMPARE(window.firstSample(), first);
    QCOMPARE(window.lastSample(), last);
    // None of these windows counts as empty, even when both ends fall on one sample.
    QVERIFY(!window.isEmpty());
    QCOMPARE(window.intervalUs(), intervalUs > 0 ? intervalUs : 1000);
    // startUs is the first sample times the interval in 64 bits, e.g. 1981 × 250 = 495,250 us.
    QCOMPARE(window.startUs(), qint64(first) * window.intervalUs());
}

void TestKvPickWindow::timeWindowNamesItsSamples_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("empty");

    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 100 << true;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 100 << true;
    QTest::newRow("no samples") << 50.0 << 0 << true;
    QTest::newRow("at the top") << 0.0 << 100 << false;
    QTest::newRow("within") << 50.0 << 100 << false;
}

// Half a sample after each end, never 0: the parser reads from the first sample to the last
// and never takes the end for "to the trace's end".
void TestKvPickWindow::timeWindowNamesItsSamples()
{
    QFETCH(double, time);
    QFETCH(int, samples);
    QFETCH(bool, empty);
    // At 250 us, e.g. sample 1981 maps to (1981 × 250 + 125) / 1000 = 495.375 ms.
    const KvPickWindow window(time, 250, 16, samples);
    QCOMPARE(window.isEmpty(), empty);
    if (empty)
        return;
    const QVector2D ms = window.timeWindow();
    // Even at time 0 the end of the window lies above 0.
    QVERIFY(ms.y() > 0.0f);
    QCOMPARE(ms.x(), float((window.firstSample() * 250 + 125) / 1000.0));
    QCOMPARE(ms.y(), float((window.lastSample() * 250 + 125) / 1000.0));
}

KV_TEST_MAIN(TestKvPickWindow)
#include "TestKvPickWindow.moc"
