#ifndef PICKSTAMPJOB_H
#define PICKSTAMPJOB_H

#include "PickStampSettings.h"
#include "ToolSegyJob.h"

#include <atomic>
#include <vector>

class OryxCAL;
class OryxFileMapping;
class OryxSegy;
class QFile;

//! Writes the first-break times of first-break files into one 4-byte word of the trace
//! headers of their SEG-Y files, in place, card by card; every step goes to the log
//! "PickStamp".
//!
//! A card's SEG-Y file is locked while the card runs, and nothing is stored into it until
//! every record is known to fit it: within the header's record count, naming a trace of the
//! file whose index record holds the record's FFID. The changed pages reach the disk before
//! the lock goes; a file that was changed only in part says so in the log.
class PickStampJob : public ToolSegyJob
{
    Q_OBJECT

public:
    //! Copies the settings; names the task after the first first-break file.
    explicit PickStampJob(const PickStampSettings &settings, QObject *parent = nullptr);
    ~PickStampJob() override;

    QString logName() const override;

    //! Passes of at least this many traces or records report "__10%" to "__100%".
    static constexpr qint64 ProgressLineItems = 1000000;

    //! One card: matches the shots, checks that the records fit the SEG-Y file, clears the
    //! word when asked and needed, stores each record's time and syncs the file. Writes its
    //! own error lines; false when the card was refused, failed or stopped.
    bool stampFirstBreaks(QFile &segyFile, QFile &indexFile, QFile &fbFile, OryxSegy &segy,
                          OryxCAL &cal, int startByte, bool clearHeader, bool setFBZero,
                          qint32 nullFBValue, const std::atomic<bool> &stop);

protected:
    //! True in every case, also after a stop; the stop alone ends the job Aborted.
    bool doWork(const std::atomic<bool> &stop) override;
    void handleResults(int failed) override;

private:
    //! The first-break records as the passes use them, in file order.
    struct Records
    {
        std::vector<qint32> traces;
        std::vector<qint32> times;
        std::vector<quint8> status;
    };
    enum class Readout { Ready, Refused, Stopped };

    void writeReport();
    //! Steps of one card up to the stamping; false when the stop ends the card loop.
    bool runCard(int index, const std::atomic<bool> &stop);
    //! The number of first-break shots that the SEG-Y file holds; -1 when stopped, or when
    //! the index could not be read (the card refused).
    int matchShots(QFile &indexFile, OryxSegy &segy, OryxCAL &cal, int &fbShots,
                   const std::atomic<bool> &stop);
    //! Reads the first N records after checking them against the index.
    Readout readRecords(QFile &fbFile, QFile &indexFile, qint64 traces, qint64 count,
                        int startByte, qint32 nullValue, Records &records,
                        const std::atomic<bool> &stop);
    //! Both passes into the mapped trace area; m_stored tells whether any word was stored.
    //! They end early once the area lost pages (the file cut short by another program).
    void storeWords(const OryxFileMapping &area, qint64 traces, int trBytes, int startByte,
                    bool clear, bool setFBZero, qint32 nullFBValue, const Records &records,
                    const std::atomic<bool> &stop);
    //! "__p%" before item \a item of a pass of \a count items, every tenth of the pass.
    void passPercent(qint64 item, qint64 count, qint64 &mark, int &percent);
    //! The error line of a refused card and "The present job will be skipped.".
    void refuse(const QString &error);

    PickStampSettings m_settings;
    bool m_stored = false;
    bool m_warned = false;
};

#endif
