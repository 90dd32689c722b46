#ifndef TRACEWRITERSETTINGS_H
#define TRACEWRITERSETTINGS_H

#include <QString>
#include <QStringList>

//! The options of the SEG-Y subset writer, shared by its dialog and, as a copy, its job.
//! Entry i of the two lists belongs to job card i; outputFileNames is never stored but
//! composed again from the inputs and the custom string.
struct TraceWriterSettings
{
    int fileNum = 0;
    //! Input SEG-Y paths, "/" as separator.
    QStringList inputFileNames;
    QStringList outputFileNames;
    //! Marks the output names; blanks are removed from the names.
    QString customizedStr = QStringLiteral("oneSam");
    //! Output trace length in ms when trimTrace is set; 0 keeps one sample.
    int outLength = 0;
    //! Offset window in m, by magnitude: minOffset <= |offset| < maxOffset; both 0, no limit.
    int minOffset = 0;
    int maxOffset = 0;
    bool allShots = true;
    //! Shot sequence numbers (the place of a shot in the file, from 1), never FFIDs.
    int startShotNo = 1;
    int endShotNo = 100;
    int shotIncrement = 1;
    bool trimTrace = true;
    bool resample = false;
    //! 0 to 4: 1000, 2000, 4000, 8000 and 16000 microseconds.
    int outIntIndex = 2;

    //! The interval of an outIntIndex in microseconds; 4000 for any index outside 0 to 4.
    static int outputInterval(int index);

    //! outputFileNames from inputFileNames and customizedStr.
    void composeOutputFiles();
    //! The output name of one input: the name without its extension, outputSuffix, then the
    //! extension, which keeps its letter case.
    static QString outputNameOf(const QString &input, const QString &customizedStr);
    //! The name less ".sgy" (any letter case), or else less its last five characters.
    static QString stripExtension(const QString &name);
    //! "_" and the custom string without blanks; empty when nothing is left.
    static QString outputSuffix(const QString &customizedStr);
};

#endif
