#include "SeisImportSignal.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "KvTestRegistry.h"

// The signal kernels on vectors of a few samples whose values are worked out by hand in the
// comments. Envelope values are compared through the same single-precision conversion.

Q_DECLARE_METATYPE(QVector<int>)
Q_DECLARE_METATYPE(QVector<float>)

class TestSeisImportSignal : public QObject
{
    Q_OBJECT

private slots:
    void waveletBands_data();
    void waveletBands();
    void waveletShape();
    void energyEnvelope_data();
    void energyEnvelope();
    void envelopeMatchesTheStepByStepSum_data();
    void envelopeMatchesTheStepByStepSum();
    void shortTraceFoldsTheReflection();
    void silentTraceMeasuresOne();
    void gateEnvelopeGivesItsExtremes();
    void meanEnvelope();
    void rmsEnvelope();
    void balanceAmplitude_data();
    void balanceAmplitude();
    void balanceCannotActAboveTheEnvelopeRange();
    void normalizeTrace_data();
    void normalizeTrace();
    void dominantFrequency();
    void pickByEnergyRatio_data();
    void pickByEnergyRatio();
    void maxOfValues();
    void reflect_data();
    void reflect();
};

void TestSeisImportSignal::waveletBands_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<QVector<int>>("lengths");

    // Period trunc(10^6 / f / interval), length 2 x period + 1, bands 10 Hz up in 5 Hz steps.
    QTest::newRow("8 ms, up to 35 Hz") << 8000 << QVector<int>{25, 17, 13, 11, 9, 7};
    QTest::newRow("4 ms, up to 45 Hz") << 4000 << QVector<int>{51, 33, 25, 21, 17, 15, 13, 11};
    QTest::newRow("2 ms, up to 75 Hz")
        << 2000 << QVector<int>{101, 67, 51, 41, 33, 29, 25, 23, 21, 19, 17, 15, 15, 13};
    QTest::newRow("1 ms, up to 80 Hz")
        << 1000
        << QVector<int>{201, 133, 101, 81, 67, 57, 51, 45, 41, 37, 33, 31, 29, 27, 25};
    // Whole milliseconds decide: 1500 us is 1 ms, 500 us is none of the named ones.
    QTest::newRow("1500 us, up to 80 Hz")
        << 1500 << QVector<int>{133, 89, 67, 53, 45, 39, 33, 29, 27, 25, 23, 21, 19, 17, 17};
    QTest::newRow("500 us, up to 45 Hz")
        << 500 << QVector<int>{401, 267, 201, 161, 133, 115, 101, 89};
    QTest::newRow("3 ms, up to 45 Hz") << 3000 << QVector<int>{67, 45, 33, 27, 23, 19, 17, 15};
}

void TestSeisImportSignal::waveletBands()
{
    QFETCH(int, intervalUs);
    QFETCH(QVector<int>, lengths);
    SeisImportSignal::WaveletTable table;
    SeisImportSignal::buildWaveletBands(table, intervalUs);
    QVector<int> got;
    for (const QVector<float> &wavelet : table)
        got << wavelet.size();
    QCOMPARE(got, lengths);
    QCOMPARE(SeisImportSignal::bandFrequency(table.size() - 1),
             SeisImportSignal::highestFrequency(intervalUs));
}

void TestSeisImportSignal::waveletShape()
{
    // 10 Hz at 8 ms: a period of 12 samples, two periods and one more sample of sin().
    SeisImportSignal::WaveletTable table;
    SeisImportSignal::buildWaveletBands(table, 8000);
    const QVector<float> &wavelet = table.first();
    QCOMPARE(wavelet.at(0), 0.0f);
    const float expected[] = {0, 0.5f, 0.8660254f, 1, 0.8660254f, 0.5f, 0, -0.5f, -0.8660254f,
                              -1};
    for (int j = 0; j < 10; ++j)
        QVERIFY2(std::fabs(wavelet.at(j) - expected[j]) < 2e-6f, qPrintable(QString::number(j)));
    QVERIFY(std::fabs(wavelet.at(15)) > 0.99f);
    QVERIFY(std::fabs(wavelet.at(24)) < 1e-5f);
}

void TestSeisImportSignal::energyEnvelope_data()
{
    QTest::addColumn<QVector<float>>("trace");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<float>>("envelope");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<float>("mean");
    QTest::addColumn<int>("peak");

    // Energies 1, 4, 0, 25, 100 scaled by 30000 / 100 plus 1: 301, 1201, 1, 7501, 30001.
    // Window 3 reflects e[1] before the first and e[3] after the last sample:
    // (1201 + 301 + 1201) / 3 = 901, then 501, 2901, 12501, (7501 + 30001 + 7501) / 3 = 15001.
    const QVector<float> five{1, 2, 0, 5, 10};
    const QVector<float> smoothed{901, 501, 2901, 12501, 15001};
    // The whole trace: the first gate value is out of the sum but in the divisor:
    // (501 + 2901 + 12501 + 15001) / 5 = 6180.8; trunc(15001 / 501) = 29.
    QTest::newRow("whole trace") << five << 3 << 0 << 5 << smoothed << 29 << 6180.8f << 4;
    // [1, 4): (2901 + 12501) / 3 = 5134, trunc(12501 / 501) = 24.
    QTest::newRow("inner gate") << five << 3 << 1 << 4 << smoothed << 24 << 5134.0f << 3;
    // Window 1 keeps the scaled energies; [0, 2): 1201 / 2, trunc(1201 / 301) = 3.
    // Samples that are no number count as silent, in the scale too.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("no numbers") << QVector<float>{1, 2, nan, 5, 10, inf} << 1 << 0 << 6
                                << QVector<float>{301, 1201, 1, 7501, 30001, 1} << 30001
                                << float((1201 + 1 + 7501 + 30001 + 1) / 6.0) << 4;
    QTest::newRow("window 1") << five << 1 << 0 << 2
                              << QVector<float>{301, 1201, 1, 7501, 30001} << 3 << 600.5f << 1;
    // Nine samples, window 5: energies 0, 0, 9, 0, 0, 0, 36, 0, 0 scale by 30000 / 36 to
    // 1, 1, 7501, 1, 1, 1, 30001, 1, 1. Padded: e[2], e[1], e[0 ... 8], e[7], e[6]. Means of
    // five: 15005 / 5 = 3001, then 1501 three times, 37505 / 5 = 7501, 6001 three times, and
    // (30001 + 1 + 1 + 1 + 30001) / 5 = 12001.
    const QVector<float> nine{0, 0, 3, 0, 0, 0, -6, 0, 0};
    QTest::newRow("nine samples")
        << nine << 5 << 2 << 9
        << QVector<float>{3001, 1501, 1501, 1501, 7501, 6001, 6001, 6001, 12001}
        // [2, 9): (1501 + 7501 + 6001 x 3 + 12001) / 7 = 39006 / 7; trunc(12001 / 1501) = 7.
        << 7 << float(39006.0 / 7) << 8;
}

void TestSeisImportSignal::energyEnvelope()
{
    QFETCH(QVector<float>, trace);
    QFETCH(int, window);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QVector<float>, envelope);
    QFETCH(int, ratio);
    QFETCH(float, mean);
    QFETCH(int, peak);

    QVector<float> got;
    float gotMean = 0;
    int gotPeak = -1;
    QCOMPARE(SeisImportSignal::energyEnvelope(trace, got, window, gotMean, gotPeak, start, end),
             ratio);
    QCOMPARE(got, envelope);
    QCOMPARE(gotMean, mean);
    QCOMPARE(gotPeak, peak);
}

namespace {

// The envelope as first written: energies as doubles with std::isfinite, the largest by
// comparison, and every padded index reflected, one subtraction and one addition a step.
QVector<float> stepByStepEnvelope(const QVector<float> &trace, int window)
{
    const int n = trace.size();
    std::vector<double> energy(static_cast<size_t>(n));
    double largest = 0;
    for (int i = 0; i < n; ++i) {
        const float square = trace.at(i) * trace.at(i);
        energy[size_t(i)] = std::isfinite(square) ? square : 0.0f;
        largest = qMax(largest, energy[size_t(i)]);
    }
    const double scale = largest > 0 ? 30000.0 / largest : 0.0;
    for (double &e : energy)
        e = e * scale + 1;
    window = qMax(window, 1);
    const int half = window / 2;
    const auto padded = [&](int k) {
        return energy[size_t(SeisImportSignal::reflect(k - half, n))];
    };
    QVector<float> out(n);
    double sum = 0;
    for (int k = 0; k < window; ++k)
        sum += padded(k);
    out[0] = float(sum / window);
    for (int i = 1; i < n; ++i) {
        sum -= padded(i - 1);
        sum += padded(i + window - 1);
        out[i] = float(sum / window);
    }
    return out;
}

} // namespace

void TestSeisImportSignal::envelopeMatchesTheStepByStepSum_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("window");
    QTest::newRow("one sample, window 1") << 1 << 1;
    QTest::newRow("one sample, window 5") << 1 << 5;
    QTest::newRow("two samples, window 3") << 2 << 3;
    QTest::newRow("window as long as the trace") << 9 << 9;
    QTest::newRow("window one longer") << 9 << 10;
    QTest::newRow("window far longer, folded") << 7 << 31;
    QTest::newRow("even window") << 40 << 6;
    QTest::newRow("window 1") << 40 << 1;
    QTest::newRow("a trace of 1,501 samples, window 25") << 1501 << 25;
}

void TestSeisImportSignal::envelopeMatchesTheStepByStepSum()
{
    QFETCH(int, samples);
    QFETCH(int, window);
    // Rounding included: the running sum is one chain of scalar double operations in the
    // same order, so no vector path of the processor enters it.
    std::mt19937 random(uint(samples * 131 + window));
    std::uniform_real_distribution<float> amplitude(-2000.0f, 2000.0f);
    const float specials[] = {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 1e20f, -3e19f,
                              std::numeric_limits<float>::denorm_min(), 1e-30f};
    QVector<float> trace(samples);
    for (int i = 0; i < samples; ++i)
        trace[i] = i % 7 == 3 ? specials[(i / 7) % 8] : amplitude(random);
    QVector<float> got;
    float mean = 0;
    int peak = 0;
    SeisImportSignal::energyEnvelope(trace, got, window, mean, peak, 0, samples);
    const QVector<float> expected = stepByStepEnvelope(trace, window);
    for (int i = 0; i < samples; ++i)
        QVERIFY2(got.at(i) == expected.at(i), qPrintable(QString::number(i)));
    // A trace without special values, whose largest energy scales the others.
    for (float &value : trace)
        value = amplitude(random);
    SeisImportSignal::energyEnvelope(trace, got, window, mean, peak, 0, samples);
    QCOMPARE(got, stepByStepEnvelope(trace, window));
}

void TestSeisImportSignal::shortTraceFoldsTheReflection()
{
    // Three samples and a window of 7: the reflection about both ends runs through the trace
    // again. Energies 100, 0, 25 scale to 30001, 1, 7501; the padded indexes -3 ... 3 fold to
    // 1, 2, 1, 0, 1, 2, 1: (1 + 7501 + 1 + 30001 + 1 + 7501 + 1) = 45007.
    // Then -e[1] + e[fold 4 = 0]: 75007; then -e[2] + e[fold 5 = 1]: 67507.
    QVector<float> envelope;
    float mean = 0;
    int peak = 0;
    const int ratio = SeisImportSignal::energyEnvelope({10, 0, 5}, envelope, 7, mean, peak, 0, 3);
    QCOMPARE(envelope,
             (QVector<float>{float(45007.0 / 7), float(75007.0 / 7), float(67507.0 / 7)}));
    QCOMPARE(peak, 1);
    QCOMPARE(ratio, int(float(75007.0 / 7) / float(45007.0 / 7)));

    // One sample: every padded value is that sample.
    QCOMPARE(SeisImportSignal::energyEnvelope({4}, envelope, 5, mean, peak, 0, 1), 1);
    QCOMPARE(envelope, QVector<float>{30001});
}

void TestSeisImportSignal::silentTraceMeasuresOne()
{
    QVector<float> envelope;
    float mean = -1;
    int peak = -1;
    QCOMPARE(SeisImportSignal::energyEnvelope(QVector<float>(6, 0.0f), envelope, 3, mean, peak, 1,
                                              5),
             1);
    QCOMPARE(envelope, QVector<float>(6, 1.0f));
    QCOMPARE(mean, 0.75f);
    QCOMPARE(peak, 1);

    float minimum = 0;
    float maximum = 0;
    SeisImportSignal::rmsEnvelope(QVector<float>(4, 0.0f), envelope, 3, minimum, maximum, mean);
    QCOMPARE(envelope, QVector<float>(4, 1.0f));
    QCOMPARE(minimum, 1.0f);
    QCOMPARE(maximum, 1.0f);
    QCOMPARE(mean, 0.75f);
}

void TestSeisImportSignal::gateEnvelopeGivesItsExtremes()
{
    QVector<float> envelope;
    const SeisImportSignal::GateMeasure m =
        SeisImportSignal::gateEnvelope({1, 2, 0, 5, 10}, envelope, 3, 0, 5);
    QCOMPARE(m.ratio, 29);
    QCOMPARE(m.minimum, 501.0f);
    QCOMPARE(m.maximum, 15001.0f);
    QCOMPARE(m.peak, 4);
    QCOMPARE(m.mean, 6180.8f);
}

void TestSeisImportSignal::meanEnvelope()
{
    // 1, 2, 6, 3 with window 3: (2 + 1 + 2) / 3, (1 + 2 + 6) / 3, (2 + 6 + 3) / 3,
    // (6 + 3 + 6) / 3; their mean (5/3 + 3 + 11/3 + 5) / 4 = 10 / 3.
    QVector<float> out;
    float mean = 0;
    SeisImportSignal::meanEnvelope({1, 2, 6, 3}, out, 3, mean);
    QCOMPARE(out, (QVector<float>{float(5.0 / 3), 3, float(11.0 / 3), 5}));
    QVERIFY(std::fabs(mean - 10.0f / 3) < 1e-6f);
}

void TestSeisImportSignal::rmsEnvelope()
{
    // The scaled energies 301, 1201, 1, 7501, 30001 with window 3: sums 2703, 1503, 8703,
    // 37503, 45003 (the last adds e[2n - 2 - 5] = e[3]); the roots of their thirds.
    QVector<float> envelope;
    float minimum = 0;
    float maximum = 0;
    float mean = 0;
    SeisImportSignal::rmsEnvelope({1, 2, 0, 5, 10}, envelope, 3, minimum, maximum, mean);
    const QVector<float> roots{float(std::sqrt(901.0)), float(std::sqrt(501.0)),
                               float(std::sqrt(2901.0)), float(std::sqrt(12501.0)),
                               float(std::sqrt(15001.0))};
    QCOMPARE(envelope, roots);
    QCOMPARE(minimum, roots.at(1));
    QCOMPARE(maximum, roots.at(4));
    // The first value is out of the sum, not out of the count.
    const double sum = double(roots.at(1)) + roots.at(2) + roots.at(3) + roots.at(4);
    QCOMPARE(mean, float(sum / 5));
}

void TestSeisImportSignal::balanceAmplitude_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("balanced");
    // The envelope's largest / smallest value is sqrt(15001 / 501) = 5.47.
    QTest::newRow("threshold 5") << 5 << true;
    QTest::newRow("threshold 6") << 6 << false;
}

void TestSeisImportSignal::balanceAmplitude()
{
    QFETCH(int, threshold);
    QFETCH(bool, balanced);
    const QVector<float> trace{1, 2, 0, 5, 10};
    QVector<float> got = trace;
    QCOMPARE(SeisImportSignal::balanceAmplitude(got, 3, threshold), balanced);
    if (!balanced) {
        QCOMPARE(got, trace);
        return;
    }
    QVector<float> envelope;
    float minimum = 0;
    float maximum = 0;
    float mean = 0;
    SeisImportSignal::rmsEnvelope(trace, envelope, 3, minimum, maximum, mean);
    for (int i = 0; i < trace.size(); ++i)
        QCOMPARE(got.at(i), trace.at(i) / (envelope.at(i) + mean / 5));
}

void TestSeisImportSignal::balanceCannotActAboveTheEnvelopeRange()
{
    // The widest envelope there is: one sample carries all the energy (30001), the others
    // none (1), window 1: the root of 30001, some 173.2 times the smallest value.
    QVector<float> trace(50, 0.0f);
    trace[20] = 1000;
    QVector<float> envelope;
    float minimum = 0;
    float maximum = 0;
    float mean = 0;
    SeisImportSignal::rmsEnvelope(trace, envelope, 1, minimum, maximum, mean);
    QCOMPARE(maximum / minimum, float(std::sqrt(30001.0)));
    QVERIFY(SeisImportSignal::balanceCanAct(173));
    QVERIFY(!SeisImportSignal::balanceCanAct(174));
    // The thresholds of the 2-byte and 1-byte output.
    QVERIFY(!SeisImportSignal::balanceCanAct(200));
    QVERIFY(!SeisImportSignal::balanceCanAct(10000));
    QVector<float> got = trace;
    QVERIFY(SeisImportSignal::balanceAmplitude(got, 1, 173));
    QVERIFY(got != trace);
    got = trace;
    QVERIFY(!SeisImportSignal::balanceAmplitude(got, 1, 174));
    QCOMPARE(got, trace);
}

void TestSeisImportSignal::normalizeTrace_data()
{
    QTest::addColumn<QVector<float>>("trace");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<float>>("expected");

    // The largest magnitude of [0, 3) is 4: the whole trace is scaled by 2 / 4.
    QTest::newRow("window") << QVector<float>{1, -4, 2, 8} << 0 << 3
                            << QVector<float>{0.5f, -2, 1, 4};
    QTest::newRow("silent window") << QVector<float>{0, 0, 0, 5} << 0 << 3
                                   << QVector<float>{0, 0, 0, 5};
    QTest::newRow("empty window") << QVector<float>{1, 2} << 1 << 1 << QVector<float>{1, 2};
    QTest::newRow("window past the end") << QVector<float>{1, 8} << 1 << 9
                                         << QVector<float>{0.25f, 2};
}

void TestSeisImportSignal::normalizeTrace()
{
    QFETCH(QVector<float>, trace);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QVector<float>, expected);
    SeisImportSignal::normalizeTrace(trace, qint16(start), qint16(end), 2.0f);
    QCOMPARE(trace, expected);
}

void TestSeisImportSignal::dominantFrequency()
{
    SeisImportSignal::WaveletTable table;
    SeisImportSignal::buildWaveletBands(table, 4000);
    int checked = 0;
    for (int band = 0; band < table.size(); ++band) {
        // Each band's own wavelet inside a silent trace, its centre the peak. Only every
        // second lag is tried, from the peak less half the wavelet: the aligned lag is among
        // them when the period (half the length) is even.
        QVector<float> trace(200, 0.0f);
        const QVector<float> &wavelet = table.at(band);
        if (wavelet.size() / 2 % 2 != 0)
            continue;
        ++checked;
        for (int j = 0; j < wavelet.size(); ++j)
            trace[60 + j] = wavelet.at(j);
        QCOMPARE(SeisImportSignal::dominantFrequency(trace, 60 + wavelet.size() / 2, table),
                 SeisImportSignal::bandFrequency(band));
    }
    // 15, 20, 25, 30 and 40 Hz at 4 ms: periods 16, 12, 10, 8 and 6.
    QCOMPARE(checked, 5);
    QCOMPARE(SeisImportSignal::dominantFrequency(QVector<float>(50, 0.0f), 25, table), 0);
    // A peak near the first sample reads the trace reflected, and a trace shorter than the
    // wavelets folded, without leaving it.
    QVector<float> shortTrace{0, 1, 0, -1, 0};
    QVERIFY(SeisImportSignal::dominantFrequency(shortTrace, 1, table) > 0);
}

void TestSeisImportSignal::pickByEnergyRatio_data()
{
    QTest::addColumn<QVector<float>>("trace");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("sample");

    // Twelve zeros, then twenty fives; window 4 over [4, 28) reads samples 0 to 31. Energy
    // 25 each, total 500, a floor of 500 / (32 x 1000) = 1/64. Means of five around j hold m
    // fives: 5m + 1/64. Ratios j + 2 over j - 2: 641 at 9, 961 at 10, 1281 at 11, 1601 / 321
    // at 12. Means of three: 961 at 10 is the largest.
    QVector<float> step(12, 0.0f);
    step += QVector<float>(20, 5.0f);
    QTest::newRow("step") << step << 4 << 4 << 28 << 100 << true << 961 << 10;
    // Level 151 decimates by 4 / 2: the same shape at every second sample of a trace twice
    // as long, window 8.
    QVector<float> longStep(24, 0.0f);
    longStep += QVector<float>(40, 5.0f);
    QTest::newRow("decimated") << longStep << 8 << 8 << 56 << 151 << true << 961 << 20;
    QTest::newRow("gate shorter than the window") << step << 4 << 10 << 13 << 100 << false << 0
                                                  << 0;
}

void TestSeisImportSignal::pickByEnergyRatio()
{
    QFETCH(QVector<float>, trace);
    QFETCH(int, window);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, level);
    QFETCH(bool, picked);
    QFETCH(int, ratio);
    QFETCH(int, sample);
    int gotRatio = 0;
    int gotSample = 0;
    QCOMPARE(SeisImportSignal::pickByEnergyRatio(trace, window, start, end, level, 2, 4,
                                                 gotRatio, gotSample),
             picked);
    QCOMPARE(gotRatio, ratio);
    QCOMPARE(gotSample, sample);
}

void TestSeisImportSignal::maxOfValues()
{
    QCOMPARE(SeisImportSignal::maxOfValues({1, 3, 3, 2}), 3.0);
    QCOMPARE(SeisImportSignal::indexOfMax({1, 3, 3, 2}), 1);
    QCOMPARE(SeisImportSignal::maxOfValues({-2, -1}), -1.0);
    QCOMPARE(SeisImportSignal::maxOfValues({}), 0.0);
    QCOMPARE(SeisImportSignal::indexOfMax({}), 0);
}

void TestSeisImportSignal::reflect_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << 3 << 5 << 3;
    QTest::newRow("before, |k|") << -2 << 5 << 2;
    QTest::newRow("after, 2n - 2 - k") << 6 << 5 << 2;
    QTest::newRow("far before, folded") << -5 << 3 << 1;
    QTest::newRow("far after, folded") << 7 << 3 << 1;
    QTest::newRow("one sample") << -4 << 1 << 0;
}

void TestSeisImportSignal::reflect()
{
    QFETCH(int, index);
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(SeisImportSignal::reflect(index, n), expected);
}

KV_TEST_MAIN(TestSeisImportSignal)
#include "TestSeisImportSignal.moc"
