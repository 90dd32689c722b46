/*
 * Default report behaviour for the job and test recorders: percentage and pair lines go through
 * writeLine, and openIndex makes sure "<SEG-Y>.index" exists before opening it read-only.
 */
#include "SeisImportReport.h"

#include "OryxSegy.h"

#include <QCoreApplication>
#include <QFile>

void SeisImportReport::writePercent(int percent)
{
    writeLine(QStringLiteral("__%1%").arg(percent));
}

void SeisImportReport::writePairs(const QStringList &pairs)
{
    // A trailing name without a value is dropped.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        writeLine(pairs.at(i) + QStringLiteral(": ") + pairs.at(i + 1));
}

bool SeisImportReport::openIndex(OryxSegy &segy, QFile &index, const std::atomic<bool> &stop)
{
    QString path = segy.segyName() + QStringLiteral(".index");
    // The index is built only when segy reports none; a stop during the build returns false
    // without a skip line, so the caller can tell a stop from a failure.
    if (!segy.indexExist() && !segy.createSegyIndexFile(path, nullptr, stop)) {
        if (stop)
            return false;
        if (segy.readFailed())
            skipCard(QCoreApplication::translate("SeisImportSteps",
                                                 "Error: fail to read the file: %1")
                         .arg(segy.segyName()));
        else
            skipCard(QCoreApplication::translate("SeisImportSteps",
                                                 "Error: fail to create the file: %1")
                         .arg(path));
        return false;
    }
    index.setFileName(path);
    if (!index.open(QIODevice::ReadOnly)) {
        skipCard(QCoreApplication::translate("SeisImportSteps", "Error: fail to open the file: %1")
                     .arg(path));
        return false;
    }
    return true;
}
