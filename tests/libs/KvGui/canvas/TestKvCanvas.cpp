/*
 * Checks KvCanvas, a Qwt plot with time on both vertical axes and a scale on top: its axis set-up,
 * its single dashed horizontal grid on a white rounded canvas, a rendered grab of both, clipping
 * of items to the rounded frame, axis titles that follow the translator's language, and who
 * deletes attached items. Each test builds its own canvas. The grab and clipping tests show the
 * window, wait until it is exposed and then replot, because only a painted widget gives real
 * pixels and geometry. The grab is also saved as a PNG under the artifacts folder beside
 * KV_BIN_DIR.
 */
#include "KvCanvas.h"
#include "KvLinearScaleEngine.h"
#include "KvTestRegistry.h"
#include "KvTranslator.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <qwt_plot_curve.h>

#include <memory>

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_item.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

namespace {

// The English title that both time axes carry by default and again after switching back from
// Chinese.
const QString timeTitle = QStringLiteral("Time[ms]");

bool isDark(const QColor &colour)
{
    // Every channel must be below 80, so the black dashes and their grey anti-aliased edges count
    // while the white background does not.
    return colour.red() < 80 && colour.green() < 80 && colour.blue() < 80;
}

// The share of dark pixels on row y of the canvas area.
double darkShare(const QImage &image, const QRect &area, int y)
{
    int dark = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        dark += isDark(image.pixelColor(x, y)) ? 1 : 0;
    // The loop covers left to right inclusive, which is exactly width() pixels, so the share runs
    // from 0 to 1; for example 300 dark pixels on a 600-wide row give 0.5, a solid line gives 1.
    return double(dark) / area.width();
}

// Paints black well beyond the canvas on every side.
class Flood : public QwtPlotItem
{
public:
    // The scale maps are ignored; only the canvas rectangle matters.
    void draw(QPainter *painter, const QwtScaleMap &, const QwtScaleMap &,
              const QRectF &canvasRect) const override
    {
        // Growing the rectangle by 30 pixels on every side means any black found on the frame or
        // in the corners shows that the canvas did not clip its items.
        painter->fillRect(canvasRect.adjusted(-30, -30, 30, 30), Qt::black);
    }
};

} // namespace

class TestKvCanvas : public QObject
{
    Q_OBJECT

private slots:
    void showsTimeAtBothSidesAndTracesOnTop();
    void drawsDashedTimeLinesOnWhite();
    void grabShowsAxesAndGrid();
    void itemsStayWithinTheRoundedBorder();
    void axisTitlesFollowTheLanguage();
    void leavesItemsToTheirOwners_data();
    void leavesItemsToTheirOwners();
};

void TestKvCanvas::showsTimeAtBothSidesAndTracesOnTop()
{
    KvCanvas canvas;
    QVERIFY(canvas.axisEnabled(QwtPlot::xTop));
    QVERIFY(canvas.axisEnabled(QwtPlot::yLeft));
    QVERIFY(canvas.axisEnabled(QwtPlot::yRight));
    // Only the top scale and the two time scales are shown; the bottom axis stays off.
    QVERIFY(!canvas.axisEnabled(QwtPlot::xBottom));
    for (int axis : {QwtPlot::xTop, QwtPlot::yLeft, QwtPlot::yRight})
        QCOMPARE(canvas.axisWidget(axis)->margin(), 0);
    QVERIFY(canvas.axisWidget(QwtPlot::yRight)->isColorBarEnabled());
    // The top axis must use the project's own scale engine, not Qwt's default.
    QVERIFY(dynamic_cast<KvLinearScaleEngine *>(canvas.axisScaleEngine(QwtPlot::xTop)));
    QCOMPARE(canvas.axisTitle(QwtPlot::yLeft).text(), timeTitle);
    QCOMPARE(canvas.axisTitle(QwtPlot::yRight).text(), timeTitle);
    // With automatic replot off, callers must call replot() themselves, as the pixel tests below
    // do.
    QVERIFY(!canvas.autoReplot());
}

void TestKvCanvas::drawsDashedTimeLinesOnWhite()
{
    KvCanvas canvas;
    const QwtPlotItemList grids = canvas.itemList(QwtPlotItem::Rtti_PlotGrid);
    // Exactly one grid item is created with the canvas.
    QCOMPARE(grids.size(), 1);
    const auto *grid = static_cast<const QwtPlotGrid *>(grids.first());
    QVERIFY(!grid->xEnabled());
    // Only horizontal lines are drawn, one per tick of the vertical time scale.
    QVERIFY(grid->yEnabled());
    // Width 0 makes the pen cosmetic, one pixel wide whatever the painter's transform.
    QCOMPARE(grid->majorPen(), QPen(QBrush(Qt::black), 0, Qt::DashLine));
    QCOMPARE(canvas.canvasBackground(), QBrush(Qt::white, Qt::SolidPattern));
    auto *plotCanvas = qobject_cast<QwtPlotCanvas *>(canvas.canvas());
    QVERIFY(plotCanvas);
    QCOMPARE(plotCanvas->frameShape(), QFrame::StyledPanel);
    // The 5-pixel radius is what the clipping test probes at the corners.
    QCOMPARE(plotCanvas->borderRadius(), 5.0);
}

void TestKvCanvas::grabShowsAxesAndGrid()
{
    KvCanvas canvas;
    canvas.setAxisScale(QwtPlot::xTop, 1.0, 300.0);
    // The bounds are given high to low, which reverses the time axis; the 200 ms step sets the
    // major ticks the pixel checks below walk through.
    canvas.setAxisScale(QwtPlot::yLeft, 2000.0, 0.0, 200.0);
    canvas.setAxisScale(QwtPlot::yRight, 2000.0, 0.0, 200.0);
    canvas.resize(800, 600);
    canvas.show();
    // Geometry and pixels are only meaningful once the window has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.replot();
    const QImage image = canvas.grab().toImage();

    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).absoluteFilePath(QStringLiteral("KvCanvas.png"));
    // On failure the message shows the path that could not be written.
    QVERIFY2(image.save(file), qPrintable(file));

    for (int axis : {QwtPlot::xTop, QwtPlot::yLeft, QwtPlot::yRight}) {
        const QWidget *scale = canvas.axisWidget(axis);
        QVERIFY(scale->isVisible());
        // More than 10 pixels each way shows that the layout gave the scale a real size.
        QVERIFY(scale->width() > 10 && scale->height() > 10);
    }
    QVERIFY(!canvas.axisWidget(QwtPlot::xBottom)->isVisible());
    // The axes stand outside the canvas: above it and at both sides.
    const QRect area = canvas.canvas()->geometry().adjusted(4, 4, -4, -4);
    // The area was inset by 4 pixels to keep clear of the frame, so an axis may touch the frame
    // but must not reach into the plotting area.
    QVERIFY(canvas.axisWidget(QwtPlot::xTop)->geometry().bottom() <= area.top());
    QVERIFY(canvas.axisWidget(QwtPlot::yLeft)->geometry().right() <= area.left());
    QVERIFY(canvas.axisWidget(QwtPlot::yRight)->geometry().left() >= area.right());

    // A dashed line at each time tick, none in between, and no line along the traces.
    const QwtScaleMap time = canvas.canvasMap(QwtPlot::yLeft);
    // The ticks checked are 200 to 1800, nine of them; 0 and 2000 lie on the canvas edges and are
    // left out.
    for (double ms = 200.0; ms < 2000.0; ms += 200.0) {
        // The scale map gives a position inside the canvas; adding the canvas's own y turns it
        // into a row of the whole-plot grab.
        const int y = canvas.canvas()->y() + qRound(time.transform(ms));
        double share = 0.0;
        // Taking the darkest of three rows allows for rounding of the mapped position.
        for (int row = y - 1; row <= y + 1; ++row)
            share = qMax(share, darkShare(image, area, row));
        // Above 0.2 a line is present; below 0.9 it has gaps, so it is dashed rather than solid.
        QVERIFY2(share > 0.2 && share < 0.9,
                 qPrintable(QStringLiteral("%1 ms: %2").arg(ms).arg(share)));
        // Half-way between ticks, at 100 ms past each one, no pixel may be dark, so no minor lines
        // are drawn.
        const int between = canvas.canvas()->y() + qRound(time.transform(ms + 100.0));
        QCOMPARE(darkShare(image, area, between), 0.0);
    }
    int whiteColumn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        whiteColumn += image.pixelColor(area.center().x(), y) == QColor(Qt::white) ? 1 : 0;
    // Over 90% white in the centre column leaves room only for the crossing dashes, so no vertical
    // line runs down the canvas.
    QVERIFY(whiteColumn > area.height() * 0.9);
}

void TestKvCanvas::itemsStayWithinTheRoundedBorder()
{
    KvCanvas canvas;
    Flood flood;
    // The item lives on the stack and is only attached, so the canvas does not own it.
    flood.attach(&canvas);
    canvas.resize(400, 300);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.replot();
    QWidget *area = canvas.canvas();
    // Grabbing the canvas widget alone makes image coordinates match its contentsRect.
    const QImage image = area->grab().toImage();
    const QRect inside = area->contentsRect();
    const auto black = [&image](int x, int y) { return image.pixelColor(x, y) == Qt::black; };
    // Up to the edges of the frame's inside, and from corner to corner along them ...
    QVERIFY(black(inside.center().x(), inside.center().y()));
    // Staying 6 pixels in from each side keeps the probes clear of the 5-pixel corner radius.
    for (int x : {inside.left() + 6, inside.center().x(), inside.right() - 6}) {
        QVERIFY(black(x, inside.top()));
        QVERIFY(black(x, inside.bottom()));
    }
    // ... but neither over the frame nor out of the rounded corners.
    for (const QPoint &corner : {QPoint(0, 0), QPoint(image.width() - 1, 0),
                                 QPoint(0, image.height() - 1),
                                 QPoint(image.width() - 1, image.height() - 1),
                                 QPoint(image.width() / 2, 0)})
        QVERIFY2(!black(corner.x(), corner.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y())));
    // The item is detached by hand before it and the canvas are destroyed.
    flood.detach();
}

void TestKvCanvas::axisTitlesFollowTheLanguage()
{
    KvCanvas canvas;
    canvas.show();
    KvTranslator &translator = KvTranslator::instance();
    // Translation files are looked up under KV_BIN_DIR.
    translator.setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                    + QStringLiteral("/translations"));
    translator.setLanguageType(KvTranslator::Chinese);
    // QTRY_COMPARE keeps the event loop running until the title changes or the timeout passes, so
    // the retitling need not happen at once.
    QTRY_COMPARE(canvas.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("时间[毫秒]"));
    QCOMPARE(canvas.axisTitle(QwtPlot::yRight).text(), QStringLiteral("时间[毫秒]"));
    // Switching back restores the English titles and leaves the shared translator in English for
    // later tests.
    translator.setLanguageType(KvTranslator::English);
    QTRY_COMPARE(canvas.axisTitle(QwtPlot::yLeft).text(), timeTitle);
    QCOMPARE(canvas.axisTitle(QwtPlot::yRight).text(), timeTitle);
}

void TestKvCanvas::leavesItemsToTheirOwners_data()
{
    QTest::addColumn<bool>("canvasFirst");
    QTest::newRow("canvas goes first") << true;
    QTest::newRow("item goes first") << false;
}

// A controller owns its views: whichever of the two goes first, each item is deleted once.
void TestKvCanvas::leavesItemsToTheirOwners()
{
    QFETCH(bool, canvasFirst);
    auto canvas = std::make_unique<KvCanvas>();
    // With automatic deletion off, destroying the canvas must not delete the items attached to it.
    QVERIFY(!canvas->autoDelete());
    auto item = std::make_unique<QwtPlotCurve>();
    item->attach(canvas.get());
    // The grid is a different item type, so only the one curve is counted here.
    QCOMPARE(canvas->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 1);
    if (canvasFirst) {
        canvas.reset();
        // Destroying the canvas detaches the item, so the later reset deletes it exactly once.
        QCOMPARE(item->plot(), nullptr);
        item.reset();
    } else {
        item.reset();
        // Deleting the item first takes it off the canvas's list, while the canvas's own grid
        // stays.
        QVERIFY(canvas->itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
        QCOMPARE(canvas->itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
        canvas.reset();
    }
}

KV_TEST_MAIN(TestKvCanvas)
#include "TestKvCanvas.moc"
