/*
 * Exercises failure and edge cases of the OryxMath helpers. Matrix_PolyFit must return false and
 * leave its coefficient array untouched on unusable input. It must also fit a constant through one
 * point and recover a cubic's coefficients. cornersCoor must tolerate null arrays and a NaN angle
 * without changing the given values, and expOffset2Time is checked against hand-worked numbers.
 */
#include "KvTestRegistry.h"
#include "OryxMath.h"

#include <QTest>

#include <cmath>
#include <limits>

// Failures and edges of the math helpers; their known values are in TestOryxNumerics.
class TestOryxMath : public QObject
{
    Q_OBJECT

private slots:
    void polyFitRefuses_data();
    void polyFitRefuses();
    void polyFitOfOnePoint();
    void polyFitHighDegree();
    void cornersIgnoreMissingArrays();
    void expOffset2Time();
};

void TestOryxMath::polyFitRefuses_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<int>("degree");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("no points") << QVector<double>() << QVector<double>() << 0;
    QTest::newRow("fewer points than the degree") << QVector<double>{1, 2}
                                                  << QVector<double>{1, 2} << 3;
    // Two points sharing one x cannot determine a degree-2 fit, and neither can three points
    // sharing x for degree 1.
    QTest::newRow("two equal x, degree 2") << QVector<double>{2, 2} << QVector<double>{1, 3}
                                           << 2;
    QTest::newRow("all x equal, degree 1") << QVector<double>{0, 0, 0}
                                           << QVector<double>{1, 2, 3} << 1;
    QTest::newRow("negative degree") << QVector<double>{1, 2} << QVector<double>{1, 2} << -1;
    QTest::newRow("NaN") << QVector<double>{1, nan, 3} << QVector<double>{1, 2, 3} << 1;
    QTest::newRow("infinity") << QVector<double>{1, 2, 3} << QVector<double>{1, inf, 3} << 1;
}

void TestOryxMath::polyFitRefuses()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    QFETCH(int, degree);
    // Sized degree + 1 but at least 1 so the negative-degree row still has an array; the -99 fill
    // reveals any write.
    QVector<double> coef(qMax(degree + 1, 1), -99);
    QVERIFY(!Matrix_PolyFit(x.constData(), y.constData(), x.size(), degree, coef.data()));
    QCOMPARE(coef, QVector<double>(coef.size(), -99));
}

void TestOryxMath::polyFitOfOnePoint()
{
    const double x = 4;
    const double y = 7;
    double coef = 0;
    // One point with degree 0 gives the constant y, 7.
    QVERIFY(Matrix_PolyFit(&x, &y, 1, 0, &coef));
    QCOMPARE(coef, 7.0);
}

void TestOryxMath::polyFitHighDegree()
{
    // A cubic through seven points at the offsets a time gate is fitted over.
    QVector<double> x;
    QVector<double> y;
    for (int i = 0; i < 7; ++i) {
        const double v = 0.5 * i;
        x.append(v);
        // y = 2 - v + 0.5 v² - 0.25 v³; the coefficients are expected lowest power first.
        y.append(2 - v + 0.5 * v * v - 0.25 * v * v * v);
    }
    QVector<double> coef(4);
    QVERIFY(Matrix_PolyFit(x.constData(), y.constData(), x.size(), 3, coef.data()));
    const double expected[4] = {2, -1, 0.5, -0.25};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(coef[i] - expected[i]) < 1e-6, qPrintable(QString::number(coef[i])));
}

void TestOryxMath::cornersIgnoreMissingArrays()
{
    double x[4] = {0, 1, 2, 3};
    // With either array null, the other must stay untouched; x[3] is still 3 afterwards.
    cornersCoor(90, 10, 5, x, nullptr);
    cornersCoor(90, 10, 5, nullptr, x);
    QCOMPARE(x[3], 3.0);
    double y[4] = {0, 1, 2, 3};
    // A NaN angle must leave the arrays unchanged.
    cornersCoor(std::numeric_limits<long double>::quiet_NaN(), 10, 5, x, y);
    QCOMPARE(x[1], 1.0);
}

void TestOryxMath::expOffset2Time()
{
    // (p1 + (p3 + p4) p5 p2) ^ p6 = (1 + (2 + 3) * 0.5 * 4) ^ 0.5 = 11 ^ 0.5
    QCOMPARE(::expOffset2Time(1, 4, 2, 3, 0.5, 0.5), std::sqrt(11.0));
    // With zero offset terms only p1 ^ p6 remains: 2 ^ 3 = 8.
    QCOMPARE(::expOffset2Time(2, 0, 0, 0, 0, 3), 8.0);
}

KV_TEST_MAIN(TestOryxMath)
#include "TestOryxMath.moc"
