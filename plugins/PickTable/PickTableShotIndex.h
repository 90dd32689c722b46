#ifndef PICKTABLESHOTINDEX_H
#define PICKTABLESHOTINDEX_H

#include "OryxRecords.h"

#include <QFile>
#include <QVector>

#include <functional>

//! The shot index of a first-break file: one entry a run of consecutive records with one
//! FFID, in file order. Reads the 16-byte header (values beyond the end of a short file are
//! 0) and the FFID word of each whole record, through a block of records read at once. No
//! widgets: the dialog shows the boxes and the progress.
class PickTableShotIndex
{
public:
    static constexpr int HeaderBytes = 16;
    static constexpr int RecordBytes = 84;

    //! Called with each new percentage up to 100; it moves at most one point a new shot.
    using Progress = std::function<void(int percent)>;

    //! Opens \a fbName read-only and reads its header; false when it cannot be opened.
    bool open(const QString &fbName);

    qint32 headerCount() const { return m_header[0]; }
    qint32 polarity() const { return m_header[1]; }
    qint32 minOff() const { return m_header[2]; }
    qint32 maxOff() const { return m_header[3]; }
    //! Whole records present, in 64-bit arithmetic and rounded toward zero.
    qint32 records() const { return m_records; }
    //! The header names another count than the records present.
    bool incomplete() const { return headerCount() != m_records; }

    //! The runs; a file without records gives one run of FFID 0 from 0 to -1.
    QVector<ffidIndex> scan(const Progress &progress);

    //! The \a count records of \a fbName from record \a first (0-based) on, 84 bytes each;
    //! those the file no longer holds (it became unreadable or shorter) are zeros.
    static QByteArray shotRecords(const QString &fbName, int first, int count);

private:
    qint32 ffidAt(qint64 record);

    //! Records read at once (1.3 MB).
    static constexpr int BlockRecords = 16384;

    QFile m_file;
    QByteArray m_block;
    qint64 m_blockFirst = 0;
    qint64 m_blockRecords = 0;
    qint32 m_header[4] = {};
    qint32 m_records = 0;
};

#endif
