/*
 * Tests the controller that draws one first-break pick as a single point on a KvFBView, from a
 * KvFBModel record. mark builds a controller, gives it a display start time and calls update
 * before any test reads the view. The rows fix these rules. x is the index plus one, and y is the
 * pick time plus the offset, raised to the display start. The low four bits of the status choose
 * colour, pen width and symbol. A second curve of fitted times (sr_t + ref_t + offset) shows only
 * for some statuses and only when asked for. The setters draw again only when a value changes.
 */
#include "KvDisplayDefine.h"
#include "KvFBController.h"
#include "KvFBModel.h"
#include "KvFBStyle.h"
#include "KvFBView.h"
#include "KvTestRegistry.h"

#include <QTest>

#include <qwt_symbol.h>

#include <limits>
#include <memory>

namespace {

KvFBDefine record(qint32 status, float time, qint16 lvl = 0, qint16 flatten = 0)
{
    // lvl fills sr_t and flatten fills ref_t; these are the two times added up for the fitted-time
    // curve.
    KvFBDefine r;
    r.status = status;
    r.fb_time = time;
    r.sr_t = lvl;
    r.ref_t = flatten;
    return r;
}

std::unique_ptr<KvFBController> mark(const KvFBDefine &r, int start = 0)
{
    auto controller = std::make_unique<KvFBController>(
        new KvFBModel(r), KvFBSliceController::FittedTimes, QStringLiteral("FirstBreak_0"));
    KvDisplayDefine display;
    display.start_time = start;
    controller->setDisplayDefine(display);
    // The first draw happens here, so every test starts with one sample in the view.
    controller->update();
    return controller;
}

KvFBView *viewOf(KvFBController &controller)
{
    // The cast relies on the controller's item view being a KvFBView.
    return static_cast<KvFBView *>(controller.itemView());
}

QPointF drawnAt(KvFBController &controller)
{
    return viewOf(controller)->sample(0);
}

} // namespace

class TestKvFBController : public QObject
{
    Q_OBJECT

private slots:
    void drawsAtTheShiftedTime_data();
    void drawsAtTheShiftedTime();
    void marksEachStatusWithItsStyle_data();
    void marksEachStatusWithItsStyle();
    void showsFittedTimesOfErrorsAndFixedOnes_data();
    void showsFittedTimesOfErrorsAndFixedOnes();
    void redrawsOnNewValuesOnly();
};

void TestKvFBController::drawsAtTheShiftedTime_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<float>("time");
    QTest::addColumn<float>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("y");
    QTest::newRow("as stored") << 1 << 250.5f << 0.0f << 0 << 250.5;
    QTest::newRow("shifted down") << 0 << 250.0f << 40.0f << 0 << 290.0;
    // 80 - 100 = -20 lies above the window and is raised to the start, 0.
    QTest::newRow("above the window") << 2 << 80.0f << -100.0f << 0 << 0.0;
    // The time 300 lies before the start 400, so the point is drawn at 400.
    QTest::newRow("above a later start") << 1 << 300.0f << 0.0f << 400 << 400.0;
    // Status 3 with time 0 is drawn at 0, ignoring the offset and, in the next row, a start of
    // -50.
    QTest::newRow("deleted") << 3 << 0.0f << 75.0f << 0 << 0.0;
    QTest::newRow("deleted, negative start") << 3 << 0.0f << 75.0f << -50 << 0.0;
    // Status 3 with a nonzero time is shifted like any other pick: 120 + 10 = 130.
    QTest::newRow("status 3 with a time") << 3 << 120.0f << 10.0f << 0 << 130.0;
    // Status 4 ignores both time and offset and is drawn at the start: 0 here, 100 in the next
    // row.
    QTest::newRow("status 4") << 4 << 500.0f << 60.0f << 0 << 0.0;
    QTest::newRow("status 4, later start") << 4 << 500.0f << 60.0f << 100 << 100.0;
    // Only the low four bits count here, so 0x24 is drawn as status 4.
    QTest::newRow("status 4 in the low bits") << 0x24 << 500.0f << 0.0f << 0 << 0.0;
    // A NaN offset puts the point at 0.
    QTest::newRow("no shift") << 1 << 250.0f << std::numeric_limits<float>::quiet_NaN() << 0
                              << 0.0;
}

void TestKvFBController::drawsAtTheShiftedTime()
{
    QFETCH(qint32, status);
    QFETCH(float, time);
    QFETCH(float, offset);
    QFETCH(int, start);
    QFETCH(double, y);
    auto controller = mark(record(status, time), start);
    // Index 6 is drawn at x = 7.
    controller->setIndex(6);
    controller->setOffset(offset);
    QCOMPARE(viewOf(*controller)->dataSize(), size_t(1));
    QCOMPARE(drawnAt(*controller), QPointF(7, y));
}

void TestKvFBController::marksEachStatusWithItsStyle_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("symbol");
    const int star = QwtSymbol::Star1;
    QTest::newRow("0") << 0 << QColor(Qt::green) << 1.0 << star;
    QTest::newRow("1") << 1 << QColor(150, 0, 255) << 1.0 << star;
    QTest::newRow("2") << 2 << QColor(Qt::red) << 1.0 << star;
    QTest::newRow("3") << 3 << QColor(Qt::red) << 1.0 << star;
    QTest::newRow("4") << 4 << QColor(Qt::red) << 2.0 << int(QwtSymbol::XCross);
    // No style of their own: drawn as status 0.
    QTest::newRow("5") << 5 << QColor(Qt::green) << 1.0 << star;
    QTest::newRow("15") << 15 << QColor(Qt::green) << 1.0 << star;
    // 0x12 has low bits 2 and is styled as status 2.
    QTest::newRow("0x12 as 2") << 0x12 << QColor(Qt::red) << 1.0 << star;
    // 0x1f has low bits 15, which has no style of its own.
    QTest::newRow("0x1f as 15") << 0x1f << QColor(Qt::green) << 1.0 << star;
}

void TestKvFBController::marksEachStatusWithItsStyle()
{
    QFETCH(qint32, status);
    QFETCH(QColor, colour);
    QFETCH(qreal, width);
    QFETCH(int, symbol);
    auto controller = mark(record(status, 100));
    const QwtSymbol *drawn = viewOf(*controller)->symbol();
    QVERIFY(drawn);
    QCOMPARE(int(drawn->style()), symbol);
    // Each style is an unfilled 10 by 10 symbol; only the pen's colour and width differ.
    QCOMPARE(drawn->size(), QSize(10, 10));
    QCOMPARE(drawn->brush().style(), Qt::NoBrush);
    QCOMPARE(drawn->pen().color(), colour);
    QCOMPARE(drawn->pen().widthF(), width);
    QCOMPARE(drawn->pen().style(), Qt::SolidLine);
    QCOMPARE(drawn->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(drawn->pen().joinStyle(), Qt::BevelJoin);
    // The pen KvFBStyle gives for the status read from the record equals the pen on the drawn
    // symbol.
    QCOMPARE(KvFBStyle::pen(KvFBStyle::status(status)), drawn->pen());
}

void TestKvFBController::showsFittedTimesOfErrorsAndFixedOnes_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<bool>("display");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0") << 0 << true << false;
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("2") << 2 << true << true;
    QTest::newRow("3") << 3 << true << true;
    QTest::newRow("4") << 4 << true << true;
    // 0x12 is styled as status 2, yet its fitted time stays hidden, so visibility looks at the
    // whole status value.
    QTest::newRow("0x12") << 0x12 << true << false;
    QTest::newRow("2, not asked for") << 2 << false << false;
}

void TestKvFBController::showsFittedTimesOfErrorsAndFixedOnes()
{
    QFETCH(qint32, status);
    QFETCH(bool, display);
    QFETCH(bool, shown);
    // sr_t 120 and ref_t -20 with offset 15 give a fitted time of 115; index 2 gives x = 3.
    auto controller = mark(record(status, 300, 120, -20));
    controller->setIndex(2);
    controller->setOffset(15);
    controller->setDisplayFittingFBTime(display);
    const QwtPlotCurve *fitted = viewOf(*controller)->fittingTimeCurve();
    QCOMPARE(fitted->isVisible(), shown);
    // The fitted point is placed even while its curve is hidden.
    QCOMPARE(fitted->sample(0), QPointF(3, 120 - 20 + 15));
    // Never above the window either.
    controller->setOffset(-500);
    // 120 - 20 - 500 = -400 is raised to 0.
    QCOMPARE(fitted->sample(0), QPointF(3, 0));
}

void TestKvFBController::redrawsOnNewValuesOnly()
{
    auto controller = mark(record(1, 100));
    KvFBView *view = viewOf(*controller);
    // Whether the controller draws again shows in a view emptied behind its back.
    view->setSamples(QVector<QPointF>());
    // Each setter gets the value the controller already holds, and the record is the same, so
    // nothing is drawn and the emptied view stays empty.
    controller->setIndex(0);
    controller->setOffset(0);
    controller->setDisplayFittingFBTime(false);
    controller->fbModel()->setDefine(record(1, 100));
    QCOMPARE(view->dataSize(), size_t(0));
    controller->setOffset(5);
    // A new offset draws again: x = 0 + 1, y = 100 + 5.
    QCOMPARE(drawnAt(*controller), QPointF(1, 105));
    view->setSamples(QVector<QPointF>());
    // A record with a new status draws again, keeps the offset 5 and restyles the mark red.
    controller->fbModel()->setDefine(record(2, 100));
    QCOMPARE(drawnAt(*controller), QPointF(1, 105));
    QCOMPARE(view->symbol()->pen().color(), QColor(Qt::red));
    QCOMPARE(controller->firstBreakType(), KvFBSliceController::FittedTimes);
}

KV_TEST_MAIN(TestKvFBController)
#include "TestKvFBController.moc"
