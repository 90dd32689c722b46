#ifndef KVCOUNTFFIDWITHFBFILE_H
#define KVCOUNTFFIDWITHFBFILE_H

#include "KvCountFFIDJob.h"

//! FFID runs of a first-break file, over all records and, apart, over its error first breaks
//! (status 2 or 3).
//!
//! ffidMapper() and orderFFIDs() give two entries each: all records (positions are record
//! indexes), then the error records (positions are positions in the list of error records,
//! not record indexes). Progress counts the positions of both passes.
class KVBASE_EXPORT KvCountFFIDWithFBFile : public KvCountFFIDJob
{
    Q_OBJECT

public:
    explicit KvCountFFIDWithFBFile(const QString &fileName);
    ~KvCountFFIDWithFBFile() override;

    QVector<QVector<int>> orderFFIDs() const override;
    QVector<RunMap> ffidMapper() const override;

protected:
    void doWork() override;

private:
    class KvCountFFIDWithFBFilePrivate;
    KvCountFFIDWithFBFilePrivate *d;
};

#endif
