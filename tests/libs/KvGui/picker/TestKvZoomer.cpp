/*
 * Checks how KvZoomer sets itself up on a plot canvas, zooms into a rectangle dragged with the
 * mouse, and builds its tracker label. Each test builds a fresh PlotFixture and attaches a zoomer
 * to the fixture's canvas. The fixture's plotPoint maps canvas pixels to plot coordinates, so each
 * expected value comes from the same mapping the zoomer uses. Mouse input goes through KvMouse,
 * which drives the press, move and release events.
 */
#include "KvMouse.h"
#include "KvTestRegistry.h"
#include "KvZoomer.h"
#include "PlotFixture.h"

#include <QTest>

#include <qwt_scale_div.h>
#include <qwt_text.h>

namespace {

// Tracker callback for the tests: counts its calls in the int that context points to, and prints
// the plot y coordinate with no decimals, e.g. "42 ms".
QString timeText(void *context, const QPointF &position)
{
    ++*static_cast<int *>(context);
    return QStringLiteral("%1 ms").arg(position.y(), 0, 'f', 0);
}

// Takes a QwtPicker reference, so the call runs through the base class and reaches the zoomer's
// override of trackerText.
QwtText trackerText(const QwtPicker &picker, const QPoint &pos)
{
    return picker.trackerText(pos);
}

} // namespace

class TestKvZoomer : public QObject
{
    Q_OBJECT

private slots:
    void takesThePlotsDefaultAxes();
    void zoomsIntoTheDraggedRectangle();
    void callbackSuppliesALabelledTrackerText();
};

void TestKvZoomer::takesThePlotsDefaultAxes()
{
    PlotFixture plot;
    {
        KvZoomer zoomer(plot.canvas());
        QCOMPARE(zoomer.xAxis(), int(QwtPlot::xBottom));
        QCOMPARE(zoomer.yAxis(), int(QwtPlot::yLeft));
        QCOMPARE(zoomer.trackerMode(), QwtPicker::AlwaysOn);
        QCOMPARE(zoomer.rubberBandPen(), QPen(Qt::darkGreen));
    }
    // A section shows its traces on the top axis only.
    plot.enableAxis(QwtPlot::xTop, true);
    plot.enableAxis(QwtPlot::xBottom, false);
    // With xBottom disabled and xTop enabled, the zoomer built now is expected to use xTop, so the
    // axes are chosen when the zoomer is constructed.
    KvZoomer zoomer(plot.canvas());
    QCOMPARE(zoomer.xAxis(), int(QwtPlot::xTop));
    QCOMPARE(zoomer.yAxis(), int(QwtPlot::yLeft));
}

void TestKvZoomer::zoomsIntoTheDraggedRectangle()
{
    PlotFixture plot;
    KvZoomer zoomer(plot.canvas());
    const QPoint from(100, 50);
    const QPoint to(300, 250);
    // Canvas y grows downwards while plot y grows upwards, so the mapped rectangle comes out
    // upside down. normalized() puts the smaller y in top.
    const QRectF expected = QRectF(plot.plotPoint(from), plot.plotPoint(to)).normalized();
    KvMouse::press(plot.canvas(), from);
    KvMouse::move(plot.canvas(), to, Qt::LeftButton);
    KvMouse::release(plot.canvas(), to);
    // Index 1 means one zoom rectangle sits above the base rectangle, so the single drag made
    // exactly one zoom step.
    QCOMPARE(zoomer.zoomRectIndex(), 1u);
    const QwtScaleDiv &x = plot.axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv &y = plot.axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(x.lowerBound(), expected.left());
    QCOMPARE(x.upperBound(), expected.right());
    // The y bounds are compared through qMin/qMax, so the check holds whichever way round the
    // scale division stores them.
    QCOMPARE(qMin(y.lowerBound(), y.upperBound()), expected.top());
    QCOMPARE(qMax(y.lowerBound(), y.upperBound()), expected.bottom());
}

void TestKvZoomer::callbackSuppliesALabelledTrackerText()
{
    PlotFixture plot;
    KvZoomer zoomer(plot.canvas());
    const QPoint pos(200, 150);
    // The zoomer's own text is kept so it can be compared after the callback is removed.
    const QString own = trackerText(zoomer, pos).text();
    int calls = 0;
    zoomer.setTrackerCallback(&timeText, &calls);
    const QwtText text = trackerText(zoomer, pos);
    // One trackerText call must reach the callback exactly once.
    QCOMPARE(calls, 1);
    QCOMPARE(text.text(), QStringLiteral("%1 ms").arg(plot.plotPoint(pos).y(), 0, 'f', 0));
    QCOMPARE(text.color(), QColor(Qt::white));
    QCOMPARE(text.borderPen().color(), QColor(Qt::darkGreen));
    QCOMPARE(text.borderRadius(), 3.0);
    QColor fill(Qt::darkGreen);
    fill.setAlpha(170);
    QCOMPARE(text.backgroundBrush().color(), fill);

    // Clearing the callback with null pointers must bring back the zoomer's own text.
    zoomer.setTrackerCallback(nullptr, nullptr);
    QCOMPARE(trackerText(zoomer, pos).text(), own);
}

KV_TEST_MAIN(TestKvZoomer)
#include "TestKvZoomer.moc"
