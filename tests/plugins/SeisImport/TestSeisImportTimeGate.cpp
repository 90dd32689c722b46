#include "KvSurvey.h"
#include "SeisImportGate.h"
#include "SeisImportHarness.h"
#include "SeisImportPickFixture.h"
#include "SeisImportTimeGate.h"
#include "OryxSegy.h"
#include "SeisImportStageDump.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "KvTestRegistry.h"

// The card's time gate on synthetic surveys, up to the gates of its records: the model
// against the survey's arrivals, the gates around them, a grid with too few offset bins,
// traces too short for the far offsets, and noise without any arrival.

using StepEnd = SeisImportSequence::StepEnd;

namespace {

const QString Wait = QStringLiteral("Evaluating trace time gate, please wait ...");

// The first breaks' law: 2 x^0.8 ms, 80 ms at 100 m, 290 ms at 500 m.
double powerLaw(double offset)
{
    return 2.0 * std::pow(offset, 0.8);
}

// A first break is the onset of the arrival's energy, which the picks find about 50 ms before
// the centre of the survey's 25 Hz zero-phase wavelet.
constexpr double OnsetLead = 50;

KvSurvey powerLawSurvey()
{
    KvSurvey survey;
    survey.shots = 30;
    survey.stations = 120;
    survey.law = [](double offset) { return powerLaw(offset) + OnsetLead; };
    return survey;
}

} // namespace

class TestSeisImportTimeGate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void gateHoldsTheArrivals();
    void windowsHoldTheFirstPassPicks();
    void bandsWithoutPicksKeepWholeTraces();
    void fewOffsetBinsKeepWholeTraces();
    void shortTracesLowerTheMaxOffset();
    void noiseOnlyEndsSafely();
    void fullLengthOnRequest();

private:
    QString write(const KvSurvey &survey);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSeisImportTimeGate::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestSeisImportTimeGate::write(const KvSurvey &survey)
{
    const QString path = m_dir->filePath(QStringLiteral("survey.sgy"));
    return survey.write(path) ? path : QString();
}

void TestSeisImportTimeGate::gateHoldsTheArrivals()
{
    const KvSurvey survey = powerLawSurvey();
    SeisImportHarness harness(write(survey));
    QVERIFY(harness.open());
    QCOMPARE(harness.runTo(SeisImportSequence::TimeGate), StepEnd::Done);
    const SeisImportCard &card = harness.card();
    QVERIFY(SeisImportStageDump::write(card, SeisImportStageDump::artifactsFolder(),
                                       QStringLiteral("power-law-gates")));
    QVERIFY(harness.lines().contains(Wait));
    QVERIFY(card.gridOk);

    // The header's model follows the arrivals within two output intervals.
    QVERIFY2(card.stdExp >= 0.5 && card.stdExp <= 1, qPrintable(QString::number(card.stdExp)));
    QVERIFY(card.expMinOff >= 30 && card.expMaxOff > card.expMinOff + 250);
    gateModel model{card.stdExp, card.offMulti, card.timeMulti};
    for (int offset = card.expMinOff; offset < card.expMaxOff; ++offset)
        QVERIFY2(std::abs(model.timeAt(offset) - powerLaw(offset)) <= 2 * card.timing.outDt,
                 qPrintable(QStringLiteral("%1 m: %2 ms").arg(offset).arg(model.timeAt(offset))));

    // At least 99 % of the live traces hold their arrival inside their gate.
    int live = 0;
    int inside = 0;
    for (const trHdryd &r : card.records) {
        if (r.gateEnd == 0)
            continue;
        ++live;
        const double arrival = survey.arrival(std::abs(r.offset));
        inside += r.gateStart <= arrival && arrival < r.gateEnd ? 1 : 0;
        QVERIFY(r.gateStart >= 0 && r.gateEnd <= card.timing.traceLength);
    }
    QVERIFY(live > 0.9 * card.records.size());
    QVERIFY2(inside >= 0.99 * live, qPrintable(QStringLiteral("%1 of %2").arg(inside).arg(live)));
    QVERIFY(card.maxEnd > 0 && card.maxEnd < card.timing.traceLength);
    QCOMPARE(card.abandoned, card.records.size() - live);
}

namespace {

// How the final windows of a card sit on its first-pass picks and on its traces.
struct windowFigures
{
    int picks = 0;  //!< first-pass picks of records still live at the end
    int inside = 0; //!< of them, inside their record's window
    //! Each live, not silent trace's largest |sample| inside its window over its largest.
    QVector<double> peakShares;

    double medianShare() const
    {
        QVector<double> sorted = peakShares;
        std::sort(sorted.begin(), sorted.end());
        return sorted.isEmpty() ? 0 : sorted.at(sorted.size() / 2);
    }
};

windowFigures measureWindows(const QVector<trHdryd> &firstPass, SeisImportHarness &harness)
{
    windowFigures figures;
    const SeisImportCard &card = harness.card();
    OryxSegy &segy = harness.segy();
    QFile &input = harness.input();
    const int samples = segy.trSamples();
    const int intervalUs = card.timing.intervalUs;
    QVector<float> trace(samples);
    for (int k = 0; k < card.records.size(); ++k) {
        const trHdryd &record = card.records.at(k);
        if (record.gateEnd == 0)
            continue;
        const int pick = firstPass.at(k).fbTime;
        if (pick != 0) {
            ++figures.picks;
            figures.inside += record.gateStart <= pick && pick < record.gateEnd ? 1 : 0;
        }
        if (!input.seek(OryxSegy::FileHeaderBytes + qint64(record.trIdx) * segy.trBytes()))
            continue;
        const QByteArray bytes = input.read(segy.trBytes());
        if (bytes.size() != segy.trBytes())
            continue;
        OryxSegy::getOneTrDataMem(bytes.constData() + OryxSegy::TraceHeaderBytes,
                                  segy.formatCode(), short(samples), trace);
        const int from = int(qint64(record.gateStart) * 1000 / intervalUs);
        const int to = std::min(int(qint64(record.gateEnd) * 1000 / intervalUs), samples);
        float whole = 0;
        float window = 0;
        for (int j = 0; j < samples; ++j) {
            whole = std::max(whole, std::abs(trace.at(j)));
            if (j >= from && j < to)
                window = std::max(window, std::abs(trace.at(j)));
        }
        if (whole > 0)
            figures.peakShares << double(window) / whole;
    }
    return figures;
}

} // namespace

void TestSeisImportTimeGate::windowsHoldTheFirstPassPicks()
{
    // The traces below 100 m and from 300 to 450 m and 600 to 750 m hold no arrival: their
    // snr falls below their shots' median, so they get no first break, and the pick grid's
    // rows there stay empty, inside the windows that the model and the anchors are fitted
    // over. The windows must still take in the first pass's picks. KV_GATE_SEGY names another
    // SEG-Y file to measure in the same way, its figures printed.
    QString path = qEnvironmentVariable("KV_GATE_SEGY");
    if (path.isEmpty()) {
        KvSurvey survey = powerLawSurvey();
        survey.spread = 40;
        survey.samples = 1000;
        survey.law = [](double offset) {
            const bool none = offset < 100 || (offset >= 300 && offset < 450)
                              || (offset >= 600 && offset < 750);
            return none ? 1e6 : powerLaw(offset) + OnsetLead;
        };
        path = write(survey);
    }
    SeisImportHarness harness(path);
    QVERIFY(harness.open());
    QCOMPARE(harness.runTo(SeisImportSequence::AverageFrequency), StepEnd::Done);
    const QString stem = QStringLiteral("first-pass-picks");
    QVERIFY(SeisImportStageDump::write(harness.card(), SeisImportStageDump::artifactsFolder(),
                                       stem));
    const QVector<trHdryd> firstPass = harness.card().records;
    QCOMPARE(harness.runTo(SeisImportSequence::TimeGate), StepEnd::Done);
    QVERIFY(SeisImportStageDump::write(harness.card(), SeisImportStageDump::artifactsFolder(),
                                       stem + QStringLiteral("-windows")));
    const SeisImportCard &card = harness.card();
    const windowFigures figures = measureWindows(firstPass, harness);
    const QString said = QStringLiteral("%1 of %2 first-pass picks inside their windows; median "
                                        "share of the peak amplitude inside a window %3 %; model "
                                        "%4 x (%5 x offset)^%6")
                             .arg(figures.inside)
                             .arg(figures.picks)
                             .arg(100 * figures.medianShare(), 0, 'f', 1)
                             .arg(card.timeMulti)
                             .arg(card.offMulti)
                             .arg(card.stdExp);
    qInfo("%s", qPrintable(said));
    QVERIFY(figures.picks > 0);
    QVERIFY2(figures.inside >= 0.95 * figures.picks, qPrintable(said));
    if (qEnvironmentVariableIsEmpty("KV_GATE_SEGY"))
        QVERIFY2(figures.medianShare() > 0.9, qPrintable(said));
}

void TestSeisImportTimeGate::bandsWithoutPicksKeepWholeTraces()
{
    // Neither anchor's band holds a pick: the card keeps whole traces as after any failed
    // gate, with no line of its own, and counts its dead records.
    const SeisImportPickFixture fixture(SeisImportPickFixture::longLine(), 24, 60,
                                        SeisImportPickFixture::blocksOffTheLine());
    SeisImportCard card = fixture.card();
    QVERIFY(card.gridOk);
    card.records[7].gateEnd = 0;
    card.records[300].gateEnd = 0;
    QTemporaryFile empty;
    QVERIFY(empty.open());
    OryxSegy segy(&empty);
    SeisImportHarness report(empty.fileName());
    const std::atomic<bool> running{false};
    QCOMPARE(SeisImportTimeGate::evaluate(empty, segy, card, false, report, running),
             StepEnd::Done);
    QCOMPARE(report.lines(), QStringList());
    QCOMPARE(card.maxEnd, 2400);
    QCOMPARE(card.abandoned, 2);
    for (const trHdryd &r : card.records) {
        QCOMPARE(r.gateStart, qint16(0));
        QVERIFY(r.gateEnd == 0 || r.gateEnd == 2400);
    }
}

void TestSeisImportTimeGate::fewOffsetBinsKeepWholeTraces()
{
    // Offsets up to 250 m on bins of 25 m from 30 m: 9 bins.
    KvSurvey survey = powerLawSurvey();
    survey.spread = 6;
    SeisImportHarness harness(write(survey));
    QVERIFY(harness.open());
    QCOMPARE(harness.runTo(SeisImportSequence::TimeGate), StepEnd::Done);
    const SeisImportCard &card = harness.card();
    QVERIFY(!card.gridOk);
    QCOMPARE(card.stdExp, 0.0);
    QCOMPARE(card.offMulti, 0.0);
    QCOMPARE(card.timeMulti, 0.0);
    QCOMPARE(card.maxEnd, int(card.timing.traceLength));
    for (const trHdryd &r : card.records) {
        if (r.gateEnd != 0)
            QCOMPARE(r.gateStart, qint16(0));
        QVERIFY(r.gateEnd == 0 || r.gateEnd == card.timing.traceLength);
    }
}

void TestSeisImportTimeGate::shortTracesLowerTheMaxOffset()
{
    // 329 ms traces: the far first breaks (300 ms) and a shot's window no longer fit.
    KvSurvey survey = powerLawSurvey();
    survey.samples = 330;
    SeisImportHarness harness(write(survey));
    QVERIFY(harness.open());
    QCOMPARE(harness.runTo(SeisImportSequence::TimeGate), StepEnd::Done);
    const SeisImportCard &card = harness.card();
    const QStringList limited = harness.lines().filter(QStringLiteral("The max. offset"));
    QCOMPARE(limited.size(), 1);
    QCOMPARE(limited.first(),
             QStringLiteral("The max. offset for picking is set to %1 m, because of the trace "
                            "length.")
                 .arg(card.maxOff));
    int dead = 0;
    for (const trHdryd &r : card.records) {
        if (r.offset < card.maxOff)
            continue;
        ++dead;
        QCOMPARE(r.gateEnd, qint16(0));
        QCOMPARE(r.fbTime, qint16(0));
        QCOMPARE(r.snr, qint16(0));
    }
    QVERIFY(dead > 0);
    QVERIFY(card.abandoned >= dead);
    QVERIFY(card.expMaxOff <= card.maxOff);
}

void TestSeisImportTimeGate::noiseOnlyEndsSafely()
{
    // The survey's noise is the same on every run, and enough of its traces pass as high SNR
    // for a model: the card goes on, every gate within its trace.
    KvSurvey survey = powerLawSurvey();
    survey.law = [](double) { return 1e6; };
    survey.noise = 1;
    SeisImportHarness harness(write(survey));
    QVERIFY(harness.open());
    QCOMPARE(harness.runTo(SeisImportSequence::TimeGate), StepEnd::Done);
    const SeisImportCard &card = harness.card();
    QVERIFY(!harness.lines().contains(SeisImportHarness::Skipped));
    QVERIFY(card.maxEnd > 0 && card.maxEnd <= card.timing.traceLength);
    for (const trHdryd &r : card.records)
        QVERIFY(r.gateEnd == 0 || (r.gateStart >= 0 && r.gateEnd <= card.timing.traceLength));
}

void TestSeisImportTimeGate::fullLengthOnRequest()
{
    SeisImportSettings settings;
    settings.outFullLength = true;
    SeisImportHarness harness(write(powerLawSurvey()), settings);
    QVERIFY(harness.open());
    QCOMPARE(harness.runTo(SeisImportSequence::TimeGate), StepEnd::Done);
    const SeisImportCard &card = harness.card();
    // The model is fitted all the same, for the file's header.
    QVERIFY(card.stdExp >= 0.5 && card.stdExp <= 1);
    QCOMPARE(card.maxEnd, int(card.timing.traceLength));
    for (const trHdryd &r : card.records)
        QVERIFY(r.gateEnd == 0 || (r.gateStart == 0 && r.gateEnd == card.timing.traceLength));
}

KV_TEST_MAIN(TestSeisImportTimeGate)
#include "TestSeisImportTimeGate.moc"
