/*
 * Checks how KvHistogram turns a list of float values into 256 column samples and how it sets up
 * its look. setValues splits the span from the smallest to the largest value into columns of width
 * (largest - smallest) / 255. Each column's interval is reported as an offset from the smallest
 * value, and the tests read heights and bounds back through sample() and dataSize(). An empty
 * column comes back with height 1.0, the same as the baseline, rather than zero.
 */
#include "KvHistogram.h"
#include "KvTestRegistry.h"

#include <QTest>

#include <qwt_series_data.h>
#include <qwt_text.h>

namespace {

// Plain copy of one sample: its height and the two bounds of its interval.
struct Column
{
    double height;
    double from;
    double to;
};

// Reads every sample the histogram holds, in index order; dataSize() is size_t while sample()
// takes an int.
QVector<Column> columns(const KvHistogram &histogram)
{
    QVector<Column> result;
    for (size_t i = 0; i < histogram.dataSize(); ++i) {
        const QwtIntervalSample sample = histogram.sample(int(i));
        result.append({sample.value, sample.interval.minValue(), sample.interval.maxValue()});
    }
    return result;
}

} // namespace

class TestKvHistogram : public QObject
{
    Q_OBJECT

private slots:
    void isATranslucentColumnHistogram();
    void countsZeroTo255();
    void putsEqualValuesIntoTheFirstColumn();
    void measuresFromTheSmallestValue();
    void keepsNoSamplesOfNoValues();
};

void TestKvHistogram::isATranslucentColumnHistogram()
{
    // The constructor fixes the brush alpha at 180 whatever colour is given, and the title comes
    // from the first argument.
    KvHistogram histogram(QStringLiteral("errors"), QColor(10, 20, 30));
    QCOMPARE(histogram.title().text(), QStringLiteral("errors"));
    QCOMPARE(histogram.baseline(), 1.0);
    QCOMPARE(histogram.style(), QwtPlotHistogram::Columns);
    QCOMPARE(histogram.brush().style(), Qt::SolidPattern);
    QCOMPARE(histogram.brush().color(), QColor(10, 20, 30, 180));
    const QPen pen = histogram.pen();
    // setColor keeps only the red, green and blue parts: the alpha of 20 becomes 180, and the pen
    // stays as it was.
    histogram.setColor(QColor(200, 0, 0, 20));
    QCOMPARE(histogram.brush().color(), QColor(200, 0, 0, 180));
    QCOMPARE(histogram.pen(), pen);
}

void TestKvHistogram::countsZeroTo255()
{
    QVector<float> values;
    for (int v = 0; v <= 255; ++v)
        values.append(float(v));
    KvHistogram histogram(QString(), Qt::blue);
    histogram.setValues(values);
    const QVector<Column> result = columns(histogram);
    // 256 values from 0 to 255 give a width of 255 / 255 = 1, so column i spans i to i+1 measured
    // from the smallest value 0.
    QCOMPARE(result.size(), 256);
    // Column 0 takes 0 and 1; each later one a single value; the last none.
    QCOMPARE(result[0].height, 2.0);
    for (int i = 1; i < 256; ++i)
        QCOMPARE(result[i].height, 1.0);
    for (int i = 0; i < 256; ++i) {
        QCOMPARE(result[i].from, double(i));
        QCOMPARE(result[i].to, double(i + 1));
    }
    QCOMPARE(histogram.sample(0).interval.borderFlags(), QwtInterval::ExcludeMaximum);
}

void TestKvHistogram::putsEqualValuesIntoTheFirstColumn()
{
    KvHistogram histogram(QString(), Qt::blue);
    // Ten equal values leave a span of zero: every interval collapses to 0..0, all ten land in
    // column 0, and the rest show the empty height 1.0.
    histogram.setValues(QVector<float>(10, 7.5f));
    const QVector<Column> result = columns(histogram);
    QCOMPARE(result.size(), 256);
    QCOMPARE(result[0].height, 10.0);
    for (int i = 0; i < 256; ++i) {
        if (i > 0)
            QCOMPARE(result[i].height, 1.0);
        QCOMPARE(result[i].from, 0.0);
        QCOMPARE(result[i].to, 0.0);
    }
}

void TestKvHistogram::measuresFromTheSmallestValue()
{
    // From 10 to 520: columns of width 2, each upper threshold counted in its column.
    const QVector<float> values{10, 10, 11, 12, 13, 14, 14, 14, 301, 302, 519, 520};
    KvHistogram histogram(QString(), Qt::blue);
    histogram.setValues(values);
    const QVector<Column> result = columns(histogram);
    // Width is (520 - 10) / 255 = 2; column 0 holds offsets 0 to 2 inclusive, so 12 (offset 2)
    // counts there and not in column 1.
    QCOMPARE(result.size(), 256);
    QCOMPARE(result[0].height, 4.0);   // 10, 10, 11, 12
    QCOMPARE(result[1].height, 4.0);   // 13, 14, 14, 14
    // Column 144 covers offsets above 288 up to 290, the values 299 and 300, neither of which is
    // present.
    QCOMPARE(result[144].height, 1.0); // up to 300: none
    QCOMPARE(result[145].height, 2.0); // 301, 302
    QCOMPARE(result[254].height, 2.0); // 519, 520
    QCOMPARE(result[255].height, 1.0);
    QCOMPARE(result[1].from, 2.0);
    QCOMPARE(result[1].to, 4.0);
    // Bounds are offsets from 10, not the values themselves: the last column ends at 256 * 2 =
    // 512.
    QCOMPARE(result[255].from, 510.0);
    QCOMPARE(result[255].to, 512.0);
}

void TestKvHistogram::keepsNoSamplesOfNoValues()
{
    KvHistogram histogram(QString(), Qt::blue);
    histogram.setValues({1, 2, 3});
    // Setting an empty vector drops the earlier 256 samples instead of leaving empty columns.
    histogram.setValues(QVector<float>());
    QCOMPARE(histogram.dataSize(), size_t(0));
}

KV_TEST_MAIN(TestKvHistogram)
#include "TestKvHistogram.moc"
