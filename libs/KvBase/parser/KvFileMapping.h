#ifndef KVFILEMAPPING_H
#define KVFILEMAPPING_H

#include "KvBaseGlobal.h"

#include <QtGlobal>

class QFile;

//! A read-only memory mapping of part of an open file, unmapped on destruction.
//!
//! Nothing is mapped (data() is null) when the part is empty or does not lie wholly inside the
//! file, or when the system refuses the mapping. The file must outlive the object; one file's
//! mappings are made and released on one thread.
class KVBASE_EXPORT KvFileMapping
{
public:
    KvFileMapping(QFile &file, qint64 offset, qint64 size);
    ~KvFileMapping();
    KvFileMapping(const KvFileMapping &) = delete;
    KvFileMapping &operator=(const KvFileMapping &) = delete;

    const char *data() const { return reinterpret_cast<const char *>(m_data); }
    qint64 size() const { return m_data ? m_size : 0; }

private:
    QFile &m_file;
    uchar *m_data = nullptr;
    qint64 m_size = 0;
};

#endif
