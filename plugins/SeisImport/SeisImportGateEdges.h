#ifndef SEISIMPORTGATEEDGES_H
#define SEISIMPORTGATEEDGES_H

#include "SeisImportGate.h"

//! The share of an anchor's picks that its band must hold above (hi) and below (lo) the
//! reference curve.
struct coverage
{
    float hi = 0.999f;
    float lo = 0.995f;
};

//! The time bins below and above a curve that hold an anchor's picks.
struct bandWidth
{
    int below = 0;
    int above = 0;

    int width() const { return below + 1 + above; }
};

//! The lower and upper edge in ms of the band around the reference curve at an anchor.
struct gateBand
{
    int lower = 0;
    int upper = 0;
};

//! What the gate edges are built from: the anchors' offsets, curves and bands, and whether
//! their models were fitted.
struct gateAnchors
{
    bool nearOk = false;
    bool farOk = false;
    int nearOffset = 0;
    int farOffset = 0;
    QVector<double> nearCurve; //!< ms per offset bin; 0 for a failed model
    QVector<double> farCurve;
    int t1 = 0; //!< the reference curve's time at the anchors, ms
    int t2 = 0;
    gateBand nearEdges; //!< ms
    gateBand farEdges;
    float slopeT = 0; //!< ms a metre from the near to the far anchor
    float slopeLower = 0;
    float slopeUpper = 0;
};

//! The gate edges of a conversion card around its reference curve, the shifts and margins
//! of every receiver-line segment of every shot, and the trace windows that follow.
class SeisImportGateEdges
{
public:
    //! The fractions for an anchor or a segment of mean snr \a snr; from 5000 on \a fractions
    //! stay as they are.
    static void coverageFractions(int snr, coverage &fractions);

    //! The time bins below and above \a curve (ms per offset bin) that hold picks in the bins
    //! within share / 2 x nOff of \a anchor, widening until the band holds half of them.
    static bandWidth bandWidthAround(const pickGrid &grid, const QVector<int> &rowSum,
                                    const QVector<double> &curve, int anchor,
                                    const gateFrame &frame, float share);

    //! The lower and upper edge in ms around the reference curve at \a anchor that take in the
    //! fractions of its picks, at least 2.5 x avgWin wide inside the trace. False, with
    //! \a edges as they are, when the band holds no pick: the anchor's bins hold none, or
    //! none lies on the curve.
    static bool bandEdgesAt(int anchor, const gateFrame &frame, float share,
                            const pickGrid &grid, const QVector<int> &rowSum,
                            const coverage &fractions, const QVector<double> &reference,
                            gateBand &edges);

    //! Widens the far band symmetrically, inside 0..traceLength, until it is \a factor times
    //! as wide as the near band.
    static void widenFarBand(float factor, const gateBand &nearEdges, int traceLength,
                             gateBand &farEdges);

    //! The curve (ms per offset bin) at metre x of the gate offset range, on the line to the
    //! next bin, or from the previous one at the last bin (or always, when \a backward).
    static double curveAt(const QVector<double> &curve, int x, int offBin, bool backward);

    //! The reference curve for every metre of the gate offset range into reference[0, span).
    static void referencePerMetre(const QVector<double> &curve, const gateFrame &frame,
                                  QVector<double> &reference);

    //! The top and bottom edges for every metre of the gate offset range.
    static void buildGateEdges(const gateAnchors &anchors, const gateFrame &frame,
                               const QVector<double> &reference, QVector<double> &top,
                               QVector<double> &bottom);

    //! top and bottom into the gate edges of the whole offset range, continued below and above
    //! the gate offset range with their first and last steps; a top never below 0, a bottom
    //! never above its top.
    static void extendGateEdges(const QVector<double> &top, const QVector<double> &bottom,
                                const gateFrame &frame, QVector<double> &gateTop,
                                QVector<double> &gateBottom);

    //! From the anchors and the blended reference \a curve (ms per offset bin): the band
    //! widths, the coverage fractions of the anchors' mean snr, their band edges (the far one
    //! widened to the near one's share), the anchor times and slopes, then the reference
    //! curve per metre and the gate edges of the whole offset range into \a edges. False,
    //! with \a edges as they are, when the band of an anchor that stands holds no pick:
    //! that anchor then fails (its curve 0), and the edges are to be laid again without it.
    static bool layGateEdges(gateAnchors &anchors, const QVector<double> &curve, int nearSnr,
                             int farSnr, const pickGrid &grid, const QVector<int> &rowSum,
                             const gateFrame &frame, gateEdges &edges);

    //! The most common winLen of the shot runs' sources, ms.
    static int modeWindow(const QVector<sgeo> &sources, const QVector<shotRun> &runs);

    //! Shifts each segment whose picks lie mostly inside the edges to its picks' residual
    //! from the reference curve, and gives its records the margins that take in the
    //! segment's coverage fractions; other segments keep shift and margins 0.
    static void fitSegmentMargins(const QVector<sgeo> &sources, const QVector<shotRun> &runs,
                                  const QVector<trHdryd> &records, const QVector<char> &flags,
                                  const gateEdges &edges, const gateFrame &frame,
                                  QVector<int> &lowerMargins, QVector<int> &upperMargins,
                                  QVector<QVector<lineSegment>> &segments,
                                  const std::atomic<bool> &stop);

    //! The gate of every live record of the shot runs: its edges with its margins, widened by
    //! the mode window, inside the initial window of its offset and at least min(3 x mode
    //! window, traceLength) long.
    static void setTraceGates(const QVector<shotRun> &runs, const gateEdges &edges,
                              const QVector<int> &lowerMargins,
                              const QVector<int> &upperMargins, const gateFrame &frame,
                              int modeWindow, const initialGate &initial,
                              QVector<trHdryd> &records, const std::atomic<bool> &stop);

private:
    static int lowerMargin(const QVector<double> &e, int step, float target, int maxSteps);
    static int upperMargin(const QVector<double> &e, int step, float target, int maxSteps);
};

#endif
