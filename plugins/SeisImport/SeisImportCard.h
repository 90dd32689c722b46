#ifndef SEISIMPORTCARD_H
#define SEISIMPORTCARD_H

#include "OryxGeometryRecords.h"
#include "OryxRecords.h"
#include "SeisImportTiming.h"

#include <QString>
#include <QVector>

//! The working records of one conversion card, made anew for each input and dropped with
//! the card. The steps (SeisImportSteps) fill them in order.
struct SeisImportCard
{
    QString segyName;
    SeisImportTiming timing;
    //! The FFID runs of the index, in file order.
    QVector<ffidIndex> runs;
    //! The geometry file's tables: one source a run, the receivers by line and station.
    QVector<sgeo> sources;
    QVector<rgeo> receivers;
    //! The receiver spacing in whole metres.
    int gi = 0;

    QString indexPath() const { return segyName + QStringLiteral(".index"); }
    QString geometryPath() const { return segyName + QStringLiteral(".geo"); }
};

#endif
