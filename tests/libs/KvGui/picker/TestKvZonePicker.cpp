/*
 * Tests KvZonePicker. It is a drag-rectangle picker with an always-on tracker and a dark green
 * dashed band, and its selection comes out in plot coordinates. Its rubber band shades a vertical
 * band over the canvas's full height between the two x positions of the drag. Its tracker text is
 * the plain QwtPlotPicker's unless a callback supplies a styled, labelled one.
 */
#include "KvMouse.h"
#include "KvTestRegistry.h"
#include "KvZonePicker.h"
#include "PlotFixture.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <qwt_picker_machine.h>
#include <qwt_text.h>

namespace {

// The context is taken as a QString prefix, and the x value is appended with one decimal; "x = "
// with x 50 gives "x = 50.0".
QString rangeText(void *context, const QPointF &position)
{
    return *static_cast<const QString *>(context) + QString::number(position.x(), 'f', 1);
}

// The tracker text as the picker shows it; trackerText is public on the picker base.
QwtText trackerText(const QwtPicker &picker, const QPoint &pos)
{
    return picker.trackerText(pos);
}

} // namespace

class TestKvZonePicker : public QObject
{
    Q_OBJECT

private slots:
    void showsItsTrackerAlwaysAndDragsARectangle();
    void dragSelectsTheRectangleInPlotCoordinates();
    void shadesTheBandOverTheWholeHeight();
    void trackerTextWithoutCallbackIsThePlotPickers();
    void callbackSuppliesALabelledTrackerText();
};

void TestKvZonePicker::showsItsTrackerAlwaysAndDragsARectangle()
{
    PlotFixture plot;
    KvZonePicker zone(plot.canvas());
    QCOMPARE(zone.xAxis(), int(QwtPlot::xBottom));
    QCOMPARE(zone.yAxis(), int(QwtPlot::yLeft));
    QCOMPARE(zone.rubberBand(), QwtPicker::CrossRubberBand);
    QCOMPARE(zone.trackerMode(), QwtPicker::AlwaysOn);
    QVERIFY(dynamic_cast<const QwtPickerDragRectMachine *>(zone.stateMachine()));
    QCOMPARE(zone.rubberBandPen(),
             QPen(Qt::darkGreen, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
}

void TestKvZonePicker::dragSelectsTheRectangleInPlotCoordinates()
{
    PlotFixture plot;
    KvZonePicker zone(plot.canvas());
    // The QRectF overload of selected carries the rectangle in plot coordinates.
    QSignalSpy selected(&zone, qOverload<const QRectF &>(&QwtPlotPicker::selected));
    const QPoint from(300, 40);
    // The drag goes from the upper right to the lower left, so the corners must be normalized
    // before they compare.
    const QPoint to(60, 200);
    KvMouse::press(plot.canvas(), from);
    KvMouse::move(plot.canvas(), QPoint(150, 100), Qt::LeftButton);
    KvMouse::move(plot.canvas(), to, Qt::LeftButton);
    KvMouse::release(plot.canvas(), to);
    QCOMPARE(selected.size(), 1);
    // The pixel corners are mapped separately; normalizing orders them whichever way the axes run.
    const QRectF expected = QRectF(plot.plotPoint(from), plot.plotPoint(to)).normalized();
    QCOMPARE(selected.first().first().toRectF(), expected);
}

void TestKvZonePicker::shadesTheBandOverTheWholeHeight()
{
    PlotFixture plot;
    KvZonePicker zone(plot.canvas());
    QWidget *canvas = plot.canvas();
    KvMouse::press(canvas, QPoint(250, 100));
    KvMouse::move(canvas, QPoint(80, 140), Qt::LeftButton);
    QVERIFY(zone.isActive());

    QImage image(canvas->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        zone.drawRubberBand(&painter);
    }
    // Inside the band, from the canvas's top row to its bottom one, a translucent dark blue.
    const QRect area = canvas->contentsRect();
    // The drag spans only rows 100 to 140, yet rows near the top, at 120 and near the bottom all
    // show the band at x 160, between the drag's x positions of 80 and 250.
    for (int y : {area.top() + 1, 120, area.bottom() - 1}) {
        const QPoint inside(160, y);
        const QColor colour = image.pixelColor(inside);
        // Low alpha, under 60, shows the fill is translucent.
        QVERIFY2(colour.alpha() > 0 && colour.alpha() < 60,
                 qPrintable(colour.name(QColor::HexArgb)));
        QVERIFY(colour.blue() > colour.red() && colour.blue() > colour.green());
    }
    // The band's edges are drawn more strongly; outside it nothing is drawn.
    QVERIFY(image.pixelColor(80, 60).alpha() > image.pixelColor(160, 60).alpha());
    QVERIFY(image.pixelColor(250, 60).alpha() > image.pixelColor(160, 60).alpha());
    // x 40 and x 300 lie outside the span from 80 to 250, so nothing is drawn there.
    QCOMPARE(image.pixelColor(40, 60).alpha(), 0);
    QCOMPARE(image.pixelColor(300, 60).alpha(), 0);
}

void TestKvZonePicker::trackerTextWithoutCallbackIsThePlotPickers()
{
    PlotFixture plot;
    KvZonePicker zone(plot.canvas());
    // A plain plot picker with the same axes, band and mode gives the text that the zone picker
    // must match without a callback.
    QwtPlotPicker reference(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                            QwtPicker::AlwaysOn, plot.canvas());
    const QPoint pos(123, 45);
    QCOMPARE(trackerText(zone, pos), trackerText(reference, pos));
    QVERIFY(!trackerText(zone, pos).text().isEmpty());
}

void TestKvZonePicker::callbackSuppliesALabelledTrackerText()
{
    PlotFixture plot;
    KvZonePicker zone(plot.canvas());
    QString prefix = QStringLiteral("x = ");
    // The prefix is passed by address, so it must outlive every call to the callback.
    zone.setTrackerCallback(&rangeText, &prefix);
    const QPoint pos(200, 45);
    const QwtText text = trackerText(zone, pos);
    QCOMPARE(text.text(), prefix + QString::number(plot.plotPoint(pos).x(), 'f', 1));
    // The labelled text is white on a dark green fill with alpha 170, with a dark green border and
    // a radius of 3.
    QCOMPARE(text.color(), QColor(Qt::white));
    QCOMPARE(text.borderPen().color(), QColor(Qt::darkGreen));
    QCOMPARE(text.borderRadius(), 3.0);
    QColor fill(Qt::darkGreen);
    fill.setAlpha(170);
    QCOMPARE(text.backgroundBrush(), QBrush(fill, Qt::SolidPattern));

    // A null callback brings back the default text even though a context is still given.
    zone.setTrackerCallback(nullptr, &prefix);
    QVERIFY(!trackerText(zone, pos).text().startsWith(prefix));
}

KV_TEST_MAIN(TestKvZonePicker)
#include "TestKvZonePicker.moc"
