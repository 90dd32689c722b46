#ifndef KVFBFILE_H
#define KVFBFILE_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

//! One 84-byte record of a test first-break file, by the file's own field layout.
struct KvFbRecord
{
    qint32 ffid = 0;     //!< byte 0
    qint32 channel = 0;  //!< 4
    qint32 offset = 0;   //!< 8
    qint32 g_elev = 0;   //!< 12
    qint32 s_elev = 0;   //!< 16
    qint32 s_depth = 0;  //!< 20
    float source_x = 0;  //!< 24
    float source_y = 0;  //!< 28
    float group_x = 0;   //!< 32
    float group_y = 0;   //!< 36
    qint32 s_line = 0;   //!< 40
    qint32 s_stat = 0;   //!< 44
    qint32 g_line = 0;   //!< 48
    qint32 g_stat = 0;   //!< 52
    qint32 trace_no = 0; //!< 56, 1-based
    float fb_time = 0;   //!< 60
    qint32 status = 0;   //!< 64
    qint16 sr_t = 0;     //!< 68
    qint16 ref_t = 0;    //!< 70
    qint32 fbid = 0;     //!< 72
    float res_one = 0;   //!< 76
    float res_two = 0;   //!< 80

    struct Word
    {
        int at;       //!< byte offset in the record
        int bytes;    //!< 1 to 8
        qint64 value; //!< its low `bytes` bytes are stored
    };
    //! Written after the fields, in order, so that a reader's other view of bytes 68-83 (a
    //! float at 68, int32 at 76 and 80) can be given.
    QVector<Word> words;

    KvFbRecord &set(int at, int bytes, qint64 value);
    KvFbRecord &setFloat(int at, float value);

    QByteArray bytes() const;
};

//! A test first-break (".fb") or calibrated first-break (".cal") file, little-endian, built
//! byte by byte without the code under test: a 16-byte header of four int32 (record count,
//! polarity, minimum offset, maximum offset), then the 84-byte records.
struct KvFbFile
{
    //! The header's record count; unset: the number of records.
    std::optional<qint32> fbNum;
    qint32 polarity = 0;
    qint32 minOff = 0;
    qint32 maxOff = 0;
    QVector<KvFbRecord> records;
    //! Bytes left after the last record (a partial record).
    QByteArray trailing;

    static constexpr int HeaderBytes = 16;
    static constexpr int RecordBytes = 84;

    //! count records: FFID 100 + i / perShot, channel 1 + i % perShot, trace_no i + 1 and
    //! every other field a distinct value derived from i.
    static KvFbFile regular(int count, int perShot);

    QByteArray bytes() const;
    //! Writes bytes() to path, replacing the file; false when it cannot.
    bool write(const QString &path) const;
};

#endif
