/*
 * Tests the scatter plot of offset against first-break time. The plot holds three curves:
 * unselected points in purple, selected points in blue, and the picker's polygon vertices, with a
 * dashed outline drawn beneath the points. setSamples puts every point into the unselected curve,
 * fits all four axes to the finite points and drops any earlier selection. slotSelected then
 * splits the points between the two colour curves by the winding rule of the polygon it is given.
 * The tests either call these slots directly or drive them with Ctrl+clicks on the canvas, and
 * read the results through KvScatterProbe.
 */
#include "KvScatterView.h"

#include "KvMouse.h"
#include "KvScatterProbe.h"
#include "KvScatterViewPicker.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_symbol.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

#include "KvTestRegistry.h"

using KvScatterProbe::polygon;
using KvScatterProbe::samples;

namespace {

// All four axes are checked, because the top and bottom axes share one range and so do the left
// and right ones.
const QList<int> Axes = {QwtPlot::xTop, QwtPlot::yLeft, QwtPlot::yRight, QwtPlot::xBottom};

// Returns the lower and upper bounds of an axis's current scale division.
QPair<double, double> range(const QwtPlot &plot, int axis)
{
    const QwtScaleDiv &div = plot.axisScaleDiv(axis);
    return {div.lowerBound(), div.upperBound()};
}

} // namespace

class TestKvScatterView : public QObject
{
    Q_OBJECT

private slots:
    void builtAsTold();
    void setSamples_data();
    void setSamples();
    void setSamplesForgetsTheSelection();
    void windingRuleSelects();
    void shortPolygonChangesNothing();
    void recoloursEachNewPointSet();
};

void TestKvScatterView::builtAsTold()
{
    KvScatterView plot;
    plot.updateAxes();
    for (int axis : Axes) {
        QVERIFY(plot.axisEnabled(axis));
        QCOMPARE(plot.axisWidget(axis)->margin(), 0);
        // With no samples, each axis starts at 0 to 100 once updateAxes has run.
        QCOMPARE(range(plot, axis), qMakePair(0.0, 100.0));
    }
    QCOMPARE(plot.axisTitle(QwtPlot::xTop).text(), QStringLiteral("Offset(m)"));
    QCOMPARE(plot.axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Offset(m)"));
    QCOMPARE(plot.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("FB Time(ms)"));
    QCOMPARE(plot.axisTitle(QwtPlot::yRight).text(), QStringLiteral("FB Time(ms)"));

    auto *canvas = qobject_cast<QwtPlotCanvas *>(plot.canvas());
    QVERIFY(canvas);
    QCOMPARE(plot.canvasBackground(), QBrush(Qt::white));
    QCOMPARE(canvas->borderRadius(), 5.0);
    QCOMPARE(canvas->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(canvas->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(canvas->focusIndicator(), QwtPlotCanvas::ItemFocusIndicator);

    // Unselected, selected, then the picker's vertices: the later ones are drawn on top.
    const QwtPlotItemList curves = plot.itemList(QwtPlotItem::Rtti_PlotCurve);
    QCOMPARE(curves.size(), 3);
    // The first curve, the unselected points, is purple; the second, the selected points, is blue.
    const QList<QColor> colours = {QColor(128, 0, 128), QColor(Qt::blue)};
    for (int i = 0; i < 2; ++i) {
        const auto *curve = static_cast<const QwtPlotCurve *>(curves.at(i));
        QCOMPARE(curve->pen().color(), colours.at(i));
        QCOMPARE(curve->pen().widthF(), 0.0);
        QCOMPARE(curve->pen().style(), Qt::SolidLine);
        QCOMPARE(curve->style(), QwtPlotCurve::Dots);
        // Zero-width dots with no symbol and no render threads.
        QCOMPARE(curve->renderThreadCount(), 0u);
        QVERIFY(!curve->symbol());
    }
    const QwtPlotCurve *vertices = KvScatterProbe::vertexCurve(plot);
    QVERIFY(vertices->symbol());
    QCOMPARE(vertices->symbol()->style(), QwtSymbol::Ellipse);
    QCOMPARE(vertices->symbol()->size(), QSize(8, 8));
    QCOMPARE(vertices->symbol()->brush().color(), QColor(Qt::gray));
    QCOMPARE(vertices->symbol()->pen().color(), QColor(Qt::red));

    const QwtPlotShapeItem *outline = KvScatterProbe::outline(plot);
    QVERIFY(outline);
    QCOMPARE(outline->pen().color(), QColor(Qt::red));
    QCOMPARE(outline->pen().width(), 3);
    QCOMPARE(outline->pen().style(), Qt::DashLine);
    // The outline's fill is a translucent light grey, with alpha 200.
    QCOMPARE(outline->brush().color(), QColor(240, 240, 240, 200));
    QVERIFY(outline->testRenderHint(QwtPlotItem::RenderAntialiased));
    // Beneath the points.
    QVERIFY(outline->z() < curves.first()->z());
}

void TestKvScatterView::setSamples_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QRectF>("scales");

    // An empty QRectF gives the 0 to 0 range that every axis is expected to have with no points.
    QTest::newRow("no point: every axis 0 to 0") << QPolygonF() << QRectF();
    QTest::newRow("one point: a zero-width range at it")
        << polygon({{-350, 12.5}}) << QRectF(-350, 12.5, 0, 0);
    QTest::newRow("the bounding rectangle")
        << polygon({{100, 40}, {-200, 85.5}, {50, 20}}) << QRectF(-200, 20, 300, 65.5);
    QTest::newRow("non-finite times take no part in the scales")
        << polygon({{10, nan}, {100, 40}, {300, infinity}, {200, 60}})
        << QRectF(100, 40, 100, 20);
}

void TestKvScatterView::setSamples()
{
    QFETCH(QPolygonF, points);
    QFETCH(QRectF, scales);
    KvScatterView plot;
    plot.setSamples(points);
    QCOMPARE(range(plot, QwtPlot::xTop), qMakePair(scales.left(), scales.right()));
    QCOMPARE(range(plot, QwtPlot::xBottom), qMakePair(scales.left(), scales.right()));
    // In QRectF, top is the smaller y, so top and bottom map to the lower and upper time bounds.
    QCOMPARE(range(plot, QwtPlot::yLeft), qMakePair(scales.top(), scales.bottom()));
    QCOMPARE(range(plot, QwtPlot::yRight), qMakePair(scales.top(), scales.bottom()));
    // Kept whole and in order, NaN included (compared bitwise: NaN equals nothing).
    const QPolygonF shown = samples(KvScatterProbe::unselectedCurve(plot));
    QCOMPARE(shown.size(), points.size());
    QVERIFY(points.isEmpty()
            || memcmp(shown.constData(), points.constData(), points.size() * sizeof(QPointF)) == 0);
    QVERIFY(samples(KvScatterProbe::selectedCurve(plot)).isEmpty());
}

void TestKvScatterView::setSamplesForgetsTheSelection()
{
    KvScatterView plot;
    // The widget is sized and shown, so the plot-to-pixel mapping used by the clicks is valid.
    plot.resize(500, 400);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QPolygonF points = polygon({{10, 10}, {50, 50}, {90, 90}});
    plot.setSamples(points);
    auto *picker = plot.findChild<KvScatterViewPicker *>();
    QSignalSpy emitted(picker, &KvScatterViewPicker::selected);
    // A square around (50, 50) only, so one point turns blue.
    for (const QPointF &corner : polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}}))
        KvMouse::click(plot.canvas(), KvScatterProbe::pixel(plot, corner), Qt::LeftButton,
                       Qt::ControlModifier);
    QCOMPARE(samples(KvScatterProbe::selectedCurve(plot)), polygon({{50, 50}}));
    const QPainterPath outline = KvScatterProbe::outline(plot)->shape();
    QVERIFY(!outline.isEmpty());
    KvMouse::press(plot.canvas(), KvScatterProbe::pixel(plot, {70, 70}));
    // The press at (70, 70) grabs the last vertex, and the spy is cleared so that only signals
    // after setSamples are counted.
    emitted.clear();

    plot.setSamples(points);
    QCOMPARE(samples(KvScatterProbe::unselectedCurve(plot)), points);
    QVERIFY(samples(KvScatterProbe::selectedCurve(plot)).isEmpty());
    QVERIFY(samples(KvScatterProbe::vertexCurve(plot)).isEmpty());
    // The old outline stays until the next edit, and nothing was announced.
    QCOMPARE(KvScatterProbe::outline(plot)->shape(), outline);
    QVERIFY(emitted.isEmpty());
    // The vertex pressed before is forgotten: a drag moves nothing.
    KvMouse::move(plot.canvas(), KvScatterProbe::pixel(plot, {20, 80}), Qt::LeftButton);
    QVERIFY(samples(KvScatterProbe::vertexCurve(plot)).isEmpty());
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.last().at(0).value<QPolygonF>(), QPolygonF());
}

void TestKvScatterView::windingRuleSelects()
{
    // A pentagram: its centre is wound twice, inside by the winding rule (and outside by
    // the odd-even rule); the point beyond its tips is outside.
    const QPolygonF star = polygon({{50, 100}, {79, 10}, {2, 65}, {98, 65}, {21, 10}, {50, 100}});
    const QPolygonF points = polygon({{50, 50}, {50, 90}, {0, 0}});
    KvScatterView plot;
    plot.setSamples(points);
    // slotSelected is called directly, with no picker involved, to test the colouring alone.
    plot.slotSelected(star);
    QCOMPARE(samples(KvScatterProbe::selectedCurve(plot)), polygon({{50, 50}, {50, 90}}));
    QCOMPARE(samples(KvScatterProbe::unselectedCurve(plot)), polygon({{0, 0}}));
}

void TestKvScatterView::shortPolygonChangesNothing()
{
    const QPolygonF points = polygon({{10, 10}, {50, 50}});
    KvScatterView plot;
    plot.setSamples(points);
    // Both points lie inside this triangle, so both turn blue.
    plot.slotSelected(polygon({{0, 0}, {100, 0}, {50, 100}, {0, 0}}));
    QCOMPARE(samples(KvScatterProbe::selectedCurve(plot)).size(), 2);
    // The emptied outline and a lone vertex keep the colours.
    plot.slotSelected(QPolygonF());
    plot.slotSelected(polygon({{0, 0}, {0, 0}}));
    QCOMPARE(samples(KvScatterProbe::selectedCurve(plot)).size(), 2);
    // The blue points from the triangle stay blue; the purple curve remains empty.
    QVERIFY(samples(KvScatterProbe::unselectedCurve(plot)).isEmpty());
}

void TestKvScatterView::recoloursEachNewPointSet()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A closed square from (0, 0) to (10, 10); a point on its edge, such as (10, 5), is not used.
    const QPolygonF square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    KvScatterView plot;
    plot.setSamples(polygon({{5, 5}, {20, 5}, {1, 9}}));
    plot.slotSelected(square);
    QCOMPARE(samples(KvScatterProbe::selectedCurve(plot)), polygon({{5, 5}, {1, 9}}));
    QCOMPARE(samples(KvScatterProbe::unselectedCurve(plot)), polygon({{20, 5}}));

    // More points, one without a time: each group keeps the order of the points.
    plot.setSamples(polygon({{-1, 5}, {2, 2}, {3, nan}, {4, 4}, {15, 15}, {6, 6}}));
    plot.slotSelected(square);
    // The NaN point is never selected: it stays in the unselected curve in its place, between (-1,
    // 5) and (15, 15).
    QCOMPARE(samples(KvScatterProbe::selectedCurve(plot)), polygon({{2, 2}, {4, 4}, {6, 6}}));
    const QPolygonF outside = samples(KvScatterProbe::unselectedCurve(plot));
    QCOMPARE(outside.size(), 3);
    QCOMPARE(outside.at(0), QPointF(-1, 5));
    QCOMPARE(outside.at(1).x(), 3.0);
    QVERIFY(std::isnan(outside.at(1).y()));
    QCOMPARE(outside.at(2), QPointF(15, 15));

    plot.setSamples(polygon({{5, 5}}));
    // A new point set after a selection is coloured again from scratch by the same square.
    plot.slotSelected(square);
    QCOMPARE(samples(KvScatterProbe::selectedCurve(plot)), polygon({{5, 5}}));
    QVERIFY(samples(KvScatterProbe::unselectedCurve(plot)).isEmpty());
}

KV_TEST_MAIN(TestKvScatterView)
#include "TestKvScatterView.moc"
