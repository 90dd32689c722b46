#ifndef STATIONSURVEY_H
#define STATIONSURVEY_H

#include "KvSegyFile.h"

#include <QVector>

//! A small land survey as SEG-Y, written byte by byte: two receiver lines (8 and 9, stations
//! 201 to 210, 25 m apart, 200 m between the lines) and shots on line 7 between them, every
//! shot recorded by all receivers, line 9 first and stations descending, so that the file's
//! order is not the sorted one. Coordinates are stored in decimetres with the scalar -10.
//! Shot FFID 12 is fired twice (its second run repeats an FFID), and shot FFID 13 records
//! receiver 8/205 twice (a repeated trace).
struct StationSurvey
{
    struct Receiver
    {
        qint32 line;
        qint32 station;
        double x;
        double y;
        qint32 elevation;
    };
    struct Shot
    {
        qint32 ffid;
        qint32 station;
        double x;
        double y;
        qint32 elevation;
        qint32 depth;
        //! Indexes into receivers, in recording order.
        QVector<int> recorded;
    };

    static constexpr qint32 SourceLine = 7;
    static constexpr qint16 Scalar = -10;

    QVector<Receiver> receivers;
    QVector<Shot> shots;

    static StationSurvey twoLines();

    //! One trace a recorded receiver, channel 1, 2, ... within each shot, 50 samples. Not
    //! \a scaled: coordinates in whole metres (rounded) and no scalar, for a project that
    //! keeps the default header definition, which applies none.
    KvSegyFile segy(bool scaled = true) const;
    int traceCount() const;
    //! Offset in the header: the source-receiver distance, rounded.
    static qint32 offset(const Shot &shot, const Receiver &receiver);
};

#endif
