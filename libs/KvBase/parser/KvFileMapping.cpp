#include "KvFileMapping.h"

#include <QFile>

KvFileMapping::KvFileMapping(QFile &file, qint64 offset, qint64 size)
    : m_file(file)
    , m_size(size)
{
    if (offset < 0 || size <= 0 || !file.isOpen() || size > file.size() - offset)
        return;
    m_data = file.map(offset, size);
}

KvFileMapping::~KvFileMapping()
{
    if (m_data)
        m_file.unmap(m_data);
}
