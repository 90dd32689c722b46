/*
 * Builds hand-made first-break data for the time-gate tests. The constructor lays one record per
 * offset bin for each shot, flags the picked ones, and fills the initial window one entry a metre.
 * The static helpers give a frame and two pick patterns, and smoothedGrid() and card() run the
 * gate's own grid code on what the constructor built.
 */
#include "SeisImportPickFixture.h"

SeisImportPickFixture::SeisImportPickFixture(const gateFrame &frame, int shots, int winLen,
                                             const Picks &picks)
    : frame(frame)
    , nOff((frame.expMaxOff - frame.expMinOff) / frame.offBin + 1)
{
    receivers.resize(1);
    for (int s = 0; s < shots; ++s) {
        sgeo source;
        source.ffid = s + 1;
        source.winLen = qint16(winLen);
        sources << source;
        // The run's third value is the index of the shot's last record: nOff − 1 records follow
        // from records.size(), so the last is records.size() + nOff − 2.
        runs << shotRun{s, records.size(), records.size() + nOff - 2};
        for (int bin = 0; bin + 1 < nOff; ++bin) {
            trHdryd record;
            record.souIdx = s;
            // The offset sits in the middle of the bin. For longLine() bin 30 gives 0 + 750 + 12 =
            // 762, the same as centreOf(30).
            record.offset = frame.expMinOff + bin * frame.offBin + frame.offBin / 2;
            record.gateEnd = qint16(frame.traceLength);
            record.fbTime = qint16(picks(s, bin));
            record.snr = 300;
            record.trIdx = records.size();
            records << record;
            // Only records with a nonzero pick are flagged, and nFlagged counts them.
            flags << char(record.fbTime != 0 ? 1 : 0);
            nFlagged += record.fbTime != 0 ? 1 : 0;
        }
    }
    // One entry a metre from minOffset to maxOffset inclusive, 2,001 for longLine(). At 1,000 m
    // the start is qint16(153.846) = 153 ms and the end is 400 + 800 = 1,200 ms.
    for (int x = 0; x <= frame.maxOffset - frame.minOffset; ++x) {
        const float offset = float(frame.minOffset + x);
        initial.startMs << qint16(offset * 0.15384616f);
        initial.endMs << qint16(400 + offset * 0.8f);
    }
}

namespace {

// Half the shots on the line, a quarter a time bin above and below it: rows of 6, 12, 6.
int spread(int shot)
{
    return shot % 4 == 0 ? -8 : (shot % 4 == 1 ? 8 : 0);
}

int centreOf(int bin)
{
    // Matches the constructor's record offsets only for a frame starting at 0 in 25 m bins, as
    // longLine() is.
    return 25 * bin + 12;
}

} // namespace

gateFrame SeisImportPickFixture::longLine()
{
    gateFrame frame;
    frame.minOffset = 0;
    frame.maxOffset = 2000;
    frame.expMinOff = 0;
    frame.expMaxOff = 2000;
    frame.offBin = 25;
    frame.timeBin = 8;
    frame.traceLength = 2400;
    frame.avgWin = 60;
    return frame;
}

SeisImportPickFixture::Picks SeisImportPickFixture::emptyBinsOnLine()
{
    return [](int shot, int bin) {
        // Bin 30 (centre 762) is the first beyond 750 m. Bins 30–34 pick at int(40 + 457.2) = 497
        // ± the spread, and bins 35–39, 45–49 and so on stay at 0.
        if (centreOf(bin) < 750 || (bin / 5) % 2 == 1)
            return 0;
        return int(40 + 0.6 * centreOf(bin)) + spread(shot);
    };
}

SeisImportPickFixture::Picks SeisImportPickFixture::blocksOffTheLine()
{
    return [](int shot, int bin) {
        // Bins 0–3 lie 120 ms above and bins 4–7 below. Bin 0 gives int(200 + 6) + 120 = 326
        // before the spread, so every bin gets a nonzero pick.
        const int off = (bin / 4) % 2 == 0 ? 120 : -120;
        return int(200 + 0.5 * centreOf(bin)) + off + spread(shot);
    };
}

bool SeisImportPickFixture::smoothedGrid(pickGrid &grid) const
{
    gateFrame counted = frame;
    // gridTimeGate() works on a copy of the frame. The grid counts only when the call succeeds,
    // leaves offBin as it was, and checkHighSnrCount() passes with 3.
    return SeisImportGate::gridTimeGate(records, flags, counted, grid)
           && counted.offBin == frame.offBin && SeisImportGate::checkHighSnrCount(grid, 3);
}

SeisImportCard SeisImportPickFixture::card() const
{
    SeisImportCard card;
    card.timing.intervalUs = 1000;
    card.timing.outDt = frame.timeBin;
    card.timing.traceLength = frame.traceLength;
    // At a 1 ms interval, 2,401 samples cover 0 to 2,400 ms inclusive.
    card.timing.samples = frame.traceLength + 1;
    card.sources = sources;
    card.receivers = receivers;
    card.gi = frame.offBin;
    card.minOff = frame.minOffset;
    card.maxOff = frame.maxOffset;
    card.records = records;
    card.shotRuns = runs;
    card.gate = initial;
    card.avgWin = frame.avgWin;
    card.gateFlags = flags;
    card.nFlagged = nFlagged;
    card.expMinOff = frame.expMinOff;
    card.expMaxOff = frame.expMaxOff;
    card.offBin = frame.offBin;
    card.timeBin = frame.timeBin;
    card.gateMetres = frame.maxOffset - frame.minOffset;
    gateFrame counted = frame;
    // The grid is counted on a copy of the frame, so the fixture's own frame stays as built.
    card.gridOk = SeisImportGate::gridTimeGate(records, flags, counted, card.grid);
    // A fresh stop flag that is never raised, so the segments are always built in full.
    card.segments = SeisImportGate::buildLineSegments(runs, records, receivers,
                                                      std::atomic<bool>{false});
    return card;
}
