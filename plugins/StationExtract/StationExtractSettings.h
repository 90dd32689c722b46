#ifndef STATIONEXTRACTSETTINGS_H
#define STATIONEXTRACTSETTINGS_H

#include <QString>
#include <QStringList>

//! The options of the station extraction, shared by its dialog and, as a copy, its job.
//! Entry i of both lists belongs to job card i. fileNum, inputFileNames and geoToText are
//! stored; geoNames is derived again whenever the input list changes.
struct StationExtractSettings
{
    //! The number of job cards, always the length of inputFileNames.
    int fileNum = 0;
    //! The SEG-Y files, "/" as separator.
    QStringList inputFileNames;
    //! The geometry file of each card: the input path followed by ".geo".
    QStringList geoNames;
    // Carried with the record for the stored form's sake; nothing reads them.
    bool reservedOne = false;
    bool reservedTwo = false;
    bool reservedThree = true;
    //! Also write "<geometry file>.txt", the text export of each geometry file.
    bool geoToText = false;

    //! geoNames from inputFileNames; the extension of an input is kept.
    void composeOutputFiles();
};

#endif
