/*
 * Runs the steps of one conversion card in their numbered order, each a call into the selection,
 * header checks, measures, time gate or YDF writer, all working on the one shared card and report.
 * runTo advances m_done one number at a time and keeps the first result that is not Done in m_end,
 * so a card that was skipped or stopped runs no further step, while a card still going on can be
 * resumed by a later call. The index file is opened by the Index step, read by FfidRuns and
 * OffsetRange, and closed once OffsetRange has taken its offsets. OffsetRange sets minOff and
 * maxOff, which RangeCheck and Selection read, and Selection appends the records that ShotRuns
 * groups.
 */
#include "SeisImportSequence.h"

#include "OryxSegy.h"
#include "SeisImportCard.h"
#include "SeisImportHeaderChecks.h"
#include "SeisImportMeasures.h"
#include "SeisImportReport.h"
#include "SeisImportSelection.h"
#include "SeisImportTimeGate.h"
#include "SeisImportYdfWriter.h"

SeisImportSequence::SeisImportSequence(const SeisImportSettings &settings, QFile &input,
                                       OryxSegy &segy, SeisImportCard &card,
                                       SeisImportReport &report, const std::atomic<bool> &stop)
    : m_settings(settings)
    , m_input(input)
    , m_segy(segy)
    , m_card(card)
    , m_report(report)
    , m_stop(stop)
{
}

SeisImportSequence::~SeisImportSequence() = default;

// m_done starts at 1, so the first call begins with Layout (2). For example, runTo(OffsetRange)
// runs steps 2 to 10, and a later runTo() goes on at 11; once m_end is Skipped or Stopped, every
// later call returns it without running anything.
SeisImportSequence::StepEnd SeisImportSequence::runTo(int last)
{
    while (m_end == StepEnd::Done && m_done < last && m_done < LastStep) {
        ++m_done;
        m_end = runStep(m_done);
    }
    return m_end;
}

SeisImportSequence::StepEnd SeisImportSequence::runStep(int step)
{
    // Numbers that name no step (7, 17 to 21, 23, 24, 26) are still passed here by runTo, and they
    // fall to the default, which keeps the card going.
    switch (step) {
    case Layout:
        return layout();
    case Index:
        return openIndex();
    case FfidRuns:
        return SeisImportSteps::findFfidRuns(m_segy, m_index, m_card, m_report, m_stop);
    case StaticCheck:
        return staticCheck();
    case Geometry:
        return SeisImportSteps::prepareGeometry(m_segy, m_card, m_report.progressReceiver(),
                                                m_report, m_stop);
    case HeaderChecks:
        return headerChecks();
    case ElevationSpread:
        // The spread is stored on the card, and only its value is kept; the step cannot fail.
        m_card.sigma = SeisImportSelection::elevationSpread(m_card.sources, m_card.receivers);
        return StepEnd::Done;
    case OffsetRange:
        return offsetRange();
    case RangeCheck:
        return rangeCheck();
    case Selection:
        return selection();
    case ShotRuns:
        return shotRuns();
    case InitialGate:
        SeisImportMeasures::buildInitialGate(m_card);
        return StepEnd::Done;
    case OutputData:
        return SeisImportMeasures::prepareOutputData(m_input, m_segy, m_card, m_report, m_stop);
    case AverageFrequency:
        SeisImportMeasures::estimateAverageFrequency(m_card, m_report);
        return StepEnd::Done;
    case PickGrid:
        return SeisImportTimeGate::gridPicks(m_card, m_report, m_stop);
    case TimeGate:
        return SeisImportTimeGate::evaluate(m_input, m_segy, m_card, m_settings.outFullLength,
                                            m_report, m_stop);
    case YdfFile:
        return SeisImportYdfWriter::writeCard(m_settings, m_input, m_segy, m_card, m_report,
                                              m_stop);
    default:
        return StepEnd::Done;
    }
}

SeisImportSequence::StepEnd SeisImportSequence::layout()
{
    return SeisImportSteps::readLayout(m_segy, m_settings.samRateIndex, m_card, m_report)
               ? StepEnd::Done
               : StepEnd::Skipped;
}

SeisImportSequence::StepEnd SeisImportSequence::openIndex()
{
    if (m_report.openIndex(m_segy, m_index, m_stop))
        return StepEnd::Done;
    // A failed opening is reported as Stopped when the stop flag is set, so that the job ends its
    // card loop instead of going on to the next card.
    return m_stop ? StepEnd::Stopped : StepEnd::Skipped;
}

SeisImportSequence::StepEnd SeisImportSequence::staticCheck()
{
    switch (SeisImportSelection::checkStaticCorrection(m_input, m_segy, m_card, m_report,
                                                       m_stop)) {
    case SeisImportSteps::Check::Unreadable:
        return StepEnd::Skipped;
    // Only a warning: a card that fails the static check still goes on, unlike an unreadable one.
    case SeisImportSteps::Check::Failed:
        m_report.writeLine(tr("Warning: the data may has been applied static correction and "
                              "not suitable for picking!"));
        return StepEnd::Done;
    case SeisImportSteps::Check::Passed:
        break;
    }
    return StepEnd::Done;
}

SeisImportSequence::StepEnd SeisImportSequence::headerChecks()
{
    // The heading is written only for the full check; the quick check, passed as the inverted flag
    // below, writes none.
    if (m_settings.checkHeaderFully) {
        m_report.writeLine(QString());
        m_report.writeLine(tr("Check trace header ......"));
    }
    switch (SeisImportHeaderChecks::checkConversionHeaders(
        m_input, m_segy, m_card, !m_settings.checkHeaderFully, m_report, m_stop)) {
    case SeisImportSteps::Check::Unreadable:
        return StepEnd::Skipped;
    // Unlike the static check, too many header errors skip the card.
    case SeisImportSteps::Check::Failed:
        m_report.writeLine(QString());
        m_report.skipCard(tr("Error: too many errors in the header!"));
        return StepEnd::Skipped;
    case SeisImportSteps::Check::Passed:
        break;
    }
    return StepEnd::Done;
}

SeisImportSequence::StepEnd SeisImportSequence::offsetRange()
{
    int fileMin = 0;
    int fileMax = 0;
    m_card.offsets.clear();
    OryxSegy::offsetRange(&m_index, &fileMin, &fileMax, m_card.offsets, m_stop);
    // The index has no later use, so it is closed here even when the offsets turn out short.
    m_index.close();
    // An index that cannot be mapped, or cut short since it was opened, names no offsets.
    if (m_card.offsets.size() != m_segy.totalTraces()) {
        m_report.skipCard(tr("Error: fail to read the file: %1").arg(m_card.indexPath()));
        return StepEnd::Skipped;
    }
    // A setting of 0 takes the file's own limit; for example, minOffset 0 with a file minimum of
    // 120 gives minOff 120.
    m_card.minOff = m_settings.minOffset != 0 ? m_settings.minOffset : fileMin;
    // One wrong offset word in a shot that was not checked would otherwise size the later
    // per-metre tables to gigabytes.
    m_card.maxOff =
        m_settings.maxOffset != 0 ? m_settings.maxOffset : qMin(fileMax, int(OpenRangeEnd));
    return StepEnd::Done;
}

SeisImportSequence::StepEnd SeisImportSequence::rangeCheck()
{
    // The later steps divide by the spacing.
    if (m_card.gi < 1) {
        m_report.skipCard(
            tr("Error: the group interval is 0, please check the receiver coordinates!"));
        return StepEnd::Skipped;
    }
    // Taken in 64 bits so that a wide range cannot overflow. For example, with gi 25, minOff 0 and
    // maxOff 200, the span 200 is below 250 and the card is skipped.
    if (qint64(m_card.maxOff) - m_card.minOff < 10 * qint64(m_card.gi)) {
        m_report.skipCard(tr("Error: the offset range of picking is too short!"));
        return StepEnd::Skipped;
    }
    return StepEnd::Done;
}

SeisImportSequence::StepEnd SeisImportSequence::selection()
{
    SeisImportSelection::findReceiverLineRuns(m_card.receivers, m_card.lineRuns);
    const SeisImportSteps::Check selected = SeisImportSelection::selectOutputTraces(
        m_input, m_segy, m_card, m_card.minOff, m_card.maxOff, m_report, m_stop);
    // A Failed result is not an error here: only an unreadable input skips the card.
    return selected == SeisImportSteps::Check::Unreadable ? StepEnd::Skipped : StepEnd::Done;
}

SeisImportSequence::StepEnd SeisImportSequence::shotRuns()
{
    SeisImportSelection::buildShotRuns(m_card.records, m_card.shotRuns);
    // For example, records from four distinct source runs give four shot runs and skip the card;
    // five are enough.
    if (m_card.shotRuns.size() < SeisImportSelection::MinShots) {
        m_report.skipCard(tr("Error: the number of shot must be equal to, or more than five."));
        return StepEnd::Skipped;
    }
    return StepEnd::Done;
}
