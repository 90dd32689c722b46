/*
 * Tests the polygon picker on the scatter plot's canvas. Each data row is a script of mouse steps
 * such as "ctrl A" or "drag D" at named plot positions. A Ctrl+click adds a vertex or grabs one
 * nearby, a press grabs or clears, a drag moves the grabbed vertex, and a middle press removes
 * one. After the script, the test compares the vertex curve's pixels with the expected names and
 * checks the last polygon that was announced. In some rows it also checks the split of the grid
 * points between blue and purple. init shows a fresh 640×480 plot filled with a regular grid, so
 * each row starts with no vertices.
 */
#include "KvScatterViewPicker.h"

#include "KvMouse.h"
#include "KvScatterProbe.h"
#include "KvScatterView.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

#include "KvTestRegistry.h"

namespace {

// A grid of points over offsets 0 to 1000 m and times 0 to 500 ms, 50 m and 25 ms apart.
QPolygonF grid()
{
    // 21 offsets × 21 times, 441 points, listed offset by offset, so each row of expected points
    // keeps this order.
    QPolygonF points;
    for (int x = 0; x <= 1000; x += 50) {
        for (int y = 0; y <= 500; y += 25)
            points.append(QPointF(x, y));
    }
    return points;
}

// Named plot positions of the steps.
const QMap<QString, QPointF> &places()
{
    static const QMap<QString, QPointF> named = {
        // A triangle, a point near its edge B-C, one whose perpendicular foot lies on no
        // edge, and two positions away from every vertex.
        {"A", {200, 100}}, {"B", {800, 100}}, {"C", {500, 400}},
        {"Q", {680, 280}}, {"Far", {950, 150}}, {"D", {500, 250}}, {"E", {300, 350}},
        // A square with a vertex dragged onto the one before it, and points near its first
        // and its third edge.
        {"S1", {200, 100}}, {"S2", {800, 100}}, {"S3", {800, 400}}, {"S4", {200, 400}},
        {"P", {500, 60}}, {"T", {500, 430}},
        // A rectangle between the lines of the grid.
        {"R1", {230, 110}}, {"R2", {470, 110}}, {"R3", {470, 340}}, {"R4", {230, 340}},
    };
    return named;
}

// A grid point strictly inside \a area.
bool inside(const QRectF &area, const QPointF &p)
{
    // Strict comparisons keep grid points on a rectangle's edge out of the blue set; the
    // rectangle's corners also lie off the grid lines.
    return p.x() > area.left() && p.x() < area.right() && p.y() > area.top()
           && p.y() < area.bottom();
}

} // namespace

class TestKvScatterViewPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void edits_data();
    void edits();
    void filtersOnlyPressesAndMovesOfTheCanvas();

private:
    //! The canvas pixel of a named place; a trailing "~" moves it 4 and 3 pixels away.
    QPoint at(QString name) const;
    //! "ctrl", "ctrlshift", "press" and "middle" click at a place, "drag" moves there with
    //! the left button held.
    void run(const QString &step);

    // Created afresh in init, so no vertex or selection carries over from one data row to the
    // next.
    std::unique_ptr<KvScatterView> m_plot;
};

void TestKvScatterViewPicker::init()
{
    m_plot = std::make_unique<KvScatterView>();
    // A fixed, exposed size makes the mapping between plot positions and pixels stable for the
    // whole row.
    m_plot->resize(640, 480);
    m_plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_plot.get()));
    m_plot->setSamples(grid());
}

void TestKvScatterViewPicker::cleanup()
{
    m_plot.reset();
}

QPoint TestKvScatterViewPicker::at(QString name) const
{
    // A name ending in "~" maps to 4 and 3 pixels past the place, to test that a nearby click
    // still finds a vertex.
    const bool near = name.endsWith(QLatin1Char('~'));
    if (near)
        name.chop(1);
    const QPoint pixel = KvScatterProbe::pixel(*m_plot, places().value(name));
    return near ? pixel + QPoint(4, 3) : pixel;
}

void TestKvScatterViewPicker::run(const QString &step)
{
    // A step is an action and a place, separated by one space, such as "ctrl B~".
    const QStringList words = step.split(QLatin1Char(' '));
    QWidget *canvas = m_plot->canvas();
    const QPoint pos = at(words.at(1));
    const QString action = words.at(0);
    if (action == QLatin1String("ctrl"))
        KvMouse::click(canvas, pos, Qt::LeftButton, Qt::ControlModifier);
    else if (action == QLatin1String("ctrlshift"))
        KvMouse::click(canvas, pos, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    else if (action == QLatin1String("press"))
        KvMouse::click(canvas, pos);
    else if (action == QLatin1String("middle"))
        KvMouse::click(canvas, pos, Qt::MiddleButton);
    else if (action == QLatin1String("drag"))
        KvMouse::move(canvas, pos, Qt::LeftButton);
    else
        QFAIL(qPrintable(step));
}

void TestKvScatterViewPicker::edits_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("vertices");
    // When set, the selected points are the grid points strictly inside blue, in grid order.
    QTest::addColumn<bool>("colours");
    // An empty rectangle makes every grid point purple, because inside() never holds for it.
    QTest::addColumn<QRectF>("blue");

    const QStringList triangle = {"ctrl A", "ctrl B", "ctrl C"};
    const QStringList rectangle = {"ctrl R1", "ctrl R2", "ctrl R3", "ctrl R4"};
    QTest::newRow("three Ctrl+clicks are appended in click order")
        << QStringList{"ctrl A", "ctrl C", "ctrl B"} << QStringList{"A", "C", "B"} << false
        << QRectF();
    QTest::newRow("a fourth Ctrl+click near edge 1 goes to 2")
        << triangle + QStringList{"ctrl Q"} << QStringList{"A", "B", "Q", "C"} << false
        << QRectF();
    QTest::newRow("no edge holds the foot: after the last vertex")
        << triangle + QStringList{"ctrl Far"} << QStringList{"A", "B", "C", "Far"} << false
        << QRectF();
    QTest::newRow("Ctrl+click on a vertex selects it and adds nothing")
        << triangle + QStringList{"ctrl B~", "drag D"} << QStringList{"A", "D", "C"} << false
        << QRectF();
    QTest::newRow("Ctrl+Shift+click adds nothing")
        << triangle + QStringList{"ctrlshift D"} << QStringList{"A", "B", "C"} << false
        << QRectF();
    QTest::newRow("a plain click away adds nothing")
        << QStringList{"ctrl A", "ctrl B", "press D"} << QStringList{"A", "B"} << false
        << QRectF();
    QTest::newRow("a drag from away moves nothing")
        << triangle + QStringList{"press D", "drag E"} << QStringList{"A", "B", "C"} << false
        << QRectF();
    QTest::newRow("middle press on the last vertex removes it, moves change nothing")
        << triangle + QStringList{"middle C", "drag D"} << QStringList{"A", "B"} << false
        << QRectF();
    QTest::newRow("after a removal the index keeps its value")
        << triangle + QStringList{"middle A", "drag D"} << QStringList{"D", "C"} << false
        << QRectF();
    QTest::newRow("middle press away clears the selection, removes nothing")
        << triangle + QStringList{"press B", "middle D", "drag E"}
        << QStringList{"A", "B", "C"} << false << QRectF();
    QTest::newRow("removing the only vertex")
        << QStringList{"ctrl A", "middle A"} << QStringList() << false << QRectF();
    QTest::newRow("two equal vertices, then a valid insertion")
        << QStringList{"ctrl S1", "ctrl S2", "ctrl S3", "ctrl S4", "press S3", "drag S2",
                       "ctrl P"}
        << QStringList{"S1", "P", "S2", "S2", "S4"} << false << QRectF();
    QTest::newRow("two equal vertices first, then a valid insertion")
        << QStringList{"ctrl S1", "ctrl S2", "ctrl S3", "ctrl S4", "press S2", "drag S1",
                       "ctrl T"}
        << QStringList{"S1", "S1", "S3", "T", "S4"} << false << QRectF();
    QTest::newRow("a known polygon selects the points inside it")
        << rectangle << QStringList{"R1", "R2", "R3", "R4"} << true
        << QRectF(QPointF(230, 110), QPointF(470, 340));
    QTest::newRow("two vertices leave every point purple")
        << rectangle + QStringList{"middle R4", "middle R3"} << QStringList{"R1", "R2"} << true
        << QRectF();
}

void TestKvScatterViewPicker::edits()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, vertices);
    QFETCH(bool, colours);
    QFETCH(QRectF, blue);

    auto *picker = m_plot->findChild<KvScatterViewPicker *>();
    QVERIFY(picker);
    QSignalSpy emitted(picker, &KvScatterViewPicker::selected);
    for (const QString &step : steps)
        run(step);

    QVector<QPoint> expected;
    for (const QString &name : vertices)
        expected.append(at(name));
    // Vertices are compared in pixels, so rounding in the mapping from plot to pixels cannot fail
    // the check.
    QCOMPARE(KvScatterProbe::vertexPixels(*m_plot), expected);
    const QPolygonF samples = KvScatterProbe::samples(KvScatterProbe::vertexCurve(*m_plot));
    for (const QPointF &vertex : samples)
        QVERIFY(std::isfinite(vertex.x()) && std::isfinite(vertex.y()));

    // Every edit announces the closed polygon.
    QVERIFY(!emitted.isEmpty());
    QPolygonF closed = samples;
    // The announced polygon repeats its first vertex at the end; an empty one stays empty.
    if (!samples.isEmpty())
        closed.append(samples.first());
    QCOMPARE(emitted.last().at(0).value<QPolygonF>(), closed);

    if (colours) {
        QPolygonF in;
        QPolygonF out;
        for (const QPointF &p : grid())
            (inside(blue, p) ? in : out).append(p);
        QCOMPARE(KvScatterProbe::samples(KvScatterProbe::selectedCurve(*m_plot)), in);
        QCOMPARE(KvScatterProbe::samples(KvScatterProbe::unselectedCurve(*m_plot)), out);
    }
}

void TestKvScatterViewPicker::filtersOnlyPressesAndMovesOfTheCanvas()
{
    auto *picker = m_plot->findChild<KvScatterViewPicker *>();
    QVERIFY(picker);
    QWidget *canvas = m_plot->canvas();
    const QPoint pos = at(QStringLiteral("D"));
    QMouseEvent press(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The picker takes presses and moves on the canvas for itself and lets releases pass through.
    QVERIFY(picker->eventFilter(canvas, &press));
    QVERIFY(picker->eventFilter(canvas, &move));
    QVERIFY(!picker->eventFilter(canvas, &release));
    QSignalSpy emitted(picker, &KvScatterViewPicker::selected);
    // Events for any other watched object pass through untouched and announce nothing.
    QVERIFY(!picker->eventFilter(m_plot.get(), &press));
    QVERIFY(!picker->eventFilter(m_plot.get(), &move));
    QVERIFY(emitted.isEmpty());
}

KV_TEST_MAIN(TestKvScatterViewPicker)
#include "TestKvScatterViewPicker.moc"
