#ifndef SEISLOCKJOB_H
#define SEISLOCKJOB_H

#include "SeisLockSettings.h"
#include "SeisLockTransform.h"
#include "ToolSegyJob.h"

#include <atomic>

class OryxSegy;
class QFile;

//! Writes, for each input SEG-Y file (a card), a copy beside it whose source and group
//! coordinates are shifted and rotated, with a copy of the input's index. Everything else is
//! copied unchanged. Shift and angle come from the system's random source, once per second
//! of the clock, and are kept nowhere: the job's time lines are all that names that second.
//! An output and its index appear only complete; no output takes the place of an input.
//! Neither inputs nor outputs are locked.
class SeisLockJob : public ToolSegyJob
{
    Q_OBJECT

public:
    explicit SeisLockJob(const SeisLockSettings &settings, QObject *parent = nullptr);
    ~SeisLockJob() override;

    QString logName() const override;

protected:
    bool doWork(const std::atomic<bool> &stop) override;
    void handleResults(int failed) override;

    //! The transform of one input: shift and angle of the current second (drawn on its
    //! first use), about the input's first source. False when that point has no int32.
    bool drawTransformParameters(OryxSegy &segy);

private:
    CardEnd runCard(int card, const std::atomic<bool> &stop);
    //! Whether the headers of the checked shot are sound; the check's lines are written.
    bool checkHeader(OryxSegy &segy, const QVector<ffidIndex> &runs);
    CardEnd writeOutput(int card, QFile &input, OryxSegy &segy, QFile &index,
                        const std::atomic<bool> &stop);
    Head head() const;
    static QString fitError();

    SeisLockSettings m_settings;
    SeisLockTransform m_transform;
    //! The second of the clock whose shift and angle were drawn, and what was drawn.
    qint64 m_drawnSecond = -1;
    qint32 m_shiftX = 0;
    qint32 m_shiftY = 0;
    qint32 m_angleDegrees = 0;
};

#endif
