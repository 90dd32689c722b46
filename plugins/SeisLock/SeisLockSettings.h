#ifndef SEISLOCKSETTINGS_H
#define SEISLOCKSETTINGS_H

#include <QString>
#include <QStringList>

//! The options of the coordinate transform writer, shared by its dialog and, as a copy, its
//! job. Entry i of the two lists belongs to job card i; outputFileNames is never stored but
//! composed again from the inputs, the custom string and the suffix.
struct SeisLockSettings
{
    //! The number of inputs; the dialog keeps it equal to the list's length.
    int totalFiles = 0;
    //! Input SEG-Y paths, "/" as separator.
    QStringList inputFileNames;
    QStringList outputFileNames;
    //! Marks the output names; blanks are removed from the names.
    QString customizedStr = QStringLiteral("Encrypted");
    //! 0: ".sgy", any other value ".segy".
    int suffixIndex = 0;
    //! Stored and restored only: nothing shows or reads it.
    bool isEncryption = true;

    //! outputFileNames from the first totalFiles inputs; none when totalFiles is 0.
    void composeOutputFiles();
    //! The output name of one input: the name without its extension, the custom part and
    //! the chosen suffix, in the input's folder.
    static QString outputNameOf(const QString &input, const QString &customizedStr,
                                int suffixIndex);
    //! ".sgy" for 0, ".segy" for any other index.
    static QString suffix(int suffixIndex);
};

#endif
