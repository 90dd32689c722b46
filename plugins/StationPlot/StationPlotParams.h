#ifndef STATIONPLOTPARAMS_H
#define STATIONPLOTPARAMS_H

#include <QString>

//! What the station map dialog hands to each map window, which keeps a copy.
struct StationPlotParams
{
    //! The geometry (".geo") or YDF file to draw.
    QString geoName;
    // Carried with the record; nothing reads them.
    qint32 reservedOne = 0;
    qint32 reservedTwo = 0;
};

#endif
