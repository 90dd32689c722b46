/*
 * Checks numeric helpers of the math and SEG-Y libraries against known values through one
 * data-driven test. Each row of knownValues_data pairs a NumericCase closure with the values it
 * must return and a tolerance. The helpers in the anonymous namespace each wrap one library call.
 * They seed outputs with -99 or -1 so untouched slots show, and flatten every result to a
 * QVector<double>. knownValues runs the closure, requires the same count as expected, then
 * compares value by value, so an empty expectation stands for a failed or empty result.
 */
#include "KvLittleEndian.h"
#include "KvTestRegistry.h"
#include "OryxMath.h"
#include "OryxSegy.h"

#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <cmath>
#include <functional>

// The numerical cases of the library in one table: each row computes its values and names
// what they must be.
using NumericCase = std::function<QVector<double>()>;
// Registers the std::function type with Qt's meta-type system so a QTest data column can hold it.
Q_DECLARE_METATYPE(NumericCase)

class TestOryxNumerics : public QObject
{
    Q_OBJECT

private slots:
    void knownValues_data();
    void knownValues();
};

namespace {

// Bearing from the origin to (x2, y2) in degrees as a one-element vector; the rows expect 0
// towards +y, 90 towards +x, and angles growing clockwise.
QVector<double> azimuth(double x2, double y2)
{
    return {double(azimuthDeg(0, 0, x2, y2))};
}

QVector<double> corners(long double a, double x0, double y0, double sideA, double sideB)
{
    // Slot 0 is the start corner; the -99 seeds in the other three slots stay visible when
    // cornersCoor writes nothing, as in the -45 row.
    double x[4] = {x0, -99, -99, -99};
    double y[4] = {y0, -99, -99, -99};
    cornersCoor(a, sideA, sideB, x, y);
    return {x[1], y[1], x[2], y[2], x[3], y[3]};
}

// Coefficients come back lowest order first: the points of y = 2 + 3x give {2, 3}.
QVector<double> fit(const QVector<double> &x, const QVector<double> &y, int degree)
{
    QVector<double> coef(degree + 1, -99);
    // On a reported failure the -99 seeds are dropped and an empty vector is returned, which only
    // matches a row expecting no values.
    if (!Matrix_PolyFit(x.constData(), y.constData(), x.size(), degree, coef.data()))
        return {};
    return coef;
}

// An index file of 16-byte records (FFID, channel, offset, trace), little-endian.
QByteArray indexFile(const QVector<int> &offsets)
{
    QByteArray bytes;
    for (int i = 0; i < offsets.size(); ++i) {
        // FFID is 1 for every record, channel and trace number are the 1-based record index, and
        // only the offset varies; four 4-byte words make each 16-byte record.
        KvLittleEndian::append(bytes, 4, 1);
        KvLittleEndian::append(bytes, 4, i + 1);
        KvLittleEndian::append(bytes, 4, offsets[i]);
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    return bytes;
}

QVector<double> range(const QVector<int> &stored)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(indexFile(stored));
    // Pushes the records out of the QFile's write buffer into the file before offsetRange scans
    // it.
    file.flush();
    int low = -1;
    int high = -1;
    QVector<int> offsets;
    // stop stays false for the whole call.
    const std::atomic<bool> stop{false};
    OryxSegy::offsetRange(&file, &low, &high, offsets, stop);
    // Output is low, high, then each offset as offsetRange returned it.
    QVector<double> out{double(low), double(high)};
    for (int v : offsets)
        out.append(v);
    return out;
}

QVector<double> distribution(const QVector<int> &offsets, int low, int high)
{
    QVector<int> histogram;
    const std::atomic<bool> stop{false};
    // The rows expect one bin per integer from low to high inclusive, values outside dropped, and
    // no bins when low is above high.
    OryxSegy::offsetDistribution(offsets, low, high, histogram, stop);
    QVector<double> out;
    for (int v : histogram)
        out.append(v);
    return out;
}

// A trace that is 0 before sample 200 and 1 from it on: onset and SNR in the gate 150-300.
QVector<double> stepOnset()
{
    QVector<float> trace(500, 0.0f);
    for (int i = 200; i < trace.size(); ++i)
        trace[i] = 1.0f;
    // An unopened QFile is enough to construct the object; the trace goes to preciseSNR directly.
    QFile none;
    OryxSegy segy(&none);
    int snr = -1;
    int onset = -1;
    if (!segy.preciseSNR(trace, 40, 150, 300, 100, 1, 4, &snr, &onset))
        return {};
    // The SNR is reduced to a flag above 1000, so the row asserts only that it is large, not its
    // exact value.
    return {double(onset), snr > 1000 ? 1.0 : 0.0};
}

QVector<double> quickAgcTouches(int size)
{
    QVector<float> trace(size, 2.0f);
    // Every sample starts at 2.0, so any sample the AGC reaches shows as a changed value.
    OryxSegy::processAGC_qk(8, trace);
    QVector<double> out;
    for (float v : trace)
        out.append(v);
    return out;
}

QVector<double> allZero(const QVector<float> &trace)
{
    return {OryxSegy::isAllZero(trace) ? 1.0 : 0.0};
}

} // namespace

void TestOryxNumerics::knownValues_data()
{
    QTest::addColumn<NumericCase>("compute");
    QTest::addColumn<QVector<double>>("expected");
    QTest::addColumn<double>("tolerance");

    // Tolerance defaults to 1e-9, which is tight enough for the rows with exact answers.
    auto row = [](const char *name, NumericCase compute, QVector<double> expected,
                  double tolerance = 1e-9) {
        QTest::newRow(name) << compute << expected << tolerance;
    };
    // Degrees come from radians with pi as 3.1415927, a few 1e-7 off on the diagonals.
    row("azimuth to (1, -1)", [] { return azimuth(1, -1); }, {135}, 1e-5);
    row("azimuth to (1, -2)", [] { return azimuth(1, -2); }, {153.43}, 0.005);
    row("azimuth to (-2, 1)", [] { return azimuth(-2, 1); }, {296.57}, 0.005);
    row("azimuth to (-1, 1)", [] { return azimuth(-1, 1); }, {315}, 1e-5);
    row("azimuth to (-1, -1)", [] { return azimuth(-1, -1); }, {225}, 1e-5);
    row("azimuth to (1, 1)", [] { return azimuth(1, 1); }, {45}, 1e-5);
    row("azimuth to (0, -5)", [] { return azimuth(0, -5); }, {180});
    row("azimuth to (0, 5)", [] { return azimuth(0, 5); }, {0});
    row("azimuth to (3, 0)", [] { return azimuth(3, 0); }, {90});
    row("azimuth to (-3, 0)", [] { return azimuth(-3, 0); }, {270});
    // A zero-length vector is expected to give 180, not 0.
    row("azimuth to itself", [] { return azimuth(0, 0); }, {180});

    // Sides 10 and 5 from (0, 0) at 90 give (10, 0), (10, 5), (0, 5).
    row("corners at 90", [] { return corners(90, 0, 0, 10, 5); }, {10, 0, 10, 5, 0, 5});
    row("corners at 0", [] { return corners(0, 1, 1, 10, 5); }, {1, 11, -4, 11, -4, 1});
    row("corners at 180", [] { return corners(180, 0, 0, 10, 5); }, {0, -10, 5, -10, 5, 0});
    row("corners at 270", [] { return corners(270, 0, 0, 10, 5); }, {-10, 0, -10, -5, 0, -5});
    row("corners at 45", [] { return corners(45, 0, 0, std::sqrt(2.0), std::sqrt(2.0)); },
        {1, 1, 0, 2, -1, 1}, 1e-6);
    row("corners at 135", [] { return corners(135, 0, 0, std::sqrt(2.0), std::sqrt(2.0)); },
        {1, -1, 2, 0, 1, 1}, 1e-6);
    row("corners at 360 as at 0", [] { return corners(360, 1, 1, 10, 5); },
        {1, 11, -4, 11, -4, 1});
    // A negative angle leaves every corner at its -99 seed.
    row("corners at -45 are left", [] { return corners(-45, 0, 0, 10, 5); },
        {-99, -99, -99, -99, -99, -99});

    row("fit of a line", [] { return fit({0, 1, 2}, {2, 5, 8}, 1); }, {2, 3}, 1e-9);
    // 1 - 3x + 2x^2 gives 6, 1, 0, 3 at x = -1, 0, 1, 2, so four points pin the three
    // coefficients.
    row("fit of a parabola", [] { return fit({-1, 0, 1, 2}, {6, 1, 0, 3}, 2); }, {1, -3, 2},
        1e-9);
    // Mean x 1.5 and mean y 2.5; slope = 4 / 5 = 0.8 from the centred sums, and intercept = 2.5 -
    // 0.8 × 1.5 = 1.3.
    row("least squares of four points",
        [] { return fit({0, 1, 2, 3}, {1, 3, 2, 4}, 1); }, {1.3, 0.8}, 1e-9);
    // Two points at the same x cannot fix a parabola; the fit reports failure and the row expects
    // nothing.
    row("fit through two equal x fails", [] { return fit({2, 2}, {1, 3}, 2); }, {});

    // Expected low is the smallest absolute offset (0) and high one past the largest (301); the
    // offsets come back as absolute values 300, 120, 0.
    row("offset range of -300, 120, 0", [] { return range({-300, 120, 0}); },
        {0, 301, 300, 120, 0});
    // With no records low stays 1000000 and high 0, and no offsets follow.
    row("offset range of no records", [] { return range({}); }, {1000000, 0});
    row("distribution of 5, 7, 7, 12 over 5-10",
        [] { return distribution({5, 7, 7, 12}, 5, 10); }, {1, 0, 2, 0, 0, 0});
    row("distribution takes values as they are",
        [] { return distribution({-3, 3, 3}, -3, 3); }, {1, 0, 0, 0, 0, 0, 2});
    // Low above high gives an empty histogram rather than a negative size.
    row("distribution of an empty range", [] { return distribution({5}, 1000000, 0); }, {});

    // The ratio peaks just before the step (sample 199); its smoothing, a centred sum of
    // half-width 10, puts the first maximum half a window earlier.
    row("step at sample 200: onset 189, large SNR", stepOnset, {189, 1}, 0.5);
    row("quick AGC of 10 samples touches 0 to 7", [] { return quickAgcTouches(10); },
        {1, 1, 1, 1, 1, 1, 1, 1, 2, 2});
    row("all zero: 0, 1e-8, -1e-7", [] { return allZero({0, 1e-8f, -1e-7f}); }, {1});
    row("not all zero: 0, 2e-7", [] { return allZero({0, 2e-7f}); }, {0});
    row("all zero: nothing", [] { return allZero({}); }, {1});
}

void TestOryxNumerics::knownValues()
{
    QFETCH(NumericCase, compute);
    QFETCH(QVector<double>, expected);
    QFETCH(double, tolerance);
    const QVector<double> actual = compute();
    // Sizes are compared first, so the loop never indexes past either vector.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // Absolute difference against the row's tolerance; both values are printed with 12
        // significant digits to show how far off a failure is.
        QVERIFY2(std::fabs(actual[i] - expected[i]) <= tolerance,
                 qPrintable(QStringLiteral("value %1: %2, expected %3")
                                .arg(i)
                                .arg(actual[i], 0, 'g', 12)
                                .arg(expected[i], 0, 'g', 12)));
    }
}

KV_TEST_MAIN(TestOryxNumerics)
#include "TestOryxNumerics.moc"
