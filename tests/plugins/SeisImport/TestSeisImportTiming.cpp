/*
 * Checks that SeisImportTiming::of turns an input interval in microseconds, a sample count and a
 * sample-rate index into the output interval, its tag, the changed flag, the trace length in ms
 * and whether a YDF file can hold it.
 */
#include "SeisImportTiming.h"

#include <QTest>

#include "KvTestRegistry.h"

// The sampling of a card: whole and broken millisecond intervals, and what fits a YDF file.
class TestSeisImportTiming : public QObject
{
    Q_OBJECT

private slots:
    void intervals_data();
    void intervals();
};

void TestSeisImportTiming::intervals_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("samRateIndex");
    QTest::addColumn<int>("outDt");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("traceLength");
    QTest::addColumn<bool>("fits");

    // Rows take indices 0 to 3 as 8, 4, 2 and 1 ms, and expect outDt as the largest
    // whole-millisecond multiple of the input within that rate, else the smallest one above it: 3
    // ms gives 6 at 8 ms, 1300 us gives 13.
    QTest::newRow("2 ms at 8 ms") << 2000 << 1001 << 0 << 8 << "_8ms" << false << 2000 << true;
    QTest::newRow("10 ms data") << 10000 << 301 << 0 << 10 << "" << true << 3000 << true;
    QTest::newRow("3 ms at 4 ms") << 3000 << 1001 << 1 << 3 << "" << true << 3000 << true;
    QTest::newRow("3 ms at 8 ms") << 3000 << 1001 << 0 << 6 << "" << true << 3000 << true;
    QTest::newRow("1500 us at 2 ms") << 1500 << 1001 << 2 << 3 << "" << true << 1500 << true;
    QTest::newRow("1500 us at 8 ms") << 1500 << 1001 << 0 << 6 << "" << true << 1500 << true;
    QTest::newRow("250 us at 1 ms") << 250 << 1001 << 3 << 1 << "_1ms" << false << 250 << true;
    // The tag is set only where outDt is one of the index's rates, even when raised to it.
    QTest::newRow("4 ms at 1 ms: raised") << 4000 << 11 << 3 << 4 << "_4ms" << true << 40
                                          << true;
    QTest::newRow("other index is 8 ms") << 1000 << 2 << 9 << 8 << "_8ms" << false << 1 << true;
    QTest::newRow("1300 us") << 1300 << 101 << 0 << 13 << "" << true << 130 << true;
    QTest::newRow("32 ms fits") << 32000 << 11 << 0 << 32 << "" << true << 320 << true;
    QTest::newRow("33 ms does not") << 33000 << 11 << 0 << 33 << "" << true << 330 << false;
    // Trace length is (samples - 1) x interval: (16384 - 1) x 2 = 32766 ms.
    QTest::newRow("32,766 ms fits") << 2000 << 16384 << 0 << 8 << "_8ms" << false << 32766
                                    << true;
    QTest::newRow("32,768 ms does not") << 2000 << 16385 << 0 << 8 << "_8ms" << false << 32768
                                        << false;
    // 32766 x 32767 us = 1,073,643,522 us, 1,073,643 ms, must come out without wrapping.
    QTest::newRow("no overflow") << 32767 << 32767 << 0 << 32767 << "" << true << 1073643
                                 << false;
}

void TestSeisImportTiming::intervals()
{
    QFETCH(int, intervalUs);
    QFETCH(int, samples);
    QFETCH(int, samRateIndex);
    const SeisImportTiming timing = SeisImportTiming::of(intervalUs, samples, samRateIndex);
    QCOMPARE(timing.intervalUs, intervalUs);
    QCOMPARE(timing.samples, samples);
    QTEST(timing.outDt, "outDt");
    QTEST(timing.intervalTag, "tag");
    QTEST(timing.changed(), "changed");
    QTEST(int(timing.traceLength), "traceLength");
    QTEST(timing.fitsYdf(), "fits");
    // The output interval is always a whole multiple of the input one.
    QCOMPARE(qint64(timing.outDt) * 1000 % intervalUs, qint64(0));
}

KV_TEST_MAIN(TestSeisImportTiming)
#include "TestSeisImportTiming.moc"
