#ifndef KVYDFFILE_H
#define KVYDFFILE_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

//! A test YDF trace-data file, little-endian, built byte by byte without the code under test:
//! a 64-byte header, the 36-byte source records, the 28-byte receiver records, one 24-byte
//! header a trace, then each trace's stored samples (1 byte each for code 8, else 2 bytes).
struct KvYdfFile
{
    struct Source
    {
        qint32 ffid = 0;     //!< byte 0
        qint32 s_line = 0;   //!< 4
        qint32 s_stat = 0;   //!< 8
        float source_x = 0;  //!< 12
        float source_y = 0;  //!< 16
        qint32 s_elev = 0;   //!< 20
        qint16 s_depth = 0;  //!< 24
        qint16 sRefSt = 0;   //!< 26
        qint16 sDatSt = 0;   //!< 28
        qint16 winLen = 0;   //!< 30
        qint16 dupFlag = 0;  //!< 32
        qint16 dupTraceFlag = 0; //!< 34
    };
    struct Group
    {
        qint32 g_line = 0;  //!< byte 0
        qint32 g_stat = 0;  //!< 4
        float group_x = 0;  //!< 8
        float group_y = 0;  //!< 12
        qint32 g_elev = 0;  //!< 16
        qint16 rRefSt = 0;  //!< 20
        qint16 rDatSt = 0;  //!< 22
        qint32 reserved = 0; //!< 24
    };
    struct Trace
    {
        qint32 souIdx = 0;    //!< byte 0
        qint32 grpIdx = 0;    //!< 4
        qint32 offset = 0;    //!< 8
        qint16 gateStart = 0; //!< 12, first stored sample
        qint16 gateEnd = 0;   //!< 14, the sample after the last stored one
        qint16 fbTime = 0;    //!< 16
        qint16 snr = 0;       //!< 18
        qint32 trIdx = 0;     //!< 20
        //! The stored samples, written as they stand (normally gateEnd - gateStart of them).
        QVector<int> samples;
    };

    // Header counts; unset: the sizes of the tables below.
    std::optional<qint32> sources;
    std::optional<qint32> groups;
    std::optional<qint32> totalTrs;
    qint16 samRate = 2000;
    qint16 startTime = 0;
    qint16 trSamples = 0;
    qint8 ydCode = 3;
    qint8 ydfVer = 3;
    qint32 absMinOff = 0;
    qint32 absMaxOff = 0;
    qint16 datum = 0;
    qint16 repVel = 0;
    float stdExp = 0;
    float offMulti = 0;
    float timeMulti = 0;
    qint32 expMinOff = 0;
    qint32 expMaxOff = 0;
    qint32 reservedOne = 0;
    qint32 reservedTwo = 0;
    qint32 reservedThree = 0;

    QVector<Source> sourceTable;
    QVector<Group> groupTable;
    QVector<Trace> traces;

    static constexpr int HeaderBytes = 64;
    static constexpr int SourceBytes = 36;
    static constexpr int GroupBytes = 28;
    static constexpr int TraceBytes = 24;

    //! shots sources on line 5 of perShot traces each (receivers shared along line 9), trace
    //! windows from 2 + i % 3 over 4 + i % 2 samples of value (i + 1) * 10 + j (or -(...) for
    //! odd traces), the last trace of every shot dead.
    static KvYdfFile regular(int shots, int perShot);

    int sampleBytes() const { return ydCode == 8 ? 1 : 2; }
    //! Byte position of the trace table.
    qint64 traceTableAt() const;
    //! Byte position of each trace's first stored sample.
    QVector<qint64> samplePositions() const;
    //! The positions as int64 values, 8 bytes each: the offsets file of the sample reads.
    QByteArray positionsFile() const;

    QByteArray bytes() const;
    //! Writes bytes() to path, replacing the file; false when it cannot.
    bool write(const QString &path) const;
};

#endif
