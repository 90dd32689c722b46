/*
 * Checks velPicker on a bare QwtPlot with its axes hidden: the velocity readout between two picked
 * points, its text style, the mouse sequence that makes and ends a measurement, and the dashed
 * rubber band. Probe re-exports protected members so tests can build a selection with begin() and
 * append() without a mouse, read trackerText() and draw the rubber band onto an image. init() sets
 * the scales from the canvas size so each pixel is 10 m and 2 ms, and pixel() turns plot
 * coordinates back into canvas pixels.
 */
#include "velPicker.h"

#include "KvMouse.h"

#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_map.h>
#include <qwt_text.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include <limits>
#include <memory>

#include "KvTestRegistry.h"

namespace {

// Inherits velPicker's constructors and makes the named protected members public; it adds no
// behaviour.
struct Probe : velPicker
{
    using velPicker::velPicker;
    using velPicker::begin;
    using velPicker::append;
    using velPicker::drawRubberBand;
    using QwtPlotPicker::trackerText;
};

} // namespace

//! On a plot whose canvas maps are 10 m and 2 ms a pixel, from 0 at the canvas's left and
//! bottom edges, so that pixels give round plot coordinates.
class TestvelPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void velocity_data();
    void velocity();
    void noTextUntilTwoDistinctPoints();
    void measurementByMouse();
    void rubberBand();

private:
    QPoint pixel(double offset, double time) const;

    std::unique_ptr<QwtPlot> m_plot;
    // Parented to the canvas, so it is deleted with the plot in cleanup().
    Probe *m_picker = nullptr;
};

void TestvelPicker::init()
{
    m_plot = std::make_unique<QwtPlot>();
    m_plot->enableAxis(QwtPlot::xBottom, false);
    m_plot->enableAxis(QwtPlot::yLeft, false);
    m_plot->resize(700, 700);
    m_plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_plot.get()));
    // Read after the window is exposed, when the canvas has its size; p2 - p1 is the width in
    // pixels and p1 - p2 the height, since y runs upward. For a 680 pixel wide canvas the offset
    // axis spans 0 to 6800 m.
    const QwtScaleMap x = m_plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = m_plot->canvasMap(QwtPlot::yLeft);
    m_plot->setAxisScale(QwtPlot::xBottom, 0.0, 10.0 * (x.p2() - x.p1()));
    m_plot->setAxisScale(QwtPlot::yLeft, 0.0, 2.0 * (y.p1() - y.p2()));
    // Replots so the canvas maps take the new scales before pixel() uses them.
    m_plot->replot();
    m_picker = new Probe(m_plot->canvas());
}

void TestvelPicker::cleanup()
{
    m_plot.reset();
}

QPoint TestvelPicker::pixel(double offset, double time) const
{
    const QwtScaleMap x = m_plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = m_plot->canvasMap(QwtPlot::yLeft);
    // Rounds to whole pixels; at 10 m and 2 ms a pixel, the coordinates used here land on whole
    // pixels.
    return QPoint(qRound(x.transform(offset)), qRound(y.transform(time)));
}

void TestvelPicker::velocity_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("text");

    // 2000 m over 400 ms is 5 m/ms, that is 5000 m/s; swapping the points or the direction of time
    // gives the same value.
    const QString fiveThousand = QStringLiteral(" ( V = 5000 m/s ) ");
    QTest::newRow("1000 m, 500 ms to 3000 m, 900 ms")
        << QPointF(1000, 500) << QPointF(3000, 900) << fiveThousand;
    QTest::newRow("the other way") << QPointF(3000, 900) << QPointF(1000, 500) << fiveThousand;
    QTest::newRow("up and to the right")
        << QPointF(1000, 900) << QPointF(3000, 500) << fiveThousand;
    // Equal times divide by zero and are expected to print as infinity the way QString::number
    // formats it; equal offsets give 0.
    QTest::newRow("horizontal: infinite")
        << QPointF(1000, 500) << QPointF(3000, 500)
        << QStringLiteral(" ( V = ") + QString::number(std::numeric_limits<float>::infinity(), 'f', 0)
               + QStringLiteral(" m/s ) ");
    QTest::newRow("vertical: 0") << QPointF(1000, 500) << QPointF(1000, 900)
                                 << QStringLiteral(" ( V = 0 m/s ) ");
}

void TestvelPicker::velocity()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    // begin() opens a selection and each append() adds a point, as the mouse would.
    m_picker->begin();
    m_picker->append(pixel(from.x(), from.y()));
    m_picker->append(pixel(to.x(), to.y()));
    const QwtText text = m_picker->trackerText(pixel(to.x(), to.y()));
    QTEST(text.text(), "text");
    // Dark red text on a white background at alpha 200.
    QCOMPARE(text.color(), QColor(Qt::darkRed));
    QCOMPARE(text.backgroundBrush().color(), QColor(255, 255, 255, 200));
}

void TestvelPicker::noTextUntilTwoDistinctPoints()
{
    const QPoint at = pixel(1000, 500);
    m_picker->begin();
    QVERIFY(m_picker->trackerText(at).isEmpty());
    m_picker->append(at);
    QVERIFY(m_picker->trackerText(at).isEmpty());
    // Two points on the same pixel still give no text, so a zero-length measurement is not shown.
    m_picker->append(at);
    QVERIFY(m_picker->trackerText(at).isEmpty());
}

void TestvelPicker::measurementByMouse()
{
    QWidget *canvas = m_plot->canvas();
    const QPoint first = pixel(1000, 500);
    const QPoint second = pixel(3000, 900);
    // With the click-rect machine a press starts the selection, the release adds a second point
    // equal to the first, moves drag it, and the next press ends the selection.
    QVERIFY(dynamic_cast<QwtPickerClickRectMachine *>(m_picker->stateMachine()));
    QCOMPARE(m_picker->trackerMode(), QwtPicker::ActiveOnly);
    QCOMPARE(m_picker->rubberBand(), QwtPicker::CrossRubberBand);

    KvMouse::press(canvas, first);
    QVERIFY(m_picker->isActive());
    QVERIFY(m_picker->trackerText(first).isEmpty());
    KvMouse::release(canvas, first);
    // Both points coincide right after the press.
    QCOMPARE(m_picker->selection().size(), 2);
    QVERIFY(m_picker->trackerText(first).isEmpty());
    KvMouse::move(canvas, second);
    QCOMPARE(m_picker->trackerText(second).text(), QStringLiteral(" ( V = 5000 m/s ) "));
    KvMouse::press(canvas, second);
    QVERIFY(!m_picker->isActive());
    KvMouse::release(canvas, second);
    QVERIFY(!m_picker->isActive());
}

void TestvelPicker::rubberBand()
{
    const QPen pen = m_picker->rubberBandPen();
    QCOMPARE(pen.color(), QColor(Qt::black));
    QCOMPARE(pen.widthF(), 2.0);
    QCOMPARE(pen.style(), Qt::DashLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);

    m_picker->begin();
    // A horizontal segment across a 200 × 100 image, drawn directly with drawRubberBand.
    m_picker->append(QPoint(10, 50));
    m_picker->append(QPoint(190, 50));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_picker->drawRubberBand(&painter);
    painter.end();
    // A dashed line along y = 50, nothing elsewhere.
    int dark = 0;
    int gaps = 0;
    // Skips 2 pixels at each end so the square caps do not count; rows 49 and 50 both count, as a
    // 2 pixel line can cover either.
    for (int x = 12; x < 188; ++x) {
        const bool onLine = qGray(image.pixel(x, 50)) < 128 || qGray(image.pixel(x, 49)) < 128;
        dark += onLine;
        gaps += !onLine;
    }
    QVERIFY2(dark > 50 && gaps > 20, qPrintable(QStringLiteral("%1 %2").arg(dark).arg(gaps)));
    // More than 3 pixels away from the line, the middle column stays white.
    for (int y = 0; y < 100; ++y) {
        if (qAbs(y - 50) > 3)
            QCOMPARE(qGray(image.pixel(100, y)), 255);
    }
}

KV_TEST_MAIN(TestvelPicker)
#include "TestvelPicker.moc"
