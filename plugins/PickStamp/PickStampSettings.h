#ifndef PICKSTAMPSETTINGS_H
#define PICKSTAMPSETTINGS_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

//! The options of the header stamping, filled and stored by its dialog and copied whole by
//! its job. Card i pairs fbNames[i] with segyNames[i].
struct PickStampSettings
{
    //! 1-based position in the 240-byte trace header of the word's first byte; 201 to 237.
    qint32 startByte = 237;
    //! Fills every trace's word with nullFBValue first, where the picks do not cover the
    //! file shot for shot.
    bool clearHeader = true;
    //! Written where a trace has no usable time; -9999 to 0.
    qint32 nullFBValue = -9999;
    //! Writes nullFBValue for records whose status byte is not 1.
    bool setFBZero = false;
    QStringList fbNames;
    QStringList segyNames;

    //! Pads the shorter list with empty names, so that every card has both names.
    void padCards();
};

#endif
