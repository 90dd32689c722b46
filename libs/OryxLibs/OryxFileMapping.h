#ifndef ORYXFILEMAPPING_H
#define ORYXFILEMAPPING_H

#include <QFile>

//! A region of a file mapped for the time of one call; data() is null when it could not be.
//!
//! QFile maps beyond the end of a file without complaint (and touching such pages kills the
//! process), so the region is checked against the file's size first.
class OryxFileMapping
{
public:
    OryxFileMapping(QFile *file, qint64 offset, qint64 size)
        : m_file(file)
    {
        if (file && offset >= 0 && size > 0 && size <= file->size() - offset)
            m_data = file->map(offset, size);
    }
    ~OryxFileMapping()
    {
        if (m_data)
            m_file->unmap(m_data);
    }
    OryxFileMapping(const OryxFileMapping &) = delete;
    OryxFileMapping &operator=(const OryxFileMapping &) = delete;

    const char *data() const { return reinterpret_cast<const char *>(m_data); }

private:
    QFile *m_file;
    uchar *m_data = nullptr;
};

#endif
