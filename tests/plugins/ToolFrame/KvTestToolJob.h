#ifndef KVTESTTOOLJOB_H
#define KVTESTTOOLJOB_H

#include "ToolSegyJob.h"

#include <QStringList>

//! A tool job on the frame alone: one card a SEG-Y file, whose block gives the file's
//! summary, then the index step; a card with an output name then copies its input there
//! through QSaveFile, "Copy written" shown before the card ends. Its log is named
//! "TestTool".
class KvTestToolJob : public ToolSegyJob
{
    Q_OBJECT

public:
    explicit KvTestToolJob(const QStringList &segyNames, const QStringList &outputNames = {},
                           QObject *parent = nullptr);

    QString logName() const override;

protected:
    bool doWork(const std::atomic<bool> &stop) override;

private:
    CardEnd runCard(int card, const std::atomic<bool> &stop);
    CardEnd copyInput(int card, QFile &input, const std::atomic<bool> &stop);

    QStringList m_segyNames;
    QStringList m_outputNames;
};

#endif
