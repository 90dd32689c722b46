#ifndef SEISIMPORTMEASURES_H
#define SEISIMPORTMEASURES_H

#include "SeisImportSteps.h"

#include <QCoreApplication>

#include <atomic>

class OryxSegy;
class QFile;
class SeisImportReport;

//! The card's measures of SNR, first-break time and dominant frequency on its trace records,
//! shot run by shot run (on several cores, with the records, tables and lines of a run on
//! one). A pass that cannot map the SEG-Y file skips the card; a stop ends a pass between
//! shots and keeps what it measured.
//!
//! Times in the records are in ms; the initial gate also gives samples at the input interval,
//! t ms being t x 1000 / intervalUs samples.
class SeisImportMeasures
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportMeasures)

public:
    using StepEnd = SeisImportSteps::StepEnd;

    //! Traces from which the first pass writes percentage lines.
    static constexpr int LargeFile = 1000000;
    //! Traces at this SNR or above are balanced before their first break is searched.
    static constexpr int BalanceSnr = 10000;

    //! The initial gate's width in ms: trunc(6 x sigma), held to 200 ... 400.
    static int gateWidth(double sigma);
    //! card.gate from card.sigma, minOff and maxOff: one entry a metre of offset from minOff,
    //! rising 0.15384616 ms a metre from 0 ms and 0.8 ms a metre from the width.
    static void buildInitialGate(SeisImportCard &card);
    //! The first pass's smoothing window: the samples of 96 ms, made odd.
    static int smoothingWindow(int intervalUs);

    //! The first pass over the shot runs: every live record's snr in its initial gate (dead
    //! when the gate starts at or beyond the trace's last sample), each source's sRefSt and
    //! winLen, the first breaks of the records at or above their shot's median snr, and each
    //! receiver's mean snr (card.receiverSnr, and the low 16 bits as its rRefSt).
    static StepEnd prepareOutputData(QFile &input, OryxSegy &segy, SeisImportCard &card,
                                     SeisImportReport &report, const std::atomic<bool> &stop);

    //! The integer mean of the shot runs' winLen.
    static int averageWindow(const QVector<sgeo> &sources, const QVector<shotRun> &runs);
    //! card.avgWin, and the frequency line with its advice when card's outDt is too coarse
    //! for it; nothing for a mean window below 2 ms.
    static void estimateAverageFrequency(SeisImportCard &card, SeisImportReport &report);

    //! The second pass, after the time gate: each live record whose fbTime lies outside its
    //! gate [top, bottom) (ms a metre of offset from minOff, moved by its line segment's
    //! shift) is measured again in that gate, with its shot's winLen as window. A shot whose
    //! window has no sample, and a record whose gate starts at or beyond the trace's last
    //! sample or holds no sample of it, keep their values.
    static StepEnd measureGateSnr(QFile &input, OryxSegy &segy, SeisImportCard &card,
                                  const QVector<double> &gateTop,
                                  const QVector<double> &gateBottom, SeisImportReport &report,
                                  const std::atomic<bool> &stop);

    //! A single pass over the live records inside their own gates (ms): snr and fbTime with
    //! the shot's winLen as window, balancing traces whose SNR exceeds 100.
    static StepEnd measureInGate(QFile &input, OryxSegy &segy, SeisImportCard &card,
                                 SeisImportReport &report, const std::atomic<bool> &stop);
};

#endif
