#ifndef PICKWRITERSETTINGS_H
#define PICKWRITERSETTINGS_H

#include <QString>
#include <QStringList>

//! The options of the first-break text export, filled and stored by its dialog and copied
//! whole by its job. Entry i of txtNames is the output of entry i of fbNames.
struct PickWriterSettings
{
    //! Joins split station numbers again (line * factor + station) where the trace-header
    //! definition puts a line beyond the 240-byte header.
    bool initStation = true;
    //! Writes error first breaks (status above 1) as nullFB.
    bool zeroFB = false;
    //! "\n" line ends when set, else "\r\n".
    bool unixText = true;
    //! Written as the time of an invalid first break; -9999 to 0.
    qint32 nullFB = -9999;
    //! Marks the output names; only reported by the job.
    QString customizedStr;
    //! The first-break files, "/" as separator.
    QStringList fbNames;
    QStringList txtNames;

    //! txtNames from fbNames: each path, then "_" and the custom string without its blanks
    //! when anything is left of it, then ".txt".
    void composeOutputNames();
};

#endif
