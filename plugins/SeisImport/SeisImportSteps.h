#ifndef SEISIMPORTSTEPS_H
#define SEISIMPORTSTEPS_H

#include "SeisImportCard.h"

#include <QCoreApplication>

#include <atomic>

class OryxSegy;
class QFile;
class QObject;
class SeisImportReport;

//! The steps of one conversion card, each on the card's records and a report sink, without
//! widgets or job state. A step that gives up has written its error and skip lines.
class SeisImportSteps
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportSteps)

public:
    //! Traces from which the geometry file's wait message says it takes a while.
    static constexpr int LargeGeometry = 1000000;

    enum class StepEnd {
        Done,
        //! The card gave up; the next card goes on.
        Skipped,
        //! The stop flag was raised: no further card.
        Stopped
    };

    //! What a check of the card found.
    enum class Check {
        Passed,
        //! Too many bad shots or traces: the card is skipped.
        Failed,
        //! The file could not be mapped; the check has skipped the card.
        Unreadable
    };

    //! "Error: fail to read the file: %1" and the skip line, for a pass that cannot map the
    //! card's file: a file written as if checked or measured would be wrong.
    static Check unreadable(const SeisImportCard &card, SeisImportReport &report);

    //! Refuses a file whose samples cannot be decoded, that holds no readable trace or whose
    //! sampling does not fit a YDF file; else fills card.timing from it and \a samRateIndex,
    //! with a warning when the output interval is not the chosen one.
    static bool readLayout(const OryxSegy &segy, int samRateIndex, SeisImportCard &card,
                           SeisImportReport &report);

    //! card.runs from the opened index file. A stop ends the scan early; the caller looks at
    //! the flag after the next builder. An index that gives fewer records than its size says
    //! (cut short while read) skips the card with "Error: fail to read the file: %1".
    static StepEnd findFfidRuns(OryxSegy &segy, QFile &index, SeisImportCard &card,
                                SeisImportReport &report, const std::atomic<bool> &stop);

    static QString geometryWaitMessage(qint64 traces);
    //! One source a run with that run's FFID, and at least one receiver.
    static bool geometryMatches(const QVector<ffidIndex> &runs, const QVector<sgeo> &sources,
                                const QVector<rgeo> &receivers);
    //! Reuses the card's ".geo" when it is there and not empty, else builds it (sources in
    //! run order, receivers sorted), reporting to \a progress; then reads its tables and gi.
    //! A file that cannot be read or does not fit the runs skips the card and stays as it is.
    static StepEnd prepareGeometry(OryxSegy &segy, SeisImportCard &card, QObject *progress,
                                   SeisImportReport &report, const std::atomic<bool> &stop);

private:
    static StepEnd createGeometry(OryxSegy &segy, SeisImportCard &card, QObject *progress,
                                  SeisImportReport &report, const std::atomic<bool> &stop);
    static StepEnd readGeometry(SeisImportCard &card, SeisImportReport &report);
};

#endif
