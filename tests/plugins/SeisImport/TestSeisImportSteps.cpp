/*
 * Exercises the import card's layout, FFID-run and geometry steps on SEG-Y, index and geometry
 * files written byte by byte into a fresh temporary folder. Each test writes its files, opens the
 * SEG-Y through OryxSegy, calls one SeisImportSteps function and compares the returned StepEnd,
 * the card's fields and the lines a Recorder collected. The geometry tests first call
 * openThreeShots, which builds the thirty-trace, three-shot file with its index and fills
 * card.runs. prepareGeometry then checks a geometry file against those runs, or builds one from
 * them. The caller owns the OryxSegy that openThreeShots returns and must keep its QFile open
 * while it is used.
 */
#include "KvSegyFile.h"
#include "KvShrunkFile.h"
#include "OryxSegy.h"
#include "SeisImportReport.h"
#include "SeisImportSteps.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

#include "KvTestRegistry.h"

// The card's steps on files written byte by byte: the layout checks of the sampling, the FFID
// runs of the index, and the geometry file reused, refused or built.

namespace {

// Marker that Recorder appends after a skipped card's error, so an expected list shows both the
// message and that the card was skipped, in that order.
const QString Skipped = QStringLiteral("<skipped>");

// Collects every reported line in order; tests compare the whole list, so any extra, missing or
// reordered line fails.
class Recorder : public SeisImportReport
{
public:
    void writeLine(const QString &line) override { lines << line; }
    void skipCard(const QString &error) override { lines << error << Skipped; }
    QStringList lines;
};

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// the same; stopDuringGeometry checks existence separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte of the buffer was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Thirty traces in three shots, FFID 1, 2 and 3; its index, written by hand.
QByteArray threeShotIndex()
{
    QByteArray index;
    for (int i = 0; i < 30; ++i) {
        char record[16];
        // Record i is four little-endian 32-bit words: FFID 1 + i / 10, then 1 + i % 10, zero and
        // i + 1; e.g. i = 13 gives 2, 4, 0, 14. Records 0 to 9, 10 to 19 and 20 to 29 form the
        // three FFID runs, 16 bytes each, 480 bytes in all.
        qToLittleEndian<qint32>(1 + i / 10, record);
        qToLittleEndian<qint32>(1 + i % 10, record + 4);
        qToLittleEndian<qint32>(0, record + 8);
        qToLittleEndian<qint32>(i + 1, record + 12);
        index.append(record, 16);
    }
    return index;
}

// Counts, then 36-byte sources (ffid, line, station, x, y, elevation, depth, four words,
// two marks) and 28-byte receivers (line, station, x, y, elevation, two statics, reserved).
const char *const SourceOne = "01000000" "07000000" "65000000" "00000000" "00000000"
                              "64000000" "0300" "0000" "0000" "0000" "0000" "0000";
const char *const SourceTwo = "02000000" "07000000" "66000000" "00004842" "00000000"
                              "64000000" "0300" "0000" "0000" "0000" "0000" "0000";
const char *const SourceThree = "03000000" "07000000" "67000000" "0000c842" "00000000"
                                "64000000" "0300" "0000" "0000" "0000" "0000" "0000";
const char *const SourceFour = "04000000" "07000000" "67000000" "0000c842" "00000000"
                               "64000000" "0300" "0000" "0000" "0000" "0000" "0000";
// Line 8, stations 201 and 202 at x 0 and 25 m.
const char *const ReceiverOne = "08000000" "c9000000" "00000000" "00000000" "64000000"
                                "0000" "0000" "00000000";
const char *const ReceiverTwo = "08000000" "ca000000" "0000c841" "00000000" "64000000"
                                "0000" "0000" "00000000";

// Joins the hex of the counts and of each record in the given order and converts once, so a record
// list that disagrees with its counts yields a file that disagrees with them too.
QByteArray geometry(const QByteArray &counts, const QList<const char *> &records)
{
    QByteArray hex = counts;
    for (const char *record : records)
        hex += record;
    return QByteArray::fromHex(hex);
}

} // namespace

class TestSeisImportSteps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void layout_data();
    void layout();
    void ffidRuns();
    void ffidRunsOfAnIndexCutWhileRead();
    void geometryWaitMessage();
    void presentGeometryReused();
    void foreignGeometryRefused_data();
    void foreignGeometryRefused();
    void geometryBuilt_data();
    void geometryBuilt();
    void stopDuringGeometry();

private:
    //! The three-shot file with its index, opened, and its runs in the card.
    bool openThreeShots(QFile &file, OryxSegy *&segy, SeisImportCard &card);

    // Recreated by init before each test and each data row, so reused file names such as line.sgy
    // never meet a previous run's file.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSeisImportSteps::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSeisImportSteps::layout_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("samRateIndex");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("lines"); // "%1" is the file's path
    QTest::addColumn<int>("outDt"); // of a file that passes

    const QString noTrace = QStringLiteral("Error: the file holds no trace that can be read: %1");
    const QString noFit =
        QStringLiteral("Error: the sample interval or the trace length does not fit a YDF file!");
    const QString warning =
        QStringLiteral("Warning: the sample interval of the YDF file will be set to %1 ms.");
    // Rows that keep the requested rate report nothing; those that change it report an empty line,
    // then the warning with the new interval.
    QTest::newRow("2 ms at 8 ms") << 1 << 2000 << 3 << 10 << 0 << true << QStringList{} << 8;
    QTest::newRow("10 ms data") << 5 << 10000 << 3 << 10 << 0 << true
                                << QStringList{"", warning.arg(10)} << 10;
    QTest::newRow("3 ms at 4 ms") << 3 << 3000 << 3 << 10 << 1 << true
                                  << QStringList{"", warning.arg(3)} << 3;
    QTest::newRow("1500 us at 2 ms") << 8 << 1500 << 3 << 10 << 2 << true
                                     << QStringList{"", warning.arg(3)} << 3;
    QTest::newRow("250 us at 1 ms") << 1 << 250 << 3 << 10 << 3 << true << QStringList{} << 1;
    QTest::newRow("code 2") << 2 << 1000 << 3 << 10 << 0 << false
                            << QStringList{"Error: the sample format code 2 is not supported!",
                                           Skipped}
                            << 0;
    // Zero traces leaves only the 3600 header bytes, so no trace can be read.
    QTest::newRow("3600 bytes") << 1 << 1000 << 0 << 10 << 0 << false
                                << QStringList{noTrace, Skipped} << 0;
    QTest::newRow("interval 0") << 1 << 0 << 3 << 10 << 0 << false
                                << QStringList{noTrace, Skipped} << 0;
    QTest::newRow("interval beyond 16 bits") << 1 << 40000 << 3 << 10 << 0 << false
                                             << QStringList{noTrace, Skipped} << 0;
    QTest::newRow("one sample") << 1 << 1000 << 3 << 1 << 0 << false
                                << QStringList{noTrace, Skipped} << 0;
    // The largest interval of 16 bits: a whole number of ms only at 32,767 ms.
    QTest::newRow("32,767 us") << 1 << 32767 << 3 << 10 << 0 << false
                               << QStringList{noFit, Skipped} << 0;
    // 16385 samples at 2 ms span (16385 - 1) x 2 = 32768 ms, past the longest trace a YDF file
    // takes.
    QTest::newRow("32,768 ms long") << 8 << 2000 << 1 << 16385 << 0 << false
                                    << QStringList{noFit, Skipped} << 0;
}

void TestSeisImportSteps::layout()
{
    QFETCH(int, format);
    QFETCH(int, interval);
    QFETCH(int, traces);
    QFETCH(int, samples);
    QFETCH(int, samRateIndex);
    QFETCH(QStringList, lines);
    const QString path = m_dir->filePath(QStringLiteral("line.sgy"));
    KvSegyFile file = KvSegyFile::regular(format, traces, samples);
    // regular writes the row's format, trace count and samples; the interval and sample count are
    // then set on the file's fields so the header carries the row's values.
    file.interval = interval;
    file.samplesPerTrace = samples;
    QVERIFY(file.write(path));

    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    OryxSegy segy(&input);
    SeisImportCard card;
    card.segyName = path;
    Recorder report;
    // QTEST compares readLayout's result with the row's passes column; the report is checked
    // afterwards whatever the result.
    QTEST(SeisImportSteps::readLayout(segy, samRateIndex, card, report), "passes");
    // Only the no-trace message names the file; its placeholder is filled with the path written
    // here.
    for (QString &line : lines) {
        if (line.contains(QLatin1String("%1")))
            line = line.arg(path);
    }
    QCOMPARE(report.lines, lines);
    QFETCH(bool, passes);
    // outDt is compared only for a passing layout, since failing rows hold 0 there.
    if (passes)
        QTEST(card.timing.outDt, "outDt");
}

// True only if both files were written and opened, findFfidRuns ended Done and reported nothing.
// The SEG-Y QFile belongs to the caller, so it stays open for the OryxSegy built on it, which the
// caller must delete; the index file is closed on return.
bool TestSeisImportSteps::openThreeShots(QFile &file, OryxSegy *&segy, SeisImportCard &card)
{
    card.segyName = m_dir->filePath(QStringLiteral("three.sgy"));
    if (!KvSegyFile::regular(1, 30, 10).write(card.segyName)
        || !writeBytes(card.indexPath(), threeShotIndex()))
        return false;
    file.setFileName(card.segyName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    segy = new OryxSegy(&file);
    QFile index(card.indexPath());
    const std::atomic<bool> stop{false};
    if (!index.open(QIODevice::ReadOnly))
        return false;
    Recorder report;
    return SeisImportSteps::findFfidRuns(*segy, index, card, report, stop)
               == SeisImportSteps::StepEnd::Done
           && report.lines.isEmpty();
}

void TestSeisImportSteps::ffidRuns()
{
    QFile file;
    OryxSegy *segy = nullptr;
    SeisImportCard card;
    // A stale run, FFID 99, that must not survive: the count of three afterwards shows
    // findFfidRuns replaces the card's runs instead of appending.
    card.runs.append(ffidIndex{99, 0, 0});
    QVERIFY(openThreeShots(file, segy, card));
    std::unique_ptr<OryxSegy> owner(segy);
    QCOMPARE(card.runs.size(), 3);
    // Run i spans trace indices 10 i to 10 i + 9 with FFID i + 1; e.g. the second run is FFID 2
    // over 10 to 19.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(card.runs.at(i).ffid, i + 1);
        QCOMPARE(card.runs.at(i).first, 10 * i);
        QCOMPARE(card.runs.at(i).last, 10 * i + 9);
    }
}

void TestSeisImportSteps::ffidRunsOfAnIndexCutWhileRead()
{
    // Another program cuts the index inside the second shot after its size was taken: the
    // runs of the records left are not taken for the file's shots.
    const QString path = m_dir->filePath(QStringLiteral("cut.sgy"));
    QVERIFY(KvSegyFile::regular(1, 30, 10).write(path));
    const QString indexPath = path + QStringLiteral(".index");
    QVERIFY(writeBytes(indexPath, threeShotIndex()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);
    // KvShrunkFile is given the full 30-record size, 480 bytes, before the file on disk is cut to
    // 15 records, 240 bytes, which ends halfway through the second shot's records 10 to 19.
    KvShrunkFile index(indexPath, 30 * 16);
    QVERIFY(index.open(QIODevice::ReadOnly));
    QVERIFY(QFile::resize(indexPath, 15 * 16));
    SeisImportCard card;
    Recorder report;
    const std::atomic<bool> stop{false};
    // Reading stops short at record 15, so the step skips the card with a read error instead of
    // keeping the runs of the first 15 records.
    QCOMPARE(SeisImportSteps::findFfidRuns(segy, index, card, report, stop),
             SeisImportSteps::StepEnd::Skipped);
    QCOMPARE(report.lines, (QStringList{QStringLiteral("Error: fail to read the file: ") + indexPath,
                                        Skipped}));
}

void TestSeisImportSteps::geometryWaitMessage()
{
    // The message switches at 1,000,000: 999,999 still gets the please-wait form.
    QCOMPARE(SeisImportSteps::geometryWaitMessage(999999),
             QStringLiteral("Create geometry file, please wait ..."));
    QCOMPARE(SeisImportSteps::geometryWaitMessage(1000000),
             QStringLiteral("Create geometry file ......"));
}

void TestSeisImportSteps::presentGeometryReused()
{
    QFile file;
    OryxSegy *segy = nullptr;
    SeisImportCard card;
    QVERIFY(openThreeShots(file, segy, card));
    std::unique_ptr<OryxSegy> owner(segy);
    // Counts, then three sources and two receivers in that order; 8 + 3 x 36 + 2 x 28 = 172 bytes.
    const QByteArray present = geometry("0300000002000000", {SourceOne, SourceTwo, SourceThree,
                                                             ReceiverOne, ReceiverTwo});
    QCOMPARE(present.size(), 8 + 3 * 36 + 2 * 28);
    QVERIFY(writeBytes(card.geometryPath(), present));
    // Kept to show the file is reused untouched: its bytes and modification time must match after
    // prepareGeometry.
    const QDateTime written = QFileInfo(card.geometryPath()).lastModified();

    Recorder report;
    const std::atomic<bool> stop{false};
    QCOMPARE(SeisImportSteps::prepareGeometry(*segy, card, nullptr, report, stop),
             SeisImportSteps::StepEnd::Done);
    QCOMPARE(report.lines, QStringList());
    QCOMPARE(readAll(card.geometryPath()), present);
    QCOMPARE(QFileInfo(card.geometryPath()).lastModified(), written);
    QCOMPARE(card.sources.size(), 3);
    QCOMPARE(card.sources.at(2).ffid, 3);
    QCOMPARE(card.sources.at(1).source_x, 50.0f);
    QCOMPARE(card.sources.at(0).s_depth, qint16(3));
    QCOMPARE(card.receivers.size(), 2);
    QCOMPARE(card.receivers.at(1).g_stat, 202);
    QCOMPARE(card.receivers.at(1).group_x, 25.0f);
    // 25 matches the spacing of the two receivers' x, 0 and 25 m; geometryBuilt, with one
    // receiver, expects 0.
    QCOMPARE(card.gi, 25);
}

void TestSeisImportSteps::foreignGeometryRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // "%1" is the geometry file's path

    const QString foreign =
        QStringLiteral("Error: the geometry file does not match the SEGY file: %1");
    const QString unreadable = QStringLiteral("Error: fail to open the file: %1");
    // A source count other than the three runs, SourceFour in place of SourceThree, and zero
    // receivers are mismatches; counts claiming two receivers with one present and three bytes,
    // short of the 8 bytes of counts, give the open error.
    QTest::newRow("two sources for three runs")
        << geometry("0200000001000000", {SourceOne, SourceTwo, ReceiverOne}) << foreign;
    QTest::newRow("another FFID")
        << geometry("0300000001000000", {SourceOne, SourceTwo, SourceFour, ReceiverOne})
        << foreign;
    QTest::newRow("no receiver")
        << geometry("0300000000000000", {SourceOne, SourceTwo, SourceThree}) << foreign;
    QTest::newRow("truncated")
        << geometry("0300000002000000", {SourceOne, SourceTwo, SourceThree, ReceiverOne})
        << unreadable;
    QTest::newRow("shorter than its counts") << QByteArray::fromHex("030000") << unreadable;
}

void TestSeisImportSteps::foreignGeometryRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFile file;
    OryxSegy *segy = nullptr;
    SeisImportCard card;
    QVERIFY(openThreeShots(file, segy, card));
    std::unique_ptr<OryxSegy> owner(segy);
    QVERIFY(writeBytes(card.geometryPath(), bytes));

    Recorder report;
    const std::atomic<bool> stop{false};
    QCOMPARE(SeisImportSteps::prepareGeometry(*segy, card, nullptr, report, stop),
             SeisImportSteps::StepEnd::Skipped);
    QCOMPARE(report.lines, (QStringList{error.arg(card.geometryPath()), Skipped}));
    // A refused file is left as it was, and the card gets no sources or receivers.
    QCOMPARE(readAll(card.geometryPath()), bytes);
    QVERIFY(card.sources.isEmpty() && card.receivers.isEmpty());
}

void TestSeisImportSteps::geometryBuilt_data()
{
    QTest::addColumn<bool>("emptyFirst");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestSeisImportSteps::geometryBuilt()
{
    QFETCH(bool, emptyFirst);
    QFile file;
    OryxSegy *segy = nullptr;
    SeisImportCard card;
    QVERIFY(openThreeShots(file, segy, card));
    std::unique_ptr<OryxSegy> owner(segy);
    // A missing and an empty geometry file are both rebuilt.
    if (emptyFirst)
        QVERIFY(writeBytes(card.geometryPath(), QByteArray()));

    Recorder report;
    const std::atomic<bool> stop{false};
    QCOMPARE(SeisImportSteps::prepareGeometry(*segy, card, nullptr, report, stop),
             SeisImportSteps::StepEnd::Done);
    QCOMPARE(report.lines,
             (QStringList{QString(), QStringLiteral("Create geometry file, please wait ...")}));
    // Three sources in run order, one receiver (the traces carry no receiver words).
    const QByteArray built = readAll(card.geometryPath());
    // Counts, three 36-byte sources and one 28-byte receiver: 8 + 108 + 28 = 144 bytes; each
    // source's first word is its FFID, 1, 2 and 3 at offsets 8, 44 and 80.
    QCOMPARE(built.size(), 8 + 3 * 36 + 28);
    QCOMPARE(built.left(8).toHex(), QByteArray("0300000001000000"));
    QCOMPARE(built.mid(8, 4).toHex(), QByteArray("01000000"));
    QCOMPARE(built.mid(8 + 36, 4).toHex(), QByteArray("02000000"));
    QCOMPARE(built.mid(8 + 72, 4).toHex(), QByteArray("03000000"));
    QCOMPARE(card.sources.size(), 3);
    QCOMPARE(card.receivers.size(), 1);
    QCOMPARE(card.gi, 0);
}

void TestSeisImportSteps::stopDuringGeometry()
{
    QFile file;
    OryxSegy *segy = nullptr;
    SeisImportCard card;
    QVERIFY(openThreeShots(file, segy, card));
    std::unique_ptr<OryxSegy> owner(segy);
    QVERIFY(writeBytes(card.geometryPath(), QByteArray()));

    Recorder report;
    // Set before the call: the step still reports the empty line and wait message, then ends
    // Stopped.
    const std::atomic<bool> stop{true};
    QCOMPARE(SeisImportSteps::prepareGeometry(*segy, card, nullptr, report, stop),
             SeisImportSteps::StepEnd::Stopped);
    QCOMPARE(report.lines,
             (QStringList{QString(), QStringLiteral("Create geometry file, please wait ...")}));
    // The empty geometry file written before is gone afterwards, so a stopped build leaves no file
    // behind.
    QVERIFY(!QFile::exists(card.geometryPath()));
}

KV_TEST_MAIN(TestSeisImportSteps)
#include "TestSeisImportSteps.moc"
