/*
 * Runs the HeaderAudit job end to end through the task manager, on SEG-Y files written from
 * fixtures, and compares the log it writes line by line. In findings(), each row is one file: the
 * lines after the source-redundancy heading must match the row, the SEG-Y bytes must be unchanged,
 * and the index must hold 16 bytes a trace. The other tests cover a full golden log of two files
 * and an empty card list. They also cover inputs that cannot be opened, read or indexed, a stop
 * raised mid-card, files cut while the job reads them, a long shot checked in blocks, and the
 * job's names.
 */
#include "HeaderAuditJob.h"
#include "HeaderAuditSurvey.h"
#include "KvJobRun.h"
#include "KvQuillonTestSupport.h"
#include "KvShortReadFile.h"
#include "KvSurvey.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// KvSegyFile has to be a registered meta type to be a column of QTest's data table.
Q_DECLARE_METATYPE(KvSegyFile)

using namespace HeaderAuditSurvey;

// The job through the task manager and the task tracker's log, over fault-injected
// surveys: each fixture with the exact lines that its checks must write.

namespace {

// The three verdicts of a card with nothing found, spelled exactly as the job writes them.
const QStringList NoShot{"There is no redundant shot."};
const QStringList NoTrace{"There is no reduntant trace."};
const QStringList HeaderOk{"The trace header checking OK!"};
// Written once the trace-redundancy limit is passed: an empty line, then the warning.
const QStringList TraceLimit{"", "Warning: the checking is aborted, there may be more errors!"};
// Written once the header limit is reached, with one more line pointing at the definition.
const QStringList HeaderLimit{"", "Warning: the checking is aborted, there may be more errors!",
                              "Please check the header definition!"};
// The last three lines of every finished or aborted log; the tests compare the log's tail against
// them.
const QStringList Closing{"", "The SEGY header checking finished.", "<date time>"};

// The definition of the fixtures: the standard positions, the coordinate scalar applied.
KvTraceHeaderDefine scaledDefine(int groupLinePosition = 189)
{
    KvTraceHeaderDefine define;
    // The fixtures store coordinates in tenths with a scalar of -10, so the scalar must be applied
    // for the positions to read in metres.
    define.scalar_coord_enabled = true;
    // Only the receiver line word can be moved; findings() passes 300 for the station-only key.
    define.pos[KvTraceHeaderDefine::GroupLine] = groupLinePosition;
    return define;
}

HeaderAuditSettings settingsFor(const QStringList &files, bool limitMsg = true,
                                int limitMsgNum = 100)
{
    HeaderAuditSettings settings;
    settings.inputFileNames = files;
    // The count is set from the list here; taskName() shows that the job makes the count follow
    // the list in any case.
    settings.fileNum = files.size();
    settings.limitMsg = limitMsg;
    settings.limitMsgNum = limitMsgNum;
    return settings;
}

// The lines of the card after "Check for source redundancy ...", up to the closing lines.
QStringList cardChecks(const QStringList &log)
{
    const int from = log.indexOf(QStringLiteral("Check for source redundancy ..."));
    if (from < 0 || log.size() < from + 1 + Closing.size())
        return log;
    return log.mid(from + 1, log.size() - Closing.size() - from - 1);
}

// Raises the stop on the job's own thread as the line is written, so that the job stops at
// that very line. terminate() then cannot wait for the thread it runs on, and says so.
void stopWhenWritten(HeaderAuditJob *job, const QString &lineStart)
{
    // A direct connection runs the lambda on the emitting thread, inside the emit itself. The stop
    // is therefore raised before the job writes another line.
    QObject::connect(
        job, &KvAbstractJob::outputInfo, job,
        [job, lineStart](const QString &line) {
            if (line.startsWith(lineStart))
                job->terminate();
        },
        Qt::DirectConnection);
}

} // namespace

class TestHeaderAuditJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void findings_data();
    void findings();
    void cleanTwoFileRun();
    void emptyCardList();
    void unreadableInputsSkipOnlyTheirCards();
    void stopDuringACard_data();
    void stopDuringACard();
    void fileCutShortAfterItWasOpened();
    void fileCutWhileItsTracesAreCompared();
    void indexReadShort();
    void longRunCheckedInBlocks();
    void taskName();

private:
    std::unique_ptr<KvTestDatabase> m_database;
};

void TestHeaderAuditJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestHeaderAuditJob::cleanupTestCase()
{
    m_database.reset();
}

// Each row gives a survey, the receiver line position, the limit flag and number, and the exact
// check lines.
void TestHeaderAuditJob::findings_data()
{
    QTest::addColumn<KvSegyFile>("survey");
    QTest::addColumn<int>("groupLinePosition");
    QTest::addColumn<bool>("limitMsg");
    QTest::addColumn<int>("limitMsgNum");
    QTest::addColumn<QStringList>("lines");

    // Two shots of four traces straight from clean(): all three checks pass.
    QTest::newRow("clean file: three verdicts")
        << clean(2, 4) << 189 << true << 100 << checks(NoShot, NoTrace, HeaderOk);

    {
        // Every bound of the checks, met exactly.
        KvSegyFile s = clean(2, 4);
        set(s, 0, KvSegyTrace::Channel, 10000000);
        set(s, 1, KvSegyTrace::Offset, 100000); // and 5 m more than the distance
        set(s, 1, KvSegyTrace::GroupX, tenths(1000 + 99995));
        set(s, 2, KvSegyTrace::GroupElev, 10000);
        set(s, 3, KvSegyTrace::GroupElev, -10000);
        // The first shot moves to y 0 for both source and receiver.
        for (int t = 0; t < 4; ++t) {
            set(s, t, KvSegyTrace::SourceY, 0);
            set(s, t, KvSegyTrace::GroupY, 0);
        }
        // The second shot puts its source at x 999,900 and its receivers 25 m apart ahead of it,
        // so t = 4 gives 999,925 and t = 7 gives 1,000,000. Its four traces share the same source
        // values, so none differs from the shot's first trace.
        for (int t = 4; t < 8; ++t) {
            set(s, t, KvSegyTrace::SourceElev, -10000);
            set(s, t, KvSegyTrace::SourceDepth, 50);
            set(s, t, KvSegyTrace::SourceX, tenths(999900));
            set(s, t, KvSegyTrace::GroupX, tenths(999900 + 25 * (t - 3))); // 1,000,000 last
            set(s, t, KvSegyTrace::SourceY, tenths(10000000));
            set(s, t, KvSegyTrace::GroupY, tenths(10000000));
        }
        QTest::newRow("every bound raises nothing")
            << s << 189 << true << 100 << checks(NoShot, NoTrace, HeaderOk);
    }
    {
        KvSegyFile s = clean(1, 2);
        // Every trace gets the same depth, so only the depth's own bounds speak. 60 is past 50 and
        // only warned, -1 is below 0 and an error, and 0 lies in bounds.
        setAll(s, KvSegyTrace::SourceDepth, 60);
        QTest::newRow("depth 60: a warning")
            << s << 189 << true << 100
            << checks(NoShot, NoTrace,
                      {"Warning: FFID 101, trace no. 1, the well depth[ = 60 ] maybe not correct.",
                       "Warning: FFID 101, trace no. 2, the well depth[ = 60 ] maybe not correct."});
        setAll(s, KvSegyTrace::SourceDepth, -1);
        QTest::newRow("depth -1: an error")
            << s << 189 << true << 100
            << checks(NoShot, NoTrace,
                      {"Error: FFID 101, trace no. 1, the well depth[ = -1 ] is not correct.",
                       "Error: FFID 101, trace no. 2, the well depth[ = -1 ] is not correct."});
        setAll(s, KvSegyTrace::SourceDepth, 0);
        QTest::newRow("depth 0: neither")
            << s << 189 << true << 100 << checks(NoShot, NoTrace, HeaderOk);
    }
    {
        // Both coordinate blocks: ten lines that count 10; the distance is the offset.
        KvSegyFile s = clean(1, 1);
        set(s, 0, KvSegyTrace::GroupX, tenths(-5));
        set(s, 0, KvSegyTrace::SourceX, tenths(995));
        set(s, 0, KvSegyTrace::SourceY, tenths(20000000));
        set(s, 0, KvSegyTrace::GroupY, tenths(20000000));
        set(s, 0, KvSegyTrace::Offset, 1000);
        // Receiver x -5 is negative and y 20,000,000 is past 10,000,000, so each block names all
        // four coordinates: five lines a block, ten in all. The offset of 1000 equals the 1000 m
        // between x 995 and x -5, so no offset line is written.
        const QStringList values{" Group_X = -5.00", " Group_Y = 20000000.00",
                                 "Source_X = 995.00", "Source_Y = 20000000.00"};
        const QStringList blocks =
            QStringList{"Warning: FFID 101, trace no. 1, there are negative coordinates!"}
            + values
            + QStringList{"Warning: FFID 101, trace no. 1, the coordinates may be wrong!"}
            + values;
        // A count of 10 against a limit of 10 ends the header check with HeaderLimit; against a
        // limit of 11 it does not.
        QTest::newRow("receiver x -5, source y 20,000,000: count 10 reaches a limit of 10")
            << s << 189 << true << 10 << checks(NoShot, NoTrace, blocks + HeaderLimit);
        QTest::newRow("receiver x -5, source y 20,000,000: below a limit of 11")
            << s << 189 << true << 11 << checks(NoShot, NoTrace, blocks);
    }
    {
        // The rows expect the source x of a shot to be compared in whole metres. 1000.2 and 1000.9
        // both give 1000. 1000.9 and 1001.1 give 1000 and 1001, so the second trace is named.
        KvSegyFile s = clean(1, 2);
        set(s, 0, KvSegyTrace::SourceX, tenths(1000.2));
        set(s, 1, KvSegyTrace::SourceX, tenths(1000.9));
        QTest::newRow("source x 1000.2 and 1000.9 are equal")
            << s << 189 << true << 100 << checks(NoShot, NoTrace, HeaderOk);
        set(s, 0, KvSegyTrace::SourceX, tenths(1000.9));
        set(s, 1, KvSegyTrace::SourceX, tenths(1001.1));
        QTest::newRow("source x 1000.9 and 1001.1 are not")
            << s << 189 << true << 100
            << checks(NoShot, NoTrace,
                      {"Error: FFID 101, trace no. 2, the source x coordinate[ = 1001.10 ] may be "
                       "wrong."});
    }
    {
        // The second trace breaks every other check once, its shot's first trace none.
        KvSegyFile s = clean(1, 2);
        set(s, 1, KvSegyTrace::Offset, -100001);
        set(s, 1, KvSegyTrace::GroupElev, 10001);
        set(s, 1, KvSegyTrace::SourceElev, -10001);
        set(s, 1, KvSegyTrace::SourceDepth, 7);
        set(s, 1, KvSegyTrace::SourceY, tenths(2001));
        set(s, 1, KvSegyTrace::SourceLine, 3);
        set(s, 1, KvSegyTrace::SourceStation, 11);
        set(s, 1, KvSegyTrace::GroupLine, 0);
        // Trace 2 keeps station 101 from clean() but its line becomes 0, so both words are
        // printed. Its coordinates still give channel 2's 50 m, against the header's -100001.
        const QString at = QStringLiteral("Error: FFID 101, trace no. 2, ");
        // The errors of the trace's own values come first. They are followed by a "may be wrong"
        // line for each source value that differs from trace 1's.
        QTest::newRow("every other check")
            << s << 189 << true << 100
            << checks(NoShot, NoTrace,
                      {at + "the offset[ = -100001 ] is not correct.",
                       at + "the group elevation[ = 10001 ] is not correct.",
                       at + "the source elevation[ = -10001 ] is not correct.",
                       at + "the group line number or station number is not correct.",
                       "    group line = 0", " group station = 101",
                       at + "the offset is not correct.",
                       "In the header = -100001 m, calculated from coordinates = 50 m",
                       at + "the source elevation[ = -10001 ] may be wrong.",
                       at + "the well depth[ = 7 ] may be wrong.",
                       at + "the source y coordinate[ = 2001.00 ] may be wrong.",
                       at + "the source line number[ = 3 ] may be wrong.",
                       at + "the source station number[ = 11 ] may be wrong."});
    }
    {
        // Two shots of one trace each. Shot 2's FFID of -3 cannot name it, so its line uses the
        // shot number.
        KvSegyFile s = clean(2, 1);
        set(s, 1, KvSegyTrace::Ffid, -3);
        QTest::newRow("FFID -3: the shot number names it")
            << s << 189 << true << 100
            << checks(NoShot, NoTrace,
                      {"Error: shot no. 2, trace no. 2, the FFID[ = -3 ] is  not correct."});
    }
    {
        KvSegyFile s = clean(5, 2);
        setAll(s, KvSegyTrace::Ffid, 0);
        // Shots of two traces with FFIDs 101, 102, 101, 103, 101. The runs at traces 5-6 and 9-10
        // repeat the first, and the rows expect the 9-10 line twice.
        const int ffids[] = {101, 102, 101, 103, 101};
        for (int t = 0; t < 10; ++t)
            set(s, t, KvSegyTrace::Ffid, ffids[t / 2]);
        QTest::newRow("one FFID in three runs")
            << s << 189 << true << 100
            << checks({"FFID 101: trace from no. 5 to 6 are redundant.",
                       "FFID 101: trace from no. 9 to 10 are redundant.",
                       "FFID 101: trace from no. 9 to 10 are redundant."},
                      NoTrace, HeaderOk);
    }
    {
        KvSegyFile s = clean(1, 3);
        set(s, 2, KvSegyTrace::GroupStation, 100);
        QTest::newRow("two traces at one receiver, the line inside the header")
            << s << 189 << true << 100 << checks(NoShot, redundant(3, 3), HeaderOk);
        set(s, 2, KvSegyTrace::GroupLine, 7);
        QTest::newRow("one station on another line")
            << s << 189 << true << 100 << checks(NoShot, NoTrace, HeaderOk);
    }
    {
        // Line = station word / 300: line 1, stations 1, 2, 1; the line word is not read.
        KvSegyFile s = clean(1, 3);
        // With the line position at 300, the key uses only the station word. Traces 1 and 3
        // collide at 301, and trace 3's line of 7 makes no difference.
        const int stations[] = {301, 302, 301};
        for (int t = 0; t < 3; ++t)
            set(s, t, KvSegyTrace::GroupStation, stations[t]);
        set(s, 2, KvSegyTrace::GroupLine, 7);
        QTest::newRow("the station-only key, the line position above 240")
            << s << 300 << true << 100 << checks(NoShot, redundant(3, 3), HeaderOk);
    }

    {
        // The survey writer's layout: 20 shots of 82 traces (two lines of 41 receivers).
        const KvSurvey survey;
        // KvSurvey's default layout of 20 shots of 82 traces gives no finding.
        QTest::newRow("survey writer: a clean survey")
            << survey.segy() << 189 << true << 100 << checks(NoShot, NoTrace, HeaderOk);
        KvSurvey repeated;
        // Shots 4 and 8 repeat shot 1, FFID 1. Shot 4 holds traces 3 × 82 + 1 = 247 to 328, shot 8
        // holds 575 to 656, and the second run's line is expected twice.
        repeated.repeatShot(3, 0).repeatShot(7, 0);
        QTest::newRow("survey writer: shot 1 shot again as the 4th and the 8th")
            << repeated.segy() << 189 << true << 100
            << checks({"FFID 1: trace from no. 247 to 328 are redundant.",
                       "FFID 1: trace from no. 575 to 656 are redundant.",
                       "FFID 1: trace from no. 575 to 656 are redundant."},
                      NoTrace, HeaderOk);
        KvSurvey receiver;
        // Shot index 4 carries FFID 5, and its channel 10 is trace 4 × 82 + 10 = 338.
        receiver.repeatReceiver(4, 10, 9);
        QTest::newRow("survey writer: channel 10 of the 5th shot at channel 9's receiver")
            << receiver.segy() << 189 << true << 100
            << checks(NoShot, {"FFID: 5, segy trace no.338 is redundant!"}, HeaderOk);
    }

    // Channels 2 to 150 share channel 1's receiver. With a limit of 100, trace 102's line is the
    // 101st and the last before the warning, so this check stops once its count passes the limit.
    QTest::newRow("limit 100: 101 redundancy lines")
        << sameReceiver(150) << 189 << true << 100
        << checks(NoShot, redundant(2, 102) + TraceLimit, HeaderOk);
    // Nine lines a trace: after trace 11 the count is 99, and trace 12 takes it to 108. That is at
    // or past 100, so the check ends after that trace with HeaderLimit.
    QTest::newRow("limit 100: the header check ends after the trace that reached it")
        << badTraces(14) << 189 << true << 100
        << checks(NoShot, NoTrace, bad(1, 12) + HeaderLimit);
    // With a limit of 0, one redundancy line passes it. The header check ends after trace 1, even
    // though that trace wrote nothing.
    QTest::newRow("limit 0: after the first redundancy line and the first trace")
        << sameReceiver(4) << 189 << true << 0
        << checks(NoShot, redundant(2, 2) + TraceLimit, HeaderLimit);
    // A clean file with a limit of 0 still ends its header check with the warning.
    QTest::newRow("limit 0 on a clean file")
        << clean(2, 4) << 189 << true << 0 << checks(NoShot, NoTrace, HeaderLimit);
    // With the limit off, the number is ignored and all 149 redundancy lines are written, for
    // traces 2 to 150.
    QTest::newRow("limit off: every redundancy line")
        << sameReceiver(150) << 189 << false << 0
        << checks(NoShot, redundant(2, 150), HeaderOk);
    // All 14 traces are reported, 126 lines, with no limit lines.
    QTest::newRow("limit off: every header line")
        << badTraces(14) << 189 << false << 0 << checks(NoShot, NoTrace, bad(1, 14));
}

void TestHeaderAuditJob::findings()
{
    QFETCH(KvSegyFile, survey);
    QFETCH(int, groupLinePosition);
    QFETCH(bool, limitMsg);
    QFETCH(int, limitMsgNum);
    QFETCH(QStringList, lines);

    // The row's tag names the project, whose definition applies the scalar and uses the row's line
    // position.
    KvTestProject project(*m_database, QString::fromLatin1(QTest::currentDataTag()),
                          scaledDefine(groupLinePosition));
    QVERIFY(project.isOpen());
    const QString path = project.filePath(QStringLiteral("line.sgy"));
    QVERIFY(survey.write(path));
    // The bytes as written, kept to show afterwards that the job only read the file.
    const QByteArray before = survey.bytes();

    KvJobRun run(new HeaderAuditJob(settingsFor({path}, limitMsg, limitMsgNum)),
                 project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    // Only the card's check lines are compared here; the closing lines are checked on their own
    // below.
    QCOMPARE(cardChecks(log), lines);
    QCOMPARE(log.mid(log.size() - Closing.size()), Closing);

    // The SEG-Y file as it was; its index the one file written.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The index is written beside the file with 16 bytes a trace: the 8 traces of clean(2, 4) make
    // 128.
    QCOMPARE(QFileInfo(path + QStringLiteral(".index")).size(), 16 * survey.traces.size());
}

void TestHeaderAuditJob::cleanTwoFileRun()
{
    KvTestProject project(*m_database, QStringLiteral("Golden"), scaledDefine());
    QVERIFY(project.isOpen());
    const QString first = project.filePath(QStringLiteral("a.sgy"));
    const QString second = project.filePath(QStringLiteral("b.sgy"));
    // The two files hold 2 and 4 traces of 240 + 4 × 4 = 256 bytes after the 3600-byte file
    // header. That makes 4,112 and 4,624 bytes, shown as 4.02 and 4.52 KB at 1024 bytes a KB.
    QVERIFY(clean(1, 2).write(first));
    QVERIFY(clean(2, 2).write(second));
    KvJobRun run(new HeaderAuditJob(settingsFor({first, second})), project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    // The log file is named after the job, with the HeaderAudit_ prefix.
    QVERIFY(QFileInfo(run.logFile()).fileName().startsWith(QStringLiteral("HeaderAudit_")));

    // The whole log of a clean run. It has the checks' bounds, the user settings, the header
    // positions taken from the definition, and the card list, then one card per file with its
    // three verdicts.
    const QStringList golden{
        "<date time>",
        "",
        "$$$$$$$$$______ Header Audit ______$$$$$$$$$",
        "",
        "Definition domain of parameter checked -------------",
        " 1. FFID: > 0",
        " 2. Channel: > 0 and < 10,000,000",
        " 3. Offset(abs): < 100,000 m",
        " 4. Source/group elevation(abs): < 10,000 m",
        " 5. Source depth: >= 0 and < 50 m",
        " 6. Source/group line: > 0",
        " 7. Source/group station: > 0",
        " 8. Source/group X coordinate: > 0 and < 1,000,000",
        " 9. Source/group Y coordinate: > 0 and < 10,000,000",
        " 10.All source parameters are the same in a shot.",
        " 11.The deviation of offset calculated by coordinates is less than 5 m.",
        "",
        "User settings --------------------------",
        " Limit error messages: yes",
        "Max. lines of message: 100",
        "",
        "SEGY trace header definition --------------------------",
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
        "*Enable scalar: yes",
        "",
        "Job cards------------------------",
        "1",
        first,
        "2",
        second,
        "",
        "Number of job cards: 2",
        "",
        "     -----Job no.: 1 / 2",
        "       Input file: " + first,
        "        File size: 4.02 KB (4,112 bytes) ",
        "    Sample format: 4-byte IEEE floating-point",
        "  Sample interval: 1000 microsecond",
        "Samples per trace: 4",
        " Number of traces: 2",
        "",
        "Create segy index file, please wait ...",
        "",
        "Check for source redundancy ...",
        "There is no redundant shot.",
        "",
        "Check for trace redundancy, please wait ...",
        "There is no reduntant trace.",
        "",
        "Check trace header, please wait ...",
        "The trace header checking OK!",
        "",
        "     -----Job no.: 2 / 2",
        "       Input file: " + second,
        "        File size: 4.52 KB (4,624 bytes) ",
        "    Sample format: 4-byte IEEE floating-point",
        "  Sample interval: 1000 microsecond",
        "Samples per trace: 4",
        " Number of traces: 4",
        "",
        "Create segy index file, please wait ...",
        "",
        "Check for source redundancy ...",
        "There is no redundant shot.",
        "",
        "Check for trace redundancy, please wait ...",
        "There is no reduntant trace.",
        "",
        "Check trace header, please wait ...",
        "The trace header checking OK!",
        "",
        "The SEGY header checking finished.",
        "<date time>",
    };
    QCOMPARE(run.log(), golden);
}

void TestHeaderAuditJob::emptyCardList()
{
    KvTestProject project(*m_database, QStringLiteral("Empty"));
    QVERIFY(project.isOpen());
    auto *job = new HeaderAuditJob(settingsFor({}, false, 300));
    // With no files the job has no task name, as the name comes from the first file.
    QVERIFY(job->taskName().isEmpty());
    KvJobRun run(job, project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    // The settings block is found by its heading, so the lines above it may vary.
    const int settings = log.indexOf(QStringLiteral("User settings --------------------------"));
    QVERIFY2(settings > 0, qPrintable(log.join('\n')));
    // Without the limit, its number is not shown.
    QCOMPARE(log.at(settings + 1), QStringLiteral("Limit error messages: no"));
    // With the limit off, the line after the flag is blank and the number 300 is not written.
    QCOMPARE(log.at(settings + 2), QString());
    // From the scalar line on, the log must be exactly these lines: no card is listed or run.
    QCOMPARE(log.mid(log.indexOf(QStringLiteral("*Enable scalar: no"))),
             (QStringList{"*Enable scalar: no", "", "Job cards------------------------", "",
                          "Number of job cards: 0"}
              + Closing));
}

void TestHeaderAuditJob::unreadableInputsSkipOnlyTheirCards()
{
    KvTestProject project(*m_database, QStringLiteral("Unreadable"), scaledDefine());
    QVERIFY(project.isOpen());
    const QString missing = project.filePath(QStringLiteral("gone.sgy"));
    const QString headerOnly = project.filePath(QStringLiteral("header.sgy"));
    const QString blocked = project.filePath(QStringLiteral("blocked.sgy"));
    const QString good = project.filePath(QStringLiteral("good.sgy"));
    // A file with a header and 4 samples a trace, but no trace.
    KvSegyFile empty = clean(1, 1);
    empty.traces.clear();
    empty.samplesPerTrace = 4;
    QVERIFY(empty.write(headerOnly));
    QVERIFY(clean(1, 2).write(good) && clean(1, 2).write(blocked));
    // A folder where the index would go: it cannot be written.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral(".index")));
    // Four cards: one missing, one with no trace, one whose index cannot be made and one clean.
    // The run must still finish.
    KvJobRun run(new HeaderAuditJob(settingsFor({missing, headerOnly, blocked, good})),
                 project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);

    const QStringList log = run.log();
    const int open = log.indexOf("Error: fail to open the file: " + missing);
    QVERIFY2(open > 0, qPrintable(log.join('\n')));
    // The missing file's error is framed by empty lines and followed by the skip line.
    QCOMPARE(log.mid(open - 1, 4),
             (QStringList{"", "Error: fail to open the file: " + missing,
                          "The present job will be skipped!", ""}));
    // Headers that were never read are not called clean.
    const int none = log.indexOf("Error: the file holds no trace that can be read: " + headerOnly);
    QVERIFY2(none > 0, qPrintable(log.join('\n')));
    // The header-only card gets as far as its trace count of 0 before it is skipped. The next
    // card's heading comes two lines after the skip line.
    QVERIFY(log.at(none - 1).trimmed().startsWith(QStringLiteral("Number of traces: 0")));
    QCOMPARE(log.at(none + 1), QStringLiteral("The present job will be skipped!"));
    QCOMPARE(log.at(none + 3).trimmed(), QStringLiteral("-----Job no.: 3 / 4"));
    // A failed index: an empty line before its error, no skip line.
    const QString index = blocked + QStringLiteral(".index");
    const int failed = log.indexOf("Error: fail to create the file: " + index);
    QVERIFY2(failed > 0, qPrintable(log.join('\n')));
    // The index error has an empty line on each side, and card 4's heading follows directly.
    QCOMPARE(log.mid(failed - 3, 6),
             (QStringList{"", "Create segy index file, please wait ...", "",
                          "Error: fail to create the file: " + index, "",
                          log.at(failed + 2)}));
    QCOMPARE(log.at(failed + 2).trimmed(), QStringLiteral("-----Job no.: 4 / 4"));
    // Only the good file reaches the checks, and they find nothing.
    QCOMPARE(log.filter(QStringLiteral("Check for source redundancy ...")).size(), 1);
    QCOMPARE(cardChecks(log), HeaderAuditSurvey::checks(NoShot, NoTrace, HeaderOk));
    // No index is made for a file with no trace.
    QVERIFY(!QFile::exists(headerOnly + QStringLiteral(".index")));
}

void TestHeaderAuditJob::stopDuringACard_data()
{
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QStringList>("lines");
    // The remaining check headings are still written after the stop, each after an empty line, and
    // the abort message closes the card.
    const QStringList headings{"", "Check for trace redundancy, please wait ...", "",
                               "Check trace header, please wait ..."};
    const QStringList aborted{"", "The job was aborted by the user.", ""};
    // Stopped at the first heading, the abort line comes at once, ahead of the other two headings.
    QTest::newRow("at the redundant-shot check")
        << "Check for source redundancy"
        << QStringList{"The job was aborted by the user."} + headings + aborted;
    // Stopped at the trace heading, after the shot check has given its verdict.
    QTest::newRow("at the redundant-trace check")
        << "Check for trace redundancy" << NoShot + headings + aborted;
    // Stopped at the header heading, after both earlier verdicts are written.
    QTest::newRow("at the header check")
        << "Check trace header" << NoShot + headings.mid(0, 2) + NoTrace + headings.mid(2)
               + aborted;
}

void TestHeaderAuditJob::stopDuringACard()
{
    QFETCH(QString, stopAt);
    QFETCH(QStringList, lines);
    KvTestProject project(*m_database, QStringLiteral("Stop"), scaledDefine());
    QVERIFY(project.isOpen());
    const QString first = project.filePath(QStringLiteral("a.sgy"));
    const QString second = project.filePath(QStringLiteral("b.sgy"));
    // Two cards, so a stop in the first must keep the second from running.
    QVERIFY(clean(3, 4).write(first) && clean(1, 2).write(second));
    auto *job = new HeaderAuditJob(settingsFor({first, second}));
    stopWhenWritten(job, stopAt);
    KvJobRun run(job, project.logFolder());
    // terminate() called on the job's own thread cannot wait for that thread, so Qt's warning is
    // expected here and does not fail the test.
    QTest::ignoreMessage(QtWarningMsg, "QThread::wait: Thread tried to wait on itself");
    QVERIFY(run.run());
    // A stopped run ends as Aborted, not Finished.
    QCOMPARE(run.status(), KvAbstractJob::Aborted);

    const QStringList log = run.log();
    // One log: the log of a job that ends before its first status change is handled is not
    // closed early and continued in a second file.
    QCOMPARE(QDir(project.logFolder()).entryList(QDir::Files).size(), 1);
    QCOMPARE(cardChecks(log), lines);
    QCOMPARE(log.mid(log.size() - Closing.size()), Closing);
    // Card 2 never starts: there is no heading for it and no index for its file.
    QVERIFY(log.filter(QStringLiteral("2 / 2")).isEmpty());
    QVERIFY(!QFile::exists(second + QStringLiteral(".index")));
}

void TestHeaderAuditJob::fileCutShortAfterItWasOpened()
{
    KvTestProject project(*m_database, QStringLiteral("Cut"), scaledDefine());
    QVERIFY(project.isOpen());
    const QString path = project.filePath(QStringLiteral("cut.sgy"));
    const KvSegyFile survey = clean(2, 4);
    QVERIFY(survey.write(path));
    auto *job = new HeaderAuditJob(settingsFor({path}));
    // After the index was built from the whole file: the traces of both shots are gone.
    QObject::connect(
        job, &KvAbstractJob::outputInfo, job,
        [path, &survey](const QString &line) {
            // The file is cut right after the index was built, leaving only the file header and
            // half of traceBytes() behind it.
            if (line == QLatin1String("Check for source redundancy ..."))
                QFile::resize(path, 3600 + survey.traceBytes() / 2);
        },
        Qt::DirectConnection);
    KvJobRun run(job, project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QString error = QStringLiteral("Error: fail to read the file: ") + path;
    // The card ends there: no check of the headers it could not read.
    const QStringList skipped{"", "Check for trace redundancy, please wait ...", error,
                              "The present job will be skipped!"};
    // The shot check still gives its verdict. The trace check's read then fails, and the card is
    // skipped without a header check.
    QCOMPARE(cardChecks(run.log()), NoShot + skipped);
}

void TestHeaderAuditJob::fileCutWhileItsTracesAreCompared()
{
    // Cut by another program while the redundancy check reads it: the traces past the cut
    // read as zeros, which are not reported as repeated receivers but as the failed read.
    KvTestProject project(*m_database, QStringLiteral("CutWhileRead"), scaledDefine());
    QVERIFY(project.isOpen());
    const QString path = project.filePath(QStringLiteral("cut.sgy"));
    QVERIFY(sameReceiver(150).write(path));
    auto *job = new HeaderAuditJob(settingsFor({path}, false, 0));
    // The first redundancy line; the file is cut back to its 3600-byte header as that line is
    // written.
    const QString first = QStringLiteral("FFID: 101, segy trace no.2 is redundant!");
    QObject::connect(
        job, &KvAbstractJob::outputInfo, job,
        [path, first](const QString &line) {
            if (line == first)
                QFile::resize(path, 3600);
        },
        Qt::DirectConnection);
    KvJobRun run(job, project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    const QStringList failed{"", "Check for trace redundancy, please wait ...", first,
                             QStringLiteral("Error: fail to read the file: ") + path,
                             "The present job will be skipped!"};
    // After that one line the read fails and the card is skipped, yet the run finishes with the
    // closing lines.
    QCOMPARE(cardChecks(log), NoShot + failed);
    QCOMPARE(log.mid(log.size() - Closing.size()), Closing);
}

void TestHeaderAuditJob::indexReadShort()
{
    // An index of one record a trace by its size that ends early when read, as one cut
    // while it is read: no check runs on the shots it would have given.
    const KvShortReadFile shortIndex(16);
    // The test needs a file whose reads end before its reported size, and it is skipped where none
    // exists.
    if (!shortIndex.isValid())
        QSKIP("no file here reads shorter than its size");
    KvTestProject project(*m_database, QStringLiteral("ShortIndex"), scaledDefine());
    QVERIFY(project.isOpen());
    const QString path = project.filePath(QStringLiteral("short.sgy"));
    // Two shots of size/32 channels give size/16 traces, so an index of 16 bytes a trace matches
    // the short file's size.
    QVERIFY(clean(2, int(shortIndex.size() / 32)).write(path));
    const QString index = path + QStringLiteral(".index");
    // The short-reading file is linked at the path where the job's index is found, beside the
    // SEG-Y file.
    QVERIFY(shortIndex.linkAs(index));
    KvJobRun run(new HeaderAuditJob(settingsFor({path})), project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QStringList log = run.log();
    // No card check starts. The log ends with the read error on the index, the skip line and the
    // closing lines.
    QVERIFY2(!log.contains(QStringLiteral("Check for source redundancy ...")),
             qPrintable(log.join('\n')));
    const QStringList end = QStringList{QStringLiteral("Error: fail to read the file: ") + index,
                                        "The present job will be skipped!"}
                            + Closing;
    QCOMPARE(log.mid(log.size() - end.size()), end);
}

void TestHeaderAuditJob::longRunCheckedInBlocks()
{
    // One shot of 40,000 traces, read a block of 16,384 at a time: faults on both sides of
    // each block's edge give the lines of a check of the whole run at once, every trace's
    // values first, then every later trace's source values against the first trace's.
    const int traces = 40000;
    KvSegyFile survey = clean(1, traces);
    // Offset 25 and receiver x 1025 on every trace keep the offset check quiet, so only the
    // planted faults are reported.
    setAll(survey, KvSegyTrace::Offset, 25);
    setAll(survey, KvSegyTrace::GroupX, tenths(1025));
    // Channel 0 is planted at the first and last trace of each block of 16,384, and at the very
    // last trace.
    const QVector<int> badChannels{0, 16383, 16384, 32767, 32768, traces - 1};
    // Depth 7 differs from trace 0's depth, so each of these traces is reported against the first.
    // Trace 0 keeps its depth, as it is the trace the others are compared with.
    const QVector<int> deeperSources{1, 16383, 16384, 32768, traces - 1};
    for (const int t : badChannels)
        set(survey, t, KvSegyTrace::Channel, 0);
    for (const int t : deeperSources)
        set(survey, t, KvSegyTrace::SourceDepth, 7);
    QStringList header;
    // All the channel lines come before all the depth lines, as one pass over the whole shot would
    // write them, though the traces are read in blocks.
    for (const int t : badChannels)
        header << QStringLiteral("Error: FFID 101, trace no. %1, the channel number[ = 0 ] is  "
                                 "not correct.")
                      .arg(t + 1);
    for (const int t : deeperSources)
        header << QStringLiteral("Error: FFID 101, trace no. %1, the well depth[ = 7 ] may be "
                                 "wrong.")
                      .arg(t + 1);

    KvTestProject project(*m_database, QStringLiteral("LongRun"), scaledDefine());
    QVERIFY(project.isOpen());
    const QString path = project.filePath(QStringLiteral("long.sgy"));
    QVERIFY(survey.write(path));
    // With the limit off, none of the eleven lines is cut.
    KvJobRun run(new HeaderAuditJob(settingsFor({path}, false, 0)), project.logFolder());
    QVERIFY(run.run(120000));
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    QCOMPARE(cardChecks(run.log()), checks(NoShot, NoTrace, header));
}

void TestHeaderAuditJob::taskName()
{
    // The job is built without running, so its names and settings are read directly.
    const HeaderAuditJob job(settingsFor({"/data/a.sgy", "/data/b.sgy"}));
    QCOMPARE(job.taskName(), QStringLiteral("HeaderAudit: /data/a.sgy"));
    QCOMPARE(job.logName(), QStringLiteral("HeaderAudit"));
    // A count that disagrees with the list follows it.
    HeaderAuditSettings settings = settingsFor({"/data/a.sgy"});
    settings.fileNum = 4;
    // A fileNum of 4 against one path becomes 1.
    QCOMPARE(HeaderAuditJob(settings).settings().fileNum, 1);
    // The job must have a progress(int) slot, found by its signature through the meta-object.
    QVERIFY(job.metaObject()->indexOfSlot("progress(int)") >= 0);
}

KV_TEST_MAIN(TestHeaderAuditJob)
#include "TestHeaderAuditJob.moc"
