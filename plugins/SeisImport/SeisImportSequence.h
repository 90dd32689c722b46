#ifndef SEISIMPORTSEQUENCE_H
#define SEISIMPORTSEQUENCE_H

#include "SeisImportSettings.h"
#include "SeisImportSteps.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>

class OryxSegy;
class SeisImportReport;
struct SeisImportCard;

//! The steps of one conversion card in their order, from the opened input on. The job runs
//! them all; a test runs them up to a chosen step, looks at the card's records, and may go
//! on from there. A new step is appended here with its number.
class SeisImportSequence
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportSequence)

public:
    using StepEnd = SeisImportSteps::StepEnd;

    //! The card's steps by number; the input's opening and summary (1) are the job's.
    enum Step {
        Layout = 2,
        Index = 3,
        FfidRuns = 4,
        StaticCheck = 5,
        Geometry = 6,
        //! With its announcement (7) when every header is checked.
        HeaderChecks = 8,
        ElevationSpread = 9,
        OffsetRange = 10,
        RangeCheck = 11,
        Selection = 12,
        ShotRuns = 13,
        InitialGate = 14,
        //! The first measuring pass: SNR, frequency, first breaks.
        OutputData = 15,
        AverageFrequency = 16,
        //! From its wait line (17) to the line segments (22): the picks on a grid.
        PickGrid = 22,
        //! The gates of the records (23), whole traces where there are none (24) and the
        //! count of the dead records (25).
        TimeGate = 25,
        //! The YDF file (26) and its summary block (27).
        YdfFile = 27,
        LastStep = YdfFile
    };

    //! An open range ends here at most: longer offsets are errors of the header checks.
    static constexpr int OpenRangeEnd = 100001;

    //! On \a input, opened read-only, and its reader \a segy with the job's header definition.
    SeisImportSequence(const SeisImportSettings &settings, QFile &input, OryxSegy &segy,
                       SeisImportCard &card, SeisImportReport &report,
                       const std::atomic<bool> &stop);
    ~SeisImportSequence();

    //! Runs the steps after the last one run, up to \a last. Done while the card goes on;
    //! Skipped after a step's error and skip lines; Stopped when a stop ends the card loop.
    StepEnd runTo(int last = LastStep);
    //! The last step run.
    int stepsDone() const { return m_done; }

private:
    StepEnd runStep(int step);
    StepEnd layout();
    StepEnd openIndex();
    StepEnd staticCheck();
    StepEnd headerChecks();
    StepEnd offsetRange();
    StepEnd rangeCheck();
    StepEnd selection();
    StepEnd shotRuns();

    const SeisImportSettings &m_settings;
    QFile &m_input;
    OryxSegy &m_segy;
    SeisImportCard &m_card;
    SeisImportReport &m_report;
    const std::atomic<bool> &m_stop;
    QFile m_index;
    int m_done = 1;
    StepEnd m_end = StepEnd::Done;
};

#endif
