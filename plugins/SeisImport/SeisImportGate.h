#ifndef SEISIMPORTGATE_H
#define SEISIMPORTGATE_H

#include "OryxFileRecords.h"
#include "OryxGeometryRecords.h"
#include "SeisImportRecords.h"

#include <QVector>

#include <atomic>

//! The frame of the first-break statistics: the card's offset range, the gate offset range
//! over which they run, and the bins of the pick grid laid over it.
struct gateFrame
{
    int minOffset = 0; //!< the card's offset range in whole metres, maxOffset exclusive
    int maxOffset = 0;
    int expMinOff = 0; //!< the gate offset range, expMaxOff exclusive
    int expMaxOff = 0;
    int offBin = 1;      //!< metres an offset bin
    int timeBin = 1;     //!< ms a time bin
    int traceLength = 0; //!< ms
    int avgWin = 0;      //!< the shots' mean winLen, ms
};

//! The first-break model: time(x) = timeMulti x (offMulti x x)^stdExp, ms over metres.
struct gateModel
{
    double stdExp = 0;
    double offMulti = 0;
    double timeMulti = 0;

    double timeAt(double offset) const;
};

//! A power law fitted to the peak times of a window of offset bins.
struct powerLawFit
{
    int velocity = 0; //!< m/s, of the straight line through the peaks
    gateModel model;
};

//! What the rows of a pick grid say: per offset bin the centre time bin of its densest window
//! (0 where none was found) and the mean count in that window, and its total count.
struct gateRowPeaks
{
    QVector<int> peakTime;
    QVector<int> peakDensity;
    QVector<int> rowSum;
};

//! The gate edges per whole metre of offset, index offset - minOffset, in ms. The reference
//! curve is written only over the gate offset range, index offset - expMinOff.
struct gateEdges
{
    QVector<double> reference;
    QVector<double> top;
    QVector<double> bottom;

    //! Three zeroed vectors of \a metres entries.
    explicit gateEdges(int metres = 0);
};

//! The statistical first-break time gate of a conversion card: the grid of picks over offset
//! and time, the power-law model fitted to it and the reference curve between its near and
//! far anchors. The edges and the trace windows are SeisImportGateEdges'.
//!
//! Indexes that the statistics compute are held inside their tables: a bin or a column
//! outside counts as empty.
class SeisImportGate
{
public:
    //! \a v truncated toward zero and held to the int range; NaN gives 0.
    static int truncInt(double v);

    //! The index of the first largest element; -1 for an empty vector.
    static int argMax(const QVector<int> &v);
    static int argMax(const QVector<qint64> &v);

    //! The centre of the narrowest window (3, 5, ... elements, or doubled while it is far
    //! too short) that holds more than \a share of the total; the last window tried when
    //! none does. -1 for a total of 0 or a share of 0. The centre is held to the last index,
    //! but a vector of up to three elements gives 1.
    static int densestWindow(const QVector<int> &v, float share);
    //! Also the window's width and its mean count (integer division); both are left alone
    //! when the result is -1.
    static int densestWindow(const QVector<int> &v, float share, int &mean, int &width);
    static int densestWindow(const QVector<int> &v, float share, int &width);

    //! A straight line through the peak times of the bins within share / 2 x nOff bins of the
    //! bin of offset \a centre, and the power law through the line's time at \a centre whose
    //! velocity there is the line's. Bins without a pick (peak time 0) take no part. False
    //! for fewer than two bins with a pick, a slope of 0 or below, a velocity outside
    //! 300..8000 m/s or a time of 0 or below at the centre.
    static bool fitPowerLaw(const QVector<int> &peakTime, const gateFrame &frame, int nOff,
                            int centre, float share, powerLawFit &fit);

    //! The offset range holding the live traces: from the first to the last bin of groupInterval
    //! / 4 metres that holds at least max(20, 1 % of the mean count). minOffset to minOffset +
    //! the bin width when no bin does.
    static void estimateGateOffsetRange(int groupInterval, const QVector<trHdryd> &records,
                                        int minOffset, int maxOffset, int &expMinOff,
                                        int &expMaxOff, const std::atomic<bool> &stop);

    //! Flags the picked records of the shot runs inside the gate offset range whose pick lies
    //! in the initial window of its offset; returns the number of flagged records.
    static int selectGateTraces(const gateFrame &frame, const initialGate &initial,
                                const QVector<shotRun> &runs, const QVector<trHdryd> &records,
                                QVector<char> &flags, const std::atomic<bool> &stop);

    //! Counts the flagged picks on bins of frame.offBin metres from expMinOff by frame.timeBin
    //! ms, doubling both until the rows peak at 10 or more on average. False when the grid
    //! would have fewer than 10 offset bins or be too large to hold; frame.offBin,
    //! frame.timeBin and the grid's nOff and nT are as it left them.
    static bool gridTimeGate(const QVector<trHdryd> &records, const QVector<char> &flags,
                             gateFrame &frame, pickGrid &grid);

    //! The peak time, density and total of every row of the grid.
    static gateRowPeaks rowPeaks(const pickGrid &grid);

    //! What the offset limit did to the maximum picking offset.
    enum class OffsetLimit {
        Kept,
        Lowered,
        //! Not even the first offset bin leaves room for the model time and avgWin: the
        //! offsets left to pick would end at or below their start.
        TooShort
    };

    //! Lowers maxOffset (and expMaxOff with it) to the first offset bin whose model time plus
    //! avgWin no longer fits into the trace. Kept when the last bin fits, or no model stands.
    static OffsetLimit limitPickOffset(const pickGrid &grid, gateFrame &frame);

    //! Replaces the cells of the grid that are window / 2 or more from its border by the mean
    //! of the window x window cells around them. False for a grid of window + 2 bins or fewer
    //! in either direction.
    static bool checkHighSnrCount(pickGrid &grid, int window);

    //! The centre offset of the window of nOff x windowShare bins, starting from nOff x
    //! startShare to nOff x endShare, with the largest sum of peak densities.
    static int densestOffset(const QVector<int> &peakDensity, const gateFrame &frame,
                             float windowShare, float startShare, float endShare);

    //! The mean snr of the flagged records within 10 % of the offset span around \a near and
    //! within 25 % around \a far, visiting about 20,000 of them.
    static void meanSnrNearOffsets(const QVector<trHdryd> &records, const QVector<char> &flags,
                                   int nFlagged, int near, int far, int span, int &nearSnr,
                                   int &farSnr, const std::atomic<bool> &stop);

    //! A centred moving mean of an odd window over v[from, to), with reflected edges.
    static void smoothRange(QVector<double> &v, int from, int to, int window);

    //! The near curve over the first 15 % of the bins, the far curve from 45 % on, a weighted
    //! mean between them, smoothed.
    static QVector<double> blendCurves(const QVector<double> &nearCurve,
                                       const QVector<double> &farCurve);

    //! The model of the grid into \a model, then the near and far anchor models, the reference
    //! curve, the gate edges into \a edges, the segments' shifts, and the gates of the live
    //! records. False, with no record changed, when neither anchor stands: no model could be
    //! fitted at it, or its band about the reference curve holds no pick.
    static bool evaluateTimeGate(const QVector<sgeo> &sources, const QVector<shotRun> &runs,
                                 QVector<trHdryd> &records, const QVector<char> &flags,
                                 int nFlagged, const pickGrid &grid, const gateFrame &frame,
                                 const initialGate &initial, gateEdges &edges, gateModel &model,
                                 QVector<QVector<lineSegment>> &segments,
                                 const std::atomic<bool> &stop);

    //! One list a shot run of its records in runs of one receiver line.
    static QVector<QVector<lineSegment>> buildLineSegments(const QVector<shotRun> &runs,
                                                           const QVector<trHdryd> &records,
                                                           const QVector<rgeo> &receivers,
                                                           const std::atomic<bool> &stop);

private:
    //! The densest window of the row totals (share 0.8) as bin q, its centre offset and its
    //! share of the gate offset range.
    static bool gridCentre(const gateRowPeaks &peaks, const gateFrame &frame, int &q,
                           int &centre, float &share);
    static bool fitGridModel(const gateRowPeaks &peaks, const gateFrame &frame, int nOff,
                             gateModel &model);
    static QVector<double> modelCurve(const gateModel &model, const gateFrame &frame,
                                      int nOff);
};

#endif
