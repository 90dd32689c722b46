/*
 * Runs the time-gate steps of a card. gridPicks sets the gate's offset range, flags the records
 * used for picking and counts their picks on a grid of offset bins by time bins; where the trace
 * is too short, it lowers the maximum offset. evaluate fits the gate model, measures the SNR
 * inside the gates and falls back to whole traces. The card carries the state between the two
 * steps: gridOk, offBin, timeBin, gateMetres, gateFlags, nFlagged and segments are set by
 * gridPicks and read by evaluate, so gridPicks must come first. frameOf copies the card's offsets,
 * bins, trace length and mean window into the frame that the gate kernels use.
 */
#include "SeisImportTimeGate.h"

#include "SeisImportCard.h"
#include "SeisImportMeasures.h"
#include "SeisImportReport.h"

#include <algorithm>

// The bins start at gi metres by outDt ms. countPicks may change them, and evaluate replaces them
// with the bins the count settled on.
gateFrame SeisImportTimeGate::frameOf(const SeisImportCard &card)
{
    gateFrame frame;
    frame.minOffset = card.minOff;
    frame.maxOffset = card.maxOff;
    frame.expMinOff = card.expMinOff;
    frame.expMaxOff = card.expMaxOff;
    frame.offBin = card.gi;
    frame.timeBin = card.timing.outDt;
    frame.traceLength = int(card.timing.traceLength);
    frame.avgWin = card.avgWin;
    return frame;
}

bool SeisImportTimeGate::countPicks(SeisImportCard &card, gateFrame &frame)
{
    // Each count starts again from gi and outDt. Whatever bins gridTimeGate leaves in the frame
    // are copied to the card for evaluate.
    frame.offBin = card.gi;
    frame.timeBin = card.timing.outDt;
    const bool ok = SeisImportGate::gridTimeGate(card.records, card.gateFlags, frame, card.grid);
    card.offBin = frame.offBin;
    card.timeBin = frame.timeBin;
    return ok;
}

SeisImportSteps::StepEnd SeisImportTimeGate::gridPicks(SeisImportCard &card,
                                                       SeisImportReport &report,
                                                       const std::atomic<bool> &stop)
{
    report.writeLine(QString());
    report.writeLine(tr("Evaluating trace time gate, please wait ..."));
    // The edges are laid over the offset range as it was when the traces were selected.
    card.gateMetres = std::max(card.maxOff - card.minOff, 0);
    gateFrame frame = frameOf(card);
    SeisImportGate::estimateGateOffsetRange(card.gi, card.records, card.minOff, card.maxOff,
                                            frame.expMinOff, frame.expMaxOff, stop);
    // Example: gi 10 gives min(20, 30) = 20, so the expected minimum offset is at least 20 m; gi
    // 25 gives at least 30 m.
    frame.expMinOff = std::max(frame.expMinOff, std::min(2 * card.gi, 30));

    // One flag per record, all cleared, so that only this selection marks records.
    card.gateFlags.fill(0, card.records.size());
    card.nFlagged = SeisImportGate::selectGateTraces(frame, card.gate, card.shotRuns,
                                                     card.records, card.gateFlags, stop);
    card.gridOk = countPicks(card, frame);
    // Without a grid the offset stays as it is: no skip and no lowering.
    const SeisImportGate::OffsetLimit limit = card.gridOk
        ? SeisImportGate::limitPickOffset(card.grid, frame)
        : SeisImportGate::OffsetLimit::Kept;
    if (limit == SeisImportGate::OffsetLimit::TooShort) {
        report.skipCard(tr("Error: the offset range of picking is too short!"));
        return StepEnd::Skipped;
    }
    if (limit == SeisImportGate::OffsetLimit::Lowered) {
        card.maxOff = frame.maxOffset;
        report.writeLine(tr("The max. offset for picking is set to %1 m, because of the trace "
                            "length.")
                             .arg(card.maxOff));
        // Records at or beyond the lowered offset lose their flag, gate, pick and SNR. Example:
        // with maxOff lowered to 1800, records at 1800 and 2000 m are cleared. The grid is counted
        // again because the flags changed.
        for (int k = 0; k < card.records.size(); ++k) {
            trHdryd &record = card.records[k];
            if (record.offset < card.maxOff)
                continue;
            card.gateFlags[k] = 0;
            record.gateStart = record.gateEnd = record.fbTime = record.snr = 0;
        }
        card.gridOk = countPicks(card, frame);
    }
    // The frame's expected range, raised to the minimum above, goes back to the card.
    card.expMinOff = frame.expMinOff;
    card.expMaxOff = frame.expMaxOff;
    card.segments = SeisImportGate::buildLineSegments(card.shotRuns, card.records,
                                                      card.receivers, stop);
    return StepEnd::Done;
}

void SeisImportTimeGate::keepWholeTraces(SeisImportCard &card)
{
    const qint16 length = qint16(card.timing.traceLength);
    for (trHdryd &record : card.records) {
        // Only records that have a gate get the whole trace; those with gateEnd 0 stay at 0 and
        // count as abandoned. The cast fits, because readLayout admits only trace lengths up to
        // 32767.
        if (record.gateEnd != 0) {
            record.gateStart = 0;
            record.gateEnd = length;
        }
    }
    card.maxEnd = length;
}

SeisImportSteps::StepEnd SeisImportTimeGate::evaluate(QFile &input, OryxSegy &segy,
                                                      SeisImportCard &card, bool outFullLength,
                                                      SeisImportReport &report,
                                                      const std::atomic<bool> &stop)
{
    // Without a grid the gate counts as failed from the start, and the card ends with whole
    // traces.
    bool gateFailed = !card.gridOk;
    // These stay 0 when there is no grid.
    card.stdExp = card.offMulti = card.timeMulti = 0;
    card.maxEnd = 0;
    if (card.gridOk) {
        if (!SeisImportGate::checkHighSnrCount(card.grid, 3)) {
            report.skipCard(tr("Error: the number of trace with high SNR is less than needed!"));
            return StepEnd::Skipped;
        }
        gateFrame frame = frameOf(card);
        // The bins that countPicks settled on replace the starting bins from frameOf.
        frame.offBin = card.offBin;
        frame.timeBin = card.timeBin;
        gateEdges edges(card.gateMetres);
        gateModel model;
        gateFailed = !SeisImportGate::evaluateTimeGate(card.sources, card.shotRuns, card.records,
                                                       card.gateFlags, card.nFlagged, card.grid,
                                                       frame, card.gate, edges, model,
                                                       card.segments, stop);
        card.stdExp = model.stdExp;
        card.offMulti = model.offMulti;
        card.timeMulti = model.timeMulti;
        if (!gateFailed) {
            // A Skipped or Stopped second pass returns at once, with maxEnd still 0.
            const StepEnd measured = SeisImportMeasures::measureGateSnr(
                input, segy, card, edges.top, edges.bottom, report, stop);
            if (measured != StepEnd::Done)
                return measured;
            for (const trHdryd &record : card.records)
                card.maxEnd = std::max<int>(card.maxEnd, record.gateEnd);
        }
    }
    // Both cases set maxEnd to the trace length, replacing the largest measured gate end.
    if (gateFailed || outFullLength)
        keepWholeTraces(card);
    card.abandoned = 0;
    // A stop leaves this count of gateless records partial.
    for (const trHdryd &record : card.records) {
        if (stop)
            break;
        card.abandoned += record.gateEnd == 0 ? 1 : 0;
    }
    return StepEnd::Done;
}
