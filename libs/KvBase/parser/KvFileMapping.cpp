/*
 * Maps part of an open QFile, widened to large-page bounds on request, and watches the mapping so
 * that intact() can report a cut made while it is held.
 */
#include "KvFileMapping.h"

#include "KvPlatform.h"
#include "OryxPlatform.h"

#include <QFile>

KvFileMapping::KvFileMapping(QFile &file, qint64 offset, qint64 size, Reach reach)
    : m_file(file)
    , m_size(size)
{
    const qint64 fileSize = file.size();
    // Written as size > fileSize - offset so that a huge size cannot overflow offset + size; a
    // refused part leaves every pointer null.
    if (offset < 0 || size <= 0 || !file.isOpen() || size > fileSize - offset)
        return;
    qint64 first = offset;
    qint64 end = offset + size;
    const qint64 large = reach == LargePages ? KvPlatform::largePageBytes() : 0;
    if (large > 0) {
        // Example with a 100-byte large page: offset 250 and size 100 map bytes 200 to 400,
        // clipped to the file's end, and data() points 50 bytes into the mapping.
        first -= first % large;
        end = qMin(fileSize, end + (large - end % large) % large);
    }
    m_mapped = file.map(first, end - first);
    if (!m_mapped)
        return;
    m_data = m_mapped + (offset - first);
    m_handle = file.handle();
    m_end = offset + size;
    m_watch = OryxPlatform::watchMapping(m_mapped, end - first, false);
}

KvFileMapping::~KvFileMapping()
{
    if (!m_mapped)
        return;
    OryxPlatform::unwatchMapping(m_watch);
    m_file.unmap(m_mapped);
}

bool KvFileMapping::intact() const
{
    // The end of the part asked for: a cut after it, inside the pages taken in around it,
    // loses nothing that is read.
    return !m_data
           || (!OryxPlatform::mappingCut(m_watch)
               && (m_handle < 0 || OryxPlatform::fileReaches(m_handle, m_end)));
}
