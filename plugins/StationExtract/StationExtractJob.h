#ifndef STATIONEXTRACTJOB_H
#define STATIONEXTRACTJOB_H

#include "StationExtractSettings.h"
#include "ToolSegyJob.h"

#include <atomic>

//! Writes the geometry file of each SEG-Y file, one card a file: builds or reuses the
//! file's index, checks the headers of its first shot and has the file-format library write
//! "<path>.geo" (sources in file order, groups sorted by line and station), and on request
//! its text export "<path>.geo.txt". A card that gives up leaves the next cards to run.
class StationExtractJob : public ToolSegyJob
{
    Q_OBJECT

public:
    //! Of the first shot's check messages, at most this many reach the report.
    static constexpr int ShownCheckMessages = 20;
    //! From this many traces on, the geometry step writes its long wait message.
    static constexpr qint64 LongGeometryTraces = 1000000;

    explicit StationExtractJob(const StationExtractSettings &settings, QObject *parent = nullptr);
    ~StationExtractJob() override;

    QString logName() const override;

    //! The wait message of the geometry step for a file of \a traces traces.
    static QString geometryWaitMessage(qint64 traces);

protected:
    bool doWork(const std::atomic<bool> &stop) override;

private:
    CardEnd runCard(int card, const std::atomic<bool> &stop);
    Head head() const;
    //! The geometry file of \a card.
    QString geoNameOf(int card) const;
    //! What no output of \a card may be: every input and its index, and the outputs of the
    //! cards before it.
    QStringList takenBefore(int card) const;

    StationExtractSettings m_settings;
};

#endif
