#ifndef SEISIMPORTTIMEGATE_H
#define SEISIMPORTTIMEGATE_H

#include "SeisImportGate.h"
#include "SeisImportSteps.h"

#include <QCoreApplication>

#include <atomic>

class OryxSegy;
class QFile;
class SeisImportReport;
struct SeisImportCard;

//! The card's steps of the first-break time gate, after the measures: the picks counted on
//! a grid over offset and time, the model and the gate edges fitted to them, the gates of
//! the live records, the second measuring pass inside them, and the whole traces that a
//! failed gate leaves.
class SeisImportTimeGate
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportTimeGate)

public:
    using StepEnd = SeisImportSteps::StepEnd;

    //! The wait line, the gate offset range (from at least min(2 x gi, 30) m), the flagged
    //! records, the pick grid, the maximum offset lowered where the trace is too short for the
    //! model (with its line, its records dead and the grid counted again) and the line
    //! segments. card.gridOk tells whether the grid stands. Skipped, with its error line,
    //! when no offset bin leaves room for the model time and the mean window.
    static StepEnd gridPicks(SeisImportCard &card, SeisImportReport &report,
                             const std::atomic<bool> &stop);

    //! With a grid: its smoothing (which skips the card on a grid too small), the time gate
    //! and, when it succeeds, the second pass and card.maxEnd. Whole traces, 0 to the trace
    //! length, after a failed grid or gate or when \a outFullLength; then card.abandoned.
    static StepEnd evaluate(QFile &input, OryxSegy &segy, SeisImportCard &card,
                            bool outFullLength, SeisImportReport &report,
                            const std::atomic<bool> &stop);

    //! The frame of the card's statistics with the starting bins: gi metres by outDt ms.
    static gateFrame frameOf(const SeisImportCard &card);

private:
    static bool countPicks(SeisImportCard &card, gateFrame &frame);
    static void keepWholeTraces(SeisImportCard &card);
};

#endif
