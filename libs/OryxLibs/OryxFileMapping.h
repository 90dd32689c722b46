#ifndef ORYXFILEMAPPING_H
#define ORYXFILEMAPPING_H

#include "OryxLibsGlobal.h"

#include <QFile>

//! A region of a file mapped for the time of one call; data() is null when it could not be.
//!
//! QFile maps beyond the end of a file without complaint (and touching such pages kills the
//! process), so the region is checked against the file's size first. The file may still be
//! cut short by another program while the region is read: the region is watched
//! (OryxPlatform::watchMapping), so that the lost bytes read as zeros instead, and intact()
//! turns false. A pass checks intact() before it trusts what it read, and before it reports
//! anything that it drew from bytes read since its last check; at its end, and a writer after
//! its sync, so that a cut that came meanwhile is seen wherever it fell.
class ORYXLIBS_EXPORT OryxFileMapping
{
public:
    OryxFileMapping(QFile *file, qint64 offset, qint64 size);
    ~OryxFileMapping();
    OryxFileMapping(const OryxFileMapping &) = delete;
    OryxFileMapping &operator=(const OryxFileMapping &) = delete;

    QFile *file() const { return m_file; }
    const char *data() const { return reinterpret_cast<const char *>(m_data); }
    //! The same bytes to store into, for a file open for writing; null otherwise. Stores
    //! after the file was cut short reach nothing.
    uchar *writableData() const { return m_writable ? m_data : nullptr; }
    //! False once part of the region was lost while mapped, so that some bytes read since
    //! were zeros in its place, or stores reached nothing: a page of it faulted, or the file
    //! now ends before the region does (a cut inside the region's last page raises no
    //! fault). True for a region that was never mapped. Safe on any thread.
    bool intact() const;

private:
    QFile *m_file;
    uchar *m_data = nullptr;
    bool m_writable = false;
    int m_watch = -1;
    // Taken at construction, so that intact() asks the system, never the QFile; -1 for
    // bytes without a file of the system behind them (a resource), which no program cuts.
    int m_handle = -1;
    qint64 m_end = 0;
};

#endif
