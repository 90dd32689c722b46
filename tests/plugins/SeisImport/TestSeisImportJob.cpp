/*
 * Runs the SEG-Y to YDF conversion job end to end through KvJobRun, then compares the log read
 * back from the run, line by line, with reports written out by hand. initTestCase opens one test
 * database for the whole case. init gives each test function, and each data row, a fresh project
 * named after it, with a non-standard channel word unless the function is one of the listed survey
 * tests. The helpers cardReport, tail and sharedReceiver build the expected card section, which
 * tail cuts from the real log at "Number of job cards". The tests cover the settings block,
 * output-name composition, per-card errors, a stop during the geometry scan, and the refusal of an
 * output that is also an input.
 */
#include "KvJobRun.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvShotGather.h"
#include "KvSurvey.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "SeisImportJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <cmath>

#include <memory>

#include "KvTestRegistry.h"

// Lets KvSurvey be a QTest data column, as in badSurveys_data, and be read back with QFETCH.
Q_DECLARE_METATYPE(KvSurvey)

// The conversion job through the task manager, its report read back from the log file that
// the task tracker writes. The expected reports are written out by hand.

namespace {

// In these expected reports, the last line of a skipped card's block.
const QString Skip = QStringLiteral("The present job will be skipped!");
const QString Closing = QStringLiteral("The jobs of transforming Segy to YDF finished.");
// Stands in every expected report where a timestamp line is. The comparisons with run.log() use
// this text as it is.
const QString DateTime = QStringLiteral("<date time>");

// The report after the card list for one card on \a path: its pair block, then \a steps,
// then the closing lines.
QStringList cardReport(const QString &path, const QStringList &summary, const QStringList &steps)
{
    // Used only for single-card runs, because the job header is fixed to "1 / 1". The summary
    // lines come between the input path and the steps, and a blank line comes before the closing
    // pair.
    QStringList lines{QStringLiteral("Number of job cards: 1"), QString(),
                      QStringLiteral("     -----Job no.: 1 / 1"),
                      QStringLiteral("       Input file: ") + path};
    lines << summary << steps << QString() << Closing << DateTime;
    return lines;
}

// From "Number of job cards: " on.
QStringList tail(const QStringList &log)
{
    // QStringList::indexOf with a QRegExp needs the whole line to match, so ".*" takes in the card
    // count. If the line is missing, the whole log is returned, so the comparison that follows
    // fails and shows the full log.
    const int at = log.indexOf(QRegExp(QStringLiteral("Number of job cards: .*")));
    return at < 0 ? log : QStringList(log.mid(at));
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives an empty array. badSurveys checks that the first read is
    // non-empty, so two failed reads can't count as "unchanged".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The wait line for building the index. It appears because no .index file sits next to the new
// input.
QString noIndexYet()
{
    return QStringLiteral("Create segy index file, please wait ...");
}

// Traces 2 to \a traces of a one-shot file of FFID \a ffid share their receiver: more than
// a tenth of the traces repeat one, and the card is skipped.
QStringList sharedReceiver(int ffid, int traces)
{
    // Trace 1 is the first of the shared receiver, and each later trace repeats it. With 48 traces
    // this gives 47 lines and a count of 47, which is well over a tenth.
    QStringList lines;
    for (int t = 2; t <= traces; ++t)
        lines << QStringLiteral("FFID: %1, segy trace no.%2 is redundant.").arg(ffid).arg(t);
    // After the per-trace lines come the count, the abort warning, the two errors and the skip
    // line, each separated by blank lines.
    return lines << QStringLiteral("FFID: %1 --- number of redundant traces is %2.")
                        .arg(ffid)
                        .arg(traces - 1)
                 << "" << "Warning: the checking is aborted, there may be more errors!"
                 << "" << "Error: the percentage of redundant trace is more than 10%!"
                 << "" << "Error: too many errors in the header!" << Skip;
}

} // namespace

class TestSeisImportJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void report();
    void noLimit();
    void taskName();
    void cards_data();
    void cards();
    void geometryWait_data();
    void geometryWait();
    void goldenLog();
    void timeGateLog();
    void badSurveys_data();
    void badSurveys();
    void earlierCardsOutputs_data();
    void earlierCardsOutputs();

private:
    // Sets the inputs and composes the output names from the default settings. A test that changes
    // a setting that shows up in the name has to call composeOutputFiles again.
    SeisImportSettings settingsFor(const QStringList &inputs) const;

    // Lives for the whole test case. m_project is rebuilt for each test function in init.
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvTestProject> m_project;
};

void TestSeisImportJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestSeisImportJob::cleanupTestCase()
{
    // The project is built on the database, so it is released first.
    m_project.reset();
    m_database.reset();
}

void TestSeisImportJob::init()
{
    // Releases the previous test's project before the next one is built.
    m_project.reset();
    // For example, "cards 2 ms at 8 ms": each data row of a table gets its own project.
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char(' ') + QString::fromLatin1(QTest::currentDataTag());
    KvTraceHeaderDefine define;
    // The surveys keep the standard words.
    const QStringList surveys{QStringLiteral("goldenLog"), QStringLiteral("timeGateLog"),
                              QStringLiteral("badSurveys"), QStringLiteral("earlierCardsOutputs")};
    // Only the first word, the function name, is checked. The listed tests keep channel_no at 13 4
    // with the scalar off, as goldenLog's header shows. All other tests read the channel from byte
    // 21 as 2 bytes, with the coordinate scalar on, as report's header shows.
    if (!surveys.contains(name.section(QLatin1Char(' '), 0, 0))) {
        define.pos[KvTraceHeaderDefine::ChannelNo] = 21;
        define.bytes[KvTraceHeaderDefine::ChannelNo] = 2;
        define.scalar_coord_enabled = true;
    }
    m_project = std::make_unique<KvTestProject>(*m_database, name, define);
    QVERIFY(m_project->isOpen());
}

SeisImportSettings TestSeisImportJob::settingsFor(const QStringList &inputs) const
{
    SeisImportSettings settings;
    settings.segyNames = inputs;
    // With default settings this gives names such as "<input>_o0-3500_8ms_1byte.ydf" (see
    // taskName).
    settings.composeOutputFiles();
    return settings;
}

void TestSeisImportJob::report()
{
    const QString segy = m_project->filePath(QStringLiteral("shot.sgy"));
    KvShotGather gather;
    QVERIFY(gather.segy().write(segy));
    SeisImportSettings settings = settingsFor({segy});
    // The custom string is logged as given, leading space included, but appears as "_ab" in the
    // output name. Index 1 of ydCodeIndex is reported as 2-byte integer, and index 2 of
    // samRateIndex as 2 ms.
    settings.customizedStr = QStringLiteral(" a b");
    settings.ydCodeIndex = 1;
    settings.samRateIndex = 2;
    settings.checkHeaderFully = true;
    // Called again so that the output name takes in the changes above:
    // "_o0-3500_2ms_2byte_ab.ydf".
    settings.composeOutputFiles();

    KvJobRun run(new SeisImportJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    // The log file name starts with the job's log name, "SeisImport", and an underscore.
    QVERIFY(QFileInfo(run.logFile()).fileName().startsWith(QStringLiteral("SeisImport_")));
    // The 48 traces of the single shot share one receiver, so 47 of them are redundant. The card
    // stops at the header check, and no YDF steps follow.
    const QStringList expected = QStringList{
        DateTime,
        "",
        "$$$$$$$$$______ Segy to YDF ______$$$$$$$$$",
        "",
        "User Settings -----------------------------",
        "",
        "               Offset range: 0 - 3500 m",
        "                Sample rate: 2 ms",
        "             Data precision: 2-byte integer",
        "              Custom string:  a b",
        "           Coor. encryption: no",
        "      Check all the headers: yes",
        "Output full length of trace: no",
        "",
        "SEGY trace header definition --------------",
        "          ffid:   9 4",
        "    channel_no:  21 2",
        "        offset:  37 4",
        "    group_elev:  41 4",
        "   source_elev:  45 4",
        "  source_depth:  49 4",
        "      source_x:  73 4",
        "      source_y:  77 4",
        "       group_x:  81 4",
        "       group_y:  85 4",
        "   source_line: 181 4",
        "   source_stat: 185 4",
        "    group_line: 189 4",
        "    group_stat: 193 4",
        "   coor_scalar:  71 2",
        "*Enable scalar: yes",
        "",
        "Job cards ---------------------------------",
        "1",
        segy,
        " | " + segy + "_o0-3500_2ms_2byte_ab.ydf",
        ""}
        + cardReport(segy,
                     {"        File size: 202.27 KB (207,120 bytes) ",
                      "    Sample format: 4-byte IEEE floating-point",
                      "  Sample interval: 1000 microsecond",
                      "Samples per trace: 1000",
                      " Number of traces: 48"},
                     // Its far traces start flat: 1e-7 before their arrival.
                     QStringList{"", noIndexYet(),
                                 "Warning: the data may has been applied static correction and "
                                 "not suitable for picking!",
                                 "", "Create geometry file, please wait ...",
                                 "", "Check trace header ......"}
                         + sharedReceiver(10, 48));
    QCOMPARE(run.log(), expected);
    // The index holds 16 bytes per trace: 48 traces give 768 bytes.
    QCOMPARE(QFileInfo(segy + QStringLiteral(".index")).size(), qint64(16 * 48));
    // One shot; its traces carry no receiver words, so they share one receiver.
    QCOMPARE(QFileInfo(segy + QStringLiteral(".geo")).size(), qint64(8 + 36 + 28));
}

void TestSeisImportJob::noLimit()
{
    SeisImportSettings settings = settingsFor({});
    // A minimum above the maximum is reported as "no limit".
    settings.minOffset = 500;
    settings.maxOffset = 0;
    settings.setEncryption = true;
    settings.outFullLength = true;
    settings.samRateIndex = 6;
    // With no inputs the job has no cards, yet it still runs and writes its settings block.
    KvJobRun run(new SeisImportJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    const QStringList log = run.log();
    QCOMPARE(log.mid(6, 7), (QStringList{"               Offset range: no limit",
                                         "                Sample rate: 8 ms",
                                         "             Data precision: 1-byte integer",
                                         "              Custom string: ",
                                         "           Coor. encryption: yes",
                                         "      Check all the headers: no",
                                         "Output full length of trace: yes"}));
    // With zero cards, the card count is followed directly by the closing lines.
    QCOMPARE(tail(log), (QStringList{"Number of job cards: 0", "", Closing, DateTime}));
}

void TestSeisImportJob::taskName()
{
    const SeisImportSettings settings = settingsFor({"/d/line7.sgy", "/d/line8.sgy"});
    const SeisImportJob job(settings);
    // With two inputs, the task name shows the first card's output name followed by " ...".
    QCOMPARE(job.taskName(),
             QStringLiteral("SeisImport: /d/line7.sgy_o0-3500_8ms_1byte.ydf ..."));
    QCOMPARE(job.logName(), QStringLiteral("SeisImport"));
    // An interval without a tag.
    QCOMPARE(job.composeYdfName("/d/line7.sgy", ""),
             QStringLiteral("/d/line7.sgy_o0-3500_1byte.ydf"));
    // With no inputs, the task name is empty.
    QVERIFY(SeisImportJob(settingsFor({})).taskName().isEmpty());
}

void TestSeisImportJob::cards_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("samRateIndex");
    QTest::addColumn<QStringList>("summary");
    // Each expected step that contains "%1" gets the input's path in cards().
    QTest::addColumn<QStringList>("steps"); // "%1" is the input's path

    const QString geometry = QStringLiteral("Create geometry file, please wait ...");
    const QString warning =
        QStringLiteral("Warning: the sample interval of the YDF file will be set to %1 ms.");
    // Samples per trace is fixed at 10, because cards() writes 10 samples per trace.
    const auto summary = [](const char *size, const char *format, int interval, int traces) {
        return QStringList{QStringLiteral("        File size: ") + QLatin1String(size),
                           QStringLiteral("    Sample format: ") + QLatin1String(format),
                           QStringLiteral("  Sample interval: %1 microsecond").arg(interval),
                           QStringLiteral("Samples per trace: 10"),
                           QStringLiteral(" Number of traces: %1").arg(traces)};
    };
    const char *ibm = "4-byte IBM floating-point";
    // 3600 header bytes plus 3 traces of 240 + 10 x 4 bytes: 3600 + 840 = 4440 bytes, shown as
    // 4.34 KB.
    const char *small = "4.34 KB (4,440 bytes) ";
    // The steps of a card that gets as far as the header check. The 3 traces of FFID 1 share a
    // receiver, so traces 2 and 3 are redundant and the card is skipped.
    const QStringList built = QStringList{"", noIndexYet(), "", geometry} + sharedReceiver(1, 3);
    // The interval warning is placed before the index step, with the YDF interval in milliseconds.
    const auto warned = [&](int ms) { return QStringList{"", warning.arg(ms)} + built; };
    // "%1" is filled in with the path in cards().
    const QStringList noTrace{"Error: the file holds no trace that can be read: %1", Skip};
    QTest::newRow("2 ms at 8 ms") << 1 << 2000 << 3 << 0 << summary(small, ibm, 2000, 3)
                                  << built;
    // As the rows show, 2 ms at index 0 and 250 us at index 3 give no warning, while 10 ms, 3 ms
    // and 1500 us do.
    QTest::newRow("10 ms data") << 1 << 10000 << 3 << 0 << summary(small, ibm, 10000, 3)
                                << warned(10);
    QTest::newRow("3 ms at 4 ms") << 1 << 3000 << 3 << 1 << summary(small, ibm, 3000, 3)
                                  << warned(3);
    QTest::newRow("1500 us at 2 ms") << 1 << 1500 << 3 << 2 << summary(small, ibm, 1500, 3)
                                     << warned(3);
    QTest::newRow("250 us at 1 ms") << 1 << 250 << 3 << 3 << summary(small, ibm, 250, 3)
                                    << built;
    // The format is reported in the summary, and then the card is skipped without building an
    // index.
    QTest::newRow("code 2") << 2 << 1000 << 3 << 0
                            << summary(small, "4-byte, two's complement integer", 1000, 3)
                            << QStringList{"Error: the sample format code 2 is not supported!",
                                           Skip};
    // A file of the 3600-byte header alone: zero traces.
    QTest::newRow("3600 bytes") << 1 << 1000 << 0 << 0
                                << summary("3.52 KB (3,600 bytes) ", ibm, 1000, 0) << noTrace;
    // A zero interval ends the card with the same error as a file with no traces.
    QTest::newRow("interval 0") << 1 << 0 << 3 << 0 << summary(small, ibm, 0, 3) << noTrace;
}

void TestSeisImportJob::cards()
{
    QFETCH(int, format);
    QFETCH(int, interval);
    QFETCH(int, traces);
    QFETCH(int, samRateIndex);
    QFETCH(QStringList, summary);
    QFETCH(QStringList, steps);
    const QString segy = m_project->filePath(QStringLiteral("line.sgy"));
    // regular() takes the trace count and sample count. The interval and sample count are then set
    // on the file itself before it is written.
    KvSegyFile file = KvSegyFile::regular(format, traces, 10);
    file.interval = interval;
    file.samplesPerTrace = 10;
    QVERIFY(file.write(segy));
    SeisImportSettings settings = settingsFor({segy});
    settings.samRateIndex = samRateIndex;
    KvJobRun run(new SeisImportJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    // Fills in the path only where a placeholder stands, because some steps contain no "%1".
    for (QString &step : steps) {
        if (step.contains(QLatin1String("%1")))
            step = step.arg(segy);
    }
    QCOMPARE(tail(run.log()), cardReport(segy, summary, steps));
}

void TestSeisImportJob::geometryWait_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<QString>("message");
    // Below 1,000,000 traces the geometry step writes its wait line. At 1,000,000 traces it writes
    // the progress form instead.
    QTest::newRow("999,999") << 999999 << "Create geometry file, please wait ...";
    QTest::newRow("1,000,000") << 1000000 << "Create geometry file ......";
}

void TestSeisImportJob::geometryWait()
{
    QFETCH(int, traces);
    QFETCH(QString, message);
    // A sparse file: one written trace of 4,000 one-byte samples, the rest a hole, and an
    // index of 10,000 shots. A page a trace keeps the geometry scan long enough for the stop
    // to reach it.
    const QString segy = m_project->filePath(QStringLiteral("big.sgy"));
    QVERIFY(KvSegyFile::regular(8, 1, 4000).write(segy));
    QFile big(segy);
    // Each trace is 240 header bytes plus 4000 one-byte samples, which is 4240 bytes. Resizing
    // leaves everything after the first trace as a hole.
    QVERIFY(big.resize(3600 + qint64(traces) * 4240));
    // 16 bytes per trace. Only the fields written below are set, and the rest stay zero.
    QByteArray index(16 * traces, '\0');
    for (int i = 0; i < traces; ++i) {
        // Bytes 0 to 3 hold an FFID of 1 + i / 100, giving 100 traces per shot. For 999,999 traces
        // that makes 10,000 shots.
        qToLittleEndian<qint32>(1 + i / 100, index.data() + 16 * i);
        // Bytes 12 to 15 hold the trace number, counted from 1.
        qToLittleEndian<qint32>(i + 1, index.data() + 16 * i + 12);
    }
    QFile indexFile(segy + QStringLiteral(".index"));
    QVERIFY(indexFile.open(QIODevice::WriteOnly) && indexFile.write(index) == index.size());
    // Closed, so that everything is written before the job reads the index.
    indexFile.close();

    // The same file twice, so that the test can show the stop keeps the second card from starting.
    KvJobRun run(new SeisImportJob(settingsFor({segy, segy})), m_project->logFolder());
    // Given the geometry step's own line, so that the stop comes during that scan.
    run.stopAt(message);
    QVERIFY(run.run());
    QVERIFY(run.stopped());
    QCOMPARE(run.status(), KvAbstractJob::Aborted);
    const QStringList log = run.log();
    // The stop ends the card loop: no second card.
    QCOMPARE(log.mid(log.size() - 5),
             (QStringList{QString(), message, QString(), Closing, DateTime}));
    // Only card 1's header appears in the log.
    QCOMPARE(log.filter(QStringLiteral("-----Job no.")).size(), 1);
    // The interrupted scan leaves no geometry file.
    QVERIFY(!QFile::exists(segy + QStringLiteral(".geo")));
}

void TestSeisImportJob::goldenLog()
{
    // Ten shots of ten traces: shot 7 repeats shot 3, shot 4's second trace has a negative
    // depth. The folder's path is masked as "<dir>".
    KvSurvey survey;
    // Ten shots, and as the log shows, ten traces per shot, making 100 traces. The file is 3600 +
    // 100 x (240 + 50 x 4) = 47,600 bytes.
    survey.shots = 10;
    survey.spread = 2;
    survey.samples = 50;
    // As the log shows, shot 7 (FFID 3, traces 61 to 70) repeats shot 3 and is dropped. That
    // leaves 9 sources and 90 traces.
    survey.repeatShot(6, 2);
    // Byte 49, 4 bytes wide, is source_depth in the header table. The log reports it as FFID 4,
    // trace 32, and that trace is the one abandoned trace.
    survey.setWord(survey.trace(3, 2), 49, 4, -1);
    const QString segy = m_project->filePath(QStringLiteral("survey.sgy"));
    QVERIFY(survey.write(segy));
    SeisImportSettings settings = settingsFor({segy});
    // The full check is what writes the redundancy and depth lines.
    settings.checkHeaderFully = true;
    settings.composeOutputFiles();
    KvJobRun run(new SeisImportJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    QStringList log = run.log();
    const QString folder = QFileInfo(segy).absolutePath();
    // Masks the temporary folder, so the golden text doesn't depend on where the project lives.
    for (QString &line : log)
        line.replace(folder, QStringLiteral("<dir>"));
    const QStringList golden{
        "<date time>",
        "",
        "$$$$$$$$$______ Segy to YDF ______$$$$$$$$$",
        "",
        "User Settings -----------------------------",
        "",
        "               Offset range: 0 - 3500 m",
        "                Sample rate: 8 ms",
        "             Data precision: 1-byte integer",
        "              Custom string: ",
        "           Coor. encryption: no",
        "      Check all the headers: yes",
        "Output full length of trace: no",
        "",
        "SEGY trace header definition --------------",
        "          ffid:   9 4",
        "    channel_no:  13 4",
        "        offset:  37 4",
        "    group_elev:  41 4",
        "   source_elev:  45 4",
        "  source_depth:  49 4",
        "      source_x:  73 4",
        "      source_y:  77 4",
        "       group_x:  81 4",
        "       group_y:  85 4",
        "   source_line: 181 4",
        "   source_stat: 185 4",
        "    group_line: 189 4",
        "    group_stat: 193 4",
        "   coor_scalar:  71 2",
        "*Enable scalar: no",
        "",
        "Job cards ---------------------------------",
        "1",
        "<dir>/survey.sgy",
        " | <dir>/survey.sgy_o0-3500_8ms_1byte.ydf",
        "",
        "Number of job cards: 1",
        "",
        "     -----Job no.: 1 / 1",
        "       Input file: <dir>/survey.sgy",
        "        File size: 46.48 KB (47,600 bytes) ",
        "    Sample format: 4-byte IEEE floating-point",
        "  Sample interval: 1000 microsecond",
        "Samples per trace: 50",
        " Number of traces: 100",
        "",
        "Create segy index file, please wait ...",
        "",
        "Create geometry file, please wait ...",
        "",
        "Check trace header ......",
        "Shot no. 7(ffid = 3, trace no. 61 - 70) is a redundancy shot, will not be picked.",
        "Error: FFID 4, trace no. 32, the well depth[ = -1 ] is negative.",
        "",
        "Shot no. 4 (FFID: 4): there are 1 traces with error header, or of redundancy, which "
        "will not be picked.",
        "",
        "Select trace for output, please wait ...",
        "",
        "Prepare the output data, please wait ...",
        "",
        "The average frequency is 50 Hz.",
        "Warning: strongly suggest that the output sample interval is equal to, or less than 4 "
        "ms",
        "",
        "Evaluating trace time gate, please wait ...",
        "",
        "Creating YDF file, please wait ...",
        "",
        "  Output YDF File: <dir>/survey.sgy_o0-3500_8ms_1byte.ydf",
        "        File size: 4.30 KB (4,406 bytes) ",
        "      Sample rate: 8 ms",
        "      Data format: 1-byte integer",
        "Number of sources: 9",
        " Number of traces: 90",
        " Abandoned traces: 1",
        "     Offset range: 0 - 3500",
        "",
        "The jobs of transforming Segy to YDF finished.",
        "<date time>"};
    // Compares the whole log, from the settings block to the output summary.
    QCOMPARE(log, golden);
}

void TestSeisImportJob::timeGateLog()
{
    // Thirty shots with first breaks on 2 x^0.8 ms (the wavelet's centre 50 ms later) in
    // traces of 329 ms, too short for the far offsets: steps 17 to 27 from the time gate's
    // wait line on.
    KvSurvey survey;
    survey.shots = 30;
    survey.stations = 120;
    survey.samples = 330;
    // The first break is at 2 x^0.8 ms, and the 50 ms moves the wavelet's centre past it.
    survey.law = [](double offset) { return 50 + 2.0 * std::pow(offset, 0.8); };
    const QString segy = m_project->filePath(QStringLiteral("survey.sgy"));
    QVERIFY(survey.write(segy));
    KvJobRun run(new SeisImportJob(settingsFor({segy})), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    QStringList log = run.log();
    const QString folder = QFileInfo(segy).absolutePath();
    for (QString &line : log)
        line.replace(folder, QStringLiteral("<dir>"));
    // The wait line is found by exact match, after masking.
    const int at = log.indexOf(QStringLiteral("Evaluating trace time gate, please wait ..."));
    // at has to be above 0, so that at - 1, the blank line before it, is a valid index.
    QVERIFY(at > 0);
    const QStringList golden{
        "",
        "Evaluating trace time gate, please wait ...",
        "The max. offset for picking is set to 430 m, because of the trace length.",
        "",
        "Creating YDF file, please wait ...",
        "",
        "  Output YDF File: <dir>/survey.sgy_o0-3500_8ms_1byte.ydf",
        "        File size: 93.15 KB (95,382 bytes) ",
        "      Sample rate: 8 ms",
        "      Data format: 1-byte integer",
        "Number of sources: 30",
        " Number of traces: 2,460",
        " Abandoned traces: 480",
        "     Offset range: 0 - 430",
        "",
        "The jobs of transforming Segy to YDF finished.",
        "<date time>"};
    // Compares from that blank line to the end of the log.
    QCOMPARE(log.mid(at - 1), golden);
}

void TestSeisImportJob::badSurveys_data()
{
    QTest::addColumn<KvSurvey>("survey");
    QTest::addColumn<int>("minOffset");
    QTest::addColumn<QString>("error");

    // Traces of 88 ms, shorter than the shots' mean window (about 90 ms: one shot in four
    // rings at 60 Hz and picks its first breaks, the others at 5 Hz): not even the first
    // offset bin leaves room for the model time and the window, and the maximum offset for
    // picking would fall below the minimum.
    KvSurvey shortTraces;
    // 23 samples at 4 ms make traces of (23 - 1) x 4 = 88 ms.
    shortTraces.shots = 40;
    shortTraces.intervalUs = 4000;
    shortTraces.samples = 23;
    shortTraces.law = [](double offset) { return 10 + offset / 4; };
    // Every fourth shot, shot numbers 0, 4, 8 and so on, rings at 60 Hz, and the others at 5 Hz.
    shortTraces.frequency = [](int shot) { return shot % 4 == 0 ? 60.0 : 5.0; };
    const QString tooShort = QStringLiteral("Error: the offset range of picking is too short!");
    QTest::newRow("traces shorter than the mean window") << shortTraces << 0 << tooShort;
    // The same error comes with a 100 m minimum.
    QTest::newRow("traces shorter than the mean window, from 100 m")
        << shortTraces << 100 << tooShort;
}

void TestSeisImportJob::badSurveys()
{
    // Each card ends on its error and skip lines: its input stays as it was, and no output
    // is written or reported.
    QFETCH(KvSurvey, survey);
    QFETCH(int, minOffset);
    QFETCH(QString, error);
    const QString segy = m_project->filePath(QStringLiteral("survey.sgy"));
    QVERIFY(survey.write(segy));
    // The input's bytes before the run, to show later that the job leaves them alone.
    const QByteArray before = contents(segy);
    QVERIFY(!before.isEmpty());
    SeisImportSettings settings = settingsFor({segy});
    settings.minOffset = minOffset;
    // Recomposed, because the minimum offset is part of the output name.
    settings.composeOutputFiles();
    KvJobRun run(new SeisImportJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    // The card's block ends on the error and the skip line, followed by the closing lines.
    QCOMPARE(log.mid(log.size() - 5), (QStringList{error, Skip, QString(), Closing, DateTime}));
    QVERIFY(log.filter(QStringLiteral("Output YDF File")).isEmpty());
    QVERIFY(log.filter(QStringLiteral("The max. offset for picking")).isEmpty());
    // The input file is byte for byte as it was.
    QVERIFY(contents(segy) == before);
    // No .ydf file of any name is left in the folder.
    QCOMPARE(QDir(QFileInfo(segy).absolutePath())
                 .entryList({QStringLiteral("*.ydf")}, QDir::Files),
             QStringList());
}

void TestSeisImportJob::earlierCardsOutputs_data()
{
    QTest::addColumn<int>("samRateIndex");
    QTest::addColumn<int>("firstInterval");
    QTest::addColumn<int>("firstShots");
    QTest::addColumn<QString>("firstTag");
    QTest::addColumn<QString>("secondTag");
    QTest::addColumn<bool>("linkedFolder");

    // Card 1 converts a.sgy (at its own interval), card 2 b.sgy at 1 ms, whose YDF name is
    // a link to the name card 1 resolved.
    QTest::newRow("a link at the second name") << 0 << 1000 << 10 << "_8ms" << "_8ms" << false;
    // At 2 ms chosen, card 1's 4 ms data are written at 4 ms: the dialog's name of it is
    // "_2ms", which nothing writes.
    QTest::newRow("the first card's interval raised")
        << 2 << 4000 << 10 << "_4ms" << "_2ms" << false;
    // Four shots: card 1 is skipped, and its name keeps the file an earlier run wrote.
    QTest::newRow("the first card skipped") << 0 << 1000 << 4 << "_8ms" << "_8ms" << false;
    // No a.sgy: card 1 never reads its interval, and keeps the name of the card list.
    QTest::newRow("the first input missing") << 0 << 1000 << 0 << "_8ms" << "_8ms" << false;
    // Card 2 is a.sgy again, through a link to the data folder.
    QTest::newRow("the same input through a linked folder")
        << 0 << 1000 << 10 << "_8ms" << "_8ms" << true;
}

void TestSeisImportJob::earlierCardsOutputs()
{
    // The second card is refused before it writes: card 1's file stays as card 1 wrote it
    // (or as it was, when card 1 was skipped), and only card 1 is reported written.
    QFETCH(int, samRateIndex);
    QFETCH(int, firstInterval);
    QFETCH(int, firstShots);
    QFETCH(QString, firstTag);
    QFETCH(QString, secondTag);
    QFETCH(bool, linkedFolder);
    KvSurvey first;
    first.shots = firstShots;
    first.intervalUs = firstInterval;
    // Traces of 800 ms: 800 samples at 1 ms, or 200 samples at 4 ms.
    first.samples = 800000 / firstInterval;
    KvSurvey second;
    second.shots = 12;
    const QString a = m_project->filePath(QStringLiteral("a.sgy"));
    // With zero shots, a.sgy is never written.
    if (firstShots > 0)
        QVERIFY(first.write(a));
    QString b = m_project->filePath(QStringLiteral("b.sgy"));
    // b becomes a.sgy reached through a link to the data folder, so both cards read one file, and
    // their output names lead to one file.
    if (linkedFolder) {
        const QString link = m_project->filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(m_project->dataPath(), link));
        b = link + QStringLiteral("/a.sgy");
    } else {
        QVERIFY(second.write(b));
    }
    // The tag sits between the offset range and the precision, as in the names composeOutputFiles
    // builds.
    const QString firstName = a + QStringLiteral("_o0-3500") + firstTag + "_1byte.ydf";
    const QString secondName = b + QStringLiteral("_o0-3500") + secondTag + "_1byte.ydf";
    SeisImportSettings settings = settingsFor({a, b});
    settings.samRateIndex = samRateIndex;
    settings.composeOutputFiles();

    // What card 1 writes in a run of its own; where it writes nothing, an older file.
    QByteArray firstFile("an older conversion");
    if (firstShots < 5) {
        QFile older(firstName);
        QVERIFY(older.open(QIODevice::WriteOnly) && older.write(firstFile) == firstFile.size());
    } else {
        // Card 1 on its own, to get the bytes it writes. Below, those bytes are compared with what
        // is left after the two-card run.
        SeisImportSettings alone = settings;
        alone.segyNames = QStringList{a};
        alone.composeOutputFiles();
        KvJobRun run(new SeisImportJob(alone), m_project->logFolder());
        QVERIFY(run.run());
        firstFile = contents(firstName);
        // More than 64 bytes, so that a real conversion was written and not an empty file.
        QVERIFY(firstFile.size() > 64);
    }
    if (!linkedFolder)
        QVERIFY(QFile::link(firstName, secondName));

    KvJobRun run(new SeisImportJob(settings), m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    // Card 2 ends on this error and the skip line, followed by the closing lines.
    QCOMPARE(log.mid(log.size() - 5),
             (QStringList{QStringLiteral("Error: the output file is an input file: ") + secondName,
                          Skip, QString(), Closing, DateTime}));
    // Card 2 is started and reported, then refused.
    QCOMPARE(log.filter(QStringLiteral("-----Job no.: 2 / 2")).size(), 1);
    const QStringList written = log.filter(QStringLiteral("Output YDF File: "));
    // Only a card 1 that was converted reports an output. A skipped or missing card 1 reports
    // none.
    QCOMPARE(written, firstShots < 5
                          ? QStringList()
                          : QStringList{QStringLiteral("  Output YDF File: ") + firstName});
    // Card 1's file, whether just written or older, is byte for byte as before.
    QVERIFY(contents(firstName) == firstFile);
    // The link the test made is still a link and was not replaced by a file. With a linked folder,
    // the output path itself is not a symlink.
    QCOMPARE(QFileInfo(secondName).isSymLink(), !linkedFolder);
}

KV_TEST_MAIN(TestSeisImportJob)
#include "TestSeisImportJob.moc"
