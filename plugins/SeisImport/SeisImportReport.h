#ifndef SEISIMPORTREPORT_H
#define SEISIMPORTREPORT_H

#include <QString>
#include <QStringList>

#include <atomic>

class OryxSegy;
class QFile;
class QObject;

//! Where the steps of a conversion card write their report lines, and what of the job they
//! use besides: the job in the program, a recorder in the tests.
class SeisImportReport
{
public:
    virtual ~SeisImportReport() = default;

    virtual void writeLine(const QString &line) = 0;
    //! The error line, then "The present job will be skipped!".
    virtual void skipCard(const QString &error) = 0;
    //! "__%1%" of the current card.
    virtual void writePercent(int percent);
    //! A block of name/value pairs, alternating; here one "name: value" line a pair.
    virtual void writePairs(const QStringList &pairs);
    //! The receiver of the library's one-value progress reports, or none.
    virtual QObject *progressReceiver() { return nullptr; }
    //! Builds "<SEG-Y path>.index" when it is missing or short and opens it read-only into
    //! \a index; false when the card cannot go on (after a stop, \a stop tells). This one
    //! builds it without a word and skips the card when it cannot be built or opened.
    virtual bool openIndex(OryxSegy &segy, QFile &index, const std::atomic<bool> &stop);
};

#endif
