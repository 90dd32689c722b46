#ifndef KVTESTTOOLJOB_H
#define KVTESTTOOLJOB_H

#include "ToolSegyJob.h"

#include <QStringList>

//! A tool job on the frame alone: one card a SEG-Y file, whose block gives the file's
//! summary, then the index step. Its log is named "TestTool".
class KvTestToolJob : public ToolSegyJob
{
    Q_OBJECT

public:
    explicit KvTestToolJob(const QStringList &segyNames, QObject *parent = nullptr);

    QString logName() const override;

protected:
    bool doWork(const std::atomic<bool> &stop) override;

private:
    QStringList m_segyNames;
};

#endif
