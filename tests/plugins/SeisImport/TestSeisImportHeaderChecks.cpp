/*
 * Qt Test suite for the header checks. Each test builds a synthetic survey, writes it to a
 * temporary directory and runs a harness card up to the geometry step through cardOn. It then runs
 * the header-check step, or calls one check function directly, and compares the report lines and
 * the per-trace header-ok flags with hand-counted values. init gives every test function and data
 * row a fresh directory. cardOn clears the report after the geometry step, so lines() afterwards
 * holds only the header-check output.
 */
#include "KvSegyFile.h"
#include "KvSurvey.h"
#include "OryxSegy.h"
#include "SeisImportHarness.h"
#include "SeisImportHeaderChecks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "KvTestRegistry.h"

// The header checks of a card on synthetic surveys, seen in the header-check flags and in
// the report lines.

namespace {

using Edit = std::function<void(KvSurvey &)>;
using Check = SeisImportSteps::Check;

// Skipped is the harness's closing line when a step ends Skipped; TooMany and Aborted are the
// closing lines the checks write themselves.
const QString &Skipped = SeisImportHarness::Skipped;
const QString TooMany = QStringLiteral("Error: too many errors in the header!");
const QString Aborted = QStringLiteral("Warning: the checking is aborted, there may be more "
                                       "errors!");

// The per-shot summary line; shot and FFID appear 1-based, as the tests pass them.
QString shotLine(int shot, int ffid, int bad)
{
    return QStringLiteral("Shot no. %1 (FFID: %2): there are %3 traces with error header, or of "
                          "redundancy, which will not be picked.")
        .arg(shot)
        .arg(ffid)
        .arg(bad);
}

// The flags of traces first..last (0-based, inclusive) of the card.
QVector<char> flags(const SeisImportCard &card, int first, int last)
{
    // headerOk keeps one flag per trace, 1 kept and 0 cleared; the range is inclusive, so
    // flags(card, 409, 492) returns 84 flags.
    return card.headerOk.mid(first, last - first + 1);
}

int cleared(const SeisImportCard &card)
{
    // Counts the cleared traces over the whole card, whichever check cleared them.
    return int(std::count(card.headerOk.cbegin(), card.headerOk.cend(), 0));
}

} // namespace

// Lets a survey-editing lambda be a column of a data table, as values_data needs.
Q_DECLARE_METATYPE(Edit)

class TestSeisImportHeaderChecks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void redundantShots_data();
    void redundantShots();
    void redundantTraces();
    void stationOnlyKey_data();
    void stationOnlyKey();
    void values_data();
    void values();
    void firstShots_data();
    void firstShots();
    void tenPercentOfShots_data();
    void tenPercentOfShots();
    void boundedMessages();
    void stopped();
    void percentages_data();
    void percentages();

private:
    //! Writes the survey and runs a card on it up to the geometry.
    std::unique_ptr<SeisImportHarness> cardOn(const KvSurvey &survey, bool fully,
                                              const OryxHeaderDef &def = OryxHeaderDef());

    // Replaced in init before each test function and data row, so no file outlives its row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Never reset, so file names keep rising across rows and never collide within one directory.
    int m_surveys = 0;
};

void TestSeisImportHeaderChecks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

std::unique_ptr<SeisImportHarness> TestSeisImportHeaderChecks::cardOn(const KvSurvey &survey,
                                                                      bool fully,
                                                                      const OryxHeaderDef &def)
{
    // A file of its own: an index and a geometry file beside it would be reused.
    const QString path = m_dir->filePath(QStringLiteral("survey%1.sgy").arg(++m_surveys));
    // A failed write yields nullptr, which the callers catch with QVERIFY.
    if (!survey.write(path))
        return nullptr;
    SeisImportSettings settings;
    settings.checkHeaderFully = fully;
    auto card = std::make_unique<SeisImportHarness>(path, settings, def);
    // The geometry step must end Done before any header check can run on the card; otherwise the
    // caller gets nullptr.
    if (!card->open()
        || card->runTo(SeisImportSequence::Geometry) != SeisImportSequence::StepEnd::Done)
        return nullptr;
    // Drops the geometry step's lines, so the expected lists start at the header check.
    card->clearLines();
    return card;
}

void TestSeisImportHeaderChecks::redundantShots_data()
{
    QTest::addColumn<QVector<int>>("repeats"); // shots that repeat shot 0, 1, ...
    QTest::addColumn<bool>("passes");
    // Two repeated shots of 20 are exactly 10% and pass; three are 15%, which is above the limit,
    // so the step is skipped.
    QTest::newRow("2 of 20") << QVector<int>{5, 12} << true;
    QTest::newRow("3 of 20") << QVector<int>{5, 12, 17} << false;
}

void TestSeisImportHeaderChecks::redundantShots()
{
    QFETCH(QVector<int>, repeats);
    QFETCH(bool, passes);
    KvSurvey survey;
    // Shot repeats.at(k) is made a repeat of shot k, so the message's FFID is k + 1.
    for (int k = 0; k < repeats.size(); ++k)
        survey.repeatShot(repeats.at(k), k);
    auto card = cardOn(survey, true);
    QVERIFY(card);
    const auto result = card->runTo(SeisImportSequence::HeaderChecks);
    QStringList expected{"", "Check trace header ......"};
    for (int k = 0; k < repeats.size(); ++k) {
        const int shot = repeats.at(k);
        // Each shot holds 82 traces, numbered from 1; shot 5 spans traces 411 to 492.
        expected << QStringLiteral("Shot no. %1(ffid = %2, trace no. %3 - %4) is a redundancy "
                                   "shot, will not be picked.")
                        .arg(shot + 1)
                        .arg(k + 1)
                        .arg(82 * shot + 1)
                        .arg(82 * shot + 82);
    }
    if (passes) {
        QCOMPARE(result, SeisImportSequence::StepEnd::Done);
        // The value pass leaves the repeated shots alone.
        QCOMPARE(card->lines(), expected);
        QCOMPARE(cleared(card->card()), 2 * 82);
        // Index 409 is shot 4's last trace and 492 is shot 6's first; both stay set around shot
        // 5's 82 cleared flags.
        QCOMPARE(flags(card->card(), 5 * 82 - 1, 6 * 82), QVector<char>{1} + QVector<char>(82, 0)
                                                             + QVector<char>{1});
    } else {
        QCOMPARE(result, SeisImportSequence::StepEnd::Skipped);
        // On failure the percentage error follows the repeat lines, then TooMany and the harness's
        // Skipped.
        expected << "" << "Error: the percentage of redundancy shot is more than 10%!" << ""
                 << TooMany << Skipped;
        QCOMPARE(card->lines(), expected);
    }
}

void TestSeisImportHeaderChecks::redundantTraces()
{
    KvSurvey survey;
    // Shot 3's channel 9 is laid at channel 8's receiver.
    survey.repeatReceiver(3, 9, 8);
    auto card = cardOn(survey, false);
    QVERIFY(card);
    // The duplicate is already flagged on the source by the geometry step, before the header
    // checks run.
    QCOMPARE(card->card().sources.at(3).dupTraceFlag, qint16(1));
    QCOMPARE(card->runTo(SeisImportSequence::HeaderChecks), SeisImportSequence::StepEnd::Done);
    // trace() returns a 0-based index; the message shows it plus one.
    const int second = survey.trace(3, 9);
    QCOMPARE(card->lines(),
             (QStringList{QStringLiteral("FFID: 4, segy trace no.%1 is redundant.").arg(second + 1),
                          "FFID: 4 --- number of redundant traces is 1.", "",
                          shotLine(4, 4, 1)}));
    // Only the second trace on the shared receiver is cleared; its neighbours keep their flags.
    QCOMPARE(flags(card->card(), second - 1, second + 1), (QVector<char>{1, 0, 1}));
    QCOMPARE(cleared(card->card()), 1);
}

void TestSeisImportHeaderChecks::stationOnlyKey_data()
{
    QTest::addColumn<int>("linePosition");
    // The two rows differ only in the last character of each redundant-trace line.
    QTest::addColumn<QString>("end"); // of the trace lines
    // Past the header the key is the station alone.
    QTest::newRow("line word at 241") << 241 << "!";
    // Across the header's end the line word reads 0, as every word there does: no byte of
    // the samples (or, at the last trace, past the file) is read.
    QTest::newRow("line word at 239") << 239 << ".";
}

void TestSeisImportHeaderChecks::stationOnlyKey()
{
    QFETCH(int, linePosition);
    QFETCH(QString, end);
    // The stations of line 2 repeat those of line 1 in every shot, far more than a tenth of
    // the traces.
    OryxHeaderDef def;
    // The group line is read from the given byte position as a 4-byte word.
    def.setWord(OryxHeaderDef::GroupLine, linePosition, 4);
    KvSurvey survey;
    survey.shots = 2;
    survey.spread = 1;
    auto card = cardOn(survey, true, def);
    QVERIFY(card);
    // Called directly rather than through runTo, so its own result can be checked.
    QCOMPARE(SeisImportHeaderChecks::redundantTraces(card->input(), card->segy(), card->card(),
                                                     *card, card->stop),
             Check::Failed);
    // Three stations on each of two lines a shot, and a limit of 1 of 12 traces.
    QCOMPARE(card->lines(),
             (QStringList{"FFID: 1, segy trace no.4 is redundant" + end,
                          "FFID: 1, segy trace no.5 is redundant" + end,
                          "FFID: 1, segy trace no.6 is redundant" + end,
                          "FFID: 1 --- number of redundant traces is 3.", "", Aborted}));
}

void TestSeisImportHeaderChecks::values_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("lines"); // of shot 1, FFID 1
    QTest::addColumn<QVector<char>>("flags"); // of its first three traces

    const QVector<char> allSet{1, 1, 1};
    // A depth of 60 only warns, so every flag stays set; the tag branch in values checks its
    // lines.
    QTest::newRow("depth 60")
        << Edit([](KvSurvey &s) { s.sourceDepth = 60; s.shots = 20; })
        << QStringList{} << allSet;
    QTest::newRow("depth -1")
        << Edit([](KvSurvey &s) { s.setWord(1, 49, 4, -1); })
        << QStringList{"Error: FFID 1, trace no. 2, the well depth[ = -1 ] is negative.", "",
                       shotLine(1, 1, 1)}
        << QVector<char>{1, 0, 1};
    QTest::newRow("negative coordinates")
        << Edit([](KvSurvey &s) { s.x0 = -2000; })
        << QStringList{} << allSet;
    // A header offset 4 m off the coordinate-derived distance is tolerated; the next row, 6 m off,
    // is reported and clears trace 1.
    QTest::newRow("offset 1000, 1004 m")
        << Edit([](KvSurvey &s) {
               s.spread = 40;
               s.firstShotStation = 45;
               s.setWord(0, 81, 4, 500100 - 4);
           })
        << QStringList{} << allSet;
    QTest::newRow("offset 1000, 1006 m")
        << Edit([](KvSurvey &s) {
               s.spread = 40;
               s.firstShotStation = 45;
               s.setWord(0, 81, 4, 500100 - 6);
           })
        << QStringList{"Error: FFID 1, trace no. 1, the offset is not correct.",
                       "In the header = -1000 m, calculated from coordinates = 1006 m", "",
                       shotLine(1, 1, 1)}
        << QVector<char>{0, 1, 1};
    QTest::newRow("source y")
        << Edit([](KvSurvey &s) { s.setWord(1, 77, 4, 4000007); })
        << QStringList{"Error: FFID 1, trace no. 2, the source y coordinate[ = 4000007.00 ] may "
                       "be wrong.",
                       "", shotLine(1, 1, 1)}
        << QVector<char>{1, 0, 1};
    // Trace 0 is the reference whatever its own state.
    QStringList elevations;
    // Traces 2 to 82 are reported against trace 1's elevation; trace 1 is the reference and keeps
    // its flag.
    for (int t = 2; t <= 82; ++t) {
        elevations << QStringLiteral("Error: FFID 1, trace no. %1, the source elevation[ = 100 ] "
                                     "may be wrong.")
                          .arg(t);
    }
    QTest::newRow("first trace's source elevation")
        << Edit([](KvSurvey &s) { s.relief = 0; s.setWord(0, 45, 4, 150); })
        << (elevations << "" << shotLine(1, 1, 81)) << QVector<char>{1, 0, 0};
    QTest::newRow("channel 0")
        << Edit([](KvSurvey &s) { s.setWord(2, 13, 4, 0); })
        << QStringList{"Error: FFID 1, trace no. 3, the channel number[ = 0 ] is  not correct.",
                       "", shotLine(1, 1, 1)}
        << QVector<char>{1, 1, 0};
    QTest::newRow("lines and stations")
        << Edit([](KvSurvey &s) { s.setWord(1, 189, 4, 0); })
        << QStringList{"Error: FFID 1, trace no. 2, the group line number or station number is "
                       "not correct.",
                       "    group line = 0", " group station = 6", "", shotLine(1, 1, 1)}
        << QVector<char>{1, 0, 1};
}

void TestSeisImportHeaderChecks::values()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, lines);
    KvSurvey survey;
    edit(survey);
    auto card = cardOn(survey, false);
    QVERIFY(card);
    QCOMPARE(card->runTo(SeisImportSequence::HeaderChecks), SeisImportSequence::StepEnd::Done);
    const QStringList all = card->lines();
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // These two rows warn on every checked trace, so only the first lines and the count are
    // compared: with 20 shots and no full check, 5 shots of 82 traces give 410 warnings.
    if (tag == QLatin1String("depth 60")) {
        QCOMPARE(all.first(),
                 QStringLiteral("Warning: FFID 1, trace no. 1, the well depth[ = 60 ] maybe not "
                                "correct."));
        // Five shots checked of 20, a warning a trace.
        QCOMPARE(all.size(), 5 * 82);
    } else if (tag == QLatin1String("negative coordinates")) {
        QCOMPARE(all.mid(0, 5),
                 (QStringList{"Warning: FFID 1, trace no. 1, there are negative coordinates!",
                              " Group_X = -1900.00", " Group_Y = 4000000.00",
                              "Source_X = -1400.00", "Source_Y = 4000000.00"}));
        // Five lines per negative-coordinate warning, on each of the 410 checked traces.
        QCOMPARE(all.size(), 5 * 5 * 82);
    } else {
        QCOMPARE(all, lines);
    }
    QTEST(flags(card->card(), 0, 2), "flags");
}

void TestSeisImportHeaderChecks::firstShots_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<bool>("fully");
    QTest::addColumn<int>("checked");
    QTest::newRow("3 shots") << 3 << false << 3;
    // Without the full check only the first five shots are read; with it all 200 are.
    QTest::newRow("200 shots") << 200 << false << 5;
    QTest::newRow("200 shots, all") << 200 << true << 200;
}

void TestSeisImportHeaderChecks::firstShots()
{
    QFETCH(int, shots);
    QFETCH(bool, fully);
    KvSurvey survey;
    // Step and spread 0 leave two traces per shot, as the warning count below assumes.
    survey.shots = shots;
    survey.shotStep = 0;
    survey.spread = 0;
    survey.samples = 20;
    // A warning on every trace shows which shots were read.
    survey.sourceDepth = 51;
    auto card = cardOn(survey, fully);
    QVERIFY(card);
    QCOMPARE(card->runTo(SeisImportSequence::HeaderChecks), SeisImportSequence::StepEnd::Done);
    QFETCH(int, checked);
    // Two traces a shot.
    const QStringList warnings = card->lines().filter(QStringLiteral("well depth"));
    QCOMPARE(warnings.size(), 2 * checked);
    // Trace numbers run across the file, so the last checked shot's second trace is number 2 ×
    // checked.
    QCOMPARE(warnings.last(),
             QStringLiteral("Warning: FFID %1, trace no. %2, the well depth[ = 51 ] maybe not "
                            "correct.")
                 .arg(checked)
                 .arg(2 * checked));
}

void TestSeisImportHeaderChecks::tenPercentOfShots_data()
{
    QTest::addColumn<int>("badShots");
    QTest::addColumn<bool>("passes");
    // Ten bad shots of 100 are exactly 10% and pass; an eleventh passes the limit.
    QTest::newRow("10 of 100") << 10 << true;
    QTest::newRow("11 of 100") << 11 << false;
    QTest::newRow("12 of 100") << 12 << false;
}

void TestSeisImportHeaderChecks::tenPercentOfShots()
{
    QFETCH(int, badShots);
    QFETCH(bool, passes);
    KvSurvey survey;
    survey.shots = 100;
    survey.shotStep = 0;
    survey.spread = 1;
    survey.samples = 20;
    // A negative depth on the second trace of every seventh shot.
    for (int k = 0; k < badShots; ++k)
        survey.setWord(survey.trace(7 * k, 2), 49, 4, -1);
    auto card = cardOn(survey, true);
    QVERIFY(card);
    const auto result = card->runTo(SeisImportSequence::HeaderChecks);
    const QStringList shotLines = card->lines().filter(QStringLiteral("Shot no."));
    if (passes) {
        QCOMPARE(result, SeisImportSequence::StepEnd::Done);
        QCOMPARE(shotLines.size(), badShots);
        return;
    }
    QCOMPARE(result, SeisImportSequence::StepEnd::Skipped);
    // The pass stops at the 11th bad shot.
    QCOMPARE(shotLines.size(), 11);
    QCOMPARE(shotLines.last(), shotLine(71, 71, 1));
    // The nine closing lines: the last shot line again, then Aborted, the percentage error,
    // TooMany and Skipped.
    QCOMPARE(card->lines().mid(card->lines().size() - 9),
             (QStringList{"", shotLine(71, 71, 1), "", Aborted, "",
                          "Error: the percentage of trace with error header is more than 10%!",
                          "", TooMany, Skipped}));
}

void TestSeisImportHeaderChecks::boundedMessages()
{
    // A warning on every trace of 20 shots: only the problems counted below 1000 are written.
    KvSurvey survey;
    survey.sourceDepth = 51;
    survey.samples = 20;
    auto card = cardOn(survey, true);
    QVERIFY(card);
    QCOMPARE(card->runTo(SeisImportSequence::HeaderChecks), SeisImportSequence::StepEnd::Done);
    // 999 warnings are written, not one for every trace of the 20 shots.
    QCOMPARE(card->lines().filter(QStringLiteral("well depth")).size(), 999);

    // At most 100 redundant-trace lines: 20 shots that each repeat 41 receivers.
    OryxHeaderDef def;
    def.setWord(OryxHeaderDef::GroupLine, 241, 4);
    KvSurvey stations;
    stations.samples = 20;
    stations.spread = 20;
    auto byStation = cardOn(stations, true, def);
    QVERIFY(byStation);
    QCOMPARE(SeisImportHeaderChecks::redundantTraces(byStation->input(), byStation->segy(),
                                                     byStation->card(), *byStation,
                                                     byStation->stop),
             Check::Failed);
    const QStringList lines = byStation->lines();
    // The redundant-trace lines stop at 100, although more traces are counted.
    QCOMPARE(lines.filter(QStringLiteral("is redundant!")).size(), 100);
    // 164 traces are a tenth: the fifth shot's 41 repeats pass it.
    QCOMPARE(lines.filter(QStringLiteral("number of redundant traces is 41.")).size(), 5);
    // All five counted shots have their 41 repeats cleared before the pass stops.
    QCOMPARE(cleared(byStation->card()), 5 * 41);
}

void TestSeisImportHeaderChecks::stopped()
{
    // A stop ends the passes early; they succeed with the flags cleared so far.
    KvSurvey survey;
    survey.samples = 20;
    for (int k = 0; k < 3; ++k)
        survey.repeatShot(5 + 5 * k, k);
    survey.setWord(1, 49, 4, -1);
    auto card = cardOn(survey, true);
    QVERIFY(card);
    // Set before the run, so both passes stop before reading: no lines past the heading and no
    // flags cleared.
    card->stop = true;
    QCOMPARE(card->runTo(SeisImportSequence::HeaderChecks), SeisImportSequence::StepEnd::Done);
    QCOMPARE(card->lines(), (QStringList{"", "Check trace header ......"}));
    QCOMPARE(cleared(card->card()), 0);
}

void TestSeisImportHeaderChecks::percentages_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("onlyFirstShots");
    QTest::addColumn<int>("lines");
    QTest::newRow("1,000,000 traces, 100 runs") << 1000000 << 100 << false << 10;
    QTest::newRow("50 runs") << 1000000 << 50 << false << 10;
    QTest::newRow("49 runs") << 1000000 << 49 << false << 0;
    QTest::newRow("999,999 traces") << 999999 << 100 << false << 0;
    QTest::newRow("first shots only") << 1000000 << 100 << true << 0;
}

void TestSeisImportHeaderChecks::percentages()
{
    QFETCH(int, traces);
    QFETCH(int, runs);
    QFETCH(bool, onlyFirstShots);
    QFETCH(int, lines);
    // A sparse file: one trace written, the rest a hole. Its shots are all repeats, so the
    // pass reads none and only counts.
    const QString path = m_dir->filePath(QStringLiteral("sparse.sgy"));
    // One trace is written, then the file is grown so it holds as many 250-byte traces after the
    // 3600-byte header as the row asks, which totalTraces confirms.
    QVERIFY(KvSegyFile::regular(8, 1, 10).write(path));
    QFile grow(path);
    QVERIFY(grow.resize(3600 + qint64(traces) * 250));
    SeisImportHarness card(path);
    QVERIFY(card.open());
    QCOMPARE(card.segy().totalTraces(), traces);
    // Runs share the traces evenly and the last one takes the rest: 999,999 traces in 100 runs
    // gives 9,999 each, and the last run ends at trace 999,998.
    const int perRun = traces / runs;
    for (int i = 0; i < runs; ++i) {
        const int last = i == runs - 1 ? traces - 1 : (i + 1) * perRun - 1;
        card.card().runs.append({i + 1, i * perRun, last});
        sgeo source;
        source.ffid = i + 1;
        // Every shot is marked as a repeat, so the value pass only counts traces and reads none.
        source.dupFlag = 1;
        card.card().sources.append(source);
    }
    // Sized to the trace count and all set, as the pass expects one flag per trace.
    card.card().headerOk.fill(1, traces);
    QCOMPARE(SeisImportHeaderChecks::traceHeaderValues(card.input(), card.segy(), card.card(),
                                                       onlyFirstShots, card, card.stop),
             Check::Passed);
    QStringList expected;
    // Progress lines run "__10%" up to lines × 10: ten with a million traces in 50 or more runs,
    // none with fewer traces, fewer runs or only the first shots.
    for (int p = 10; p <= lines * 10; p += 10)
        expected << QStringLiteral("__%1%").arg(p);
    QCOMPARE(card.lines(), expected);
}

KV_TEST_MAIN(TestSeisImportHeaderChecks)
#include "TestSeisImportHeaderChecks.moc"
