#ifndef KVY3DFILE_H
#define KVY3DFILE_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

//! A test Y3D volume file, little-endian, built byte by byte without the code under test: a
//! 64-byte header of sixteen int32, a 12-byte coordinate record a trace (inline by inline),
//! then the samples in inline (0), crossline (1) or slice (2) order.
struct KvY3DFile
{
    struct Coor
    {
        qint32 index = 0;
        float x = 0;
        float y = 0;
    };

    qint32 tag = 1;
    qint32 xlineSpacing = 0;
    qint32 inlineSpacing = 0;
    qint32 sampleInterval = 0;
    // Header counts; unset: the shape of the volume below.
    std::optional<qint32> inlines;
    std::optional<qint32> xlines;
    std::optional<qint32> samples;
    qint32 sampleOrder = 0;
    qint32 extra1 = 0;
    qint32 sampleCode = 5;
    qint32 extra2 = 0;
    qint32 firstFfid = 0;
    qint32 ffidStep = 0;
    qint32 firstChannel = 0;
    qint32 channelStep = 0;
    qint32 reserved = 0;

    //! One record a trace; unset: index t, x = 100 t + 0.5, y = -t.
    QVector<Coor> coordinates;
    //! volume[inline][crossline][sample]. Integer codes store the values as they stand (the
    //! fixture's values are whole numbers), low 16 bits for code 3, low 8 bits otherwise.
    QVector<QVector<QVector<float>>> volume;

    static constexpr int HeaderBytes = 64;
    static constexpr int CoorBytes = 12;

    //! inl x xl traces of n samples: sample s of (i, j) = 100 i + 10 j + s (so every value
    //! says where it came from), minus that for odd s.
    static KvY3DFile regular(int inl, int xl, int n);

    int sampleBytes() const;
    int traceCount() const;
    QVector<Coor> coordinateTable() const;

    QByteArray bytes() const;
    //! Writes bytes() to path, replacing the file; false when it cannot.
    bool write(const QString &path) const;
};

#endif
