/*
 * Tests TraceWriterSubset's static functions on bytes in memory rather than files. plan turns the
 * input's sample count and interval and the chosen options into a step, an interval and an output
 * sample count. select picks index records by shot sequence number and offset magnitude.
 * copyTraces writes the picked traces, renumbered and cut, to a QIODevice, and writeIndex writes
 * their 16-byte index records. Inputs come from the hex, trace and header helpers, and results are
 * compared as spaced hex, so a failure shows the bytes that differ. The shared nine-record Index
 * and its runs ThreeShots feed both select and writeIndex.
 */
#include "TraceWriterSubset.h"

#include <QBuffer>
#include <QTest>

#include "KvTestRegistry.h"

// The byte work of the subset writer on traces and index records written here by hand, as
// hex, and compared with output bytes written by hand.

namespace {

QByteArray hex(const char *text)
{
    // Blanks are removed first, so hex text can be grouped by field.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A 240-byte trace header whose byte i is i + 1 (wrapping), then the sample bytes.
QByteArray trace(const char *samples)
{
    // Byte i holds i + 1, so 0-based bytes 116 and 117 hold 117 and 118, the values the copy test
    // expects when no interval is written.
    QByteArray bytes(240, '\0');
    for (int i = 0; i < 240; ++i)
        bytes[i] = char(i + 1);
    return bytes + hex(samples);
}

// The header of trace() with the output trace number, the sample count and, when given, the
// interval written in, big-endian, at bytes 5-8, 115-116 and 117-118.
QByteArray header(const char *traceNo, const char *samples, const char *interval = nullptr)
{
    QByteArray bytes = trace("");
    // The offsets here are 0-based: 4, 114 and 116 are the 1-based bytes 5, 115 and 117.
    bytes.replace(4, 4, hex(traceNo));
    bytes.replace(114, 2, hex(samples));
    // Without an interval, bytes 116-117 keep trace()'s values 117 and 118.
    if (interval)
        bytes.replace(116, 2, hex(interval));
    return bytes;
}

// Collects one copyTraces call: the bytes written, its return value and each percentage passed to
// the callback, in order.
struct Written
{
    QByteArray bytes;
    bool ok = false;
    QList<int> percents;
};

// area holds the input traces back to back, each traceBytes long; records are indices of traces in
// area, in output order, and may repeat.
Written copy(const QByteArray &area, int traceBytes, const std::vector<qint32> &records,
             const TraceWriterSubset::Plan &plan)
{
    Written written;
    QBuffer out(&written.bytes);
    out.open(QIODevice::WriteOnly);
    written.ok = TraceWriterSubset::copyTraces(area.constData(), traceBytes, records, plan, out,
                                               [&](int p) { written.percents << p; });
    return written;
}

using Records = std::vector<qint32>;
using Runs = QVector<ffidIndex>;

} // namespace

// Registered so that these types can be used as data columns and read with QFETCH.
Q_DECLARE_METATYPE(TraceWriterSubset::Selection)
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(ffidIndex)

class TestTraceWriterSubset : public QObject
{
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void copiesWholeTracesCut();
    void copiesEveryKthSample();
    void percentages_data();
    void percentages();
    void failedWriteIsReported();
    void select_data();
    void select();
    void indexRecords();
};

void TestTraceWriterSubset::plan_data()
{
    QTest::addColumn<int>("inSamples");
    QTest::addColumn<int>("inInterval");
    QTest::addColumn<bool>("resample");
    QTest::addColumn<int>("outInterval");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<int>("lengthMs");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("intervalWarning");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("maxLengthMs"); // 0: no warning

    // 1000 us input to 4000 us output gives step 4, and 501 samples at step 4 give 125.
    QTest::newRow("1000 to 4000 us") << 501 << 1000 << true << 4000 << false << 0 << 4 << 4000
                                     << false << 125 << 0;
    // An output interval equal to or finer than the input's keeps step 1 and the input interval,
    // with the interval warning raised.
    QTest::newRow("2000 to 2000 us") << 501 << 2000 << true << 2000 << false << 0 << 1 << 2000
                                     << true << 501 << 0;
    QTest::newRow("2000 to 1000 us") << 501 << 2000 << true << 1000 << false << 0 << 1 << 2000
                                     << true << 501 << 0;
    // 8000 / 3000 is not whole: step 2 gives 6000 us, and the warning is raised.
    QTest::newRow("3000 to 8000 us") << 501 << 3000 << true << 8000 << false << 0 << 2 << 6000
                                     << true << 250 << 0;
    // With resampling off, the output interval is ignored and no warning is raised.
    QTest::newRow("no resampling") << 501 << 2000 << false << 8000 << false << 0 << 1 << 2000
                                   << false << 501 << 0;
    // A trim length of 0 keeps a single sample, with or without decimation.
    QTest::newRow("trim 0") << 501 << 2000 << false << 4000 << true << 0 << 1 << 2000 << false
                            << 1 << 0;
    QTest::newRow("trim 0 at step 4") << 501 << 1000 << true << 4000 << true << 0 << 4 << 4000
                                      << false << 1 << 0;
    // 2001 samples at 2 ms span 4000 ms; asking for 5000 ms keeps all 2001 and warns with 4000 as
    // the most that can be kept.
    QTest::newRow("trim beyond the trace") << 2001 << 2000 << false << 4000 << true << 5000 << 1
                                           << 2000 << false << 2001 << 4000;
    QTest::newRow("trim to the last sample") << 2001 << 2000 << false << 4000 << true << 4000
                                             << 1 << 2000 << false << 2001 << 0;
    QTest::newRow("trim 1000 ms, 2000 to 4000 us") << 501 << 2000 << true << 4000 << true << 1000
                                                   << 2 << 4000 << false << 250 << 0;
}

void TestTraceWriterSubset::plan()
{
    QFETCH(int, inSamples);
    QFETCH(int, inInterval);
    QFETCH(bool, resample);
    QFETCH(int, outInterval);
    QFETCH(bool, trim);
    QFETCH(int, lengthMs);
    const TraceWriterSubset::Plan plan =
        TraceWriterSubset::plan(inSamples, inInterval, 2, resample, outInterval, trim, lengthMs);
    QTEST(plan.step, "step");
    QTEST(plan.interval, "interval");
    QTEST(plan.intervalWarning, "intervalWarning");
    QTEST(plan.samples, "samples");
    QFETCH(int, maxLengthMs);
    // A maxLengthMs of 0 in the data means no length warning is expected.
    QCOMPARE(plan.lengthWarning, maxLengthMs != 0);
    QCOMPARE(plan.maxLengthMs, maxLengthMs);
    QCOMPARE(plan.traceBytes(), 240 + 2 * plan.samples);
}

void TestTraceWriterSubset::copiesWholeTracesCut()
{
    // Three traces of four 2-byte samples; traces 2 and 0 are taken, three samples each.
    const QByteArray area = trace("0001 0002 0003 0004") + trace("0101 0102 0103 0104")
                            + trace("0201 0202 0203 0204");
    // Plan's step is left at its default, and the first three samples of each chosen trace are
    // expected.
    TraceWriterSubset::Plan plan;
    plan.interval = 2000;
    plan.samples = 3;
    plan.sampleBytes = 2;
    // 248 = 240 + 4 samples of 2 bytes; trace 2 comes out first, numbered 1.
    const Written written = copy(area, 248, {2, 0}, plan);
    QVERIFY(written.ok);
    // Bytes 117-118 keep the input's value (117, 118) without decimation.
    const QByteArray expected = header("00000001", "0003") + hex("0201 0202 0203")
                                + header("00000002", "0003") + hex("0001 0002 0003");
    QCOMPARE(written.bytes.toHex(' '), expected.toHex(' '));
    // Two traces are far too few for any progress report.
    QVERIFY(written.percents.isEmpty());
}

void TestTraceWriterSubset::copiesEveryKthSample()
{
    // Codes of four bytes a sample: samples 0 and 3 of seven, at step 3, the interval set.
    const QByteArray area = trace("a0000001 a0000002 a0000003 a0000004 a0000005 a0000006 a0000007")
                            + trace("b0000001 b0000002 b0000003 b0000004 b0000005 b0000006 "
                                    "b0000007");
    TraceWriterSubset::Plan plan;
    plan.step = 3;
    plan.interval = 6000;
    plan.samples = 2;
    plan.sampleBytes = 4;
    // 268 = 240 + 7 samples of 4 bytes; trace 1 is taken twice and numbered 1 and 2, then trace 0
    // is numbered 3.
    const Written written = copy(area, 268, {1, 1, 0}, plan);
    QVERIFY(written.ok);
    // 1770 is 6000, the plan's interval, written big-endian into bytes 117-118 because the step is
    // not 1.
    const QByteArray expected = header("00000001", "0002", "1770") + hex("b0000001 b0000004")
                                + header("00000002", "0002", "1770") + hex("b0000001 b0000004")
                                + header("00000003", "0002", "1770") + hex("a0000001 a0000004");
    QCOMPARE(written.bytes.toHex(' '), expected.toHex(' '));
}

void TestTraceWriterSubset::percentages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("percents");
    // Below a million records no percentage is reported.
    QTest::newRow("999,999") << 999999 << QList<int>{};
    // A million records give 10 to 90; the extra five records in the next row add 100.
    QTest::newRow("1,000,000") << 1000000 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90};
    QTest::newRow("1,000,005") << 1000005
                               << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
}

void TestTraceWriterSubset::percentages()
{
    QFETCH(int, count);
    const QByteArray area = trace("07");
    TraceWriterSubset::Plan plan;
    plan.samples = 1;
    plan.sampleBytes = 1;
    // 241 = 240 + 1 one-byte sample; every record points at the same single trace.
    const Written written = copy(area, 241, Records(size_t(count), 0), plan);
    QVERIFY(written.ok);
    QCOMPARE(written.bytes.size(), 241 * count);
    QTEST(written.percents, "percents");
}

void TestTraceWriterSubset::failedWriteIsReported()
{
    const QByteArray area = trace("0001");
    TraceWriterSubset::Plan plan;
    plan.samples = 1;
    plan.sampleBytes = 2;
    QBuffer readOnly;
    // An empty buffer opened read-only makes every write fail.
    readOnly.open(QIODevice::ReadOnly);
    QVERIFY(!TraceWriterSubset::copyTraces(area.constData(), 242, {0}, plan, readOnly, {}));
    // Step 2 is checked as well, since sample decimation may write by a different path than a
    // whole-block copy.
    plan.step = 2;
    QVERIFY(!TraceWriterSubset::copyTraces(area.constData(), 242, {0}, plan, readOnly, {}));
    const std::atomic<bool> stop{false};
    const QByteArray index(16, '\0');
    // One all-zero 16-byte record is enough input to reach the failing write.
    QVERIFY(!TraceWriterSubset::writeIndex(index.constData(), {0}, readOnly, stop));
}

// Three shots of FFIDs 30, 10, 20 (sequence numbers 1 to 3): records 0-3, 4-5 and 6-8; the
// offsets of the nine records are written into the index below.
static const QByteArray Index = hex(
    "1e000000 01000000 0c000000 01000000"   // 30, offset 12
    "1e000000 02000000 f4ffffff 02000000"   // offset -12
    "1e000000 03000000 64000000 03000000"   // 100
    "1e000000 04000000 9cffffff 04000000"   // -100
    "0a000000 01000000 32000000 05000000"   // 10, offset 50
    "0a000000 02000000 ceffffff 06000000"   // -50
    "14000000 01000000 00000000 07000000"   // 20, offset 0
    "14000000 02000000 e7030000 08000000"   // 999
    "14000000 03000000 19fcffff 09000000"); // -999
// Each run gives an FFID and its first and last record, both included, matching the records 0-3,
// 4-5 and 6-8 above.
static const Runs ThreeShots{{30, 0, 3}, {10, 4, 5}, {20, 6, 8}};

void TestTraceWriterSubset::select_data()
{
    using Sel = TraceWriterSubset::Selection;
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<Sel>("selection");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("shots");
    QTest::addColumn<Records>("records");
    QTest::addColumn<int>("clampedEnd");

    // Selected is also the expected result for the rows that pick no traces or find no shots.
    const int ok = int(TraceWriterSubset::SelectResult::Selected);
    const auto sel = [](bool all, int s, int e, int inc, int minOff, int maxOff) {
        Sel x;
        x.allShots = all;
        x.startShotNo = s;
        x.endShotNo = e;
        x.shotIncrement = inc;
        x.minOffset = minOff;
        x.maxOffset = maxOff;
        return x;
    };
    // Both offsets 0 turn the offset filter off.
    QTest::newRow("all") << ThreeShots << sel(true, 1, 100, 1, 0, 0) << ok << 3
                         << Records{0, 1, 2, 3, 4, 5, 6, 7, 8} << 0;
    QTest::newRow("offsets 12 to 100: the minimum in, the maximum out, by magnitude")
        << ThreeShots << sel(true, 1, 100, 1, 12, 100) << ok << 3 << Records{0, 1, 4, 5} << 0;
    // A nonzero maximum switches the filter on even with minimum 0: records 0 and 1 (12) and 6 (0)
    // are under 13, and the rest are not.
    QTest::newRow("offsets 0 to 13") << ThreeShots << sel(true, 1, 100, 1, 0, 13) << ok << 3
                                     << Records{0, 1, 6} << 0;
    QTest::newRow("no trace in range: the shots still count")
        << ThreeShots << sel(true, 1, 100, 1, 2000, 3000) << ok << 3 << Records{} << 0;
    // The increment counts shots by sequence number: 1 and 3, which are FFIDs 30 and 20.
    QTest::newRow("increment 2: shots 1 and 3")
        << ThreeShots << sel(true, 1, 100, 2, 0, 0) << ok << 2 << Records{0, 1, 2, 3, 6, 7, 8}
        << 0;
    QTest::newRow("range 2 - 2, by sequence number, not FFID")
        << ThreeShots << sel(false, 2, 2, 1, 0, 0) << ok << 1 << Records{4, 5} << 0;
    // An end past the third shot is clamped to 3 and reported in clampedEnd.
    QTest::newRow("range that ends beyond the shots")
        << ThreeShots << sel(false, 2, 50, 1, 0, 0) << ok << 2 << Records{4, 5, 6, 7, 8} << 3;
    QTest::newRow("range that starts at the last shot")
        << ThreeShots << sel(false, 3, 9, 1, 0, 0) << ok << 1 << Records{6, 7, 8} << 3;
    // A start past the last shot picks nothing and reports StartBeyond.
    QTest::newRow("range that starts beyond the shots")
        << ThreeShots << sel(false, 4, 9, 1, 0, 0)
        << int(TraceWriterSubset::SelectResult::StartBeyond) << 0 << Records{} << 0;
    // The second run ends at record 9, but the index has only records 0 to 8.
    QTest::newRow("a shot beyond the index")
        << Runs{{30, 0, 3}, {10, 4, 9}} << sel(true, 1, 100, 1, 0, 0)
        << int(TraceWriterSubset::SelectResult::BadIndex) << 0 << Records{} << 0;
    QTest::newRow("a reversed shot")
        << Runs{{30, 3, 0}} << sel(true, 1, 100, 1, 0, 0)
        << int(TraceWriterSubset::SelectResult::BadIndex) << 0 << Records{} << 0;
    // With no runs, the selection succeeds and picks nothing.
    QTest::newRow("no shots") << Runs{} << sel(true, 1, 100, 1, 0, 0) << ok << 0 << Records{}
                              << 0;
    QTest::newRow("an increment of 0 counts as 1")
        << ThreeShots << sel(true, 1, 100, 0, 0, 0) << ok << 3
        << Records{0, 1, 2, 3, 4, 5, 6, 7, 8} << 0;
}

void TestTraceWriterSubset::select()
{
    QFETCH(Runs, runs);
    QFETCH(TraceWriterSubset::Selection, selection);
    const std::atomic<bool> stop{false};
    TraceWriterSubset::Picked picked;
    const auto result =
        TraceWriterSubset::select(runs, Index.constData(), 9, selection, picked, stop);
    QTEST(int(result), "result");
    QTEST(picked.shots, "shots");
    QTEST(picked.records, "records");
    QTEST(picked.clampedEnd, "clampedEnd");
}

void TestTraceWriterSubset::indexRecords()
{
    const std::atomic<bool> stop{false};
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // Records are written in the requested order, repeats included, with the last field replaced
    // by the output position 1, 2, 3 and the other fields copied.
    QVERIFY(TraceWriterSubset::writeIndex(Index.constData(), {7, 4, 4}, out, stop));
    const QByteArray expected = hex("14000000 02000000 e7030000 01000000"
                                    "0a000000 01000000 32000000 02000000"
                                    "0a000000 01000000 32000000 03000000");
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));

    // A raised stop writes nothing more.
    QByteArray none;
    QBuffer stopped(&none);
    stopped.open(QIODevice::WriteOnly);
    const std::atomic<bool> raised{true};
    // A raised stop still returns true, so stopping is not reported as a failed write.
    QVERIFY(TraceWriterSubset::writeIndex(Index.constData(), {0, 1}, stopped, raised));
    QVERIFY(none.isEmpty());
}

KV_TEST_MAIN(TestTraceWriterSubset)
#include "TestTraceWriterSubset.moc"
