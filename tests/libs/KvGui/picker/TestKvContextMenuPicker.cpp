/*
 * Tests KvContextMenuPicker on a PlotFixture canvas, with clicks sent through KvMouse. The picker
 * is a click-point picker on the bottom and left axes, with no rubber band and no tracker. Only a
 * right click with no modifier triggers it. The request it emits carries the global cursor
 * position, not the clicked point. Other buttons, modified right clicks and a disabled picker
 * request nothing.
 */
#include "KvContextMenuPicker.h"
#include "KvMouse.h"
#include "KvTestRegistry.h"
#include "PlotFixture.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>

#include <qwt_picker_machine.h>

// Qt::MouseButton must be a registered metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestKvContextMenuPicker : public QObject
{
    Q_OBJECT

private slots:
    void clicksAPointWithoutDrawing();
    void rightClickRequestsTheMenuAtTheCursor();
    void otherClicksRequestNothing_data();
    void otherClicksRequestNothing();
    void disabledPickerRequestsNothing();
};

void TestKvContextMenuPicker::clicksAPointWithoutDrawing()
{
    PlotFixture plot;
    KvContextMenuPicker picker(plot.canvas());
    QCOMPARE(picker.xAxis(), int(QwtPlot::xBottom));
    QCOMPARE(picker.yAxis(), int(QwtPlot::yLeft));
    QCOMPARE(picker.rubberBand(), QwtPicker::NoRubberBand);
    QCOMPARE(picker.trackerMode(), QwtPicker::AlwaysOff);
    QVERIFY(dynamic_cast<const QwtPickerClickPointMachine *>(picker.stateMachine()));
    const QVector<QwtEventPattern::MousePattern> patterns = picker.mousePattern();
    // A single pattern means every other button or modifier fails to select.
    QCOMPARE(patterns.size(), 1);
    QCOMPARE(patterns.first().button, Qt::RightButton);
    QCOMPARE(patterns.first().modifiers, Qt::KeyboardModifiers(Qt::NoModifier));
}

void TestKvContextMenuPicker::rightClickRequestsTheMenuAtTheCursor()
{
    PlotFixture plot;
    KvContextMenuPicker picker(plot.canvas());
    QSignalSpy requested(&picker, &KvContextMenuPicker::customContextMenuRequested);
    const QPoint clicked(120, 80);
    // The cursor is put away from the clicked point so the two positions can be told apart, and
    // the next check makes sure they differ.
    QCursor::setPos(plot.canvas()->mapToGlobal(QPoint(7, 9)));
    const QPoint cursor = QCursor::pos();
    QVERIFY(cursor != plot.canvas()->mapToGlobal(clicked));

    KvMouse::click(plot.canvas(), clicked, Qt::RightButton);
    QCOMPARE(requested.size(), 1);
    // The request carries the cursor's global position, not the clicked canvas point mapped to
    // global.
    QCOMPARE(requested.first().first().toPoint(), cursor);
    // The click-point machine finishes in one click, so the picker is inactive again afterwards.
    QVERIFY(!picker.isActive());
}

void TestKvContextMenuPicker::otherClicksRequestNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::NoModifier);
    // The right button with Shift or Control fails, because the pattern requires no modifier.
    QTest::newRow("shift right") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("control right")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestKvContextMenuPicker::otherClicksRequestNothing()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    PlotFixture plot;
    KvContextMenuPicker picker(plot.canvas());
    QSignalSpy requested(&picker, &KvContextMenuPicker::customContextMenuRequested);
    KvMouse::click(plot.canvas(), QPoint(50, 50), button, modifiers);
    QVERIFY(requested.isEmpty());
}

void TestKvContextMenuPicker::disabledPickerRequestsNothing()
{
    PlotFixture plot;
    KvContextMenuPicker picker(plot.canvas());
    QSignalSpy requested(&picker, &KvContextMenuPicker::customContextMenuRequested);
    picker.setEnabled(false);
    KvMouse::click(plot.canvas(), QPoint(50, 50), Qt::RightButton);
    QVERIFY(requested.isEmpty());
    // Enabling the picker again restores the request, so the silence above came from disabling it.
    picker.setEnabled(true);
    KvMouse::click(plot.canvas(), QPoint(50, 50), Qt::RightButton);
    QCOMPARE(requested.size(), 1);
}

KV_TEST_MAIN(TestKvContextMenuPicker)
#include "TestKvContextMenuPicker.moc"
