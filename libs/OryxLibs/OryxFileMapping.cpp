/*
 * Maps a region of a QFile only after checking it against the file's size, watches it through
 * OryxPlatform, and unmaps it on destruction. intact() combines the watch with whether the file
 * still reaches the region's end.
 */
#include "OryxFileMapping.h"

#include "OryxPlatform.h"

OryxFileMapping::OryxFileMapping(QFile *file, qint64 offset, qint64 size)
    : m_file(file)
{
    // Rejects regions that run past the end, such as offset 0 and size 100 in an 80-byte file.
    if (!file || offset < 0 || size <= 0 || size > file->size() - offset)
        return;
    m_data = file->map(offset, size);
    if (!m_data)
        return;
    m_writable = file->openMode().testFlag(QIODevice::WriteOnly);
    m_handle = file->handle();
    m_end = offset + size;
    m_watch = OryxPlatform::watchMapping(m_data, size, m_writable);
}

OryxFileMapping::~OryxFileMapping()
{
    if (!m_data)
        return;
    OryxPlatform::unwatchMapping(m_watch);
    m_file->unmap(m_data);
}

bool OryxFileMapping::intact() const
{
    return !m_data
           || (!OryxPlatform::mappingCut(m_watch)
               && (m_handle < 0 || OryxPlatform::fileReaches(m_handle, m_end)));
}
