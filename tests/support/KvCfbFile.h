#ifndef KVCFBFILE_H
#define KVCFBFILE_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

//! A test compact first-break file (".cfb"), little-endian, built byte by byte without the code
//! under test: int32 record count, int16 picking interval, int16 polarity, int32 minimum and
//! maximum absolute offset, then 12-byte records.
struct KvCfbFile
{
    struct Record
    {
        qint32 trIndex = 0;  //!< byte 0
        qint16 pickTime = 0; //!< 4
        qint16 status = 0;   //!< 6
        qint16 srT = 0;      //!< 8
        qint16 refT = 0;     //!< 10
    };

    //! The header's record count; unset: the number of records.
    std::optional<qint32> fbNum;
    qint16 sampleRate = 0;
    qint16 pickPol = 0;
    qint32 absMinOff = 0;
    qint32 absMaxOff = 0;
    QVector<Record> records;
    //! Bytes left after the last record.
    QByteArray trailing;

    static constexpr int HeaderBytes = 16;
    static constexpr int RecordBytes = 12;

    QByteArray bytes() const;
    //! Writes bytes() to path, replacing the file; false when it cannot.
    bool write(const QString &path) const;
};

#endif
