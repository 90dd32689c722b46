#ifndef KVFILEMAPPING_H
#define KVFILEMAPPING_H

#include "KvBaseGlobal.h"

#include <QtGlobal>

class QFile;

//! A read-only memory mapping of part of an open file, unmapped on destruction.
//!
//! Nothing is mapped (data() is null) when the part is empty or does not lie wholly inside the
//! file, or when the system refuses the mapping. The file must outlive the object; one file's
//! mappings are made and released on one thread. Another program may still cut the file
//! short while it is mapped: the mapping is watched (see OryxFileMapping), its lost bytes
//! read as zeros, and intact() turns false; a reader checks it before trusting what it read,
//! and at the end of its pass.
class KVBASE_EXPORT KvFileMapping
{
public:
    //! How much of the file the mapping takes in around the part asked for.
    enum Reach {
        //! The part alone.
        PartOnly,
        //! The part widened to the large pages around it (KvPlatform::largePageBytes), within
        //! the file: for passes over big parts of a file. Where the page cache holds the file
        //! in large pieces, each is then mapped with one page-table entry instead of one
        //! fault and one entry a small page, which costs microseconds each on a virtual
        //! machine.
        LargePages
    };

    KvFileMapping(QFile &file, qint64 offset, qint64 size, Reach reach = PartOnly);
    ~KvFileMapping();
    KvFileMapping(const KvFileMapping &) = delete;
    KvFileMapping &operator=(const KvFileMapping &) = delete;

    //! The first byte of the part asked for.
    const char *data() const { return reinterpret_cast<const char *>(m_data); }
    //! The size of the part asked for.
    qint64 size() const { return m_data ? m_size : 0; }
    //! False once part of the mapping was lost while mapped, or the file now ends before the
    //! part asked for does (a cut inside its last page raises no fault); true for one never
    //! mapped. Safe on any thread.
    bool intact() const;

private:
    QFile &m_file;
    uchar *m_mapped = nullptr;
    uchar *m_data = nullptr;
    qint64 m_size = 0;
    int m_watch = -1;
    // Taken at construction, so that intact() asks the system, never the QFile; -1 for
    // bytes without a file of the system behind them (a resource), which no program cuts.
    int m_handle = -1;
    qint64 m_end = 0;
};

#endif
