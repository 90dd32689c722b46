#ifndef SEISSUMMARYINFO_H
#define SEISSUMMARYINFO_H

#include <QCoreApplication>
#include <QString>

//! The texts of the SEG-Y summary, worked out from the file's size and its binary-header
//! values, without widgets. Counts are grouped by the current locale.
class SeisSummaryInfo
{
    Q_DECLARE_TR_FUNCTIONS(SeisSummaryInfo)

public:
    qint64 fileSize = 0;
    int formatCode = 0;
    //! Microseconds.
    int sampleInterval = 0;
    int samplesPerTrace = 0;

    //! "<value> <unit> (<exact> bytes) ": the value with two decimals in the largest of KB,
    //! MB, GB and TB it exceeds 1024 of, else the exact count in Bytes.
    QString sizeText() const;
    //! The text of the format code; empty for a code without one.
    QString formatText() const;
    QString intervalText() const;
    //! From the first to the last sample, in whole ms; 0 ms without a second sample.
    QString traceLengthText() const;
    //! Whole traces after the 3600 header bytes; 0 for a shorter file or traces without size.
    QString tracesText() const;

    //! Bytes of one sample of a code; 0 for a code without a row.
    static int bytesPerSample(int formatCode);
    qint64 traces() const;
};

#endif
