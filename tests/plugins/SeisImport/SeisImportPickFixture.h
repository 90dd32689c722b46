#ifndef SEISIMPORTPICKFIXTURE_H
#define SEISIMPORTPICKFIXTURE_H

#include "SeisImportCard.h"
#include "SeisImportGate.h"

#include <functional>

//! First-break picks laid by hand over the offset bins of a frame, for the time gate without
//! a SEG-Y file: every shot holds one live record in the middle of each offset bin of the gate
//! offset range, on one receiver line, and the records of the bins given a pick are flagged as
//! the gate selection flags them. The initial window runs from 0.15384616 ms a metre to 400 ms
//! + 0.8 ms a metre, as the card's does for an elevation spread of 0.
struct SeisImportPickFixture
{
    //! The pick in ms of \a shot in offset bin \a bin; 0 for none.
    using Picks = std::function<int(int shot, int bin)>;

    SeisImportPickFixture(const gateFrame &frame, int shots, int winLen, const Picks &picks);

    //! 2,000 m in bins of 25 m by 8 ms from 0, traces of 2,400 ms, avgWin 60 ms.
    static gateFrame longLine();
    //! Picks on 40 + 0.6 x ms, none below 750 m nor in the middle five of every ten bins
    //! beyond: a fit window there holds runs of rows that even the smoothing leaves empty.
    static Picks emptyBinsOnLine();
    //! Blocks of four bins 120 ms above and below 200 + 0.5 x ms: a line fitted to them
    //! passes between the blocks, where no pick lies.
    static Picks blocksOffTheLine();

    gateFrame frame;
    int nOff = 0;
    QVector<trHdryd> records;
    QVector<char> flags;
    int nFlagged = 0;
    QVector<shotRun> runs;
    QVector<sgeo> sources;
    QVector<rgeo> receivers;
    initialGate initial;

    //! The grid of the flagged picks on the frame's bins, smoothed as the card smooths it
    //! before the gate; false when either fails.
    bool smoothedGrid(pickGrid &grid) const;
    //! A card holding the fixture with its grid counted, as the time gate's evaluation takes it
    //! (trace length and output interval from the frame, input interval 1 ms).
    SeisImportCard card() const;
};

#endif
