/*
 * Runs StationExtractJob through KvJobRun on SEG-Y files built by StationSurvey or writeSparse and
 * checks what it leaves behind. That is the ".geo" binary, the optional ".geo.txt", the ".index"
 * file and the job log, each worked out here from the inputs. checkGeometry gives the ".geo"
 * layout, and head gives the log's common opening. m_database is made once, while init makes a
 * fresh project with coordinate scaling enabled for each test function and data row, and cleanup
 * drops it.
 */
#include "KvJobRun.h"
#include "KvLittleEndian.h"
#include "KvQuillonTestSupport.h"
#include "KvShortReadFile.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "OryxSegy.h"
#include "StationExtractJob.h"
#include "StationSurvey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

#include "KvTestRegistry.h"

// The station extraction through the task manager on surveys written byte by byte. Every
// ".geo" is read back by hand, field by field, against values worked out from the survey's
// own numbers.

namespace {

using KvLittleEndian::get;

// With scaling on, the stored decimetres and the scalar -10 give back metres such as 4012.5, which
// checkGeometry compares against.
KvTraceHeaderDefine scaledDefine()
{
    KvTraceHeaderDefine define;
    define.scalar_coord_enabled = true;
    return define;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so it compares unequal to any expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

float floatAt(const QByteArray &bytes, int at)
{
    // The four bytes from get are copied into a float with memcpy, reading them as an IEEE single.
    const quint32 bits = quint32(get(bytes, at, 4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The pair block as the task tracker writes it: names right-aligned to the longest.
QStringList pairLines(const QStringList &pairs)
{
    // The width is measured in local 8-bit bytes of the names at even indexes, so every name is
    // padded to the longest.
    int width = 0;
    for (int i = 0; i < pairs.size(); i += 2)
        width = qMax(width, pairs.at(i).toLocal8Bit().size());
    QStringList lines;
    // The loop condition drops a trailing name that has no value.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        lines << pairs.at(i).rightJustified(width) + QStringLiteral(": ") + pairs.at(i + 1);
    return lines;
}

QStringList summaryOf(const QString &segyPath)
{
    QFile file(segyPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // These are the summary lines the reader gives for the file, as they appear in each card's
    // block of the log.
    OryxSegy segy(&file);
    return segy.showSeisSummary();
}

// The checker: the ".geo" of a StationSurvey, by its own reads.
void checkGeometry(const QByteArray &geo, const StationSurvey &survey)
{
    const int sources = survey.shots.size();
    const int groups = survey.receivers.size();
    // For twoLines: 8 + 36 × 4 + 28 × 20 = 712 bytes.
    QCOMPARE(geo.size(), 8 + 36 * sources + 28 * groups);
    QCOMPARE(get(geo, 0, 4), qint64(sources));
    QCOMPARE(get(geo, 4, 4), qint64(groups));
    // One source a FFID run, in file order; the repeated FFID and the repeated trace marked.
    for (int i = 0; i < sources; ++i) {
        const StationSurvey::Shot &shot = survey.shots.at(i);
        const int at = 8 + 36 * i;
        QCOMPARE(qint32(get(geo, at, 4)), shot.ffid);
        QCOMPARE(qint32(get(geo, at + 4, 4)), StationSurvey::SourceLine);
        QCOMPARE(qint32(get(geo, at + 8, 4)), shot.station);
        QCOMPARE(floatAt(geo, at + 12), float(shot.x));
        QCOMPARE(floatAt(geo, at + 16), float(shot.y));
        QCOMPARE(qint32(get(geo, at + 20, 4)), shot.elevation);
        QCOMPARE(qint16(get(geo, at + 24, 2)), qint16(shot.depth));
        QCOMPARE(get(geo, at + 26, 6), qint64(0)); // sRefSt, sDatSt, winLen
        bool repeatedFfid = false;
        for (int j = 0; j < i; ++j)
            repeatedFfid = repeatedFfid || survey.shots.at(j).ffid == shot.ffid;
        QSet<int> distinct;
        for (const int r : shot.recorded)
            distinct.insert(r);
        QCOMPARE(qint16(get(geo, at + 32, 2)), qint16(repeatedFfid ? 1 : 0));
        // Shot 13 has 21 entries but 20 distinct receivers, so its flag is 1. Every other shot's
        // flag is 0.
        QCOMPARE(qint16(get(geo, at + 34, 2)), qint16(distinct.size() < shot.recorded.size()));
    }
    // One group a receiver, sorted by line and station (the survey lists them so).
    for (int i = 0; i < groups; ++i) {
        const StationSurvey::Receiver &receiver = survey.receivers.at(i);
        // Group records follow the sources, so for twoLines group i starts at 152 + 28i.
        const int at = 8 + 36 * sources + 28 * i;
        QCOMPARE(qint32(get(geo, at, 4)), receiver.line);
        QCOMPARE(qint32(get(geo, at + 4, 4)), receiver.station);
        QCOMPARE(floatAt(geo, at + 8), float(receiver.x));
        QCOMPARE(floatAt(geo, at + 12), float(receiver.y));
        QCOMPARE(qint32(get(geo, at + 16, 4)), receiver.elevation);
        QCOMPARE(get(geo, at + 20, 8), qint64(0));
    }
}

// A file of `traces` traces of one 8-bit sample each: the given traces first, the rest a
// hole of zeros that takes no disk space.
bool writeSparse(const QString &path, QVector<KvSegyTrace> first, qint64 traces)
{
    KvSegyFile segy;
    // SEG-Y format code 8 is a one-byte integer sample, so each trace is its 240-byte header plus
    // 1 byte.
    segy.format = 8;
    for (KvSegyTrace &trace : first)
        trace.withSamples({0.0});
    segy.traces = first;
    if (!segy.write(path))
        return false;
    QFile file(path);
    // The file is 3600 header bytes plus 241 bytes per trace. For 5,000,001 traces that is 3600 +
    // 1,205,000,241 bytes.
    return file.resize(3600 + traces * 241);
}

} // namespace

class TestStationExtractJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void extractsASurvey_data();
    void extractsASurvey();
    void reusesAPresentIndex();
    void indexWaitMessages_data();
    void indexWaitMessages();
    void geometryWaitMessages_data();
    void geometryWaitMessages();
    void writesTwentyCheckMessages();
    void cardsThatGiveUp();
    void aFileWithoutTracesKeepsItsGeometry();
    void stopInTheSecondIndexStep();
    void indexReadShort();
    void outputsThatAreInputs_data();
    void outputsThatAreInputs();

private:
    StationExtractSettings settingsFor(const QStringList &inputs, bool geoToText = false) const;
    QStringList head(const StationExtractSettings &settings) const;

    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvTestProject> m_project;
};

void TestStationExtractJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestStationExtractJob::cleanupTestCase()
{
    m_database.reset();
}

void TestStationExtractJob::init()
{
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("Stations"),
                                                scaledDefine());
    QVERIFY(m_project->isOpen());
}

void TestStationExtractJob::cleanup()
{
    m_project.reset();
}

StationExtractSettings TestStationExtractJob::settingsFor(const QStringList &inputs,
                                                          bool geoToText) const
{
    StationExtractSettings settings;
    settings.inputFileNames = inputs;
    settings.fileNum = inputs.size();
    settings.geoToText = geoToText;
    // composeOutputFiles must run after the inputs are set, because it fills geoNames, which head
    // and the tests read.
    settings.composeOutputFiles();
    return settings;
}

QStringList TestStationExtractJob::head(const StationExtractSettings &settings) const
{
    const QString rule(26, QLatin1Char('-'));
    // Every expected log starts and ends with the literal "<date time>" where the run writes its
    // time.
    QStringList lines{QStringLiteral("<date time>"), QString(),
                      QStringLiteral("$$$$$$$$$______ Geometry from SEGY ______$$$$$$$$$"),
                      QString(), QStringLiteral("User settings") + rule, QString()};
    lines << pairLines({QStringLiteral("Export to text"),
                        settings.geoToText ? QStringLiteral("yes") : QStringLiteral("no")});
    lines << QString() << QStringLiteral("SEGY trace header definition") + rule;
    // The header definition is read from the project as init set it, so its printed pairs show the
    // scaling that scaledDefine enabled.
    OryxHeaderDef define;
    ToolJob::loadTraceHeaderDefine(define);
    QStringList definition;
    ToolJob::printTraceHeaderDefine(define, definition);
    lines << pairLines(definition);
    lines << QString() << QStringLiteral("Job cards") + rule;
    // Each card takes three lines: its 1-based number, its input path and " | " followed by its
    // geometry path.
    for (int i = 0; i < settings.fileNum; ++i)
        lines << QString::number(i + 1) << settings.inputFileNames.at(i)
              << QStringLiteral(" | ") + settings.geoNames.at(i);
    lines << QString() << QStringLiteral("Number of job cards: %1").arg(settings.fileNum);
    return lines;
}

void TestStationExtractJob::extractsASurvey_data()
{
    QTest::addColumn<bool>("geoToText");
    QTest::newRow("geometry only") << false;
    QTest::newRow("with its text") << true;
}

void TestStationExtractJob::extractsASurvey()
{
    QFETCH(bool, geoToText);
    const StationSurvey survey = StationSurvey::twoLines();
    const QString segy = m_project->filePath(QStringLiteral("line7.sgy"));
    // segy() writes scaled coordinates, matching the scaling enabled in init.
    QVERIFY(survey.segy().write(segy));
    const StationExtractSettings settings = settingsFor({segy}, geoToText);
    const QString geo = segy + QStringLiteral(".geo");
    const QString text = geo + QStringLiteral(".txt");

    auto *job = new StationExtractJob(settings);
    QCOMPARE(job->taskName(), QStringLiteral("StationExtract: ") + segy + QStringLiteral(" ..."));
    KvJobRun run(job, m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    QVERIFY(QFileInfo(run.logFile()).fileName().startsWith(QStringLiteral("StationExtract_")));

    checkGeometry(readAll(geo), survey);
    QString geoName = geo;
    QVector<sgeo> sources;
    QVector<rgeo> groups;
    QVERIFY(OryxSegy::readGeometry(geoName, sources, groups));
    QCOMPARE(sources.size(), 4);
    QCOMPARE(groups.size(), 20);
    QCOMPARE(groups.first().g_stat, 201);
    QCOMPARE(groups.last().g_line, 9);
    // Source 3 is the second run of FFID 12 and source 2 is FFID 13 with the repeated receiver,
    // matching checkGeometry's flags.
    QCOMPARE(sources.at(3).dupFlag, qint16(1));
    QCOMPARE(sources.at(2).dupTraceFlag, qint16(1));
    QCOMPARE(QFileInfo::exists(text), geoToText);
    if (geoToText)
        QVERIFY(readAll(text).startsWith("Number of sources: 4\nNumber of groups: 20\n"));

    QStringList expected = head(settings);
    expected << QString();
    // The card's block is pair lines: job number "1 / 1", the input file, then the reader's
    // summary of that file.
    expected << pairLines(QStringList{QStringLiteral("-----Job no."), QStringLiteral("1 / 1"),
                                      QStringLiteral("Input file"), segy}
                          + summaryOf(segy));
    expected << QString() << QStringLiteral("Create segy index file, please wait ...");
    expected << QString() << QStringLiteral("Create geometry file, please wait ...");
    expected << QString() << QStringLiteral("Number of shots: 4")
             << QStringLiteral("Number of groups: 20")
             << QStringLiteral("Output geometry file: ") + geo;
    if (geoToText)
        expected << QStringLiteral("Output geometry text file: ") + text;
    expected << QString() << QStringLiteral("The jobs of acquiring geometry from SEGY finished.")
             << QStringLiteral("<date time>");
    QCOMPARE(run.log(), expected);
    // Each trace takes 16 bytes in the index: 4 shots × 20 + 1 repeated trace = 81 traces, so 1296
    // bytes.
    QCOMPARE(QFileInfo(segy + QStringLiteral(".index")).size(),
             qint64(16 * survey.traceCount()));
}

void TestStationExtractJob::reusesAPresentIndex()
{
    const StationSurvey survey = StationSurvey::twoLines();
    const QString segy = m_project->filePath(QStringLiteral("again.sgy"));
    QVERIFY(survey.segy().write(segy));
    // The index of the fixture by hand: FFID, channel, offset, 1-based trace number.
    QByteArray index;
    // Trace numbers run on across shots, while channels restart per shot, as segy() numbers them.
    // The first record is 11, 1, 235, 1.
    int trace = 0;
    for (const StationSurvey::Shot &shot : survey.shots) {
        int channel = 0;
        for (const int r : shot.recorded) {
            KvLittleEndian::append(index, 4, shot.ffid);
            KvLittleEndian::append(index, 4, ++channel);
            KvLittleEndian::append(index, 4, StationSurvey::offset(shot, survey.receivers.at(r)));
            KvLittleEndian::append(index, 4, ++trace);
        }
    }
    QFile indexFile(segy + QStringLiteral(".index"));
    // The index exists before the job runs, so the job is expected to use it and skip the index
    // step.
    QVERIFY(indexFile.open(QIODevice::WriteOnly) && indexFile.write(index) == index.size());
    indexFile.close();
    const QDateTime written = QFileInfo(indexFile).lastModified();

    KvJobRun run(new StationExtractJob(settingsFor({segy})), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    for (const QString &line : log)
        QVERIFY2(!line.startsWith(QStringLiteral("Create segy index file")), qPrintable(line));
    QVERIFY(log.contains(QStringLiteral("Create geometry file, please wait ...")));
    QCOMPARE(readAll(indexFile.fileName()), index);
    // An unchanged modification time shows the job did not rewrite the index, not just that it
    // wrote the same bytes.
    QCOMPARE(QFileInfo(indexFile).lastModified(), written);
    checkGeometry(readAll(segy + QStringLiteral(".geo")), survey);
}

void TestStationExtractJob::indexWaitMessages_data()
{
    QTest::addColumn<qint64>("traces");
    QTest::addColumn<QString>("message");
    // The rows bracket the message's bounds: 5,000,000 traces still get the short wording, one
    // more gets the longer one, and 30,000,001 gets the longest.
    QTest::newRow("5,000,000") << qint64(5000000)
                               << QStringLiteral("Create segy index file, please wait ...");
    QTest::newRow("5,000,001")
        << qint64(5000001)
        << QStringLiteral("Create segy index file, this may take several minutes ......");
    QTest::newRow("30,000,001")
        << qint64(30000001)
        << QStringLiteral("Create segy index file, this may take more than 10 minutes ......");
}

void TestStationExtractJob::indexWaitMessages()
{
    QFETCH(qint64, traces);
    QFETCH(QString, message);
    const QString segy = m_project->filePath(QStringLiteral("sparse.sgy"));
    // Only the first trace is real (FFID 1, channel 1). The rest of the file is zeros.
    QVERIFY(writeSparse(segy, {KvSegyTrace().ffid(1).channel(1)}, traces));
    KvJobRun run(new StationExtractJob(settingsFor({segy})), m_project->logFolder());
    // The run is set to stop at the index step. The test then expects status Aborted and no
    // ".index" file.
    run.stopAt(QStringLiteral("Create segy index file"));
    QVERIFY(run.run());
    const QStringList log = run.log();
    const int at = log.indexOf(message);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    // The wait message follows a blank line, as every step message in these logs does.
    QCOMPARE(log.at(at - 1), QString());
    QCOMPARE(run.status(), KvAbstractJob::Aborted);
    // A stopped index leaves no partial file behind.
    QVERIFY(!QFileInfo::exists(segy + QStringLiteral(".index")));
    // The multi-gigabyte sparse file is removed at once rather than left for the project's
    // teardown.
    QFile::remove(segy);
}

void TestStationExtractJob::geometryWaitMessages_data()
{
    QTest::addColumn<qint64>("traces");
    QTest::addColumn<QString>("message");
    QTest::newRow("999,999") << qint64(999999)
                             << QStringLiteral("Create geometry file, please wait ...");
    // 999,999 traces get the short geometry message and 1,000,000 the other.
    QTest::newRow("1,000,000") << qint64(1000000) << QStringLiteral("Create geometry file ......");
}

void TestStationExtractJob::geometryWaitMessages()
{
    QFETCH(qint64, traces);
    QFETCH(QString, message);
    // The first shot of the survey, then a hole; its index written here, so that only the
    // geometry step has the file's size to work through.
    const StationSurvey survey = StationSurvey::twoLines();
    const KvSegyFile whole = survey.segy();
    const int shotTraces = survey.shots.first().recorded.size();
    const QString segy = m_project->filePath(QStringLiteral("long.sgy"));
    // The first shot's 20 traces come first and the rest of the file is zeros.
    QVERIFY(writeSparse(segy, whole.traces.mid(0, shotTraces), traces));
    // Each of the `traces` records is zeroed except its 1-based trace number at byte 12. Only the
    // first shot's records also carry FFID 11 and channels 1 to 20. For 1,000,000 traces the index
    // is 16,000,000 bytes.
    QByteArray index(int(16 * traces), '\0');
    for (int t = 0; t < traces; ++t)
        KvLittleEndian::put(index, 16 * t + 12, 4, t + 1);
    for (int t = 0; t < shotTraces; ++t) {
        KvLittleEndian::put(index, 16 * t, 4, survey.shots.first().ffid);
        KvLittleEndian::put(index, 16 * t + 4, 4, t + 1);
    }
    QFile indexFile(segy + QStringLiteral(".index"));
    QVERIFY(indexFile.open(QIODevice::WriteOnly) && indexFile.write(index) == index.size());
    indexFile.close();

    KvJobRun run(new StationExtractJob(settingsFor({segy})), m_project->logFolder());
    run.stopAt(QStringLiteral("Create geometry file"));
    QVERIFY(run.run());
    const QStringList log = run.log();
    const int at = log.indexOf(message);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    QCOMPARE(log.at(at - 1), QString());
    QFile::remove(segy);
    QFile::remove(indexFile.fileName());
}

void TestStationExtractJob::writesTwentyCheckMessages()
{
    // 25 traces of one shot, each with a well depth that the check warns about.
    const StationSurvey survey = StationSurvey::twoLines();
    KvSegyFile segy = survey.segy();
    // 20 traces of shot 11 plus its first 5 again make 25. Channels are renumbered 1 to 25 and
    // each source depth is set to 60.
    segy.traces = segy.traces.mid(0, 20);
    segy.traces += survey.segy().traces.mid(0, 5);
    for (int i = 0; i < segy.traces.size(); ++i)
        segy.traces[i].channel(i + 1).set(KvSegyTrace::SourceDepth, 4, 60);
    const QString path = m_project->filePath(QStringLiteral("deep.sgy"));
    QVERIFY(segy.write(path));
    QString checked = path;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy reader(&file);
    OryxHeaderDef define;
    ToolJob::loadTraceHeaderDefine(define);
    reader.copyHdrDef(define);
    QStringList messages;
    // The reader's own check of this shot, with the project's header definition, is expected to
    // give 25 messages. They are the reference lines for the log.
    QVERIFY(reader.checkOneShotHeader({{11, 0, 24}}, 0, &messages));
    QCOMPARE(messages.size(), 25);
    file.close();

    KvJobRun run(new StationExtractJob(settingsFor({path})), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    const int first = log.indexOf(messages.first());
    QVERIFY2(first > 0, qPrintable(log.join('\n')));
    // The job's log holds only the first 20 check messages, then a blank line and the geometry
    // step. The 21st is never written.
    QCOMPARE(log.mid(first, 20), messages.mid(0, 20));
    QCOMPARE(log.at(first + 20), QString());
    QCOMPARE(log.at(first + 21), QStringLiteral("Create geometry file, please wait ..."));
    QVERIFY(!log.contains(messages.at(20)));
    // The geometry file is larger than its 8-byte counts, so the job still wrote records after its
    // warnings.
    QVERIFY(QFileInfo(path + QStringLiteral(".geo")).size() > 8);
}

void TestStationExtractJob::cardsThatGiveUp()
{
    const QString missing = m_project->filePath(QStringLiteral("missing.sgy"));
    // A geometry path that cannot be written: a folder of that name.
    const StationSurvey survey = StationSurvey::twoLines();
    const QString blocked = m_project->filePath(QStringLiteral("blocked.sgy"));
    QVERIFY(survey.segy().write(blocked));
    QVERIFY(QDir().mkpath(blocked + QStringLiteral(".geo")));
    // A first shot whose FFID the check refuses.
    KvSegyFile bad = survey.segy();
    for (KvSegyTrace &trace : bad.traces)
        trace.ffid(0);
    const QString refused = m_project->filePath(QStringLiteral("refused.sgy"));
    QVERIFY(bad.write(refused));

    // Three cards that each fail differently: an input that does not exist, a ".geo" path taken by
    // a folder, and traces with FFID 0.
    const StationExtractSettings settings = settingsFor({missing, blocked, refused});
    KvJobRun run(new StationExtractJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);

    QStringList expected = head(settings);
    // A card whose input cannot be opened gets no job block, only the error and the skip line.
    expected << QString() << QStringLiteral("Error: fail to open the file: ") + missing
             << QStringLiteral("The present job will be skipped!");
    expected << QString();
    expected << pairLines(QStringList{QStringLiteral("-----Job no."), QStringLiteral("2 / 3"),
                                      QStringLiteral("Input file"), blocked}
                          + summaryOf(blocked));
    expected << QString() << QStringLiteral("Create segy index file, please wait ...");
    expected << QString() << QStringLiteral("Create geometry file, please wait ...");
    // The blocked card fails only after both step messages, when the ".geo" is created.
    expected << QString()
             << QStringLiteral("Error: fail to create the file: ") + blocked
                    + QStringLiteral(".geo");
    expected << QString();
    expected << pairLines(QStringList{QStringLiteral("-----Job no."), QStringLiteral("3 / 3"),
                                      QStringLiteral("Input file"), refused}
                          + summaryOf(refused));
    expected << QString() << QStringLiteral("Create segy index file, please wait ...");
    const QStringList log = run.log();
    // Only the log's opening is compared exactly, because the number of check lines for the third
    // card is not fixed.
    QCOMPARE(log.mid(0, expected.size()), expected);
    const QStringList tail{QString(), QStringLiteral("There may be more errors in the header."),
                           QStringLiteral("Please check the header definition!"),
                           QStringLiteral("The present job will be skipped!"), QString(),
                           QStringLiteral("The jobs of acquiring geometry from SEGY finished."),
                           QStringLiteral("<date time>")};
    QCOMPARE(log.mid(log.size() - tail.size()), tail);
    // The check's own lines lie between: at most 20, each an error or a detail line.
    const int checks = log.size() - tail.size() - expected.size();
    QVERIFY(checks >= 1 && checks <= 20);
    QVERIFY(log.at(expected.size()).startsWith(QStringLiteral("Error: ")));
    QVERIFY(!QFileInfo::exists(refused + QStringLiteral(".geo")));
    // The folder standing in for the ".geo" is still a directory after the job.
    QVERIFY(QFileInfo(blocked + QStringLiteral(".geo")).isDir());
}

void TestStationExtractJob::aFileWithoutTracesKeepsItsGeometry()
{
    // The 3600 header bytes alone, beside a geometry file of an earlier extraction.
    KvSegyFile empty = StationSurvey::twoLines().segy();
    // With no traces, the file written is the 3600 header bytes alone, as the size check confirms.
    empty.traces.clear();
    const QString segy = m_project->filePath(QStringLiteral("headers.sgy"));
    QVERIFY(empty.write(segy));
    QCOMPARE(QFileInfo(segy).size(), qint64(3600));
    const QString geo = segy + QStringLiteral(".geo");
    const QByteArray older("an earlier geometry");
    {
        QFile file(geo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
    }

    KvJobRun run(new StationExtractJob(settingsFor({segy})), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    const int at =
        log.indexOf(QStringLiteral("Error: the file holds no trace that can be read: ") + segy);
    QVERIFY2(at > 0, qPrintable(log.join(QLatin1Char('\n'))));
    // The error line is directly followed by the skip line, and no output line is written for this
    // card.
    QCOMPARE(log.value(at + 1), QStringLiteral("The present job will be skipped!"));
    QVERIFY(log.filter(QStringLiteral("Output geometry file")).isEmpty());
    QFile file(geo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The earlier ".geo" content is unchanged, so the job did not truncate or replace it.
    QCOMPARE(file.readAll(), older);
}

void TestStationExtractJob::stopInTheSecondIndexStep()
{
    const StationSurvey survey = StationSurvey::twoLines();
    const QString first = m_project->filePath(QStringLiteral("first.sgy"));
    QVERIFY(survey.segy().write(first));
    const QString second = m_project->filePath(QStringLiteral("second.sgy"));
    // The second input is long enough to get the longer index message, at which the run is
    // stopped.
    QVERIFY(writeSparse(second, {KvSegyTrace().ffid(1).channel(1)}, 5000001));
    const QString wait =
        QStringLiteral("Create segy index file, this may take several minutes ......");

    KvJobRun run(new StationExtractJob(settingsFor({first, second})), m_project->logFolder());
    run.stopAt(wait);
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Aborted);
    // The first card's geometry is complete even though the run as a whole was aborted.
    checkGeometry(readAll(first + QStringLiteral(".geo")), survey);
    QVERIFY(!QFileInfo::exists(second + QStringLiteral(".geo")));
    QVERIFY(!QFileInfo::exists(second + QStringLiteral(".index")));
    const QStringList log = run.log();
    const int at = log.indexOf(wait);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    // After the stop, the log holds only a blank line, the abnormal-stop line, a blank line and
    // the time.
    QCOMPARE(log.mid(at + 1),
             (QStringList{QString(),
                          QStringLiteral("The jobs of acquiring geometry from SEGY stopped "
                                         "abnormally!"),
                          QString(), QStringLiteral("<date time>")}));
    QVERIFY(!log.contains(QStringLiteral("The jobs of acquiring geometry from SEGY finished.")));
    QFile::remove(second);
}

void TestStationExtractJob::indexReadShort()
{
    // An index of one record a trace by its size that ends early when read, as one cut
    // while it is read: no geometry from the shots it would have given.
    const KvShortReadFile shortIndex(16);
    // The test is skipped where no file that reads short can be made here.
    if (!shortIndex.isValid())
        QSKIP("no file here reads shorter than its size");
    const QString segy = m_project->filePath(QStringLiteral("short.sgy"));
    // The trace count is the file's size divided by 16, so the linked index has one 16-byte record
    // per trace.
    QVERIFY(writeSparse(segy, {KvSegyTrace().ffid(1).channel(1)}, shortIndex.size() / 16));
    const QString index = segy + QStringLiteral(".index");
    QVERIFY(shortIndex.linkAs(index));

    KvJobRun run(new StationExtractJob(settingsFor({segy})), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    const QStringList end{QStringLiteral("Error: fail to read the file: ") + index,
                          QStringLiteral("The present job will be skipped!"), QString(),
                          QStringLiteral("The jobs of acquiring geometry from SEGY finished."),
                          QStringLiteral("<date time>")};
    // A failed index read ends the card with an error and skip line, and the run still finishes
    // normally.
    QCOMPARE(log.mid(log.size() - end.size()), end);
    QVERIFY(!QFileInfo::exists(segy + QStringLiteral(".geo")));
}

void TestStationExtractJob::outputsThatAreInputs_data()
{
    // Inputs a.sgy and b.sgy (when listed); each row makes one name of card 1 a link, or
    // gives card 2 an input that card 1 would write. Card 1 is refused, whatever was listed
    // after it runs.
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("refused");
    QTest::newRow("text links to the SEG-Y file")
        << QStringList{"a.sgy"} << "a.sgy.geo.txt" << "a.sgy" << "a.sgy.geo.txt";
    QTest::newRow("text links to the index still to be built")
        << QStringList{"a.sgy"} << "a.sgy.geo.txt" << "a.sgy.index" << "a.sgy.geo.txt";
    QTest::newRow("text links to its geometry file")
        << QStringList{"a.sgy"} << "a.sgy.geo.txt" << "a.sgy.geo" << "a.sgy.geo.txt";
    QTest::newRow("text links to the next card's input")
        << QStringList{"a.sgy", "b.sgy"} << "a.sgy.geo.txt" << "b.sgy" << "a.sgy.geo.txt";
    QTest::newRow("geometry links to the next card's input")
        << QStringList{"a.sgy", "b.sgy"} << "a.sgy.geo" << "b.sgy" << "a.sgy.geo";
    QTest::newRow("text is the next card's input")
        << QStringList{"a.sgy", "a.sgy.geo.txt"} << QString() << QString() << "a.sgy.geo.txt";
}

void TestStationExtractJob::outputsThatAreInputs()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, refused);
    const StationSurvey survey = StationSurvey::twoLines();
    // The temporary folder is made inside the project and removed with its links when the test
    // ends.
    QTemporaryDir folder(m_project->filePath(QStringLiteral("clash-XXXXXX")));
    QVERIFY(folder.isValid());
    const auto path = [&folder](const QString &name) { return folder.filePath(name); };
    QStringList paths;
    // Each input's bytes are kept so the test can show at the end that no input was changed.
    QHash<QString, QByteArray> before;
    for (const QString &input : qAsConst(inputs)) {
        paths << path(input);
        QVERIFY(survey.segy().write(paths.last()));
        before.insert(paths.last(), readAll(paths.last()));
    }
    if (!link.isEmpty())
        QVERIFY(QFile::link(path(target), path(link)));

    // Text output is on, so ".geo.txt" is among each card's outputs and can clash with an input.
    KvJobRun run(new StationExtractJob(settingsFor(paths, true)), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    const int at = log.indexOf(QStringLiteral("Error: the output file is an input file: ")
                               + path(refused));
    QVERIFY2(at > 0, qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(log.value(at + 1), QStringLiteral("The present job will be skipped!"));
    // Card 1 wrote nothing; the card after it, when there is one, everything.
    const QString firstGeo = paths.first() + QStringLiteral(".geo");
    QVERIFY(!log.contains(QStringLiteral("Output geometry file: ") + firstGeo));
    QVERIFY(!log.contains(QStringLiteral("Output geometry text file: ") + firstGeo
                          + QStringLiteral(".txt")));
    // Card 1's ".geo" is either not a regular file or is itself the link from the data row.
    QVERIFY(!QFileInfo(firstGeo).isFile() || QFileInfo(firstGeo).isSymLink());
    if (paths.size() > 1) {
        // The next card runs fully, writing both its text and geometry files.
        QVERIFY(log.contains(QStringLiteral("Output geometry text file: ") + paths.last()
                             + QStringLiteral(".geo.txt")));
        checkGeometry(readAll(paths.last() + QStringLiteral(".geo")), survey);
    }
    for (auto input = before.constBegin(); input != before.constEnd(); ++input)
        QCOMPARE(readAll(input.key()), input.value());
    // A link still points where it did, at nothing written by the job.
    if (!link.isEmpty() && QFileInfo::exists(path(target)) && !before.contains(path(target)))
        QVERIFY(!readAll(path(target)).startsWith("Number of sources"));
    // The link itself is left in place, still pointing at the same target.
    if (!link.isEmpty())
        QCOMPARE(QFileInfo(path(link)).symLinkTarget(), path(target));
}

KV_TEST_MAIN(TestStationExtractJob)
#include "TestStationExtractJob.moc"
