#ifndef SEISIMPORTCARD_H
#define SEISIMPORTCARD_H

#include "OryxFileRecords.h"
#include "OryxGeometryRecords.h"
#include "OryxRecords.h"
#include "SeisImportRecords.h"
#include "SeisImportTiming.h"

#include <QString>
#include <QStringList>
#include <QVector>

//! The working records of one conversion card, made anew for each input and dropped with
//! the card. The steps (SeisImportSteps) fill them in order.
struct SeisImportCard
{
    QString segyName;
    //! The YDF names the job's earlier cards resolved, which this card's must not take.
    QStringList earlierOutputs;
    SeisImportTiming timing;
    //! The FFID runs of the index, in file order.
    QVector<ffidIndex> runs;
    //! The geometry file's tables: one source a run, the receivers by line and station.
    QVector<sgeo> sources;
    QVector<rgeo> receivers;
    //! The receiver spacing in whole metres.
    int gi = 0;
    //! One header-check flag a SEG-Y trace, true while the trace passes.
    QVector<char> headerOk;
    //! The absolute offset of every SEG-Y trace, from the index file.
    QVector<int> offsets;
    //! The offset range of the card in whole metres, maxOff exclusive.
    int minOff = 0;
    int maxOff = 0;
    //! The standard deviation of the source and receiver elevations.
    double sigma = 0;
    QVector<lineRun> lineRuns;
    //! One record a selected trace, in file order.
    QVector<trHdryd> records;
    QVector<shotRun> shotRuns;
    initialGate gate;
    //! Each shot run's median snr of its measured traces.
    QVector<qint16> shotMedians;
    //! Each receiver's mean snr of its measured traces.
    QVector<qint32> receiverSnr;
    //! The integer mean of the shot runs' winLen, in ms.
    int avgWin = 0;
    pickGrid grid;
    //! One list a shot run.
    QVector<QVector<lineSegment>> segments;
    //! The first-break time gate: a flag a record for the picks that the grid counts, the
    //! gate offset range (expMaxOff exclusive), whether the grid stands and its bin sizes,
    //! the metres of the gate edges (maxOff - minOff before the offset limit), and for the
    //! YDF file the model, the longest gate and the number of dead records.
    QVector<char> gateFlags;
    int nFlagged = 0;
    int expMinOff = 0;
    int expMaxOff = 0;
    bool gridOk = false;
    int offBin = 0;
    int timeBin = 0;
    int gateMetres = 0;
    double stdExp = 0;
    double offMulti = 0;
    double timeMulti = 0;
    int maxEnd = 0;
    int abandoned = 0;

    QString indexPath() const { return segyName + QStringLiteral(".index"); }
    QString geometryPath() const { return segyName + QStringLiteral(".geo"); }
};

#endif
