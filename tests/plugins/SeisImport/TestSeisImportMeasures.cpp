#include "KvSegyFile.h"
#include "KvShotGather.h"
#include "KvSurvey.h"
#include "OryxSegy.h"
#include "SeisImportMeasures.h"
#include "SeisImportReport.h"
#include "SeisImportSignal.h"
#include "SeisImportHarness.h"
#include "SeisImportStageDump.h"
#include "SeisImportTraceBlock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include <omp.h>

#include "KvTestRegistry.h"

// The initial gate, the two measuring passes and the frequency advice on small SEG-Y files
// written here, with records, shot runs and geometry built by hand.

namespace {

const QString Skipped = QStringLiteral("<skipped>");
constexpr double Pi = 3.14159265358979323846;

class Recorder : public SeisImportReport
{
public:
    void writeLine(const QString &line) override { lines << line; }
    void skipCard(const QString &error) override { lines << error << Skipped; }
    QStringList lines;
};

// Fixed noise in -1 ... 1.
double noise(int trace, int index)
{
    quint32 x = quint32(trace + 1) * 2654435761u ^ quint32(index) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return double(x % 2001) / 1000.0 - 1.0;
}

// Noise of `level` with a 25 Hz Ricker wavelet of amplitude 1 peaking at `peakMs`.
QVector<double> arrival(int samples, int intervalUs, double peakMs, double level, int seed)
{
    QVector<double> out(samples);
    for (int i = 0; i < samples; ++i) {
        const double a = Pi * 25.0 * (i * intervalUs / 1000.0 - peakMs) / 1000.0;
        out[i] = (1.0 - 2.0 * a * a) * std::exp(-a * a) + level * noise(seed, i);
    }
    return out;
}

struct Trace
{
    QVector<double> samples;
    int offset = 100;
    int receiver = 0;
    bool live = true;
};

// A SEG-Y file of IEEE samples and the card's records on it: one shot run a shot, one
// record a trace, one receiver a receiver index used.
class Survey
{
public:
    Survey(int intervalUs, int samples)
    {
        file.format = 5;
        file.interval = intervalUs;
        file.samplesPerTrace = samples;
        card.timing.intervalUs = intervalUs;
        card.timing.samples = samples;
        card.timing.traceLength = qint64(samples - 1) * intervalUs / 1000;
        card.timing.outDt = qMax(1, intervalUs / 1000);
        card.minOff = 0;
        card.maxOff = 3000;
        card.sigma = 10;
    }

    void addShot(const QVector<Trace> &traces)
    {
        shotRun run;
        run.source = card.sources.size();
        run.first = card.records.size();
        for (const Trace &t : traces) {
            KvSegyTrace segyTrace;
            segyTrace.ffid(run.source + 1).offset(t.offset).withSamples(t.samples);
            trHdryd record;
            record.souIdx = run.source;
            record.grpIdx = t.receiver;
            record.offset = t.offset;
            record.gateEnd = t.live ? 1 : 0;
            record.trIdx = file.traces.size();
            file.traces.append(segyTrace);
            card.records.append(record);
            while (card.receivers.size() <= t.receiver)
                card.receivers.append(rgeo());
        }
        run.last = card.records.size() - 1;
        card.shotRuns.append(run);
        sgeo source;
        source.ffid = run.source + 1;
        card.sources.append(source);
    }

    bool open()
    {
        if (!dir.isValid())
            return false;
        card.segyName = dir.filePath(QStringLiteral("survey.sgy"));
        if (!file.write(card.segyName))
            return false;
        input.setFileName(card.segyName);
        if (!input.open(QIODevice::ReadOnly))
            return false;
        segy = std::make_unique<OryxSegy>(&input);
        SeisImportMeasures::buildInitialGate(card);
        return true;
    }

    SeisImportMeasures::StepEnd prepare()
    {
        return SeisImportMeasures::prepareOutputData(input, *segy, card, report, stop);
    }

    SeisImportMeasures::StepEnd secondPass(const QVector<double> &top,
                                           const QVector<double> &bottom)
    {
        return SeisImportMeasures::measureGateSnr(input, *segy, card, top, bottom, report, stop);
    }

    QTemporaryDir dir;
    KvSegyFile file;
    SeisImportCard card;
    QFile input;
    std::unique_ptr<OryxSegy> segy;
    Recorder report;
    std::atomic<bool> stop{false};
};

// A shot of five traces at 4 ms with the arrival at 200 ms under noise of rising level.
QVector<Trace> noisyShot(int seed, int firstReceiver)
{
    QVector<Trace> shot;
    for (int k = 0; k < 5; ++k) {
        Trace t;
        t.samples = arrival(150, 4000, 200, 0.02 * (k + 1) * (k + 1), seed * 10 + k);
        t.offset = 300 + 20 * k;
        t.receiver = firstReceiver + k;
        shot.append(t);
    }
    return shot;
}

template <typename T>
QByteArray bytesOf(const QVector<T> &records)
{
    return QByteArray(reinterpret_cast<const char *>(records.constData()),
                      int(records.size() * sizeof(T)));
}

QVector<double> perMetre(int entries, double value)
{
    return QVector<double>(entries, value);
}

} // namespace

class TestSeisImportMeasures : public QObject
{
    Q_OBJECT

private slots:
    void gateWidth_data();
    void gateWidth();
    void initialGate_data();
    void initialGate();
    void smoothingWindow_data();
    void smoothingWindow();
    void measuresAShot();
    void shotWithOneMeasuredTrace();
    void gateStartAtTheLastSample_data();
    void gateStartAtTheLastSample();
    void traceShorterThanTheWindow();
    void silentTrace();
    void snrOf10000BalancedInTheFirstPassOnly();
    void secondPass_data();
    void secondPass();
    void averageFrequency_data();
    void averageFrequency();
    void unreadableFileSkipsTheCard();
    void failedReadSkipsTheCard();
    void percentages_data();
    void percentages();
    void threadsGiveOneResult();
    void longShotMeasuresAsOnePiece();
    void survey_data();
    void survey();
    void resolutionsAgree();
    void noiseOnlyShot();
    void surveyOnThreads();
};

void TestSeisImportMeasures::gateWidth_data()
{
    QTest::addColumn<double>("sigma");
    QTest::addColumn<int>("width");
    QTest::newRow("10 m: raised to 200") << 10.0 << 200;
    QTest::newRow("33.4 m: 200.4") << 33.4 << 200;
    QTest::newRow("40.05 m: 240.3") << 40.05 << 240;
    QTest::newRow("50 m: 300") << 50.0 << 300;
    QTest::newRow("66.7 m: 400.2 lowered") << 66.7 << 400;
    QTest::newRow("100 m: lowered to 400") << 100.0 << 400;
    QTest::newRow("equal elevations") << 0.0 << 200;
}

void TestSeisImportMeasures::gateWidth()
{
    QFETCH(double, sigma);
    QFETCH(int, width);
    QCOMPARE(SeisImportMeasures::gateWidth(sigma), width);
}

void TestSeisImportMeasures::initialGate_data()
{
    QTest::addColumn<double>("sigma");
    QTest::addColumn<int>("minOff");
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<int>("startSample");
    QTest::addColumn<int>("endSample");

    // trunc(1000 x 0.15384616) = 153, trunc(200 + 1000 x 0.8) = 1000; at 4 ms 38 and 250.
    QTest::newRow("1000 m, width 200") << 10.0 << 0 << 4000 << 1000 << 153 << 1000 << 38 << 250;
    QTest::newRow("0 m, width 200") << 10.0 << 0 << 4000 << 0 << 0 << 200 << 0 << 50;
    QTest::newRow("0 m, width 400") << 100.0 << 0 << 4000 << 0 << 0 << 400 << 0 << 100;
    // From 500 m: trunc(76.92308) = 76, then trunc(76 + 500 x 0.15384616) = 152, not 153.
    QTest::newRow("1000 m from 500 m") << 10.0 << 500 << 4000 << 1000 << 152 << 1000 << 38
                                       << 250;
    // 500 us: t ms is t x 1000 / 500 samples.
    QTest::newRow("1000 m at 500 us") << 10.0 << 0 << 500 << 1000 << 153 << 1000 << 306 << 2000;
    QTest::newRow("1000 m at 1500 us") << 10.0 << 0 << 1500 << 1000 << 153 << 1000 << 102
                                       << 666;
    // 400 + 41000 x 0.8 = 33200 ms does not fit 16 bits: held at 32767.
    QTest::newRow("41 km") << 100.0 << 0 << 4000 << 41000 << 6307 << 32767 << 1576 << 8191;
}

void TestSeisImportMeasures::initialGate()
{
    QFETCH(double, sigma);
    QFETCH(int, minOff);
    QFETCH(int, intervalUs);
    QFETCH(int, offset);
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(int, startSample);
    QFETCH(int, endSample);

    SeisImportCard card;
    card.sigma = sigma;
    card.minOff = minOff;
    card.maxOff = qMax(offset, 1000);
    card.timing.intervalUs = intervalUs;
    SeisImportMeasures::buildInitialGate(card);
    const int entries = card.maxOff - minOff + 1;
    QCOMPARE(card.gate.startMs.size(), entries);
    QCOMPARE(card.gate.endSample.size(), entries);
    const int at = offset - minOff;
    QCOMPARE(int(card.gate.startMs.at(at)), startMs);
    QCOMPARE(int(card.gate.endMs.at(at)), endMs);
    QCOMPARE(int(card.gate.startSample.at(at)), startSample);
    QCOMPARE(int(card.gate.endSample.at(at)), endSample);
}

void TestSeisImportMeasures::smoothingWindow_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("window");
    // The samples of 96 ms, plus 1 when even.
    QTest::newRow("8 ms") << 8000 << 13;
    QTest::newRow("7 ms: 13 stays") << 7000 << 13;
    QTest::newRow("4 ms") << 4000 << 25;
    QTest::newRow("3 ms") << 3000 << 33;
    QTest::newRow("2 ms") << 2000 << 49;
    QTest::newRow("1500 us") << 1500 << 65;
    QTest::newRow("1 ms") << 1000 << 97;
    QTest::newRow("500 us") << 500 << 193;
    QTest::newRow("250 us") << 250 << 385;
}

void TestSeisImportMeasures::smoothingWindow()
{
    QFETCH(int, intervalUs);
    QFETCH(int, window);
    QCOMPARE(SeisImportMeasures::smoothingWindow(intervalUs), window);
}

void TestSeisImportMeasures::measuresAShot()
{
    Survey survey(4000, 150);
    survey.addShot(noisyShot(1, 0));
    survey.addShot(noisyShot(2, 0));
    QVERIFY(survey.open());
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Done);
    QCOMPARE(survey.report.lines,
             (QStringList{QString(), QStringLiteral("Prepare the output data, please wait ...")}));

    const SeisImportCard &card = survey.card;
    for (int run = 0; run < 2; ++run) {
        const shotRun &shot = card.shotRuns.at(run);
        QVector<int> snr;
        qint64 sum = 0;
        for (int i = shot.first; i <= shot.last; ++i) {
            QVERIFY(card.records.at(i).snr >= 1 && card.records.at(i).snr <= 30001);
            snr << card.records.at(i).snr;
            sum += card.records.at(i).snr;
        }
        std::sort(snr.begin(), snr.end());
        // Five measured traces: the median is the third, the mean truncated.
        QCOMPARE(int(card.shotMedians.at(run)), snr.at(2));
        QCOMPARE(int(card.sources.at(run).sRefSt), int(sum / 5));
        QVERIFY(snr.first() < snr.last());
        int picked = 0;
        for (int i = shot.first; i <= shot.last; ++i) {
            const trHdryd &record = card.records.at(i);
            if (record.snr < snr.at(2)) {
                QCOMPARE(int(record.fbTime), 0);
                continue;
            }
            ++picked;
            // The onset of the wavelet that peaks at 200 ms.
            QVERIFY2(record.fbTime > 120 && record.fbTime <= 200,
                     qPrintable(QString::number(record.fbTime)));
        }
        QVERIFY(picked >= 3);
        const int winLen = card.sources.at(run).winLen;
        QVERIFY2(winLen >= 2000 / 45 && winLen <= 2000 / 10, qPrintable(QString::number(winLen)));
    }
    // Each receiver recorded one trace of each shot: the integer mean of the two.
    for (int g = 0; g < 5; ++g) {
        const int mean = (card.records.at(g).snr + card.records.at(5 + g).snr) / 2;
        QCOMPARE(card.receiverSnr.at(g), mean);
        QCOMPARE(int(card.receivers.at(g).rRefSt), mean);
    }
}

void TestSeisImportMeasures::shotWithOneMeasuredTrace()
{
    Survey survey(4000, 150);
    QVector<Trace> shot = noisyShot(3, 0);
    for (int k = 0; k < 5; ++k)
        shot[k].live = k == 2;
    survey.addShot(shot);
    QVERIFY(survey.open());
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Done);

    const SeisImportCard &card = survey.card;
    const int snr = card.records.at(2).snr;
    QVERIFY(snr > 1);
    // Median and p80 are that trace's snr: it is measured for the frequency and picked.
    QCOMPARE(int(card.shotMedians.at(0)), snr);
    QCOMPARE(int(card.sources.at(0).sRefSt), snr);
    QVERIFY(card.sources.at(0).winLen > 0);
    QVERIFY(card.records.at(2).fbTime > 0);
    for (int k : {0, 1, 3, 4}) {
        QCOMPARE(int(card.records.at(k).snr), 0);
        QCOMPARE(int(card.records.at(k).fbTime), 0);
        QCOMPARE(card.receiverSnr.at(k), 0);
    }
    QCOMPARE(card.receiverSnr.at(2), snr);
}

void TestSeisImportMeasures::gateStartAtTheLastSample_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("dead");
    // 100 samples at 4 ms; the gate starts at trunc(offset x 0.15384616) ms, / 4 samples.
    QTest::newRow("395 ms: sample 98") << 2573 << false;
    QTest::newRow("396 ms: the last sample") << 2574 << true;
    QTest::newRow("400 ms: beyond it") << 2600 << true;
}

void TestSeisImportMeasures::gateStartAtTheLastSample()
{
    QFETCH(int, offset);
    QFETCH(bool, dead);
    Survey survey(4000, 100);
    QVector<Trace> shot = noisyShot(4, 0);
    shot[0].samples = arrival(100, 4000, 392, 0.05, 7);
    shot[0].offset = offset;
    for (Trace &t : shot)
        t.samples.resize(100);
    survey.addShot(shot);
    QVERIFY(survey.open());
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Done);
    const trHdryd &record = survey.card.records.at(0);
    QCOMPARE(record.gateEnd == 0, dead);
    QCOMPARE(int(record.gateStart), 0);
    QCOMPARE(record.snr > 0, !dead);
    if (dead)
        QCOMPARE(int(record.fbTime), 0);
}

void TestSeisImportMeasures::traceShorterThanTheWindow()
{
    // Ten samples at 4 ms, a window of 25: the reflection folds back into the trace, here
    // under the sanitizers too.
    Survey survey(4000, 10);
    QVector<Trace> shot;
    for (int k = 0; k < 5; ++k) {
        Trace t;
        t.samples = arrival(10, 4000, 16, 0.1 * k, k);
        t.offset = 10 + k;
        t.receiver = k;
        shot.append(t);
    }
    survey.addShot(shot);
    QVERIFY(survey.open());
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Done);
    for (const trHdryd &record : survey.card.records) {
        QVERIFY(record.snr >= 1 && record.snr <= 30001);
        QVERIFY(record.fbTime >= 0 && record.fbTime <= 36);
    }
}

void TestSeisImportMeasures::silentTrace()
{
    Survey survey(4000, 150);
    QVector<Trace> shot = noisyShot(5, 0);
    shot[1].samples.fill(0);
    survey.addShot(shot);
    QVERIFY(survey.open());
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Done);
    // Every energy 1: the ratio is 1, below the shot's median, so no first break.
    QCOMPARE(int(survey.card.records.at(1).snr), 1);
    QCOMPARE(int(survey.card.records.at(1).fbTime), 0);
    QVERIFY(survey.card.shotMedians.at(0) > 1);
}

void TestSeisImportMeasures::snrOf10000BalancedInTheFirstPassOnly()
{
    // 200 samples at 4 ms: zeros, a block of 25 samples of 5.7734 at 40 ... 64 and one of 10
    // at 130. Energies scale by 30000 / 100: the block's 300 x 33.3321 + 1 = 10000.6, zeros 1.
    // Offset 300 m with a width of 400 ms gives the gate [46, 640) ms, samples [11, 160): a
    // window of 25 zeros (1) and the block alone (10000.6) are in it; windows on the lone
    // sample reach (30001 + 24) / 25. The SNR value is trunc(10000.6) = 10000.
    QVector<double> samples(200, 0.0);
    for (int i = 40; i < 65; ++i)
        samples[i] = 5.7734;
    samples[130] = 10;
    Trace t;
    t.samples = samples;
    t.offset = 300;
    Survey survey(4000, 200);
    survey.card.sigma = 100;
    survey.addShot({t});
    QVERIFY(survey.open());
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Done);
    trHdryd &record = survey.card.records[0];
    QCOMPARE(int(record.snr), 10000);
    const int firstPass = record.fbTime;

    // The two candidates: the block's onset on the raw trace; balanced, the lone sample
    // stands out of its quiet envelope far more than the block of its loud one.
    QVector<float> trace(samples.cbegin(), samples.cend());
    const int window = SeisImportMeasures::smoothingWindow(4000);
    QVector<float> envelope;
    float mean = 0;
    int peak = 0;
    QCOMPARE(SeisImportSignal::energyEnvelope(trace, envelope, window, mean, peak, 11, 160),
             10000);
    const int pickWindow = survey.card.sources.at(0).winLen * 1000 / 4000;
    auto pick = [&](QVector<float> v) {
        int value = 0;
        int sample = 0;
        survey.segy->preciseSNR(v, pickWindow, 11, 160, 300, 4000, 4000, &value, &sample);
        return sample * 4;
    };
    QVector<float> balanced = trace;
    SeisImportSignal::divideByEnvelope(balanced, envelope, mean);
    const int raw = pick(trace);
    QVERIFY2(pick(balanced) != raw, "the balancing must move the pick for this test");
    QCOMPARE(firstPass, pick(balanced));

    // The second pass on the same gate and window (winLen 100 ms: 25 samples) does not
    // balance at 10000.
    survey.card.sources[0].winLen = 100;
    const int pickWindowSecond = 25;
    record.fbTime = 0;
    survey.card.segments = {{lineSegment{0, 0, 0}}};
    QCOMPARE(survey.secondPass(perMetre(3001, 46), perMetre(3001, 640)),
             SeisImportMeasures::StepEnd::Done);
    QCOMPARE(int(record.snr), 10000);
    int value = 0;
    int sample = 0;
    QVector<float> copy = trace;
    survey.segy->preciseSNR(copy, pickWindowSecond, 11, 160, 300, 4000, 4000, &value, &sample);
    QCOMPARE(int(record.fbTime), sample * 4);
    QVector<float> balancedCopy = balanced;
    survey.segy->preciseSNR(balancedCopy, pickWindowSecond, 11, 160, 300, 4000, 4000, &value,
                            &sample);
    QVERIFY(int(record.fbTime) != sample * 4);
}

void TestSeisImportMeasures::secondPass_data()
{
    QTest::addColumn<int>("fbTime");
    QTest::addColumn<int>("shift");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<int>("winLen");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("measured");

    // The record's wavelet peaks at 200 ms; its gate is [top, bottom) ms moved by the shift.
    QTest::newRow("inside the gate") << 180 << 0 << 100.0 << 300.0 << 40 << true << false;
    QTest::newRow("at the top") << 100 << 0 << 100.9 << 300.0 << 40 << true << false;
    QTest::newRow("at the bottom") << 300 << 0 << 100.0 << 300.0 << 40 << true << true;
    QTest::newRow("above the top") << 90 << 0 << 100.0 << 300.0 << 40 << true << true;
    // A negative shift moves the bottom: 180 is then beyond 300 - 150.
    QTest::newRow("negative shift") << 180 << -150 << 100.0 << 300.0 << 40 << true << true;
    // A positive shift moves the top: 180 is then above 100 + 100.
    QTest::newRow("positive shift") << 180 << 100 << 100.0 << 300.0 << 40 << true << true;
    QTest::newRow("positive shift, inside") << 250 << 100 << 100.0 << 300.0 << 40 << true
                                            << false;
    QTest::newRow("dead") << 90 << 0 << 100.0 << 300.0 << 40 << false << false;
    // winLen below the 4 ms interval: no sample of window.
    QTest::newRow("window of no sample") << 90 << 0 << 100.0 << 300.0 << 3 << true << false;
    // 150 samples: the last is at 596 ms.
    QTest::newRow("top at the last sample") << 90 << 0 << 596.0 << 700.0 << 40 << true << false;
    QTest::newRow("top before the last sample") << 90 << 0 << 592.0 << 700.0 << 4 << true
                                                << true;
}

void TestSeisImportMeasures::secondPass()
{
    QFETCH(int, fbTime);
    QFETCH(int, shift);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(int, winLen);
    QFETCH(bool, live);
    QFETCH(bool, measured);

    Survey survey(4000, 150);
    survey.addShot(noisyShot(6, 0));
    QVERIFY(survey.open());
    SeisImportCard &card = survey.card;
    card.sources[0].winLen = qint16(winLen);
    for (trHdryd &record : card.records) {
        record.gateStart = 0;
        record.gateEnd = live ? 596 : 0;
        record.fbTime = qint16(fbTime);
        record.snr = 7;
    }
    card.segments = {{lineSegment{0, 2, qint16(shift)}, lineSegment{3, 4, 0}}};
    const int entries = card.maxOff - card.minOff + 1;
    QCOMPARE(survey.secondPass(perMetre(entries, top), perMetre(entries, bottom)),
             SeisImportMeasures::StepEnd::Done);
    QVERIFY(survey.report.lines.isEmpty());

    const trHdryd &record = card.records.at(0);
    if (!measured) {
        QCOMPARE(int(record.snr), 7);
        QCOMPARE(int(record.fbTime), fbTime);
        return;
    }
    QVERIFY(record.snr != 7 && record.snr >= 1);
    const int start = (int(top) + qMax(shift, 0)) * 1000 / 4000;
    QVERIFY2(record.fbTime == 0 || (record.fbTime >= (start - winLen / 4) * 4
                                    && record.fbTime <= 596),
             qPrintable(QString::number(record.fbTime)));
    // The second segment is not shifted.
    if (shift != 0 && fbTime == 180)
        QCOMPARE(int(card.records.at(3).snr), 7);
}

void TestSeisImportMeasures::averageFrequency_data()
{
    QTest::addColumn<QVector<int>>("winLens");
    QTest::addColumn<int>("outDt");
    QTest::addColumn<int>("avgWin");
    QTest::addColumn<QStringList>("lines");

    const QString warning = QStringLiteral(
        "Warning: strongly suggest that the output sample interval is equal to, or less than %1"
        " ms");
    // 50 ms: below 80 (4 ms) but not below 40; 1000 / (50 / 2) = 40 Hz.
    QTest::newRow("50 ms at 8 ms")
        << QVector<int>{50, 50, 50, 50, 50} << 8 << 50
        << QStringList{QString(), QStringLiteral("The average frequency is 40 Hz."),
                       warning.arg(4)};
    QTest::newRow("50 ms at 4 ms") << QVector<int>{50, 50, 50, 50, 50} << 4 << 50
                                   << QStringList();
    // (49 + 51 + 50 + 52 + 50) / 5 = 50.
    QTest::newRow("integer mean") << QVector<int>{49, 51, 50, 52, 50} << 8 << 50
                                  << QStringList{QString(),
                                                 QStringLiteral("The average frequency is 40 Hz."),
                                                 warning.arg(4)};
    // 15 ms: below 20, 1 ms; 1000 / 7 = 142 Hz.
    QTest::newRow("15 ms at 2 ms")
        << QVector<int>{15, 15, 15, 15, 15} << 2 << 15
        << QStringList{QString(), QStringLiteral("The average frequency is 142 Hz."),
                       warning.arg(1)};
    QTest::newRow("160 ms at 8 ms") << QVector<int>{160, 160, 160, 160, 160} << 8 << 160
                                    << QStringList();
    QTest::newRow("100 ms at 16 ms")
        << QVector<int>{100, 100, 100, 100, 100} << 16 << 100
        << QStringList{QString(), QStringLiteral("The average frequency is 20 Hz."),
                       warning.arg(8)};
    // No frequency in half a window below 1 ms: nothing, not a division by zero.
    QTest::newRow("1 ms") << QVector<int>{1, 1, 1, 1, 1} << 8 << 1 << QStringList();
    QTest::newRow("no window") << QVector<int>{0, 0, 0, 0, 0} << 8 << 0 << QStringList();
}

void TestSeisImportMeasures::averageFrequency()
{
    QFETCH(QVector<int>, winLens);
    QFETCH(int, outDt);
    QFETCH(int, avgWin);
    QFETCH(QStringList, lines);
    SeisImportCard card;
    card.timing.outDt = outDt;
    for (int i = 0; i < winLens.size(); ++i) {
        sgeo source;
        source.winLen = qint16(winLens.at(i));
        card.sources.append(source);
        // Sources without a run do not count.
        card.sources.append(sgeo());
        card.shotRuns.append(shotRun{2 * i, i, i});
    }
    Recorder report;
    SeisImportMeasures::estimateAverageFrequency(card, report);
    QCOMPARE(card.avgWin, avgWin);
    QCOMPARE(report.lines, lines);
}

void TestSeisImportMeasures::unreadableFileSkipsTheCard()
{
    Survey survey(4000, 150);
    survey.addShot(noisyShot(7, 0));
    QVERIFY(survey.open());
    // Cut short after the reader took its trace count.
    QVERIFY(QFile::resize(survey.card.segyName, 3600 + 240));
    const QVector<trHdryd> before = survey.card.records;
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Skipped);
    const QString error =
        QStringLiteral("Error: fail to read the file: %1").arg(survey.card.segyName);
    QCOMPARE(survey.report.lines,
             (QStringList{QString(), QStringLiteral("Prepare the output data, please wait ..."),
                          error, Skipped}));
    QCOMPARE(bytesOf(survey.card.records), bytesOf(before));

    survey.report.lines.clear();
    survey.card.segments = {{lineSegment{0, 4, 0}}};
    QCOMPARE(survey.secondPass(perMetre(3001, 0), perMetre(3001, 10)),
             SeisImportMeasures::StepEnd::Skipped);
    QCOMPARE(survey.report.lines, (QStringList{error, Skipped}));
}

void TestSeisImportMeasures::failedReadSkipsTheCard()
{
    Survey survey(4000, 150);
    survey.addShot(noisyShot(7, 0));
    survey.addShot(noisyShot(8, 5));
    QVERIFY(survey.open());
    // The file keeps its size but no read of it succeeds, as on an I/O error.
    survey.input.close();
    QVERIFY(survey.input.open(QIODevice::WriteOnly | QIODevice::Append));
    const QString error =
        QStringLiteral("Error: fail to read the file: %1").arg(survey.card.segyName);
    QCOMPARE(survey.prepare(), SeisImportMeasures::StepEnd::Skipped);
    QCOMPARE(survey.report.lines,
             (QStringList{QString(), QStringLiteral("Prepare the output data, please wait ..."),
                          error, Skipped}));

    survey.report.lines.clear();
    survey.card.segments = {{lineSegment{0, 4, 0}}, {lineSegment{5, 9, 0}}};
    // Every pick (0 ms) lies outside this gate, so every live trace is read again.
    for (sgeo &source : survey.card.sources)
        source.winLen = 40;
    QCOMPARE(survey.secondPass(perMetre(3001, 100), perMetre(3001, 300)),
             SeisImportMeasures::StepEnd::Skipped);
    QCOMPARE(survey.report.lines, (QStringList{error, Skipped}));
}

void TestSeisImportMeasures::percentages_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("liveRuns"); // runs from this one on have only dead records
    QTest::addColumn<int>("lastPercent"); // 0: the wait line

    QTest::newRow("1,000,000 traces, 200 runs") << 1000000 << 200 << 200 << 100;
    // A line comes only after a shot with measured traces: run 99 is the last.
    QTest::newRow("dead from run 100") << 1000000 << 200 << 100 << 50;
    QTest::newRow("199 runs") << 1000000 << 199 << 199 << 0;
    QTest::newRow("999,999 traces") << 999999 << 200 << 200 << 0;
}

void TestSeisImportMeasures::percentages()
{
    QFETCH(int, traces);
    QFETCH(int, runs);
    QFETCH(int, liveRuns);
    QFETCH(int, lastPercent);
    // A sparse file of one-byte traces of 10 samples, one written, the rest a hole; one
    // record a run, at the run's first trace.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sparse.sgy"));
    QVERIFY(KvSegyFile::regular(8, 1, 10).write(path));
    QVERIFY(QFile::resize(path, 3600 + qint64(traces) * 250));
    SeisImportCard card;
    card.segyName = path;
    card.timing.intervalUs = 1000;
    card.timing.samples = 10;
    card.timing.outDt = 1;
    card.maxOff = 100;
    card.receivers.resize(1);
    for (int i = 0; i < runs; ++i) {
        trHdryd record;
        record.souIdx = i;
        record.offset = 10;
        record.gateEnd = i < liveRuns ? 1 : 0;
        record.trIdx = i * (traces / runs);
        card.records.append(record);
        card.sources.append(sgeo());
        card.shotRuns.append(shotRun{i, i, i});
    }
    SeisImportMeasures::buildInitialGate(card);
    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    OryxSegy segy(&input);
    QCOMPARE(segy.totalTraces(), traces);
    Recorder report;
    const std::atomic<bool> stop{false};
    QCOMPARE(SeisImportMeasures::prepareOutputData(input, segy, card, report, stop),
             SeisImportMeasures::StepEnd::Done);
    QStringList expected{QString()};
    if (lastPercent == 0)
        expected << QStringLiteral("Prepare the output data, please wait ...");
    else
        expected << QStringLiteral("Prepare the output data ......");
    for (int p = 10; p <= lastPercent; p += 10)
        expected << QStringLiteral("__%1%").arg(p);
    QCOMPARE(report.lines, expected);
    // The hole's silent traces measure 1.
    QCOMPARE(int(card.records.at(1).snr), 1);
    QCOMPARE(card.receiverSnr.at(0), 1);
}

void TestSeisImportMeasures::threadsGiveOneResult()
{
    struct Result
    {
        QByteArray records, sources, receivers;
        QVector<qint16> medians;
        QStringList lines;
    };
    auto run = [](int threads) {
        const int before = omp_get_max_threads();
        omp_set_num_threads(threads);
        Survey survey(2000, 300);
        for (int shot = 0; shot < 24; ++shot) {
            QVector<Trace> traces;
            for (int k = 0; k < 12; ++k) {
                Trace t;
                t.offset = 50 + 25 * k + shot;
                t.samples = arrival(300, 2000, 40 + t.offset / 4.0, 0.01 * (1 + k % 5),
                                    shot * 100 + k);
                t.receiver = (shot + k) % 20;
                t.live = (shot + k) % 7 != 0;
                traces.append(t);
            }
            survey.addShot(traces);
        }
        Result result;
        if (!survey.open())
            return result;
        survey.prepare();
        SeisImportMeasures::estimateAverageFrequency(survey.card, survey.report);
        survey.card.segments.clear();
        for (const shotRun &shot : survey.card.shotRuns)
            survey.card.segments.append({lineSegment{shot.first, shot.last, 8}});
        const int entries = survey.card.maxOff - survey.card.minOff + 1;
        survey.secondPass(perMetre(entries, 70), perMetre(entries, 200));
        omp_set_num_threads(before);
        result.records = bytesOf(survey.card.records);
        result.sources = bytesOf(survey.card.sources);
        result.receivers = bytesOf(survey.card.receivers);
        result.medians = survey.card.shotMedians;
        result.lines = survey.report.lines;
        return result;
    };
    const Result one = run(1);
    const Result many = run(4);
    QVERIFY(!one.records.isEmpty());
    QCOMPARE(many.records, one.records);
    QCOMPARE(many.sources, one.sources);
    QCOMPARE(many.receivers, one.receivers);
    QCOMPARE(many.medians, one.medians);
    QCOMPARE(many.lines, one.lines);
}

void TestSeisImportMeasures::longShotMeasuresAsOnePiece()
{
    // The first pass keeps the decoded traces of a shot of one piece of records and decodes
    // a longer shot's again wherever it looks at a trace. A dead record after each live one
    // makes two shots of 150 live traces 300 records long: the live ones measure to the bits
    // of the same shots without them, the balanced traces of snr 10000 and above included
    // (a third: a loud block of 100 ms and, 200 ms on, a lone sample that stands out of the
    // balanced trace, in faint noise).
    QVector<Trace> live;
    for (int k = 0; k < 150; ++k) {
        Trace t;
        t.offset = 100 + 10 * k;
        const double onset = 60 + t.offset / 5.0;
        t.samples = arrival(200, 4000, onset, 0.02 * (1 + k % 7), k);
        for (int i = 0; k % 3 == 0 && i < t.samples.size(); ++i) {
            const double ms = 4.0 * i - onset;
            t.samples[i] = (ms >= 0 && ms < 100 ? 5.7734 : (int(ms) == 300 ? 10 : 0))
                           + 0.0005 * noise(k, i);
        }
        t.receiver = k % 40;
        live << t;
    }
    QVector<Trace> padded;
    for (const Trace &t : live) {
        Trace dead = t;
        dead.live = false;
        padded << t << dead;
    }
    Survey piece(4000, 200);
    Survey longer(4000, 200);
    piece.card.sigma = longer.card.sigma = 100;
    for (int shot = 0; shot < 2; ++shot) {
        piece.addShot(live);
        longer.addShot(padded);
    }
    QVERIFY(piece.open() && longer.open());
    QVERIFY(piece.card.records.size() / 2 <= SeisImportTraceBlock::PieceRecords);
    QVERIFY(longer.card.records.size() / 2 > SeisImportTraceBlock::PieceRecords);
    QCOMPARE(piece.prepare(), SeisImportMeasures::StepEnd::Done);
    QCOMPARE(longer.prepare(), SeisImportMeasures::StepEnd::Done);

    int balanced = 0;
    for (int i = 0; i < piece.card.records.size(); ++i) {
        const trHdryd &one = piece.card.records.at(i);
        const trHdryd &two = longer.card.records.at(2 * i);
        QCOMPARE(two.snr, one.snr);
        QCOMPARE(two.fbTime, one.fbTime);
        QCOMPARE(two.gateStart, one.gateStart);
        QCOMPARE(two.gateEnd, one.gateEnd);
        QCOMPARE(longer.card.records.at(2 * i + 1).snr, qint16(0));
        balanced += one.snr >= SeisImportMeasures::BalanceSnr && one.fbTime != 0 ? 1 : 0;
    }
    QVERIFY2(balanced > 20, qPrintable(QString::number(balanced)));
    QCOMPARE(bytesOf(longer.card.sources), bytesOf(piece.card.sources));
    QCOMPARE(bytesOf(longer.card.receivers), bytesOf(piece.card.receivers));
    QCOMPARE(longer.card.shotMedians, piece.card.shotMedians);
    QCOMPARE(longer.report.lines, piece.report.lines);
}

namespace {

struct SurveyRun
{
    SeisImportCard card;
    QStringList lines;
    SeisImportSequence::StepEnd end = SeisImportSequence::StepEnd::Skipped;
};

// The card's steps up to the frequency advice on \a file, its stage dump left in the
// artifacts as \a stem.
SurveyRun measureSurvey(const KvSegyFile &file, const QString &path, int samRateIndex,
                        const QString &stem)
{
    SurveyRun run;
    if (!file.write(path))
        return run;
    SeisImportSettings settings;
    settings.samRateIndex = samRateIndex;
    SeisImportHarness harness(path, settings);
    if (!harness.open())
        return run;
    run.end = harness.runTo(SeisImportSequence::AverageFrequency);
    run.card = harness.card();
    run.lines = harness.lines();
    SeisImportStageDump::write(run.card, SeisImportStageDump::artifactsFolder(), stem);
    return run;
}

// fbTime less the modelled arrival of each record at or above its shot's median snr whose
// arrival lies a window or more after time 0 (nearer ones have no quiet stretch before
// them), in record order; near records give none.
QVector<double> picksAgainstArrival(const SurveyRun &run, const KvSurvey &survey,
                                    QVector<int> *records = nullptr)
{
    QVector<double> leads;
    const SeisImportCard &card = run.card;
    for (int r = 0; r < card.shotRuns.size(); ++r) {
        const shotRun &shot = card.shotRuns.at(r);
        const int winLen = card.sources.at(shot.source).winLen;
        for (int i = shot.first; i <= shot.last; ++i) {
            const trHdryd &record = card.records.at(i);
            const double arrival = survey.arrival(record.offset);
            if (record.gateEnd == 0 || record.snr < card.shotMedians.at(r) || arrival < winLen)
                continue;
            leads << record.fbTime - arrival;
            if (records)
                *records << i;
        }
    }
    return leads;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

void TestSeisImportMeasures::survey_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("samRateIndex");

    QTest::newRow("IEEE, 1 ms") << 5 << 1000 << 3;
    QTest::newRow("IBM, 500 us at 2 ms") << 1 << 500 << 2;
    QTest::newRow("16-bit, 2 ms") << 3 << 2000 << 2;
    QTest::newRow("8-bit, 4 ms") << 8 << 4000 << 1;
}

void TestSeisImportMeasures::survey()
{
    QFETCH(int, format);
    QFETCH(int, intervalUs);
    QFETCH(int, samRateIndex);
    KvSurvey survey;
    survey.format = format;
    survey.intervalUs = intervalUs;
    survey.samples = 800 * 1000 / intervalUs;
    QTemporaryDir dir;
    const SurveyRun run = measureSurvey(survey.segy(), dir.filePath(QStringLiteral("s.sgy")),
                                        samRateIndex,
                                        QStringLiteral("measures-%1-%2us").arg(format).arg(
                                            intervalUs));
    QCOMPARE(run.end, SeisImportSequence::StepEnd::Done);
    QCOMPARE(run.lines.mid(run.lines.size() - 2),
             (QStringList{QString(), QStringLiteral("Prepare the output data, please wait ...")}));
    const SeisImportCard &card = run.card;
    QCOMPARE(card.shotRuns.size(), 20);
    for (const trHdryd &record : card.records)
        QVERIFY(record.gateEnd == 0 ? record.snr == 0 : record.snr >= 1 && record.snr <= 30001);

    // Two periods of the shot's frequency: the positive-product correlation rates the 25 Hz
    // Ricker's narrow main lobe as 30 to 35 Hz.
    for (const shotRun &shot : card.shotRuns) {
        const int winLen = card.sources.at(shot.source).winLen;
        QVERIFY2(winLen >= 2000 / 35 + 1 && winLen <= 2000 / 25,
                 qPrintable(QString::number(winLen)));
    }
    QVERIFY(card.avgWin >= 58 && card.avgWin <= 80);

    // The energy-ratio search places the window's onset ahead of the arrival's peak by
    // some 0.7 of the window: each shot's picks keep that lead within two output samples.
    const QVector<double> leads = picksAgainstArrival(run, survey);
    QVERIFY(leads.size() > 20 * 30);
    const double lead = median(leads);
    QVERIFY2(lead < 0 && -lead < card.avgWin, qPrintable(QString::number(lead)));
    const int tolerance = 2 * card.timing.outDt;
    int near = 0;
    for (double l : leads)
        near += std::fabs(l - lead) <= tolerance ? 1 : 0;
    qInfo("median lead %.1f ms, %d of %d picks within %d ms of it, avgWin %d", lead, near,
          int(leads.size()), tolerance, card.avgWin);
    QVERIFY(near >= 0.9 * leads.size());
}

void TestSeisImportMeasures::resolutionsAgree()
{
    // One survey at 500 us and at 2 ms, written at 2 ms: the same records, picked on the
    // same 2 ms grid from 151 m on.
    QTemporaryDir dir;
    SurveyRun runs[2];
    QVector<double> leads[2];
    QVector<int> records[2];
    const int intervals[] = {500, 2000};
    KvSurvey survey;
    for (int k = 0; k < 2; ++k) {
        survey.intervalUs = intervals[k];
        survey.samples = 800 * 1000 / intervals[k];
        runs[k] = measureSurvey(survey.segy(), dir.filePath(QStringLiteral("s%1.sgy").arg(k)), 2,
                                QStringLiteral("measures-%1us").arg(intervals[k]));
        QCOMPARE(runs[k].end, SeisImportSequence::StepEnd::Done);
        leads[k] = picksAgainstArrival(runs[k], survey, &records[k]);
    }
    QCOMPARE(runs[0].card.records.size(), runs[1].card.records.size());
    int both = 0;
    int within2 = 0;
    int within4 = 0;
    for (int i = 0; i < records[0].size(); ++i) {
        const int j = records[1].indexOf(records[0].at(i));
        if (j < 0)
            continue;
        ++both;
        const double difference = std::fabs(leads[0].at(i) - leads[1].at(j));
        within2 += difference <= 2 ? 1 : 0;
        within4 += difference <= 4 ? 1 : 0;
    }
    qInfo("picked in both: %d; fbTime within 2 ms: %d, within 4 ms: %d; avgWin %d and %d", both,
          within2, within4, runs[0].card.avgWin, runs[1].card.avgWin);
    QVERIFY(both > 300);
    // Their windows differ (58 and 63 ms: 34 and 32 Hz), and the picks' lead before the
    // arrival follows the window: most agree within two output samples, fewer within one.
    QVERIFY(within4 >= 0.8 * both);
    QVERIFY(within2 >= 0.3 * both);
}

void TestSeisImportMeasures::noiseOnlyShot()
{
    KvSurvey survey;
    KvSegyFile file = survey.segy();
    // Shot 7 without its arrival: the survey's noise alone.
    for (int t = survey.firstTrace(7); t < survey.firstTrace(7) + survey.tracesOf(7); ++t) {
        QVector<double> &samples = file.traces[t].samples;
        for (int j = 0; j < samples.size(); ++j)
            samples[j] = survey.noise * KvShotGather::noise(t, j);
    }
    QTemporaryDir dir;
    const SurveyRun run =
        measureSurvey(file, dir.filePath(QStringLiteral("s.sgy")), 3, QStringLiteral("noise"));
    QCOMPARE(run.end, SeisImportSequence::StepEnd::Done);
    const SeisImportCard &card = run.card;
    const shotRun &shot = card.shotRuns.at(7);
    for (int i = shot.first; i <= shot.last; ++i)
        QVERIFY(card.records.at(i).snr >= 1 && card.records.at(i).snr <= 30001);
    // 10 to 80 Hz at 1 ms.
    const int winLen = card.sources.at(shot.source).winLen;
    QVERIFY2(winLen >= 2000 / 80 && winLen <= 2000 / 10, qPrintable(QString::number(winLen)));
    const int neighbour = card.shotRuns.at(6).source;
    QVERIFY(card.sources.at(shot.source).sRefSt < card.sources.at(neighbour).sRefSt);
}

void TestSeisImportMeasures::surveyOnThreads()
{
    KvSurvey survey;
    survey.shots = 24;
    QTemporaryDir dir;
    QString dumps[2];
    QStringList lines[2];
    const int before = omp_get_max_threads();
    const int threads[] = {1, 4};
    for (int k = 0; k < 2; ++k) {
        omp_set_num_threads(threads[k]);
        const SurveyRun run = measureSurvey(survey.segy(),
                                            dir.filePath(QStringLiteral("s%1.sgy").arg(k)), 3,
                                            QStringLiteral("threads-%1").arg(threads[k]));
        QCOMPARE(run.end, SeisImportSequence::StepEnd::Done);
        dumps[k] = SeisImportStageDump::records(run.card) + SeisImportStageDump::sources(run.card)
                   + SeisImportStageDump::receivers(run.card);
        lines[k] = run.lines;
    }
    omp_set_num_threads(before);
    QCOMPARE(dumps[1], dumps[0]);
    QCOMPARE(lines[1], lines[0]);
}

KV_TEST_MAIN(TestSeisImportMeasures)
#include "TestSeisImportMeasures.moc"
