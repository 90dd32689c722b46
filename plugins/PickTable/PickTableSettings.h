#ifndef PICKTABLESETTINGS_H
#define PICKTABLESETTINGS_H

#include <QString>

//! The options of the first-break table and the facts of the file last read. Only fbName
//! and fastStep are stored, as "PickTable_PickTableDialog_<field>"; reading a file sets the
//! other five.
struct PickTableSettings
{
    QString fbName;
    //! Whole records: (file size - 16) / 84, 0 for a file shorter than 16 bytes.
    qint32 fbNum = 0;
    //! Entries of the shot index.
    qint32 shotNum = 0;
    qint32 minOff = 0;
    qint32 maxOff = 0;
    qint32 polarity = 1;
    //! Shots of one bulk step of the table.
    qint32 fastStep = 10;
};

#endif
