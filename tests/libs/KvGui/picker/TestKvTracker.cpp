/*
 * Tests that KvTracker follows the mouse with a tracker machine on the bottom and left axes
 * without drawing anything: its band has NoPen and its tracker is off. It emits moved for each
 * position, converted to plot coordinates.
 */
#include "KvMouse.h"
#include "KvTestRegistry.h"
#include "KvTracker.h"
#include "PlotFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <qwt_picker_machine.h>
#include <qwt_widget_overlay.h>

class TestKvTracker : public QObject
{
    Q_OBJECT

private slots:
    void followsTheMouseWithoutDrawing();
    void reportsTheCursorInPlotCoordinates();
};

void TestKvTracker::followsTheMouseWithoutDrawing()
{
    PlotFixture plot;
    KvTracker tracker(plot.canvas());
    QCOMPARE(tracker.xAxis(), int(QwtPlot::xBottom));
    QCOMPARE(tracker.yAxis(), int(QwtPlot::yLeft));
    QCOMPARE(tracker.rubberBand(), QwtPicker::CrossRubberBand);
    QCOMPARE(tracker.trackerMode(), QwtPicker::AlwaysOff);
    QCOMPARE(tracker.rubberBandPen().style(), Qt::NoPen);
    QVERIFY(dynamic_cast<const QwtPickerTrackerMachine *>(tracker.stateMachine()));

    KvMouse::enter(plot.canvas(), QPoint(10, 10));
    KvMouse::move(plot.canvas(), QPoint(100, 120));
    // The tracker is active once the mouse has entered and moved over the canvas.
    QVERIFY(tracker.isActive());
    // Neither a rubber band nor a tracker label is put over the canvas.
    QVERIFY(plot.canvas()->findChildren<QwtWidgetOverlay *>().isEmpty());
}

void TestKvTracker::reportsTheCursorInPlotCoordinates()
{
    PlotFixture plot;
    KvTracker tracker(plot.canvas());
    QSignalSpy moved(&tracker, qOverload<const QPointF &>(&QwtPlotPicker::moved));
    KvMouse::enter(plot.canvas(), QPoint(10, 10));
    const QVector<QPoint> path{{40, 30}, {200, 150}, {390, 5}};
    for (const QPoint &pos : path)
        KvMouse::move(plot.canvas(), pos);
    // Exactly one moved signal per move: the enter adds none.
    QCOMPARE(moved.size(), path.size());
    for (int i = 0; i < path.size(); ++i)
        QCOMPARE(moved[i].first().toPointF(), plot.plotPoint(path[i]));
}

KV_TEST_MAIN(TestKvTracker)
#include "TestKvTracker.moc"
