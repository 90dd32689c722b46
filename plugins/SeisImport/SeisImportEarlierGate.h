#ifndef SEISIMPORTEARLIERGATE_H
#define SEISIMPORTEARLIERGATE_H

#include "SeisImportCard.h"

#include <QPair>
#include <QVector>

//! Earlier gate and measuring routines of the conversion, kept beside the time gate that
//! replaced them. No conversion step calls them.
class SeisImportEarlierGate
{
public:
    //! Pick counts by offset bins (rows from the minimum offset) and time bins (columns from
    //! 0 ms), smoothed, with each row's band around its peak.
    struct Grid
    {
        int offBin = 0;
        int timeBin = 0;
        int nOff = 0;
        int nT = 0;
        QVector<int> counts; //!< nOff x nT, row by row
        //! Per row: the column of its peak and its band [low, high], inclusive.
        QVector<int> peak;
        QVector<int> low;
        QVector<int> high;
    };

    //! The grid of picks (\a offsets in m, \a times in ms, one pair a pick) over
    //! [minOffset, minOffset + span]: offset bins of a tenth of the span and 4 ms time bins,
    //! both doubled until the rows peak at 10 on average or fewer than 5 rows remain.
    static Grid buildPickGrid(const QVector<int> &offsets, const QVector<int> &times,
                              int minOffset, int span, int traceLength);
    //! A 3 x 3 box mean (integer) of a rows x columns grid; the border cells become 0.
    static QVector<int> smoothGrid(const QVector<int> &counts, int rows, int columns);

    //! Growing, overlapping offset windows [start, end) from \a start on: the first
    //! max(100, trunc(start / 3 + 3 f)) wide, each next one 30 % of the width further and 1.3
    //! times as wide, every end held at \a maximum, until an end reaches it.
    static QVector<QPair<int, int>> makeWindowList(int start, double f, int maximum);

    //! Centred moving means (integer) of two vectors, the window at index i being
    //! i / 10 + \a base held to [\a lowest, \a highest].
    static void adaptiveMeans(const QVector<int> &a, const QVector<int> &b, QVector<int> &meanA,
                              QVector<int> &meanB, int base, int lowest, int highest);
    //! The same routine under the second name it had.
    static void adaptiveMeansTwin(const QVector<int> &a, const QVector<int> &b,
                                  QVector<int> &meanA, QVector<int> &meanB, int base,
                                  int lowest, int highest);

    //! Per shot run: the mean distance (ms) of the picks above \a top and below \a bottom
    //! (curves per metre from \a minOffset), each accepted when its share of the shot's picks
    //! reaches the share the shot's SNR asks for, held at winLen and 1.5 winLen; else 0.
    static void estimateShotMargins(const QVector<shotRun> &runs,
                                    const QVector<trHdryd> &records,
                                    const QVector<sgeo> &sources, const QVector<double> &top,
                                    const QVector<double> &bottom, int minOffset,
                                    QVector<int> &topMargins, QVector<int> &bottomMargins);
    //! The same over the flagged records only.
    static void estimateShotMargins(const QVector<shotRun> &runs,
                                    const QVector<trHdryd> &records,
                                    const QVector<char> &flags, const QVector<sgeo> &sources,
                                    const QVector<double> &top, const QVector<double> &bottom,
                                    int minOffset, QVector<int> &topMargins,
                                    QVector<int> &bottomMargins);
    //! The shares of a shot's picks above the top and below the bottom curve that make a
    //! margin count, for the shot's mean SNR.
    static QPair<double, double> marginShares(int snr);

    //! The near curve below the share \a from of the bins, the far curve from the share
    //! \a to on, a weighted mean between them; then smoothed over that range with a window of
    //! 30 % of the length.
    static QVector<double> blendCurvesBetween(const QVector<double> &nearCurve,
                                              const QVector<double> &farCurve, double from,
                                              double to);

    //! 1000 / slope (m/s) of the straight line of first-break time over offset through the
    //! records with a first break in [minOffset, maxOffset); 0 when it cannot be fitted or
    //! does not rise.
    static int estimatePickVelocity(const QVector<trHdryd> &records, int minOffset,
                                    int maxOffset);
};

#endif
