/*
 * readFBData reads a first-break file's header and narrows its offset range by the parameters. It
 * then streams the records in blocks through selectRecords into Picks, reporting progress each
 * percent. buildDensityGrid counts those picks into 4 m by 4 ms cells and computes a colour
 * maximum by a 98 % rule. buildRaster then averages the non-empty grid cells into coarser cells of
 * the chosen point size. Both the grid and the raster refuse sizes above MaxCells.
 */
#include "ScatterViewData.h"

#include "KvFBRecord.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ScatterViewData {

namespace {

qint32 int32At(const char *bytes, int at)
{
    // qFromLittleEndian reads from any address, so record fields need no alignment.
    return qFromLittleEndian<qint32>(bytes + at);
}

float floatAt(const char *bytes, int at)
{
    return qFromLittleEndian<float>(bytes + at);
}

//! Whether \a time truncates to an int32; false for NaN and the infinities too.
bool fitsInt32(float time)
{
    // The bounds lie one past each end of int32, so any value that truncates into int32 passes.
    // NaN fails both comparisons.
    return time > -2147483649.0 && time < 2147483648.0;
}

//! Where a cell of the grid, of edge GridEdge, lies in a raster of edge \a pointSize.
qint64 rasterIndex(qint64 fromStart, int pointSize, qint64 count)
{
    // Clamped, so a grid cell in a partial last raster cell joins the last one. With pointSize 10
    // and 3 columns, fromStart 32 gives 3, held to 2.
    return std::min(fromStart / pointSize, count - 1);
}

} // namespace

OffsetRange offsetRange(qint32 headerMin, qint32 headerMax, const ScatterViewParams &params)
{
    OffsetRange range{headerMin, headerMax};
    // The header range is only narrowed, never widened. A header of 0 to 5000 with parameters 100
    // to 3000 gives 100 to 3000.
    if (params.maxOffset > 0) {
        range.lower = std::max(range.lower, qint32(params.minOffset));
        range.upper = std::min(range.upper, qint32(params.maxOffset));
    }
    return range;
}

bool isSelected(qint32 offset, qint32 status, const OffsetRange &range,
                const ScatterViewParams &params)
{
    // Widened to 64 bits, so the absolute value of the int32 minimum cannot overflow.
    const qint64 distance = std::abs(qint64(offset));
    if (distance < range.lower || distance >= range.upper)
        return false;
    if (params.plotAllFB)
        return true;
    // A status of 1 passes with plotCorrectFB; a status of 5 needs plotErrorFB.
    return (params.plotCorrectFB && status < 2) || (params.plotErrorFB && status >= 2);
}

float Picks::selectedPercent() const
{
    return recordCount > 0 ? 100.0f * float(selected) / float(recordCount) : 0.0f;
}

void selectRecords(const char *records, qint64 count, const ScatterViewParams &params,
                   Picks &picks)
{
    for (qint64 i = 0; i < count; ++i) {
        const char *record = records + i * KvFBRecord::RecordBytes;
        const qint32 offset = int32At(record, KvFBRecord::OffsetAt);
        if (!isSelected(offset, int32At(record, KvFBRecord::StatusAt), picks.range, params))
            continue;
        // Counted before the time check, so selected can exceed the number of picks kept.
        ++picks.selected;
        const float time = floatAt(record, KvFBRecord::FbTimeAt);
        if (!fitsInt32(time)) {
            picks.timesFit = false;
            continue;
        }
        picks.offsets.append(offset);
        // Truncates toward zero: 12.9 ms becomes 12, and -0.5 becomes 0.
        picks.times.append(qint32(time));
    }
}

Picks readFBData(const ScatterViewParams &params, const Progress &progress)
{
    Picks picks;
    QFile file(params.fbName);
    // Zeroed, so fields a missing or short read leaves out are 0, and an unopened file gives fbNum
    // 0.
    char header[KvFBRecord::HeaderBytes] = {};
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened)
        file.read(header, sizeof header);
    const KvFBHeader fields = KvFBRecord::readHeader(header);
    picks.recordCount = fields.fbNum;
    // Set even for an empty or unopened file, so the result still carries its range.
    picks.range = offsetRange(fields.minOff, fields.maxOff, params);
    if (!opened || fields.fbNum <= 0)
        return picks;

    const qint64 total = std::min(fields.fbNum, KvFBRecord::recordCount(file.size()));
    // Records per percent: 25000 records give step 250; under 200 records the step is 1.
    const qint64 step = std::max<qint64>(1, total / 100);
    picks.offsets.reserve(int(total));
    picks.times.reserve(int(total));
    std::vector<char> block(std::min<qint64>(total, BlockRecords) * KvFBRecord::RecordBytes);
    qint64 done = 0;
    int percent = 0;
    while (done < total) {
        const qint64 wanted = std::min<qint64>(total - done, BlockRecords);
        if (!file.seek(KvFBRecord::recordPosition(int(done))))
            break;
        const qint64 got = file.read(block.data(), wanted * KvFBRecord::RecordBytes);
        // A partial record at the end is dropped, and a failed read (-1) counts as none.
        const qint64 records = std::max<qint64>(0, got) / KvFBRecord::RecordBytes;
        // Examined in runs that end where the progress grows by one percent.
        for (qint64 at = 0; at < records;) {
            // The run ends where done reaches the next multiple of step: with step 250 and done
            // 240, at most 10 records.
            const qint64 run = std::min(records - at, step - done % step);
            selectRecords(block.data() + at * KvFBRecord::RecordBytes, run, params, picks);
            at += run;
            done += run;
            // Capped because step rounds down: 250 records give step 2, and done 250 would give
            // 125.
            const int reached = int(std::min<qint64>(100, done / step));
            if (progress && reached > percent)
                progress(reached);
            percent = reached;
        }
        // A short read means the file ended or failed, so selection stops with what was gathered.
        if (records < wanted)
            break;
    }
    return picks;
}

DensityGrid buildDensityGrid(const Picks &picks)
{
    DensityGrid grid;
    grid.range = picks.range;
    qint64 latest = 0;
    for (qint32 time : picks.times)
        latest = std::max<qint64>(latest, time);
    // With no picks latest stays 0, so maxTime is 100.
    grid.maxTime = latest + 100;

    // Whole columns only: a range of 0 to 1002 gives 250 columns, and its last 2 m lie outside the
    // grid.
    const qint64 columns = grid.range.isEmpty()
        ? 0 : (qint64(grid.range.upper) - grid.range.lower) / GridEdge;
    const qint64 rows = grid.maxTime / GridEdge;
    // Checked before resizing, so a damaged range cannot allocate too much. Both factors stay
    // small enough that the 64-bit product cannot overflow.
    if (!picks.timesFit || columns * rows > MaxCells) {
        grid.fits = false;
        return grid;
    }
    grid.columns = qint32(columns);
    grid.rows = qint32(rows);
    grid.cells.resize(grid.columns * grid.rows);
    for (qint32 c = 0; c < grid.columns; ++c) {
        for (qint32 r = 0; r < grid.rows; ++r) {
            // Column-major: the cells of one column are contiguous.
            DensityCell &cell = grid.cells[c * grid.rows + r];
            cell.offset = grid.range.lower + GridEdge * c;
            cell.time = GridEdge * r;
        }
    }
    for (int i = 0; i < picks.times.size(); ++i) {
        // Offsets are stored signed, so the absolute value is placed, as isSelected tests it.
        const qint64 fromLower = std::abs(qint64(picks.offsets.at(i))) - grid.range.lower;
        const qint32 time = picks.times.at(i);
        // A negative time lies below the grid; truncating it would put it into row 0.
        if (fromLower < 0 || time < 0)
            continue;
        const qint64 c = fromLower / GridEdge;
        const qint64 r = time / GridEdge;
        // Drops picks beyond the last whole column or row.
        if (c < grid.columns && r < grid.rows)
            ++grid.cells[int(c * grid.rows + r)].count;
    }
    grid.colourMaximum = colourMaximum(grid.cells);
    return grid;
}

qint32 colourMaximum(const QVector<DensityCell> &cells)
{
    std::vector<qint32> counts;
    for (const DensityCell &cell : cells) {
        if (cell.count > 0)
            counts.push_back(cell.count);
    }
    if (counts.empty())
        return 0;
    // The running sum of cells by count first exceeds the threshold at the count of the
    // threshold-th cell (from 0) in ascending order.
    const qint64 threshold = qint64(double(float(counts.size())) * 0.98);
    const auto at = counts.begin() + std::min<qint64>(threshold, qint64(counts.size()) - 1);
    std::nth_element(counts.begin(), at, counts.end());
    // Rounded up to a multiple of 20: 41 gives 60, and 40 stays 40.
    return qint32(std::ceil(float(*at) / 20.0f) * 20.0f);
}

bool rasterSize(const DensityGrid &grid, int pointSize, qint64 &columns, qint64 &rows)
{
    columns = 0;
    rows = 0;
    // Returns true with no columns or rows, so buildRaster produces an empty raster rather than
    // failing.
    if (!grid.fits || pointSize < 1)
        return true;
    if (!grid.range.isEmpty())
        columns = (qint64(grid.range.upper) - grid.range.lower) / pointSize;
    // Rows span the full plot height: maxTime 202 at point size 10 gives 20 rows. The remaining 2
    // ms are folded into row 19 by rasterIndex.
    rows = grid.maxTime / pointSize;
    return columns * rows <= MaxCells;
}

bool buildRaster(const DensityGrid &grid, int pointSize, Raster &raster)
{
    qint64 columns = 0;
    qint64 rows = 0;
    if (!rasterSize(grid, pointSize, columns, rows))
        return false;
    Raster built;
    built.pointSize = pointSize;
    if (columns > 0 && rows > 0) {
        built.columns = qint32(columns);
        built.rows = qint32(rows);
        built.values.fill(0.0, built.columns * built.rows);
        QVector<qint32> parts(built.values.size(), 0);
        for (const DensityCell &cell : grid.cells) {
            if (cell.count <= 0)
                continue;
            const qint64 c = rasterIndex(qint64(cell.offset) - grid.range.lower, pointSize,
                                         columns);
            const qint64 r = rasterIndex(cell.time, pointSize, rows);
            // Row-major here, unlike the grid's column-major cells.
            const int at = int(r * columns + c);
            built.values[at] += cell.count;
            ++parts[at];
        }
        for (int i = 0; i < built.values.size(); ++i) {
            // The mean is taken over non-empty grid cells only: counts 3 and 5 in one raster cell
            // give 4, whatever empty cells share it.
            built.values[i] = parts.at(i) > 0 ? built.values.at(i) / parts.at(i)
                                              : std::numeric_limits<double>::quiet_NaN();
        }
    }
    raster = std::move(built);
    return true;
}

} // namespace ScatterViewData
