/*
 * Checks PointPicker's tracker readout on a fresh QwtPlot canvas: the text it builds for a plot
 * position, its partly transparent white background and paint attribute, that setting textHidden
 * empties it, and the axes and parent the picker takes. Probe only widens access to trackerTextF
 * so the tests can call it directly.
 */
#include "PointPicker.h"

#include <qwt_plot.h>
#include <qwt_text.h>

#include <QTest>

#include "KvTestRegistry.h"

namespace {

struct Probe : PointPicker
{
    using PointPicker::PointPicker;
    using PointPicker::trackerTextF;
};

} // namespace

class TestPointPicker : public QObject
{
    Q_OBJECT

private slots:
    void readout_data();
    void readout();
    void hiddenReadoutIsEmpty();
    void axes();
};

void TestPointPicker::readout_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QString>("text");

    // Both coordinates round to the nearest whole number, so 1234.6 gives 1235 and 87.2 gives 87,
    // each followed by its unit.
    QTest::newRow("rounded to whole numbers") << QPointF(1234.6, 87.2)
                                              << QStringLiteral("(1235 m, 87 ms)");
    QTest::newRow("negative offset") << QPointF(-300.4, 0.0)
                                     << QStringLiteral("(-300 m, 0 ms)");
    QTest::newRow("no digit grouping") << QPointF(12000.0, 1500.0)
                                       << QStringLiteral("(12000 m, 1500 ms)");
}

void TestPointPicker::readout()
{
    QFETCH(QPointF, position);
    QwtPlot plot;
    Probe picker(plot.canvas());
    const QwtText text = picker.trackerTextF(position);
    QTEST(text.text(), "text");
    // White at alpha 200 of 255, so the readout is not fully opaque.
    QCOMPARE(text.backgroundBrush().color(), QColor(255, 255, 255, 200));
    QVERIFY(!text.testPaintAttribute(QwtText::PaintUsingTextColor));
}

void TestPointPicker::hiddenReadoutIsEmpty()
{
    QwtPlot plot;
    Probe picker(plot.canvas());
    // textHidden starts false; the same position gives an empty text only once it is set.
    QVERIFY(!picker.textHidden);
    picker.textHidden = true;
    QVERIFY(picker.trackerTextF(QPointF(1234.6, 87.2)).isEmpty());
}

void TestPointPicker::axes()
{
    QwtPlot plot;
    PointPicker picker(plot.canvas());
    QCOMPARE(picker.xAxis(), int(QwtPlot::xBottom));
    QCOMPARE(picker.yAxis(), int(QwtPlot::yLeft));
    QCOMPARE(picker.parent(), plot.canvas());
}

KV_TEST_MAIN(TestPointPicker)
#include "TestPointPicker.moc"
