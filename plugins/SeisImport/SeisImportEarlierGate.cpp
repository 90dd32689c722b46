/*
 * Holds static routines that work only on their arguments and share no state. One route bins picks
 * into an offset-by-time grid, doubling the bins until the rows are dense enough, smooths the grid
 * and grows a band around each row's peak. Others build growing offset windows, take adaptive
 * moving means, measure per-shot margins of picks outside top and bottom curves with SNR-dependent
 * acceptance shares, blend a near curve into a far one, and fit a velocity to first breaks. The
 * two estimateShotMargins overloads share one loop and differ only in which records they accept.
 */
#include "SeisImportEarlierGate.h"

#include "OryxMath.h"
#include "SeisImportGate.h"

#include <cmath>
#include <vector>

namespace {

// Fills grid.counts and returns the integer mean, over the rows that hold any pick, of each row's
// largest cell. For example, row peaks of 12, 0 and 7 give (12 + 7) / 2 = 9.
int countGrid(const QVector<int> &offsets, const QVector<int> &times, int minOffset,
              SeisImportEarlierGate::Grid &grid)
{
    grid.counts.fill(0, grid.nOff * grid.nT);
    const int n = qMin(offsets.size(), times.size());
    for (int i = 0; i < n; ++i) {
        // Integer division truncates toward zero, so an offset 5 m below minOffset with a 10 m bin
        // would still give row 0. The test below therefore checks the raw offset as well.
        const int row = (offsets.at(i) - minOffset) / grid.offBin;
        const int column = times.at(i) / grid.timeBin;
        // Picks outside the grid count nowhere.
        if (offsets.at(i) >= minOffset && row < grid.nOff && times.at(i) >= 0
            && column < grid.nT)
            ++grid.counts[row * grid.nT + column];
    }
    qint64 sum = 0;
    int rows = 0;
    for (int row = 0; row < grid.nOff; ++row) {
        int largest = 0;
        for (int column = 0; column < grid.nT; ++column)
            largest = qMax(largest, grid.counts.at(row * grid.nT + column));
        if (largest > 0) {
            sum += largest;
            ++rows;
        }
    }
    return rows > 0 ? int(sum / rows) : 0;
}

//! Widens [low, high] around the row's first largest cell until it holds 90 % of the row,
//! one cell a step towards the larger neighbour; on a tie the earlier cell is taken first.
void growBand(const int *row, int columns, int &peak, int &low, int &high)
{
    // The strict greater-than keeps the first of several equal maxima as the peak. An all-zero row
    // leaves the band at column 0.
    qint64 total = 0;
    peak = 0;
    for (int c = 0; c < columns; ++c) {
        total += row[c];
        if (row[c] > row[peak])
            peak = c;
    }
    low = high = peak;
    qint64 held = row[peak];
    // For example, the row [1, 5, 3, 1] has a total of 10 and its peak at column 1 holding 5.
    // Adding the 3 on the right gives 8, and the tie of 1 against 1 then adds the left cell,
    // giving 9. Since 90 is not below 90, the loop stops with the band [0, 2]. A missing side
    // counts as -1, so the other side is taken.
    while (held * 10 < total * 9 && (low > 0 || high < columns - 1)) {
        const int before = low > 0 ? row[low - 1] : -1;
        const int after = high < columns - 1 ? row[high + 1] : -1;
        if (before >= after)
            held += row[--low];
        else
            held += row[++high];
    }
}

// The bounds are inclusive, and the code relies on from not exceeding to.
double meanOver(const QVector<int> &v, int from, int to)
{
    qint64 sum = 0;
    for (int i = from; i <= to; ++i)
        sum += v.at(i);
    return double(sum) / (to - from + 1);
}

using Take = bool (*)(const QVector<char> &, int);

// The take predicate decides which records count. sources.value gives a default-constructed source
// for an index outside the table.
void shotMargins(const QVector<shotRun> &runs, const QVector<trHdryd> &records,
                 const QVector<char> &flags, Take take, const QVector<sgeo> &sources,
                 const QVector<double> &top, const QVector<double> &bottom, int minOffset,
                 QVector<int> &topMargins, QVector<int> &bottomMargins)
{
    topMargins.fill(0, runs.size());
    bottomMargins.fill(0, runs.size());
    for (int s = 0; s < runs.size(); ++s) {
        const shotRun &run = runs.at(s);
        const sgeo source = sources.value(run.source);
        int picks = 0, above = 0, below = 0;
        double aboveSum = 0, belowSum = 0;
        for (int r = qMax(run.first, 0); r <= run.last && r < records.size(); ++r) {
            const trHdryd &record = records.at(r);
            // top and bottom hold one value per metre from minOffset. Records without a first
            // break, rejected by take, or off the curves are skipped.
            const int at = record.offset - minOffset;
            if (record.fbTime == 0 || !take(flags, r) || at < 0 || at >= top.size()
                || at >= bottom.size())
                continue;
            ++picks;
            if (record.fbTime < top.at(at)) {
                ++above;
                aboveSum += top.at(at) - record.fbTime;
            } else if (record.fbTime > bottom.at(at)) {
                ++below;
                belowSum += record.fbTime - bottom.at(at);
            }
        }
        if (picks == 0)
            continue;
        const QPair<double, double> shares = SeisImportEarlierGate::marginShares(source.sRefSt);
        if (above > 0 && double(above) / picks >= shares.first)
            topMargins[s] = int(qMin(aboveSum / above, double(source.winLen)));
        if (below > 0 && double(below) / picks >= shares.second)
            bottomMargins[s] = int(qMin(belowSum / below, 1.5 * source.winLen));
    }
}

} // namespace

SeisImportEarlierGate::Grid SeisImportEarlierGate::buildPickGrid(const QVector<int> &offsets,
                                                                 const QVector<int> &times,
                                                                 int minOffset, int span,
                                                                 int traceLength)
{
    Grid grid;
    // For example, a span of 1000 starts with 100 m bins and 11 rows. If the picks stay too
    // sparse, the bins go to 200 m with 6 rows and then to 400 m with 3 rows, where the loop
    // stops.
    grid.offBin = qMax(span / 10, 1);
    grid.timeBin = 4;
    for (;;) {
        grid.nOff = qMax(span, 0) / grid.offBin + 1;
        grid.nT = qMax(traceLength, 0) / grid.timeBin + 1;
        const int average = countGrid(offsets, times, minOffset, grid);
        if (average >= 10 || grid.nOff < 5)
            break;
        grid.offBin *= 2;
        grid.timeBin *= 2;
    }
    // Bands are grown on the smoothed counts, whose border rows and columns are 0.
    grid.counts = smoothGrid(grid.counts, grid.nOff, grid.nT);
    grid.peak.resize(grid.nOff);
    grid.low.resize(grid.nOff);
    grid.high.resize(grid.nOff);
    for (int row = 0; row < grid.nOff; ++row)
        growBand(grid.counts.constData() + row * grid.nT, grid.nT, grid.peak[row],
                 grid.low[row], grid.high[row]);
    return grid;
}

QVector<int> SeisImportEarlierGate::smoothGrid(const QVector<int> &counts, int rows, int columns)
{
    // Cells are truncated by the integer division. A grid under 3 rows or 3 columns comes back all
    // zero.
    QVector<int> smoothed(rows * columns, 0);
    for (int i = 1; i < rows - 1; ++i) {
        for (int j = 1; j < columns - 1; ++j) {
            int sum = 0;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj)
                    sum += counts.at((i + di) * columns + j + dj);
            smoothed[i * columns + j] = sum / 9;
        }
    }
    return smoothed;
}

QVector<QPair<int, int>> SeisImportEarlierGate::makeWindowList(int start, double f, int maximum)
{
    QVector<QPair<int, int>> windows;
    // For example, start 300 and f 10 give a first width of max(100, 130) = 130, so the first
    // window is [300, 430]. The next starts 39 later at 339 with width 169. A start at or beyond
    // maximum gives an empty list.
    int width = qMax(100, int(std::trunc(start / 3.0 + 3 * f)));
    while (start < maximum) {
        const int end = qMin(start + width, maximum);
        windows.append({start, end});
        if (end >= maximum)
            break;
        start += int(std::trunc(0.3 * width));
        width = int(std::trunc(width * 1.3));
    }
    return windows;
}

void SeisImportEarlierGate::adaptiveMeans(const QVector<int> &a, const QVector<int> &b,
                                          QVector<int> &meanA, QVector<int> &meanB, int base,
                                          int lowest, int highest)
{
    const auto smooth = [&](const QVector<int> &v, QVector<int> &out) {
        out.resize(v.size());
        for (int i = 0; i < v.size(); ++i) {
            // The qMax lets a highest below lowest collapse to lowest. For example, base 5, lowest
            // 3 and highest 21 give 5 at i 0 and 21 at i 200. Either side takes window / 2 cells.
            const int window = qBound(lowest, i / 10 + base, qMax(lowest, highest));
            // The window is cut at the ends of the vector, not reflected.
            const int from = qMax(i - window / 2, 0);
            const int to = qMin(i + window / 2, v.size() - 1);
            out[i] = int(meanOver(v, from, to));
        }
    };
    smooth(a, meanA);
    smooth(b, meanB);
}

void SeisImportEarlierGate::adaptiveMeansTwin(const QVector<int> &a, const QVector<int> &b,
                                              QVector<int> &meanA, QVector<int> &meanB,
                                              int base, int lowest, int highest)
{
    adaptiveMeans(a, b, meanA, meanB, base, lowest, highest);
}

QPair<double, double> SeisImportEarlierGate::marginShares(int snr)
{
    // The top and bottom shares: 40 % and 70 % below an SNR of 100, 0.05 % and 1 % from
    // 6000 on, and in between falling linearly in log10(snr) from the one pair to the other.
    if (snr >= 6000)
        return {0.0005, 0.01};
    if (snr < 100)
        return {0.40, 0.70};
    // For example, an SNR of 1000 gives w = 1 / 1.778 ≈ 0.562. That puts the top share near 0.175
    // and the bottom share near 0.312.
    const double w = (std::log10(double(snr)) - 2.0) / (std::log10(6000.0) - 2.0);
    return {0.40 + w * (0.0005 - 0.40), 0.70 + w * (0.01 - 0.70)};
}

void SeisImportEarlierGate::estimateShotMargins(const QVector<shotRun> &runs,
                                                const QVector<trHdryd> &records,
                                                const QVector<sgeo> &sources,
                                                const QVector<double> &top,
                                                const QVector<double> &bottom, int minOffset,
                                                QVector<int> &topMargins,
                                                QVector<int> &bottomMargins)
{
    // This overload counts every record the run covers.
    shotMargins(runs, records, {}, [](const QVector<char> &, int) { return true; }, sources,
                top, bottom, minOffset, topMargins, bottomMargins);
}

void SeisImportEarlierGate::estimateShotMargins(const QVector<shotRun> &runs,
                                                const QVector<trHdryd> &records,
                                                const QVector<char> &flags,
                                                const QVector<sgeo> &sources,
                                                const QVector<double> &top,
                                                const QVector<double> &bottom, int minOffset,
                                                QVector<int> &topMargins,
                                                QVector<int> &bottomMargins)
{
    shotMargins(runs, records, flags,
                [](const QVector<char> &f, int r) { return r < f.size() && f.at(r) != 0; },
                sources, top, bottom, minOffset, topMargins, bottomMargins);
}

QVector<double> SeisImportEarlierGate::blendCurvesBetween(const QVector<double> &nearCurve,
                                                          const QVector<double> &farCurve,
                                                          double from, double to)
{
    const int n = std::min(nearCurve.size(), farCurve.size());
    QVector<double> curve(n, 0.0);
    for (int o = 0; o < n; ++o) {
        // r is the bin's share of the length. For example, with n = 100, from 0.2 and to 0.6, bin
        // 40 has r = 0.4 and g = 0.5, an even mix. If from equals to, no bin reaches the weighted
        // branch.
        const double r = double(o) / n;
        if (r < from) {
            curve[o] = nearCurve.at(o);
        } else if (r >= to) {
            curve[o] = farCurve.at(o);
        } else {
            const double g = 1 - (r - from) / (to - from);
            curve[o] = g * nearCurve.at(o) + (1 - g) * farCurve.at(o);
        }
    }
    SeisImportGate::smoothRange(curve, SeisImportGate::truncInt(from * n),
                                SeisImportGate::truncInt(to * n),
                                SeisImportGate::truncInt(0.3 * n));
    return curve;
}

int SeisImportEarlierGate::estimatePickVelocity(const QVector<trHdryd> &records, int minOffset,
                                                int maxOffset)
{
    std::vector<double> x;
    std::vector<double> y;
    for (const trHdryd &record : records) {
        if (record.fbTime != 0 && record.offset >= minOffset && record.offset < maxOffset) {
            x.push_back(record.offset);
            y.push_back(record.fbTime);
        }
    }
    double coefficients[2] = {0, 0};
    // A degree-1 fit gives the slope in ms per metre, and 1000 / slope gives m/s. For example, 0.5
    // ms/m gives 2000 m/s.
    if (x.size() < 2 || !Matrix_PolyFit(x.data(), y.data(), int(x.size()), 1, coefficients))
        return 0;
    // A line flat but for rounding would give an absurd speed: above 100,000 m/s it counts
    // as not rising (a bound of ours).
    const double velocity = 1000.0 / coefficients[1];
    return coefficients[1] > 0 && velocity <= 100000.0 ? int(std::trunc(velocity)) : 0;
}
