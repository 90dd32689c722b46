#ifndef SCATTERVIEWDATA_H
#define SCATTERVIEWDATA_H

#include "DensityCell.h"
#include "ScatterViewParams.h"

#include <QString>
#include <QVector>

#include <functional>

//! The density plot's numbers, without widgets: the picks read from a first-break file, their
//! 4 m x 4 ms density grid with its colour maximum, and the raster of grid means that the
//! plot draws at a given cell edge. The plot window, the tests and the benchmark call these.
namespace ScatterViewData {

//! Edge of one density grid cell, in metres and milliseconds.
constexpr int GridEdge = 4;
//! Neither the grid nor the raster is built above this many cells: a damaged time or offset
//! would otherwise ask for gigabytes.
constexpr qint64 MaxCells = 100000000;
//! Records read and examined at a time (about 1 MiB); one block is held at once, small
//! enough to stay in the processor's cache.
constexpr int BlockRecords = 12483;

//! Absolute offsets from lower (inclusive) to upper (exclusive), in metres.
struct OffsetRange
{
    qint32 lower = 0;
    qint32 upper = 0;

    bool isEmpty() const { return lower >= upper; }
};

//! The header's range, narrowed to the parameters' range when its maximum is above 0.
OffsetRange offsetRange(qint32 headerMin, qint32 headerMax, const ScatterViewParams &params);

//! Whether a record of this stored offset and status is plotted: its absolute offset lies in
//! the range, and its status is of the kind the flags ask for (below 2 correct, else error).
bool isSelected(qint32 offset, qint32 status, const OffsetRange &range,
                const ScatterViewParams &params);

//! The selected picks of one file.
struct Picks
{
    qint32 recordCount = 0; //!< as the header counts them
    OffsetRange range;
    QVector<qint32> offsets; //!< as stored, sign included
    QVector<qint32> times;   //!< ms, truncated toward zero
    //! Every selected record, those whose time does not fit included.
    qint32 selected = 0;
    //! False when a selected time was not finite or lay beyond int32; such a time is not
    //! kept, and no grid is built from these picks.
    bool timesFit = true;

    //! 100 x selected / recordCount, in single precision; 0 when the header counts none.
    float selectedPercent() const;
};

//! Examines \a count records of 84 bytes from \a records and appends the selected ones.
void selectRecords(const char *records, qint64 count, const ScatterViewParams &params,
                   Picks &picks);

//! Called with the percentage of the records examined, each time it grows by one.
using Progress = std::function<void(int percent)>;

//! Reads the header of the first-break file params.fbName (bytes it lacks count as 0) and
//! selects from its records. Only whole records are read: a header that counts more than
//! the file holds gets those present. A file that cannot be opened gives no record.
Picks readFBData(const ScatterViewParams &params, const Progress &progress = Progress());

//! The picks counted into cells of GridEdge; cell (column c, row r) is cells[c * rows + r].
struct DensityGrid
{
    OffsetRange range;
    //! The largest pick time, at least 0, plus 100 ms: the top of the plot.
    qint64 maxTime = 100;
    qint32 columns = 0;
    qint32 rows = 0;
    QVector<DensityCell> cells;
    //! The top of the colour scale.
    qint32 colourMaximum = 0;
    //! False when a time did not fit or the grid would exceed MaxCells; it then has no cells.
    bool fits = true;
};

//! Counts the picks into the grid of their range, then finds the colour maximum. Picks
//! outside the grid (a last, partial column; a negative time) are not counted.
DensityGrid buildDensityGrid(const Picks &picks);

//! The smallest count that more than 98 % of the non-empty cells do not exceed, rounded up to
//! a multiple of 20; 0 without a non-empty cell.
qint32 colourMaximum(const QVector<DensityCell> &cells);

//! Mean counts of the non-empty grid cells in each raster cell of edge pointSize; NaN where
//! none falls. Value of row r (time) and column c (offset) at values[r * columns + c].
struct Raster
{
    qint32 columns = 0;
    qint32 rows = 0;
    int pointSize = GridEdge;
    QVector<double> values;
};

//! Columns and rows of the raster at \a pointSize (1 or more); none for a grid that does not
//! fit. False when it would exceed MaxCells.
bool rasterSize(const DensityGrid &grid, int pointSize, qint64 &columns, qint64 &rows);

//! The raster of \a grid at \a pointSize; false, leaving \a raster as it was, when it would
//! exceed MaxCells. A grid cell goes to column (offset - lower) / pointSize and row
//! time / pointSize, held to the last column and row.
bool buildRaster(const DensityGrid &grid, int pointSize, Raster &raster);

} // namespace ScatterViewData

#endif
