/*
 * Checks the SeisImportEarlierGate routines against small inputs whose results were worked out by
 * hand: grid smoothing, building a pick grid, window lists, adaptive means, shot margins, curve
 * blending and pick velocity. Every slot builds its own data and shares no state with the others.
 */
#include "SeisImportEarlierGate.h"

#include <QTest>

#include <cmath>

#include "KvTestRegistry.h"

// The earlier gate routines on small vectors worked out by hand.

class TestSeisImportEarlierGate : public QObject
{
    Q_OBJECT

private slots:
    // In a 4 by 4 grid of nines, the border cells are forced to 0 and the four inner cells stay at
    // 9. In the 3 by 3 grid only the centre is inner, and its mean is 45 / 9 = 5.
    void smoothGridKeepsBordersZero()
    {
        QVector<int> grid(16, 9);
        QCOMPARE(SeisImportEarlierGate::smoothGrid(grid, 4, 4),
                 (QVector<int>{0, 0, 0, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 0, 0, 0}));
        QCOMPARE(SeisImportEarlierGate::smoothGrid({1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 3),
                 (QVector<int>{0, 0, 0, 0, 5, 0, 0, 0, 0}));
    }

    // The picks fall on a straight line with times of x / 2, so 0 to 500 ms over offsets of 0 to
    // 1000 m.
    void buildPickGridEnlargesItsBins()
    {
        QVector<int> offsets;
        QVector<int> times;
        for (int x = 0; x <= 1000; ++x) {
            offsets << x;
            times << x / 2;
        }
        // A tenth of the span and 4 ms give rows peaking at 8: the bins double once.
        const SeisImportEarlierGate::Grid grid =
            SeisImportEarlierGate::buildPickGrid(offsets, times, 0, 1000, 600);
        QCOMPARE(grid.offBin, 200);
        QCOMPARE(grid.timeBin, 8);
        QCOMPARE(grid.nOff, 6);
        QCOMPARE(grid.nT, 76);
        // In every row, the band keeps low at or below peak and peak at or below high.
        for (int row = 0; row < grid.nOff; ++row) {
            QVERIFY(grid.low.at(row) <= grid.peak.at(row));
            QVERIFY(grid.peak.at(row) <= grid.high.at(row));
        }
        // Row 2 (400 to 599 m) holds its picks from 200 to 299 ms, smoothed with its
        // neighbours' from 100 to 399 ms: its band lies there and holds 90 % of the row.
        QVERIFY(grid.peak.at(2) >= 100 / 8 && grid.peak.at(2) <= 400 / 8);
        qint64 total = 0;
        qint64 band = 0;
        for (int c = 0; c < grid.nT; ++c) {
            // counts is laid out row by row, with nT time cells per offset row.
            const int count = grid.counts.at(2 * grid.nT + c);
            total += count;
            if (c >= grid.low.at(2) && c <= grid.high.at(2))
                band += count;
        }
        QVERIFY(total > 0 && band * 10 >= total * 9);
        QVERIFY(grid.low.at(2) >= 100 / 8 && grid.high.at(2) <= 400 / 8);
    }

    void makeWindowListGrowsToTheMaximum()
    {
        using W = QPair<int, int>;
        // The expected values show each length as 1.3 times the last, truncated (130, 169, 219,
        // 284, 369). Each start moves on by 0.3 of the previous length, for example 300 + 39 =
        // 339. The last window is clipped at the maximum of 1000.
        QCOMPARE(SeisImportEarlierGate::makeWindowList(300, 10, 1000),
                 (QVector<W>{{300, 430}, {339, 508}, {389, 608}, {454, 738}, {539, 908},
                             {649, 1000}}));
        // With a start of 0, a step of 0 and a maximum of 50, one window covers the whole range.
        QCOMPARE(SeisImportEarlierGate::makeWindowList(0, 0, 50), (QVector<W>{{0, 50}}));
    }

    // The window widens away from the ends and is cut at them. At index 0 it covers 0 and 1, a
    // mean of 0 after truncation; at index 29 it covers 27 to 29, a mean of 28. A constant b stays
    // 7 throughout, and the twin routine must give the same means.
    void adaptiveMeansWidenWithTheIndex()
    {
        QVector<int> a;
        for (int i = 0; i < 30; ++i)
            a << i;
        const QVector<int> b(30, 7);
        QVector<int> meanA, meanB, twinA, twinB;
        SeisImportEarlierGate::adaptiveMeans(a, b, meanA, meanB, 3, 3, 5);
        QCOMPARE(meanA.at(0), 0);  // 0 and 1
        QCOMPARE(meanA.at(15), 15); // 13 to 17
        QCOMPARE(meanA.at(29), 28); // 27 to 29, cut at the end
        QCOMPARE(meanB, b);
        SeisImportEarlierGate::adaptiveMeansTwin(a, b, twinA, twinB, 3, 3, 5);
        QCOMPARE(twinA, meanA);
        QCOMPARE(twinB, meanB);
    }

    // A shot SNR of 6000 gives the smallest pair of shares and 99 the largest, with 1000 in
    // between.
    void shotMarginsFollowTheShotSnr()
    {
        QCOMPARE(SeisImportEarlierGate::marginShares(6000), qMakePair(0.0005, 0.01));
        QCOMPARE(SeisImportEarlierGate::marginShares(99), qMakePair(0.40, 0.70));
        const auto middle = SeisImportEarlierGate::marginShares(1000);
        QVERIFY(middle.first < 0.40 && middle.first > 0.0005);

        QVector<sgeo> sources(2);
        sources[0].sRefSt = 7000;
        sources[0].winLen = 20;
        sources[1].sRefSt = 50;
        sources[1].winLen = 20;
        QVector<trHdryd> records;
        QVector<shotRun> runs;
        for (int s = 0; s < 2; ++s) {
            // Each shotRun holds the shot index and its first and last record index: 0 to 99, then
            // 100 to 199.
            runs.append({s, records.size(), records.size() + 99});
            for (int i = 0; i < 100; ++i) {
                trHdryd record;
                record.souIdx = s;
                record.offset = 10;
                // Record 0 lies 20 ms above the top of 50, records 1 and 2 lie 40 ms below the
                // bottom of 100, and the other records lie inside.
                record.fbTime = i == 0 ? 30 : i < 3 ? 140 : 70;
                records.append(record);
            }
        }
        const QVector<double> top(100, 50);
        const QVector<double> bottom(100, 100);
        QVector<int> above, below;
        SeisImportEarlierGate::estimateShotMargins(runs, records, sources, top, bottom, 0,
                                                   above, below);
        // 1 % above by 20 ms, held at winLen; 2 % below by 40 ms, held at 1.5 winLen.
        QCOMPARE(above, (QVector<int>{20, 0}));
        QCOMPARE(below, (QVector<int>{30, 0}));
        QVector<char> flags(records.size(), 1);
        // With record 0 flagged 0 and left out, nothing lies above the top, so shot 0's upper
        // margin drops to 0.
        flags[0] = 0;
        SeisImportEarlierGate::estimateShotMargins(runs, records, flags, sources, top, bottom, 0,
                                                   above, below);
        QCOMPARE(above, (QVector<int>{0, 0}));
        QCOMPARE(below, (QVector<int>{30, 0}));
    }

    void blendCurvesBetweenTheCallersRange()
    {
        const QVector<double> nearCurve(20, 100.0);
        const QVector<double> farCurve(20, 200.0);
        const QVector<double> curve =
            SeisImportEarlierGate::blendCurvesBetween(nearCurve, farCurve, 0.25, 0.75);
        QCOMPARE(curve.size(), 20);
        // Outside [0.25, 0.75) of the bins the curves stand as they are.
        QCOMPARE(curve.at(0), 100.0);
        QCOMPARE(curve.at(4), 100.0);
        QCOMPARE(curve.at(15), 200.0);
        QCOMPARE(curve.at(19), 200.0);
        // Between them the blend rises, smoothed by a mean of 7 bins (30 % of 20, made odd).
        for (int o = 5; o < 15; ++o) {
            QVERIFY(curve.at(o) > 100.0 && curve.at(o) < 200.0);
            QVERIFY(curve.at(o) >= curve.at(o - 1));
        }
        // Bin 10 is midway, so the blend there is exactly the mean of 100 and 200.
        QVERIFY(std::abs(curve.at(10) - 150.0) < 1e-9);
    }

    // Times of x / 2 ms over offsets from 100 to 1000 m are a slope of 0.5 ms per metre, which
    // gives 2000.
    void pickVelocityOfAStraightLine()
    {
        QVector<trHdryd> records;
        for (int x = 100; x <= 1000; x += 50) {
            trHdryd record;
            record.offset = x;
            record.fbTime = qint16(x / 2);
            records.append(record);
        }
        QCOMPARE(SeisImportEarlierGate::estimatePickVelocity(records, 0, 2000), 2000);
        for (trHdryd &record : records)
            record.fbTime = 100;
        // Once the times are flat, both calls return 0, under either pair of bounds.
        QCOMPARE(SeisImportEarlierGate::estimatePickVelocity(records, 0, 2000), 0);
        QCOMPARE(SeisImportEarlierGate::estimatePickVelocity(records, 5000, 6000), 0);
    }
};

KV_TEST_MAIN(TestSeisImportEarlierGate)
#include "TestSeisImportEarlierGate.moc"
