#ifndef SEISIMPORTSTAGEDUMP_H
#define SEISIMPORTSTAGEDUMP_H

#include <QString>

struct SeisImportCard;

//! A conversion card's working records as CSV, one line a record after a header line:
//! "<stem>-records.csv" (the selected traces), "-sources.csv", "-receivers.csv" and
//! "-traces.csv" (each SEG-Y trace's header-check flag and offset).
class SeisImportStageDump
{
public:
    static QString records(const SeisImportCard &card);
    static QString sources(const SeisImportCard &card);
    static QString receivers(const SeisImportCard &card);
    static QString traces(const SeisImportCard &card);

    //! Writes the four files into \a folder (made when missing); false when one cannot be.
    static bool write(const SeisImportCard &card, const QString &folder, const QString &stem);
    //! "<build>/artifacts/seisimport-stages", where the suites leave their dumps.
    static QString artifactsFolder();
};

#endif
