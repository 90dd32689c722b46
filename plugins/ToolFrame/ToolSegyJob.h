#ifndef TOOLSEGYJOB_H
#define TOOLSEGYJOB_H

#include "ToolJob.h"

#include <QVector>

#include <atomic>

class OryxSegy;
class QFile;
struct ffidIndex;

//! The frame of the jobs that read SEG-Y files through their index: the index step, the FFID
//! runs read from the index and the percentage reports of the file-format library's long
//! operations.
class ToolSegyJob : public ToolJob
{
    Q_OBJECT

public:
    explicit ToolSegyJob(QObject *parent = nullptr);
    ~ToolSegyJob() override;

    //! "__%1%" for the library's one-value reports (steps of 10). Invoked by name from the
    //! job's thread and queued to the job's own; the index writer's two-value reports find
    //! no method of theirs here and are dropped.
    Q_INVOKABLE void progress(int proValue);

    //! The wait message for building the index of a file of \a traces traces.
    static QString indexWaitMessage(qint64 traces);

protected:
    enum class IndexStep {
        //! The index is open for reading.
        Ready,
        //! The card gave up; the next card goes on.
        Failed,
        //! The stop flag was raised while the index was built: no further card.
        Stopped
    };

    //! Whether a failed index creation is followed by "The present job will be skipped!".
    enum class SkipLine { No, Yes };
    //! Whether an empty line comes before the error of a failed index creation.
    enum class CreateErrorLead { None, EmptyLine };

    //! Builds "<SEG-Y path>.index" unless it exists with one record a trace, then opens it
    //! read-only into \a index. An input that loses traces while they are read skips the
    //! card with "Error: fail to read the file: %1", whatever \a afterCreateError says.
    IndexStep indexStep(OryxSegy &segy, QFile &index, const std::atomic<bool> &stop,
                        SkipLine afterCreateError,
                        CreateErrorLead beforeCreateError = CreateErrorLead::None);
    //! How the card ends when the index step did not get the index ready: Stop after a
    //! stop, else Next.
    static CardEnd endOf(IndexStep step);
    //! Appends the FFID runs of the index that the index step opened to \a runs. An index
    //! that gives fewer records than its size says (cut short while read) skips the card
    //! with "Error: fail to read the file: %1" naming it: false then. A stop ends the scan
    //! early and leaves the stop to the caller's next step: true.
    bool readFfidRuns(OryxSegy &segy, QFile &index, QVector<ffidIndex> &runs,
                      const std::atomic<bool> &stop);
};

#endif
