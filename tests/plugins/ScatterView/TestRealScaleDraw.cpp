/*
 * Checks that RealScaleDraw labels axis values as plain whole numbers, rounded to the nearest
 * integer and signed, with no digit grouping and no exponent even at ten million.
 */
#include "RealScaleDraw.h"

#include <qwt_text.h>

#include <QTest>

#include "KvTestRegistry.h"

class TestRealScaleDraw : public QObject
{
    Q_OBJECT

private slots:
    void label_data();
    void label();
};

void TestRealScaleDraw::label_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("twelve thousand, no separator") << 12000.0 << QStringLiteral("12000");
    QTest::newRow("ten million, no exponent") << 1e7 << QStringLiteral("10000000");
    QTest::newRow("rounded") << 1234.6 << QStringLiteral("1235");
    QTest::newRow("negative") << -1200.0 << QStringLiteral("-1200");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
}

void TestRealScaleDraw::label()
{
    QFETCH(double, value);
    RealScaleDraw draw;
    // label returns a QwtText, and only its string is compared here.
    QTEST(draw.label(value).text(), "text");
}

KV_TEST_MAIN(TestRealScaleDraw)
#include "TestRealScaleDraw.moc"
