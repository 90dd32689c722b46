#include "OryxSegy.h"

#include "OryxSampleCodec.h"
#include "OryxSegy_p.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

// Binary-header fields, as offsets into the 400-byte block.
constexpr int SamIntervalAt = 16;
constexpr int TrSamplesAt = 20;
constexpr int FormatCodeAt = 24;
// Words that say whether the file is laid out as this reader reads it.
constexpr int ExtSamplesAt = 68;    // rev 2: 32-bit samples per trace (3269-3272)
constexpr int ByteOrderAt = 96;     // rev 2: 0x01020304 as written (3297-3300)
constexpr int RevisionAt = 300;     // major revision, one byte (3501)
constexpr int MinorRevisionAt = 301;
constexpr int ExtTextAt = 304;      // extended textual headers (3505-3506)
constexpr int ExtraHeadersAt = 306; // rev 2: extra trace headers (3507-3508, 3507-3510 in 2.0)
constexpr quint32 ByteOrderMark = 0x01020304u;
constexpr int StanzaBytes = 6;
// trSamples() is 16-bit signed.
constexpr qint64 MaxSamples = std::numeric_limits<qint16>::max();

// Trace-header words that are written by name.
constexpr int TrSamplesPosition = 115;
constexpr int SamIntervalPosition = 117;

} // namespace

OryxSegyPrivate::OryxSegyPrivate(QFile *file)
    : file(file)
{
}

// KvSegyParser, the base library's reader, makes the same layout checks. They stay two: the
// base library reads SEG-Y on its own (it links this library privately, only for the one
// guard of mapped files a process can have); this reader takes every code of a known width
// where KvSegyParser refuses every code it does not decode; and each keeps its messages in
// its own translation context.
namespace {

bool isLittleEndian(const char *bin)
{
    const quint32 order = qFromBigEndian<quint32>(bin + ByteOrderAt);
    if (order == ByteOrderMark)
        return false;
    if (order == qbswap(ByteOrderMark))
        return true;
    return OryxSampleCodec::bytesPerSample(qFromBigEndian<qint16>(bin + FormatCodeAt)) == 0
           && OryxSampleCodec::bytesPerSample(qFromLittleEndian<qint16>(bin + FormatCodeAt)) > 0;
}

bool hasExtraTraceHeaders(const char *bin)
{
    if (uchar(bin[RevisionAt]) < 2)
        return false;
    // Revision 2.0 kept the count in 32 bits, 2.1 in the first 16 of them.
    if (bin[MinorRevisionAt] == 0)
        return qFromBigEndian<quint32>(bin + ExtraHeadersAt) != 0;
    return qFromBigEndian<quint16>(bin + ExtraHeadersAt) != 0;
}

// Whether the first trace begins as a textual stanza does, "((SEG:" in ASCII or EBCDIC: a file
// that holds extended textual headers without declaring them.
bool startsWithStanza(const char *first)
{
    static const char ascii[] = "((SEG:";
    static const char ebcdic[] = "\x4d\x4d\xe2\xc5\xc7\x7a";
    return std::memcmp(first, ascii, StanzaBytes) == 0
           || std::memcmp(first, ebcdic, StanzaBytes) == 0;
}

// Samples per trace: the unsigned 16-bit word, or in rev 2 the 32-bit one where it is set
// and differs.
qint64 samplesPerTrace(const char *bin)
{
    const qint64 samples = qFromBigEndian<quint16>(bin + TrSamplesAt);
    if (uchar(bin[RevisionAt]) < 2)
        return samples;
    const qint64 extended = qFromBigEndian<qint32>(bin + ExtSamplesAt);
    return extended != 0 && extended != samples ? extended : samples;
}

} // namespace

void OryxSegyPrivate::readLayout()
{
    fileSize = file ? file->size() : 0;
    if (fileSize < OryxSegy::FileHeaderBytes)
        return;
    // The binary header and the first bytes of the first trace, zeros where the file ends.
    char bin[OryxSegy::BinaryHeaderBytes + StanzaBytes] = {};
    readAt(OryxSegy::TextHeaderBytes, bin, sizeof bin);
    samInterval = qFromBigEndian<qint16>(bin + SamIntervalAt);
    formatCode = qFromBigEndian<qint16>(bin + FormatCodeAt);
    const qint64 samples = samplesPerTrace(bin);
    trSamples = samples >= 0 && samples <= MaxSamples
                    ? qint16(samples)
                    : qFromBigEndian<qint16>(bin + TrSamplesAt);
    const QString name = file->fileName();
    if (isLittleEndian(bin)) {
        layoutError = OryxSegy::tr("%1 is a little-endian SEG-Y file, which is not read.")
                          .arg(name);
        return;
    }
    if (qFromBigEndian<qint16>(bin + ExtTextAt) != 0
        || startsWithStanza(bin + OryxSegy::BinaryHeaderBytes)) {
        layoutError = OryxSegy::tr("%1 has extended textual headers, which are not read.")
                          .arg(name);
        return;
    }
    if (hasExtraTraceHeaders(bin)) {
        layoutError = OryxSegy::tr("%1 has extra trace headers (SEG-Y rev 2), which are not "
                                   "read.")
                          .arg(name);
        return;
    }
    if (samples > MaxSamples || samples < 0) {
        layoutError = OryxSegy::tr("%1 holds %2 samples per trace, more than the %3 that are "
                                   "read.")
                          .arg(name)
                          .arg(samples)
                          .arg(MaxSamples);
        return;
    }
    const int width = OryxSampleCodec::bytesPerSample(formatCode);
    if (width == 0) {
        layoutError = OryxSegy::tr("Format code %1 is not read.").arg(formatCode);
        return;
    }
    if (trSamples <= 0)
        return;
    trBytes = OryxSegy::TraceHeaderBytes + width * trSamples;
    const qint64 traces = (fileSize - OryxSegy::FileHeaderBytes) / trBytes;
    totalTraces = int(qMin<qint64>(traces, std::numeric_limits<int>::max()));
    trailingBytes = fileSize - OryxSegy::FileHeaderBytes - qint64(totalTraces) * trBytes;
}

qint64 OryxSegyPrivate::traceOffset(qint64 trace) const
{
    if (trBytes <= 0 || trace < 0)
        return -1;
    return OryxSegy::FileHeaderBytes + trace * trBytes;
}

qint64 OryxSegyPrivate::readAt(qint64 offset, char *buf, qint64 len) const
{
    if (!file || offset < 0 || len <= 0 || !file->seek(offset))
        return 0;
    return qMax<qint64>(file->read(buf, len), 0);
}

bool OryxSegyPrivate::writeAt(qint64 offset, const char *buf, qint64 len) const
{
    if (!file || offset < 0 || len < 0 || !file->seek(offset))
        return false;
    return file->write(buf, len) == len;
}

bool OryxSegyPrivate::writeBigEndian16(qint64 offset, qint16 value) const
{
    char bytes[2];
    qToBigEndian<qint16>(value, bytes);
    return writeAt(offset, bytes, sizeof bytes);
}

void OryxSegyPrivate::writeTraceWord(qint64 trace, int position, int bytes, qint32 value) const
{
    const qint64 offset = traceOffset(trace);
    if (offset < 0 || !OryxHeaderDef::inHeader(position, bytes))
        return;
    char word[4];
    const int width = OryxHeaderDef::wordWidth(bytes);
    if (width == 4)
        qToBigEndian<qint32>(value, word);
    else
        qToBigEndian<qint16>(qint16(value), word);
    writeAt(offset + position - 1, word, width);
}

QByteArray OryxSegyPrivate::traceHeader(qint64 trace) const
{
    QByteArray header(OryxSegy::TraceHeaderBytes, '\0');
    readAt(traceOffset(trace), header.data(), header.size());
    return header;
}

OryxSegy::OryxSegy(QFile *file, QObject *parent)
    : d(new OryxSegyPrivate(file))
{
    Q_UNUSED(parent)
    if (file && file->isReadable())
        d->readLayout();
}

OryxSegy::~OryxSegy() = default;

qint64 OryxSegy::fileSize() const
{
    return d->fileSize;
}

short OryxSegy::formatCode() const
{
    return d->formatCode;
}

short OryxSegy::samInterval() const
{
    return d->samInterval;
}

short OryxSegy::trSamples() const
{
    return d->trSamples;
}

int OryxSegy::trBytes() const
{
    return d->trBytes;
}

int OryxSegy::totalTraces() const
{
    return d->totalTraces;
}

QString OryxSegy::layoutError() const
{
    return d->layoutError;
}

qint64 OryxSegy::trailingBytes() const
{
    return d->trailingBytes;
}

bool OryxSegy::readFailed() const
{
    return d->readFailed;
}

QString OryxSegy::segyName() const
{
    return d->file ? d->file->fileName() : QString();
}

const OryxHeaderDef &OryxSegy::headerDef() const
{
    return d->hdrDef;
}

void OryxSegy::copyHdrDef(const OryxHeaderDef &def)
{
    d->hdrDef = def;
}

void OryxSegy::copyHdrDef(int **table)
{
    d->hdrDef = OryxHeaderDef::fromTable(table);
}

char *OryxSegy::getAsciiBlock()
{
    char *block = new char[TextHeaderBytes]();
    d->readAt(0, block, TextHeaderBytes);
    return block;
}

char *OryxSegy::getBinBlock()
{
    char *block = new char[BinaryHeaderBytes]();
    d->readAt(TextHeaderBytes, block, BinaryHeaderBytes);
    return block;
}

void OryxSegy::putAsciiBlock(char *block)
{
    if (block)
        d->writeAt(0, block, TextHeaderBytes);
}

void OryxSegy::putBinBlock(char *block)
{
    if (block)
        d->writeAt(TextHeaderBytes, block, BinaryHeaderBytes);
}

void OryxSegy::setFormatCode(short code)
{
    d->writeBigEndian16(TextHeaderBytes + FormatCodeAt, code);
}

void OryxSegy::setSamInterval(short interval)
{
    d->writeBigEndian16(TextHeaderBytes + SamIntervalAt, interval);
}

void OryxSegy::setTrSamples(short samples)
{
    d->writeBigEndian16(TextHeaderBytes + TrSamplesAt, samples);
}

void OryxSegy::setFormatCode2BinBlock(char *block, short code)
{
    qToBigEndian<qint16>(code, block + FormatCodeAt);
}

void OryxSegy::setSamInterval2BinBlock(char *block, short interval)
{
    qToBigEndian<qint16>(interval, block + SamIntervalAt);
}

void OryxSegy::setTrSamples2BinBlock(char *block, short samples)
{
    qToBigEndian<qint16>(samples, block + TrSamplesAt);
    // A rev 2 reader takes the 32-bit count where it is set, so it must not keep the old one.
    if (uchar(block[RevisionAt]) >= 2 && qFromBigEndian<qint32>(block + ExtSamplesAt) != 0)
        qToBigEndian<qint32>(quint16(samples), block + ExtSamplesAt);
}

int OryxSegy::read2ByteHdrParMem(const char *header, int position)
{
    return OryxHeaderDef::readWord(header, position, 2);
}

int OryxSegy::read4ByteHdrParMem(const char *header, int position)
{
    return OryxHeaderDef::readWord(header, position, 4);
}

int OryxSegy::readOneHdrParMem(const char *header, int position, int width)
{
    return OryxHeaderDef::readWord(header, position, width);
}

int OryxSegy::readOneHdrPar(int trace, int position, int width)
{
    return OryxHeaderDef::readWord(d->traceHeader(trace).constData(), position, width);
}

void OryxSegy::set2ByteHeader(char *header, int position, short value)
{
    OryxHeaderDef::writeWord(header, position, 2, value);
}

void OryxSegy::set4ByteHeader(char *header, int position, int value)
{
    OryxHeaderDef::writeWord(header, position, 4, value);
}

void OryxSegy::set2ByteHeader(int trace, int position, short value)
{
    d->writeTraceWord(trace, position, 2, value);
}

void OryxSegy::set4ByteHeader(int trace, int position, int value)
{
    d->writeTraceWord(trace, position, 4, value);
}

void OryxSegy::setTrSamples2TrHdr(int trace, short samples)
{
    d->writeTraceWord(trace, TrSamplesPosition, 2, samples);
}

void OryxSegy::setSamInterval2TrHdr(int trace, short interval)
{
    d->writeTraceWord(trace, SamIntervalPosition, 2, interval);
}

short OryxSegy::swapInt16(short value)
{
    return qbswap<qint16>(value);
}

int OryxSegy::swapInt32(int value)
{
    return qbswap<qint32>(value);
}

fbRec OryxSegy::getTrHeaderPars(int trace)
{
    fbRec rec = d->hdrDef.fbRecord(d->traceHeader(trace).constData());
    rec.trace_no = trace + 1;
    return rec;
}

fbRec OryxSegy::getTrHeaderPars(const char *header)
{
    return d->hdrDef.fbRecord(header);
}

recHeader OryxSegy::getTrRecHeaderPars(int trace)
{
    return d->hdrDef.receiver(d->traceHeader(trace).constData());
}

recHeader OryxSegy::getTrRecHeaderPars(const char *header)
{
    return d->hdrDef.receiver(header);
}
