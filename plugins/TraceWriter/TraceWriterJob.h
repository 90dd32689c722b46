#ifndef TRACEWRITERJOB_H
#define TRACEWRITERJOB_H

#include "TraceWriterSettings.h"
#include "TraceWriterSubset.h"
#include "ToolSegyJob.h"

#include <atomic>

class OryxSegy;
class QFile;
class QFileDevice;

//! Writes SEG-Y subsets: one card an input file, whose chosen shots and offsets are written,
//! trimmed and decimated, with their traces numbered from 1, to the card's output beside it,
//! together with the output's index. Samples are copied as raw bytes. An output and its
//! index appear only complete: a stopped or failed card keeps older files of their names,
//! and no output ever takes the place of an input.
class TraceWriterJob : public ToolSegyJob
{
    Q_OBJECT

public:
    explicit TraceWriterJob(const TraceWriterSettings &settings, QObject *parent = nullptr);
    ~TraceWriterJob() override;

    QString logName() const override;

protected:
    bool doWork(const std::atomic<bool> &stop) override;
    void handleResults(int failed) override;

    //! Selects the traces of one input and writes the output's index. False, with the error
    //! line written, when the shot range starts beyond the last shot or the index cannot be
    //! read; true also when \a stop ended it.
    bool createOutputIndex(const QVector<ffidIndex> &runs, QFile &inputIndex,
                           QFileDevice &outputIndex, int &shots, std::vector<qint32> &records,
                           const std::atomic<bool> &stop);

private:
    CardEnd runCard(int card, const std::atomic<bool> &stop);
    CardEnd writeOutput(int card, QFile &input, OryxSegy &segy, QFile &index,
                        const QVector<ffidIndex> &runs, const std::atomic<bool> &stop);
    Head head() const;
    QStringList settingsPairs() const;

    TraceWriterSettings m_settings;
    TraceWriterSubset::Selection m_selection;
    //! Stopped during the selection: the job ends at once, without the closing lines.
    bool m_aborted = false;
};

#endif
