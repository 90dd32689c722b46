/*
 * Converts each listed SEG-Y input to a YDF output, one card at a time. doWork writes the report
 * head built from the settings, then hands every card to runCard. Each card opens its input and
 * passes it to a SeisImportSequence, together with a Report that forwards every line, skip,
 * percentage and index request to the job. The names that earlier cards resolved travel forward in
 * outputs, and each card appends its own after converting.
 */
#include "SeisImportJob.h"

#include "OryxSegy.h"
#include "SeisImportCard.h"
#include "SeisImportReport.h"
#include "SeisImportSequence.h"

#include <QFile>

//! The card steps' report, written as the job's own lines.
class SeisImportJob::Report : public SeisImportReport
{
public:
    // Keeps the job without owning it; convert builds one of these on its stack for each card, so
    // it never outlives the job.
    explicit Report(SeisImportJob *job)
        : m_job(job)
    {
    }

    void writeLine(const QString &line) override { m_job->writeLine(line); }
    void skipCard(const QString &error) override { m_job->skipCard(error); }
    void writePercent(int percent) override { m_job->writePercent(percent); }
    // The pairs are first added to the job, and then writePairs, which takes no arguments, writes
    // them.
    void writePairs(const QStringList &pairs) override
    {
        m_job->addPairs(pairs);
        m_job->writePairs();
    }
    QObject *progressReceiver() override { return m_job; }
    bool openIndex(OryxSegy &segy, QFile &index, const std::atomic<bool> &stop) override
    {
        // Only IndexStep::Ready counts as an open index; any other result of the job's index step
        // gives false. SkipLine::No is passed on each call.
        return m_job->indexStep(segy, index, stop, SkipLine::No) == IndexStep::Ready;
    }

private:
    SeisImportJob *m_job;
};

SeisImportJob::SeisImportJob(const SeisImportSettings &settings, QObject *parent)
    : ToolSegyJob(parent)
    , m_settings(settings)
{
    // The task name takes the output names, not the input names.
    nameTask(tr("SeisImport: %1 ..."), m_settings.ydfNames);
}

SeisImportJob::~SeisImportJob() = default;

QString SeisImportJob::logName() const
{
    return QStringLiteral("SeisImport");
}

QString SeisImportJob::composeYdfName(const QString &segyName, const QString &intervalTag) const
{
    return m_settings.outputName(segyName, intervalTag);
}

QString SeisImportJob::cleanCustomString(const QString &text)
{
    return SeisImportSettings::cleanCustomString(text);
}

QStringList SeisImportJob::settingsPairs() const
{
    const auto yesNo = [](bool flag) { return flag ? tr("yes") : tr("no"); };
    // A maximum of 0 is no limit, whatever the minimum holds.
    const QString range =
        m_settings.maxOffset != 0
            ? QStringLiteral("%1 - %2 ").arg(m_settings.minOffset).arg(m_settings.maxOffset)
                  + tr("m")
            : tr("no limit");
    // The interval shown is the one chosen by samRateIndex, not one read from any file.
    const int chosen = SeisImportSettings::chosenInterval(m_settings.samRateIndex);
    return QStringList{
        tr("Offset range"), range,
        tr("Sample rate"), QString::number(chosen) + tr(" ms"),
        tr("Data precision"), SeisImportSettings::precisionText(m_settings.ydCodeIndex),
        tr("Custom string"), m_settings.customizedStr,
        tr("Coor. encryption"), yesNo(m_settings.setEncryption),
        tr("Check all the headers"), yesNo(m_settings.checkHeaderFully),
        tr("Output full length of trace"), yesNo(m_settings.outFullLength)};
}

ToolJob::Head SeisImportJob::head() const
{
    Head head;
    head.title = tr("Segy to YDF");
    // Each rule is a space followed by a run of dashes: 29 under the settings, 14 under the
    // definition, 33 under the cards.
    head.settingsRule = QLatin1Char(' ') + QString(29, QLatin1Char('-'));
    head.definitionRule = QLatin1Char(' ') + QString(14, QLatin1Char('-'));
    head.cardsRule = QLatin1Char(' ') + QString(33, QLatin1Char('-'));
    head.settingsPairs = settingsPairs();
    head.addCards(m_settings.segyNames.size(), m_settings.segyNames, m_settings.ydfNames);
    return head;
}

bool SeisImportJob::doWork(const std::atomic<bool> &stop)
{
    loadHeaderDefine();
    writeHead(head());
    QStringList outputs;
    // outputs is captured by reference, so card n sees exactly the names that cards 0 to n-1
    // appended.
    const bool complete = runCards(m_settings.segyNames.size(), stop,
                                   [&](int card) { return runCard(card, outputs, stop); });
    writeClosing(tr("The jobs of transforming Segy to YDF finished."), complete);
    // The result is true even when complete is false; completeness is reported only through the
    // closing line.
    return true;
}

SeisImportJob::CardEnd SeisImportJob::runCard(int number, QStringList &outputs,
                                              const std::atomic<bool> &stop)
{
    SeisImportCard card;
    card.segyName = m_settings.segyNames.at(number);
    // The card gets a copy of the earlier names, so this card's own name is not yet among them.
    card.earlierOutputs = outputs;
    const CardEnd end = convert(number, card, stop);
    // As in the other tools, a card's name stays its own whether the card wrote it or not:
    // a later card does not replace the older file that a skipped card left under it.
    outputs << outputName(card);
    return end;
}

QString SeisImportJob::outputName(const SeisImportCard &card) const
{
    // Before its sampling is read the card knows no interval of its own: it keeps the name
    // the card list shows.
    const QString tag =
        card.timing.intervalUs > 0
            ? card.timing.intervalTag
            : SeisImportSettings::intervalTag(
                  SeisImportSettings::chosenInterval(m_settings.samRateIndex));
    return composeYdfName(card.segyName, tag);
}

SeisImportJob::CardEnd SeisImportJob::convert(int number, SeisImportCard &card,
                                              const std::atomic<bool> &stop)
{
    Report report(this);
    startCard(number, m_settings.segyNames.size(), tr("Input file"), card.segyName);

    // The input is opened without the lock table: the job only reads it.
    QFile input(card.segyName);
    const std::unique_ptr<OryxSegy> segy = openSegy(input);
    // Without a reader the card ends as Next, so the job goes on to the next input.
    if (!segy)
        return CardEnd::Next;
    SeisImportSequence sequence(m_settings, input, *segy, card, report, stop);
    // Only a stopped sequence stops the job; every other end, including a skipped card, moves on
    // to the next card.
    return sequence.runTo() == SeisImportSequence::StepEnd::Stopped ? CardEnd::Stop
                                                                      : CardEnd::Next;
}
