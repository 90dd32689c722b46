#ifndef ORYXSEGY_H
#define ORYXSEGY_H

#include "OryxGeometryRecords.h"
#include "OryxHeaderDef.h"
#include "OryxLibsGlobal.h"
#include "OryxRecords.h"

#include <QFile>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

class OryxSegyPrivate;

//! Access to one SEG-Y file: 3200-byte textual header, 400-byte binary header, then traces of a
//! 240-byte header and samples, all big-endian.
//!
//! Wraps a QFile that the caller opened and keeps owning; the base QFile is never opened. The
//! layout (format code, sample interval, samples per trace, trace length, trace count) is read
//! once at construction. Trace numbers are 0-based. A file whose layout cannot be worked out
//! (shorter than 3600 bytes, no samples per trace, or what layoutError() names: little-endian,
//! extended textual headers, rev 2 extra trace headers, more than 32767 samples, a code SEG-Y
//! does not size) has a trace length and a trace count of 0: no trace can be read from it and
//! no trace-numbered write changes it. Samples per trace are the unsigned 16-bit word, or in a
//! rev 2 file the 32-bit one (3269-3272) where it is set and differs. Traces are sized by every
//! code of SEG-Y rev 2; only codes 1, 3, 5 and 8 have samples that are decoded.
//!
//! The checked trace reads and the geometry file's writer and reader throw std::runtime_error
//! with a translated UTF-8 message.
//!
//! Long operations report to a receiver by invoking its "progress" by name, and end early when
//! the caller's stop flag (read between traces) is raised.
class ORYXLIBS_EXPORT OryxSegy : public QFile
{
    Q_OBJECT

public:
    static constexpr int TextHeaderBytes = 3200;
    static constexpr int BinaryHeaderBytes = 400;
    static constexpr int FileHeaderBytes = TextHeaderBytes + BinaryHeaderBytes;
    static constexpr int TraceHeaderBytes = OryxHeaderDef::HeaderBytes;

    //! Keeps file (already open; not owned) and, unless it is write-only, reads the layout.
    //! The parent is not used: the creator destroys the object.
    explicit OryxSegy(QFile *file, QObject *parent = nullptr);
    ~OryxSegy() override;

    qint64 fileSize() const;
    short formatCode() const;
    short samInterval() const;
    short trSamples() const;
    int trBytes() const;
    int totalTraces() const;
    //! Why the file has no trace layout, as a translated sentence naming the file; empty when
    //! it has one (or is too short or has no samples per trace).
    QString layoutError() const;
    //! Bytes after the last whole trace, which no read reaches.
    qint64 trailingBytes() const;
    //! Whether a pass found traces of the layout missing from the file: it was cut short or
    //! replaced by another program while it was read. The pass then ended as failed, or, where
    //! it reports no failure, gave zeros or nothing for what it could not read. Stays true.
    bool readFailed() const;
    QString segyName() const;

    //! Where the trace-header words lie (the standard layout until replaced).
    const OryxHeaderDef &headerDef() const;
    void copyHdrDef(const OryxHeaderDef &def);
    //! Entries 0-14 point to (position, byte count) of each word, entry 15 to the scalar flag.
    void copyHdrDef(int **table);

    //! Loads the header definition from a header-definition text file: a title line, then
    //! "position,byte count" for each of the 15 words and "scalar flag,byte count". A file that
    //! cannot be read or holds a word outside the header leaves the definition as it was.
    void setHdrDef(QString &fileName);
    //! The header definition as 16 lines ("         ffid: 9,4", ..., "enable_scalar: no").
    QStringList showHdrDef();
    //! File size, sample format, interval, samples per trace and trace count, as five
    //! (label, value) pairs.
    QStringList showSeisSummary();

    // SEG-Y index file: one 16-byte little-endian record a trace (FFID, channel, offset,
    // 1-based trace number).
    //! Whether "<SEG-Y file>.index" exists with exactly 16 bytes a trace.
    bool indexExist();
    //! Writes the index file, reporting progress(quint8 percent, quint32 remaining ms). False,
    //! and no file left at indexPath, when it could not be written whole, the traces could
    //! not be read whole (readFailed()) or stop was raised.
    bool createSegyIndexFile(QString &indexPath, QObject *receiver, const std::atomic<bool> &stop);
    //! Appends the FFID runs of an index file opened for reading (none for an empty file).
    //! False when stop ended the scan, or when the file gave fewer records than its size
    //! said (cut short while read); the runs found so far and a last run are kept.
    bool createFFIDIndex(QFile *indexFile, QVector<ffidIndex> &runs, const std::atomic<bool> &stop);
    //! Appends the FFID runs read from the trace headers, counting percent up to 100.
    //! False when stop ended the scan or the traces could not be read.
    bool createFFIDIndex(QVector<ffidIndex> &runs, int *percent, const std::atomic<bool> &stop);

    // Shot header checks.
    //! Checks the headers of one run's traces against fixed limits and against its first
    //! trace, appending "Error: ..." and "Warning: ..." lines to out. False when an error was
    //! found; true when none was, or when the run's traces could not be read (with nothing
    //! appended, and readFailed() raised where the file lacks traces of its layout).
    bool checkOneShotHeader(const QVector<ffidIndex> &runs, int run, QStringList *out);
    //! Zeroes one 2-byte (or 4-byte) word of a trace header in the file.
    void clean2ByteHeader(int trace, int position);
    void clean4ByteHeader(int trace, int position);

    // Geometry file ".geo": int32 source count S, int32 group count G, S sgeo, G rgeo records.
    //! Writes one source a run and one receiver a distinct group, sorted as asked, reporting
    //! progress(int) in steps of ten on files of more than a million traces. Stores S and G
    //! and returns true; false, and no file left, when stop was raised. Throws when the file
    //! cannot be written, or when the traces cannot be read whole (then with readFailed()
    //! raised and an older file of the name kept).
    bool createGeometryFile(const QVector<ffidIndex> &runs, bool sortSources, bool sortGroups,
                            QString &geoName, int *sources, int *groups, QObject *receiver,
                            const std::atomic<bool> &stop);
    //! Reads a geometry file whole. Throws when it cannot be opened or its counts do not fit
    //! its size.
    static bool readGeometry(QString &geoName, QVector<sgeo> &sources, QVector<rgeo> &groups);
    //! Writes a geometry file as column text; false when either file cannot be used.
    static bool exportGeometry(QString &geoName, QString &textName, bool withStatics);
    //! Mean spacing of neighbouring receivers on one line (under 100) among the first 1000
    //! records; 0 when there is none.
    static float groupInterval(const QVector<rgeo> &groups);

    // File header blocks; the caller frees the returned buffers with delete[].
    char *getAsciiBlock();
    char *getBinBlock();
    void putAsciiBlock(char *block);
    void putBinBlock(char *block);

    // Binary-header fields, written into the file; the values read at construction stay.
    void setFormatCode(short code);
    void setSamInterval(short interval);
    void setTrSamples(short samples);
    static void setFormatCode2BinBlock(char *block, short code);
    static void setSamInterval2BinBlock(char *block, short interval);
    //! Also rewrites a rev 2 block's 32-bit samples word where it is set.
    static void setTrSamples2BinBlock(char *block, short samples);

    // Trace-header words at 1-based positions; 4 bytes is a 32-bit word, any other count 16-bit.
    // A word whose bytes are not inside the 240-byte header reads as 0 and is never written.
    static int read2ByteHdrParMem(const char *header, int position);
    static int read4ByteHdrParMem(const char *header, int position);
    static int readOneHdrParMem(const char *header, int position, int width);
    int readOneHdrPar(int trace, int position, int width);
    static void set2ByteHeader(char *header, int position, short value);
    static void set4ByteHeader(char *header, int position, int value);
    void set2ByteHeader(int trace, int position, short value);
    void set4ByteHeader(int trace, int position, int value);
    void setTrSamples2TrHdr(int trace, short samples);
    void setSamInterval2TrHdr(int trace, short interval);
    static short swapInt16(short value);
    static int swapInt32(int value);

    //! The trace's header words through the header definition; trace_no is trace + 1.
    fbRec getTrHeaderPars(int trace);
    //! The same from a 240-byte header in memory; trace_no stays 0.
    fbRec getTrHeaderPars(const char *header);
    recHeader getTrRecHeaderPars(int trace);
    recHeader getTrRecHeaderPars(const char *header);

    // In-memory decoding. A whole trace starts with its 240-byte header; a sample block starts
    // with its first sample. Codes other than 1, 3 and 5 are read as code 8.
    //! Samples 0 to n - 1 of a whole IBM trace, appended.
    static void getOneTrDataMem(const char *trace, short n, QVector<float> &out);
    //! Samples 0 to n - 1 of a block: code 1 replaces out by n values; other codes overwrite
    //! out[0] to out[n - 1] (out grows to n when it is shorter).
    static void getOneTrDataMem(const char *samples, short code, short n, QVector<float> &out);
    //! Samples 0, step, 2 * step, ... below span of a whole trace, times factor, appended.
    static void getOneTrDataMem(const char *trace, short code, short span, short step, int factor,
                                QVector<float> &out);
    //! Samples 0 to n - 1 of a whole trace, times factor, appended.
    static void getOneTrDataMem(const char *trace, short code, short n, int factor,
                                QVector<float> &out);
    //! Samples start to start + n - 1 of a block, stored as the block form above stores them.
    static void getOneTrDataMemTG(const char *samples, short code, short start, short n,
                                  QVector<float> &out);

    // Sample writers: at the file's current position, or over the samples of a trace (never
    // more samples than the trace holds). Integers are truncated toward zero and saturated.
    void write_1ByteInt(const QVector<float> &v);
    void write_1ByteInt(int trace, const QVector<float> &v);
    void write_2ByteInt(const QVector<float> &v);
    void write_2ByteInt(int trace, const QVector<float> &v);
    void write_IBM32F(const QVector<float> &v);
    void write_IBM32F(int trace, const QVector<float> &v);
    void write_IEEE32F(const QVector<float> &v);
    void write_IEEE32F(int trace, const QVector<float> &v);

    //! The 4-byte IBM form of value in host byte order; valid until the next call.
    char *IBM32FChar(const float &value);

    //! Scales v so that its largest magnitude becomes target.
    static void normalize(QVector<float> &v, float target);
    //! Scales v so that the largest magnitude in [start, end) becomes target, and clips every
    //! sample to +-target.
    static void normalize(QVector<float> &v, int start, int end, float target);

    // Checked trace reads (format code 1, 3, 5 or 8; traces and samples in range), times factor.
    void getOneTrData(uint trace, int factor, QVector<float> &out);
    void getOneTrDataTG(uint trace, uint start, uint n, int factor, QVector<float> &out);
    void getMultiTrData(uint first, uint count, uint firstSample, uint span, uint step, int factor,
                        QVector<QVector<float>> &out, const std::atomic<bool> &stop);
    bool getMultiTrData(uint first, uint count, int factor, QVector<QVector<float>> &out,
                        const std::atomic<bool> &stop);
    bool getMultiTrDataTG(uint first, uint count, uint start, uint n, int factor,
                          QVector<QVector<float>> &out, const std::atomic<bool> &stop);

    // Raw trace bytes; the caller owns every buffer.
    void getOneTrBlock(int trace, char *buf);
    void getOneTrHdrBlock(int trace, int len, char *buf);
    void getOneTrBlockTrim(int trace, int len, char *buf);
    void getMultiTrBlock(int first, int count, char *buf);
    void putOneTrBlock(int trace, int len, char *buf);
    //! Appends one new[]-allocated buffer of len bytes per trace; false when stop was raised.
    bool getMultiTrHdrBlocks(int first, int count, int len, QVector<char *> &out, const std::atomic<bool> &stop);

    // Signal measures on decoded traces; gates, windows and onsets are sample indexes.
    //! Energy-ratio onset and SNR in [gateStart, gateEnd], decimating traces of offsets above
    //! 150 by stepTime / interval samples. False, with nothing written, when the gate is
    //! shorter than the window, the interval is 0 or the gate holds too few samples.
    bool preciseSNR(QVector<float> &trace, int window, int gateStart, int gateEnd, int offset,
                    int interval, int stepTime, int *snr, int *onset);
    //! The same measure without decimation, its ratio taken every stepTime milliseconds
    //! (at the file's sample interval); always true.
    bool tracePreciseSNR(QVector<float> &trace, int unused, int window, int stepTime,
                         int gateStart, int gateEnd, int *snr, int *onset);
    //! True when no sample exceeds single-precision epsilon in magnitude (or there is none).
    static bool isAllZero(const QVector<float> &trace);
    //! Divides every sample by the RMS of the window around it (windowLength / interval
    //! samples); a window below 2 samples or an interval of 0 leaves the trace unchanged.
    static void processAGC(short interval, int windowLength, QVector<float> &trace);
    //! Divides groups of four samples by the mean absolute amplitude of every fourth sample
    //! around them; samples after the last whole group are not touched.
    static void processAGC_qk(int windowLength, QVector<float> &trace);
    //! The absolute offset of every record of a SEG-Y index file, their minimum and their
    //! maximum + 1; 1000000 and 0, and no offset, when the file holds no record or cannot be
    //! mapped or read whole.
    static void offsetRange(QFile *indexFile, int *minOffset, int *maxOffset,
                            QVector<int> &offsets, const std::atomic<bool> &stop);
    //! Adds the count of each offset from minOffset to maxOffset to histogram, resized to the
    //! range (empty when the range is). A range of more than MaxOffsetBins offsets comes from
    //! a wrong offset word: it is refused, with histogram empty and the reason in why.
    static bool offsetDistribution(const QVector<int> &offsets, int minOffset, int maxOffset,
                                   QVector<int> &histogram, const std::atomic<bool> &stop,
                                   QString *why = nullptr);
    //! The same over the absolute offsets of a SEG-Y index file, reporting progress(int) in
    //! steps of ten percent to receiver. An index cut short while read is refused as well.
    static bool offsetDistribution(QFile *indexFile, int minOffset, int maxOffset,
                                   QVector<int> &histogram, QObject *receiver,
                                   const std::atomic<bool> &stop, QString *why = nullptr);
    //! One bin a metre: 2,000 km of offsets, 50 times the longest offsets recorded, or 20 km
    //! where offsets are stored in centimetres, in 8 MB of counts.
    static constexpr int MaxOffsetBins = 2000000;

    // Y3D volumes from runs of equal length (one run a line); out is open for writing.
    //! Sample codes: 5 float, 3 int16, any other int8 (integers are scale x sample, truncated
    //! toward zero and saturated). False when the runs do not form a regular volume of this
    //! file (a channel or FFID step that does not fit 32 bits included), the samples cannot be
    //! read, a write fails or stop is raised.
    bool segy2Y3D(QFile *out, const QVector<ffidIndex> &lines, int sampleOrder, int sampleCode,
                  int extra1, int extra2, float scale, const std::atomic<bool> &stop);
    //! The same keeping every inlineStep-th line, xlineStep-th trace and sampleStep-th sample.
    bool segy2Y3D(QFile *out, const QVector<ffidIndex> &lines, int sampleOrder, int sampleCode,
                  int extra1, int extra2, float scale, int inlineStep, int xlineStep,
                  int sampleStep, const std::atomic<bool> &stop);

private:
    std::unique_ptr<OryxSegyPrivate> d;
};

#endif
