/*
 * Checks LinearColorMapRGB: its default blue-to-red ramp of scaled colours in RGB format, colour
 * stops placed at fractions of the value interval, values above the interval, and NaN.
 */
#include "LinearColorMapRGB.h"

#include <qwt_interval.h>

#include <QTest>

#include <limits>

#include "KvTestRegistry.h"

class TestLinearColorMapRGB : public QObject
{
    Q_OBJECT

private slots:
    void blueToRedInRgb();
    void stopsAndOutOfRange();
    void nanIsTransparent();
};

void TestLinearColorMapRGB::blueToRedInRgb()
{
    LinearColorMapRGB map;
    const QwtInterval z(0.0, 60.0);
    QCOMPARE(map.mode(), QwtLinearColorMap::ScaledColors);
    QCOMPARE(map.format(), QwtColorMap::RGB);
    QCOMPARE(map.color(z, 0.0), QColor(Qt::blue));
    QCOMPARE(map.color(z, 60.0), QColor(Qt::red));
    // Halfway between blue (0,0,255) and red (255,0,0) is about 127 in red and blue; a difference
    // of 1 allows for rounding.
    const QColor middle = map.color(z, 30.0);
    QVERIFY(qAbs(middle.red() - 127) <= 1 && middle.green() == 0
            && qAbs(middle.blue() - 127) <= 1);
}

void TestLinearColorMapRGB::stopsAndOutOfRange()
{
    LinearColorMapRGB map;
    map.addColorStop(0.15, Qt::cyan);
    map.addColorStop(0.25, Qt::green);
    map.addColorStop(0.55, Qt::yellow);
    const QwtInterval z(0.0, 20.0);
    // On 0 to 20, the values 3, 5 and 11 fall exactly on the stops at 0.15, 0.25 and 0.55.
    QCOMPARE(map.color(z, 3.0), QColor(Qt::cyan));
    QCOMPARE(map.color(z, 5.0), QColor(Qt::green));
    QCOMPARE(map.color(z, 11.0), QColor(Qt::yellow));
    // Counts above the colour maximum take the top colour.
    QCOMPARE(map.color(z, 500.0), QColor(Qt::red));
}

void TestLinearColorMapRGB::nanIsTransparent()
{
    LinearColorMapRGB map;
    // A NaN value gives alpha 0, so empty cells draw nothing.
    const QRgb empty = map.rgb(QwtInterval(0.0, 20.0), std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(qAlpha(empty), 0);
}

KV_TEST_MAIN(TestLinearColorMapRGB)
#include "TestLinearColorMapRGB.moc"
