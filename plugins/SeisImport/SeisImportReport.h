#ifndef SEISIMPORTREPORT_H
#define SEISIMPORTREPORT_H

#include <QString>

//! Where the steps of a conversion card write their report lines: the job in the program, a
//! recorder in the tests.
class SeisImportReport
{
public:
    virtual ~SeisImportReport() = default;

    virtual void writeLine(const QString &line) = 0;
    //! The error line, then "The present job will be skipped!".
    virtual void skipCard(const QString &error) = 0;
};

#endif
