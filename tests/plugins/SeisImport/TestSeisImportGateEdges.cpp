#include "SeisImportGateEdges.h"

#include <QTest>

#include <cmath>

#include "KvTestRegistry.h"

// The gate edges and the trace windows on tables worked out by hand: the coverage
// fractions, the bands around an anchor, the far band's widening, the edges per metre and
// their extension, the mode window, the segments' shifts and margins, the trace gates.

namespace {

const std::atomic<bool> running{false};

// Rows 4 and 5 of a 10 x 20 grid around column 10: 1 2 4 2 1 ... as below.
pickGrid anchorGrid()
{
    pickGrid grid;
    grid.nOff = 10;
    grid.nT = 20;
    grid.counts.fill(0, 200);
    for (int row = 4; row <= 5; ++row) {
        grid.at(row, 9) = 1;
        grid.at(row, 10) = 4;
        grid.at(row, 11) = 2;
        grid.at(row, 12) = 1;
    }
    return grid;
}

QVector<int> rowSums(const pickGrid &grid)
{
    QVector<int> sums(grid.nOff, 0);
    for (int o = 0; o < grid.nOff; ++o) {
        for (int j = 0; j < grid.nT; ++j)
            sums[o] += grid.at(o, j);
    }
    return sums;
}

// Bins of 10 m from 0 by 4 ms; the anchor at 50 m takes bins 4 and 5 with share 0.2.
gateFrame anchorFrame(int avgWin, int traceLength)
{
    gateFrame frame;
    frame.expMinOff = 0;
    frame.expMaxOff = 95;
    frame.offBin = 10;
    frame.timeBin = 4;
    frame.avgWin = avgWin;
    frame.traceLength = traceLength;
    return frame;
}

trHdryd live(int offset, int fbTime = 0, int snr = 0)
{
    trHdryd r;
    r.offset = offset;
    r.fbTime = qint16(fbTime);
    r.snr = qint16(snr);
    r.gateEnd = 1;
    return r;
}

} // namespace

class TestSeisImportGateEdges : public QObject
{
    Q_OBJECT

private slots:
    void coverageFractions_data();
    void coverageFractions();
    void bandWidthAround();
    void bandEdgesAt_data();
    void bandEdgesAt();
    void emptyBandKeepsEdges();
    void widenFarBand_data();
    void widenFarBand();
    void curveAt();
    void onlyFarModelKeepsDistance();
    void bothAnchorsJoinTheirBands();
    void extendGateEdges();
    void modeWindow();
    void segmentMargins();
    void setTraceGates_data();
    void setTraceGates();
};

void TestSeisImportGateEdges::coverageFractions_data()
{
    QTest::addColumn<int>("snr");
    QTest::addColumn<float>("hi");
    QTest::addColumn<float>("lo");

    // From (0.5, 0.4), so that "unchanged" shows.
    QTest::newRow("30001") << 30001 << 0.5f << 0.4f;
    QTest::newRow("5000") << 5000 << 0.5f << 0.4f;
    QTest::newRow("4999") << 4999 << 0.99f << 0.98f;
    QTest::newRow("2000") << 2000 << 0.99f << 0.98f;
    QTest::newRow("1999") << 1999 << 0.985f << 0.95f;
    QTest::newRow("1000") << 1000 << 0.985f << 0.95f;
    QTest::newRow("999") << 999 << 0.96f << 0.88f;
    QTest::newRow("500") << 500 << 0.96f << 0.88f;
    QTest::newRow("499") << 499 << 0.92f << 0.78f;
    QTest::newRow("200") << 200 << 0.92f << 0.78f;
    QTest::newRow("199") << 199 << 0.86f << 0.65f;
    QTest::newRow("100") << 100 << 0.86f << 0.65f;
    QTest::newRow("99") << 99 << 0.72f << 0.52f;
    QTest::newRow("50") << 50 << 0.72f << 0.52f;
    QTest::newRow("49") << 49 << 0.58f << 0.36f;
    QTest::newRow("0") << 0 << 0.58f << 0.36f;
    QTest::newRow("-5") << -5 << 0.58f << 0.36f;
}

void TestSeisImportGateEdges::coverageFractions()
{
    QFETCH(int, snr);
    coverage fractions{0.5f, 0.4f};
    SeisImportGateEdges::coverageFractions(snr, fractions);
    QTEST(fractions.hi, "hi");
    QTEST(fractions.lo, "lo");
    coverage fresh;
    QCOMPARE(fresh.hi, 0.999f);
    QCOMPARE(fresh.lo, 0.995f);
}

void TestSeisImportGateEdges::bandWidthAround()
{
    // Curve 40 ms = column 10: 8 picks on it of 16; one step up and down adds max(4, 2).
    const pickGrid grid = anchorGrid();
    const QVector<double> curve(10, 40.0);
    const bandWidth width = SeisImportGateEdges::bandWidthAround(grid, rowSums(grid), curve, 50,
                                                                 anchorFrame(0, 76), 0.2f);
    QCOMPARE(width.below, 1);
    QCOMPARE(width.above, 1);
    QCOMPARE(width.width(), 3);

    // With the curve at 0 ms no column beside it holds a pick: both sides close at once.
    const QVector<double> low(10, 0.0);
    const bandWidth wide = SeisImportGateEdges::bandWidthAround(grid, rowSums(grid), low, 50,
                                                                anchorFrame(0, 76), 0.2f);
    QCOMPARE(wide.below, 0);
    QCOMPARE(wide.above, 0);
}

void TestSeisImportGateEdges::bandEdgesAt_data()
{
    QTest::addColumn<int>("avgWin");
    QTest::addColumn<int>("traceLength");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");

    // Upward: up to column 10 there are 10 of 16 picks, column 11 adds 4, column 12 the
    // last 2 (16 / 16 > 0.995): up 2. Downward: from column 10 on 14, column 9 adds 2: down 1.
    QTest::newRow("picks only") << 0 << 76 << 36 << 48;
    // 2.5 x 20 = 50 ms: widened a bin on each side until 14 bins (56 ms) are reached.
    QTest::newRow("minimum width") << 20 << 76 << 16 << 68;
    // The upper side stops at 60 ms, the lower one goes on alone.
    QTest::newRow("held by the trace end") << 20 << 60 << 12 << 60;
}

void TestSeisImportGateEdges::bandEdgesAt()
{
    QFETCH(int, avgWin);
    QFETCH(int, traceLength);
    const pickGrid grid = anchorGrid();
    const QVector<double> reference(10, 40.0);
    gateBand edges;
    SeisImportGateEdges::bandEdgesAt(50, anchorFrame(avgWin, traceLength), 0.2f, grid,
                                     rowSums(grid), coverage(), reference, edges);
    QTEST(edges.lower, "lower");
    QTEST(edges.upper, "upper");
}

void TestSeisImportGateEdges::emptyBandKeepsEdges()
{
    pickGrid grid = anchorGrid();
    grid.counts.fill(0);
    const QVector<double> reference(10, 40.0);
    gateBand edges{-1, -2};
    SeisImportGateEdges::bandEdgesAt(50, anchorFrame(20, 76), 0.2f, grid, rowSums(grid),
                                     coverage(), reference, edges);
    QCOMPARE(edges.lower, -1);
    QCOMPARE(edges.upper, -2);

    // Picks, but none on the curve.
    grid = anchorGrid();
    const QVector<double> above(10, 70.0);
    SeisImportGateEdges::bandEdgesAt(50, anchorFrame(20, 76), 0.2f, grid, rowSums(grid),
                                     coverage(), above, edges);
    QCOMPARE(edges.lower, -1);
}

void TestSeisImportGateEdges::widenFarBand_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("nearLower");
    QTest::addColumn<int>("nearUpper");
    QTest::addColumn<int>("traceLength");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");

    // Far band (200, 240) to 1.5 x 60 = 90 ms, one ms on each side a step.
    QTest::newRow("both sides") << 1.5f << 100 << 160 << 1000 << 175 << 265;
    QTest::newRow("upper held") << 1.5f << 100 << 160 << 250 << 160 << 250;
    QTest::newRow("both held") << 1.0f << 0 << 1000 << 300 << 0 << 300;
    QTest::newRow("wide enough") << 1.0f << 100 << 120 << 1000 << 200 << 240;
}

void TestSeisImportGateEdges::widenFarBand()
{
    QFETCH(float, factor);
    QFETCH(int, nearLower);
    QFETCH(int, nearUpper);
    QFETCH(int, traceLength);
    gateBand far{200, 240};
    SeisImportGateEdges::widenFarBand(factor, gateBand{nearLower, nearUpper}, traceLength, far);
    QTEST(far.lower, "lower");
    QTEST(far.upper, "upper");
}

void TestSeisImportGateEdges::curveAt()
{
    const QVector<double> curve{100, 110, 130};
    // Bins of 10 m: forward differences inside, the backward one at the last bin.
    QCOMPARE(SeisImportGateEdges::curveAt(curve, 0, 10, false), 100.0);
    QCOMPARE(SeisImportGateEdges::curveAt(curve, 5, 10, false), 105.0);
    QCOMPARE(SeisImportGateEdges::curveAt(curve, 15, 10, false), 120.0);
    QCOMPARE(SeisImportGateEdges::curveAt(curve, 25, 10, false), 140.0);
    QCOMPARE(SeisImportGateEdges::curveAt(curve, 15, 10, true), 115.0);
    // The first bin has no backward difference; a single bin is flat.
    QCOMPARE(SeisImportGateEdges::curveAt(curve, 5, 10, true), 105.0);
    QCOMPARE(SeisImportGateEdges::curveAt(QVector<double>{70}, 8, 10, false), 70.0);
    // Metres beyond the bins stay on the last one's line.
    QCOMPARE(SeisImportGateEdges::curveAt(curve, 45, 10, false), 130.0 + 25 * 2.0);
}

void TestSeisImportGateEdges::onlyFarModelKeepsDistance()
{
    gateFrame frame = anchorFrame(0, 1000);
    frame.expMinOff = 100;
    frame.expMaxOff = 160;
    gateAnchors anchors;
    anchors.farOk = true;
    anchors.farOffset = 130;
    anchors.t2 = 100;
    anchors.farEdges = {80, 130};
    QVector<double> reference(60);
    for (int x = 0; x < 60; ++x)
        reference[x] = 50 + 0.7 * x + 0.01 * x * x;
    QVector<double> top;
    QVector<double> bottom;
    SeisImportGateEdges::buildGateEdges(anchors, frame, reference, top, bottom);
    QCOMPARE(top.size(), 60);
    for (int x = 0; x < 60; ++x) {
        QCOMPARE(top.at(x), reference.at(x) - 20);
        QCOMPARE(bottom.at(x), reference.at(x) + 30);
    }
}

void TestSeisImportGateEdges::bothAnchorsJoinTheirBands()
{
    // Near at 20 m (band 90..120 around 100), far at 60 m (band 150..230 around 180).
    gateFrame frame = anchorFrame(0, 1000);
    frame.expMinOff = 0;
    frame.expMaxOff = 80;
    frame.offBin = 10;
    gateAnchors anchors;
    anchors.nearOk = anchors.farOk = true;
    anchors.nearOffset = 20;
    anchors.farOffset = 60;
    anchors.t1 = 100;
    anchors.t2 = 180;
    anchors.nearEdges = {90, 120};
    anchors.farEdges = {150, 230};
    anchors.slopeT = 2.0f;
    anchors.slopeLower = 1.5f;
    anchors.slopeUpper = 2.75f;
    anchors.nearCurve = {60, 80, 100, 120, 140, 160, 180, 200};
    anchors.farCurve = {70, 90, 110, 130, 150, 170, 190, 230};
    QVector<double> reference(80);
    for (int x = 0; x < 80; ++x)
        reference[x] = 60 + 2.0 * x;
    QVector<double> top;
    QVector<double> bottom;
    SeisImportGateEdges::buildGateEdges(anchors, frame, reference, top, bottom);
    // Up to the near offset: the near curve, 10 below and 20 above.
    QCOMPARE(top.at(5), 70.0 - 10);
    QCOMPARE(bottom.at(20), 100.0 + 20);
    // Between: the reference with the band's distances drawn from one anchor to the other;
    // at 40 m: t = 140, lower 120, upper 175.
    QCOMPARE(top.at(40), 140.0 - 20);
    QCOMPARE(bottom.at(40), 140.0 + 35);
    QCOMPARE(top.at(60), 180.0 - 30);
    // Beyond the far offset: the far curve with its backward difference, 30 below, 50 above.
    QCOMPARE(top.at(75), 230.0 + 5 * 4.0 - 30);
    QCOMPARE(bottom.at(65), 190.0 + 5 * 2.0 + 50);
}

void TestSeisImportGateEdges::extendGateEdges()
{
    // Gate offsets 3..6 of the range 0..10, whose maximum has been lowered to 9.
    gateFrame frame;
    frame.minOffset = 0;
    frame.maxOffset = 9;
    frame.expMinOff = 3;
    frame.expMaxOff = 7;
    const QVector<double> top{-5, 2, 4, 6};
    const QVector<double> bottom{10, 12, 14, 5};
    QVector<double> gateTop(10, -1.0);
    QVector<double> gateBottom(10, -1.0);
    SeisImportGateEdges::extendGateEdges(top, bottom, frame, gateTop, gateBottom);
    // A negative top is held at 0, a bottom above its top is raised to it; below the range
    // the first steps (2 and 2), above it the last ones (2 and -8), each held the same way.
    QCOMPARE(gateTop, (QVector<double>{0, 0, 0, 0, 2, 4, 6, 8, 10, -1}));
    QCOMPARE(gateBottom, (QVector<double>{4, 6, 8, 10, 12, 14, 6, 8, 10, -1}));
}

void TestSeisImportGateEdges::modeWindow()
{
    QVector<sgeo> sources(6);
    const int windows[] = {50, 44, 42, 60, 42, 40};
    for (int i = 0; i < 6; ++i)
        sources[i].winLen = qint16(windows[i]);
    // All runs of one window: a histogram of one bin, whose window centre is 1.
    QCOMPARE(SeisImportGateEdges::modeWindow(sources, {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}}), 51);
    // 40, 42, 42, 44, 60: bins 40..60; the first three hold 3 of 5.
    QCOMPARE(SeisImportGateEdges::modeWindow(sources, {{5, 0, 0}, {2, 0, 0}, {4, 0, 0},
                                                       {1, 0, 0}, {3, 0, 0}}),
             41);
    QCOMPARE(SeisImportGateEdges::modeWindow(sources, {}), 0);
}

void TestSeisImportGateEdges::segmentMargins()
{
    // Reference 100 ms, edges 90..110 ms at every metre; winLen 10 ms; bins of 4 ms.
    gateFrame frame;
    frame.minOffset = 0;
    frame.maxOffset = 100;
    frame.expMinOff = 0;
    frame.expMaxOff = 100;
    frame.timeBin = 4;
    frame.traceLength = 1000;
    gateEdges edges(100);
    edges.reference.fill(100.0);
    edges.top.fill(90.0);
    edges.bottom.fill(110.0);
    QVector<sgeo> sources(1);
    sources[0].winLen = 10;

    // Segment A (records 0..9): one flagged pick inside, one far outside, the rest unpicked.
    // Segment B (records 10..19): picks 100..104 ms, each twice, snr 400.
    QVector<trHdryd> records;
    QVector<char> flags;
    for (int k = 0; k < 10; ++k) {
        records << live(10 + k, k == 0 ? 100 : (k == 1 ? 300 : 0), 400);
        flags << char(k < 2 ? 1 : 0);
    }
    for (int k = 0; k < 10; ++k) {
        records << live(30 + k, 100 + k % 5, 400);
        flags << 1;
    }
    const QVector<shotRun> runs{{0, 0, 19}};
    QVector<QVector<lineSegment>> segments{{{0, 9, 0}, {10, 19, 0}}};
    QVector<int> lower(20, 0);
    QVector<int> upper(20, 0);
    SeisImportGateEdges::fitSegmentMargins(sources, runs, records, flags, edges, frame, lower,
                                           upper, segments, running);

    QCOMPARE(segments.at(0).at(0).shift, qint16(0));
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(lower.at(k), 0);
        QCOMPARE(upper.at(k), 0);
    }
    // Residuals 0..4 twice: the first densest window of three bins is centred on 1.
    // snr 400 x 2.5 = 1000: fractions 0.985 and 0.95. Picks 9..13 ms below the shifted
    // top: none above it; 6 of 10 once the lower margin is 12, so it ends at 8 (+ 1).
    // Picks 7..11 ms above the shifted bottom: 2 of 10 once the upper margin is -8, so it
    // ends at -4 (+ 1).
    QCOMPARE(segments.at(0).at(1).shift, qint16(1));
    for (int k = 10; k < 20; ++k) {
        QCOMPARE(lower.at(k), 9);
        QCOMPARE(upper.at(k), -3);
    }
}

void TestSeisImportGateEdges::setTraceGates_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<int>("lowerMargin");
    QTest::addColumn<int>("upperMargin");
    QTest::addColumn<int>("initialStart");
    QTest::addColumn<int>("initialEnd");
    QTest::addColumn<int>("gateStart");
    QTest::addColumn<int>("gateEnd");

    // Mode window 20 ms: the window starts 20 ms above the top and ends 40 ms below the
    // bottom, and is at least L = 60 ms long. The trace is 1000 ms long.
    QTest::newRow("edges") << 300.0 << 400.0 << 0 << 0 << 0 << 1000 << 280 << 440;
    QTest::newRow("margins") << 300.0 << 400.0 << -8 << 16 << 0 << 1000 << 272 << 456;
    // 0 long: 30 ms earlier, then 15 ms later: three quarters of L.
    QTest::newRow("length 0") << 520.0 << 460.0 << 0 << 0 << 0 << 1000 << 470 << 515;
    QTest::newRow("negative top") << -100.0 << 100.0 << 0 << 0 << -50 << 1000 << 0 << 140;
    QTest::newRow("below the initial start") << 100.0 << 300.0 << 0 << 0 << 200 << 1000 << 200
                                             << 340;
    // Start and end both held at the initial end, 250 ms; then widened by 30 and 15.
    QTest::newRow("above the initial end") << 400.0 << 500.0 << 0 << 0 << 0 << 250 << 220
                                           << 265;
    QTest::newRow("crossing lines") << 100.0 << 500.0 << 0 << 0 << 300 << 250 << 220 << 265;
    QTest::newRow("at least L") << 0.0 << 0.0 << 0 << 0 << 0 << 1000 << 0 << 60;
    // 20 ms long at the trace end: 20 ms earlier, and the end stays at 1000 ms.
    QTest::newRow("trace end") << 1000.0 << 990.0 << 0 << 0 << 0 << 1200 << 960 << 1000;
    QTest::newRow("fractions") << 300.7 << 400.9 << 0 << 0 << 0 << 1000 << 280 << 440;
}

void TestSeisImportGateEdges::setTraceGates()
{
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(int, lowerMargin);
    QFETCH(int, upperMargin);
    QFETCH(int, initialStart);
    QFETCH(int, initialEnd);

    // The record at 105 m of the range 100..110; a dead one beside it stays dead.
    gateFrame frame;
    frame.minOffset = 100;
    frame.maxOffset = 110;
    frame.traceLength = 1000;
    gateEdges edges(10);
    edges.top[5] = top;
    edges.bottom[5] = bottom;
    initialGate initial;
    initial.startMs.fill(0, 11);
    initial.endMs.fill(1000, 11);
    initial.startMs[5] = qint16(initialStart);
    initial.endMs[5] = qint16(initialEnd);
    QVector<trHdryd> records{live(105), live(105)};
    records[1].gateEnd = 0;
    const QVector<int> lower{lowerMargin, 0};
    const QVector<int> upper{upperMargin, 0};
    SeisImportGateEdges::setTraceGates({{0, 0, 1}}, edges, lower, upper, frame, 20, initial,
                                       records, running);
    QTEST(int(records.at(0).gateStart), "gateStart");
    QTEST(int(records.at(0).gateEnd), "gateEnd");
    QCOMPARE(records.at(1).gateStart, qint16(0));
    QCOMPARE(records.at(1).gateEnd, qint16(0));
}

KV_TEST_MAIN(TestSeisImportGateEdges)
#include "TestSeisImportGateEdges.moc"
