/*
 * Lays the first-break time gate of each record from the pick grid. layGateEdges measures how far
 * the picks spread about the curve at the near and far anchors, picks band edges by snr-dependent
 * coverage fractions, and lays per-metre top and bottom edges through the gate offset range and
 * out to the card's offsets. fitSegmentMargins then gives each receiver-line segment a shift and
 * margins from the residuals of its picks against those edges. setTraceGates turns edges and
 * margins into each record's gateStart and gateEnd. The gateEdges written by layGateEdges and the
 * margins filled by fitSegmentMargins must exist before setTraceGates reads them.
 */
#include "SeisImportGateEdges.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The offset bins within share / 2 x nOff of an anchor, and the curve over them in time bins.
struct anchorBins
{
    // The anchor's offset bin, counted from expMinOff and held to the last bin.
    int ci = 0;
    // First bin of the window; i1 is one past its last bin.
    int i0 = 0;
    int i1 = 0;
    QVector<double> cb; //!< index i - i0
};

// Example: anchor 1200, expMinOff 200, offBin 50 and nOff 40 give ci 20. A share of 0.2 gives half
// = 4, so bins 16 to 23. A missing curve or a bin size of 0 or below leaves i0 = i1 = 0, so every
// sum over the bins is 0.
anchorBins binsAround(int anchor, const gateFrame &frame, float share, int nOff,
                      const QVector<double> &curve)
{
    anchorBins bins;
    // Bounded by the curve's size as well, so curve.at(i) stays in range.
    const int last = std::min(nOff, curve.size()) - 1;
    if (last < 0 || frame.offBin <= 0 || frame.timeBin <= 0)
        return bins;
    // 64-bit arithmetic, so a far-off anchor cannot overflow; an anchor below expMinOff clamps to
    // bin 0.
    const qint64 ci = (qint64(anchor) - frame.expMinOff) / frame.offBin;
    bins.ci = int(std::clamp<qint64>(ci, 0, last));
    const float half = share / 2.0f * float(nOff);
    // The window edges are truncated from float and kept inside 0..last + 1.
    bins.i0 = std::max(SeisImportGate::truncInt(float(bins.ci) - half), 0);
    bins.i1 = std::min(SeisImportGate::truncInt(float(bins.ci) + half), last + 1);
    for (int i = bins.i0; i < bins.i1; ++i)
        bins.cb << curve.at(i) / frame.timeBin;
    return bins;
}

// A cell of the grid; one outside counts as empty.
qint64 cellAt(const pickGrid &grid, int row, double column)
{
    // A NaN column fails the range test and counts as empty.
    const double t = std::trunc(column);
    if (row < 0 || row >= grid.nOff || !(t >= 0 && t < grid.nT))
        return 0;
    return grid.at(row, int(t));
}

// The picks of the anchor's bins at \a delta time bins from the curve: a column below 0 is
// skipped, one at or beyond the end of the rows ends the sum.
qint64 bandSum(const pickGrid &grid, const anchorBins &bins, double delta)
{
    qint64 sum = 0;
    for (int i = bins.i0; i < bins.i1; ++i) {
        const double t = std::trunc(bins.cb.at(i - bins.i0) + delta);
        // A NaN column also ends the sum, because the comparison is false.
        if (!(t < grid.nT))
            break;
        if (t < 0)
            continue;
        sum += grid.at(i, int(t));
    }
    return sum;
}

// The picks lying exactly in the curve's cell of each anchor bin.
qint64 onCurve(const pickGrid &grid, const anchorBins &bins)
{
    qint64 sum = 0;
    for (int i = bins.i0; i < bins.i1; ++i)
        sum += cellAt(grid, i, bins.cb.at(i - bins.i0));
    return sum;
}

// Only rows that rowSum holds are summed.
qint64 rowTotal(const QVector<int> &rowSum, const anchorBins &bins)
{
    qint64 sum = 0;
    for (int i = bins.i0; i < std::min(bins.i1, rowSum.size()); ++i)
        sum += rowSum.at(i);
    return sum;
}

// Out-of-range indexes read as 0, which is how callers treat a curve that does not reach an
// offset.
double valueAt(const QVector<double> &v, qint64 i)
{
    return i >= 0 && i < v.size() ? v.at(int(i)) : 0.0;
}

} // namespace

// The table runs from high snr down, so the first row whose threshold snr reaches decides.
// Example: snr 300 gives 0.92 and 0.78. Below 50 gives 0.58 and 0.36. At 5000 or above \a
// fractions keeps the values it came with.
void SeisImportGateEdges::coverageFractions(int snr, coverage &fractions)
{
    struct row
    {
        int from;
        float hi;
        float lo;
    };
    static const row table[] = {{2000, 0.99f, 0.98f}, {1000, 0.985f, 0.95f},
                                {500, 0.96f, 0.88f},  {200, 0.92f, 0.78f},
                                {100, 0.86f, 0.65f},  {50, 0.72f, 0.52f}};
    if (snr >= 5000)
        return;
    for (const row &r : table) {
        if (snr >= r.from) {
            fractions.hi = r.hi;
            fractions.lo = r.lo;
            return;
        }
    }
    fractions.hi = 0.58f;
    fractions.lo = 0.36f;
}

// Grows a band about the curve one time bin per pass on each side. Positive deltas are later
// times. The band stops when both sides have met an empty column, or when more than half of the
// anchor bins' picks lie inside it.
bandWidth SeisImportGateEdges::bandWidthAround(const pickGrid &grid, const QVector<int> &rowSum,
                                               const QVector<double> &curve, int anchor,
                                               const gateFrame &frame, float share)
{
    bandWidth width;
    const anchorBins bins = binsAround(anchor, frame, share, grid.nOff, curve);
    const qint64 total = rowTotal(rowSum, bins);
    qint64 inside = onCurve(grid, bins);
    bool upClosed = false;
    bool downClosed = false;
    // Each side closes once its next column holds no pick, at the latest past the rows' end
    // or below their start.
    for (;;) {
        qint64 s = 0;
        qint64 s2 = 0;
        if (!upClosed) {
            s = bandSum(grid, bins, width.above + 1.0);
            if (s == 0)
                upClosed = true;
            else
                ++width.above;
        }
        if (!downClosed) {
            s2 = bandSum(grid, bins, -(width.below + 1.0));
            if (s2 == 0)
                downClosed = true;
            else
                ++width.below;
        }
        if (upClosed && downClosed)
            break;
        // With both sides open only the larger of the two new columns is added; otherwise the sum
        // of the side still open is added.
        inside += !upClosed && !downClosed ? std::max(s, s2) : (downClosed ? s : s2);
        // Without any pick in the anchor rows, only the empty columns end the loop.
        if (total > 0 && double(inside) / double(total) > 0.5)
            break;
    }
    return width;
}

// Lower and upper gate times in ms at an anchor. The upper side grows until the picks at or before
// it exceed fractions.lo. The lower side grows until the picks at or after it exceed fractions.hi.
// Both are then widened to 2.5 avgWin. False when no pick lies on the curve or in the anchor rows.
bool SeisImportGateEdges::bandEdgesAt(int anchor, const gateFrame &frame, float share,
                                      const pickGrid &grid, const QVector<int> &rowSum,
                                      const coverage &fractions,
                                      const QVector<double> &reference, gateBand &edges)
{
    const anchorBins bins = binsAround(anchor, frame, share, grid.nOff, reference);
    const qint64 inside = onCurve(grid, bins);
    const qint64 total = rowTotal(rowSum, bins);
    if (inside == 0 || total == 0)
        return false;

    qint64 early = 0;
    for (int i = bins.i0; i < bins.i1; ++i) {
        const double cb = bins.cb.at(i - bins.i0);
        // A negative or NaN curve time is left out of the early count.
        if (!(cb >= 0))
            continue;
        // A curve past the last column counts the whole row as early.
        const int to = int(std::min<double>(std::trunc(cb), grid.nT - 1));
        for (int j = 0; j <= to; ++j)
            early += grid.at(i, j);
    }
    int up = 0;
    qint64 s = 0;
    do {
        ++up;
        s = bandSum(grid, bins, up);
        early += s;
    } while (!(double(s) / inside < 0.1 || double(early) / total > fractions.lo));

    qint64 late = 0;
    double highest = -1;
    for (int i = bins.i0; i < bins.i1; ++i) {
        const double t = std::trunc(bins.cb.at(i - bins.i0));
        if (!(t < grid.nT))
            break;
        // The latest curve column; the lower search cannot go below column 0 under it.
        highest = std::max(highest, t);
        for (int j = int(std::max(t, 0.0)); j < grid.nT; ++j)
            late += grid.at(i, j);
    }
    // Picks of bins past a curve beyond the rows never come in: the search ends at column 0.
    int down = 0;
    do {
        ++down;
        late += bandSum(grid, bins, -down);
    } while (!(double(late) / total > fractions.hi) && down < grid.nT && highest - down >= 0);

    // centre is the reference time in ms at the anchor bin, so the edges below are in ms, not
    // bins.
    const double centre = valueAt(reference, bins.ci);
    bool upClosed = false;
    bool downClosed = false;
    // Example: timeBin 4, avgWin 40, up 3 and down 5 grow to up 11 and down 13 in eight passes.
    // With centre 400 that gives edges 348 and 444.
    while (double(up + 1 + down) * frame.timeBin < 2.5 * frame.avgWin) {
        if (!upClosed) {
            // Each side stops at the trace's end or at time 0, and the other side keeps growing.
            if (std::trunc(centre + double(up + 1) * frame.timeBin) > frame.traceLength)
                upClosed = true;
            else
                ++up;
        }
        if (!downClosed) {
            if (std::trunc(centre - double(down + 1) * frame.timeBin) < 0)
                downClosed = true;
            else
                ++down;
        }
        if (upClosed && downClosed)
            break;
    }
    edges.lower = SeisImportGate::truncInt(centre - double(down) * frame.timeBin);
    edges.upper = SeisImportGate::truncInt(centre + double(up) * frame.timeBin);
    return true;
}

// Example: a near band of 380..440 and factor 1.5 call for 90 ms. A far band of 500..560 becomes
// 485..575 after 15 passes. The loop stops early once both sides are held at 0 and traceLength.
void SeisImportGateEdges::widenFarBand(float factor, const gateBand &nearEdges, int traceLength,
                                       gateBand &farEdges)
{
    while (factor * float(nearEdges.upper - nearEdges.lower)
           > float(farEdges.upper - farEdges.lower)) {
        bool moved = false;
        if (farEdges.upper < traceLength) {
            ++farEdges.upper;
            moved = true;
        }
        if (farEdges.lower > 0) {
            --farEdges.lower;
            moved = true;
        }
        if (!moved)
            break;
    }
}

// The curve is sampled per offset bin. x is in metres from the curve's start and is read by linear
// interpolation within bin b. Example: curve {100,120,150}, offBin 10, x 15 give 120 + 5 x 3 = 135
// forward, or 120 + 5 x 2 = 130 backward. Past either end the end slope extrapolates.
double SeisImportGateEdges::curveAt(const QVector<double> &curve, int x, int offBin,
                                    bool backward)
{
    const int n = curve.size();
    if (n == 0 || offBin <= 0)
        return 0;
    const int b = std::clamp(x / offBin, 0, n - 1);
    double slope = 0;
    if (n > 1) {
        // Bin 0 has no previous bin and the last bin has no next one, so they take the only slope
        // they have.
        const bool forward = b == 0 || (!backward && b < n - 1);
        slope = forward ? (curve.at(b + 1) - curve.at(b)) / offBin
                        : (curve.at(b) - curve.at(b - 1)) / offBin;
    }
    return curve.at(b) + double(x - qint64(b) * offBin) * slope;
}

// Entries of \a reference beyond the gate offset range are left as they were.
void SeisImportGateEdges::referencePerMetre(const QVector<double> &curve, const gateFrame &frame,
                                            QVector<double> &reference)
{
    const int span = std::min(frame.expMaxOff - frame.expMinOff, reference.size());
    for (int x = 0; x < span; ++x)
        reference[x] = curveAt(curve, x, frame.offBin, false);
}

// Builds the edges per metre of the gate range. Up to the near anchor they follow the near curve,
// offset by the near band's distances from t1. Past the far anchor they follow the far curve with
// the far band. Between the anchors, t and both band edges are interpolated linearly and laid
// about the reference. With a single anchor its band is laid about the reference.
void SeisImportGateEdges::buildGateEdges(const gateAnchors &anchors, const gateFrame &frame,
                                         const QVector<double> &reference,
                                         QVector<double> &top, QVector<double> &bottom)
{
    const int span = std::max(frame.expMaxOff - frame.expMinOff, 0);
    top.fill(0.0, span);
    bottom.fill(0.0, span);
    const gateBand &e1 = anchors.nearEdges;
    const gateBand &e2 = anchors.farEdges;
    for (int x = 0; x < span; ++x) {
        const qint64 offset = qint64(frame.expMinOff) + x;
        const double ref = valueAt(reference, x);
        if (anchors.nearOk && anchors.farOk) {
            if (offset <= anchors.nearOffset) {
                const double v = curveAt(anchors.nearCurve, x, frame.offBin, false);
                // top is the earlier edge: the curve minus the band's reach before t1; bottom adds
                // its reach after t1.
                top[x] = v - (anchors.t1 - e1.lower);
                bottom[x] = v + (e1.upper - anchors.t1);
            } else if (offset <= anchors.farOffset) {
                const float dx = float(offset - anchors.nearOffset);
                const float t = float(anchors.t1) + dx * anchors.slopeT;
                top[x] = ref - (t - (float(e1.lower) + dx * anchors.slopeLower));
                bottom[x] = ref + ((float(e1.upper) + dx * anchors.slopeUpper) - t);
            } else {
                // Backward slopes, so the far curve past its last bin keeps the slope of the bins
                // it was fitted on.
                const double v = curveAt(anchors.farCurve, x, frame.offBin, true);
                top[x] = v - (anchors.t2 - e2.lower);
                bottom[x] = v + (e2.upper - anchors.t2);
            }
        } else if (anchors.nearOk) {
            top[x] = ref - (anchors.t1 - e1.lower);
            bottom[x] = ref + (e1.upper - anchors.t1);
        } else {
            top[x] = ref - (anchors.t2 - e2.lower);
            bottom[x] = ref + (e2.upper - anchors.t2);
        }
    }
}

// Moves the gate-range edges into the card-range vectors at index offset - minOffset. top is held
// at 0 or later and bottom at or after top. The ends are carried outward with the first and last
// metre steps. Example: k 3, t[0] 50, t[1] 48 give firstTop -2 and 52, 54, 56 at indexes 2, 1, 0.
void SeisImportGateEdges::extendGateEdges(const QVector<double> &top,
                                          const QVector<double> &bottom,
                                          const gateFrame &frame, QVector<double> &gateTop,
                                          QVector<double> &gateBottom)
{
    const int span = std::min(top.size(), bottom.size());
    if (span == 0)
        return;
    // The index in the card-range vectors of the gate range's first metre.
    const qint64 k = qint64(frame.expMinOff) - frame.minOffset;
    // Writes stay inside both output vectors and the card's offset span; store drops any other
    // index.
    const qint64 limit = std::min<qint64>(std::min(gateTop.size(), gateBottom.size()),
                                          qint64(frame.maxOffset) - frame.minOffset);
    auto store = [&](qint64 i, double t, double b) {
        if (i >= 0 && i < limit) {
            gateTop[int(i)] = t;
            gateBottom[int(i)] = b;
        }
    };
    QVector<double> t(span);
    QVector<double> b(span);
    for (int x = 0; x < span; ++x) {
        t[x] = std::max(top.at(x), 0.0);
        b[x] = std::max(bottom.at(x), t.at(x));
        store(k + x, t.at(x), b.at(x));
    }
    const float firstTop = span > 1 ? float(t.at(1) - t.at(0)) : 0.0f;
    const float firstBottom = span > 1 ? float(b.at(1) - b.at(0)) : 0.0f;
    double tj = t.at(0);
    double bj = b.at(0);
    for (qint64 j = k - 1; j >= 0; --j) {
        tj = std::max(tj - firstTop, 0.0);
        bj = std::max(bj - firstBottom, tj);
        store(j, tj, bj);
    }
    const float lastTop = span > 1 ? float(t.at(span - 1) - t.at(span - 2)) : 0.0f;
    const float lastBottom = span > 1 ? float(b.at(span - 1) - b.at(span - 2)) : 0.0f;
    tj = t.at(span - 1);
    bj = b.at(span - 1);
    for (qint64 i = k + span; i < limit; ++i) {
        tj = std::max(tj + lastTop, 0.0);
        bj = std::max(bj + lastBottom, tj);
        store(i, tj, bj);
    }
}

// Each call resets the anchors' edges, times and slopes, so nothing from an earlier call carries
// over. The near band takes 0.2 of the offset bins and the far band 0.5.
bool SeisImportGateEdges::layGateEdges(gateAnchors &anchors, const QVector<double> &curve,
                                       int nearSnr, int farSnr, const pickGrid &grid,
                                       const QVector<int> &rowSum, const gateFrame &frame,
                                       gateEdges &edges)
{
    anchors.nearEdges = gateBand();
    anchors.farEdges = gateBand();
    anchors.t1 = anchors.t2 = 0;
    anchors.slopeT = anchors.slopeLower = anchors.slopeUpper = 0;
    bandWidth nearWidth;
    bandWidth farWidth;
    if (anchors.nearOk)
        nearWidth = bandWidthAround(grid, rowSum, anchors.nearCurve, anchors.nearOffset, frame,
                                    0.2f);
    if (anchors.farOk)
        farWidth = bandWidthAround(grid, rowSum, anchors.farCurve, anchors.farOffset, frame,
                                   0.5f);
    if (!anchors.nearOk)
        nearWidth = farWidth;

    coverage nearFractions;
    coverage farFractions;
    coverageFractions(nearSnr, nearFractions);
    coverageFractions(farSnr, farFractions);
    // Edges laid about a band that holds no pick would miss every first break.
    const bool nearBand = !anchors.nearOk
                          || bandEdgesAt(anchors.nearOffset, frame, 0.2f, grid, rowSum,
                                         nearFractions, curve, anchors.nearEdges);
    const bool farBand = !anchors.farOk
                         || bandEdgesAt(anchors.farOffset, frame, 0.5f, grid, rowSum,
                                        farFractions, curve, anchors.farEdges);
    // The failing anchor is marked absent and its curve zeroed, so a later call treats it as
    // missing.
    if (!nearBand || !farBand) {
        if (!nearBand) {
            anchors.nearOk = false;
            anchors.nearCurve.fill(0.0);
        }
        if (!farBand) {
            anchors.farOk = false;
            anchors.farCurve.fill(0.0);
        }
        return false;
    }
    if (anchors.nearOk && anchors.farOk) {
        // Example: far lo 0.78 with band widths 20 and 8 gives 0.78 x 0.66 x 20 / 8 = 1.29. The
        // far band is made at least 1.29 times the near band in ms; the factor never goes below 1.
        const float factor = std::max(farFractions.lo * 0.66f * float(farWidth.width())
                                          / float(nearWidth.width()),
                                      1.0f);
        widenFarBand(factor, anchors.nearEdges, frame.traceLength, anchors.farEdges);
    }

    auto binOf = [&](int offset) {
        // offBin is held to 1 or more, so the division cannot be by 0.
        return (qint64(offset) - frame.expMinOff) / std::max(frame.offBin, 1);
    };
    if (anchors.nearOk)
        anchors.t1 = SeisImportGate::truncInt(valueAt(curve, binOf(anchors.nearOffset)));
    if (anchors.farOk)
        anchors.t2 = SeisImportGate::truncInt(valueAt(curve, binOf(anchors.farOffset)));
    const float d = float(anchors.farOffset - anchors.nearOffset);
    // Equal anchors leave no offsets between them, where alone the slopes count.
    if (anchors.nearOk && anchors.farOk && d != 0) {
        anchors.slopeT = float(anchors.t2 - anchors.t1) / d;
        anchors.slopeLower = float(anchors.farEdges.lower - anchors.nearEdges.lower) / d;
        anchors.slopeUpper = float(anchors.farEdges.upper - anchors.nearEdges.upper) / d;
    }

    referencePerMetre(curve, frame, edges.reference);
    QVector<double> top;
    QVector<double> bottom;
    buildGateEdges(anchors, frame, edges.reference, top, bottom);
    extendGateEdges(top, bottom, frame, edges.top, edges.bottom);
    return true;
}

// The mode of the shots' winLen: a histogram from the smallest to the largest winLen, whose
// densest half-share window centre is shifted back by the smallest. Runs without a valid source
// are skipped; no usable run gives 0.
int SeisImportGateEdges::modeWindow(const QVector<sgeo> &sources, const QVector<shotRun> &runs)
{
    QVector<int> windows;
    for (const shotRun &run : runs) {
        if (run.source >= 0 && run.source < sources.size())
            windows << sources.at(run.source).winLen;
    }
    if (windows.isEmpty())
        return 0;
    std::sort(windows.begin(), windows.end());
    const int smallest = windows.first();
    QVector<int> histogram(windows.last() - smallest + 1, 0);
    for (int w : windows)
        ++histogram[w - smallest];
    return SeisImportGate::densestWindow(histogram, 0.5f) + smallest;
}

// e holds pick minus top edge, so negatives are picks earlier than the edge. The margin moves in
// steps toward the point where the share of early picks meets target. It returns one step back
// from the first margin that meets it, or 0 when the share already equals target. Example: step 4,
// e {-10,-3,5,8}, target 0.1: -4 and -8 leave 25 % early, -12 leaves none, so -8 is returned.
int SeisImportGateEdges::lowerMargin(const QVector<double> &e, int step, float target,
                                     int maxSteps)
{
    const float m = float(e.size());
    auto below = [&](int margin) {
        int c = 0;
        for (double v : e)
            c += std::trunc(v - margin) < 0 ? 1 : 0;
        return float(c) / m;
    };
    int c = 0;
    for (double v : e)
        c += v < 0 ? 1 : 0;
    const float share = float(c) / m;
    int margin = 0;
    int steps = 0;
    if (share > target) {
        do
            margin -= step;
        while (below(margin) > target && ++steps < maxSteps);
        margin += step;
    } else if (share < target) {
        do
            margin += step;
        while (below(margin) < target && ++steps < maxSteps);
        margin -= step;
    }
    return margin;
}

// The mirror of lowerMargin: e holds pick minus bottom edge, positives are late picks, and the
// margin moves later while too many lie past it.
int SeisImportGateEdges::upperMargin(const QVector<double> &e, int step, float target,
                                     int maxSteps)
{
    const float m = float(e.size());
    auto above = [&](int margin) {
        int c = 0;
        for (double v : e)
            c += std::trunc(v - margin) > 0 ? 1 : 0;
        return float(c) / m;
    };
    int c = 0;
    for (double v : e)
        c += v > 0 ? 1 : 0;
    const float share = float(c) / m;
    int margin = 0;
    int steps = 0;
    if (share > target) {
        do
            margin += step;
        while (above(margin) > target && ++steps < maxSteps);
        margin -= step;
    } else if (share < target) {
        do
            margin -= step;
        while (above(margin) < target && ++steps < maxSteps);
        margin += step;
    }
    return margin;
}

void SeisImportGateEdges::fitSegmentMargins(const QVector<sgeo> &sources,
                                            const QVector<shotRun> &runs,
                                            const QVector<trHdryd> &records,
                                            const QVector<char> &flags, const gateEdges &edges,
                                            const gateFrame &frame, QVector<int> &lowerMargins,
                                            QVector<int> &upperMargins,
                                            QVector<QVector<lineSegment>> &segments,
                                            const std::atomic<bool> &stop)
{
    // Margins move in steps of 1 to 8 ms, and the search spans about one trace length.
    const int step = std::clamp(frame.timeBin, 1, 8);
    const int maxSteps = std::max(frame.traceLength / step, 1);
    const int n = std::min({records.size(), flags.size(), lowerMargins.size(),
                            upperMargins.size()});
    const int metres = std::min(edges.top.size(), edges.bottom.size());
    for (int r = 0; r < std::min(runs.size(), segments.size()) && !stop; ++r) {
        const int source = runs.at(r).source;
        const int w = source >= 0 && source < sources.size() ? sources.at(source).winLen : 0;
        for (lineSegment &segment : segments[r]) {
            const int first = std::max(segment.first, 0);
            const int last = std::min(segment.last, n - 1);
            if (last < first)
                continue;
            QVector<int> inside;
            qint64 snrSum = 0;
            for (int k = first; k <= last; ++k) {
                if (!flags.at(k))
                    continue;
                // edges.top and edges.bottom are indexed from minOffset, the card's range.
                const qint64 x = qint64(records.at(k).offset) - frame.minOffset;
                if (x < 0 || x >= metres)
                    continue;
                const int t = records.at(k).fbTime;
                // A pick counts when it lies within the source's winLen before the top edge or
                // after the bottom edge.
                if (t - edges.top.at(int(x)) >= -w && t - edges.bottom.at(int(x)) <= w) {
                    inside << k;
                    snrSum += records.at(k).snr;
                }
            }
            // Segments where under 20 % of the records fall in the band keep their shift and
            // margins unchanged.
            if (float(inside.size()) / float(last - first + 1) < 0.2f || inside.isEmpty())
                continue;
            coverage fractions;
            // The mean snr uses integer division and is scaled by 2.5 before choosing the
            // fractions.
            coverageFractions(SeisImportGate::truncInt(double(snrSum / inside.size()) * 2.5),
                              fractions);

            // Residuals are held to a span that a histogram of them can take.
            QVector<int> residuals;
            for (int k : inside) {
                // The reference is indexed from expMinOff, unlike the edges.
                const double ref = valueAt(edges.reference,
                                           qint64(records.at(k).offset) - frame.expMinOff);
                residuals << std::clamp(SeisImportGate::truncInt(records.at(k).fbTime - ref),
                                        -65536, 65536);
            }
            std::sort(residuals.begin(), residuals.end());
            QVector<int> histogram(residuals.last() - residuals.first() + 1, 0);
            for (int d : residuals)
                ++histogram[d - residuals.first()];
            const int q = SeisImportGate::densestWindow(histogram, 0.5f);
            // The shift is the most common residual against the reference; a centre at index 0 or
            // -1 gives no shift.
            const int shift = std::clamp(q > 0 ? q + residuals.first() : 0, -32768, 32767);
            segment.shift = qint16(shift);

            QVector<double> eTop;
            QVector<double> eBottom;
            for (int k : inside) {
                const int x = records.at(k).offset - frame.minOffset;
                eTop << records.at(k).fbTime - (edges.top.at(x) + shift);
                eBottom << records.at(k).fbTime - (edges.bottom.at(x) + shift);
            }
            // The targets are the shares allowed outside: 1 - hi early picks and 1 - lo late
            // picks.
            const int lower = lowerMargin(eTop, step, 1.0f - fractions.hi, maxSteps);
            const int upper = upperMargin(eBottom, step, 1.0f - fractions.lo, maxSteps);
            // Every record of the segment gets the margins, flagged or not, with the shift
            // included.
            for (int k = first; k <= last; ++k) {
                lowerMargins[k] = lower + shift;
                upperMargins[k] = upper + shift;
            }
        }
    }
}

// Skips records whose gateEnd is 0 and those whose offset lies outside the edges. The start is top
// + lower margin - modeWindow, held inside the offset's initial window. The end is bottom + upper
// margin + 2 modeWindow, at least windowLength and at most the initial end. A gate shorter than
// windowLength is widened on both sides within the trace.
void SeisImportGateEdges::setTraceGates(const QVector<shotRun> &runs, const gateEdges &edges,
                                        const QVector<int> &lowerMargins,
                                        const QVector<int> &upperMargins,
                                        const gateFrame &frame, int modeWindow,
                                        const initialGate &initial, QVector<trHdryd> &records,
                                        const std::atomic<bool> &stop)
{
    const int traceLength = frame.traceLength;
    // Three mode windows, never more than the trace.
    const int windowLength = std::min(3 * modeWindow, traceLength);
    const int metres = std::min({edges.top.size(), edges.bottom.size(), initial.startMs.size(),
                                 initial.endMs.size()});
    const int n = std::min({records.size(), lowerMargins.size(), upperMargins.size()});
    for (const shotRun &run : runs) {
        const int last = std::min(run.last, n - 1);
        for (int k = std::max(run.first, 0); k <= last && !stop; ++k) {
            trHdryd &record = records[k];
            const qint64 x = qint64(record.offset) - frame.minOffset;
            if (record.gateEnd == 0 || x < 0 || x >= metres)
                continue;
            const int floor = std::max<int>(0, initial.startMs.at(int(x)));
            const int ceiling = std::min<int>(traceLength, initial.endMs.at(int(x)));
            // Example: top 400, margin -8, modeWindow 40 give a start of 352 before the initial
            // window is applied.
            int s = SeisImportGate::truncInt(edges.top.at(int(x)) + lowerMargins.at(k)
                                             - modeWindow);
            s = std::min(std::max(s, floor), ceiling);
            int e = SeisImportGate::truncInt(edges.bottom.at(int(x)) + upperMargins.at(k)
                                             + 2.0 * modeWindow);
            e = std::min(std::max(e, windowLength), ceiling);
            if (e - s < windowLength) {
                s = std::max(s - (windowLength - (e - s)) / 2, 0);
                e = std::min(e + (windowLength - (e - s)) / 2, traceLength);
            }
            // The header fields are 16-bit, so the times are held to 0..32767.
            record.gateStart = qint16(std::clamp(s, 0, 32767));
            record.gateEnd = qint16(std::clamp(e, 0, 32767));
        }
    }
}
