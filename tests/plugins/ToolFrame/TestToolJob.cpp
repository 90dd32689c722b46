/*
 * Runs KvTestToolJob through KvJobRun in test projects and compares the log it writes, read back
 * line by line, with expected lines. The database is created once for the class; each test opens
 * its own project, some with the trace header definition from chosenDefine. The cases are the head
 * of an empty card list, an input that cannot be opened, the header definition's pairs, a
 * definition that cannot be read, the card list with outputs, and an output copy that is either
 * committed or stopped.
 */
#include "KvJobRun.h"
#include "KvMissingTable.h"
#include "KvQuillonTestSupport.h"
#include "KvShotGather.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "KvTestToolJob.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The report frame through a test job, its log read back from the project's log folder.

namespace {

// A default definition with the channel number moved to byte 21 and the scalar flag set as asked;
// both show up in the log head.
KvTraceHeaderDefine chosenDefine(bool scalar)
{
    KvTraceHeaderDefine define;
    define.pos[KvTraceHeaderDefine::ChannelNo] = 21;
    define.scalar_coord_enabled = scalar;
    return define;
}

} // namespace

class TestToolJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void headOfAnEmptyCardList_data();
    void headOfAnEmptyCardList();
    void unopenableInputSkipsOnlyItsCard();
    void headerDefinitionPairs();
    void unreadDefinitionSkipsEveryCard();
    void cardListOfInputsAndOutputs();
    void outputsEndTheCard_data();
    void outputsEndTheCard();

private:
    std::unique_ptr<KvTestDatabase> m_database;
};

void TestToolJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestToolJob::cleanupTestCase()
{
    m_database.reset();
}

void TestToolJob::headOfAnEmptyCardList_data()
{
    QTest::addColumn<bool>("scalar");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("scalar on") << true << "yes";
    QTest::newRow("scalar off") << false << "no";
}

void TestToolJob::headOfAnEmptyCardList()
{
    QFETCH(bool, scalar);
    QFETCH(QString, enabled);
    KvTestProject project(*m_database, QStringLiteral("Head"), chosenDefine(scalar));
    QVERIFY(project.isOpen());
    // With no input names the task name stays empty; KvJobRun runs the job and writes its log into
    // the project's log folder.
    auto *job = new KvTestToolJob({});
    QVERIFY(job->taskName().isEmpty());
    KvJobRun run(job, project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    // Progress reaches 100 even when there are no cards.
    QCOMPARE(static_cast<KvContinuityJob *>(job)->progress(), 100.0f);

    // Expected log: title, settings, each header word's byte position and length, and the card
    // count; the first and last lines are compared as "<date time>".
    const QStringList golden{
        "<date time>",
        "",
        "$$$$$$$$$______ Test Tool ______$$$$$$$$$",
        "",
        "User Settings -----",
        "",
        "Cards: 0",
        "",
        "SEGY trace header definition ---",
        "          ffid:   9 4",
        "    channel_no:  21 4",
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
        "*Enable scalar: " + enabled,
        "",
        "Job cards ------",
        "",
        "Number of job cards: 0",
        "",
        "The test jobs finished.",
        "<date time>",
    };
    QCOMPARE(run.log(), golden);
    // The log file's name starts with logName() followed by an underscore.
    QVERIFY(QFileInfo(run.logFile()).fileName().startsWith(QStringLiteral("TestTool_")));
}

void TestToolJob::unopenableInputSkipsOnlyItsCard()
{
    KvTestProject project(*m_database, QStringLiteral("Skip"));
    QVERIFY(project.isOpen());
    const QString missing = project.filePath(QStringLiteral("missing.sgy"));
    const QString segy = project.filePath(QStringLiteral("shot.sgy"));
    KvShotGather gather;
    QVERIFY(gather.segy().write(segy));
    auto *job = new KvTestToolJob({missing, segy});
    // Only the first input appears in the task name, even though it is missing.
    QCOMPARE(job->taskName(), QStringLiteral("TestTool: ") + missing + QStringLiteral(" ..."));
    KvJobRun run(job, project.logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);

    const QStringList log = run.log();
    // The error line must exist and must not be the first line, because the checks read the line
    // before it.
    const int error = log.indexOf(QStringLiteral("Error: fail to open the file: ") + missing);
    QVERIFY2(error > 0, qPrintable(log.join('\n')));
    // The first card's block never reaches the log, neither alone nor in the next block.
    QCOMPARE(log.at(error - 1), QString());
    QCOMPARE(log.at(error + 1), QStringLiteral("The present job will be skipped!"));
    QCOMPARE(log.at(error + 2), QString());
    QCOMPARE(log.at(error + 3).trimmed(), QStringLiteral("-----Job no.: 2 / 2"));
    QCOMPARE(log.at(error + 4).trimmed(), QStringLiteral("Input file: ") + segy);
    // Exactly one card block is written, the second card's.
    QCOMPARE(log.filter(QStringLiteral("Job no.")).size(), 1);
    QCOMPARE(log.filter(QStringLiteral("Input file")).size(), 1);
    QVERIFY(log.at(error + 5).trimmed().startsWith(QStringLiteral("File size: ")));
    QVERIFY(log.contains(QStringLiteral("Create segy index file, please wait ...")));
    QVERIFY(log.contains(QStringLiteral("Index ready: ") + segy + QStringLiteral(".index")));
    QCOMPARE(log.mid(log.size() - 3),
             (QStringList{"", "The test jobs finished.", "<date time>"}));
    // The index holds 16 bytes for each trace in the gather.
    QCOMPARE(QFileInfo(segy + QStringLiteral(".index")).size(), qint64(16 * gather.traces));
}

void TestToolJob::headerDefinitionPairs()
{
    OryxHeaderDef def;
    def.setWord(OryxHeaderDef::SourceLine, 181, 4);
    def.setWord(OryxHeaderDef::CoorScalar, 71, 2);
    def.setWord(OryxHeaderDef::Ffid, 9, 4);
    def.setScalarFlag(1);
    QStringList pairs;
    ToolJob::printTraceHeaderDefine(def, pairs);
    // The list alternates name and value, 16 words in all; positions are padded to three
    // characters, so 9 shows as "  9".
    QCOMPARE(pairs.size(), 32);
    QCOMPARE(pairs.mid(0, 2), (QStringList{"ffid", "  9 4"}));
    QCOMPARE(pairs.mid(20, 2), (QStringList{"source_line", "181 4"}));
    QCOMPARE(pairs.mid(28, 2), (QStringList{"coor_scalar", " 71 2"}));
    QCOMPARE(pairs.mid(30, 2), (QStringList{"*Enable scalar", "yes"}));
    // A four-digit position gets no padding.
    QCOMPARE(ToolJob::positionPad(1234), QString());
}

// A definition that cannot be read is no reason to take the standard words: every card is
// skipped before it opens its input, and no index is built.
void TestToolJob::unreadDefinitionSkipsEveryCard()
{
    KvTestProject project(*m_database, QStringLiteral("Unread"), chosenDefine(true));
    QVERIFY(project.isOpen());
    const QString segy = project.filePath(QStringLiteral("shot.sgy"));
    const QString copy = project.filePath(QStringLiteral("copy.sgy"));
    KvShotGather gather;
    QVERIFY(gather.segy().write(segy));
    QStringList log;
    {
        // The missing table lasts only for this block, so the definition cannot be loaded during
        // the run.
        const KvMissingTable damaged(*m_database, QStringLiteral("traceheaders"));
        QVERIFY(damaged.isMissing());
        KvJobRun run(new KvTestToolJob({segy, segy}, {copy, copy}), project.logFolder());
        QVERIFY(run.run());
        QCOMPARE(run.status(), KvAbstractJob::Finished);
        log = run.log();
    }
    const QString error =
        QStringLiteral("Error: fail to read the trace header definition from the database: ")
        + m_database->path();
    const int definition = log.indexOf(QStringLiteral("SEGY trace header definition ---"));
    QVERIFY2(definition > 0, qPrintable(log.join('\n')));
    // The definition section holds only the error, and the card list has no output lines because
    // doWork passes only the inputs to the head; then each card logs the error and is skipped.
    QCOMPARE(log.mid(definition),
             (QStringList{"SEGY trace header definition ---", error, "", "Job cards ------", "1",
                          segy, "2", segy, "", "Number of job cards: 2", "", error,
                          "The present job will be skipped!", "", error,
                          "The present job will be skipped!", "", "The test jobs finished.",
                          "<date time>"}));
    // No card reached the index step or the copy.
    QVERIFY(!QFile::exists(segy + QStringLiteral(".index")));
    QVERIFY(!QFile::exists(copy));
}

void TestToolJob::cardListOfInputsAndOutputs()
{
    ToolJob::Head head;
    head.cardLines << "kept";
    // For each card up to the count, addCards appends its number, its input, and " | " plus its
    // output after any existing lines; inputs or outputs past the lists end up blank.
    head.addCards(3, {"/d/a.sgy", "/d/b.sgy"}, {"/d/a_x.sgy"});
    QCOMPARE(head.cardLines,
             (QStringList{"kept", "1", "/d/a.sgy", " | /d/a_x.sgy", "2", "/d/b.sgy", " | ", "3",
                          "", " | "}));
    QCOMPARE(head.cardCount, 3);
    // A count of 0 adds no lines and sets cardCount to 0.
    head.addCards(0, {"/d/a.sgy"}, {"/d/a_x.sgy"});
    QCOMPARE(head.cardLines.size(), 10);
    QCOMPARE(head.cardCount, 0);
}

void TestToolJob::outputsEndTheCard_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("committed") << false;
    QTest::newRow("stopped") << true;
}

void TestToolJob::outputsEndTheCard()
{
    QFETCH(bool, stopped);
    KvTestProject project(*m_database, QStringLiteral("Copy"));
    QVERIFY(project.isOpen());
    const QString segy = project.filePath(QStringLiteral("shot.sgy"));
    const QString copy = project.filePath(QStringLiteral("copy.sgy"));
    const QString second = project.filePath(QStringLiteral("copy2.sgy"));
    KvShotGather gather;
    QVERIFY(gather.segy().write(segy));
    KvJobRun run(new KvTestToolJob({segy, segy}, {copy, second}), project.logFolder());
    if (stopped)
        run.stopAt(QStringLiteral("Copy written"));
    QVERIFY(run.run());

    const QStringList log = run.log();
    const int written = log.indexOf(QStringLiteral("Copy written"));
    QVERIFY2(written > 0, qPrintable(log.join('\n')));
    const QStringList closing{"", "The test jobs finished.", "<date time>"};
    if (!stopped) {
        QCOMPARE(run.status(), KvAbstractJob::Finished);
        // When committed, the first card ends with its output line, and the second card's output
        // line comes just before the closing.
        QCOMPARE(log.mid(written + 1, 3),
                 (QStringList{"", "Output file: " + copy, ""}));
        QCOMPARE(log.mid(log.size() - 5), (QStringList{"", "Output file: " + second} + closing));
        QFile input(segy);
        QFile output(copy);
        QVERIFY(input.open(QIODevice::ReadOnly) && output.open(QIODevice::ReadOnly));
        // The copy must match the input byte for byte.
        QCOMPARE(output.readAll(), input.readAll());
        return;
    }
    // The copy is discarded and no further card starts.
    QCOMPARE(run.status(), KvAbstractJob::Aborted);
    // After the stop the log holds only the stop notice, the dropped line and the closing, and the
    // job status is Aborted.
    QCOMPARE(log.mid(written + 1),
             (QStringList{"", "The copy was stopped.", "", "Dropped: " + copy} + closing));
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!QFile::exists(second));
}

KV_TEST_MAIN(TestToolJob)
#include "TestToolJob.moc"
