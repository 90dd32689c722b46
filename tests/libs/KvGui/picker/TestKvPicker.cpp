/*
 * Tests KvPicker. By default it is a click-rectangle picker on the bottom and left axes, with a
 * red dashed cross rubber band. setPickStyle maps 0, 1 and 2 to the drag-line, click-rectangle and
 * polygon machines, and leaves the machine unchanged for other values. Other tests cover polygon
 * selections ending on a right click, the rubber band drawn as an open line, and clear aborting a
 * selection. init builds a fresh shown plot and picker before each test function, and cleanup
 * drops the plot after each.
 */
#include "KvMouse.h"
#include "KvPicker.h"
#include "KvTestRegistry.h"
#include "PlotFixture.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <qwt_picker_machine.h>

#include <memory>

namespace {

enum class Machine { DragLine, ClickRect, Polygon, Other };

// Machines are told apart by dynamic_cast; any type not listed, such as a tracker machine, comes
// out as Other.
Machine machineOf(const KvPicker &picker)
{
    const QwtPickerMachine *machine = picker.stateMachine();
    if (dynamic_cast<const QwtPickerDragLineMachine *>(machine))
        return Machine::DragLine;
    if (dynamic_cast<const QwtPickerPolygonMachine *>(machine))
        return Machine::Polygon;
    if (dynamic_cast<const QwtPickerClickRectMachine *>(machine))
        return Machine::ClickRect;
    return Machine::Other;
}

} // namespace

// Both types are used as QTest data columns, so they need metatype registration.
Q_DECLARE_METATYPE(Machine)
Q_DECLARE_METATYPE(QwtPickerMachine::SelectionType)

class TestKvPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAsARedClickRectanglePicker();
    void pickStyleChoosesTheMachine_data();
    void pickStyleChoosesTheMachine();
    void otherStylesKeepTheMachine_data();
    void otherStylesKeepTheMachine();
    void polygonGrowsWithEachClick();
    void drawsTheSelectionAsAnOpenPolyline();
    void clearAbortsTheSelection();

private:
    std::unique_ptr<PlotFixture> plot;
    KvPicker *picker = nullptr;
};

void TestKvPicker::init()
{
    plot.reset(new PlotFixture);
    picker = new KvPicker(plot->canvas(), 0);
}

void TestKvPicker::cleanup()
{
    plot.reset();
}

void TestKvPicker::startsAsARedClickRectanglePicker()
{
    QCOMPARE(picker->xAxis(), int(QwtPlot::xBottom));
    QCOMPARE(picker->yAxis(), int(QwtPlot::yLeft));
    QCOMPARE(picker->rubberBand(), QwtPicker::CrossRubberBand);
    QCOMPARE(picker->trackerMode(), QwtPicker::AlwaysOff);
    QCOMPARE(machineOf(*picker), Machine::ClickRect);
    QCOMPARE(picker->rubberBandPen(),
             QPen(Qt::red, 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    QVERIFY(picker->isEnabled());
}

void TestKvPicker::pickStyleChoosesTheMachine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<Machine>("machine");
    QTest::addColumn<QwtPickerMachine::SelectionType>("selection");
    // The drag-line machine still reports a polygon selection type, not a line one.
    QTest::newRow("drag line") << 0 << Machine::DragLine << QwtPickerMachine::PolygonSelection;
    QTest::newRow("click rectangle") << 1 << Machine::ClickRect << QwtPickerMachine::RectSelection;
    QTest::newRow("polygon") << 2 << Machine::Polygon << QwtPickerMachine::PolygonSelection;
}

void TestKvPicker::pickStyleChoosesTheMachine()
{
    QFETCH(int, style);
    QFETCH(Machine, machine);
    QFETCH(QwtPickerMachine::SelectionType, selection);
    picker->setPickStyle(style);
    QCOMPARE(machineOf(*picker), machine);
    QCOMPARE(picker->stateMachine()->selectionType(), selection);
}

void TestKvPicker::otherStylesKeepTheMachine_data()
{
    QTest::addColumn<int>("style");
    // Values outside 0 to 2, above and below.
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
}

void TestKvPicker::otherStylesKeepTheMachine()
{
    QFETCH(int, style);
    // Starting from the polygon machine makes an unchanged machine distinguishable from the
    // default click-rectangle one; comparing pointers shows the very same object is kept.
    picker->setPickStyle(2);
    const QwtPickerMachine *machine = picker->stateMachine();
    picker->setPickStyle(style);
    QCOMPARE(picker->stateMachine(), machine);
    QCOMPARE(machineOf(*picker), Machine::Polygon);
}

void TestKvPicker::polygonGrowsWithEachClick()
{
    picker->setPickStyle(2);
    QWidget *canvas = plot->canvas();
    QSignalSpy selected(picker, qOverload<const QPolygon &>(&QwtPicker::selected));
    const QVector<QPoint> clicks{{20, 30}, {80, 90}, {140, 50}, {200, 120}};
    for (int i = 0; i < clicks.size(); ++i) {
        // Moving first puts the trailing moving point at the click.
        KvMouse::move(canvas, clicks[i]);
        KvMouse::click(canvas, clicks[i]);
        // The machine keeps a last, moving point after the clicked ones.
        QCOMPARE(picker->selection().size(), i + 2);
        QCOMPARE(picker->selection()[i], clicks[i]);
    }
    QVERIFY(selected.isEmpty());
    // The right click ends the polygon, which comes out as the four clicks plus the last point
    // repeated, 5 points in all.
    KvMouse::click(canvas, clicks.last(), Qt::RightButton);
    QCOMPARE(selected.size(), 1);
    const QPolygon polygon = selected.first().first().value<QPolygon>();
    QCOMPARE(polygon, QPolygon(clicks) << clicks.last());
}

void TestKvPicker::drawsTheSelectionAsAnOpenPolyline()
{
    QWidget *canvas = plot->canvas();
    const QPoint first(20, 200);
    const QPoint second(220, 40);
    // With the default machine, the first click starts the selection and the move sets its second
    // point.
    KvMouse::click(canvas, first);
    KvMouse::move(canvas, second);
    QVERIFY(picker->isActive());
    QCOMPARE(picker->selection(), QPolygon(QVector<QPoint>{first, second}));

    QImage image(canvas->size(), QImage::Format_ARGB32);
    // A transparent image makes every drawn pixel show up as nonzero alpha.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(picker->rubberBandPen());
        picker->drawRubberBand(&painter);
    }
    // A red dashed line from corner to corner, and nothing of a rectangle's other corners.
    int red = 0;
    // 101 points are sampled along the segment; a dashed line leaves gaps, so the red count should
    // be neither near 0 nor near 101.
    for (int step = 0; step <= 100; ++step) {
        const QPoint on = first + (second - first) * step / 100;
        const QColor colour = image.pixelColor(on);
        if (colour.alpha() > 0 && colour.red() > 200 && colour.green() < 60)
            ++red;
    }
    QVERIFY2(red > 30 && red < 90, qPrintable(QString::number(red)));
    // The rectangle's other corners, (20, 40) and (220, 200), stay transparent, so the band is a
    // line and not a box.
    QCOMPARE(image.pixelColor(first.x(), second.y()).alpha(), 0);
    QCOMPARE(image.pixelColor(second.x(), first.y()).alpha(), 0);
}

void TestKvPicker::clearAbortsTheSelection()
{
    QWidget *canvas = plot->canvas();
    QSignalSpy selected(picker, qOverload<const QPolygon &>(&QwtPicker::selected));
    QSignalSpy activated(picker, &QwtPicker::activated);
    KvMouse::click(canvas, QPoint(20, 30));
    QVERIFY(picker->isActive());
    picker->clear();
    QVERIFY(!picker->isActive());
    // activated fires twice: true on the click and false on clear.
    QCOMPARE(activated.size(), 2);
    QCOMPARE(activated.last().first().toBool(), false);

    // The next two clicks make a selection of their own.
    KvMouse::click(canvas, QPoint(100, 110));
    KvMouse::move(canvas, QPoint(150, 160));
    KvMouse::click(canvas, QPoint(150, 160));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().value<QPolygon>(),
             QPolygon(QVector<QPoint>{QPoint(100, 110), QPoint(150, 160)}));
}

KV_TEST_MAIN(TestKvPicker)
#include "TestKvPicker.moc"
