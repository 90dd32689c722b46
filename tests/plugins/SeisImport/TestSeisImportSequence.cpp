#include "KvSurvey.h"
#include "OryxSegy.h"
#include "SeisImportHarness.h"
#include "SeisImportStageDump.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The card's steps in their order on synthetic surveys: where a card stops, what it leaves
// in its records, and the skips of the card.

using StepEnd = SeisImportSequence::StepEnd;

class TestSeisImportSequence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stopsAfterStep();
    void stageDump();

private:
    QString write(const KvSurvey &survey, const QString &name = QStringLiteral("survey.sgy"));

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
    QCOMPARE(card.card().runs.size(), 20);
    QVERIFY(card.card().sources.isEmpty());
    QVERIFY(QFile::exists(path + QStringLiteral(".index")));
    QVERIFY(!QFile::exists(path + QStringLiteral(".geo")));
    QCOMPARE(card.runTo(SeisImportSequence::Geometry), StepEnd::Done);
    QCOMPARE(card.card().sources.size(), 20);
    QCOMPARE(card.card().gi, 25);
    QVERIFY(card.card().records.isEmpty());
    QCOMPARE(card.runTo(), StepEnd::Done);
    QCOMPARE(card.card().shotRuns.size(), 20);
    // Offsets 0 - 3500 m take in every trace.
    QCOMPARE(card.card().records.size(), 20 * 82);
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
    const QStringList records = SeisImportStageDump::records(card.card()).split('\n');
    QCOMPARE(records.first(),
             QStringLiteral("record,souIdx,grpIdx,offset,gateStart,gateEnd,fbTime,snr,trIdx"));
    // Shot 1, channel 1: line 1 station 7, the receiver after stations 5 and 6.
    QCOMPARE(records.at(1 + 82), QStringLiteral("82,1,2,500,0,1,0,0,82"));
    const QStringList sources = SeisImportStageDump::sources(card.card()).split('\n');
    QCOMPARE(sources.at(1), QStringLiteral("0,1,11,25,500600.00,4000000.00,100,5,0,82,0,0,0"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/six-shots-receivers.csv")));
}

KV_TEST_MAIN(TestSeisImportSequence)
#include "TestSeisImportSequence.moc"
