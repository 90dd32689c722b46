/*
 * Tests the static helpers of ToolShotNavigation. target gives the shot index that each of the six
 * steps moves to, kept within 0 to count - 1, with the bulk steps moving by fastStep. setButtons
 * enables the three backward buttons only when a shot is before the current one, and the three
 * forward buttons only when one is after it. fillCombo lists each shot as "number > FFID" padded
 * to the digits of the shot count, and sets the popup's size and style.
 */
#include "ToolShotNavigation.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "KvTestRegistry.h"

class TestToolShotNavigation : public QObject
{
    Q_OBJECT

private slots:
    void targets_data();
    void targets();
    void buttons_data();
    void buttons();
    void combo();
};

void TestToolShotNavigation::targets_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fastStep");
    QTest::addColumn<int>("target");

    using N = ToolShotNavigation::Step;
    QTest::newRow("to start") << int(N::ToStart) << 7 << 10 << 3 << 0;
    // 3 − 10 falls below the first shot and stops at 0.
    QTest::newRow("fast backward from 3 by 10") << int(N::BulkDown) << 3 << 100 << 10 << 0;
    QTest::newRow("fast backward from 50 by 10") << int(N::BulkDown) << 50 << 100 << 10 << 40;
    QTest::newRow("backward at 0 stays") << int(N::Down) << 0 << 10 << 3 << 0;
    QTest::newRow("forward at the last stays") << int(N::Up) << 9 << 10 << 3 << 9;
    // 95 + 10 passes the last index and stops at 99.
    QTest::newRow("fast forward from 95 of 100 by 10") << int(N::BulkUp) << 95 << 100 << 10 << 99;
    QTest::newRow("fast forward from 8 of 10 by 3") << int(N::BulkUp) << 8 << 10 << 3 << 9;
    QTest::newRow("to end") << int(N::ToEnd) << 2 << 10 << 3 << 9;
    // With one shot, the end is index 0.
    QTest::newRow("to end of one shot") << int(N::ToEnd) << 0 << 1 << 3 << 0;
}

void TestToolShotNavigation::targets()
{
    QFETCH(int, step);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, fastStep);
    QFETCH(int, target);
    QCOMPARE(ToolShotNavigation::target(ToolShotNavigation::Step(step), current, count, fastStep),
             target);
}

void TestToolShotNavigation::buttons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("states"); // toStart bulkDown down up bulkUp toEnd

    // At the first shot, toStart, bulkDown and down are off and the rest on.
    QTest::newRow("first of many") << 0 << 5 << "000111";
    QTest::newRow("last of many") << 4 << 5 << "111000";
    QTest::newRow("in between") << 2 << 5 << "111111";
    // One shot leaves every button off.
    QTest::newRow("a single shot") << 0 << 1 << "000000";
}

void TestToolShotNavigation::buttons()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, states);

    // The button order matches the states string, from toStart to toEnd.
    QPushButton b[6];
    ToolShotNavigation::setButtons({&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]}, index, count);
    QString found;
    for (const QPushButton &button : b)
        found += button.isEnabled() ? '1' : '0';
    QCOMPARE(found, states);
}

void TestToolShotNavigation::combo()
{
    QComboBox combo;
    int announced = -1;
    // Only the first index change is kept, the one fillCombo causes when it fills the combo.
    connect(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged),
            [&announced](int index) { if (announced < 0) announced = index; });
    QVector<qint32> ffids;
    for (int i = 0; i < 120; ++i)
        ffids << 1001 + i;
    // A negative FFID checks the padding of a value with a sign.
    ffids[5] = -7;
    ToolShotNavigation::fillCombo(&combo, ffids);
    // Filling the combo announces index 0.
    QCOMPARE(announced, 0);
    QCOMPARE(combo.count(), 120);
    QCOMPARE(combo.maxVisibleItems(), 30);
    QCOMPARE(combo.styleSheet(), QStringLiteral("combobox-popup:0;"));
    // digits(120) is 3, so the shot number and the FFID are both padded to width 3 and never cut:
    // "1" becomes "  1", -7 becomes " -7", 1001 keeps its four places.
    QCOMPARE(combo.itemText(0), QStringLiteral("  1 > 1001"));
    QCOMPARE(combo.itemText(5), QStringLiteral("  6 >  -7"));
    QCOMPARE(combo.itemText(119), QStringLiteral("120 > 1120"));
    // The last argument is the width; at width 1, "42" stays whole.
    QCOMPARE(ToolShotNavigation::itemText(3, 42, 1), QStringLiteral("3 > 42"));
    // digits counts decimal places: 9 has 1, 250 has 3.
    QCOMPARE(ToolShotNavigation::digits(9), 1);
    QCOMPARE(ToolShotNavigation::digits(250), 3);
}

KV_TEST_MAIN(TestToolShotNavigation)
#include "TestToolShotNavigation.moc"
