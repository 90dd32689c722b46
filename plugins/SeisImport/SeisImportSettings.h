#ifndef SEISIMPORTSETTINGS_H
#define SEISIMPORTSETTINGS_H

#include <QString>
#include <QStringList>

//! The options of the conversion, shared by its dialog and, as a copy, its job. All fields
//! but ydfNames are stored as project values; ydfNames is derived from the others.
struct SeisImportSettings
{
    //! The offset range in metres; both 0 means no offset limit.
    qint32 minOffset = 0;
    qint32 maxOffset = 3500;
    //! The output interval: 0 is 8 ms, 1 is 4 ms, 2 is 2 ms, 3 is 1 ms, any other 8 ms.
    qint32 samRateIndex = 0;
    //! The output samples: 1 is 2-byte integers, any other value 1-byte integers.
    qint32 ydCodeIndex = 0;
    //! Put into the output names, blanks removed.
    QString customizedStr;
    //! The input SEG-Y files, "/" as separator, in list order.
    QStringList segyNames;
    //! One output name an input, as the dialog shows them.
    QStringList ydfNames;
    bool setEncryption = false;
    bool outFullLength = false;
    bool checkHeaderFully = false;

    //! The chosen output interval in ms.
    static int chosenInterval(int samRateIndex);
    //! "_1ms", "_2ms", "_4ms" or "_8ms" for those intervals in ms; empty for any other.
    static QString intervalTag(int intervalMs);
    //! The YDF sample code: 3 for 2-byte samples, 8 for 1-byte ones.
    static int ydfCode(int ydCodeIndex);
    //! "1-byte integer" or "2-byte integer", translated.
    static QString precisionText(int ydCodeIndex);
    //! "_" and the string without its blanks, or empty when only blanks are left.
    static QString cleanCustomString(const QString &text);

    //! The output name of \a segyName with \a intervalTag: the whole input path, the offset
    //! part unless maxOffset is 0, the tags, the custom part and ".ydf".
    QString outputName(const QString &segyName, const QString &intervalTag) const;
    //! ydfNames from segyNames and the options, tagged with the chosen interval.
    void composeOutputFiles();
};

#endif
