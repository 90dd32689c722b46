#ifndef ORYXFBFILE_H
#define ORYXFBFILE_H

#include "OryxFileIo.h"
#include "OryxFileMapping.h"
#include "OryxRecords.h"

#include <QFile>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstring>

//! What the first-break and calibrated first-break readers share: the 16-byte header (record
//! count, polarity, minimum and maximum offset) and 84-byte records at 16 + 84 x i.
//!
//! Records are counted from the file's size; the header's count is only checked against it.
class OryxFBFile
{
public:
    static constexpr int HeaderBytes = 16;
    static constexpr int RecordBytes = 84;

    //! Reads the header of file (opened by the caller, not owned) and checks it.
    explicit OryxFBFile(QFile *file);

    //! Whole records in the file.
    qint64 records() const { return OryxFileIo::wholeRecords(fileSize, HeaderBytes, RecordBytes); }

    //! Record i; all zero when it is not in the file.
    template <typename Record>
    Record record(int i) const
    {
        if (!OryxFileIo::recordsInFile(fileSize, HeaderBytes, RecordBytes, i, 1))
            return Record();
        return OryxFileIo::readRecord<Record>(file, HeaderBytes + qint64(RecordBytes) * i);
    }

    //! count records from first into out (resized to count); false, with out unchanged, when
    //! they are not all in the file, and false with out zero-filled when they cannot be mapped
    //! or read whole.
    template <typename Record>
    bool readBlock(int first, int count, QVector<Record> &out) const
    {
        if (!OryxFileIo::recordsInFile(fileSize, HeaderBytes, RecordBytes, first, count))
            return false;
        out.resize(count);
        if (count == 0)
            return true;
        const OryxFileMapping mapped(file, HeaderBytes + qint64(RecordBytes) * first,
                                 qint64(RecordBytes) * count);
        if (mapped.data())
            std::memcpy(out.data(), mapped.data(), size_t(RecordBytes) * size_t(count));
        if (!mapped.data() || !mapped.intact()) {
            std::fill(out.begin(), out.end(), Record());
            return false;
        }
        return true;
    }

    //! Appends the FFID runs of the records; nothing for a file without records or one that
    //! cannot be mapped or read whole.
    void ffidRuns(QVector<ffidIndex> &out) const;

    //! Each name right-aligned in its width (a longer one is not cut), names first to last.
    static QString title(const QStringList &names, const int *widths, int first, int last);
    static QString cell(int value, int width);
    static QString cell(float value, int width);
    //! The fifteen columns that begin every record line, alike in both record types.
    template <typename Record>
    static QString leadingCells(const Record &rec)
    {
        return cell(rec.ffid, 11) + cell(rec.channel, 8) + cell(rec.pick_t, 8)
               + cell(rec.offset, 8) + cell(rec.g_elev, 8) + cell(rec.s_elev, 8)
               + cell(rec.s_depth, 8) + cell(rec.source_x, 12) + cell(rec.source_y, 12)
               + cell(rec.group_x, 12) + cell(rec.group_y, 12) + cell(rec.s_line, 11)
               + cell(rec.s_stat, 11) + cell(rec.g_line, 11) + cell(rec.g_stat, 11);
    }

    QFile *file;
    qint64 fileSize = 0;
    qint32 fbNum = 0;
    qint32 polarity = 0;
    qint32 minOff = 0;
    qint32 maxOff = 0;
    //! Empty for a sound file, else why it is not.
    QString error;
};

#endif
