/*
 * Checks how KvTraceBuffer turns a span of sample values into curve points. The points open with
 * the baseline at the start of the depth range and again at the time of the first index, then
 * follow the samples. They return to the baseline at the time of the last index and at the end of
 * the depth range, so size() is the last index minus the first plus four. A sample's time is its
 * index times the interval plus the offset. Its x is the base value plus the value normalised by
 * the larger magnitude of the value range and scaled.
 */
#include "KvTestRegistry.h"
#include "KvTraceBuffer.h"

#include <QTest>

#include <limits>

class TestKvTraceBuffer : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyWithTheBaseline();
    void mapsTheIndexRangeBetweenBaselinePoints();
    void normalisesByTheLargerMagnitude_data();
    void normalisesByTheLargerMagnitude();
    void keepsItsIndexesInsideTheSamples_data();
    void keepsItsIndexesInsideTheSamples();
    void copiesItsFields();
};

void TestKvTraceBuffer::startsEmptyWithTheBaseline()
{
    KvTraceBuffer buffer;
    QCOMPARE(buffer.scaleValue(), 1.0f);
    QCOMPARE(buffer.sampleInterval(), 0.0f);
    QVERIFY(!buffer.truncated());
    buffer.setBaseValue(3);
    buffer.setDepthRange(QVector2D(100, 900));
    // Without values only the two depth-range points remain, both on the base value.
    QCOMPARE(buffer.size(), size_t(2));
    QCOMPARE(buffer.sample(0), QPointF(3, 100));
    QCOMPARE(buffer.sample(1), QPointF(3, 900));
    // The rectangle spans x from -1 to 1 whatever the base value.
    QCOMPARE(buffer.boundingRect(), QRectF(-1, 100, 2, 900));
}

void TestKvTraceBuffer::mapsTheIndexRangeBetweenBaselinePoints()
{
    const QVector<double> values{0, 1, -1, 0.5, -0.5, 0};
    KvTraceBuffer buffer;
    buffer.setValuesPointer(size_t(values.size()), values.constData());
    buffer.setBaseValue(2);
    buffer.setScaleValue(2);
    buffer.setSampleInterval(4);
    buffer.setOffset(10);
    buffer.setValueRange(QVector2D(-1, 1));
    buffer.setDepthRange(QVector2D(0, 100));
    buffer.setIndexRange(QVector2D(1, 4));
    // Indexes 1 to 4 give 4 - 1 + 4 = 7 points.
    QCOMPARE(buffer.size(), size_t(4 - 1 + 4));
    // Index 1 lies at 1 * 4 + 10 = 14 ms with value 1, drawn at 2 + ((1 + 1) / 2 - 0.5) * 2 = 3;
    // index 4, at 26 ms, is replaced by the return to the baseline, and 100 closes the depth
    // range.
    const QVector<QPointF> expected{{2, 0},  {2, 14},       {2 + 1, 14}, {2 - 1, 18},
                                    {2 + 0.5, 22}, {2, 26}, {2, 100}};
    for (size_t i = 0; i < buffer.size(); ++i)
        QCOMPARE(buffer.sample(i), expected.at(int(i)));
}

void TestKvTraceBuffer::normalisesByTheLargerMagnitude_data()
{
    QTest::addColumn<QVector2D>("valueRange");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<double>("x");
    // Sample 2 at scale 4: ((2 + m) / 2m - 0.5) * 4 = 4 / m.
    QTest::newRow("range -4 ... 2") << QVector2D(-4, 2) << false << 1.0;
    QTest::newRow("range -1 ... 8") << QVector2D(-1, 8) << false << 0.5;
    QTest::newRow("range -1 ... 1") << QVector2D(-1, 1) << false << 4.0;
    // Truncation clips the 4 of the row above to 1.
    QTest::newRow("range -1 ... 1, truncated") << QVector2D(-1, 1) << true << 1.0;
    // A value range of zero magnitude must give x = 0, not an infinite or undefined value.
    QTest::newRow("no range") << QVector2D(0, 0) << false << 0.0;
}

void TestKvTraceBuffer::normalisesByTheLargerMagnitude()
{
    QFETCH(QVector2D, valueRange);
    QFETCH(bool, truncated);
    QFETCH(double, x);
    const double values[] = {0, 2, 0};
    KvTraceBuffer buffer;
    buffer.setValuesPointer(3, values);
    buffer.setScaleValue(4);
    buffer.setValueRange(valueRange);
    buffer.setTruncated(truncated);
    buffer.setIndexRange(QVector2D(0, 2));
    // Point 3 is index 1 (value 2): points 0 and 1 are the baseline at the depth start and at
    // index 0's time, and point 2 is index 0.
    QCOMPARE(buffer.sample(3).x(), x);
}

void TestKvTraceBuffer::keepsItsIndexesInsideTheSamples_data()
{
    QTest::addColumn<QVector2D>("indexRange");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("firstTime");
    // The end is held to the last index, 3: 3 - 2 + 4 = 5 points, starting at 2 ms.
    QTest::newRow("beyond the end") << QVector2D(2, 50) << 5 << 2.0;
    // A start below 0 is raised to 0: 1 - 0 + 4 = 5 points.
    QTest::newRow("before the start") << QVector2D(-7, 1) << 5 << 0.0;
    // An end below the start collapses the span onto index 3: 3 - 3 + 4 = 4 points.
    QTest::newRow("reversed") << QVector2D(3, 1) << 4 << 3.0;
    // A NaN start is taken as 0: 2 - 0 + 4 = 6 points.
    QTest::newRow("no number") << QVector2D(std::numeric_limits<float>::quiet_NaN(), 2) << 6
                               << 0.0;
}

void TestKvTraceBuffer::keepsItsIndexesInsideTheSamples()
{
    QFETCH(QVector2D, indexRange);
    QFETCH(int, size);
    QFETCH(double, firstTime);
    const double values[] = {0.1, 0.2, 0.3, 0.4};
    KvTraceBuffer buffer;
    buffer.setValuesPointer(4, values);
    buffer.setSampleInterval(1);
    buffer.setValueRange(QVector2D(-1, 1));
    buffer.setIndexRange(indexRange);
    QCOMPARE(buffer.size(), size_t(size));
    QCOMPARE(buffer.sample(1).y(), firstTime);
    // Two points past size() are read too; values of at most 0.4 against a range of -1 to 1 at
    // scale 1 give x of at most 0.2, inside the 0.5 bound.
    for (size_t i = 0; i < buffer.size() + 2; ++i)
        QVERIFY(qAbs(buffer.sample(i).x()) <= 0.5);
}

void TestKvTraceBuffer::copiesItsFields()
{
    const double values[] = {1, 2};
    KvTraceBuffer buffer;
    buffer.setValuesPointer(2, values);
    buffer.setBaseValue(7);
    buffer.setOffset(-3);
    buffer.setTruncated(true);
    buffer.setDepthRange(QVector2D(5, 6));
    buffer.setIndexRange(QVector2D(0, 1));
    // Matching size and point 2 (index 0) show that the copy carries the values pointer and the
    // index range as well as the plain fields.
    const KvTraceBuffer copy(buffer);
    QCOMPARE(copy.baseValue(), 7.0f);
    QCOMPARE(copy.offset(), -3.0f);
    QVERIFY(copy.truncated());
    QCOMPARE(copy.depthRange(), QVector2D(5, 6));
    QCOMPARE(copy.size(), buffer.size());
    QCOMPARE(copy.sample(2), buffer.sample(2));
}

KV_TEST_MAIN(TestKvTraceBuffer)
#include "TestKvTraceBuffer.moc"
