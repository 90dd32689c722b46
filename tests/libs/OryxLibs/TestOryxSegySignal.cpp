/*
 * Exercises OryxSegy's signal routines: onset picking by preciseSNR and tracePreciseSNR, the two
 * AGC gains, and the offset scans over a record index. Calls that work on a vector alone go
 * through noFile(), a single OryxSegy built on an unopened QFile and kept for the whole run. Calls
 * that use a sample interval get a fixture file written to the temporary directory. Offset scans
 * read files from indexFile() and take a stop flag: a plain false to run, or an atomic true that
 * is already set. ProgressReceiver collects the percentages that the file-based distribution
 * reports.
 */
#include "KvLittleEndian.h"
#include "KvSegyFile.h"
#include "KvShrunkFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

// Signal measures beyond the numerical table of TestOryxNumerics: refusals, dead traces, the
// interval rules, gain control edges, and the offset scans' progress and stop flag.
class TestOryxSegySignal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void preciseSNRRefuses_data();
    void preciseSNRRefuses();
    void preciseSNROfADeadTrace();
    void preciseSNRDecimatesFarTraces();
    void preciseSNRSmoothsAsWideAsTheTrace();
    void tracePreciseSNR_data();
    void tracePreciseSNR();
    void tracePreciseSNROfADeadTrace();
    void processAGC();
    void processAGCEdges();
    void quickAGC();
    void offsetRangeEdges();
    void offsetDistributionEdges();
    void offsetDistributionOfAFile();
    void offsetRangeOfAWrongWordIsRefused();
    void offsetsOfAnIndexCutWhileRead();

private:
    QString indexFile(const QVector<int> &offsets);

    // Holds every file the slots write; offsets.index and dead.sgy are rewritten in place by later
    // calls.
    QTemporaryDir m_dir;
};

namespace {

// 500 samples, zero before index 200 and one from there on: a step whose onset the pickers place
// just before 200 (189 or 190 in these tests).
QVector<float> stepTrace()
{
    QVector<float> trace(500, 0.0f);
    for (int i = 200; i < trace.size(); ++i)
        trace[i] = 1.0f;
    return trace;
}

// Gains and onsets need no file.
OryxSegy &noFile()
{
    // Function statics, built on the first call and shared by every slot; the QFile is never
    // opened.
    static QFile none;
    static OryxSegy segy(&none);
    return segy;
}

// Records each percentage in call order so that offsetDistributionOfAFile can compare the list
// with the expected tenths.
class ProgressReceiver : public QObject
{
    Q_OBJECT

public:
    // Q_INVOKABLE puts the method in the meta-object so it can be invoked by name; the slot with
    // the deaf QObject shows that a receiver without it is skipped.
    Q_INVOKABLE void progress(int percent) { reports.append(percent); }
    QVector<int> reports;
};

} // namespace

void TestOryxSegySignal::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestOryxSegySignal::indexFile(const QVector<int> &offsets)
{
    QByteArray bytes;
    for (int i = 0; i < offsets.size(); ++i) {
        // Each record is four little-endian 4-byte words: 1, the record number, the offset, and
        // the record number again, so record i starts at byte 16 × i.
        for (qint64 word : {qint64(1), qint64(i + 1), qint64(offsets[i]), qint64(i + 1)})
            KvLittleEndian::append(bytes, 4, word);
    }
    const QString path = m_dir.filePath(QStringLiteral("offsets.index"));
    QFile file(path);
    // Truncate, so a shorter index written later does not keep the tail of an earlier one.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

void TestOryxSegySignal::preciseSNRRefuses_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("gateStart");
    QTest::addColumn<int>("gateEnd");
    QTest::addColumn<int>("interval");
    // Each row breaks one precondition: a 50-sample gate under a 60-sample window, a zero
    // interval, a gate past a 100-sample trace, and a 15-sample trace.
    QTest::newRow("gate shorter than the window") << 500 << 60 << 100 << 150 << 1;
    QTest::newRow("interval 0") << 500 << 40 << 150 << 300 << 0;
    QTest::newRow("gate beyond the trace") << 100 << 40 << 300 << 400 << 1;
    QTest::newRow("too few samples to smooth") << 15 << 40 << 0 << 40 << 1;
}

void TestOryxSegySignal::preciseSNRRefuses()
{
    QFETCH(int, size);
    QFETCH(int, window);
    QFETCH(int, gateStart);
    QFETCH(int, gateEnd);
    QFETCH(int, interval);
    QVector<float> trace = stepTrace().mid(0, size);
    int snr = -7;
    int onset = -7;
    // A refusal must leave both outputs untouched, which the -7 sentinels show.
    QVERIFY(!noFile().preciseSNR(trace, window, gateStart, gateEnd, 100, interval, 4, &snr,
                                 &onset));
    QCOMPARE(snr, -7);
    QCOMPARE(onset, -7);
}

void TestOryxSegySignal::preciseSNRSmoothsAsWideAsTheTrace()
{
    // Three samples, window 6: the half window, 3, is as wide as the four energies allow,
    // and the smoothing ends without reading past either end (the sanitizer build checks).
    // Energies 1, 4, 9 and none, each plus 14 / 3000; reflected sums of seven: 36.03,
    // 30.03, 36.03, 42.03 (a 1 + 2 x 4 + 2 x 9 + 2 x 0 and so on, 7 x 14 / 3000 added).
    // Ratios (k from 1 to 0 here: none) all 0, so the first sample is the onset.
    QVector<float> trace{1, 2, 3};
    int snr = -1;
    int onset = -1;
    // A gate end of 6, past the three samples, is accepted here, unlike the refused row whose gate
    // starts past the trace.
    QVERIFY(noFile().preciseSNR(trace, 6, 0, 6, 100, 1, 4, &snr, &onset));
    QCOMPARE(snr, 0);
    QCOMPARE(onset, 0);
}

void TestOryxSegySignal::preciseSNROfADeadTrace()
{
    QVector<float> trace(500, 0.0f);
    int snr = -7;
    int onset = -7;
    // A silent trace is not a refusal: the call succeeds with an SNR of 0.
    QVERIFY(noFile().preciseSNR(trace, 40, 150, 300, 100, 1, 4, &snr, &onset));
    QCOMPARE(snr, 0);
    QCOMPARE(onset, 110); // the first sample looked at: gate start - window
}

void TestOryxSegySignal::preciseSNRDecimatesFarTraces()
{
    QVector<float> trace = stepTrace();
    int snr = 0;
    int near = 0;
    // At 150 the scan visits every sample and finds 189; at 151 it visits every fourth sample (the
    // seventh argument) from 110, so only a coarser onset can be checked.
    QVERIFY(noFile().preciseSNR(trace, 40, 150, 300, 150, 1, 4, &snr, &near));
    QCOMPARE(near, 189);
    int far = 0;
    QVERIFY(noFile().preciseSNR(trace, 40, 150, 300, 151, 1, 4, &snr, &far));
    QCOMPARE((far - 110) % 4, 0); // every fourth sample from the first looked at
    QVERIFY2(far >= 180 && far <= 200, qPrintable(QString::number(far)));
    // The 0-to-1 step gives a ratio above 100.
    QVERIFY(snr > 100);
}

void TestOryxSegySignal::tracePreciseSNR_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("stepTime");
    QTest::addColumn<int>("onset");
    // Onsets worked out by following the ratio and its smoothing by hand (a script).
    QTest::newRow("1 ms, every 4 ms") << 1000 << 4 << 190;
    QTest::newRow("1 ms, every sample") << 1000 << 1 << 190;
    QTest::newRow("2 ms, every 4 ms") << 2000 << 4 << 190;
}

void TestOryxSegySignal::tracePreciseSNR()
{
    QFETCH(int, interval);
    QFETCH(int, stepTime);
    QFETCH(int, onset);
    // The samples come from stepTrace(), not from the file; the fixture file carries the interval
    // each row sets. The same onset, 190, and SNR, 1233, are expected for every interval and step.
    KvSegyFile fixture = KvSegyFile::regular(5, 1, 10);
    fixture.interval = interval;
    const QString path = m_dir.filePath(QStringLiteral("interval.sgy"));
    QVERIFY(fixture.write(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);
    QVector<float> trace = stepTrace();
    int snr = -1;
    int found = -1;
    QVERIFY(segy.tracePreciseSNR(trace, 0, 40, stepTime, 150, 300, &snr, &found));
    QCOMPARE(found, onset);
    QCOMPARE(snr, 1233);
}

void TestOryxSegySignal::tracePreciseSNROfADeadTrace()
{
    // Zero energy, and intervals below 1 ms or of 0, never divide by zero.
    for (int interval : {1000, 500, 0}) {
        KvSegyFile fixture = KvSegyFile::regular(5, 1, 10);
        fixture.interval = interval;
        const QString path = m_dir.filePath(QStringLiteral("dead.sgy"));
        QVERIFY(fixture.write(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        OryxSegy segy(&file);
        QVector<float> dead(400, 0.0f);
        int snr = -1;
        int onset = -1;
        QVERIFY(segy.tracePreciseSNR(dead, 0, 40, 4, 100, 300, &snr, &onset));
        QCOMPARE(snr, 0);
        // Here the dead-trace onset is the gate start, 100, whereas preciseSNR reports the gate
        // start minus the window.
        QCOMPARE(onset, 100);
        QVector<float> step = stepTrace();
        QVERIFY(segy.tracePreciseSNR(step, 0, 40, 4, 150, 300, &snr, &onset));
        QVERIFY2(onset >= 180 && onset <= 200, qPrintable(QString::number(onset)));
    }
}

void TestOryxSegySignal::processAGC()
{
    // Window 4 at interval 1: n = 2, squares mirrored as 4 1 | 1 4 9 16 | 16 9.
    QVector<float> trace{1, 2, 3, 4};
    OryxSegy::processAGC(1, 4, trace);
    // Each sample is divided by the root of the mean of five mirrored squares: 4+1+1+4+9 = 19 for
    // the first, then 1+1+4+9+16 = 31, 1+4+9+16+16 = 46 and 4+9+16+16+9 = 54.
    const float expected[4] = {float(1 / std::sqrt(19 / 5.0)), float(2 / std::sqrt(31 / 5.0)),
                               float(3 / std::sqrt(46 / 5.0)), float(4 / std::sqrt(54 / 5.0))};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(trace[i] - expected[i]) < 1e-6f, qPrintable(QString::number(i)));

    QVector<float> constant(50, -3.0f);
    // A constant trace has an RMS of 3 over any window, so every sample becomes -1 and keeps its
    // sign.
    OryxSegy::processAGC(2, 20, constant);
    for (float v : constant)
        QVERIFY(std::fabs(v + 1.0f) < 1e-6f);
}

void TestOryxSegySignal::processAGCEdges()
{
    const QVector<float> input{1, 2, 3, 4};
    QVector<float> trace = input;
    // An interval of 0 leaves the trace unchanged.
    OryxSegy::processAGC(0, 20, trace);
    QCOMPARE(trace, input);
    // 7 / 4 yields a window of one sample, and nothing changes.
    OryxSegy::processAGC(4, 7, trace); // a window of one sample
    QCOMPARE(trace, input);
    QVector<float> empty;
    OryxSegy::processAGC(1, 20, empty);
    QVERIFY(empty.isEmpty());
    QVector<float> zeros(10, 0.0f);
    // A zero RMS leaves the zeros as they are and produces no NaN.
    OryxSegy::processAGC(1, 4, zeros);
    QCOMPARE(zeros, QVector<float>(10, 0.0f));

    // A loud burst over a quiet tail: the single-precision sum may fall below zero once the
    // burst leaves the window, which must never give NaN.
    QVector<float> burst;
    for (int i = 0; i < 300; ++i)
        burst.append(i >= 100 && i < 110 ? 10000.0f * (1 + 0.37f * (i % 7))
                                         : 1e-3f * std::sin(0.3f * i));
    OryxSegy::processAGC(2, 40, burst);
    for (float v : burst)
        QVERIFY(std::isfinite(v));
}

void TestOryxSegySignal::quickAGC()
{
    // 16 samples, window 16: h = 2; every fourth sample 1 2 3 4, mirrored 2 1 | 1 2 3 4 | 4 3;
    // means of four: 1.5, 1.75, 2.5, 3.25.
    QVector<float> trace;
    for (int i = 0; i < 16; ++i)
        trace.append(i % 4 == 0 ? float(1 + i / 4) : 10.0f);
    // Each run of four samples is divided by the mean belonging to its decimated sample: sample 5,
    // a 10, becomes 10 / 1.75.
    OryxSegy::processAGC_qk(16, trace);
    const float means[4] = {1.5f, 1.75f, 2.5f, 3.25f};
    for (int i = 0; i < 16; ++i) {
        const float before = i % 4 == 0 ? float(1 + i / 4) : 10.0f;
        QCOMPARE(trace[i], before / means[i / 4]);
    }

    const QVector<float> quiet(12, 1e-9f);
    QVector<float> same = quiet;
    // Means as small as 1e-9 leave the trace unchanged.
    OryxSegy::processAGC_qk(16, same);
    QCOMPARE(same, quiet);
    QVector<float> shortWindow{1, 2, 3, 4, 5, 6, 7, 8};
    OryxSegy::processAGC_qk(7, shortWindow);
    QCOMPARE(shortWindow, (QVector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A window longer than the trace is cut to it.
    QVector<float> longWindow(8, 4.0f);
    // Once the window is cut to 8, every mean is 4, so each 4 becomes 1.
    OryxSegy::processAGC_qk(800, longWindow);
    QCOMPARE(longWindow, QVector<float>(8, 1.0f));
}

void TestOryxSegySignal::offsetRangeEdges()
{
    // go is false, meaning run to the end; stop is already true, so a scan given it counts
    // nothing.
    const bool go = false;
    const std::atomic<bool> stop{true};
    int low = 0;
    int high = 0;
    QVector<int> offsets{9};

    // Offsets are taken as magnitudes, and INT32_MIN has no positive magnitude in int, so it comes
    // back as INT_MAX. The old {9} is replaced, not appended to.
    QFile file(indexFile({std::numeric_limits<qint32>::min(), 5}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy::offsetRange(&file, &low, &high, offsets, go);
    QCOMPARE(offsets, (QVector<int>{std::numeric_limits<int>::max(), 5}));
    QCOMPARE(low, 5);
    QCOMPARE(high, std::numeric_limits<int>::max());

    OryxSegy::offsetRange(&file, &low, &high, offsets, stop);
    // 1000000 and 0 are the values an empty scan leaves, with low above high.
    QCOMPARE(low, 1000000);
    QCOMPARE(high, 0);

    // With a file that was never opened, the scan also empties offsets.
    QFile closed(file.fileName());
    OryxSegy::offsetRange(&closed, &low, &high, offsets, go);
    QCOMPARE(low, 1000000);
    QCOMPARE(high, 0);
    QVERIFY(offsets.isEmpty());
}

void TestOryxSegySignal::offsetDistributionEdges()
{
    const bool go = false;
    const std::atomic<bool> stop{true};
    QVector<int> histogram{4, 4};
    // Range 1–3 sizes the histogram to 3 bins and adds to the counts already there: bin 0 gains 1,
    // bin 1 gains 2, and 9 falls outside and is skipped.
    OryxSegy::offsetDistribution({1, 2, 2, 9}, 1, 3, histogram, go);
    QCOMPARE(histogram, (QVector<int>{5, 6, 0})); // earlier counts stay
    // A stopped call still resizes to the new 4 bins but counts nothing.
    OryxSegy::offsetDistribution({1, 2}, 1, 4, histogram, stop);
    QCOMPARE(histogram, (QVector<int>{5, 6, 0, 0}));
    // A span covering the whole int range, and a low above the high, both clear the histogram.
    OryxSegy::offsetDistribution({1}, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max(), histogram, go);
    QVERIFY(histogram.isEmpty());
    OryxSegy::offsetDistribution({1}, 5, 4, histogram, go);
    QVERIFY(histogram.isEmpty());
}

void TestOryxSegySignal::offsetRangeOfAWrongWordIsRefused()
{
    // One offset word of 536870000 among real ones: half a billion bins were made for it.
    QFile file(indexFile({1, 25, 536870000, 50}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const bool go = false;
    int low = 0;
    int high = 0;
    QVector<int> offsets;
    OryxSegy::offsetRange(&file, &low, &high, offsets, go);
    // high is one above the largest offset, 536870000.
    QCOMPARE(high, 536870001);
    QVector<int> histogram{7};
    QString why;
    // A refusal clears the histogram and puts the reason in the optional string.
    QVERIFY(!OryxSegy::offsetDistribution(offsets, low, high, histogram, go, &why));
    QVERIFY(histogram.isEmpty());
    QCOMPARE(why, QStringLiteral("The offsets run from 1 to 536870001, more than the 2000000 "
                                 "offsets that are counted: an offset word (trace-header bytes "
                                 "37-40) is wrong."));
    ProgressReceiver receiver;
    why.clear();
    // The file form refuses before it scans, so no progress is reported.
    QVERIFY(!OryxSegy::offsetDistribution(&file, low, high, histogram, &receiver, go, &why));
    QVERIFY(histogram.isEmpty());
    QVERIFY(why.contains(QLatin1String("536870001")));
    QVERIFY(receiver.reports.isEmpty());

    // The bound itself is counted.
    why.clear();
    // 0 to MaxOffsetBins - 1 is exactly MaxOffsetBins bins and passes; widening by one bin is
    // refused.
    QVERIFY(OryxSegy::offsetDistribution({0, OryxSegy::MaxOffsetBins - 1}, 0,
                                         OryxSegy::MaxOffsetBins - 1, histogram, go, &why));
    QCOMPARE(histogram.size(), OryxSegy::MaxOffsetBins);
    QCOMPARE(histogram.last(), 1);
    QVERIFY(why.isEmpty());
    QVERIFY(!OryxSegy::offsetDistribution({0}, 0, OryxSegy::MaxOffsetBins, histogram, go));
}

void TestOryxSegySignal::offsetDistributionOfAFile()
{
    QVector<int> offsets;
    for (int i = 0; i < 20; ++i)
        offsets.append(i % 2 ? -(100 + i) : 100 + i);
    QFile file(indexFile(offsets));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const bool go = false;
    ProgressReceiver receiver;
    QVector<int> histogram;
    OryxSegy::offsetDistribution(&file, 100, 119, histogram, &receiver, go);
    QCOMPARE(histogram, QVector<int>(20, 1));
    // Reports come at each tenth from 10 to 90, with neither 0 nor 100.
    QCOMPARE(receiver.reports, (QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));

    // Records outside the range neither count nor report.
    ProgressReceiver narrow;
    QVector<int> two;
    OryxSegy::offsetDistribution(&file, 100, 101, two, &narrow, go);
    QCOMPARE(two, (QVector<int>{1, 1}));
    QVERIFY(narrow.reports.isEmpty());

    QObject deaf;
    QVector<int> counted;
    // A receiver without the method is looked up and skipped.
    OryxSegy::offsetDistribution(&file, 100, 119, counted, &deaf, go);
    QCOMPARE(counted, QVector<int>(20, 1));

    const std::atomic<bool> stop{true};
    QVector<int> stopped;
    OryxSegy::offsetDistribution(&file, 100, 119, stopped, &receiver, stop);
    // A stopped scan still sizes the 20 bins but leaves them at zero.
    QCOMPARE(stopped, QVector<int>(20, 0));
}

void TestOryxSegySignal::offsetsOfAnIndexCutWhileRead()
{
    // Another program cuts the index after its size was read: the offsets read past the cut
    // would be zeros, and are given as none.
    const QString path = indexFile(QVector<int>(1000, 250));
    KvShrunkFile file(path, 1000 * 16);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QFile::resize(path, 2000));
    const bool go = false;
    int low = 0;
    int high = 0;
    QVector<int> offsets{9};
    OryxSegy::offsetRange(&file, &low, &high, offsets, go);
    // The cut index gives the empty-scan result instead of counting the missing records as offset
    // 0.
    QVERIFY(offsets.isEmpty());
    QCOMPARE(low, 1000000);
    QCOMPARE(high, 0);

    ProgressReceiver receiver;
    QVector<int> histogram{7};
    QString why;
    QVERIFY(!OryxSegy::offsetDistribution(&file, 0, 300, histogram, &receiver, go, &why));
    QVERIFY(histogram.isEmpty());
    // The read failure is reported with the file's path in the message.
    QCOMPARE(why, QStringLiteral("Error: fail to read the file: ") + path);
}

KV_TEST_MAIN(TestOryxSegySignal)
#include "TestOryxSegySignal.moc"
