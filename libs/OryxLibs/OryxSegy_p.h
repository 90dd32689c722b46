#ifndef ORYXSEGY_P_H
#define ORYXSEGY_P_H

#include "OryxHeaderDef.h"
#include "OryxSegy.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// State shared by the source files of OryxSegy.
class OryxSegyPrivate
{
public:
    explicit OryxSegyPrivate(QFile *file);

    // Reads the layout from the binary file header; leaves everything 0 when it cannot.
    void readLayout();

    // Offset of a trace in the file, or -1 when the trace lengths are unknown or trace < 0,
    // so that reads and writes of such traces never land on another trace.
    qint64 traceOffset(qint64 trace) const;
    bool hasTrace(qint64 trace) const { return trace >= 0 && trace < totalTraces; }

    // Reads up to len bytes at offset; returns the bytes read (0 for a negative offset).
    qint64 readAt(qint64 offset, char *buf, qint64 len) const;
    // Writes len bytes at offset; nothing for a negative offset.
    bool writeAt(qint64 offset, const char *buf, qint64 len) const;
    bool writeBigEndian16(qint64 offset, qint16 value) const;

    // Writes a header word into a trace; nothing when the word is not inside the header.
    void writeTraceWord(qint64 trace, int position, int bytes, qint32 value) const;

    // The 240-byte header of a trace, zero-filled where the file has no bytes for it.
    QByteArray traceHeader(qint64 trace) const;

    // Encodes samples in a code and writes them at the file's current position, or over the
    // samples of a trace (never beyond them).
    void writeSamples(int code, const QVector<float> &v) const;
    void writeTraceSamples(int code, int trace, const QVector<float> &v) const;

    // Decodes samples start to start + n - 1 of count traces from first into out[i][0...],
    // reading one trace at a time while stop is down.
    void readRun(uint first, uint count, uint start, uint n, int factor,
                 QVector<QVector<float>> &out, const std::atomic<bool> &stop) const;

    QFile *file;
    OryxHeaderDef hdrDef;
    qint64 fileSize = 0;
    short formatCode = 0;
    short samInterval = 0;
    short trSamples = 0;
    int trBytes = 0;
    int totalTraces = 0;
    // Bytes after the last whole trace.
    qint64 trailingBytes = 0;
    // Why the file has no layout; empty when it has one or is too short for headers.
    QString layoutError;
    quint32 ibmWord = 0;
    // Raised by a pass that found traces of the layout gone from the file.
    mutable bool readFailed = false;
};

#endif
