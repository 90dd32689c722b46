/*
 * Tests the YDF writer against SEG-Y files and cards built here. Each test builds a Fixture of
 * sources, receivers, shot runs and records over a KvSegyFile, writes the SEG-Y file, and runs
 * SeisImportYdfWriter::writeYdfFile through runWriter. It then reads the output back with YdfFile,
 * and in one case also with OryxData. Header fields, tables and each record's block are compared
 * with values worked out from the same fixture by expectedBlock. Recorder keeps the report lines
 * so that a test can compare the exact messages, or set the stop flag while the writer is running.
 */
#include "KvFileSizeLimit.h"
#include "KvSegyFile.h"
#include "KvShotGather.h"
#include "SeisImportYdfCheck.h"
#include "OryxData.h"
#include "OryxSegy.h"
#include "SeisImportReport.h"
#include "SeisImportYdfWriter.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointF>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <functional>

#include <omp.h>

#include "KvTestRegistry.h"

// The YDF writer on card records built here over SEG-Y files written byte by byte, checked
// by a reader of its own that knows the format's byte positions.

namespace {

// Sixty records in all. Record r belongs to shot r / PerShot and channel r % PerShot, and it reads
// SEG-Y trace r.
constexpr int Shots = 5;
constexpr int PerShot = 12;
//! The record of each shot whose trace stays silent over the first ten output samples of
//! its window.
constexpr int LateTrace = 5;
//! The dead record of each shot.
constexpr int DeadTrace = 11;

// Stores every report line in order. skipCard adds the error followed by a "<skip>" marker, so one
// list shows both normal lines and skipped cards.
class Recorder : public SeisImportReport
{
public:
    void writeLine(const QString &line) override
    {
        lines << line;
        // The hook runs after the line is stored. A test can use it to react to a given message
        // while the writer is still running.
        if (onLine)
            onLine(line);
    }
    void skipCard(const QString &error) override { lines << error << QStringLiteral("<skip>"); }
    QStringList lines;
    std::function<void(const QString &)> onLine;
};

// Returns true only when the file opens and every byte is written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

//! A strong wave with no small values, so that no envelope varies enough to be balanced.
double wave(int j)
{
    // Every magnitude lies between 80 and 100. The index passed in is never negative, because
    // sample() calls this only once j has passed the lead-in.
    static const int pattern[] = {90, 100, 80, -90, -100, -80};
    return pattern[j % 6];
}

// SEG-Y format code (1 IBM float, 3 16-bit, 5 IEEE, 8 8-bit), input interval in microseconds,
// output interval in ms, and YDF code. Code 8 scales to 127 and code 3 to 32000, as the checks
// below use them.
struct Case
{
    int format = 1;
    int intervalUs = 2000;
    int outDt = 4;
    int ydCode = 3;
};

//! A card over five shots of twelve traces on one receiver line: its SEG-Y file, its tables,
//! its records with windows in ms as the time gate leaves them, and the writer's output.
struct Fixture
{
    Case sampling;
    int samples = 0;
    KvSegyFile segy;
    SeisImportCard card;
    SeisImportYdfOutput output;

    // Input samples per output sample, for example 4 ms from 2000 us gives 4 * 1000 / 2000 = 2.
    // The data rows give 2, 4, 1 and 1, so the division is always exact.
    int ratio() const { return sampling.outDt * 1000 / sampling.intervalUs; }
    // For example, at outDt 4 channel 3 starts at 3 * 2 * 4 + 1 = 25 ms. The odd 1 ms leaves odd
    // channels off the output grid, so expectedBlock's integer division floors 25 ms to sample 6.
    int gateStartMs(int t) const { return (t % 4) * 2 * sampling.outDt + t % 2; }
    // The dead channel has a zero end, which makes an empty window. Channel 3 at outDt 4 ends at
    // 25 + 100 + 0 = 125 ms.
    int gateEndMs(int t) const { return t == DeadTrace ? 0 : gateStartMs(t) + 100 + 10 * (t % 3); }
    //! Input samples of silence before the wave on trace t.
    int leadIn(int t) const
    {
        // At outDt 4 and ratio 2, channel 5 starts at 9 ms, which is output sample 2. Silence then
        // lasts (2 + 10) * 2 = 24 input samples, which covers the first ten output values of its
        // window.
        if (t == LateTrace)
            return (gateStartMs(t) / sampling.outDt + 10) * ratio();
        return (t % 3) * 4;
    }
    double sample(int trace, int j) const
    {
        // The channel picks the lead-in, but the wave is shifted by the whole record index, so
        // records of different shots differ in phase.
        const int t = trace % PerShot;
        return j < leadIn(t) ? 0.0 : wave(j - leadIn(t) + trace);
    }
};

Fixture makeFixture(const Case &sampling, const QString &path)
{
    Fixture f;
    f.sampling = sampling;
    // 200 ms of samples plus one, for example 101 samples at 2000 us. The latest gate end, 6 *
    // outDt + 1 + 120 ms, stays within that for every data row.
    f.samples = 200000 / sampling.intervalUs + 1;
    f.segy.format = sampling.format;
    f.segy.interval = sampling.intervalUs;
    for (int s = 0; s < Shots; ++s) {
        sgeo source;
        source.ffid = 101 + s;
        source.s_line = 5;
        source.s_stat = 10 + s;
        source.source_x = 1000.0F + 50.0F * s;
        source.source_y = 2000.0F;
        source.s_elev = 30 + s;
        source.s_depth = 2;
        source.sRefSt = qint16(40 + s);
        source.sDatSt = PerShot;
        source.winLen = 40;
        f.card.sources.append(source);
        // The source index and the first and last record of the shot, with the last included, as
        // every run in this file is built.
        f.card.shotRuns.append({s, s * PerShot, s * PerShot + PerShot - 1});
        for (int t = 0; t < PerShot; ++t) {
            const int index = s * PerShot + t;
            KvSegyTrace trace;
            trace.ffid(source.ffid).channel(t + 1).offset(25 * (t + 1));
            for (int j = 0; j < f.samples; ++j)
                trace.samples.append(f.sample(index, j));
            f.segy.traces.append(trace);
            trHdryd record;
            record.souIdx = s;
            record.grpIdx = t;
            record.offset = 25 * (t + 1);
            // The dead channel gets a zero start to go with its zero end.
            record.gateStart = qint16(t == DeadTrace ? 0 : f.gateStartMs(t));
            record.gateEnd = qint16(f.gateEndMs(t));
            record.fbTime = qint16(50 + t);
            record.snr = qint16(10 + t);
            record.trIdx = index;
            f.card.records.append(record);
        }
    }
    // One receiver per channel, shared by every shot.
    for (int t = 0; t < PerShot; ++t) {
        rgeo receiver;
        receiver.g_line = 9;
        receiver.g_stat = 1 + t;
        receiver.group_x = 1000.0F + 25.0F * t;
        receiver.group_y = 2010.0F;
        receiver.g_elev = 20 + t;
        receiver.rRefSt = qint16(10 + t);
        receiver.rDatSt = Shots;
        receiver.reserved = 7;
        f.card.receivers.append(receiver);
    }
    f.card.segyName = path;
    f.output.path = path + QStringLiteral(".ydf");
    f.output.intervalUs = sampling.intervalUs;
    f.output.outDt = sampling.outDt;
    f.output.ydCode = sampling.ydCode;
    // These values are copied into the YDF header as given; writesTheFormatFieldByField reads each
    // one back.
    f.output.minOff = 25;
    f.output.maxOff = 325;
    f.output.expMinOff = 50;
    f.output.expMaxOff = 300;
    f.output.stdExp = 0.75F;
    f.output.offMulti = 0.004F;
    f.output.timeMulti = 120.5F;
    // maxEnd is the latest gate end in ms. The header's trace length is expected to be maxEnd /
    // outDt output samples.
    int maxEnd = 0;
    for (const trHdryd &record : qAsConst(f.card.records))
        maxEnd = qMax<int>(maxEnd, record.gateEnd);
    f.output.maxEnd = maxEnd;
    return f;
}

//! The output values of record r over its whole window, under the record's common scale, and
//! where the quiet lead-in ends, worked out from the fixture.
struct Expected
{
    //! Values left out before the stored start.
    LeadIn gateStart;
    // Window end in output samples. gateEnd minus values.size() is the window's first sample.
    int gateEnd = 0;
    QVector<double> values;

    //! The values from the stored window start \a start on.
    QVector<double> from(int start) const { return values.mid(start - (gateEnd - values.size())); }
};

// Takes the largest magnitude over every input sample of the window, not only those on the output
// grid. It keeps each output sample truncated toward zero after scaling by peak / largest. quiet
// is the threshold passed to expectedLeadIn: 2 of 127 or 500 of 32000. Dead channels return an
// empty block with end 0.
Expected expectedBlock(const Fixture &f, int r)
{
    Expected e;
    const int t = r % PerShot;
    if (t == DeadTrace)
        return e;
    const int ratio = f.ratio();
    const int gs = f.gateStartMs(t) / f.sampling.outDt;
    const int ge = f.gateEndMs(t) / f.sampling.outDt;
    QVector<double> trace;
    for (int j = 0; j < ge * ratio; ++j)
        trace.append(f.sample(r, j));
    double largest = 0;
    for (int j = gs * ratio; j < ge * ratio; ++j)
        largest = qMax(largest, std::abs(trace.at(j)));
    const double peak = f.sampling.ydCode == 8 ? 127 : 32000;
    const int quiet = f.sampling.ydCode == 8 ? 2 : 500;
    for (int k = 0; k < ge - gs; ++k)
        e.values.append(std::trunc(trace.at((k + gs) * ratio) * peak / largest));
    e.gateStart = expectedLeadIn(trace, gs * ratio, ge - gs, ratio, peak / largest, quiet);
    e.gateEnd = ge;
    return e;
}

// Returns false without calling the writer when the SEG-Y file cannot be opened, and then leaves
// *result unchanged. Otherwise it copies the writer's result and returns true only for
// Result::Written.
bool runWriter(Fixture &f, Recorder &report, const std::atomic<bool> &stop,
               SeisImportYdfWriter::Result *result = nullptr)
{
    QFile input(f.card.segyName);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    OryxSegy segy(&input);
    const auto written =
        SeisImportYdfWriter::writeYdfFile(input, segy, f.card, f.output, report, stop);
    if (result)
        *result = written;
    return written.end == SeisImportYdfWriter::Result::Written;
}

//! One trace of the lead-in cases, at 4 ms written at 8 ms: noise of at most a 500th of the
//! window's peak over the whole trace, and events on the output samples of its window (which
//! is 40 samples long), in units of that peak.
struct LeadInTrace
{
    // 160 ms is output sample 20 at 8 ms and input sample 40 at 4 ms.
    int gateStartMs = 160;
    //! Window index of each event's first value, and its values one output sample apart.
    QVector<QPair<int, QVector<double>>> events;
    //! Input samples before the window that carry a spike of this many times the noise.
    QVector<int> spikesBefore;
    // The spike replaces the noise at each listed input sample, so its value is spike *
    // LeadInNoise whatever the noise was.
    double spike = 0;
};

// A ratio of two: every second input sample is an output sample.
constexpr int LeadInIntervalUs = 4000;
constexpr int LeadInOutDt = 8;
constexpr int LeadInLength = 40;
constexpr double LeadInNoise = 0.002;

// Events are added only at input samples on the output grid from the window start on. With the
// default start, startIn is 40, so input sample 52 is window value 6. When events overlap, the
// first listed one wins.
double leadInSample(const LeadInTrace &trace, int j)
{
    double value = LeadInNoise * KvShotGather::noise(7, j);
    if (trace.spikesBefore.contains(j))
        value = trace.spike * LeadInNoise;
    const int ratio = LeadInOutDt * 1000 / LeadInIntervalUs;
    const int startIn = trace.gateStartMs / LeadInOutDt * ratio;
    if (j < startIn || (j - startIn) % ratio != 0)
        return value;
    const int k = (j - startIn) / ratio;
    for (const auto &event : trace.events) {
        if (k >= event.first && k < event.first + event.second.size())
            return value + event.second.at(k - event.first);
    }
    return value;
}

//! A card of one shot of one trace, \a trace, written as IEEE floats.
Fixture leadInFixture(const LeadInTrace &trace, int ydCode, const QString &path)
{
    // 150 samples span 600 ms. The default window ends at 160 + 40 * 8 = 480 ms, input sample 120,
    // so the whole window lies in the trace.
    Fixture f;
    f.sampling = Case{5, LeadInIntervalUs, LeadInOutDt, ydCode};
    f.samples = 150;
    f.segy.format = 5;
    f.segy.interval = LeadInIntervalUs;
    KvSegyTrace segyTrace;
    segyTrace.ffid(101).channel(1).offset(500);
    for (int j = 0; j < f.samples; ++j)
        segyTrace.samples.append(leadInSample(trace, j));
    f.segy.traces.append(segyTrace);
    sgeo source;
    source.ffid = 101;
    source.winLen = 40;
    f.card.sources.append(source);
    rgeo receiver;
    receiver.g_line = 1;
    receiver.g_stat = 1;
    f.card.receivers.append(receiver);
    f.card.shotRuns.append({0, 0, 0});
    trHdryd record;
    record.offset = 500;
    record.gateStart = qint16(trace.gateStartMs);
    record.gateEnd = qint16(trace.gateStartMs + LeadInLength * LeadInOutDt);
    record.trIdx = 0;
    f.card.records.append(record);
    f.card.segyName = path;
    f.output.path = path + QStringLiteral(".ydf");
    f.output.intervalUs = LeadInIntervalUs;
    f.output.outDt = LeadInOutDt;
    f.output.ydCode = ydCode;
    f.output.maxEnd = record.gateEnd;
    return f;
}

// The failed-write test and its child process both build their card from this case, so they write
// the same data.
const Case FailingCase{1, 2000, 4, 3};

} // namespace

Q_DECLARE_METATYPE(LeadInTrace)

class TestSeisImportYdfWriter : public QObject
{
    Q_OBJECT

private slots:
    // Number grouping in the expected texts, such as "1,024" and "123,456", depends on this
    // default locale.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void writesTheFormatFieldByField_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("intervalUs");
        QTest::addColumn<int>("outDt");
        QTest::addColumn<int>("ydCode");
        QTest::newRow("2 ms IBM at 4 ms, 2-byte") << 1 << 2000 << 4 << 3;
        QTest::newRow("500 us IEEE at 2 ms, 1-byte") << 5 << 500 << 2 << 8;
        QTest::newRow("4 ms 16-bit at 4 ms, 1-byte") << 3 << 4000 << 4 << 8;
        QTest::newRow("2 ms 8-bit at 2 ms, 2-byte") << 8 << 2000 << 2 << 3;
    }

    void writesTheFormatFieldByField()
    {
        QFETCH(int, format);
        QFETCH(int, intervalUs);
        QFETCH(int, outDt);
        QFETCH(int, ydCode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture f = makeFixture({format, intervalUs, outDt, ydCode}, path);
        QVERIFY(f.segy.write(path));
        const SeisImportCard before = f.card;
        Recorder report;
        std::atomic<bool> stop{false};
        SeisImportYdfWriter::Result result;
        // A small file reports only an empty line and the short "please wait" line;
        // percentagesOfALargeFile expects a different line with progress steps.
        QVERIFY(runWriter(f, report, stop, &result));
        QCOMPARE(report.lines,
                 (QStringList{QString(), QStringLiteral("Creating YDF file, please wait ...")}));

        const YdfFile ydf = YdfFile::read(f.output.path);
        QCOMPARE(ydf.sources, Shots);
        QCOMPARE(ydf.groups, PerShot);
        QCOMPARE(ydf.traces, Shots * PerShot);
        QCOMPARE(ydf.samRate, outDt * 1000);
        QCOMPARE(ydf.startTime, 0);
        QCOMPARE(ydf.trSamples, f.output.maxEnd / outDt);
        QCOMPARE(ydf.ydCode, ydCode);
        QCOMPARE(ydf.ydfVer, 3);
        QCOMPARE(ydf.absMinOff, 25);
        QCOMPARE(ydf.absMaxOff, 325);
        QCOMPARE(ydf.datum, 0);
        QCOMPARE(ydf.repVel, 0);
        QCOMPARE(ydf.stdExp, 0.75F);
        QCOMPARE(ydf.offMulti, 0.004F);
        QCOMPARE(ydf.timeMulti, 120.5F);
        QCOMPARE(ydf.expMinOff, 50);
        QCOMPARE(ydf.expMaxOff, 300);
        QCOMPARE(ydf.reserved[0] | ydf.reserved[1] | ydf.reserved[2], 0);
        // The header takes 64 bytes, each source entry 36 and each receiver entry 28. The entries
        // are compared with the card as it was before the run.
        for (int s = 0; s < Shots; ++s)
            QCOMPARE(ydf.bytes.mid(64 + 36 * s, 36), sourceBytes(before.sources.at(s)));
        for (int g = 0; g < PerShot; ++g) {
            QCOMPARE(ydf.bytes.mid(64 + 36 * Shots + 28 * g, 28),
                     receiverBytes(before.receivers.at(g)));
        }

        // Also the largest value a block may hold.
        const int peak = ydCode == 8 ? 127 : 32000;
        for (int r = 0; r < ydf.records.size(); ++r) {
            const YdfFile::Trace &t = ydf.records.at(r);
            const trHdryd &in = before.records.at(r);
            QCOMPARE(t.souIdx, in.souIdx);
            QCOMPARE(t.grpIdx, in.grpIdx);
            QCOMPARE(t.offset, in.offset);
            QCOMPARE(t.fbTime, in.fbTime);
            QCOMPARE(t.snr, in.snr);
            QCOMPARE(t.trIdx, in.trIdx);
            // The stored start may move forward within the window, but never past the end, and no
            // end passes the trace length.
            QVERIFY(0 <= t.gateStart && t.gateStart <= t.gateEnd && t.gateEnd <= ydf.trSamples);
            const Expected e = expectedBlock(f, r);
            QCOMPARE(int(t.gateEnd), e.gateEnd);
            // The window's first output sample, as expectedBlock worked it out.
            const int gs = e.gateEnd - e.values.size();
            // holds is given the stored start relative to the window start; the message prints the
            // start that LeadIn::larger gives.
            QVERIFY2(e.gateStart.holds(t.gateStart - gs),
                     qPrintable(QStringLiteral("record %1 starts at %2, not %3")
                                    .arg(r).arg(t.gateStart).arg(gs + e.gateStart.larger)));
            const QVector<double> kept = e.from(t.gateStart);
            QCOMPARE(t.block.size(), kept.size());
            const int quiet = ydCode == 8 ? 2 : 500;
            int firstStrong = -1;
            int largest = 0;
            for (int k = 0; k < t.block.size(); ++k) {
                // One common scale, truncated; float rounding may move a value by one.
                QVERIFY2(std::abs(t.block.at(k) - kept.at(k)) <= 1,
                         qPrintable(QStringLiteral("record %1 value %2: %3 %4 / %5")
                                        .arg(r).arg(k).arg(t.block.at(k)).arg(kept.at(k))
                                        .arg(t.gateStart)));
                QVERIFY(std::abs(t.block.at(k)) <= peak);
                largest = qMax(largest, std::abs(t.block.at(k)));
                // The first value that begins three values in a row at or above quiet. Requiring
                // it at index 0 to 2 means the kept block opens with at most two weak values.
                if (firstStrong < 0 && k + 2 < t.block.size()
                    && std::abs(t.block.at(k)) >= quiet && std::abs(t.block.at(k + 1)) >= quiet
                    && std::abs(t.block.at(k + 2)) >= quiet)
                    firstStrong = k;
            }
            if (!t.block.isEmpty()) {
                QVERIFY(firstStrong >= 0 && firstStrong <= 2);
                // Only without decimation does the output grid include the input maximum, so only
                // then must the block reach the peak, or one less after float rounding.
                if (f.ratio() == 1)
                    QVERIFY(largest == peak || largest == peak - 1);
            }
        }
        // The silent opening of the late trace is cut from its tenth value to its eighth.
        const int late = 2 * PerShot + LateTrace;
        // The late record of shot 2. At outDt 4 its window starts at sample 2, so the stored start
        // is expected at 10: two silent values are kept ahead of the wave.
        QCOMPARE(int(ydf.records.at(late).gateStart),
                 f.gateStartMs(LateTrace) / outDt + 8);
        // The first shot's dead record, with nothing stored and a zero end.
        QVERIFY(ydf.records.at(DeadTrace).block.isEmpty());
        QCOMPARE(ydf.records.at(DeadTrace).gateEnd, qint16(0));
        // The bytes read match the size that the reader adds up from the file's parts, and the
        // writer's reported size matches both.
        QCOMPARE(qint64(ydf.bytes.size()), ydf.partsSize);
        QCOMPARE(result.size, qint64(ydf.bytes.size()));

        // The library's reader finds the same values by summing the blocks before each.
        QFile file(f.output.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        OryxData data(&file);
        QVERIFY(data.isValid());
        QCOMPARE(int(data.trSamples()), ydf.trSamples);
        QCOMPARE(int(data.ydCode()), ydCode);
        QVector<trHdryd> headers;
        data.getAllTrHdr(headers);
        QCOMPARE(headers.size(), ydf.records.size());
        // Blocks lie end to end from the data start. Each takes gateEnd - gateStart values of 1
        // byte for code 8 and 2 bytes for code 3. Empty blocks take no room, so they are skipped
        // without moving the position.
        qint64 position = data.dataBytes();
        for (int r = 0; r < headers.size(); ++r) {
            const trHdryd &h = headers.at(r);
            QCOMPARE(h.gateStart, ydf.records.at(r).gateStart);
            if (h.gateEnd <= h.gateStart)
                continue;
            // Sized to gateEnd so that the values read land at their window indices, gateStart to
            // gateEnd - 1.
            QVector<float> values(h.gateEnd);
            data.getTrData(position, short(ydCode), values, h.gateStart, short(h.gateEnd - 1), 1);
            for (int k = h.gateStart; k < h.gateEnd; ++k)
                QCOMPARE(int(values.at(k)), ydf.records.at(r).block.at(k - h.gateStart));
            position += qint64(h.gateEnd - h.gateStart) * (ydCode == 8 ? 1 : 2);
        }
        // The last block ends exactly at the end of the file.
        QCOMPARE(position, ydf.bytes.size());
    }

    void tracesFarApartGiveTheSameBlocks()
    {
        // Every third trace of each shot: traces too far apart to be read together are read
        // one at a time, to the blocks that the whole shots give them.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture whole = makeFixture({1, 2000, 4, 3}, path);
        QVERIFY(whole.segy.write(path));
        // A copy that reads the same SEG-Y file but writes its own output.
        Fixture apart = whole;
        apart.output.path = path + QStringLiteral("_apart.ydf");
        apart.card.records.clear();
        apart.card.shotRuns.clear();
        for (int s = 0; s < Shots; ++s) {
            const int first = apart.card.records.size();
            // Channels 0, 3, 6 and 9, four per shot, which gives (12 + 2) / 3 per shot.
            for (int t = 0; t < PerShot; t += 3)
                apart.card.records.append(whole.card.records.at(s * PerShot + t));
            apart.card.shotRuns.append({s, first, apart.card.records.size() - 1});
        }
        Recorder report;
        std::atomic<bool> stop{false};
        QVERIFY(runWriter(whole, report, stop));
        QVERIFY(runWriter(apart, report, stop));
        const YdfFile all = YdfFile::read(whole.output.path);
        const YdfFile some = YdfFile::read(apart.output.path);
        QCOMPARE(some.records.size(), Shots * ((PerShot + 2) / 3));
        for (const YdfFile::Trace &t : some.records) {
            // In the whole card each record's trIdx equals its position, so trIdx finds the
            // matching record there.
            const YdfFile::Trace &same = all.records.at(t.trIdx);
            QCOMPARE(same.trIdx, t.trIdx);
            QCOMPARE(t.gateStart, same.gateStart);
            QCOMPARE(t.gateEnd, same.gateEnd);
            QCOMPARE(t.block, same.block);
        }
    }

    void leadInEndsWhereTheTraceLeavesItsNoise_data()
    {
        QTest::addColumn<int>("ydCode");
        QTest::addColumn<LeadInTrace>("trace");
        //! The stored start, in output samples after the window's first.
        QTest::addColumn<int>("shift");
        // An arrival sampled at 8 ms whose values alternate in sign and size, peaking at 3 of
        // 127: never three values in a row at the 1-byte threshold 2 (or 500 of 32,000).
        const QVector<double> weak{1, -3, 1, 3, -1, -3, 1, 2.5, -1, -2.5};
        QVector<double> weakArrival;
        for (double v : weak)
            weakArrival.append(v / 127);
        const QVector<double> strong{-0.5, 1.0, -0.8, 0.6, -0.4, 0.3, -0.2};
        LeadInTrace weakAhead;
        // Strong values begin at window index 24, behind a weak arrival at 6. The row expects the
        // start two values before the weak arrival, at 4.
        weakAhead.events = {{6, weakArrival}, {24, strong}};
        LeadInTrace fromTen;
        fromTen.events = {{10, {0.8, -1.0, 0.9, -0.7, 0.6, -0.5, 0.5, -0.4}}};
        const LeadInTrace noiseOnly;
        LeadInTrace spikes;
        // Single-value events of 25 times the noise at window values 5 and 12. Spikes of the same
        // size also fall on input samples 9 and 23, before the window's input sample 40. The row
        // expects a start of 3, two values before index 5.
        spikes.events = {{5, {25 * LeadInNoise}}, {12, {-25 * LeadInNoise}}, {20, strong}};
        spikes.spikesBefore = {9, 23};
        spikes.spike = 25;
        LeadInTrace littleBefore = weakAhead;
        // The same events with the window starting at input sample 12. This row expects a start of
        // 22, two values before the strong arrival at 24, where weakAhead expects 4.
        littleBefore.gateStartMs = 48;
        // Each case runs at both sample sizes with the same expected start.
        for (int ydCode : {8, 3}) {
            const char *format = ydCode == 8 ? "1-byte" : "2-byte";
            QTest::addRow("%s: a weak arrival ahead of a strong one", format)
                << ydCode << weakAhead << 6 - 2;
            QTest::addRow("%s: strong values from index 10", format) << ydCode << fromTen << 8;
            QTest::addRow("%s: noise only", format) << ydCode << noiseOnly << 0;
            QTest::addRow("%s: isolated spikes before a clear arrival", format)
                << ydCode << spikes << 5 - 2;
            // 12 input samples before the window tell too little of the noise.
            QTest::addRow("%s: too little before the window for its noise", format)
                << ydCode << littleBefore << 24 - 2;
        }
    }

    void leadInEndsWhereTheTraceLeavesItsNoise()
    {
        QFETCH(int, ydCode);
        QFETCH(LeadInTrace, trace);
        QFETCH(int, shift);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture f = leadInFixture(trace, ydCode, path);
        QVERIFY(f.segy.write(path));
        Recorder report;
        std::atomic<bool> stop{false};
        QVERIFY(runWriter(f, report, stop));
        const YdfFile ydf = YdfFile::read(f.output.path);
        QCOMPARE(ydf.records.size(), 1);
        const YdfFile::Trace &t = ydf.records.first();
        // With the default trace this is 160 / 8 = 20.
        const int gs = trace.gateStartMs / LeadInOutDt;
        QCOMPARE(int(t.gateEnd), gs + LeadInLength);
        QCOMPARE(int(t.gateStart), gs + shift);
        QCOMPARE(t.block.size(), LeadInLength - shift);
        QCOMPARE(qint64(ydf.bytes.size()), ydf.partsSize);
        // The values kept are those of the window from the stored start on.
        const double peak = ydCode == 8 ? 127 : 32000;
        double largest = 0;
        // Every input sample of the window, including those between output points, sets the scale.
        for (int j = gs * 2; j < (gs + LeadInLength) * 2; ++j)
            largest = qMax(largest, std::abs(leadInSample(trace, j)));
        for (int k = 0; k < t.block.size(); ++k) {
            // Output value k of the stored block is input sample (gateStart + k) * 2, because the
            // ratio is 2.
            const double value = leadInSample(trace, (t.gateStart + k) * 2) * peak / largest;
            QVERIFY2(std::abs(t.block.at(k) - std::trunc(value)) <= 1,
                     qPrintable(QStringLiteral("value %1: %2, not %3")
                                    .arg(k).arg(t.block.at(k)).arg(value)));
        }
    }

    void oneThreadAndManyWriteTheSameFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        const Fixture fixture = makeFixture({5, 500, 2, 3}, path);
        QVERIFY(fixture.segy.write(path));
        // Saved so that later tests run with the thread count they started with.
        const int threads = omp_get_max_threads();
        QByteArray files[2];
        QStringList logs[2];
        for (int run = 0; run < 2; ++run) {
            // First one thread, then at least four, so the second run works in parallel even on a
            // small machine. Output bytes and report lines must both match.
            omp_set_num_threads(run == 0 ? 1 : qMax(threads, 4));
            Fixture f = fixture;
            f.output.path = path + QStringLiteral("_%1.ydf").arg(run);
            Recorder report;
            std::atomic<bool> stop{false};
            QVERIFY(runWriter(f, report, stop));
            files[run] = readAll(f.output.path);
            logs[run] = report.lines;
        }
        omp_set_num_threads(threads);
        QVERIFY(!files[0].isEmpty());
        QCOMPARE(files[1], files[0]);
        QCOMPARE(logs[1], logs[0]);
    }

    void percentagesOfALargeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture f = makeFixture({1, 2000, 4, 3}, path);
        QVERIFY(f.segy.write(path));
        // 1,000,000 records in 250 shots: the first shot's live ones, the others dead.
        const QVector<trHdryd> live = f.card.records.mid(0, PerShot);
        // Resizing adds default-constructed records after the live ones copied back below.
        f.card.records.resize(1000000);
        f.card.shotRuns.clear();
        // 250 runs of 4000 records cover indices 0 to 999,999 with no gap. Sources repeat in turn
        // over the five that the card has.
        for (int s = 0; s < 250; ++s)
            f.card.shotRuns.append({s % Shots, s * 4000, s * 4000 + 3999});
        for (int r = 0; r < PerShot; ++r)
            f.card.records[r] = live.at(r);
        Recorder report;
        std::atomic<bool> stop{false};
        QVERIFY(runWriter(f, report, stop));
        // For this many records the opening line changes, and ten progress lines follow at 10%
        // steps.
        QStringList expected{QString(), QStringLiteral("Creating YDF file ......")};
        for (int p = 10; p <= 100; p += 10)
            expected << QStringLiteral("__%1%").arg(p);
        QCOMPARE(report.lines, expected);
        QCOMPARE(YdfFile::read(f.output.path).traces, 1000000);
    }

    void scrambledFileDiffersOnlyInCoordinates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture plain = makeFixture({1, 2000, 4, 3}, path);
        QVERIFY(plain.segy.write(path));
        Fixture scrambled = plain;
        scrambled.output.path = path + QStringLiteral("_s.ydf");
        scrambled.output.scramble = true;
        Recorder report;
        std::atomic<bool> stop{false};
        QVERIFY(runWriter(plain, report, stop));
        QVERIFY(runWriter(scrambled, report, stop));
        const YdfFile a = YdfFile::read(plain.output.path);
        const YdfFile b = YdfFile::read(scrambled.output.path);
        QCOMPARE(a.bytes.size(), b.bytes.size());
        // The 64-byte header matches, and so does everything from the offset that tableAt reports
        // to the end of the file.
        QCOMPARE(a.bytes.left(64), b.bytes.left(64));
        QCOMPARE(a.bytes.mid(int(a.tableAt())), b.bytes.mid(int(b.tableAt())));
        // The job's own tables carry the written coordinates.
        for (int s = 0; s < Shots; ++s)
            QCOMPARE(b.bytes.mid(64 + 36 * s, 36), sourceBytes(scrambled.card.sources.at(s)));

        const auto point = [](const YdfFile &f, bool source, int i) {
            // A source's x is at byte 12 of its 36-byte entry, and a receiver's x at byte 8 of its
            // 28-byte entry. Each y follows 4 bytes later.
            const int at = source ? 64 + 36 * i + 12 : 64 + 36 * Shots + 28 * i + 8;
            return QPointF(floatAt(f.bytes, at), floatAt(f.bytes, at + 4));
        };
        // Four float epsilons at a magnitude of 2.1e6, about one unit. It allows for float
        // rounding of coordinates that the shift makes that large.
        const double tolerance = 4 * FLT_EPSILON * 2.1e6;
        for (int s = 0; s < Shots; ++s) {
            for (int g = 0; g < PerShot; ++g) {
                // Every source-to-receiver distance must stay the same, as it does under a shift
                // plus a turn.
                const QPointF da = point(a, true, s) - point(a, false, g);
                const QPointF db = point(b, true, s) - point(b, false, g);
                QVERIFY(std::abs(std::hypot(da.x(), da.y()) - std::hypot(db.x(), db.y()))
                        <= tolerance);
            }
        }
        // The first receiver moves by the shift alone, turned about itself.
        const QPointF moved = point(b, false, 0) - point(a, false, 0);
        const double distance = std::hypot(moved.x(), moved.y());
        // The limits are the shortest and longest shifts that drawScramble can give, going by the
        // ranges checked in scrambleTurnsAboutTheFirstReceiver.
        QVERIFY(distance >= std::hypot(10000.0, 100000.0) - tolerance);
        QVERIFY(distance <= std::hypot(99999.0, 999999.0) + tolerance);
    }

    void scrambleTurnsAboutTheFirstReceiver()
    {
        QVector<sgeo> sources(2);
        sources[0].source_x = 100;
        sources[0].source_y = 200;
        sources[1].source_x = -50;
        sources[1].source_y = 400;
        QVector<rgeo> receivers(2);
        receivers[0].group_x = 1000;
        receivers[0].group_y = 2000;
        receivers[1].group_x = 1300;
        receivers[1].group_y = 2400;
        // A shift of 12345 by 234567 and a turn of 90 degrees. The expected values below turn each
        // shifted point about the first receiver's original position.
        SeisImportYdfWriter::scramble(sources, receivers, {12345, 234567, 90});
        // At about 90 degrees, (dx, dy) turns into (-dy, dx) about the pivot.
        const double angle = 3.1415927 * 90 / 180.0;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // The first receiver is shifted and then turned about where it stood before, so it moves
        // by the turned shift alone.
        QCOMPARE(receivers[0].group_x, float(1000 + 12345 * c - 234567 * s));
        QCOMPARE(receivers[0].group_y, float(2000 + 12345 * s + 234567 * c));
        const double rx = 1300 + 12345 - 1000.0;
        const double ry = 2400 + 234567 - 2000.0;
        QCOMPARE(receivers[1].group_x, float(rx * c - ry * s + 1000));
        QCOMPARE(receivers[1].group_y, float(rx * s + ry * c + 2000));
        const double sx = 100 + 12345 - 1000.0;
        const double sy = 200 + 234567 - 2000.0;
        QCOMPARE(sources[0].source_x, float(sx * c - sy * s + 1000));
        QCOMPARE(sources[0].source_y, float(sx * s + sy * c + 2000));

        // 2000 draws check the ranges: dx is a whole number from 10,000 to 99,999, dy lies between
        // 100,000 and 999,999, and the turn lies between 1 and 359 degrees.
        for (int i = 0; i < 2000; ++i) {
            const SeisImportYdfWriter::Scramble change = SeisImportYdfWriter::drawScramble();
            QVERIFY(change.dx >= 10000 && change.dx <= 99999 && change.dx == std::trunc(change.dx));
            QVERIFY(change.dy >= 100000 && change.dy <= 999999);
            QVERIFY(change.degrees >= 1 && change.degrees <= 359);
        }
    }

    void aStopOrAFailedMapLeavesTheOlderFile_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("inputSize");
        QTest::newRow("stop while the samples are written") << true << 0;
        // 3600 bytes is the SEG-Y file header alone, 3200 text bytes and 400 binary bytes. The
        // last row adds 5000 bytes of traces. The size is not used for the stop row.
        QTest::newRow("input without traces, which cannot be mapped") << false << 3600;
        QTest::newRow("input cut short after its first traces") << false << 3600 + 5000;
    }

    void aStopOrAFailedMapLeavesTheOlderFile()
    {
        QFETCH(bool, stopped);
        QFETCH(int, inputSize);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture f = makeFixture({1, 2000, 4, 3}, path);
        QVERIFY(f.segy.write(path));
        const QByteArray older("an older conversion");
        // The older output must come through each failure unchanged.
        QVERIFY(writeBytes(f.output.path, older));
        std::atomic<bool> stop{false};
        Recorder report;
        if (stopped) {
            // The stop is set when the writer announces that it is creating the file, so writing
            // stops once it has begun.
            report.onLine = [&stop](const QString &line) {
                if (line.startsWith(QStringLiteral("Creating YDF file")))
                    stop = true;
            };
        } else {
            // The records name traces beyond the file's end.
            QVERIFY(QFile::resize(path, inputSize));
        }
        SeisImportYdfWriter::Result result;
        QVERIFY(!runWriter(f, report, stop, &result));
        QCOMPARE(readAll(f.output.path), older);
        // Only the SEG-Y file and the older output remain, so no partial file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        // The lines after the empty line and the opening message.
        const QStringList tail = report.lines.mid(2);
        if (stopped) {
            QCOMPARE(result.end, SeisImportYdfWriter::Result::Stopped);
            QCOMPARE(tail, (QStringList{QString(),
                                        QStringLiteral("The job was aborted by the user."),
                                        QString(),
                                        QStringLiteral("Incomplete YDF file %1 is deleted.")
                                            .arg(f.output.path)}));
        } else {
            QCOMPARE(result.end, SeisImportYdfWriter::Result::Skipped);
            QCOMPARE(tail, (QStringList{QStringLiteral("Error: fail to read the file: %1")
                                            .arg(path),
                                        QStringLiteral("<skip>")}));
        }
    }

    void aLinkToAnInputIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the SEG-Y file") << QString();
        QTest::newRow("its index") << QStringLiteral(".index");
        QTest::newRow("its geometry file") << QStringLiteral(".geo");
        QTest::newRow("another card's SEG-Y file") << QStringLiteral("-2.sgy");
        QTest::newRow("an earlier card's YDF file") << QStringLiteral("-1.ydf");
    }

    void aLinkToAnInputIsRefused()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture f = makeFixture({1, 2000, 4, 3}, path);
        QVERIFY(f.segy.write(path));
        // Gives the link target content, so that the test can see whether the writer changes it.
        if (!target.isEmpty())
            QVERIFY(writeBytes(path + target, QByteArray("kept")));
        const QByteArray before = readAll(path + target);
        // The output path becomes a symbolic link to one of the writer's inputs or earlier
        // outputs.
        QVERIFY(QFile::link(path + target, f.output.path));
        f.output.otherInputs = QStringList{path + QStringLiteral("-2.sgy")};
        f.output.earlierOutputs = QStringList{path + QStringLiteral("-1.ydf")};
        std::atomic<bool> stop{false};
        Recorder report;
        SeisImportYdfWriter::Result result;
        QVERIFY(!runWriter(f, report, stop, &result));
        QCOMPARE(result.end, SeisImportYdfWriter::Result::Skipped);
        QCOMPARE(report.lines,
                 (QStringList{QStringLiteral("Error: the output file is an input file: %1")
                                  .arg(f.output.path),
                              QStringLiteral("<skip>")}));
        // The target keeps its bytes, and the output path is still the link.
        QCOMPARE(readAll(path + target), before);
        QVERIFY(QFileInfo(f.output.path).isSymLink());
    }

    void aFailedWriteLeavesTheOlderFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("line.sgy"));
        Fixture f = makeFixture(FailingCase, path);
        QVERIFY(f.segy.write(path));
        const QByteArray older("an older conversion");
        QVERIFY(writeBytes(f.output.path, older));
        // The write fails in a separate process that reruns this test binary with writeChild under
        // a file-size limit. The path passed in the environment tells the child which SEG-Y file
        // to use.
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KV_YDF_WRITE_CHILD"), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("TestSeisImportYdfWriter"), QStringLiteral("writeChild")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        // On failure the child's merged output is printed.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        QVERIFY2(output.contains(QStringLiteral("Error: fail to write the file: %1")
                                     .arg(f.output.path).toUtf8()),
                 output.constData());
        // After the child's failed write, the older output is still in place and the directory
        // holds no extra file.
        QCOMPARE(readAll(f.output.path), older);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    //! The child of aFailedWriteLeavesTheOlderFile: the writer under a file-size limit. In
    //! the class's own run it has nothing to do, and passes rather than show as skipped.
    void writeChild()
    {
        // Empty in a normal run of the class, so the slot returns at once and passes.
        const QString path = qEnvironmentVariable("KV_YDF_WRITE_CHILD");
        if (path.isEmpty())
            return;
        Fixture f = makeFixture(FailingCase, path);
        // The writer's output must fail to fit under a 2048-byte limit.
        const KvFileSizeLimit limit(2048);
        QVERIFY(limit.isSet());
        Recorder report;
        std::atomic<bool> stop{false};
        SeisImportYdfWriter::Result result;
        QVERIFY(!runWriter(f, report, stop, &result));
        QCOMPARE(result.end, SeisImportYdfWriter::Result::Skipped);
        for (const QString &line : qAsConst(report.lines))
            qInfo("%s", qPrintable(line));
        QVERIFY(report.lines.contains(QStringLiteral("<skip>")));
    }

    void sizeTextAndSummary_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0 bytes (0 bytes) ");
        // 1024 bytes still shows as bytes; above 1024 the text moves to KB with two decimals. For
        // example, 1234567 / 1048576 = 1.177, shown as 1.18 MB. TB is the largest unit, so 5 PB
        // shows as 5120.00 TB. Every text ends with a space.
        QTest::newRow("1,024 stays bytes")
            << qint64(1024) << QStringLiteral("1,024 bytes (1,024 bytes) ");
        QTest::newRow("1,025") << qint64(1025) << QStringLiteral("1.00 KB (1,025 bytes) ");
        QTest::newRow("MB") << qint64(1234567) << QStringLiteral("1.18 MB (1,234,567 bytes) ");
        QTest::newRow("GB") << qint64(3) * 1024 * 1024 * 1024
                            << QStringLiteral("3.00 GB (3,221,225,472 bytes) ");
        QTest::newRow("TB") << qint64(5) * 1024 * 1024 * 1024 * 1024 * 1024
                            << QStringLiteral("5120.00 TB (5,629,499,534,213,120 bytes) ");
    }

    void sizeTextAndSummary()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(SeisImportYdfWriter::sizeText(bytes), text);
        // The pairs alternate label and value. Counts are grouped by the locale, and the offset
        // range joins its two ends with " - ".
        QCOMPARE(SeisImportYdfWriter::summaryPairs(QStringLiteral("/d/l.sgy_4ms_2byte.ydf"),
                                                   bytes, 4, QStringLiteral("2-byte integer"), 48,
                                                   123456, 1234, 0, 3500),
                 (QStringList{QStringLiteral("Output YDF File"),
                              QStringLiteral("/d/l.sgy_4ms_2byte.ydf"),
                              QStringLiteral("File size"), text,
                              QStringLiteral("Sample rate"), QStringLiteral("4 ms"),
                              QStringLiteral("Data format"), QStringLiteral("2-byte integer"),
                              QStringLiteral("Number of sources"), QStringLiteral("48"),
                              QStringLiteral("Number of traces"), QStringLiteral("123,456"),
                              QStringLiteral("Abandoned traces"), QStringLiteral("1,234"),
                              QStringLiteral("Offset range"), QStringLiteral("0 - 3500")}));
    }
};

KV_TEST_MAIN(TestSeisImportYdfWriter)
#include "TestSeisImportYdfWriter.moc"
