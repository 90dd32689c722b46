#ifndef STATIONPLOTREADER_H
#define STATIONPLOTREADER_H

#include "OryxGeometryRecords.h"

#include <QString>
#include <QVector>

//! The stations of one survey for the station map: every source and receiver-group record
//! of a geometry file (".geo", read here) or of a YDF file's tables (read through
//! OryxData). No widgets: the map window shows the message boxes.
//!
//! A geometry file holds the source count and the group count (little-endian int32), then
//! as many sgeo and rgeo records. Missing count bytes read as zero, as missing records do;
//! a negative count, or counts no table can hold or far beyond the file's size, make the
//! file incomplete.
class StationPlotReader
{
public:
    enum class Result { Read, NotOpened, Incomplete };

    //! Reads \a path into \a sources and \a groups, emptied first: a geometry file where the
    //! name ends in ".geo" (case-sensitive), a YDF file otherwise. Nothing is read from a
    //! file that is not Read.
    static Result read(const QString &path, QVector<sgeo> &sources, QVector<rgeo> &groups);

private:
    static Result readGeoFile(const QString &path, QVector<sgeo> &sources,
                              QVector<rgeo> &groups);
    static Result readYdfFile(const QString &path, QVector<sgeo> &sources,
                              QVector<rgeo> &groups);
};

#endif
