/*
 * Checks that KvLinearScaleEngine divides a scale like QwtLinearScaleEngine but adds or removes
 * major ticks on the two bounds according to its first and last flags. Each row calls divideScale
 * through a QwtScaleEngine reference, so the engine's override is what runs. The resulting major
 * ticks are compared with the expected list, and the scale's bounds stay x1 and x2 whatever the
 * flags. Minor and medium ticks are compared with the plain engine's, to show that only major
 * ticks change.
 */
#include "KvLinearScaleEngine.h"
#include "KvTestRegistry.h"

#include <QTest>

#include <qwt_scale_div.h>

using Ticks = QList<double>;

class TestKvLinearScaleEngine : public QObject
{
    Q_OBJECT

private slots:
    void startsWithBothTicks();
    void putsTicksOnTheBoundsAsTheFlagsSay_data();
    void putsTicksOnTheBoundsAsTheFlagsSay();
    void leavesMinorTicksAlone();
};

void TestKvLinearScaleEngine::startsWithBothTicks()
{
    // A new engine has both flags on and base 10; the two flags are set independently, and the
    // constructor argument sets the base.
    KvLinearScaleEngine engine;
    QVERIFY(engine.firstTickEnabled());
    QVERIFY(engine.lastTickEnabled());
    QCOMPARE(engine.base(), 10u);
    engine.enableFirstTick(false);
    QVERIFY(!engine.firstTickEnabled());
    QVERIFY(engine.lastTickEnabled());
    engine.enableLastTick(false);
    QVERIFY(!engine.lastTickEnabled());
    QCOMPARE(KvLinearScaleEngine(2).base(), 2u);
}

void TestKvLinearScaleEngine::putsTicksOnTheBoundsAsTheFlagsSay_data()
{
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::addColumn<Ticks>("expected");
    // The linear engine divides both intervals in steps of 2.
    QTest::newRow("bounds between ticks") << 0.5 << 9.5 << true << true
                                          << Ticks{0.5, 2, 4, 6, 8, 9.5};
    QTest::newRow("bounds on ticks") << 0.0 << 10.0 << true << true << Ticks{0, 2, 4, 6, 8, 10};
    // With first off, the tick 0 on the lower bound is removed even though it is also a step tick.
    QTest::newRow("first off") << 0.0 << 10.0 << false << true << Ticks{2, 4, 6, 8, 10};
    QTest::newRow("last off") << 0.0 << 10.0 << true << false << Ticks{0, 2, 4, 6, 8};
    QTest::newRow("both off") << 0.0 << 10.0 << false << false << Ticks{2, 4, 6, 8};
    // With the bounds between steps and both flags off, only the step ticks 2 to 8 remain.
    QTest::newRow("off, nothing on the bounds") << 0.5 << 9.5 << false << false
                                                << Ticks{2, 4, 6, 8};
    // First and last follow the argument order, not the numeric order: with x1 = 9.5 the first
    // tick is 9.5, and in the next row turning first off removes 10, the x1 bound.
    QTest::newRow("inverted") << 9.5 << 0.5 << true << true << Ticks{9.5, 8, 6, 4, 2, 0.5};
    QTest::newRow("inverted, first off") << 10.0 << 0.0 << false << true
                                         << Ticks{8, 6, 4, 2, 0};
}

void TestKvLinearScaleEngine::putsTicksOnTheBoundsAsTheFlagsSay()
{
    QFETCH(double, x1);
    QFETCH(double, x2);
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(Ticks, expected);
    KvLinearScaleEngine engine;
    engine.enableFirstTick(first);
    engine.enableLastTick(last);
    const QwtScaleEngine &scale = engine;
    // Every row asks for at most 5 major and 4 minor steps.
    const QwtScaleDiv division = scale.divideScale(x1, x2, 5, 4);
    QCOMPARE(division.ticks(QwtScaleDiv::MajorTick), expected);
    QCOMPARE(division.lowerBound(), x1);
    QCOMPARE(division.upperBound(), x2);
}

void TestKvLinearScaleEngine::leavesMinorTicksAlone()
{
    KvLinearScaleEngine engine;
    engine.enableFirstTick(false);
    // Reference division from the plain Qwt engine with the same arguments.
    const QwtLinearScaleEngine plain;
    const QwtScaleEngine &scale = engine;
    const QwtScaleDiv ours = scale.divideScale(0.5, 9.5, 5, 4);
    const QwtScaleDiv theirs = plain.divideScale(0.5, 9.5, 5, 4);
    // The non-empty check keeps the comparison from passing on two empty lists.
    QVERIFY(!theirs.ticks(QwtScaleDiv::MinorTick).isEmpty());
    QCOMPARE(ours.ticks(QwtScaleDiv::MinorTick), theirs.ticks(QwtScaleDiv::MinorTick));
    QCOMPARE(ours.ticks(QwtScaleDiv::MediumTick), theirs.ticks(QwtScaleDiv::MediumTick));
}

KV_TEST_MAIN(TestKvLinearScaleEngine)
#include "TestKvLinearScaleEngine.moc"
