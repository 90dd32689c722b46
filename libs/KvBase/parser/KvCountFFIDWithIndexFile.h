#ifndef KVCOUNTFFIDWITHINDEXFILE_H
#define KVCOUNTFFIDWITHINDEXFILE_H

#include "KvCountFFIDJob.h"

//! FFID runs of a SEG-Y index file; positions are record indexes, that is 0-based SEG-Y trace
//! indexes. ffidMapper() and orderFFIDs() give one entry each.
class KVBASE_EXPORT KvCountFFIDWithIndexFile : public KvCountFFIDJob
{
    Q_OBJECT

public:
    explicit KvCountFFIDWithIndexFile(const QString &fileName);
    ~KvCountFFIDWithIndexFile() override;

    QVector<QVector<int>> orderFFIDs() const override;
    QVector<RunMap> ffidMapper() const override;

protected:
    void doWork() override;

private:
    class KvCountFFIDWithIndexFilePrivate;
    KvCountFFIDWithIndexFilePrivate *d;
};

#endif
