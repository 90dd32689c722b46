#include "SeisImportGate.h"

#include "SeisImportGateEdges.h"
#include "SeisImportPickFixture.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

#include "KvTestRegistry.h"

Q_DECLARE_METATYPE(trHdryd)
Q_DECLARE_METATYPE(SeisImportGate::OffsetLimit)
Q_DECLARE_METATYPE(SeisImportPickFixture::Picks)

// The statistics of the first-break time gate on tables worked out by hand: the window
// search, the power-law fit, the offset range, the pick grid, the offset limit, the
// smoothing of the grid and of the reference curve.

namespace {

const std::atomic<bool> running{false};

trHdryd record(int offset, int fbTime, int gateEnd = 100, int snr = 0)
{
    trHdryd r;
    r.offset = offset;
    r.fbTime = qint16(fbTime);
    r.gateEnd = qint16(gateEnd);
    r.snr = qint16(snr);
    return r;
}

// Rows of ten picks in three neighbouring time bins around peak[o], so that each row's
// densest window is centred on it.
pickGrid peakedGrid(const QVector<int> &peak, int nT)
{
    pickGrid grid;
    grid.nOff = peak.size();
    grid.nT = nT;
    grid.counts.fill(0, grid.nOff * nT);
    for (int o = 0; o < grid.nOff; ++o) {
        for (int j = peak.at(o) - 1; j <= peak.at(o) + 1; ++j)
            grid.at(o, j) = 10;
    }
    return grid;
}

} // namespace

class TestSeisImportGate : public QObject
{
    Q_OBJECT

private slots:
    void densestWindow_data();
    void densestWindow();
    void argMaxTakesTheFirst();
    void fitPowerLaw_data();
    void fitPowerLaw();
    void offsetRange_data();
    void offsetRange();
    void selectGateTraces();
    void gridOfNineBinsFails();
    void sparseGridDoublesItsBins();
    void gridSkipsPicksOutside();
    void limitPickOffset_data();
    void limitPickOffset();
    void checkHighSnrCount();
    void windowsHoldThePicks_data();
    void windowsHoldThePicks();
    void densestOffset();
    void meanSnrNearOffsets();
    void smoothRange_data();
    void smoothRange();
    void blendCurves();
    void lineSegments();
    void randomSurveys();
    void randomRoutines();
};

void TestSeisImportGate::densestWindow_data()
{
    QTest::addColumn<QVector<int>>("v");
    QTest::addColumn<float>("share");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mean");

    // width and mean -7 mean "left alone".
    QTest::newRow("zeros") << QVector<int>{0, 0, 0, 0, 0} << 0.5f << -1 << -7 << -7;
    QTest::newRow("empty") << QVector<int>{} << 0.5f << -1 << -7 << -7;
    QTest::newRow("share 0") << QVector<int>{1, 2, 3, 4} << 0.0f << -1 << -7 << -7;
    QTest::newRow("one element") << QVector<int>{5} << 0.5f << 1 << 3 << 0;
    QTest::newRow("two elements") << QVector<int>{0, 4} << 0.5f << 1 << 3 << 0;
    QTest::newRow("three elements") << QVector<int>{1, 0, 0} << 0.5f << 1 << 3 << 0;
    QTest::newRow("known peak") << QVector<int>{0, 0, 0, 1, 8, 1, 0, 0, 0, 0} << 0.5f << 4 << 3
                                << 3;
    // 3/20 is within a tenth of the share: 5, 7, 9, 11 elements; 11/20 > 0.5.
    QTest::newRow("grows by two") << QVector<int>(20, 1) << 0.5f << 5 << 11 << 1;
    // 3/100 is not: 6, then 8 ... 52 elements (50/100 is not more than half).
    QTest::newRow("doubles first") << QVector<int>(100, 1) << 0.5f << 26 << 52 << 1;
    // Ends on a window of 6 over 4 elements: centre 1 + 3, held to the last index.
    QTest::newRow("held to the end") << QVector<int>{0, 0, 0, 1} << 20.0f << 3 << 6 << 0;
}

void TestSeisImportGate::densestWindow()
{
    QFETCH(QVector<int>, v);
    QFETCH(float, share);
    QFETCH(int, centre);
    QFETCH(int, width);
    QFETCH(int, mean);
    int gotMean = -7;
    int gotWidth = -7;
    QCOMPARE(SeisImportGate::densestWindow(v, share, gotMean, gotWidth), centre);
    QCOMPARE(gotWidth, width);
    QCOMPARE(gotMean, mean);
    QCOMPARE(SeisImportGate::densestWindow(v, share), centre);
    int widthOnly = -7;
    QCOMPARE(SeisImportGate::densestWindow(v, share, widthOnly), centre);
    QCOMPARE(widthOnly, width);
}

void TestSeisImportGate::argMaxTakesTheFirst()
{
    QCOMPARE(SeisImportGate::argMax(QVector<int>{3, 7, 7, 1}), 1);
    QCOMPARE(SeisImportGate::argMax(QVector<qint64>{-3, -1, -1}), 1);
    QCOMPARE(SeisImportGate::argMax(QVector<int>{}), -1);
}

void TestSeisImportGate::fitPowerLaw_data()
{
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    QTest::addColumn<float>("share");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("velocity");
    QTest::addColumn<double>("stdExp");
    QTest::addColumn<double>("timeMulti");

    // Bins of 20 m from 0; peaks at the bin centres x = 20 i + 10 on y = intercept +
    // slope x. At the centre 1000 m the line is at 50 + 500 = 550 ms; the mean velocity
    // down to it, 1818 m/s, is the model's at p = 0.91 or above (1818 / p <= 2000): p
    // rises from 0.65 to 0.91, then falls once.
    QTest::newRow("0.5 ms/m") << 0.5 << 50.0 << 0.2f << true << 2000 << 0.90 << 550.0;
    QTest::newRow("4 ms/m") << 4.0 << 50.0 << 0.2f << false << 0 << 0.0 << 0.0;
    QTest::newRow("flat") << 0.0 << 300.0 << 0.2f << false << 0 << 0.0 << 0.0;
    QTest::newRow("falling") << -0.5 << 900.0 << 0.2f << false << 0 << 0.0 << 0.0;
    QTest::newRow("9000 m/s") << 1.0 / 9 << 50.0 << 0.2f << false << 0 << 0.0 << 0.0;
    // 2000 m/s, but the line is at -500 ms at the centre.
    QTest::newRow("time below 0") << 0.5 << -1000.0 << 0.2f << false << 0 << 0.0 << 0.0;
    QTest::newRow("one bin") << 0.5 << 50.0 << 0.01f << false << 0 << 0.0 << 0.0;
}

void TestSeisImportGate::fitPowerLaw()
{
    QFETCH(double, slope);
    QFETCH(double, intercept);
    QFETCH(float, share);
    QFETCH(bool, ok);

    gateFrame frame;
    frame.expMinOff = 0;
    frame.offBin = 20;
    frame.timeBin = 1;
    QVector<int> peakTime(100);
    for (int i = 0; i < 100; ++i)
        peakTime[i] = int(std::lround(intercept + slope * (20 * i + 10)));
    powerLawFit fit;
    QCOMPARE(SeisImportGate::fitPowerLaw(peakTime, frame, 100, 1000, share, fit), ok);
    if (!ok) {
        QCOMPARE(fit.velocity, 0);
        QVERIFY(!std::isnan(fit.model.stdExp) && !std::isnan(fit.model.timeMulti));
        return;
    }
    QFETCH(int, velocity);
    QFETCH(double, stdExp);
    QFETCH(double, timeMulti);
    QCOMPARE(fit.velocity, velocity);
    QVERIFY(std::abs(fit.model.stdExp - stdExp) < 1e-9);
    QCOMPARE(fit.model.offMulti, 1.0 / 1000);
    QCOMPARE(fit.model.timeMulti, timeMulti);
    QCOMPARE(fit.model.timeAt(1000), timeMulti);
}

void TestSeisImportGate::offsetRange_data()
{
    QTest::addColumn<QVector<trHdryd>>("records");
    QTest::addColumn<int>("maxOffset");
    QTest::addColumn<int>("expMinOff");
    QTest::addColumn<int>("expMaxOff");

    // groupInterval 40: bins of 10 m from 100; the threshold is 20 records.
    QVector<trHdryd> clustered;
    for (int i = 0; i < 25; ++i)
        clustered << record(150 + i % 10, 50);
    for (int i = 0; i < 30; ++i)
        clustered << record(300, 80);
    for (int i = 0; i < 5; ++i)
        clustered << record(400, 90);
    for (int i = 0; i < 50; ++i)
        clustered << record(450, 90, 0); // dead
    QTest::newRow("first to last full bin") << clustered << 500 << 150 << 310;

    QVector<trHdryd> thin;
    for (int i = 0; i < 10; ++i)
        thin << record(200, 50);
    QTest::newRow("no full bin") << thin << 500 << 100 << 110;

    QVector<trHdryd> top;
    for (int i = 0; i < 25; ++i)
        top << record(490 + i % 5, 50);
    QTest::newRow("held to maxOffset") << top << 495 << 490 << 495;
}

void TestSeisImportGate::offsetRange()
{
    QFETCH(QVector<trHdryd>, records);
    QFETCH(int, maxOffset);
    int expMinOff = -1;
    int expMaxOff = -1;
    SeisImportGate::estimateGateOffsetRange(40, records, 100, maxOffset, expMinOff, expMaxOff,
                                            running);
    QTEST(expMinOff, "expMinOff");
    QTEST(expMaxOff, "expMaxOff");
}

void TestSeisImportGate::selectGateTraces()
{
    gateFrame frame;
    frame.minOffset = 100;
    frame.expMinOff = 110;
    frame.expMaxOff = 130;
    initialGate initial;
    initial.startMs.fill(20, 40);
    initial.endMs.fill(60, 40);
    const QVector<trHdryd> records{
        record(120, 40), // in
        record(120, 0),  // no pick
        record(105, 40), // below the gate offsets
        record(130, 40), // at expMaxOff
        record(120, 20), // at the window's start: in
        record(120, 60), // at its end: out
        record(125, 59), // in
        record(120, 40), // outside the runs
    };
    const QVector<shotRun> runs{{0, 0, 3}, {1, 4, 6}};
    QVector<char> flags(records.size(), 0);
    QCOMPARE(SeisImportGate::selectGateTraces(frame, initial, runs, records, flags, running), 3);
    QCOMPARE(flags, (QVector<char>{1, 0, 0, 0, 1, 0, 1, 0}));
}

void TestSeisImportGate::gridOfNineBinsFails()
{
    // 100 picks in every one of 9 offset bins.
    QVector<trHdryd> records;
    for (int o = 0; o < 80; ++o) {
        for (int i = 0; i < 10; ++i)
            records << record(o, 100);
    }
    const QVector<char> flags(records.size(), 1);
    gateFrame frame;
    frame.expMinOff = 0;
    frame.expMaxOff = 80;
    frame.offBin = 10;
    frame.timeBin = 4;
    frame.traceLength = 1000;
    pickGrid grid;
    QVERIFY(!SeisImportGate::gridTimeGate(records, flags, frame, grid));
    QCOMPARE(grid.nOff, 9);
    QCOMPARE(frame.offBin, 10);
}

void TestSeisImportGate::sparseGridDoublesItsBins()
{
    // 8 picks in every 10 m bin from 0 to 200 m, all at 100 ms: the rows peak at 8. Bins
    // of 20 m by 8 ms hold 16 each; the last of the 11 rows is empty and not averaged.
    QVector<trHdryd> records;
    for (int o = 0; o < 20; ++o) {
        for (int i = 0; i < 8; ++i)
            records << record(10 * o + 1, 100);
    }
    const QVector<char> flags(records.size(), 1);
    gateFrame frame;
    frame.expMinOff = 0;
    frame.expMaxOff = 200;
    frame.offBin = 10;
    frame.timeBin = 4;
    frame.traceLength = 1000;
    pickGrid grid;
    QVERIFY(SeisImportGate::gridTimeGate(records, flags, frame, grid));
    QCOMPARE(frame.offBin, 20);
    QCOMPARE(frame.timeBin, 8);
    QCOMPARE(grid.nOff, 11);
    QCOMPARE(grid.nT, 126);
    for (int o = 0; o < 10; ++o)
        QCOMPARE(grid.at(o, 12), 16);
    QCOMPARE(grid.at(10, 12), 0);
    qint64 total = 0;
    for (int c : grid.counts)
        total += c;
    QCOMPARE(total, qint64(records.size()));
}

void TestSeisImportGate::gridSkipsPicksOutside()
{
    // Flagged records that the flags of a careful caller would never hold: below the gate
    // offsets, beyond them, a negative pick and one past the trace end.
    QVector<trHdryd> records;
    for (int o = 0; o < 100; ++o) {
        for (int i = 0; i < 10; ++i)
            records << record(o, 40);
    }
    records << record(-5, 40) << record(1000, 40) << record(50, -40) << record(50, 2000)
            << record(50, 40);
    QVector<char> flags(records.size(), 1);
    flags.last() = 0;
    gateFrame frame;
    frame.expMinOff = 0;
    frame.expMaxOff = 100;
    frame.offBin = 10;
    frame.timeBin = 4;
    frame.traceLength = 1000;
    pickGrid grid;
    QVERIFY(SeisImportGate::gridTimeGate(records, flags, frame, grid));
    QCOMPARE(grid.nOff, 11);
    QCOMPARE(grid.at(5, 10), 100);
    qint64 total = 0;
    for (int c : grid.counts)
        total += c;
    QCOMPARE(total, qint64(1000));
}

void TestSeisImportGate::limitPickOffset_data()
{
    using Limit = SeisImportGate::OffsetLimit;
    QTest::addColumn<int>("expMinOff");
    QTest::addColumn<int>("avgWin");
    QTest::addColumn<Limit>("limit");
    QTest::addColumn<int>("maxOffset");
    QTest::addColumn<int>("expMaxOff");

    // 20 bins of 50 m from 0 to 950 m, peaks on 92 + 0.4 x ms (2500 m/s). The rows are
    // equal, so the 0.8 window is bins 0..16 around bin 8: centre 400 m, share 800 / 950.
    // The line is at 252 ms there; p falls from 0.65 to 0.63, then rises once: 0.64.
    // The model at the last bin (950 m) is 252 x 2.375^0.64 = 438 ms; at 900, 850 and
    // 800 m it is 423, 408 and 392 ms, at 50 m 66 ms, at 0 m 0. The trace is 796 ms long.
    QTest::newRow("last bin fits") << 0 << 100 << Limit::Kept << 1000 << 950;
    QTest::newRow("lowered to 850 m") << 0 << 400 << Limit::Lowered << 850 << 850;
    QTest::newRow("the first bin alone fits") << 0 << 796 << Limit::Lowered << 50 << 50;
    // A trace shorter than the mean window: no bin fits, and nothing is changed.
    QTest::newRow("no bin fits") << 0 << 797 << Limit::TooShort << 1000 << 950;
    // The same bins from 500 m: the search went on below the first bin, to a maximum
    // offset below the minimum.
    QTest::newRow("no bin fits from 500 m") << 500 << 900 << Limit::TooShort << 1500 << 1450;
}

void TestSeisImportGate::limitPickOffset()
{
    QFETCH(int, expMinOff);
    QFETCH(int, avgWin);
    QVector<int> peak(20);
    for (int i = 0; i < 20; ++i)
        peak[i] = 25 + 5 * i;
    const pickGrid grid = peakedGrid(peak, 200);
    gateFrame frame;
    frame.minOffset = expMinOff;
    frame.maxOffset = expMinOff + 1000;
    frame.expMinOff = expMinOff;
    frame.expMaxOff = expMinOff + 950;
    frame.offBin = 50;
    frame.timeBin = 4;
    frame.traceLength = 796;
    frame.avgWin = avgWin;
    QTEST(SeisImportGate::limitPickOffset(grid, frame), "limit");
    QTEST(frame.maxOffset, "maxOffset");
    QTEST(frame.expMaxOff, "expMaxOff");
}

void TestSeisImportGate::checkHighSnrCount()
{
    pickGrid small;
    small.nOff = 5;
    small.nT = 40;
    small.counts.fill(7, 200);
    QVERIFY(!SeisImportGate::checkHighSnrCount(small, 3));
    QCOMPARE(small.counts, QVector<qint32>(200, 7));
    small.nOff = 40;
    small.nT = 5;
    QVERIFY(!SeisImportGate::checkHighSnrCount(small, 3));

    pickGrid grid;
    grid.nOff = 6;
    grid.nT = 6;
    grid.counts.fill(0, 36);
    grid.at(0, 0) = 18;
    grid.at(2, 2) = 9;
    grid.at(5, 5) = 4;
    QVERIFY(SeisImportGate::checkHighSnrCount(grid, 3));
    // The interior 4 x 4 cells take the mean of their 3 x 3 neighbourhood; the border keeps
    // its counts (18 and 4).
    const QVector<qint32> expected{
        18, 0, 0, 0, 0, 0, //
        0,  3, 1, 1, 0, 0, //
        0,  1, 1, 1, 0, 0, //
        0,  1, 1, 1, 0, 0, //
        0,  0, 0, 0, 0, 0, //
        0,  0, 0, 0, 0, 4,
    };
    QCOMPARE(grid.counts, expected);
}

void TestSeisImportGate::windowsHoldThePicks_data()
{
    QTest::addColumn<SeisImportPickFixture::Picks>("picks");
    QTest::addColumn<bool>("evaluated");
    QTest::newRow("empty bins in the fit windows") << SeisImportPickFixture::emptyBinsOnLine()
                                                   << true;
    // Neither anchor's band holds a pick.
    QTest::newRow("picks off the fitted line") << SeisImportPickFixture::blocksOffTheLine()
                                               << false;
}

void TestSeisImportGate::windowsHoldThePicks()
{
    // Through the gate's evaluation and its edges: every pick lies inside its record's window,
    // or the gate fails and the card keeps whole traces.
    QFETCH(SeisImportPickFixture::Picks, picks);
    SeisImportPickFixture fixture(SeisImportPickFixture::longLine(), 24, 60, picks);
    pickGrid grid;
    QVERIFY(fixture.smoothedGrid(grid));
    gateEdges edges(fixture.frame.maxOffset - fixture.frame.minOffset);
    gateModel model;
    QVector<trHdryd> records = fixture.records;
    auto segments = SeisImportGate::buildLineSegments(fixture.runs, records, fixture.receivers,
                                                      running);
    const bool evaluated = SeisImportGate::evaluateTimeGate(
        fixture.sources, fixture.runs, records, fixture.flags, fixture.nFlagged, grid,
        fixture.frame, fixture.initial, edges, model, segments, running);
    QTEST(evaluated, "evaluated");
    if (!evaluated) {
        for (int k = 0; k < records.size(); ++k) {
            QCOMPARE(records.at(k).gateStart, fixture.records.at(k).gateStart);
            QCOMPARE(records.at(k).gateEnd, fixture.records.at(k).gateEnd);
        }
        return;
    }
    int outside = 0;
    for (const trHdryd &r : records) {
        if (r.fbTime != 0 && !(r.gateStart <= r.fbTime && r.fbTime < r.gateEnd))
            ++outside;
    }
    QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 of %2 picks outside their windows")
                                          .arg(outside)
                                          .arg(fixture.nFlagged)));
    // The header's model follows the picks within two time bins where there are picks.
    for (int offset = 750; offset < 2000; offset += 25)
        QVERIFY2(std::abs(model.timeAt(offset) - (40 + 0.6 * offset)) < 16,
                 qPrintable(QStringLiteral("%1 m: %2 ms").arg(offset).arg(model.timeAt(offset))));
}

void TestSeisImportGate::densestOffset()
{
    gateFrame frame;
    frame.expMinOff = 100;
    frame.offBin = 10;
    const QVector<int> density{1, 9, 9, 0, 2, 5, 5, 5, 5, 6};
    // Near: windows of 2 bins among the first 3; only the first fits (start < 3 - 2).
    QCOMPARE(SeisImportGate::densestOffset(density, frame, 0.2f, 0.0f, 0.3f), 110);
    // Far: windows of 5 from bin 3 while start < 5: sums 17 (3..7) and 22 (4..8).
    QCOMPARE(SeisImportGate::densestOffset(density, frame, 0.5f, 0.3f, 1.0f), 160);
}

void TestSeisImportGate::meanSnrNearOffsets()
{
    // Span 1000: near 200 takes [100, 300), far 700 takes [450, 950).
    QVector<trHdryd> records{record(100, 1, 1, 10),  record(299, 1, 1, 21),
                             record(300, 1, 1, 500), record(450, 1, 1, 7),
                             record(949, 1, 1, 1),   record(950, 1, 1, 900),
                             record(200, 1, 1, 999)};
    QVector<char> flags{1, 1, 1, 1, 1, 1, 0};
    int nearSnr = -1;
    int farSnr = -1;
    SeisImportGate::meanSnrNearOffsets(records, flags, 6, 200, 700, 1000, nearSnr, farSnr,
                                       running);
    QCOMPARE(nearSnr, 15);
    QCOMPARE(farSnr, 4);
    SeisImportGate::meanSnrNearOffsets(records, flags, 6, 5000, 700, 1000, nearSnr, farSnr,
                                       running);
    QCOMPARE(nearSnr, 0);
    // 40,000 flagged records: every second record is visited, 100 (near), 300 (neither),
    // 949 (far) and the unflagged 200.
    SeisImportGate::meanSnrNearOffsets(records, flags, 40000, 200, 700, 1000, nearSnr, farSnr,
                                       running);
    QCOMPARE(nearSnr, 10);
    QCOMPARE(farSnr, 1);
}

void TestSeisImportGate::smoothRange_data()
{
    QTest::addColumn<QVector<double>>("v");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("window");
    QTest::addColumn<QVector<double>>("expected");

    const QVector<double> ramp{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Window 4 is made 5: at 0 the values 3 2 1 2 3, at 1 2 1 2 3 4.
    QTest::newRow("reflected start") << ramp << 0 << 3 << 4
                                     << QVector<double>{2.2, 2.4, 3, 4, 5, 6, 7, 8, 9, 10};
    // At 9: 8 9 10 9 8; at 8: 7 8 9 10 9.
    QTest::newRow("reflected end") << ramp << 7 << 12 << 5
                                   << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 8.6, 8.8};
    QTest::newRow("from below 0") << ramp << -4 << 1 << 3
                                  << QVector<double>{5.0 / 3, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("window 1") << ramp << 0 << 10 << 1 << ramp;
    QTest::newRow("window 0") << ramp << 0 << 10 << 0 << ramp;
    QTest::newRow("empty range") << ramp << 5 << 5 << 3 << ramp;
    QTest::newRow("from past the end") << ramp << 10 << 12 << 3 << ramp;
    // Window 10 over 3 values becomes 5: 3 2 1 2 3, 2 1 2 3 2, 1 2 3 2 1.
    QTest::newRow("window beyond the values")
        << QVector<double>{1, 2, 3} << 0 << 3 << 10 << QVector<double>{2.2, 2, 1.8};
}

void TestSeisImportGate::smoothRange()
{
    QFETCH(QVector<double>, v);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, window);
    QFETCH(QVector<double>, expected);
    SeisImportGate::smoothRange(v, from, to, window);
    QCOMPARE(v.size(), expected.size());
    for (int i = 0; i < v.size(); ++i)
        QVERIFY2(std::abs(v.at(i) - expected.at(i)) < 1e-12, qPrintable(QString::number(i)));
}

void TestSeisImportGate::blendCurves()
{
    // 20 bins: near below bin 3, far from bin 9, weighted between; then smoothed over bins
    // 3..8 with a window of 5 (4 made odd).
    const QVector<double> nearCurve(20, 100.0);
    const QVector<double> farCurve(20, 400.0);
    QVector<double> expected(20);
    for (int o = 0; o < 20; ++o) {
        const double r = o / 20.0;
        expected[o] = r < 0.15 ? 100 : (r >= 0.45 ? 400 : 100 + 300 * (r - 0.15) / 0.3);
    }
    SeisImportGate::smoothRange(expected, 3, 9, 4);
    const QVector<double> curve = SeisImportGate::blendCurves(nearCurve, farCurve);
    QCOMPARE(curve.size(), 20);
    for (int o = 0; o < 20; ++o)
        QVERIFY(std::abs(curve.at(o) - expected.at(o)) < 1e-9);
    QCOMPARE(curve.at(0), 100.0);
    QCOMPARE(curve.at(19), 400.0);
    // Bin 4 (r = 0.2): the mean of bins 2..6 = (100 + 100 + 150 + 200 + 250) / 5.
    QVERIFY(std::abs(curve.at(4) - 160.0) < 1e-9);
}

void TestSeisImportGate::lineSegments()
{
    QVector<rgeo> receivers(3);
    receivers[0].g_line = 1;
    receivers[1].g_line = 2;
    receivers[2].g_line = 1;
    QVector<trHdryd> records(8);
    const int grp[] = {0, 2, 1, 1, 0, 0, 7, 1};
    for (int k = 0; k < 8; ++k)
        records[k].grpIdx = grp[k];
    const QVector<shotRun> runs{{0, 0, 4}, {1, 5, 7}};
    const auto segments = SeisImportGate::buildLineSegments(runs, records, receivers, running);
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments.at(0).size(), 3);
    QCOMPARE(segments.at(0).at(0).first, 0);
    QCOMPARE(segments.at(0).at(0).last, 1);
    QCOMPARE(segments.at(0).at(1).first, 2);
    QCOMPARE(segments.at(0).at(1).last, 3);
    QCOMPARE(segments.at(0).at(2).first, 4);
    QCOMPARE(segments.at(0).at(2).last, 4);
    // A receiver outside the table is a line of its own.
    QCOMPARE(segments.at(1).size(), 3);
    QCOMPARE(segments.at(1).at(1).first, 6);
    QCOMPARE(segments.at(1).at(1).last, 6);
    for (const auto &list : segments) {
        for (const lineSegment &s : list)
            QCOMPARE(s.shift, qint16(0));
    }
    const std::atomic<bool> stopped{true};
    const auto none = SeisImportGate::buildLineSegments(runs, records, receivers, stopped);
    QCOMPARE(none.size(), 2);
    QVERIFY(none.at(0).isEmpty() && none.at(1).isEmpty());
}

namespace {

// A survey of random size and content: picks on a random power law or anywhere, shots and
// receivers that the records may point past, initial windows that may cross.
struct randomSurvey
{
    gateFrame frame;
    int groupInterval = 0;
    QVector<trHdryd> records;
    QVector<sgeo> sources;
    QVector<rgeo> receivers;
    QVector<shotRun> runs;
    initialGate initial;
};

randomSurvey makeSurvey(QRandomGenerator &random)
{
    randomSurvey s;
    auto between = [&](int lo, int hi) { return int(random.bounded(lo, hi + 1)); };
    s.frame.traceLength = between(0, 1500);
    s.frame.timeBin = 1 << between(0, 3);
    s.frame.minOffset = between(0, 500);
    s.frame.maxOffset = s.frame.minOffset + between(0, 2500);
    s.groupInterval = between(0, 60);
    s.sources.resize(between(0, 30));
    for (sgeo &source : s.sources)
        source.winLen = qint16(between(-5, 300));
    s.receivers.resize(between(0, 40));
    for (rgeo &receiver : s.receivers)
        receiver.g_line = between(0, 3);
    const double timeMulti = between(50, 900);
    const double stdExp = 0.5 + random.generateDouble() / 2;
    const int n = between(0, 3000);
    for (int k = 0; k < n; ++k) {
        trHdryd r;
        r.offset = between(s.frame.minOffset - 20, s.frame.maxOffset + 20);
        const double model = timeMulti * std::pow(std::max(r.offset, 0) / 1000.0, stdExp);
        r.fbTime = qint16(random.bounded(4) > 0 ? std::min(model + between(-20, 20), 30000.0)
                                                : between(-30, s.frame.traceLength + 30));
        r.snr = qint16(between(0, 30001));
        r.gateEnd = qint16(random.bounded(10) > 0 ? between(1, 2000) : 0);
        r.grpIdx = between(-1, s.receivers.size());
        r.souIdx = 0;
        s.records << r;
    }
    for (int first = 0; first < n;) {
        const int last = std::min(n - 1, first + between(0, 200));
        s.runs << shotRun{between(-1, s.sources.size()), first, last};
        first = last + 1;
    }
    const int metres = s.frame.maxOffset - s.frame.minOffset + 1;
    const int width = between(0, 400);
    for (int x = 0; x < metres; ++x) {
        const int offset = s.frame.minOffset + x;
        s.initial.startMs << qint16(offset * 0.15384616 + between(-10, 10));
        s.initial.endMs << qint16(std::min(width + offset * 0.8 + between(-10, 10), 32000.0));
    }
    return s;
}

} // namespace

void TestSeisImportGate::randomSurveys()
{
    // The card's order of the gate routines on a few thousand random surveys: each ends,
    // reads nothing outside its tables (the sanitizer build watches), and a gate it sets
    // lies inside the trace.
    QRandomGenerator random(40);
    int evaluated = 0;
    for (int round = 0; round < 2500; ++round) {
        randomSurvey s = makeSurvey(random);
        gateFrame &frame = s.frame;
        SeisImportGate::estimateGateOffsetRange(s.groupInterval, s.records, frame.minOffset,
                                                frame.maxOffset, frame.expMinOff,
                                                frame.expMaxOff, running);
        QVERIFY(frame.expMinOff >= frame.minOffset);
        QVERIFY(frame.expMaxOff <= frame.maxOffset);
        frame.expMinOff = std::max(frame.expMinOff, std::min(2 * s.groupInterval, 30));
        frame.avgWin = s.sources.isEmpty() ? 0 : s.sources.first().winLen;
        frame.offBin = s.groupInterval;
        const int timeBin = frame.timeBin;
        QVector<char> flags(s.records.size(), 0);
        const int flagged = SeisImportGate::selectGateTraces(frame, s.initial, s.runs, s.records,
                                                             flags, running);
        QVERIFY(flagged >= 0 && flagged <= s.records.size());
        pickGrid grid;
        bool ok = SeisImportGate::gridTimeGate(s.records, flags, frame, grid);
        const SeisImportGate::OffsetLimit limit =
            ok ? SeisImportGate::limitPickOffset(grid, frame) : SeisImportGate::OffsetLimit::Kept;
        // The card is skipped there.
        if (limit == SeisImportGate::OffsetLimit::TooShort)
            continue;
        if (limit == SeisImportGate::OffsetLimit::Lowered) {
            QVERIFY(frame.maxOffset > frame.minOffset);
            for (int k = 0; k < s.records.size(); ++k) {
                if (s.records.at(k).offset >= frame.maxOffset) {
                    flags[k] = 0;
                    s.records[k].gateEnd = s.records[k].gateStart = 0;
                }
            }
            frame.offBin = s.groupInterval;
            frame.timeBin = timeBin;
            ok = SeisImportGate::gridTimeGate(s.records, flags, frame, grid);
        }
        auto segments = SeisImportGate::buildLineSegments(s.runs, s.records, s.receivers,
                                                          running);
        QCOMPARE(segments.size(), s.runs.size());
        if (!ok || !SeisImportGate::checkHighSnrCount(grid, 3))
            continue;
        gateEdges edges(s.initial.startMs.size() - 1);
        gateModel model;
        const QVector<trHdryd> before = s.records;
        if (!SeisImportGate::evaluateTimeGate(s.sources, s.runs, s.records, flags, flagged, grid,
                                              frame, s.initial, edges, model, segments,
                                              running)) {
            QVERIFY(s.records.size() == before.size());
            continue;
        }
        ++evaluated;
        QVERIFY(std::isfinite(model.stdExp) && std::isfinite(model.timeMulti));
        for (int k = 0; k < s.records.size(); ++k) {
            const trHdryd &r = s.records.at(k);
            if (before.at(k).gateEnd == 0)
                QCOMPARE(r.gateEnd, qint16(0));
            else if (r.offset >= frame.minOffset && r.offset < frame.maxOffset)
                QVERIFY2(r.gateStart >= 0 && r.gateEnd <= frame.traceLength,
                         qPrintable(QStringLiteral("round %1 record %2").arg(round).arg(k)));
        }
    }
    // Enough of them reach the edges to make the run worth its time.
    QVERIFY2(evaluated > 100, qPrintable(QString::number(evaluated)));
}

void TestSeisImportGate::randomRoutines()
{
    // The routines alone on random input, also input that the card never hands them:
    // curves below 0 or far beyond the trace, bins past the grid, anchors outside it.
    QRandomGenerator random(41);
    auto between = [&](int lo, int hi) { return int(random.bounded(lo, hi + 1)); };
    for (int round = 0; round < 3000; ++round) {
        QVector<int> v(between(0, 60));
        for (int &value : v)
            value = between(0, 3) == 0 ? between(0, 1000) : 0;
        const float share = float(random.generateDouble() * 1.2);
        int width = -1;
        const int centre = SeisImportGate::densestWindow(v, share, width);
        QVERIFY(centre >= -1 && centre <= std::max(v.size() - 1, 1));

        QVector<double> smooth(between(0, 30));
        for (double &value : smooth)
            value = random.generateDouble();
        SeisImportGate::smoothRange(smooth, between(-5, 35), between(-5, 35), between(-3, 70));

        pickGrid grid;
        grid.nOff = between(1, 30);
        grid.nT = between(1, 40);
        grid.counts.resize(grid.nOff * grid.nT);
        for (qint32 &c : grid.counts)
            c = between(0, 2) == 0 ? between(0, 50) : 0;
        gateFrame frame;
        frame.minOffset = between(0, 100);
        frame.expMinOff = frame.minOffset + between(-10, 50);
        frame.offBin = between(1, 30);
        frame.timeBin = between(1, 8);
        frame.expMaxOff = frame.expMinOff + between(-5, grid.nOff * frame.offBin);
        frame.maxOffset = frame.expMaxOff + between(-10, 40);
        frame.traceLength = between(0, grid.nT * frame.timeBin);
        frame.avgWin = between(0, 200);
        const gateRowPeaks peaks = SeisImportGate::rowPeaks(grid);
        powerLawFit fit;
        const int anchor = frame.expMinOff + between(-100, grid.nOff * frame.offBin + 100);
        SeisImportGate::fitPowerLaw(peaks.peakTime, frame, grid.nOff, anchor,
                                    float(random.generateDouble()), fit);
        gateFrame limited = frame;
        SeisImportGate::limitPickOffset(grid, limited);
        SeisImportGate::densestOffset(peaks.peakDensity, frame, 0.5f, 0.3f, 1.0f);

        QVector<double> curve(grid.nOff);
        for (double &value : curve)
            value = random.generateDouble() * 600 - 300 + (between(0, 20) == 0 ? 1e12 : 0);
        const bandWidth band = SeisImportGateEdges::bandWidthAround(grid, peaks.rowSum, curve,
                                                                    anchor, frame, 0.5f);
        QVERIFY(band.below >= 0 && band.above >= 0);
        gateBand edges;
        SeisImportGateEdges::bandEdgesAt(anchor, frame, 0.5f, grid, peaks.rowSum, coverage(),
                                         curve, edges);

        gateEdges perMetre(std::max(frame.maxOffset - frame.minOffset, 0));
        SeisImportGateEdges::referencePerMetre(curve, frame, perMetre.reference);
        QVector<double> top(between(0, 60));
        QVector<double> bottom(top.size());
        for (int x = 0; x < top.size(); ++x) {
            top[x] = random.generateDouble() * 400 - 100;
            bottom[x] = random.generateDouble() * 400 - 100;
        }
        SeisImportGateEdges::extendGateEdges(top, bottom, frame, perMetre.top, perMetre.bottom);
        for (int x = 0; x < perMetre.top.size(); ++x)
            QVERIFY(perMetre.top.at(x) >= 0 && perMetre.bottom.at(x) >= perMetre.top.at(x));
    }
}

KV_TEST_MAIN(TestSeisImportGate)
#include "TestSeisImportGate.moc"
