#ifndef SEISIMPORTHEADERCHECKS_H
#define SEISIMPORTHEADERCHECKS_H

#include "SeisImportSteps.h"

#include <QCoreApplication>

#include <atomic>

class OryxSegy;
class QFile;
class SeisImportReport;
struct SeisImportCard;

//! The header checks of a conversion card, in three passes over its FFID runs: repeated
//! shots, repeated receivers within a shot, and implausible or inconsistent header values.
//! Each pass clears the card's header-check flags (card.headerOk, one a trace) of the traces
//! it rejects and fails the card when more than a tenth of the shots or traces are bad.
class SeisImportHeaderChecks
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportHeaderChecks)

public:
    using Check = SeisImportSteps::Check;

    //! Redundant-trace lines written a card.
    static constexpr int MaxTraceMessages = 100;
    //! Header problems a card whose lines are written: those counted below it.
    static constexpr int MaxProblemMessages = 1000;
    //! The shots checked when not every header is.
    static constexpr int FirstShots = 5;
    //! Traces from which the value pass writes percentages.
    static constexpr int LargeFile = 1000000;

    //! Runs the passes with card.headerOk all set at first (sized to the file's traces).
    //! Failed after the reason's line; Unreadable after the card's skip lines.
    static Check checkConversionHeaders(QFile &input, OryxSegy &segy, SeisImportCard &card,
                                        bool onlyFirstShots, SeisImportReport &report,
                                        const std::atomic<bool> &stop);

    //! Clears the traces of the shots whose FFID came before; false past a tenth of the runs.
    static bool redundantShots(SeisImportCard &card, SeisImportReport &report,
                               const std::atomic<bool> &stop);
    //! In the shots marked with repeated receivers, clears each trace whose receiver (line and
    //! station, or the station alone when the line word lies past the header) came before in
    //! the shot; Failed past a tenth of the file's traces.
    static Check redundantTraces(QFile &input, OryxSegy &segy, SeisImportCard &card,
                                 SeisImportReport &report, const std::atomic<bool> &stop);
    //! Checks each trace's words against fixed limits and its shot's first trace; Failed when
    //! more than a tenth of the runs hold a cleared trace.
    static Check traceHeaderValues(QFile &input, OryxSegy &segy, SeisImportCard &card,
                                   bool onlyFirstShots, SeisImportReport &report,
                                   const std::atomic<bool> &stop);

private:
    class Problems;
};

#endif
