#ifndef KVSEGYPARSER_H
#define KVSEGYPARSER_H

#include "KvAbstractFileParser.h"
#include "KvTraceHeaderDefine.h"
#include "KvTraceIdHeader.h"

#include <QByteArray>
#include <QVector2D>
#include <QVector>

//! The base library's reader of SEG-Y files: binary-header values, trace identities and
//! samples. It never writes.
//!
//! Layout: 3200-byte textual header, 400-byte binary header, then traces of a 240-byte header
//! and samples, big-endian. Format codes 1 (IBM float), 3 (int16), 5 (IEEE float) and 8 (int8)
//! are read. A file that cannot be opened or is shorter than 3600 bytes gives a parser without
//! a file (every value 0). A file of any other code, little-endian, with extended textual
//! headers, with rev 2 extra trace headers, with more than 32767 samples or with traces over
//! 32767 bytes gives no traces and says why in layoutError(); so does, without a reason, one
//! with no samples per trace. Samples per trace are the unsigned 16-bit word, or in a rev 2
//! file the 32-bit one (3269-3272) where it is set and differs. Bytes after the last whole
//! trace are never read as a trace. Traces are numbered from 0.
//!
//! Time windows are in milliseconds (x the start, y the end, y = 0 the last sample) and are
//! turned into samples at the file's sample interval in microseconds. A window that starts at
//! or after the last sample holds no sample; one that starts before 0 starts at sample 0.
//!
//! Sample decoding runs in OpenMP loops; otherwise the parser is used by one thread at a time.
//! The list forms keep the stored bytes of their largest group of traces (at most 1,024)
//! for the next call.
class KVBASE_EXPORT KvSegyParser : public KvAbstractFileParser
{
    Q_OBJECT

public:
    static constexpr int FileHeaderBytes = 3600;
    static constexpr int TraceHeaderBytes = 240;

    //! Opens the file read-only and reads its binary header.
    explicit KvSegyParser(const QString &fileName, QObject *parent = nullptr);
    ~KvSegyParser() override;

    //! The sample interval in microseconds, as stored.
    short sampleRate() const;
    //! Samples per trace.
    short traceLength() const;
    short formatCode() const;
    //! 240 plus the sample bytes of a trace; 0 when the file has no trace layout.
    short bytesPerTrace() const;
    //! Whole traces in the file; a partial last trace does not count.
    int totalTraces() const;
    //! Why the file gives no traces, as a translated sentence; empty when it gives some (or
    //! cannot be opened, is too short or has no samples per trace).
    QString layoutError() const;
    //! Bytes after the last whole trace.
    qint64 trailingBytes() const;
    //! A translated sentence giving the whole traces and the bytes after the last one; empty
    //! when the file ends with a whole trace.
    QString partialTraceNotice() const;

    //! Bytes of one sample of a format code: 1 for 8, 2 for 3, 4 for any other code.
    static int bytesPerSample(int formatCode);

    const KvTraceHeaderDefine &traceHeaderDefine() const;
    //! Takes effect at the next identity read.
    void setTraceHeaderDefine(const KvTraceHeaderDefine &define);

    //! The identity of trace \a trace (trace_no 1-based; words as stored, no coordinate scalar
    //! applied). False, with \a header untouched, when there is no file, the trace is not in
    //! the file or its header cannot be read.
    bool getTraceHeader(int trace, KvTraceIdHeader &header) const;
    //! The identities of min(count, totalTraces() - first) traces from \a first on (a negative
    //! count: all the rest). False, with \a headers empty, when there is no file, \a first is
    //! not in 0 to totalTraces() or the headers cannot be read; true with none from first
    //! index totalTraces().
    bool getTraceHeaders(QVector<KvTraceIdHeader> &headers, int first, int count) const;

    //! The samples of one trace in a time window, times \a polarity (1, or -1 to reverse the
    //! sign). Empty without a file or a window that holds no sample; zeros, of the window's
    //! length, for a trace that is not in the file.
    QVector<double> traceAt(int trace, const QVector2D &window, int polarity) const;

    // Blocks of traces. Each returns true when every requested trace was read; a trace that
    // cannot be read leaves its part of the output as it was (zeros in the windowed forms).
    // The float and byte outputs are grown when they are too short for the traces asked for.

    //! All samples of the k-th listed trace at k * traceLength().
    bool getTraceBlock(QVector<float> &block, const QVector<int> &traces, int polarity) const;
    //! All samples of trace first + k at k * traceLength(), the traces mapped in one piece.
    bool getTraceBlock(QVector<float> &block, int first, int count, int polarity) const;
    //! \a block holds one vector of the window's samples a listed trace (none when the
    //! window holds no sample). Rows already in \a block are written over, not allocated
    //! again, so a caller that passes the block of its last call back allocates nothing.
    //! With \a headers, also the identity of each listed trace, as getTraceHeader() gives
    //! it (a default one for a trace that is not read), read with its samples: each run of
    //! consecutive listed traces is read whole in one piece.
    bool getTraceBlock(QVector<QVector<double>> &block, const QVector<int> &traces,
                       const QVector2D &window, int polarity,
                       QVector<KvTraceIdHeader> *headers = nullptr) const;
    //! \a block resized to \a count; entry k holds the window's samples of trace first + k.
    //! Rows are reused as in the list form.
    bool getTraceBlock(QVector<QVector<double>> &block, int first, int count,
                       const QVector2D &window, int polarity) const;
    //! The stored sample bytes (big-endian, undecoded) of the k-th listed trace at
    //! k * (bytesPerTrace() - 240).
    bool getTraceBlock(QByteArray &block, const QVector<int> &traces) const;
    //! The same for traces first to first + count - 1.
    bool getTraceBlock(QByteArray &block, int first, int count) const;

protected:
    //! Closes the former file and opens the new one.
    void fileNameChanged() override;

private:
    class KvSegyParserPrivate;
    KvSegyParserPrivate *d;
};

#endif
