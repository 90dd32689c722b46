/*
 * Computes the time gate of first-break picks in several steps that hand their results on through
 * shared structures. estimateGateOffsetRange finds the offset range holding enough live records,
 * and selectGateTraces flags the records whose pick lies inside the initial gate. gridTimeGate
 * bins the flagged picks into an offset-by-time grid; it doubles the bins in the gateFrame until
 * the rows peak at 10 on average, and later steps read those bins from the frame. limitPickOffset
 * may lower the frame's maximum offset where a fitted power law runs past the trace.
 * evaluateTimeGate fits near and far power laws, blends them, lets SeisImportGateEdges lay the
 * edges and margins, and writes gates into the records. The long loops poll the stop flag.
 */
#include "SeisImportGate.h"

#include "OryxMath.h"
#include "SeisImportGateEdges.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Below this share every window would hold "more than share" of the total.
constexpr float SmallestShare = 1.1920929e-7f;
// 256 MiB of counts: beyond it the grid fails as one with too few bins does.
constexpr qint64 MaxGridCells = qint64(1) << 26;

// A centre of -1 marks a search that found nothing.
struct window
{
    int centre = -1;
    int mean = 0;
    int width = 0;
};

// For each width, finds the first window with the largest sum and stops once its share of the
// total exceeds share. The width grows by 2 when the share is within a tenth of the target and
// doubles otherwise. For example, v = [0,0,9,1,0,0,0,0] with share 0.5 finds a sum of 10 at b = 1
// with width 3, giving centre 2 and mean 3.
window densest(const QVector<int> &v, float share)
{
    window result;
    const int n = v.size();
    qint64 total = 0;
    for (int value : v)
        total += value;
    // An all-zero vector, or a share too small to test, returns centre -1.
    if (total == 0 || share < SmallestShare)
        return result;
    int w = 3;
    int b = 0;
    qint64 best = 0;
    while (w < n) {
        qint64 sum = 0;
        for (int i = 0; i < w; ++i)
            sum += v.at(i);
        best = sum;
        b = 0;
        for (int k = 1; k + w - 1 < n; ++k) {
            sum += v.at(k + w - 1) - v.at(k - 1);
            if (sum > best) {
                best = sum;
                b = k;
            }
        }
        const float ratio = float(best) / float(total);
        if (ratio > share)
            break;
        if (ratio / share >= 0.1f)
            w += 2;
        else
            w *= 2;
    }
    // The last enlargement can carry the centre past the end; a short vector gives 1.
    result.centre = std::min(b + w / 2, std::max(n - 1, 1));
    result.width = w;
    result.mean = int(best / w);
    return result;
}

} // namespace

// When offset times offMulti equals 1, the result is timeMulti. fitPowerLaw sets offMulti to 1 /
// centre and timeMulti to t0, so the model passes through the point (centre, t0).
double gateModel::timeAt(double offset) const
{
    return timeMulti * std::pow(offset * offMulti, stdExp);
}

// A negative metre count gives three empty vectors.
gateEdges::gateEdges(int metres)
    : reference(std::max(metres, 0), 0.0)
    , top(std::max(metres, 0), 0.0)
    , bottom(std::max(metres, 0), 0.0)
{
}

// Truncates toward zero and saturates at the int limits. NaN gives 0.
int SeisImportGate::truncInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

// Returns the first maximum, or -1 for an empty vector.
int SeisImportGate::argMax(const QVector<int> &v)
{
    return v.isEmpty() ? -1 : int(std::max_element(v.cbegin(), v.cend()) - v.cbegin());
}

int SeisImportGate::argMax(const QVector<qint64> &v)
{
    return v.isEmpty() ? -1 : int(std::max_element(v.cbegin(), v.cend()) - v.cbegin());
}

int SeisImportGate::densestWindow(const QVector<int> &v, float share)
{
    return densest(v, share).centre;
}

// mean and width are left as they were when no window is found.
int SeisImportGate::densestWindow(const QVector<int> &v, float share, int &mean, int &width)
{
    const window found = densest(v, share);
    if (found.centre >= 0) {
        mean = found.mean;
        width = found.width;
    }
    return found.centre;
}

int SeisImportGate::densestWindow(const QVector<int> &v, float share, int &width)
{
    int mean = 0;
    return densestWindow(v, share, mean, width);
}

bool SeisImportGate::fitPowerLaw(const QVector<int> &peakTime, const gateFrame &frame,
                                 int nOff, int centre, float share, powerLawFit &fit)
{
    if (frame.offBin <= 0 || frame.timeBin <= 0 || centre <= 0)
        return false;
    const int ci = (centre - frame.expMinOff) / frame.offBin;
    const float half = share / 2.0f * float(nOff);
    // For example, with nOff 40 and share 0.5, half is 10, so a centre bin of 15 fits bins 5 to
    // 24. i1 is exclusive and held to both nOff and the length of peakTime.
    const int i0 = std::max(truncInt(float(ci) - half), 0);
    const int i1 = std::min(truncInt(float(ci) + half), std::min(nOff, peakTime.size()));
    // The offsets are taken from the first bin's centre: the fit squares their sums, which
    // offsets of kilometres would leave with too few digits for the slope.
    const double origin = double(qint64(i0) * frame.offBin + frame.expMinOff + frame.offBin / 2);
    QVector<double> x;
    QVector<double> y;
    for (int i = i0; i < i1; ++i) {
        // A bin without a pick has no peak time: fitted as one at half a time bin, it would
        // pull the line far below the picks.
        if (peakTime.at(i) <= 0)
            continue;
        x << double(qint64(i) * frame.offBin + frame.expMinOff + frame.offBin / 2) - origin;
        y << double(qint64(peakTime.at(i)) * frame.timeBin + frame.timeBin / 2);
    }
    if (x.size() < 2)
        return false;
    double coef[2] = {0, 0};
    if (!Matrix_PolyFit(x.constData(), y.constData(), x.size(), 1, coef))
        return false;
    // This moves the intercept back from the shifted origin to absolute offset.
    coef[0] -= coef[1] * origin;
    // A line falling or flat over offset has no velocity.
    if (!(coef[1] > 0))
        return false;
    // A whole velocity is not lost to the fit's last digit.
    const double speed = 1000.0 / coef[1] + 1e-6;
    if (!(speed >= 300 && speed < 8001))
        return false;
    const int velocity = int(speed);
    // The time at the centre uses the truncated velocity. It becomes t0, the model's time at the
    // centre.
    const double atCentre = coef[0] + centre * 1000.0 / velocity;
    if (!std::isfinite(atCentre) || truncInt(atCentre) <= 0)
        return false;
    const int t0 = truncInt(atCentre);

    // The exponent whose model velocity at the centre crosses the line's, searched in steps
    // of 0.01 between 0.5 and 1.0.
    const double a = 1.0 / centre;
    const double u = (centre + 0) * a;
    const double meanSpeed = (1000.0 / a) / t0;
    double p = 0.65;
    auto modelSpeed = [&]() { return meanSpeed / (p * std::pow(u, p - 1)); };
    double q = modelSpeed();
    bool down = false;
    bool up = false;
    while (!(down && up)) {
        if (q - velocity <= 0) {
            p -= 0.01;
            down = true;
            if (p <= 0.5)
                break;
        } else {
            p += 0.01;
            up = true;
            if (p >= 1.0)
                break;
        }
        q = modelSpeed();
    }
    fit.velocity = velocity;
    fit.model.stdExp = p;
    fit.model.offMulti = a;
    fit.model.timeMulti = t0;
    return true;
}

void SeisImportGate::estimateGateOffsetRange(int groupInterval, const QVector<trHdryd> &records,
                                             int minOffset, int maxOffset, int &expMinOff,
                                             int &expMaxOff, const std::atomic<bool> &stop)
{
    // For example, a group interval of 50 gives bins of 12 m, and offsets 0 to 6000 give 501 bins.
    // With 100000 live records the average is 199 per bin, so the threshold stays at 20, since 1 %
    // of the average exceeds 20 only above 2000.
    const int bw = std::max(groupInterval / 4, 1);
    const qint64 nb = std::max<qint64>((qint64(maxOffset) - minOffset) / bw + 1, 1);
    // The bins of the live records, sorted: the offsets need not bound a table of bins.
    QVector<qint64> bins;
    for (const trHdryd &record : records) {
        if (stop)
            break;
        if (record.gateEnd != 0 && record.offset >= minOffset && record.offset < maxOffset)
            bins << (qint64(record.offset) - minOffset) / bw;
    }
    std::sort(bins.begin(), bins.end());
    const qint64 avg = bins.size() / nb;
    const qint64 threshold = std::max<qint64>(20, qint64(avg * 0.01));
    qint64 first = -1;
    qint64 last = 0;
    for (int i = 0; i < bins.size();) {
        int j = i;
        while (j < bins.size() && bins.at(j) == bins.at(i))
            ++j;
        if (j - i >= threshold) {
            if (first < 0)
                first = bins.at(i);
            last = bins.at(i);
        }
        i = j;
    }
    // If no bin reaches the threshold, first becomes 0 and last stays 0. The range is then
    // [minOffset, min(minOffset + bw, maxOffset)).
    first = std::max<qint64>(first, 0);
    expMinOff = int(first * bw + minOffset);
    expMaxOff = int(std::min<qint64>((last + 1) * bw + minOffset, maxOffset));
}

int SeisImportGate::selectGateTraces(const gateFrame &frame, const initialGate &initial,
                                     const QVector<shotRun> &runs,
                                     const QVector<trHdryd> &records, QVector<char> &flags,
                                     const std::atomic<bool> &stop)
{
    // Resizing keeps the existing flags, and only records flagged here add to the count returned.
    flags.resize(records.size());
    const int lines = std::min(initial.startMs.size(), initial.endMs.size());
    int flagged = 0;
    for (const shotRun &run : runs) {
        const int last = std::min(run.last, records.size() - 1);
        for (int k = std::max(run.first, 0); k <= last && !stop; ++k) {
            const trHdryd &record = records.at(k);
            // The initial gate holds one value per metre from frame.minOffset, and x indexes it.
            const qint64 x = qint64(record.offset) - frame.minOffset;
            if (record.fbTime == 0 || record.offset < frame.expMinOff
                || record.offset >= frame.expMaxOff || x < 0 || x >= lines)
                continue;
            if (initial.startMs.at(int(x)) <= record.fbTime
                && record.fbTime < initial.endMs.at(int(x)) && !flags.at(k)) {
                flags[k] = 1;
                ++flagged;
            }
        }
    }
    return flagged;
}

bool SeisImportGate::gridTimeGate(const QVector<trHdryd> &records, const QVector<char> &flags,
                                  gateFrame &frame, pickGrid &grid)
{
    // The doubled bins stay in the frame even when this fails. For example, offsets 0 to 3000 with
    // 50 m bins give 61 rows; doubling to 100, 200 and then 400 m gives 31, 16 and then 8 rows,
    // and 8 rows fail.
    for (;;) {
        if (frame.offBin <= 0 || frame.timeBin <= 0)
            return false;
        const qint64 nOff = (qint64(frame.expMaxOff) - frame.expMinOff) / frame.offBin + 1;
        const qint64 nT = qint64(frame.traceLength) / frame.timeBin + 1;
        grid.nOff = int(std::clamp<qint64>(nOff, 0, INT_MAX));
        grid.nT = int(std::clamp<qint64>(nT, 0, INT_MAX));
        // Too few bins fail whatever the counts, so the grid is not built for them.
        if (nOff < 10 || nT < 1 || nOff * nT > MaxGridCells) {
            grid.counts.clear();
            return false;
        }
        grid.counts.fill(0, int(nOff * nT));
        const int n = std::min(records.size(), flags.size());
        for (int k = 0; k < n; ++k) {
            if (!flags.at(k))
                continue;
            const trHdryd &record = records.at(k);
            const qint64 row = (qint64(record.offset) - frame.expMinOff) / frame.offBin;
            const int column = record.fbTime / frame.timeBin;
            if (record.offset >= frame.expMinOff && row < nOff && record.fbTime >= 0
                && column < nT)
                ++grid.at(int(row), column);
        }
        qint64 peakSum = 0;
        int peakRows = 0;
        for (int row = 0; row < grid.nOff; ++row) {
            const auto begin = grid.counts.cbegin() + row * grid.nT;
            const int peak = *std::max_element(begin, begin + grid.nT);
            if (peak > 0) {
                peakSum += peak;
                ++peakRows;
            }
        }
        const qint64 avgPeak = peakRows > 0 ? peakSum / peakRows : 0;
        if (avgPeak >= 10)
            return true;
        // The bins are not doubled past the int limit.
        if (frame.offBin > INT_MAX / 2 || frame.timeBin > INT_MAX / 2)
            return false;
        frame.offBin *= 2;
        frame.timeBin *= 2;
    }
}

// peakTime is the centre column of the smallest window holding over half of the row's picks, and
// peakDensity is that window's mean per cell. A row whose centre is not above 0 keeps 0 in both.
gateRowPeaks SeisImportGate::rowPeaks(const pickGrid &grid)
{
    gateRowPeaks peaks;
    peaks.peakTime.fill(0, grid.nOff);
    peaks.peakDensity.fill(0, grid.nOff);
    peaks.rowSum.fill(0, grid.nOff);
    QVector<int> row(grid.nT);
    for (int o = 0; o < grid.nOff; ++o) {
        qint64 sum = 0;
        for (int j = 0; j < grid.nT; ++j) {
            row[j] = grid.at(o, j);
            sum += row.at(j);
        }
        peaks.rowSum[o] = int(std::min<qint64>(sum, INT_MAX));
        int mean = 0;
        int width = 0;
        const int centre = densestWindow(row, 0.5f, mean, width);
        if (centre > 0) {
            peaks.peakTime[o] = centre;
            peaks.peakDensity[o] = mean;
        }
    }
    return peaks;
}

// q is the centre row of the window holding over 80 % of all row sums. For example, 100 m bins
// from 0 to 4000 with q 15 and w 11 give a centre of 1500, a range of 1000 to 2000, and a share of
// 0.25.
bool SeisImportGate::gridCentre(const gateRowPeaks &peaks, const gateFrame &frame, int &q,
                                int &centre, float &share)
{
    int w = 0;
    q = densestWindow(peaks.rowSum, 0.8f, w);
    const qint64 span = qint64(frame.expMaxOff) - frame.expMinOff;
    if (q <= 0 || span <= 0)
        return false;
    centre = q * frame.offBin + frame.expMinOff;
    const qint64 lo = qint64(q - w / 2) * frame.offBin + frame.expMinOff;
    const qint64 hi = centre + qint64(w / 2) * frame.offBin;
    share = float(hi - lo) / float(span);
    return true;
}

SeisImportGate::OffsetLimit SeisImportGate::limitPickOffset(const pickGrid &grid,
                                                            gateFrame &frame)
{
    const gateRowPeaks peaks = rowPeaks(grid);
    int q = 0;
    int centre = 0;
    float share = 0;
    powerLawFit fit;
    if (!gridCentre(peaks, frame, q, centre, share)
        || !fitPowerLaw(peaks.peakTime, frame, grid.nOff, centre, share, fit)
        || fit.velocity < 1250 || fit.velocity > 8000)
        return OffsetLimit::Kept;
    // Row k - 1 starts at this offset. For example, 40 rows of 100 m from 0 test 3900 first.
    auto lastOffsetOf = [&](qint64 k) { return (k - 1) * frame.offBin + frame.expMinOff; };
    qint64 k = grid.nOff;
    double t = fit.model.timeAt(double(lastOffsetOf(k)));
    // The walk stops at a non-finite time. For example, if rows up to offset 2900 fit, the loop
    // ends at k = 30 and the new maximum is 3000.
    while (k >= 1 && std::isfinite(t) && std::trunc(t) + frame.avgWin > frame.traceLength) {
        --k;
        t = fit.model.timeAt(double(lastOffsetOf(k)));
    }
    if (k == grid.nOff)
        return OffsetLimit::Kept;
    // A trace shorter than the mean window fits no bin; the limit would then reverse the
    // offset range.
    const qint64 lowered = k * frame.offBin + frame.expMinOff;
    if (k < 1 || lowered <= frame.minOffset)
        return OffsetLimit::TooShort;
    frame.maxOffset = int(lowered);
    if (frame.maxOffset < frame.expMaxOff)
        frame.expMaxOff = frame.maxOffset;
    return OffsetLimit::Lowered;
}

bool SeisImportGate::checkHighSnrCount(pickGrid &grid, int window)
{
    // The grid must exceed the window by more than 2 in both directions.
    if (window < 1 || grid.nOff <= window + 2 || grid.nT <= window + 2)
        return false;
    // Means are read from the copy so that smoothed cells do not feed their neighbours. Cells
    // within h of the border keep their counts. An even window reaches one cell further back than
    // forward.
    const pickGrid copy = grid;
    const int h = window / 2;
    for (int i = h; i < grid.nOff - h; ++i) {
        for (int j = h; j < grid.nT - h; ++j) {
            qint64 sum = 0;
            for (int a = i - h; a < i - h + window; ++a) {
                for (int b = j - h; b < j - h + window; ++b)
                    sum += copy.at(a, b);
            }
            grid.at(i, j) = int(sum / (qint64(window) * window));
        }
    }
    return true;
}

int SeisImportGate::densestOffset(const QVector<int> &peakDensity, const gateFrame &frame,
                                  float windowShare, float startShare, float endShare)
{
    const int n = peakDensity.size();
    const int w = truncInt(float(n) * windowShare);
    const int a = truncInt(float(n) * startShare);
    const int b = truncInt(float(n) * endShare);
    QVector<qint64> sums;
    // The start == a test makes the loop run at least once when b - w does not exceed a. For
    // example, n 50 with window 0.2 over 0 to 0.3 tries starts 0 to 4 with 10 bins each and
    // returns the offset of bin m + 5.
    for (int start = a; start == a || start < b - w; ++start) {
        qint64 sum = 0;
        for (int i = std::max(start, 0); i < std::min(start + w, n); ++i)
            sum += peakDensity.at(i);
        sums << sum;
    }
    const int m = a + argMax(sums);
    return (m + w / 2) * frame.offBin + frame.expMinOff;
}

void SeisImportGate::meanSnrNearOffsets(const QVector<trHdryd> &records,
                                        const QVector<char> &flags, int nFlagged, int near,
                                        int far, int span, int &nearSnr, int &farSnr,
                                        const std::atomic<bool> &stop)
{
    // The stride is nFlagged / 20000, but it steps over all records, flagged or not. With 100000
    // flagged records every 5th index is examined. A record inside both ranges counts toward both
    // means.
    const int step = std::max(nFlagged / 20000, 1);
    const int nearLo = truncInt(near - 0.1 * span);
    const int nearHi = truncInt(near + 0.1 * span);
    const int farLo = truncInt(far - 0.25 * span);
    const int farHi = truncInt(far + 0.25 * span);
    qint64 nearSum = 0;
    qint64 farSum = 0;
    qint64 nearCount = 0;
    qint64 farCount = 0;
    const int n = std::min(records.size(), flags.size());
    for (int k = 0; k < n && !stop; k += step) {
        if (!flags.at(k))
            continue;
        const trHdryd &record = records.at(k);
        if (record.offset >= nearLo && record.offset < nearHi) {
            nearSum += record.snr;
            ++nearCount;
        }
        if (record.offset >= farLo && record.offset < farHi) {
            farSum += record.snr;
            ++farCount;
        }
    }
    nearSnr = nearCount > 0 ? int(nearSum / nearCount) : 0;
    farSnr = farCount > 0 ? int(farSum / farCount) : 0;
}

void SeisImportGate::smoothRange(QVector<double> &v, int from, int to, int window)
{
    const int n = v.size();
    // The window is made odd: 30 and 31 both become 31. It is capped at 2n - 1 so that the
    // mirroring stays inside.
    int w = (window & ~1) + 1;
    if (w < 3)
        return;
    if (w / 2 >= n)
        w = 2 * n - 1;
    if (to <= from)
        return;
    from = std::max(from, 0);
    if (from >= n)
        return;
    to = std::min(to, n);
    const QVector<double> c = v;
    const int h = w / 2;
    // w is at most 2n - 1, so one reflection brings every index inside.
    auto at = [&](int i) { return c.at(i < 0 ? -i : (i >= n ? 2 * n - 2 - i : i)); };
    // A running sum gives each mean in constant time by adding the entering cell and subtracting
    // the leaving one.
    double sum = 0;
    for (int i = from - h; i <= from + h; ++i)
        sum += at(i);
    v[from] = sum / w;
    for (int i = from + 1; i < to; ++i) {
        sum += at(i + h) - at(i - h - 1);
        v[i] = sum / w;
    }
}

QVector<double> SeisImportGate::blendCurves(const QVector<double> &nearCurve,
                                            const QVector<double> &farCurve)
{
    const int n = std::min(nearCurve.size(), farCurve.size());
    QVector<double> curve(n, 0.0);
    for (int o = 0; o < n; ++o) {
        const double r = double(o) / n;
        if (r < 0.15) {
            curve[o] = nearCurve.at(o);
        } else if (r >= 0.45) {
            curve[o] = farCurve.at(o);
        } else {
            // For example, with n = 100, bin 30 has r = 0.3 and g = 0.5. Smoothing then covers
            // bins 15 to 44 with a 21-wide window.
            const double g = 1 - (r - 0.15) / 0.3;
            curve[o] = g * nearCurve.at(o) + (1 - g) * farCurve.at(o);
        }
    }
    smoothRange(curve, truncInt(0.15 * n), truncInt(0.45 * n), truncInt(0.2 * n));
    return curve;
}

bool SeisImportGate::fitGridModel(const gateRowPeaks &peaks, const gateFrame &frame, int nOff,
                                  gateModel &model)
{
    int q = 0;
    int centre = 0;
    float share = 0;
    if (!gridCentre(peaks, frame, q, centre, share))
        return false;
    powerLawFit fit;
    if (fitPowerLaw(peaks.peakTime, frame, nOff, centre, share, fit) && fit.velocity >= 1250
        && fit.velocity <= 8000) {
        model = fit.model;
        return true;
    }
    // When the fit fails, the model still gets exponent 0.65 through the centre and the time-bin
    // centre of row q's peak, and false is returned. evaluateTimeGate uses the model either way.
    model.stdExp = 0.65;
    model.offMulti = 1.0 / centre;
    model.timeMulti = double(peaks.peakTime.at(q)) * frame.timeBin + frame.timeBin / 2;
    return false;
}

QVector<double> SeisImportGate::modelCurve(const gateModel &model, const gateFrame &frame,
                                           int nOff)
{
    QVector<double> curve(nOff, 0.0);
    for (int o = 0; o < nOff; ++o)
        curve[o] = model.timeAt(double(qint64(o) * frame.offBin + frame.expMinOff + 0)) + 0;
    return curve;
}

bool SeisImportGate::evaluateTimeGate(const QVector<sgeo> &sources, const QVector<shotRun> &runs,
                                      QVector<trHdryd> &records, const QVector<char> &flags,
                                      int nFlagged, const pickGrid &grid,
                                      const gateFrame &frame, const initialGate &initial,
                                      gateEdges &edges, gateModel &model,
                                      QVector<QVector<lineSegment>> &segments,
                                      const std::atomic<bool> &stop)
{
    const int nOff = grid.nOff;
    if (nOff <= 0 || grid.nT <= 0 || frame.offBin <= 0 || frame.timeBin <= 0)
        return false;
    const gateRowPeaks peaks = rowPeaks(grid);
    fitGridModel(peaks, frame, nOff, model);

    gateAnchors anchors;
    // The near anchor is the densest 20 % of rows within the first 30 %. The far anchor is the
    // densest 50 % of rows from 30 % on.
    anchors.nearOffset = densestOffset(peaks.peakDensity, frame, 0.2f, 0.0f, 0.3f);
    anchors.farOffset = densestOffset(peaks.peakDensity, frame, 0.5f, 0.3f, 1.0f);
    const int span = frame.expMaxOff - frame.expMinOff;
    int nearSnr = 0;
    int farSnr = 0;
    meanSnrNearOffsets(records, flags, nFlagged, anchors.nearOffset, anchors.farOffset, span,
                       nearSnr, farSnr, stop);

    powerLawFit nearFit;
    powerLawFit farFit;
    // The fit shares of 0.2 and 0.5 match the widths of the two anchor windows.
    anchors.nearOk = fitPowerLaw(peaks.peakTime, frame, nOff, anchors.nearOffset, 0.2f, nearFit);
    anchors.farOk = fitPowerLaw(peaks.peakTime, frame, nOff, anchors.farOffset, 0.5f, farFit);
    anchors.nearCurve = anchors.nearOk ? modelCurve(nearFit.model, frame, nOff)
                                       : QVector<double>(nOff, 0.0);
    anchors.farCurve = anchors.farOk ? modelCurve(farFit.model, frame, nOff)
                                     : QVector<double>(nOff, 0.0);
    // An anchor whose band holds no pick fails as an anchor without a fit does, and the
    // edges are laid again by the one left.
    for (;;) {
        if (!anchors.nearOk && !anchors.farOk)
            return false;
        const QVector<double> curve = anchors.nearOk && anchors.farOk
            ? blendCurves(anchors.nearCurve, anchors.farCurve)
            : (anchors.nearOk ? anchors.nearCurve : anchors.farCurve);
        if (SeisImportGateEdges::layGateEdges(anchors, curve, nearSnr, farSnr, grid,
                                              peaks.rowSum, frame, edges))
            break;
    }
    // setTraceGates writes the gates into records, using the per-record margins that
    // fitSegmentMargins fills first.
    const int mode = SeisImportGateEdges::modeWindow(sources, runs);
    QVector<int> lowerMargins(records.size(), 0);
    QVector<int> upperMargins(records.size(), 0);
    SeisImportGateEdges::fitSegmentMargins(sources, runs, records, flags, edges, frame,
                                           lowerMargins, upperMargins, segments, stop);
    SeisImportGateEdges::setTraceGates(runs, edges, lowerMargins, upperMargins, frame, mode,
                                       initial, records, stop);
    return true;
}

QVector<QVector<lineSegment>> SeisImportGate::buildLineSegments(const QVector<shotRun> &runs,
                                                                const QVector<trHdryd> &records,
                                                                const QVector<rgeo> &receivers,
                                                                const std::atomic<bool> &stop)
{
    // One list a run also after a stop, so that the lists stay beside their runs.
    QVector<QVector<lineSegment>> segments(runs.size());
    for (int r = 0; r < runs.size() && !stop; ++r) {
        const shotRun &run = runs.at(r);
        QVector<lineSegment> &list = segments[r];
        qint64 lastLine = 0;
        const int last = std::min(run.last, records.size() - 1);
        for (int k = std::max(run.first, 0); k <= last; ++k) {
            const int receiver = records.at(k).grpIdx;
            // A receiver outside the table is a line of its own.
            const qint64 line = receiver >= 0 && receiver < receivers.size()
                ? receivers.at(receiver).g_line
                : qint64(INT_MIN) - 1;
            if (list.isEmpty() || line != lastLine)
                list << lineSegment{k, k, 0};
            else
                list.last().last = k;
            lastLine = line;
        }
    }
    return segments;
}
