#ifndef PICKADJUSTJOB_H
#define PICKADJUSTJOB_H

#include "PickAdjustSettings.h"
#include "ToolJob.h"

#include <atomic>

class OryxSegy;
class QFile;
class QFileDevice;

//! Calibrates compact first breaks: one card a compact file (".cfb"), whose picks are moved
//! to the largest amplitude (or, for negative polarity, the most negative one) of their SEG-Y
//! trace within one picking interval, and written with the trace's header words as a ".cal"
//! file. A card's output appears only complete: a stopped or failed card keeps an older file
//! of that name as it was. Needs the SEG-Y file's ".index" beside it, but reads nothing of it.
class PickAdjustJob : public ToolJob
{
    Q_OBJECT

public:
    //! Output records gathered for one write.
    static constexpr int BufferRecords = 2000000;
    //! Cards of at least this many records write percentage lines.
    static constexpr int LargeCard = 500000;

    explicit PickAdjustJob(const PickAdjustSettings &settings, QObject *parent = nullptr);
    ~PickAdjustJob() override;

    QString logName() const override;

    //! The search window's half-width in samples: picking interval / sample interval, both
    //! in microseconds, truncated; 0 for an interval that is not positive.
    static int windowRatio(int pickingIntervalUs, int sampleIntervalUs);

protected:
    bool doWork(const std::atomic<bool> &stop) override;

    //! Writes the \a fbNum records of one card to \a output, after its header. False, with
    //! its error line written, when the records cannot be read, a pick's trace is not in the
    //! SEG-Y file, the trace data cannot be mapped or a write fails; true also when \a stop
    //! ended it.
    bool calibrate(QFile &cfb, qint32 fbNum, qint32 pickPol, qint16 sampleRate, OryxSegy &segy,
                   QFile &segyFile, QFileDevice &output, const std::atomic<bool> &stop);

private:
    CardEnd runCard(int card, const std::atomic<bool> &stop);
    //! What the output of \a card may not be, links followed: every compact and SEG-Y input
    //! of the job, a SEG-Y input's index, and the outputs of the cards before it.
    QStringList takenBefore(int card) const;
    Head head() const;

    PickAdjustSettings m_settings;
};

#endif
