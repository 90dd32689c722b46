#ifndef SEISIMPORTSELECTION_H
#define SEISIMPORTSELECTION_H

#include "OryxFileRecords.h"
#include "OryxGeometryRecords.h"
#include "SeisImportRecords.h"
#include "SeisImportSteps.h"

#include <QCoreApplication>
#include <QVector>

#include <atomic>

class OryxSegy;
class QFile;
class SeisImportReport;
struct SeisImportCard;

//! Which traces of a conversion card enter the YDF file, and the checks beside the choice:
//! the static-correction look at the first shots, the elevations' spread, the receiver-line
//! and shot runs, and the offered coordinate check.
class SeisImportSelection
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportSelection)

public:
    using Check = SeisImportSteps::Check;

    //! Shots, traces a shot and samples a trace that the static check looks at, and the
    //! suspect traces after which it stops looking.
    static constexpr int StaticShots = 10;
    static constexpr int StaticTraces = 100;
    static constexpr int StaticSamples = 5;
    static constexpr int StaticSuspects = 50;
    //! The first ms of a trace that must not be silent for it to be live.
    static constexpr int LiveCheckMs = 400;
    //! Traces from which the selection writes percentages.
    static constexpr int LargeFile = 1000000;
    //! What the selected-trace counters of the geometry records hold at most.
    static constexpr int MaxCount = 32767;
    //! Fewer shot runs than this skip the card.
    static constexpr int MinShots = 5;

    //! Failed when a live trace of the first shots is flat after its first sample, as data
    //! carrying static corrections start.
    static Check checkStaticCorrection(QFile &input, const OryxSegy &segy,
                                       const SeisImportCard &card, SeisImportReport &report,
                                       const std::atomic<bool> &stop);
    //! The standard deviation of all source and receiver elevations together.
    static float elevationSpread(const QVector<sgeo> &sources, const QVector<rgeo> &receivers);
    //! Appends the runs of consecutive receivers on one line.
    static void findReceiverLineRuns(const QVector<rgeo> &receivers, QVector<lineRun> &runs);
    //! Appends a record for every trace of every shot not repeated whose offset lies in
    //! [minOffset, maxOffset): its source and receiver, live when it passed the header checks
    //! and its first 400 ms are not silent. Counts the records of each source (sDatSt) and
    //! receiver (rDatSt).
    static Check selectOutputTraces(QFile &input, OryxSegy &segy, SeisImportCard &card,
                                    int minOffset, int maxOffset, SeisImportReport &report,
                                    const std::atomic<bool> &stop);
    //! Appends the runs of consecutive records of one source.
    static void buildShotRuns(const QVector<trHdryd> &records, QVector<shotRun> &runs);
    //! False, after its lines, when a shot or a used receiver sits at coordinate 0 or a
    //! trace's offset differs from its coordinates' distance by more than 5 m.
    static bool checkCoordinates(const QVector<shotRun> &shotRuns, const QVector<sgeo> &sources,
                                 const QVector<rgeo> &receivers,
                                 const QVector<trHdryd> &records,
                                 const QVector<QVector<int>> &recordsOfReceiver,
                                 SeisImportReport &report);
};

#endif
