/*
 * Tests the pick-adjusting job, which reads compact first-break files (".cfb") that sit beside
 * SEG-Y files and writes ".cal" files made of a 16-byte header and one 84-byte record per pick.
 * Each test builds its inputs with the KvSegyFile and KvCfbFile fixtures and writes them into a
 * fresh project through writeCard. It then runs the job through KvJobRun and checks the log lines
 * and the output bytes with its own readers. The database lives for the whole test case, while
 * init and cleanup make a new project for each test function, and cleanup fails the test if any
 * "*.cal.*" temporary is left behind. Two tests go below the job run: one calls calibrate directly
 * through CalibrateProbe into a WriteCounter, and the other runs the job in a child process.
 */
#include "KvCfbFile.h"
#include "KvFBFileParser.h"
#include "KvJobRun.h"
#include "KvLittleEndian.h"
#include "KvQuillonTestSupport.h"
#include "KvShotGather.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "OryxCAL.h"
#include "OryxSegy.h"
#include "PickAdjustJob.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <memory>

#include "KvTestRegistry.h"

// The calibration job on compact files and SEG-Y files written byte by byte; every ".cal" is
// read back by hand, field by field.

using SampleValues = QVector<QPair<int, double>>;

namespace {

using KvLittleEndian::get;

// Header definition shared by every project: the channel number is read at byte 21, which is where
// addWords stores it and what the log test expects as "channel_no:  21 4". The coordinate scalar
// is also switched on.
KvTraceHeaderDefine chosenDefine()
{
    KvTraceHeaderDefine define;
    define.pos[KvTraceHeaderDefine::ChannelNo] = 21;
    define.scalar_coord_enabled = true;
    return define;
}

// Gives an empty array when the file cannot be opened, so a missing file fails the later byte
// comparisons instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opens and every byte is written; a short write counts as a failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// get returns a qint64; the cast to quint32 keeps the low 32 bits whatever the sign extension was,
// and memcpy reinterprets those bits as an IEEE float without breaking aliasing rules.
float floatAt(const QByteArray &bytes, int at)
{
    const quint32 bits = quint32(get(bytes, at, 4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// What record i of a ".cal" holds, from the fixture.
struct Expected
{
    // The fields are in the record's own order, and checkRecord reads them at offsets 0 to 72: six
    // int32 fields, four floats, five int32 fields, the float time, the int32 status, two uint16
    // fields and the int32 record number.
    qint32 ffid, channel, offset, gElev, sElev, sDepth;
    float sx, sy, gx, gy;
    qint32 sLine, sStat, gLine, gStat, traceNo;
    float time;
    qint32 status;
    quint16 srT, refT;
    qint32 fbNo;
};

// The header words of trace t in the gathers below (channel at 21, coordinates / 10).
void addWords(KvSegyTrace &trace, int t)
{
    // Trace t gets channel 500 + t and group x 20000 + 250 * t. With scalar -10 the coordinates
    // are divided by 10, so for t = 2 the group x of 20500 is expected as 2050.0 and the source x
    // of 12345 as 1234.5.
    trace.set(21, 4, 500 + t).elevations(100 + t, 200, 3).scalar(-10);
    trace.source(12345, 67890).group(20000 + 250 * t, 67890);
    trace.sourceLineStation(7, 101).groupLineStation(8, 201 + t);
}

Expected expectedFor(const KvShotGather &gather, const KvCfbFile::Record &pick, int i, float time)
{
    // The fields follow the pick's trace, not the record position. traceNo is the 1-based trace
    // (trIndex + 1), while fbNo is the 1-based position i + 1 in the compact file. The time is
    // passed in because it is the calibrated time, not the pick.
    const int t = pick.trIndex;
    return Expected{10, 500 + t, gather.offset(t), 100 + t, 200, 3, 1234.5f, 6789.0f,
                    float((20000 + 250 * t) / 10.0), 6789.0f, 7, 101, 8, 201 + t, t + 1, time,
                    pick.status, quint16(pick.srT), quint16(pick.refT), i + 1};
}

// The checker: its own reads of the 84-byte records.
void checkRecord(const QByteArray &cal, int i, const Expected &e)
{
    // Record i starts after the 16-byte header, so record 2 starts at 16 + 168 = 184. Its last 8
    // bytes, at offsets 76 to 83, must all be zero.
    const int at = 16 + 84 * i;
    const auto i32 = [&](int field) { return qint32(get(cal, at + field, 4)); };
    QCOMPARE(i32(0), e.ffid);
    QCOMPARE(i32(4), e.channel);
    QCOMPARE(i32(8), e.offset);
    QCOMPARE(i32(12), e.gElev);
    QCOMPARE(i32(16), e.sElev);
    QCOMPARE(i32(20), e.sDepth);
    QCOMPARE(floatAt(cal, at + 24), e.sx);
    QCOMPARE(floatAt(cal, at + 28), e.sy);
    QCOMPARE(floatAt(cal, at + 32), e.gx);
    QCOMPARE(floatAt(cal, at + 36), e.gy);
    QCOMPARE(i32(40), e.sLine);
    QCOMPARE(i32(44), e.sStat);
    QCOMPARE(i32(48), e.gLine);
    QCOMPARE(i32(52), e.gStat);
    QCOMPARE(i32(56), e.traceNo);
    QCOMPARE(floatAt(cal, at + 60), e.time);
    QCOMPARE(i32(64), e.status);
    QCOMPARE(quint16(get(cal, at + 68, 2)), e.srT);
    QCOMPARE(quint16(get(cal, at + 70, 2)), e.refT);
    QCOMPARE(i32(72), e.fbNo);
    QCOMPARE(get(cal, at + 76, 8), qint64(0));
}

// A counting output: the size of every write, and the record numbers at its two ends.
class WriteCounter : public QFile
{
public:
    // Opening /dev/null lets every write succeed while the bytes are thrown away, so only the
    // record of each write matters.
    WriteCounter()
        : QFile(QStringLiteral("/dev/null"))
    {
    }
    struct Write
    {
        qint64 bytes;
        qint32 firstFbNo;
        qint32 lastFbNo;
    };
    // Each entry is one call to writeData. The caller must open the device Unbuffered so that each
    // write by the job arrives here as one call.
    QVector<Write> writes;

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        // Writes shorter than one record are passed on but not recorded. For longer ones, the fbNo
        // field at offset 72 of the first and the last record shows which records the chunk
        // covers.
        if (len >= 84) {
            const QByteArray first(data, 84);
            const QByteArray last(data + len - 84, 84);
            writes << Write{len, qint32(get(first, 72, 4)), qint32(get(last, 72, 4))};
        }
        // Returning the base result keeps the full length as the write count, so the job sees
        // every write succeed.
        return QFile::writeData(data, len);
    }
};

class CalibrateProbe : public PickAdjustJob
{
public:
    // Built from default settings, since only calibrate is used. The using-declaration below puts
    // calibrate under public access, so a test can call it without a job run.
    CalibrateProbe()
        : PickAdjustJob(PickAdjustSettings())
    {
    }
    using PickAdjustJob::calibrate;
};

} // namespace

// Each test slot writes its own cards into the project made by init and runs a new PickAdjustJob
// on them.
class TestPickAdjustJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void calibratesAShotGather_data();
    void calibratesAShotGather();
    void logOfACard();
    void picks_data();
    void picks();
    void cards_data();
    void cards();
    void progressLines_data();
    void progressLines();
    void recordsAreWrittenTwoMillionAtATime();
    void stopDuringACardKeepsTheOlderFile();
    void failedWriteKeepsTheOlderFile();

private:
    //! One card: "<name>.sgy" with its index and "<name>.sgy.cfb"; settings for it.
    PickAdjustSettings writeCard(const QString &name, const KvSegyFile &segy,
                                 const KvCfbFile &cfb, bool index = true) const;

    // Created once in initTestCase and shared by every test.
    std::unique_ptr<KvTestDatabase> m_database;
    // Made again for each test function by init and released by cleanup.
    std::unique_ptr<KvTestProject> m_project;
};

void TestPickAdjustJob::initTestCase()
{
    // The base library is started before the database is created. If the database is not ready,
    // QVERIFY fails here and no test function runs.
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestPickAdjustJob::cleanupTestCase()
{
    m_database.reset();
}

void TestPickAdjustJob::init()
{
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("Calibrate"),
                                                chosenDefine());
    QVERIFY(m_project->isOpen());
}

void TestPickAdjustJob::cleanup()
{
    // No temporary output is left beside any ".cal".
    const QStringList left = QDir(m_project->dataPath())
                                 .entryList({QStringLiteral("*.cal.*")}, QDir::Files);
    // The listing is taken while the project still exists. The project is reset before the
    // comparison because a failed QCOMPARE returns at once and would otherwise leave it held.
    m_project.reset();
    QCOMPARE(left, QStringList());
}

PickAdjustSettings TestPickAdjustJob::writeCard(const QString &name, const KvSegyFile &segy,
                                                const KvCfbFile &cfb, bool index) const
{
    // On any failed write this returns default settings with an empty cfbNames, which is how
    // callers find out; the index written is 16 zero bytes. The SEG-Y names are composed from the
    // compact names first, and the output names come after them.
    const QString segyPath = m_project->filePath(name + QStringLiteral(".sgy"));
    PickAdjustSettings settings;
    if (!segy.write(segyPath) || !cfb.write(segyPath + QStringLiteral(".cfb")))
        return settings;
    if (index && !writeBytes(segyPath + QStringLiteral(".index"), QByteArray(16, '\0')))
        return settings;
    settings.cfbNames << segyPath + QStringLiteral(".cfb");
    settings.composeSegyFiles();
    settings.composeOutputFiles();
    return settings;
}

void TestPickAdjustJob::calibratesAShotGather_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("pickingUs");
    QTest::addColumn<int>("polarity");
    QTest::addColumn<double>("lobeMs"); // the Ricker's side lobe before its peak, on the grid
    // In each row the picking interval is a whole number of sample intervals. For negative
    // polarity the expected time is the lobe 13 ms before the peak, or 13.5 ms at 1500 us where
    // the grid holds no 13.
    QTest::newRow("1000 us, positive") << 1000 << 4000 << 1 << 0.0;
    QTest::newRow("1000 us, negative") << 1000 << 4000 << -1 << 13.0;
    QTest::newRow("1000 us, polarity 0 is negative") << 1000 << 4000 << 0 << 13.0;
    QTest::newRow("250 us, positive") << 250 << 2000 << 1 << 0.0;
    QTest::newRow("1500 us, positive") << 1500 << 6000 << 1 << 0.0;
    QTest::newRow("1500 us, negative") << 1500 << 6000 << -1 << 13.5;
}

void TestPickAdjustJob::calibratesAShotGather()
{
    QFETCH(int, intervalUs);
    QFETCH(int, pickingUs);
    QFETCH(int, polarity);
    QFETCH(double, lobeMs);
    KvShotGather gather;
    gather.intervalUs = intervalUs;
    // Every trace lasts 700 ms: 700 samples at 1000 us, 2800 at 250 us and 466 at 1500 us.
    gather.samples = 700000 / intervalUs;
    KvSegyFile segy = gather.segy();
    for (int t = 0; t < gather.traces; ++t)
        addWords(segy.traces[t], t);

    KvCfbFile cfb;
    cfb.sampleRate = qint16(pickingUs);
    cfb.pickPol = qint16(polarity);
    cfb.absMinOff = 25;
    cfb.absMaxOff = 1200;
    QVector<float> times;
    // With 4000 us picking at 1000 us sampling, step is 2, so the picks start up to 2 samples
    // early or late.
    const int step = pickingUs / intervalUs / 2; // picks up to this many samples off
    for (int i = 0; i < gather.traces; ++i) {
        KvCfbFile::Record r;
        // Trace order is mixed by stepping 7 at a time, so output records must follow pick order
        // and not trace order.
        r.trIndex = (i * 7) % gather.traces;
        const double target = gather.arrival(r.trIndex) - lobeMs;
        // off cycles from -step to +step; with step 2 it runs -2, -1, 0, 1, 2. A target of 300 ms
        // with off -2 then gives pickTime 298.
        const int off = (i % (2 * step + 1)) - step;
        r.pickTime = qint16(std::floor(target + off * intervalUs / 1000.0));
        // Status cycles -1, 0, 1, 2 and must be copied unchanged.
        r.status = qint16(i % 4 - 1);
        // 40000 + i does not fit in qint16, so it is stored as a negative number; read back as
        // quint16 it returns to 40000 + i, which tests that the field is carried as unsigned.
        r.srT = qint16(40000 + i);
        r.refT = qint16(3 * i);
        cfb.records << r;
        // Every pick, however far off, must come out at exactly this target.
        times << float(target);
    }
    const PickAdjustSettings settings = writeCard(QStringLiteral("shot"), segy, cfb);
    QVERIFY(!settings.cfbNames.isEmpty());
    KvJobRun run(new PickAdjustJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QString cal = settings.calNames.first();
    QVERIFY2(run.log().contains(QStringLiteral("Output FB file: ") + cal),
             qPrintable(run.log().join('\n')));

    const QByteArray bytes = readAll(cal);
    QCOMPARE(bytes.size(), 16 + 84 * gather.traces);
    // The header holds the record count, the polarity as given (0 stays 0), and the two offsets
    // from the compact file.
    QCOMPARE(get(bytes, 0, 4), qint64(gather.traces));
    QCOMPARE(get(bytes, 4, 4), qint64(polarity));
    QCOMPARE(get(bytes, 8, 4), qint64(25));
    QCOMPARE(get(bytes, 12, 4), qint64(1200));
    for (int i = 0; i < gather.traces; ++i)
        checkRecord(bytes, i, expectedFor(gather, cfb.records.at(i), i, times.at(i)));

    // The system's two readers of the format see the same values.
    QFile file(cal);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxCAL reader(&file);
    QVERIFY(reader.isValid());
    QCOMPARE(reader.fbNum(), gather.traces);
    QCOMPARE(reader.polarity(), polarity);
    KvFBFileParser parser(cal);
    QCOMPARE(parser.totalFirstBreak(), gather.traces);
    for (int i = 0; i < gather.traces; ++i) {
        const Expected e = expectedFor(gather, cfb.records.at(i), i, times.at(i));
        const calRec r = reader.fetchCalRec(i);
        QCOMPARE(r.ffid, e.ffid);
        QCOMPARE(r.channel, e.channel);
        QCOMPARE(r.group_x, e.gx);
        QCOMPARE(r.g_stat, e.gStat);
        QCOMPARE(r.trace_no, e.traceNo);
        QCOMPARE(r.pick_t, e.time);
        QCOMPARE(r.status, e.status);
        QCOMPARE(quint16(r.sr_t), e.srT);
        // The OryxCAL reader exposes the record number as reserved.
        QCOMPARE(r.reserved, e.fbNo);
        KvFBDefine d;
        QVERIFY(parser.getFirstBreakInfo(i, d));
        QCOMPARE(d.trace_id.ffid, e.ffid);
        QCOMPARE(d.trace_id.offset, e.offset);
        // The parser counts trace numbers from 0, so its value is one less than the record's.
        QCOMPARE(d.trace_id.trace_no, e.traceNo - 1);
        QCOMPARE(d.source_x, e.sx);
        QCOMPARE(d.fb_time, e.time);
        QCOMPARE(d.status, e.status);
        QCOMPARE(quint16(d.sr_t), e.srT);
        QCOMPARE(quint16(d.ref_t), e.refT);
        QCOMPARE(d.fbid, e.fbNo);
    }
}

void TestPickAdjustJob::logOfACard()
{
    KvShotGather gather;
    gather.traces = 2;
    // Two traces of 100 samples with picks at 43 and 55 ms are enough to produce each log section.
    gather.samples = 100;
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    cfb.pickPol = 1;
    cfb.absMinOff = 25;
    cfb.absMaxOff = 50;
    cfb.records = {{0, 43, 0, 0, 0}, {1, 55, 0, 0, 0}};
    PickAdjustSettings settings = writeCard(QStringLiteral("log"), gather.segy(), cfb);
    settings.customizedStr = QStringLiteral("v 2");
    // The output names must be composed again after the custom string is set. The space in "v 2"
    // is gone in the name "log.sgy_v2.cal".
    settings.composeOutputFiles();
    const QString cfbPath = settings.cfbNames.first();
    const QString segyPath = settings.segyNames.first();
    const QString cal = settings.calNames.first();
    QCOMPARE(cal, m_project->filePath(QStringLiteral("log.sgy_v2.cal")));
    auto *job = new PickAdjustJob(settings);
    // The task name is the first compact file followed by " ...".
    QCOMPARE(job->taskName(), QStringLiteral("PickAdjust: ") + cfbPath + QStringLiteral(" ..."));
    KvJobRun run(job, m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    QStringList log;
    for (const QString &line : run.log())
        log << line.trimmed();
    const QStringList head{
        "<date time>", "", "$$$$$$$$$______ Calibrate CFB ______$$$$$$$$$", "",
        "User Settings ------------------------------", "", "Custom String: v 2", "",
        "SEGY trace header definition-----------------", "ffid:   9 4", "channel_no:  21 4"};
    QCOMPARE(log.mid(0, head.size()), head);
    // The card section is found by its title, because the lines of the header definition before it
    // are not all listed in head.
    const int cards = log.indexOf(QStringLiteral("Job cards --------------------------------"));
    QVERIFY(cards > 0);
    const QStringList rest{"Job cards --------------------------------",
                           "1",
                           cfbPath,
                           segyPath,
                           "| " + cal,
                           "",
                           "Number of job cards: 1",
                           "",
                           "-----Job no.: 1 / 1",
                           "CFB file: " + cfbPath,
                           "Number of FBs: 2",
                           "Picking interval: 4 ms",
                           "FB polarity: positive",
                           "Min. offset: 25",
                           "Max. offset: 50",
                           "",
                           "Segy file: " + segyPath};
    QCOMPARE(log.mid(cards, rest.size()), rest);
    const QStringList tail{"Number of traces: 2",
                           "",
                           "Start calibrating, please wait ...",
                           "",
                           "Output FB file: " + cal,
                           "",
                           "The jobs of calibrating FB finished.",
                           "<date time>"};
    // The last lines are checked from the end, because the card's own lines come between.
    QCOMPARE(log.mid(log.size() - tail.size()), tail);
    // The log file is named after the job.
    QVERIFY(QFileInfo(run.logFile()).fileName().startsWith(QStringLiteral("PickAdjust_")));
}

void TestPickAdjustJob::picks_data()
{
    // One trace of zeros but for the samples given, and after it a trace whose header starts
    // with a huge float, which a window running past the last sample would find.
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<SampleValues>("values");
    QTest::addColumn<int>("pickingUs");
    QTest::addColumn<int>("polarity");
    QTest::addColumn<int>("pickTime");
    QTest::addColumn<float>("time");
    using V = SampleValues;
    // Ratio 4 (4000 / 1000) lets the search reach 4 samples either side of the pick at sample 120.
    // The 9s at 115 and 125 lie outside, so the 5 at 116 or at 124 wins.
    QTest::newRow("ratio 4 reaches sample 116") << 1000 << V{{115, 9}, {116, 5}, {125, 9}}
                                                << 4000 << 1 << 120 << 116.0f;
    QTest::newRow("ratio 4 reaches sample 124") << 1000 << V{{115, 9}, {124, 5}, {125, 9}}
                                                << 4000 << 1 << 120 << 124.0f;
    // 3999 / 2000 truncates to ratio 1, and the pick comes back as 37 even with a 9 at 40 ms.
    QTest::newRow("ratio 1 keeps the pick") << 2000 << V{{20, 9}} << 3999 << 1 << 37 << 37.0f;
    QTest::newRow("ratio 0 keeps the pick") << 1000 << V{{40, 9}} << 500 << 1 << 37 << 37.0f;
    QTest::newRow("a pick at 0 ms") << 1000 << V{{2, 9}} << 4000 << 1 << 0 << 0.0f;
    // A negative pick comes back as 0 ms.
    QTest::newRow("a pick below 0 ms") << 1000 << V{{2, 9}} << 4000 << 1 << -5 << 0.0f;
    // Here ratio 4 on a 2 ms grid puts the 9 at 4 ms inside the reach of a 1 ms pick, yet the row
    // expects 0 ms.
    QTest::newRow("a pick in the first interval") << 2000 << V{{2, 9}} << 8000 << 1 << 1 << 0.0f;
    // The trace holds 200 samples, 0 to 199. A pick at 198 looks no further than 199 and finds the
    // 4 there.
    QTest::newRow("near the end the window stops at the last sample")
        << 1000 << V{{197, 3}, {199, 4}} << 4000 << 1 << 198 << 199.0f;
    // A pick at 202 ms still reaches back to 198 and 199, where the 5 beats the 4.
    QTest::newRow("a window partly past the end") << 1000 << V{{198, 5}, {199, 4}} << 4000 << 1
                                                  << 202 << 198.0f;
    // At 210 no sample is within reach, so the pick is kept.
    QTest::newRow("a window wholly past the end keeps the pick")
        << 1000 << V{{199, 4}} << 4000 << 1 << 210 << 210.0f;
    QTest::newRow("two equal maxima: the earlier") << 1000 << V{{118, 7}, {122, 7}} << 4000 << 1
                                                   << 120 << 118.0f;
    QTest::newRow("all negative: the least negative")
        << 1000 << V{{116, -3}, {117, -3}, {118, -3}, {119, -2}, {120, -3}, {121, -3},
                     {122, -3}, {123, -3}, {124, -3}}
        << 4000 << 1 << 120 << 119.0f;
    // One positive peak and two negative ones: polarity 1 picks the 8 at 119, and any other
    // polarity picks the -6 at 121.
    const V both{{119, 8}, {121, -6}, {123, -5}};
    QTest::newRow("polarity 1: the largest") << 1000 << both << 4000 << 1 << 120 << 119.0f;
    QTest::newRow("polarity -1: the most negative") << 1000 << both << 4000 << -1 << 120 << 121.0f;
    QTest::newRow("polarity -2 as -1") << 1000 << both << 4000 << -2 << 120 << 121.0f;
    QTest::newRow("polarity 0 as -1") << 1000 << both << 4000 << 0 << 120 << 121.0f;
    // A 30 ms pick is sample 120 at 250 us, and ratio 4 reaches sample 123, which is 123 * 0.25 =
    // 30.75 ms.
    QTest::newRow("250 us: quarter milliseconds") << 250 << V{{123, 9}} << 1000 << 1 << 30
                                                  << 30.75f;
    // A 30 ms pick is sample 20 at 1500 us; the 9 at sample 22 is 22 * 1.5 = 33 ms.
    QTest::newRow("1500 us: sample times, not indexes") << 1500 << V{{22, 9}} << 6000 << 1 << 30
                                                        << 33.0f;
}

void TestPickAdjustJob::picks()
{
    QFETCH(int, intervalUs);
    QFETCH(SampleValues, values);
    QFETCH(int, pickingUs);
    QFETCH(int, polarity);
    QFETCH(int, pickTime);
    QFETCH(float, time);
    KvSegyFile segy;
    // Format code 5 is IEEE float in SEG-Y.
    segy.format = 5;
    segy.interval = intervalUs;
    KvSegyTrace trace;
    trace.samples = QVector<double>(200, 0.0);
    for (const auto &value : values)
        trace.samples[value.first] = value.second;
    KvSegyTrace after;
    // Every sample of the trace after is 1e30, so any read past the first trace's 200 samples
    // would find a larger value there.
    after.set(1, 4, 0x7f000000).withSamples(QVector<double>(200, 1e30));
    segy.traces = {trace, after};
    KvCfbFile cfb;
    cfb.sampleRate = qint16(pickingUs);
    cfb.pickPol = qint16(polarity);
    // A single pick on trace 0 with no status or times.
    cfb.records = {{0, qint16(pickTime), 0, 0, 0}};
    const PickAdjustSettings settings = writeCard(QStringLiteral("picks"), segy, cfb);
    KvJobRun run(new PickAdjustJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    const QByteArray cal = readAll(settings.calNames.first());
    // 100 bytes is the header plus one record.
    QVERIFY2(cal.size() == 100, qPrintable(run.log().join('\n')));
    // The time field is at offset 60 of the first record.
    QCOMPARE(floatAt(cal, 16 + 60), time);
}

void TestPickAdjustJob::cards_data()
{
    // error: the card's error line, "@" for the data folder; empty: the card completes.
    // skipped: followed by "The present job will be skipped!", else by the lines of a card
    // whose output was dropped.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("skipped");
    // An empty card, the trace index rows and all other rows are told apart by skipped: an empty
    // card completes with a header only, and only the trace index errors come after output has
    // begun.
    QTest::newRow("no records") << "empty" << "" << false;
    QTest::newRow("no SEG-Y name") << "no segy name"
                                   << "Error: there is no segy file for FB calibration!" << true;
    QTest::newRow("no compact file") << "no cfb" << "Error: fail to open the file: @c.sgy.cfb"
                                     << true;
    QTest::newRow("a record counted too many")
        << "count+1" << "Error: the file is not complete: @c.sgy.cfb" << true;
    QTest::newRow("a byte after the records")
        << "trailing" << "Error: the file is not complete: @c.sgy.cfb" << true;
    QTest::newRow("2^30 records in 16 bytes")
        << "absurd" << "Error: the file is not complete: @c.sgy.cfb" << true;
    QTest::newRow("-2^30 records in 16 bytes")
        << "negative" << "Error: the file is not complete: @c.sgy.cfb" << true;
    QTest::newRow("no SEG-Y file") << "no segy" << "Error: fail to open the file: @c.sgy" << true;
    QTest::newRow("no index") << "no index" << "Error: fail to open the file: @c.sgy.index"
                              << true;
    QTest::newRow("format code 2")
        << "format 2" << "Error: the sample format code 2 is not supported!" << true;
    QTest::newRow("format code 4")
        << "format 4" << "Error: the sample format code 4 is not supported!" << true;
    QTest::newRow("format code 6")
        << "format 6" << "Error: the sample format code 6 is not supported!" << true;
    // Nothing to calibrate in: the picks would come back unchanged, reported written.
    QTest::newRow("a SEG-Y interval of 0")
        << "interval 0" << "Error: the sample interval is 0 or below: @c.sgy" << true;
    QTest::newRow("a negative SEG-Y interval")
        << "interval -1000" << "Error: the sample interval is 0 or below: @c.sgy" << true;
    QTest::newRow("a picking interval of 0")
        << "picking 0" << "Error: the picking interval is 0 or below: @c.sgy.cfb" << true;
    QTest::newRow("a negative picking interval")
        << "picking -4000" << "Error: the picking interval is 0 or below: @c.sgy.cfb" << true;
    QTest::newRow("output is a folder")
        << "cal folder" << "Error: fail to create the file: @c.sgy.cal" << true;
    QTest::newRow("output is the compact file")
        << "cal is input" << "Error: the output file is an input file: @c.sgy.cal" << true;
    QTest::newRow("output links to the SEG-Y file")
        << "cal links c.sgy" << "Error: the output file is an input file: @c.sgy.cal" << true;
    QTest::newRow("output links to the SEG-Y index")
        << "cal links c.sgy.index" << "Error: the output file is an input file: @c.sgy.cal"
        << true;
    QTest::newRow("a trace index past the end")
        << "past end" << "Error: the trace index 3 is not in the SEGY file!" << false;
    QTest::newRow("a negative trace index")
        << "negative index" << "Error: the trace index -1 is not in the SEGY file!" << false;
}

void TestPickAdjustJob::cards()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(bool, skipped);
    // For the "format N" kinds the code is the text after "format "; every other kind uses code 5.
    KvSegyFile segy = KvSegyFile::regular(kind.startsWith("format") ? kind.mid(7).toInt() : 5,
                                          3, 50);
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    cfb.pickPol = -1;
    cfb.absMinOff = 7;
    cfb.absMaxOff = 9;
    if (kind != QLatin1String("empty"))
        cfb.records = {{0, 20, 0, 0, 0}, {2, 30, 0, 0, 0}};
    if (kind == QLatin1String("count+1"))
        cfb.fbNum = 3;
    if (kind == QLatin1String("trailing"))
        cfb.trailing = QByteArray(1, '\0');
    if (kind == QLatin1String("absurd") || kind == QLatin1String("negative")) {
        cfb.records.clear();
        // The record count in the header is ±2^30 with no records after it, so the file is 16
        // bytes against the count.
        cfb.fbNum = kind == QLatin1String("absurd") ? (1 << 30) : -(1 << 30);
    }
    if (kind.startsWith(QLatin1String("interval ")))
        segy.interval = kind.mid(9).toInt();
    if (kind.startsWith(QLatin1String("picking ")))
        cfb.sampleRate = qint16(kind.mid(8).toInt());
    if (kind == QLatin1String("past end"))
        cfb.records[1].trIndex = 3;
    if (kind == QLatin1String("negative index"))
        cfb.records[1].trIndex = -1;
    PickAdjustSettings settings =
        writeCard(QStringLiteral("c"), segy, cfb, kind != QLatin1String("no index"));
    QVERIFY(!settings.cfbNames.isEmpty());
    const QString folder = m_project->dataPath() + QLatin1Char('/');
    if (kind == QLatin1String("no segy name")) {
        // Without the ".sgy.cfb" ending, composing gives no SEG-Y name.
        QVERIFY(QFile::rename(settings.cfbNames.first(), folder + "c.cfb"));
        settings.cfbNames = QStringList{folder + "c.cfb"};
        settings.composeSegyFiles();
        settings.composeOutputFiles();
    }
    // A compact file named "*.cal": without a custom string its output takes its own name.
    if (kind == QLatin1String("cal is input")) {
        QVERIFY(QFile::rename(settings.cfbNames.first(), folder + "c.sgy.cal"));
        settings.cfbNames = QStringList{folder + "c.sgy.cal"};
        settings.composeSegyFiles();
        settings.composeOutputFiles();
        QCOMPARE(settings.calNames, settings.cfbNames);
    }
    // Taken after any renaming, since composeOutputFiles can change it.
    const QString cal = settings.calNames.first();
    if (kind == QLatin1String("no cfb"))
        QVERIFY(QFile::remove(settings.cfbNames.first()));
    if (kind == QLatin1String("no segy"))
        QVERIFY(QFile::remove(settings.segyNames.first()));
    // What the output path must hold after the run: an older ".cal", or the input itself.
    QByteArray older("an older .cal");
    if (kind == QLatin1String("cal is input"))
        older = cfb.bytes();
    if (kind.startsWith(QLatin1String("cal links "))) {
        // The output path becomes a symbolic link to an input, so older is that input's content
        // read through the link.
        QVERIFY(QFile::link(folder + kind.mid(10), cal));
        older = readAll(cal);
    }
    if (kind == QLatin1String("cal folder"))
        QVERIFY(QDir().mkdir(cal));
    else if (kind != QLatin1String("cal is input") && !kind.startsWith(QLatin1String("cal links")))
        QVERIFY(writeBytes(cal, older));

    // The inputs as they were, to compare after the run.
    QHash<QString, QByteArray> inputs;
    // value(0) gives an empty string when there is no SEG-Y name, and isFile skips that path along
    // with any removed files.
    for (const QString &input : {settings.cfbNames.first(), settings.segyNames.value(0),
                                 settings.segyNames.value(0) + QStringLiteral(".index")}) {
        if (QFileInfo(input).isFile())
            inputs.insert(input, readAll(input));
    }

    KvJobRun run(new PickAdjustJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    for (auto input = inputs.constBegin(); input != inputs.constEnd(); ++input)
        QCOMPARE(readAll(input.key()), input.value());
    const QStringList log = run.log();
    const QString dump = log.join('\n');
    // Every run ends with the same two lines, even when its card fails.
    QCOMPARE(log.mid(log.size() - 2),
             (QStringList{"The jobs of calibrating FB finished.", "<date time>"}));
    if (error.isEmpty()) {
        QVERIFY2(log.contains("Output FB file: " + cal), qPrintable(dump));
        // The header alone: 0 records, polarity -1 widened, the two offsets.
        QCOMPARE(readAll(cal), QByteArray::fromHex("00000000" "ffffffff" "07000000" "09000000"));
        return;
    }
    // Each "@" is replaced by the data folder with its trailing slash.
    const int at = log.indexOf(QString(error).replace('@', folder));
    QVERIFY2(at > 0, qPrintable(dump));
    if (skipped) {
        QCOMPARE(log.at(at + 1), QStringLiteral("The present job will be skipped!"));
        // A skipped card never started its output, so no deletion is logged.
        QVERIFY(log.filter(QStringLiteral("is deleted")).isEmpty());
    } else {
        QCOMPARE(log.mid(at + 1, 3),
                 (QStringList{"", "The incomplete output file " + cal + " is deleted.", ""}));
    }
    // A failed card is never reported as written.
    QVERIFY(log.filter(QStringLiteral("Output FB file")).isEmpty());
    if (kind != QLatin1String("cal folder"))
        QCOMPARE(readAll(cal), older);
    else
        QVERIFY(QFileInfo(cal).isDir());
}

void TestPickAdjustJob::progressLines_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("percent");
    // 499,999 records log the plain start line and no percent lines.
    QTest::newRow("499,999") << 499999 << "Start calibrating, please wait ..." << QStringList{};
    QStringList tens;
    for (int p = 10; p <= 100; p += 10)
        tens << QStringLiteral("__%1%").arg(p);
    // 500,000 records log the other start line followed by ten lines, from "__10%" to "__100%".
    QTest::newRow("500,000") << 500000 << "Start calibrating ......" << tens;
}

void TestPickAdjustJob::progressLines()
{
    QFETCH(int, records);
    QFETCH(QString, start);
    QFETCH(QStringList, percent);
    KvCfbFile cfb;
    cfb.sampleRate = 1000;
    // Every record picks 5 ms on trace 0 of a one-trace file.
    cfb.records.fill({0, 5, 0, 0, 0}, records);
    const PickAdjustSettings settings =
        writeCard(QStringLiteral("many"), KvSegyFile::regular(5, 1, 10), cfb);
    KvJobRun run(new PickAdjustJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    const QStringList log = run.log();
    const int at = log.indexOf(start);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    // The percent lines are exactly these, in this order.
    QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^__\\d+%$"))), percent);
    // They come straight after the start line.
    QCOMPARE(log.mid(at + 1, percent.size()), percent);
    // The count is widened to 64 bits before the multiplication.
    QCOMPARE(QFileInfo(settings.calNames.first()).size(), 16 + 84 * qint64(records));
}

void TestPickAdjustJob::recordsAreWrittenTwoMillionAtATime()
{
    // One more record than two buffers, which makes a third, one-record write.
    const int records = 2 * PickAdjustJob::BufferRecords + 1;
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    cfb.records.fill({0, 5, 0, 0, 0}, records);
    const PickAdjustSettings settings =
        writeCard(QStringLiteral("big"), KvSegyFile::regular(5, 1, 10), cfb);
    QFile cfbFile(settings.cfbNames.first());
    QFile segyFile(settings.segyNames.first());
    QVERIFY(cfbFile.open(QIODevice::ReadOnly) && segyFile.open(QIODevice::ReadOnly));
    OryxSegy segy(&segyFile);
    WriteCounter output;
    // Unbuffered, so each write by calibrate arrives at writeData as one call.
    QVERIFY(output.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    CalibrateProbe job;
    const std::atomic<bool> stop{false};
    // calibrate is called directly, without a job run or log, and with a stop flag that stays
    // false.
    QVERIFY(job.calibrate(cfbFile, records, 1, 4000, segy, segyFile, output, stop));
    QCOMPARE(output.writes.size(), 3);
    // Each full write is 2,000,000 records, which is 168,000,000 bytes.
    QCOMPARE(output.writes.at(0).bytes, 84 * qint64(2000000));
    QCOMPARE(output.writes.at(1).bytes, 84 * qint64(2000000));
    QCOMPARE(output.writes.at(2).bytes, qint64(84));
    QCOMPARE(output.writes.at(0).firstFbNo, 1);
    QCOMPARE(output.writes.at(0).lastFbNo, 2000000);
    // Record numbers continue across buffers instead of starting again.
    QCOMPARE(output.writes.at(1).firstFbNo, 2000001);
    QCOMPARE(output.writes.at(1).lastFbNo, 4000000);
    QCOMPARE(output.writes.at(2).firstFbNo, 4000001);
}

void TestPickAdjustJob::stopDuringACardKeepsTheOlderFile()
{
    KvCfbFile big;
    big.sampleRate = 4000;
    // 3,000,000 records is above the 500,000 at which percent lines are logged, so "__10%"
    // appears.
    big.records.fill({0, 5, 0, 0, 0}, 3000000);
    PickAdjustSettings settings =
        writeCard(QStringLiteral("big"), KvSegyFile::regular(5, 1, 10), big);
    const PickAdjustSettings next =
        writeCard(QStringLiteral("next"), KvSegyFile::regular(5, 1, 10), KvCfbFile());
    // A second card is added, and composing again gives both cards their SEG-Y and output names.
    settings.cfbNames << next.cfbNames;
    settings.composeSegyFiles();
    settings.composeOutputFiles();
    const QByteArray older("an older .cal");
    QVERIFY(writeBytes(settings.calNames.first(), older));
    KvJobRun run(new PickAdjustJob(settings), m_project->logFolder());
    // The run is stopped when this line is logged, during the first card.
    run.stopAt(QStringLiteral("__10%"));
    QVERIFY(run.run());
    QVERIFY(run.stopped());
    QCOMPARE(run.status(), KvAbstractJob::Aborted);
    const QStringList log = run.log();
    const QString cal = settings.calNames.first();
    const int at = log.indexOf(QStringLiteral("The job was aborted by the user."));
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    // The abort is logged, the partial output is deleted, and the run closes with the usual two
    // lines.
    QCOMPARE(log.mid(at - 1),
             (QStringList{"", "The job was aborted by the user.", "",
                          "The incomplete output file " + cal + " is deleted.", "",
                          "The jobs of calibrating FB finished.", "<date time>"}));
    // The second card's "Job no.: 2 / 2" line never appears.
    QVERIFY(log.filter(QStringLiteral("2 / 2")).isEmpty());
    // The older file is back at the first output path.
    QCOMPARE(readAll(cal), older);
    // The second card made no output.
    QVERIFY(!QFile::exists(settings.calNames.at(1)));
}

void TestPickAdjustJob::failedWriteKeepsTheOlderFile()
{
    // The job runs in a child process held to 32 KiB a file; its output needs 84 KB.
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    // 1000 records make 16 + 84,000 bytes, more than the 32,768-byte limit.
    cfb.records.fill({1, 20, 0, 0, 0}, 1000);
    const PickAdjustSettings settings =
        writeCard(QStringLiteral("limit"), KvSegyFile::regular(5, 3, 50), cfb);
    const QString cal = settings.calNames.first();
    const QByteArray older("an older .cal");
    QVERIFY(writeBytes(cal, older));
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child's HOME is a temporary folder that is removed with home.
    env.insert(QStringLiteral("HOME"), home.path());
    child.setProcessEnvironment(env);
    // The child is started with the file size limit and the compact file.
    child.start(QStringLiteral(PICKADJUST_CHILD),
                {QStringLiteral("32768"), settings.cfbNames.first()});
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    // The failed write must be handled inside the job: the child still exits normally with code 0.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(out + child.readAllStandardError()));
    // The child's standard output is the job log.
    const QStringList log = out.split(QLatin1Char('\n'));
    const int at = log.indexOf(QStringLiteral("Error: fail to write the file: ") + cal);
    QVERIFY2(at > 0, qPrintable(out));
    QCOMPARE(log.mid(at + 1, 3),
             (QStringList{"", "The incomplete output file " + cal + " is deleted.", ""}));
    // The older ".cal" is back in place.
    QCOMPARE(readAll(cal), older);
}

KV_TEST_MAIN(TestPickAdjustJob)
#include "TestPickAdjustJob.moc"
