#ifndef KVSHRUNKFILE_H
#define KVSHRUNKFILE_H

#include <QFile>

//! A file that still gives the size it had before another program cut it short: whoever
//! checks its size and then maps or reads it meets the cut only while reading, as when the
//! cut comes between the check and the read.
class KvShrunkFile : public QFile
{
public:
    KvShrunkFile(const QString &name, qint64 sizeBefore)
        : QFile(name)
        , m_sizeBefore(sizeBefore)
    {
    }

    qint64 size() const override { return m_sizeBefore; }

private:
    qint64 m_sizeBefore;
};

#endif
