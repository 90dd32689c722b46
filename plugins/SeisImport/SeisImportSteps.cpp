/*
 * Runs the early steps of a conversion card on its records, writing to the report. readLayout
 * checks the sample format, the trace count and the sampling, and fills card.timing. findFfidRuns
 * fills card.runs from the index file. prepareGeometry reuses or builds the ".geo" file and reads
 * its source and receiver tables and gi. The geometry steps check the tables against card.runs, so
 * findFfidRuns must run before them. A step that gives up writes its error through report.skipCard
 * and returns false or Skipped; a raised stop flag turns a geometry build into Stopped.
 */
#include "SeisImportSteps.h"

#include "OryxSampleCodec.h"
#include "OryxSegy.h"
#include "SeisImportReport.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

bool SeisImportSteps::readLayout(const OryxSegy &segy, int samRateIndex, SeisImportCard &card,
                                 SeisImportReport &report)
{
    // The decoders would read any other code as 8-bit integers.
    if (!OryxSampleCodec::isReadable(segy.formatCode())) {
        report.skipCard(
            tr("Error: the sample format code %1 is not supported!").arg(segy.formatCode()));
        return false;
    }
    // A trace needs at least two samples, since the trace length is (samples - 1) x interval. A
    // zero interval would give outputInterval a zero step to divide by.
    if (segy.totalTraces() <= 0 || segy.trSamples() < 2 || segy.samInterval() <= 0) {
        report.skipCard(tr("Error: the file holds no trace that can be read: %1")
                            .arg(card.segyName));
        return false;
    }
    // Example: 2000 us and 1501 samples give a trace length of 3000 ms. A chosen 3 ms becomes
    // outDt 2, because step = 2000 / gcd(2000, 1000) = 2 and 3 / 2 x 2 = 2.
    card.timing = SeisImportTiming::of(segy.samInterval(), segy.trSamples(), samRateIndex);
    if (!card.timing.fitsYdf()) {
        report.skipCard(tr("Error: the sample interval or the trace length does not fit a YDF"
                           " file!"));
        return false;
    }
    // The card goes on after this warning; only the output interval differs from the options.
    if (card.timing.changed()) {
        report.writeLine(QString());
        report.writeLine(tr("Warning: the sample interval of the YDF file will be set to %1 ms.")
                             .arg(card.timing.outDt));
    }
    return true;
}

SeisImportSteps::Check SeisImportSteps::unreadable(const SeisImportCard &card,
                                                   SeisImportReport &report)
{
    report.skipCard(tr("Error: fail to read the file: %1").arg(card.segyName));
    return Check::Unreadable;
}

SeisImportSteps::StepEnd SeisImportSteps::findFfidRuns(OryxSegy &segy, QFile &index,
                                                       SeisImportCard &card,
                                                       SeisImportReport &report,
                                                       const std::atomic<bool> &stop)
{
    card.runs.clear();
    // A stopped scan counts as done whatever it returned, so a stop is never reported as a read
    // failure.
    if (segy.createFFIDIndex(&index, card.runs, stop) || stop)
        return StepEnd::Done;
    report.skipCard(tr("Error: fail to read the file: %1").arg(index.fileName()));
    return StepEnd::Skipped;
}

QString SeisImportSteps::geometryWaitMessage(qint64 traces)
{
    // From one million traces on, the shorter message is used.
    return traces >= LargeGeometry ? tr("Create geometry file ......")
                                   : tr("Create geometry file, please wait ...");
}

bool SeisImportSteps::geometryMatches(const QVector<ffidIndex> &runs,
                                      const QVector<sgeo> &sources,
                                      const QVector<rgeo> &receivers)
{
    // Sources pair with runs one to one by position. Example: runs with FFIDs 5, 6, 7 and sources
    // 5, 7, 6 fail at i = 1. An empty receiver table fails as well.
    if (sources.size() != runs.size() || receivers.isEmpty())
        return false;
    for (int i = 0; i < runs.size(); ++i) {
        if (sources.at(i).ffid != runs.at(i).ffid)
            return false;
    }
    return true;
}

SeisImportSteps::StepEnd SeisImportSteps::prepareGeometry(OryxSegy &segy, SeisImportCard &card,
                                                          QObject *progress,
                                                          SeisImportReport &report,
                                                          const std::atomic<bool> &stop)
{
    const QFileInfo present(card.geometryPath());
    // An existing, non-empty file is reused as it is; readGeometry's match test refuses one that
    // belongs to other runs.
    if (!present.exists() || present.size() == 0) {
        const StepEnd created = createGeometry(segy, card, progress, report, stop);
        // Skipped or Stopped returns before any read, so the card's tables stay as they were.
        if (created != StepEnd::Done)
            return created;
    }
    return readGeometry(card, report);
}

SeisImportSteps::StepEnd SeisImportSteps::createGeometry(OryxSegy &segy, SeisImportCard &card,
                                                         QObject *progress,
                                                         SeisImportReport &report,
                                                         const std::atomic<bool> &stop)
{
    QString path = card.geometryPath();
    // An empty file left at the path is removed before the builder writes a new one.
    QFile::remove(path);
    report.writeLine(QString());
    report.writeLine(geometryWaitMessage(segy.totalTraces()));
    bool created = false;
    // This default message stands unless the builder throws, in which case the exception's text
    // replaces it.
    QString error = tr("Error: fail to create the file: %1").arg(path);
    try {
        int sources = 0;
        int groups = 0;
        created = segy.createGeometryFile(card.runs, false, true, path, &sources, &groups,
                                          progress, stop);
    } catch (const std::exception &failure) {
        error = QString::fromUtf8(failure.what());
    }
    // The stop flag is checked before the result, so a build cut short by the flag ends as Stopped
    // without a skip line.
    if (stop)
        return StepEnd::Stopped;
    if (!created) {
        report.skipCard(error);
        return StepEnd::Skipped;
    }
    return StepEnd::Done;
}

SeisImportSteps::StepEnd SeisImportSteps::readGeometry(SeisImportCard &card,
                                                       SeisImportReport &report)
{
    QString path = card.geometryPath();
    try {
        OryxSegy::readGeometry(path, card.sources, card.receivers);
    } catch (const std::exception &failure) {
        // The card keeps no table from a failed read.
        card.sources.clear();
        card.receivers.clear();
        report.skipCard(QString::fromUtf8(failure.what()));
        return StepEnd::Skipped;
    }
    // A file left from other data would have later steps index its tables by runs it
    // does not hold.
    if (!geometryMatches(card.runs, card.sources, card.receivers)) {
        card.sources.clear();
        card.receivers.clear();
        report.skipCard(tr("Error: the geometry file does not match the SEGY file: %1").arg(path));
        return StepEnd::Skipped;
    }
    // The group interval, cut to an int, becomes the starting offset bin of the time-gate grid
    // (see SeisImportTimeGate::frameOf).
    card.gi = int(OryxSegy::groupInterval(card.receivers));
    return StepEnd::Done;
}
