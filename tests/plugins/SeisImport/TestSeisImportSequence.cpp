/*
 * Runs SeisImportHarness's card step by step on synthetic surveys and checks where it stops, which
 * tables each step has filled, and what it reports. runTo takes a step to stop after, or no step
 * to run to the end, and returns Done or Skipped; stepsDone gives the step the card ended at. Some
 * tests damage the SEG-Y file or its .index after the card has opened it. They then expect the
 * card to skip at the first step that reads the lost part. Each test gets a fresh temporary
 * directory from init.
 */
#include "KvShortReadFile.h"
#include "KvSurvey.h"
#include "OryxSegy.h"
#include "SeisImportHarness.h"
#include "SeisImportStageDump.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "KvTestRegistry.h"

// The card's steps in their order on synthetic surveys: where a card stops, what it leaves
// in its records, and the skips of the card.

using StepEnd = SeisImportSequence::StepEnd;
using Edit = std::function<void(KvSurvey &, SeisImportSettings &)>;

Q_DECLARE_METATYPE(Edit)

class TestSeisImportSequence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stopsAfterStep();
    void stageDump();
    void skips_data();
    void skips();
    void openRangeEnd();
    void fileCutShort_data();
    void fileCutShort();
    void indexCutShort();
    void indexReadShort();

private:
    // Returns an empty string when the survey cannot be written.
    QString write(const KvSurvey &survey, const QString &name = QStringLiteral("survey.sgy"));

    // Recreated before every test function, so files do not carry over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSeisImportSequence::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestSeisImportSequence::write(const KvSurvey &survey, const QString &name)
{
    const QString path = m_dir->filePath(name);
    return survey.write(path) ? path : QString();
}

void TestSeisImportSequence::stopsAfterStep()
{
    const QString path = write(KvSurvey());
    QVERIFY(!path.isEmpty());
    SeisImportHarness card(path);
    QVERIFY(card.open());
    QCOMPARE(card.runTo(SeisImportSequence::FfidRuns), StepEnd::Done);
    // The default survey has 20 shots. After FfidRuns only the runs and the .index file exist,
    // with no sources yet.
    QCOMPARE(card.card().runs.size(), 20);
    QVERIFY(card.card().sources.isEmpty());
    QVERIFY(QFile::exists(path + QStringLiteral(".index")));
    QVERIFY(!QFile::exists(path + QStringLiteral(".geo")));
    QCOMPARE(card.runTo(SeisImportSequence::Geometry), StepEnd::Done);
    QCOMPARE(card.card().sources.size(), 20);
    QCOMPARE(card.card().gi, 25);
    // Geometry fills the sources, but records appear only in a later step.
    QVERIFY(card.card().records.isEmpty());
    QCOMPARE(card.runTo(), StepEnd::Done);
    QCOMPARE(card.card().shotRuns.size(), 20);
    // Offsets 0 - 3500 m take in every trace.
    QCOMPARE(card.card().records.size(), 20 * 82);
    // Calling runTo again after the card has reached the end still returns Done.
    QCOMPARE(card.runTo(), StepEnd::Done);
}

void TestSeisImportSequence::stageDump()
{
    KvSurvey survey;
    survey.shots = 6;
    const QString path = write(survey);
    SeisImportHarness card(path);
    QVERIFY(card.open());
    QCOMPARE(card.runTo(SeisImportSequence::ShotRuns), StepEnd::Done);
    const QString folder = SeisImportStageDump::artifactsFolder();
    QVERIFY(SeisImportStageDump::write(card.card(), folder, QStringLiteral("six-shots")));
    // Row 0 of the split CSV is the header, so record k is at row k + 1.
    const QStringList records = SeisImportStageDump::records(card.card()).split('\n');
    QCOMPARE(records.first(),
             QStringLiteral("record,souIdx,grpIdx,offset,gateStart,gateEnd,fbTime,snr,trIdx"));
    // Shot 1, channel 1: line 1 station 7, the receiver after stations 5 and 6.
    QCOMPARE(records.at(1 + 82), QStringLiteral("82,1,2,500,0,1,0,0,82"));
    const QStringList sources = SeisImportStageDump::sources(card.card()).split('\n');
    QCOMPARE(sources.at(1), QStringLiteral("0,1,11,25,500600.00,4000000.00,100,5,0,82,0,0,0"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/six-shots-receivers.csv")));
}

void TestSeisImportSequence::skips_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("lastStep"); // the step that ends the card
    QTest::addColumn<QString>("error"); // empty: the card goes on

    // With 50 m receivers, a 400 m range is too short and the card ends at RangeCheck; a 500 m
    // range lets it run on to ShotRuns.
    QTest::newRow("50 m receivers, 400 m range")
        << Edit([](KvSurvey &s, SeisImportSettings &o) {
               s.groupInterval = 50;
               o.maxOffset = 400;
           })
        << int(SeisImportSequence::RangeCheck)
        << "Error: the offset range of picking is too short!";
    QTest::newRow("50 m receivers, 500 m range")
        << Edit([](KvSurvey &s, SeisImportSettings &o) {
               s.groupInterval = 50;
               o.maxOffset = 500;
           })
        << int(SeisImportSequence::ShotRuns) << QString();
    QTest::newRow("five shots") << Edit([](KvSurvey &s, SeisImportSettings &) { s.shots = 5; })
                                << int(SeisImportSequence::ShotRuns) << QString();
    // Five shots is the minimum; with four, the card is skipped at ShotRuns.
    QTest::newRow("four shots") << Edit([](KvSurvey &s, SeisImportSettings &) { s.shots = 4; })
                                << int(SeisImportSequence::ShotRuns)
                                << "Error: the number of shot must be equal to, or more than "
                                   "five.";
    // Five of 50 shots are checked and all fail their offsets, which is not more than a
    // tenth; the spacing of receivers all at 0 is 0.
    QTest::newRow("50 shots, coordinates 0")
        << Edit([](KvSurvey &s, SeisImportSettings &) {
               s.shots = 50;
               s.shotStep = 1;
               s.coordinates = false;
           })
        << int(SeisImportSequence::RangeCheck)
        << "Error: the group interval is 0, please check the receiver coordinates!";
}

void TestSeisImportSequence::skips()
{
    QFETCH(Edit, edit);
    QFETCH(int, lastStep);
    QFETCH(QString, error);
    KvSurvey survey;
    survey.samples = 100;
    survey.spread = 10;
    SeisImportSettings settings;
    edit(survey, settings);
    SeisImportHarness card(write(survey), settings);
    QVERIFY(card.open());
    // Every row stops at ShotRuns at the latest, so lastStep is either ShotRuns or the step that
    // skipped.
    const StepEnd end = card.runTo(SeisImportSequence::ShotRuns);
    QCOMPARE(card.stepsDone(), lastStep);
    if (error.isEmpty()) {
        QCOMPARE(end, StepEnd::Done);
        QVERIFY(!card.lines().contains(SeisImportHarness::Skipped));
    } else {
        QCOMPARE(end, StepEnd::Skipped);
        // A skip ends the report with the error, then the harness's skip marker.
        QCOMPARE(card.lines().mid(card.lines().size() - 2),
                 (QStringList{error, SeisImportHarness::Skipped}));
    }
}

void TestSeisImportSequence::openRangeEnd()
{
    // An offset word of 2,000,000,000 in shot 10, which is not checked.
    KvSurvey survey;
    survey.samples = 100;
    survey.setWord(survey.trace(10, 3), 37, 4, 2000000000);
    SeisImportSettings settings;
    settings.minOffset = 0;
    // A range of 0 to 0 is treated as open, so maxOff becomes OpenRangeEnd instead of 0.
    settings.maxOffset = 0;
    SeisImportHarness card(write(survey), settings);
    QVERIFY(card.open());
    QCOMPARE(card.runTo(SeisImportSequence::OffsetRange), StepEnd::Done);
    QCOMPARE(card.card().offsets.at(survey.trace(10, 3)), 2000000000);
    QCOMPARE(card.card().minOff, 0);
    QCOMPARE(card.card().maxOff, int(SeisImportSequence::OpenRangeEnd));
    QCOMPARE(card.runTo(), StepEnd::Done);
    // The trace with the 2,000,000,000 m offset is still left out, so the open end lies below that
    // value.
    QCOMPARE(card.card().records.size(), survey.traceCount() - 1);
    // A range of the file's own below the bound ends after its longest offset.
    SeisImportHarness plain(write(KvSurvey(), QStringLiteral("plain.sgy")), settings);
    QVERIFY(plain.open());
    QCOMPARE(plain.runTo(SeisImportSequence::OffsetRange), StepEnd::Done);
    // 20 stations along and 200 m across: 538.5 m.
    QCOMPARE(plain.card().maxOff, 540);
}

void TestSeisImportSequence::fileCutShort_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("failing");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("static check") << int(SeisImportSequence::FfidRuns)
                                  << int(SeisImportSequence::StaticCheck) << QStringList{};
    QTest::newRow("header checks") << int(SeisImportSequence::Geometry)
                                   << int(SeisImportSequence::HeaderChecks) << QStringList{};
    QTest::newRow("selection") << int(SeisImportSequence::RangeCheck)
                               << int(SeisImportSequence::Selection)
                               << QStringList{"", "Select trace for output, please wait ..."};
}

void TestSeisImportSequence::fileCutShort()
{
    QFETCH(int, before);
    QFETCH(int, failing);
    QFETCH(QStringList, lines);
    KvSurvey survey;
    survey.samples = 100;
    const QString path = write(survey);
    SeisImportHarness card(path);
    QVERIFY(card.open());
    QCOMPARE(card.runTo(before), StepEnd::Done);
    card.clearLines();
    // Cut after the card opened the file: its reader still counts every trace.
    QFile cut(path);
    // 3700 bytes keeps the 3600 bytes of file headers and only the first 100 bytes of the first
    // trace.
    QVERIFY(cut.resize(3600 + 100));
    QCOMPARE(card.runTo(), StepEnd::Skipped);
    QCOMPARE(card.stepsDone(), failing);
    // In the selection row the step has already written its two lines before the read fails. In
    // the other rows only the error and the skip are reported.
    QCOMPARE(card.lines(),
             lines << QStringLiteral("Error: fail to read the file: %1").arg(path)
                   << SeisImportHarness::Skipped);
}

void TestSeisImportSequence::indexCutShort()
{
    KvSurvey survey;
    survey.samples = 20;
    const QString path = write(survey);
    SeisImportHarness card(path);
    QVERIFY(card.open());
    QCOMPARE(card.runTo(SeisImportSequence::ElevationSpread), StepEnd::Done);
    card.clearLines();
    QFile index(path + QStringLiteral(".index"));
    // Only 100 index records of 16 bytes remain, fewer than the survey's traces, and OffsetRange
    // is the first step that reads past them.
    QVERIFY(index.resize(16 * 100));
    QCOMPARE(card.runTo(), StepEnd::Skipped);
    QCOMPARE(card.stepsDone(), int(SeisImportSequence::OffsetRange));
    QCOMPARE(card.lines(), (QStringList{QStringLiteral("Error: fail to read the file: %1")
                                            .arg(path + QStringLiteral(".index")),
                                        SeisImportHarness::Skipped}));
}

void TestSeisImportSequence::indexReadShort()
{
    // An index of one record a trace by its size that ends early when the runs are read
    // from it, as one cut while it is read: the card ends there.
    const KvShortReadFile shortIndex(16);
    if (!shortIndex.isValid())
        QSKIP("no file here reads shorter than its size");
    KvSurvey survey;
    survey.samples = 20;
    KvSegyFile file = survey.segy();
    QVERIFY(file.traces.size() >= shortIndex.size() / 16);
    // The trace count is cut to the index size over 16, so the index looks complete by its size
    // and only the short read reveals the problem.
    file.traces.resize(int(shortIndex.size() / 16));
    const QString path = m_dir->filePath(QStringLiteral("short.sgy"));
    QVERIFY(file.write(path));
    const QString index = path + QStringLiteral(".index");
    QVERIFY(shortIndex.linkAs(index));
    SeisImportHarness card(path);
    QVERIFY(card.open());
    QCOMPARE(card.runTo(SeisImportSequence::Index), StepEnd::Done);
    card.clearLines();
    QCOMPARE(card.runTo(), StepEnd::Skipped);
    // The short read shows up at FfidRuns, the step that reads the runs from the index.
    QCOMPARE(card.stepsDone(), int(SeisImportSequence::FfidRuns));
    QCOMPARE(card.lines(), (QStringList{QStringLiteral("Error: fail to read the file: %1").arg(index),
                                        SeisImportHarness::Skipped}));
}

KV_TEST_MAIN(TestSeisImportSequence)
#include "TestSeisImportSequence.moc"
