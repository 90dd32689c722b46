/*
 * Drives the harness's card through its steps on synthetic SEG-Y surveys written to a temporary
 * directory, and calls the selection functions directly on hand-built tables. The card-level tests
 * run to a named step with runTo, then inspect the card's records, sources, receivers and runs, or
 * the report lines the harness captured. The sparse tests skip the earlier steps: they grow a
 * small file to its trace count by resizing and fill the card's runs, sources and header flags by
 * hand before calling selectOutputTraces. One test repeats the selection with one thread and with
 * many OpenMP threads and compares the results byte for byte.
 */
#include "KvSegyFile.h"
#include "KvSurvey.h"
#include "OryxSegy.h"
#include "SeisImportHarness.h"
#include "SeisImportSelection.h"
#include "SeisImportStageDump.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include <omp.h>

#include "KvTestRegistry.h"

// The static check and the trace selection of a card on synthetic surveys, their results
// read as the stage dump's tables; the runs and the elevations' spread on records by hand.

namespace {

using Edit = std::function<void(KvSurvey &)>;
using Check = SeisImportSteps::Check;
using StepEnd = SeisImportSequence::StepEnd;

// The report is matched against this text whole, so it must stay word for word as the static check
// writes it.
const QString StaticWarning = QStringLiteral("Warning: the data may has been applied static "
                                             "correction and not suitable for picking!");

// Searches the records linearly by trace index. A null result means the trace got no record, that
// is, it was not selected.
const trHdryd *recordOf(const SeisImportCard &card, int trace)
{
    for (const trHdryd &r : card.records) {
        if (r.trIdx == trace)
            return &r;
    }
    return nullptr;
}

sgeo sourceAt(int elevation)
{
    sgeo s;
    s.s_elev = elevation;
    return s;
}

rgeo receiverAt(int line, int station, int elevation = 0)
{
    rgeo r;
    r.g_line = line;
    r.g_stat = station;
    r.g_elev = elevation;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestSeisImportSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void staticCheck_data();
    void staticCheck();
    void selection();
    void oneThreadAndManySelectTheSame();
    void unsortedReceivers();
    void liveCheck_data();
    void liveCheck();
    void elevationSpread_data();
    void elevationSpread();
    void runs();
    void sparsePercentages_data();
    void sparsePercentages();
    void countsHeld();
    void checkCoordinates_data();
    void checkCoordinates();

private:
    std::unique_ptr<SeisImportHarness> cardOn(const KvSurvey &survey,
                                              const SeisImportSettings &settings);
    //! A sparse file of \a traces one-byte traces of 10 samples and a card on it whose runs
    //! split it into \a runs shots.
    std::unique_ptr<SeisImportHarness> sparseCard(int traces, int runs);

    // Recreated by init before every test function, so each test writes into an empty directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Numbers the files written, so that two cards in one test never share a path.
    int m_files = 0;
};

void TestSeisImportSelection::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

std::unique_ptr<SeisImportHarness> TestSeisImportSelection::cardOn(
    const KvSurvey &survey, const SeisImportSettings &settings)
{
    // A new name on each call keeps a second card in the same test from overwriting the first
    // card's file.
    const QString path = m_dir->filePath(QStringLiteral("survey%1.sgy").arg(++m_files));
    if (!survey.write(path))
        return nullptr;
    auto card = std::make_unique<SeisImportHarness>(path, settings);
    // Returns nullptr both when writing the survey fails and when opening the card fails; callers
    // check the result with QVERIFY.
    return card->open() ? std::move(card) : nullptr;
}

void TestSeisImportSelection::staticCheck_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("warned");
    // A flat stretch after a live first sample gives the warning, as a muted trace does. All-zero
    // traces and a single zero first sample do not.
    QTest::newRow("noise from the start") << Edit([](KvSurvey &) {}) << false;
    QTest::newRow("four zero samples after the first")
        << Edit([](KvSurvey &s) { s.leadingZeros = 5; }) << true;
    QTest::newRow("zero first sample") << Edit([](KvSurvey &s) { s.leadingZeros = 1; }) << false;
    QTest::newRow("one trace flat") << Edit([](KvSurvey &s) { s.mute(7, 5); }) << true;
    QTest::newRow("flat traces all zero") << Edit([](KvSurvey &s) {
        for (int t = 0; t < 3; ++t)
            s.zeroTrace(t);
    }) << false;
    // Traces 30 to 81 of shot 1 are flat; a first shot of 30 traces keeps them unread.
    const auto flatAfter30 = [](KvSurvey &s) {
        for (int c = 31; c <= 82; ++c)
            s.mute(s.trace(1, c), 5);
    };
    QTest::newRow("first shot of 82") << Edit(flatAfter30) << true;
    QTest::newRow("first shot of 30") << Edit([flatAfter30](KvSurvey &s) {
        s.limitTraces(0, 30);
        flatAfter30(s);
    }) << false;
}

void TestSeisImportSelection::staticCheck()
{
    QFETCH(Edit, edit);
    QFETCH(bool, warned);
    KvSurvey survey;
    survey.shots = 3;
    survey.samples = 50;
    // The edit runs before the survey is written, so it shapes the file the card reads.
    edit(survey);
    auto card = cardOn(survey, SeisImportSettings());
    QVERIFY(card);
    QCOMPARE(card->runTo(SeisImportSequence::StaticCheck), StepEnd::Done);
    // The warning is only a report line, and the card still ends Done.
    QCOMPARE(card->lines(), warned ? QStringList{StaticWarning} : QStringList{});
}

void TestSeisImportSelection::selection()
{
    KvSurvey survey;
    survey.repeatShot(3, 0);
    // Shot 1 at station 27: channel 25 at 100 m fails the header checks; shot 2 at station
    // 29: channels 30 (125 m) and 31 (150 m) are silent for their first 400 and 399 ms.
    survey.setWord(survey.trace(1, 25), 49, 4, -1);
    survey.mute(survey.trace(2, 30), 400).mute(survey.trace(2, 31), 399);
    SeisImportSettings settings;
    // The range is half-open: 100 m is selected and 400 m is not, as the checks below show.
    settings.minOffset = 100;
    settings.maxOffset = 400;
    auto card = cardOn(survey, settings);
    QVERIFY(card);
    QCOMPARE(card->runTo(SeisImportSequence::Selection), StepEnd::Done);
    const SeisImportCard &c = card->card();
    // Also writes the card's tables to the artifacts folder for inspection. The test only requires
    // the write to succeed.
    QVERIFY(SeisImportStageDump::write(c, SeisImportStageDump::artifactsFolder(),
                                       QStringLiteral("selection")));
    QCOMPARE(card->lines().mid(card->lines().size() - 2),
             (QStringList{"", "Select trace for output, please wait ..."}));

    int lowest = INT_MAX;
    int highest = 0;
    // For each record, the receiver index must resolve to the line and station the survey placed
    // at that shot and channel. No record may come from source 3.
    for (const trHdryd &r : c.records) {
        lowest = qMin(lowest, r.offset);
        highest = qMax(highest, r.offset);
        QVERIFY(r.souIdx != 3);
        // The receiver found is the trace's own.
        const KvSurvey::Receiver rec =
            survey.receiversOf(r.souIdx).at(r.trIdx - survey.firstTrace(r.souIdx));
        QCOMPARE(c.receivers.at(r.grpIdx).g_line, rec.line);
        QCOMPARE(c.receivers.at(r.grpIdx).g_stat, rec.station);
    }
    QCOMPARE(lowest, 100);
    QVERIFY(highest < 400);
    // Offset 400 m is in the file (shot 0, channel 5), but not selected.
    QCOMPARE(c.offsets.at(survey.trace(0, 5)), 400);
    QVERIFY(!recordOf(c, survey.trace(0, 5)));
    QVERIFY(recordOf(c, survey.trace(0, 9))); // 300 m
    QCOMPARE(c.sources.at(3).sDatSt, qint16(0));
    // gateEnd holds the live flag: 1 for a live trace, and 0 for a trace that fails the header
    // checks or is silent for 400 ms.
    QCOMPARE(c.records.first().gateEnd, qint16(1));

    // A trace that fails the header checks still gets a record; it is only marked dead.
    const trHdryd *rejected = recordOf(c, survey.trace(1, 25));
    QVERIFY(rejected);
    QCOMPARE(rejected->gateEnd, qint16(0));
    // 400 ms of silence makes a trace dead, while 399 ms does not.
    QCOMPARE(recordOf(c, survey.trace(2, 30))->gateEnd, qint16(0));
    QCOMPARE(recordOf(c, survey.trace(2, 31))->gateEnd, qint16(1));

    // Counters: every record once at its source and its receiver; none out of the range.
    int perShot0 = 0;
    for (const trHdryd &r : c.records)
        perShot0 += r.souIdx == 0 ? 1 : 0;
    // A source's count equals the number of its records, and the receivers' counts add up to the
    // total, so each record is counted once at each end.
    QCOMPARE(int(c.sources.at(0).sDatSt), perShot0);
    qint64 total = 0;
    for (const rgeo &g : c.receivers)
        total += g.rDatSt;
    QCOMPARE(total, qint64(c.records.size()));
    // Line 1, station 5 is only shot 0's channel 1, at 500 m.
    QCOMPARE(c.receivers.first().g_stat, 5);
    QCOMPARE(c.receivers.first().rDatSt, qint16(0));

    // No record has source 3, so the runs skip it: run 3 is of source 4.
    QCOMPARE(card->runTo(SeisImportSequence::ShotRuns), StepEnd::Done);
    QCOMPARE(c.shotRuns.size(), 19);
    QCOMPARE(c.shotRuns.at(3).source, 4);
}

void TestSeisImportSelection::oneThreadAndManySelectTheSame()
{
    // A repeated shot, a trace that fails the header checks and silent ones.
    KvSurvey survey;
    survey.repeatShot(3, 0);
    survey.setWord(survey.trace(1, 25), 49, 4, -1);
    survey.mute(survey.trace(2, 30), 400).mute(survey.trace(7, 3), 400);
    SeisImportSettings settings;
    settings.minOffset = 100;
    settings.maxOffset = 400;
    // The thread count is saved here and restored after both runs, so later tests run with the
    // default.
    const int threads = omp_get_max_threads();
    QByteArray records[2];
    QVector<qint16> sourceCounts[2];
    QVector<qint16> receiverCounts[2];
    QStringList lines[2];
    for (int run = 0; run < 2; ++run) {
        // Run 0 uses one thread and run 1 at least four, so the parallel path is taken even on a
        // machine that reports fewer.
        omp_set_num_threads(run == 0 ? 1 : qMax(threads, 4));
        auto card = cardOn(survey, settings);
        QVERIFY(card);
        QCOMPARE(card->runTo(SeisImportSequence::Selection), StepEnd::Done);
        const SeisImportCard &c = card->card();
        // The records are compared as raw bytes, so every field and the record order must match,
        // not just the set of selected traces.
        records[run] = QByteArray(reinterpret_cast<const char *>(c.records.constData()),
                                  int(c.records.size() * sizeof(trHdryd)));
        for (const sgeo &source : c.sources)
            sourceCounts[run] << source.sDatSt;
        for (const rgeo &receiver : c.receivers)
            receiverCounts[run] << receiver.rDatSt;
        lines[run] = card->lines();
    }
    omp_set_num_threads(threads);
    // A non-empty first run guards against two empty results comparing equal.
    QVERIFY(!records[0].isEmpty());
    QCOMPARE(records[1], records[0]);
    QCOMPARE(sourceCounts[1], sourceCounts[0]);
    QCOMPARE(receiverCounts[1], receiverCounts[0]);
    QCOMPARE(lines[1], lines[0]);
}

void TestSeisImportSelection::unsortedReceivers()
{
    // A geometry file of elsewhere may hold its receivers in any order: here by falling line
    // and station, and one station twice, whose first record is the one found.
    KvSurvey survey;
    survey.shots = 5;
    survey.spread = 3;
    survey.samples = 20;
    auto card = cardOn(survey, SeisImportSettings());
    QVERIFY(card);
    QCOMPARE(card->runTo(SeisImportSequence::Geometry), StepEnd::Done);
    // The receiver table is edited in place between steps, and the card's later steps read the
    // edited table.
    QVector<rgeo> &receivers = card->card().receivers;
    std::reverse(receivers.begin(), receivers.end());
    // The copy appended at the end duplicates a station that is already in the table earlier.
    receivers.append(receivers.first());
    QCOMPARE(card->runTo(SeisImportSequence::Selection), StepEnd::Done);
    QCOMPARE(card->card().lineRuns.size(), 3);
    for (const trHdryd &r : card->card().records) {
        const KvSurvey::Receiver rec =
            survey.receiversOf(r.souIdx).at(r.trIdx - survey.firstTrace(r.souIdx));
        QCOMPARE(receivers.at(r.grpIdx).g_line, rec.line);
        QCOMPARE(receivers.at(r.grpIdx).g_stat, rec.station);
        // No record points at the duplicate at the end, and below, its count stays 0.
        QVERIFY(r.grpIdx < receivers.size() - 1);
    }
    QCOMPARE(receivers.last().rDatSt, qint16(0));
}

void TestSeisImportSelection::liveCheck_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("muteMs");
    QTest::addColumn<bool>("live");
    // For each sample rate, a 400 ms silence makes the trace dead and a silence one sample shorter
    // leaves it live: 399 ms at 1 ms, 399.75 ms at 250 us and 396 ms at 4 ms.
    QTest::newRow("1 ms, 400 ms silent") << 1000 << 600 << 400.0 << false;
    QTest::newRow("1 ms, 399 ms silent") << 1000 << 600 << 399.0 << true;
    QTest::newRow("250 us, 400 ms silent") << 250 << 2000 << 400.0 << false;
    QTest::newRow("250 us, 399.75 ms silent") << 250 << 2000 << 399.75 << true;
    QTest::newRow("4 ms, 400 ms silent") << 4000 << 150 << 400.0 << false;
    QTest::newRow("4 ms, 396 ms silent") << 4000 << 150 << 396.0 << true;
    // Shorter than 400 ms: the whole trace is looked at.
    QTest::newRow("300 ms long, silent") << 1000 << 300 << 300.0 << false;
}

void TestSeisImportSelection::liveCheck()
{
    QFETCH(int, intervalUs);
    QFETCH(int, samples);
    QFETCH(double, muteMs);
    QFETCH(bool, live);
    KvSurvey survey;
    survey.shots = 5;
    survey.spread = 4;
    survey.intervalUs = intervalUs;
    survey.samples = samples;
    // Format 3 is the SEG-Y code for two-byte integer samples.
    survey.format = 3;
    survey.mute(3, muteMs);
    auto card = cardOn(survey, SeisImportSettings());
    QVERIFY(card);
    QCOMPARE(card->runTo(SeisImportSequence::ShotRuns), StepEnd::Done);
    // Only trace 3 is muted; trace 2 is the control and stays live.
    QCOMPARE(recordOf(card->card(), 3)->gateEnd, qint16(live ? 1 : 0));
    QCOMPARE(recordOf(card->card(), 2)->gateEnd, qint16(1));
}

void TestSeisImportSelection::elevationSpread_data()
{
    QTest::addColumn<QVector<int>>("sources");
    QTest::addColumn<QVector<int>>("receivers");
    QTest::addColumn<double>("sigma");
    QTest::newRow("equal") << QVector<int>{250, 250} << QVector<int>{250, 250, 250} << 0.0;
    // The mean is 110 and the squared deviations are 100, 0 and 100, giving sqrt(200 / 3) =
    // 8.1649658. So sources and receivers form one population, divided by its count.
    QTest::newRow("100, 110 and 120") << QVector<int>{100, 110} << QVector<int>{120}
                                      << 8.1649658;
    // The mean is taken in whole metres: 1 for 1 and 2.
    QTest::newRow("whole-metre mean") << QVector<int>{1} << QVector<int>{2} << std::sqrt(0.5);
    // With no elevations at all, the spread is 0.
    QTest::newRow("none") << QVector<int>{} << QVector<int>{} << 0.0;
}

void TestSeisImportSelection::elevationSpread()
{
    QFETCH(QVector<int>, sources);
    QFETCH(QVector<int>, receivers);
    QFETCH(double, sigma);
    QVector<sgeo> s;
    for (int e : sources)
        s.append(sourceAt(e));
    QVector<rgeo> r;
    for (int e : receivers)
        r.append(receiverAt(1, 1, e));
    // The comparison allows 1e-5, since the expected values are rounded.
    QVERIFY(std::fabs(SeisImportSelection::elevationSpread(s, r) - sigma) < 1e-5);

    // A survey of equal elevations, through the card.
    if (QTest::currentDataTag() == QLatin1String("equal")) {
        KvSurvey survey;
        survey.shots = 5;
        survey.relief = 0;
        survey.samples = 20;
        auto card = cardOn(survey, SeisImportSettings());
        QVERIFY(card);
        QCOMPARE(card->runTo(SeisImportSequence::ElevationSpread), StepEnd::Done);
        QCOMPARE(card->card().sigma, 0.0);
    }
}

void TestSeisImportSelection::runs()
{
    QVector<rgeo> receivers;
    for (int line : {1, 1, 2, 2, 2, 1})
        receivers.append(receiverAt(line, 1));
    QVector<lineRun> lines;
    SeisImportSelection::findReceiverLineRuns(receivers, lines);
    QCOMPARE(lines.size(), 3);
    QCOMPARE((QVector<int>{lines[0].line, lines[0].first, lines[0].last, lines[1].line,
                           lines[1].first, lines[1].last, lines[2].line, lines[2].first,
                           lines[2].last}),
             (QVector<int>{1, 0, 1, 2, 2, 4, 1, 5, 5}));
    lines.clear();
    SeisImportSelection::findReceiverLineRuns({}, lines);
    QVERIFY(lines.isEmpty());

    // The records have sources 0, 2, 2 and 5. Each change of souIdx starts a run, and first and
    // last are record indices, so source 2's run spans records 1 to 2.
    QVector<trHdryd> records(4);
    records[0].souIdx = 0;
    records[1].souIdx = 2;
    records[2].souIdx = 2;
    records[3].souIdx = 5;
    QVector<shotRun> shots;
    SeisImportSelection::buildShotRuns(records, shots);
    QCOMPARE(shots.size(), 3);
    QCOMPARE((QVector<int>{shots[1].source, shots[1].first, shots[1].last, shots[2].first}),
             (QVector<int>{2, 1, 2, 3}));
}

std::unique_ptr<SeisImportHarness> TestSeisImportSelection::sparseCard(int traces, int runs)
{
    const QString path = m_dir->filePath(QStringLiteral("sparse%1.sgy").arg(++m_files));
    QFile file(path);
    // 3600 bytes of file headers come first, then 250 bytes per trace (a 240-byte header plus 10
    // one-byte samples). Resize fills every added trace with zero bytes.
    if (!KvSegyFile::regular(8, 1, 10).write(path) || !file.resize(3600 + qint64(traces) * 250))
        return nullptr;
    auto card = std::make_unique<SeisImportHarness>(path);
    if (!card->open())
        return nullptr;
    SeisImportCard &c = card->card();
    c.timing.intervalUs = 1000;
    // The runs split the traces evenly and the last run takes the remainder. For example,
    // 1,000,000 traces over 199 runs give 5025 each, and the last run spans 994,950 to 999,999.
    const int perRun = traces / runs;
    for (int i = 0; i < runs; ++i) {
        const int last = i == runs - 1 ? traces - 1 : (i + 1) * perRun - 1;
        c.runs.append({i + 1, i * perRun, last});
        c.sources.append(sgeo());
    }
    // headerOk needs one entry per trace; all of them are set to 0 here.
    c.headerOk.fill(0, traces);
    return card;
}

void TestSeisImportSelection::sparsePercentages_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("written");
    // Progress lines appear at 1,000,000 traces and 200 shots. With one trace or one shot fewer,
    // the single wait line is written instead.
    QTest::newRow("1,000,000 traces, 200 shots") << 1000000 << 200 << true;
    QTest::newRow("199 shots") << 1000000 << 199 << false;
    QTest::newRow("999,999 traces") << 999999 << 200 << false;
}

void TestSeisImportSelection::sparsePercentages()
{
    QFETCH(int, traces);
    QFETCH(int, runs);
    QFETCH(bool, written);
    auto card = sparseCard(traces, runs);
    QVERIFY(card);
    SeisImportCard &c = card->card();
    QCOMPARE(card->segy().totalTraces(), traces);
    // The first shot's traces are in the range, the others beyond it.
    c.offsets.fill(5000, traces);
    for (int t = c.runs.first().first; t <= c.runs.first().last; ++t)
        c.offsets[t] = 10;
    c.receivers.append(receiverAt(1, 1));
    SeisImportSelection::findReceiverLineRuns(c.receivers, c.lineRuns);
    // Called directly with offset bounds 0 and 1000, on a card whose earlier steps never ran.
    QCOMPARE(SeisImportSelection::selectOutputTraces(card->input(), card->segy(), c, 0, 1000,
                                                     *card, card->stop),
             Check::Passed);
    QStringList expected{""};
    if (written) {
        expected << "Select trace for output ......";
        // Progress is reported in ten steps, from __10% to __100%.
        for (int p = 10; p <= 100; p += 10)
            expected << QStringLiteral("__%1%").arg(p);
    } else {
        expected << "Select trace for output, please wait ...";
    }
    QCOMPARE(card->lines(), expected);
    // The headers of a hole match no receiver; the traces are dead.
    QCOMPARE(c.records.size(), c.runs.first().last + 1);
    QCOMPARE(c.records.last().grpIdx, 0);
    QCOMPARE(c.records.last().gateEnd, qint16(0));
    QCOMPARE(c.receivers.first().rDatSt, qint16(0));
    QCOMPARE(int(c.sources.first().sDatSt), c.records.size());
}

void TestSeisImportSelection::countsHeld()
{
    // 40,000 traces of one shot at one receiver (the hole's line 0, station 0).
    auto card = sparseCard(40000, 1);
    QVERIFY(card);
    SeisImportCard &c = card->card();
    c.offsets.fill(10, 40000);
    c.receivers.append(receiverAt(0, 0));
    SeisImportSelection::findReceiverLineRuns(c.receivers, c.lineRuns);
    QCOMPARE(SeisImportSelection::selectOutputTraces(card->input(), card->segy(), c, 0, 1000,
                                                     *card, card->stop),
             Check::Passed);
    // 40,000 records for one source and one receiver exceed what a qint16 holds. Both counts stop
    // at 32767 instead of wrapping to a negative value.
    QCOMPARE(c.records.size(), 40000);
    QCOMPARE(c.sources.first().sDatSt, qint16(32767));
    QCOMPARE(c.receivers.first().rDatSt, qint16(32767));
}

void TestSeisImportSelection::checkCoordinates_data()
{
    QTest::addColumn<int>("sourceX");
    QTest::addColumn<int>("receiverY");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("lines");
    const QString summary = QStringLiteral("Error: some coordinates or offsets are not correct! "
                                           "Please check the headers(SEGY->Header Audit).");
    // The used receiver is 1118.03 m from the source. An offset 4.97 m off passes and one 5.97 m
    // off is reported, so the tolerance lies between the two.
    QTest::newRow("all right") << 1000 << 500 << 1118 << QStringList{};
    QTest::newRow("5 m off") << 1000 << 500 << 1123 << QStringList{};
    // The trace is named by its index plus one: trIdx 7 is reported as trace no. 8.
    QTest::newRow("6 m off") << 1000 << 500 << 1124
                             << QStringList{"Error: trace no. 8, the offset does not match with "
                                            "the coordinate.",
                                            summary};
    QTest::newRow("source at 0") << 0 << 500 << 500
                                 << QStringList{"Error: ffid 31, the coor. is equal to zero! ",
                                                summary};
    // Only receivers that a record uses are checked for zero coordinates; the unused receiver at 0
    // gives no line.
    QTest::newRow("receiver at 0") << 1000 << 0 << 1000
                                   << QStringList{"Error: group line 2 --- station 9, the coor. "
                                                  "is equal to zero! ",
                                                  summary};
}

void TestSeisImportSelection::checkCoordinates()
{
    QFETCH(int, sourceX);
    QFETCH(int, receiverY);
    QFETCH(int, offset);
    sgeo source;
    source.ffid = 31;
    source.source_x = float(sourceX);
    source.source_y = 1000;
    // The used receiver 500 m along x and 1000 m along y from the source: 1118.03 m. The
    // unused one sits at 0 unchecked.
    const rgeo unused = receiverAt(1, 1);
    rgeo used = receiverAt(2, 9);
    used.group_x = float(sourceX) - 500;
    used.group_y = receiverY == 0 ? 0.0f : 2000.0f;
    trHdryd record;
    record.grpIdx = 1;
    record.offset = offset;
    record.trIdx = 7;
    // A harness on no file serves here only as the report that collects the lines.
    SeisImportHarness report{QString()};
    const bool passes = SeisImportSelection::checkCoordinates(
        {shotRun{0, 0, 0}}, {source}, {unused, used}, {record}, {{}, {0}}, report);
    QTEST(report.lines(), "lines");
    // The function passes exactly when it reports nothing.
    QCOMPARE(passes, report.lines().isEmpty());
}

KV_TEST_MAIN(TestSeisImportSelection)
#include "TestSeisImportSelection.moc"
