/*
 * Tests KvFBView, the curve that draws first-break marks, and the second curve it carries for the
 * fitted time. It checks the view's default title and line-free style, the fixed green cross of
 * the fitted-time curve, that attaching the view moves the fitted curve to the same plot, and that
 * the fitted curve is shown or hidden only through displayFittingTime.
 */
#include "KvFBView.h"
#include "KvTestRegistry.h"

#include <QTest>

#include <qwt_plot.h>
#include <qwt_symbol.h>

class TestKvFBView : public QObject
{
    Q_OBJECT

private slots:
    void isASymbolWithoutLine();
    void fittingTimeIsAGreenCross();
    void fittingTimeFollowsTheViewsPlot();
    void fittingTimeKeepsItsOwnVisibility();
};

void TestKvFBView::isASymbolWithoutLine()
{
    KvFBView view;
    QCOMPARE(view.title().text(), QStringLiteral("firstBreak"));
    QCOMPARE(view.style(), QwtPlotCurve::NoCurve);
    QCOMPARE(KvFBView(QStringLiteral("other")).title().text(), QStringLiteral("other"));
}

void TestKvFBView::fittingTimeIsAGreenCross()
{
    KvFBView view;
    const QwtPlotCurve *fitted = view.fittingTimeCurve();
    QVERIFY(fitted->title().isEmpty());
    QCOMPARE(fitted->style(), QwtPlotCurve::NoCurve);
    const QwtSymbol *symbol = fitted->symbol();
    QVERIFY(symbol);
    QCOMPARE(symbol->style(), QwtSymbol::Cross);
    QCOMPARE(symbol->size(), QSize(8, 8));
    QCOMPARE(symbol->brush().style(), Qt::NoBrush);
    QCOMPARE(symbol->pen().color(), QColor(Qt::green));
    QCOMPARE(symbol->pen().widthF(), 1.5);
    QCOMPARE(symbol->pen().style(), Qt::SolidLine);
    QCOMPARE(symbol->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(symbol->pen().joinStyle(), Qt::BevelJoin);
}

void TestKvFBView::fittingTimeFollowsTheViewsPlot()
{
    QwtPlot first;
    QwtPlot second;
    // With auto-delete off the plots never delete the curves attached to them, which belong to the
    // stack-owned view.
    first.setAutoDelete(false);
    second.setAutoDelete(false);
    KvFBView view;
    const QwtPlotCurve *fitted = view.fittingTimeCurve();
    QVERIFY(!fitted->plot());
    view.attach(&first);
    QCOMPARE(fitted->plot(), &first);
    view.attach(&second);
    QCOMPARE(fitted->plot(), &second);
    // Attaching to the second plot takes both curves away from the first, which then holds no
    // item.
    QVERIFY(first.itemList().isEmpty());
}

void TestKvFBView::fittingTimeKeepsItsOwnVisibility()
{
    KvFBView view;
    view.displayFittingTime(QPointF(3, 250), true);
    const QwtPlotCurve *fitted = view.fittingTimeCurve();
    QCOMPARE(fitted->dataSize(), size_t(1));
    QCOMPARE(fitted->sample(0), QPointF(3, 250));
    QVERIFY(fitted->isVisible());
    // Hiding the view itself leaves the fitted curve visible.
    view.setVisible(false);
    QVERIFY(fitted->isVisible());
    // Passing false hides the fitted curve yet still stores the new point.
    view.displayFittingTime(QPointF(4, 10), false);
    QVERIFY(!fitted->isVisible());
    QCOMPARE(fitted->sample(0), QPointF(4, 10));
}

KV_TEST_MAIN(TestKvFBView)
#include "TestKvFBView.moc"
