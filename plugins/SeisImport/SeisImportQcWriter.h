#ifndef SEISIMPORTQCWRITER_H
#define SEISIMPORTQCWRITER_H

#include "SeisImportCard.h"

#include <QCoreApplication>

class SeisImportReport;

//! The conversion's per-trace results as first-break files, for checking its first-break
//! estimates in the first-break tools: a 16-byte header (count, polarity 1, the offset range)
//! and one 84-byte record a written trace. No conversion step calls them.
class SeisImportQcWriter
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportQcWriter)

public:
    //! A calibrated file of the traces with snr 20 or more: status 2, first word 1, second
    //! word \a perMetre at offset - \a minOffset.
    static void writeQcCalFile(SeisImportReport &report, const QVector<sgeo> &sources,
                               const QVector<rgeo> &receivers, const QVector<trHdryd> &records,
                               const QVector<int> &perMetre, int minOffset, int maxOffset,
                               const QString &fileName);
    //! A calibrated file of every trace: status 2, words 1 and 0.
    static void writeQcCalFile(SeisImportReport &report, const QVector<sgeo> &sources,
                               const QVector<rgeo> &receivers, const QVector<trHdryd> &records,
                               int minOffset, int maxOffset, const QString &fileName);
    //! A first-break file of every trace: status 1, or 2 below \a snrThreshold; words 0.
    static void writeQcCalFile(SeisImportReport &report, const QVector<sgeo> &sources,
                               const QVector<rgeo> &receivers, const QVector<trHdryd> &records,
                               int minOffset, int maxOffset, int snrThreshold,
                               const QString &fileName);

    //! The record of \a records[index]: its source's and receiver's fields, trace number,
    //! first-break time and 1-based position; status and the two words are the caller's.
    static calRec qcRecord(const QVector<sgeo> &sources, const QVector<rgeo> &receivers,
                           const QVector<trHdryd> &records, int index);
};

#endif
