#include "KvSurvey.h"
#include "SeisImportGate.h"
#include "SeisImportHarness.h"
#include "SeisImportStageDump.h"

#include <QTemporaryDir>
#include <QTest>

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
