/*
 * Tests the OryxHeaderRules checks. fires(Value, rec) reports which header-value conditions a
 * trace record raises, coordinateDistance measures the source-receiver distance, and
 * differs(SourceValue, a, b) tells whether two records disagree in one source value. Each row
 * starts from plausible(), which raises nothing, and changes only the fields under test through
 * with(), so the firing list can be compared exactly. Expected lists are in enum order because
 * firing() and sourceValues() scan values upward from 0.
 */
#include "OryxHeaderRules.h"

#include <QTest>

#include <limits>

#include "KvTestRegistry.h"

using namespace OryxHeaderRules;

// Lets fbRec serve as a QTest data column.
Q_DECLARE_METATYPE(fbRec)

namespace {

// A trace within every bound: 25 m from its source, offset 25.
fbRec plausible()
{
    fbRec rec;
    rec.ffid = 1;
    rec.channel = 1;
    rec.offset = 25;
    rec.g_elev = 300;
    rec.s_elev = 310;
    rec.s_depth = 5;
    rec.source_x = 1000;
    rec.source_y = 2000;
    // The receiver sits 25 m east of the source, matching the offset of 25, so the
    // offset-against-coordinates rule stays silent.
    rec.group_x = 1025;
    rec.group_y = 2000;
    rec.s_line = rec.s_stat = rec.g_line = rec.g_stat = 1;
    return rec;
}

// Copies plausible() and applies the edit lambda to that copy, so each row differs from the
// baseline only where the lambda says.
template <typename Edit>
fbRec with(Edit edit)
{
    fbRec rec = plausible();
    edit(rec);
    return rec;
}

// Returns the index of each rule that fires, in ascending order, so rows can compare lists
// directly.
QList<int> firing(const fbRec &rec)
{
    QList<int> rules;
    for (int rule = 0; rule < ValueCount; ++rule) {
        if (fires(Value(rule), rec))
            rules << rule;
    }
    return rules;
}

} // namespace

//! The one table of header value conditions: each bound met exactly raises nothing, one
//! step past it raises its condition alone.
class TestOryxHeaderRules : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void distance_data();
    void distance();
    void sourceValues_data();
    void sourceValues();
};

void TestOryxHeaderRules::values_data()
{
    QTest::addColumn<fbRec>("rec");
    QTest::addColumn<QList<int>>("rules");
    const QList<int> none;
    QTest::newRow("plausible") << plausible() << none;
    QTest::newRow("FFID 1") << with([](fbRec &r) { r.ffid = 1; }) << none;
    // FFID 1 passes and 0 fires, so FFID must be at least 1.
    QTest::newRow("FFID 0") << with([](fbRec &r) { r.ffid = 0; }) << QList<int>{FfidNotPositive};
    QTest::newRow("channel 10,000,000")
        << with([](fbRec &r) { r.channel = 10000000; }) << none;
    // Channels from 1 to 10,000,000 pass; 0 and 10,000,001 fire.
    QTest::newRow("channel 10,000,001")
        << with([](fbRec &r) { r.channel = 10000001; }) << QList<int>{ChannelOutOfRange};
    QTest::newRow("channel 0")
        << with([](fbRec &r) { r.channel = 0; }) << QList<int>{ChannelOutOfRange};
    // The offsets also move the receiver so that the distance stays the offset.
    QTest::newRow("offset -100,000")
        << with([](fbRec &r) { r.offset = -100000; r.group_x = 101000; }) << none;
    QTest::newRow("offset 100,001")
        << with([](fbRec &r) { r.offset = 100001; r.group_x = 101001; })
        << QList<int>{OffsetTooLarge};
    // The most negative qint32 both exceeds the offset bound and disagrees with the 25 m distance,
    // so two rules fire.
    QTest::newRow("smallest offset")
        << with([](fbRec &r) { r.offset = std::numeric_limits<qint32>::min(); })
        << QList<int>{OffsetTooLarge, OffsetAgainstCoordinates};
    QTest::newRow("elevations 10,000 and -10,000")
        << with([](fbRec &r) { r.g_elev = 10000; r.s_elev = -10000; }) << none;
    // Both elevations are bounded by ±10,000; one past each bound fires its own rule.
    QTest::newRow("elevations 10,001 and -10,001")
        << with([](fbRec &r) { r.g_elev = 10001; r.s_elev = -10001; })
        << QList<int>{GroupElevationTooLarge, SourceElevationTooLarge};
    QTest::newRow("depth 50") << with([](fbRec &r) { r.s_depth = 50; }) << none;
    QTest::newRow("depth 0") << with([](fbRec &r) { r.s_depth = 0; }) << none;
    // Depth 0 and 50 pass, 60 fires DeepWell, and -1 fires NegativeDepth instead.
    QTest::newRow("depth 60") << with([](fbRec &r) { r.s_depth = 60; }) << QList<int>{DeepWell};
    QTest::newRow("depth -1")
        << with([](fbRec &r) { r.s_depth = -1; }) << QList<int>{NegativeDepth};
    // Zero coordinates are allowed; group_x 25 keeps the distance equal to the offset.
    QTest::newRow("coordinates 0")
        << with([](fbRec &r) { r.source_x = r.source_y = r.group_y = 0; r.group_x = 25; })
        << none;
    // x up to 1,000,000 and y up to 10,000,000 pass; source_x 999975 keeps the distance at 25.
    QTest::newRow("x 1,000,000 and y 10,000,000")
        << with([](fbRec &r) {
               r.source_x = 999975;
               r.group_x = 1000000;
               r.source_y = r.group_y = 10000000;
           })
        << none;
    // Even -0.5 counts as negative; setting both y values keeps the distance unchanged.
    QTest::newRow("a negative receiver y")
        << with([](fbRec &r) { r.source_y = r.group_y = -0.5f; })
        << QList<int>{NegativeCoordinates};
    // Source at 20 and receiver at -5 keep the distance at 25, isolating the negative-x and
    // large-y rules.
    QTest::newRow("receiver x -5, source y 20,000,000")
        << with([](fbRec &r) {
               r.group_x = -5;
               r.source_x = 20;
               r.source_y = r.group_y = 20000000;
           })
        << QList<int>{NegativeCoordinates, LargeCoordinates};
    // Half a metre past the x bound fires, so values are not rounded back onto the bound.
    QTest::newRow("source x 1,000,000.5")
        << with([](fbRec &r) { r.source_x = 1000000.5f; r.group_x = 1000025.5f; })
        << QList<int>{LargeCoordinates};
    QTest::newRow("source line 0")
        << with([](fbRec &r) { r.s_line = 0; }) << QList<int>{SourceLineStation};
    QTest::newRow("receiver station -1")
        << with([](fbRec &r) { r.g_stat = -1; }) << QList<int>{GroupLineStation};
    // A distance of 30 against an offset of 25 passes and 31 fires, so the tolerance is 5 m.
    QTest::newRow("the distance 5 m off")
        << with([](fbRec &r) { r.group_x = 1030; }) << none;
    QTest::newRow("the distance 6 m off")
        << with([](fbRec &r) { r.group_x = 1031; }) << QList<int>{OffsetAgainstCoordinates};
}

void TestOryxHeaderRules::values()
{
    QFETCH(fbRec, rec);
    QFETCH(QList<int>, rules);
    QCOMPARE(firing(rec), rules);
}

void TestOryxHeaderRules::distance_data()
{
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<qint64>("distance");
    QTest::newRow("3-4-5") << 3.0f << 4.0f << qint64(5);
    // The distance is truncated, not rounded: 1004.9 gives 1004.
    QTest::newRow("truncated, not rounded") << 1004.9f << 0.0f << qint64(1004);
    // A distance far beyond qint64's range comes back capped at 10^18.
    QTest::newRow("far beyond any survey") << 3e38f << 3e38f << qint64(1000000000000000000);
}

void TestOryxHeaderRules::distance()
{
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(qint64, distance);
    fbRec rec;
    rec.source_x = dx;
    rec.source_y = dy;
    QCOMPARE(coordinateDistance(rec), distance);
}

void TestOryxHeaderRules::sourceValues_data()
{
    QTest::addColumn<fbRec>("first");
    QTest::addColumn<fbRec>("rec");
    QTest::addColumn<QList<int>>("differing");
    const fbRec same = plausible();
    // Build records that differ from plausible() only in source_x or source_y.
    const auto x = [](float value) { return with([value](fbRec &r) { r.source_x = value; }); };
    const auto y = [](float value) { return with([value](fbRec &r) { r.source_y = value; }); };
    QTest::newRow("the same") << same << same << QList<int>{};
    // 1000.2 and 1000.9 both truncate to 1000, while 1000.9 and 1001.1 become 1000 and 1001, so
    // values compare after truncation toward zero.
    QTest::newRow("x 1000.2 and 1000.9") << x(1000.2f) << x(1000.9f) << QList<int>{};
    QTest::newRow("x 1000.9 and 1001.1") << x(1000.9f) << x(1001.1f) << QList<int>{SourceX};
    // 0.2 and -0.5 both truncate toward zero to 0, so they do not differ.
    QTest::newRow("y 0.2 and -0.5, both toward 0") << y(0.2f) << y(-0.5f) << QList<int>{};
    QTest::newRow("every value")
        << same
        << with([](fbRec &r) {
               r.s_elev = 1;
               r.s_depth = 2;
               r.source_x = 3;
               r.source_y = 4;
               r.s_line = 5;
               r.s_stat = 6;
           })
        << QList<int>{SourceElevation, SourceDepth, SourceX, SourceY, SourceLine, SourceStation};
    // Only source values are compared; changes to receiver fields report nothing.
    QTest::newRow("receiver values do not count")
        << same << with([](fbRec &r) { r.g_elev = 1; r.group_x = 5; r.g_stat = 9; })
        << QList<int>{};
}

void TestOryxHeaderRules::sourceValues()
{
    QFETCH(fbRec, first);
    QFETCH(fbRec, rec);
    QFETCH(QList<int>, differing);
    QList<int> found;
    // Scans every source value in enum order, matching the order of the expected lists.
    for (int value = 0; value < SourceValueCount; ++value) {
        if (differs(SourceValue(value), first, rec))
            found << value;
    }
    QCOMPARE(found, differing);
}

KV_TEST_MAIN(TestOryxHeaderRules)
#include "TestOryxHeaderRules.moc"
