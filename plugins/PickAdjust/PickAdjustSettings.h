#ifndef PICKADJUSTSETTINGS_H
#define PICKADJUSTSETTINGS_H

#include <QString>
#include <QStringList>

//! The options of the calibration, shared by its dialog and, as a copy, its job. Entry i of
//! the three lists belongs to job card i. Only customizedStr and cfbNames are stored; the
//! other two lists are derived from them again after every change.
struct PickAdjustSettings
{
    //! Added to the output names, blanks removed.
    QString customizedStr;
    //! The compact first-break files, "/" as separator.
    QStringList cfbNames;
    //! The SEG-Y file of each card: the path up to its first ".sgy" (or else ".segy"),
    //! found in any letter case; empty where the path holds neither.
    QStringList segyNames;
    //! The ".cal" file of each card.
    QStringList calNames;

    //! segyNames from cfbNames.
    void composeSegyFiles();
    //! calNames from cfbNames and customizedStr: the path without its last four characters,
    //! "_" and the custom string when it holds more than blanks, then ".cal".
    void composeOutputFiles();
    //! The SEG-Y name of one compact path.
    static QString segyNameOf(const QString &cfbName);
};

#endif
