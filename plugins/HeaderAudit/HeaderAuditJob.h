#ifndef HEADERAUDITJOB_H
#define HEADERAUDITJOB_H

#include "HeaderAuditSettings.h"
#include "OryxRecords.h"
#include "ToolSegyJob.h"

#include <QVector>

#include <atomic>

class OryxSegy;
class QFile;

//! Checks the trace headers of SEG-Y files, one card a file: repeated shots, repeated
//! traces at one receiver within a shot, and each trace's values against the plausibility
//! table of OryxHeaderRules, with the source values that must agree within a shot. It
//! writes its findings into its report and changes no file; the only file it may create is
//! a missing SEG-Y index. Every check runs whatever the earlier ones found, except that a
//! file that cannot be read whole (cut short by another program while it is read) ends its
//! card.
class HeaderAuditJob : public ToolSegyJob
{
    Q_OBJECT

public:
    explicit HeaderAuditJob(const HeaderAuditSettings &settings, QObject *parent = nullptr);
    ~HeaderAuditJob() override;

    QString logName() const override;
    const HeaderAuditSettings &settings() const { return m_settings; }

public slots:
    //! "__%1%". The index writer's two-value reports do not reach it.
    void progress(int proValue);

protected:
    bool doWork(const std::atomic<bool> &stop) override;

    //! Reports every later run whose FFID an earlier run has, once for each earlier run.
    //! True when no FFID repeats.
    bool checkRedundantShots(const QVector<ffidIndex> &runs, const std::atomic<bool> &stop);
    //! Reports each trace whose receiver key (receiver line and station words, or the
    //! station word alone when the line's position lies above the header) an earlier trace
    //! of its shot has. With \a limitMsg, ends once more than \a limitMsgNum lines were
    //! written. True when no trace repeats.
    bool checkRedundantTraces(QFile &segyFile, OryxSegy &segy, const QVector<ffidIndex> &runs,
                              int trBytes, const bool &limitMsg, const int &limitMsgNum,
                              const std::atomic<bool> &stop);
    //! Checks each trace's values, then each later trace's source values against the
    //! shot's first trace, reading a run's headers a block at a time. With \a limitMsg, ends
    //! after the trace whose counted lines reached \a limitMsgNum. False when the stop ended
    //! it or the file could not be read.
    bool checkTraceHeaders(QFile &segyFile, OryxSegy &segy, QVector<ffidIndex> runs,
                           const bool &limitMsg, const int &limitMsgNum,
                           const std::atomic<bool> &stop);

private:
    CardEnd runCard(int card, const std::atomic<bool> &stop);
    void writeHeadBlocks();
    //! The value checks of one trace (shot number \a shotNo, trace number \a traceNo):
    //! their lines, and the count that the message limit counts.
    int checkValues(const fbRec &rec, int shotNo, int traceNo);
    //! A later trace's source values against the shot's first trace's.
    int checkSourceValues(const fbRec &first, const fbRec &rec, int traceNo);
    //! The headers of \a count traces from trace \a first into \a block; false, with the
    //! read failure reported, when they cannot be read whole, or when the stop was raised.
    bool readHeaders(QFile &segyFile, OryxSegy &segy, qint64 first, qint64 count,
                     QVector<fbRec> &block, const std::atomic<bool> &stop);
    //! "Error: fail to read the file: %1" and the card's end: the check ends without a
    //! verdict.
    void readFailed(const OryxSegy &segy);

    HeaderAuditSettings m_settings;
    //! Raised by readFailed for the card that runs.
    bool m_readFailed = false;
};

#endif
