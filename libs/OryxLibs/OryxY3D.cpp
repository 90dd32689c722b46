/*
 * Reads a Y3D volume laid out as a fixed header, a table of trace coordinates and a sample block
 * in one of three orders. init copies the header and checks its counts against the file length,
 * and only then marks the volume valid; every getter clears its output or returns defaults
 * otherwise. Coordinate reads go record by record through readCoor. Line, slice and trace reads
 * give gather a count and an index-to-offset function, which it resolves with sampleOffset over
 * one mapping of the sample block.
 */
#include "OryxY3D.h"

#include "OryxFileIo.h"
#include "OryxFileMapping.h"

#include <cstring>
#include <functional>
#include <limits>

class OryxY3DPrivate
{
public:
    // The most floats one QVector holds.
    static constexpr qint64 MaxValues = (std::numeric_limits<int>::max() - 64) / 4;

    // Byte offset of sample s of a trace within the sample block.
    qint64 sampleOffset(qint64 inlineNo, qint64 xlineNo, qint64 s) const
    {
        // With 3 inlines, 4 crosslines and 5 samples, sample 3 of trace (1, 2) is at ((1 * 4 + 2)
        // * 5 + 3) = 33 samples in order 0, and at (3 * 12 + 6) = 42 samples in order 2.
        const qint64 inlines = hdr.inlines;
        const qint64 xlines = hdr.xlines;
        const qint64 samples = hdr.samples;
        switch (hdr.sampleOrder) {
        case 0:
            return ((inlineNo * xlines + xlineNo) * samples + s) * sampleLen;
        case 1:
            return ((xlineNo * inlines + inlineNo) * samples + s) * sampleLen;
        default:
            return (s * traces + inlineNo * xlines + xlineNo) * sampleLen;
        }
    }

    float sampleAt(const char *block, qint64 offset) const
    {
        const char *at = block + offset;
        switch (hdr.sampleCode) {
        case 5: {
            float value;
            // memcpy reads values that may be unaligned, in host byte order.
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        case 3: {
            qint16 value;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        default:
            // Codes other than 3 and 5 are read as one signed byte.
            return qint8(*at);
        }
    }

    // Fills out with count values, value(k) read from the mapped sample block; zeros when the
    // block cannot be mapped or read whole.
    void gather(qint64 count, const std::function<qint64(qint64)> &offsetOf, float factor,
                QVector<float> &out) const
    {
        // A count too large for one QVector gives an empty output.
        if (count > MaxValues) {
            out.clear();
            return;
        }
        // out is zeroed first, so a failed mapping returns zeros of the right length.
        out.fill(0.0f, int(count));
        const OryxFileMapping mapped(file, sampleBase(), sampleBlock);
        if (!mapped.data())
            return;
        for (qint64 k = 0; k < count; ++k)
            out[int(k)] = factor * sampleAt(mapped.data(), offsetOf(k));
        // If the mapping did not stay intact, every value is discarded as zero rather than mixing
        // good and bad samples.
        if (!mapped.intact())
            out.fill(0.0f);
    }

    // The sample block starts right after the header and the coordinate table.
    qint64 sampleBase() const { return OryxY3D::HeaderBytes + qint64(coorSize); }

    void readCoor(qint64 first, qint64 count, qint64 stride, QVector<cdpCoor> &out) const
    {
        // A stride of 1 reads a contiguous run of records; a stride of xlines steps down one
        // crossline across all inlines.
        out.resize(int(count));
        for (qint64 k = 0; k < count; ++k)
            out[int(k)] = OryxFileIo::readRecord<cdpCoor>(
                file, OryxY3D::HeaderBytes + (first + k * stride) * OryxY3D::CoorBytes);
    }

    QFile *file = nullptr;
    y3dHdr hdr;
    qint64 fileSize = 0;
    // traces is inlines times crosslines, coorSize is the table's byte length and sampleBlock the
    // samples' byte length; all stay 0 unless init succeeds.
    qint32 traces = 0;
    qint32 coorSize = 0;
    qint64 sampleBlock = 0;
    qint32 sampleLen = 1;
    bool valid = false;
};

namespace {

int sampleBytes(int code)
{
    return code == 3 ? 2 : code == 5 ? 4 : 1;
}

float polarityFactor(int polarity)
{
    // Only -1 flips the sign; every other value keeps it.
    return polarity == -1 ? -1.0f : 1.0f;
}

} // namespace

OryxY3D::OryxY3D(QFile *file, QObject *parent)
    : d(new OryxY3DPrivate)
{
    // parent is ignored, and init runs at once, so isValid reflects the file as opened.
    Q_UNUSED(parent)
    d->file = file;
    init();
}

OryxY3D::~OryxY3D() = default;

void OryxY3D::init()
{
    d->fileSize = d->file ? d->file->size() : 0;
    const QString name = d->file ? d->file->fileName() : QString();
    char bytes[HeaderBytes] = {};
    // A missing file or a short header leaves the volume invalid with an error string.
    if (OryxFileIo::readAt(d->file, 0, bytes, HeaderBytes) < HeaderBytes) {
        setErrorString(tr("Error: the Y3D file %1 is shorter than its header.").arg(name));
        return;
    }
    std::memcpy(&d->hdr, bytes, sizeof d->hdr);
    const y3dHdr &h = d->hdr;
    d->sampleLen = sampleBytes(h.sampleCode);
    if (h.sampleOrder < 0 || h.sampleOrder > 2) {
        setErrorString(tr("Error: the Y3D file %1 has an unknown sample order %2.")
                           .arg(name)
                           .arg(h.sampleOrder));
        return;
    }
    // Counts are checked in 64 bits against the file's length before any is used.
    const qint64 traces = qint64(h.inlines) * h.xlines;
    const bool counts = h.inlines >= 0 && h.xlines >= 0 && h.samples >= 0
                        && traces <= std::numeric_limits<qint32>::max() / CoorBytes;
    // For 10 inlines, 20 crosslines, 500 samples and code 3, the file needs HeaderBytes + 200 *
    // CoorBytes + 200000 bytes.
    const qint64 needed = counts ? HeaderBytes + traces * CoorBytes
                                       + traces * h.samples * d->sampleLen
                                 : -1;
    if (!counts || needed > d->fileSize) {
        setErrorString(tr("Error: the Y3D file %1 is shorter than its header says: %2 inlines, "
                          "%3 crosslines and %4 samples.")
                           .arg(name)
                           .arg(h.inlines)
                           .arg(h.xlines)
                           .arg(h.samples));
        return;
    }
    d->traces = qint32(traces);
    d->coorSize = qint32(traces * CoorBytes);
    d->sampleBlock = traces * h.samples * d->sampleLen;
    d->valid = true;
}

bool OryxY3D::isValid() const
{
    return d->valid;
}

y3dHdr OryxY3D::getY3DHeader() const
{
    return d->hdr;
}

int OryxY3D::totalTrs() const
{
    return d->traces;
}

int OryxY3D::cdpCoorSize() const
{
    return d->coorSize;
}

int OryxY3D::sampleLen() const
{
    return d->sampleLen;
}

cdpCoor OryxY3D::trCoor(int trace)
{
    // An invalid volume has 0 traces, so every index returns a default cdpCoor.
    if (trace < 0 || trace >= d->traces)
        return cdpCoor();
    return OryxFileIo::readRecord<cdpCoor>(d->file, HeaderBytes + qint64(trace) * CoorBytes);
}

void OryxY3D::getAllCoor(QVector<cdpCoor> &out)
{
    d->readCoor(0, d->traces, 1, out);
}

void OryxY3D::getMultiCDPCoor(int first, int count, QVector<cdpCoor> &out)
{
    if (first < 0 || first >= d->traces || count <= 0) {
        out.clear();
        return;
    }
    // The count is clamped to the traces left after first.
    d->readCoor(first, qMin<qint64>(count, d->traces - first), 1, out);
}

void OryxY3D::getInlineCoor(int inlineNo, QVector<cdpCoor> &out)
{
    if (!d->valid || inlineNo < 0 || inlineNo >= d->hdr.inlines) {
        out.clear();
        return;
    }
    d->readCoor(qint64(inlineNo) * d->hdr.xlines, d->hdr.xlines, 1, out);
}

void OryxY3D::getXlineCoor(int xlineNo, QVector<cdpCoor> &out)
{
    if (!d->valid || xlineNo < 0 || xlineNo >= d->hdr.xlines) {
        out.clear();
        return;
    }
    d->readCoor(xlineNo, d->hdr.inlines, d->hdr.xlines, out);
}

void OryxY3D::getInlineData(int inlineNo, int step, int polarity, QVector<float> &out)
{
    if (!d->valid || step < 1 || inlineNo < 0 || inlineNo >= d->hdr.inlines) {
        out.clear();
        return;
    }
    // per is the kept samples per trace: with 1000 samples and step 3, per is 333, and k 400 is
    // crossline 1, sample 67 * 3 = 201. When step exceeds the sample count, per is 0 and so is the
    // count, so the lambda never divides.
    const qint64 per = d->hdr.samples / step;
    d->gather(
        qint64(d->hdr.xlines) * per,
        [&](qint64 k) { return d->sampleOffset(inlineNo, k / per, (k % per) * step); },
        polarityFactor(polarity), out);
}

void OryxY3D::getXlineData(int xlineNo, int step, int polarity, QVector<float> &out)
{
    if (!d->valid || step < 1 || xlineNo < 0 || xlineNo >= d->hdr.xlines) {
        out.clear();
        return;
    }
    const qint64 per = d->hdr.samples / step;
    d->gather(
        qint64(d->hdr.inlines) * per,
        [&](qint64 k) { return d->sampleOffset(k / per, xlineNo, (k % per) * step); },
        polarityFactor(polarity), out);
}

void OryxY3D::getSliceData(int sample, int polarity, QVector<float> &out)
{
    if (!d->valid || sample < 0 || sample >= d->hdr.samples) {
        out.clear();
        return;
    }
    const qint64 xlines = d->hdr.xlines;
    d->gather(
        d->traces, [&](qint64 k) { return d->sampleOffset(k / xlines, k % xlines, sample); },
        polarityFactor(polarity), out);
}

void OryxY3D::getTrData(int inlineNo, int xlineNo, int step, int factor, QVector<float> &out)
{
    if (!d->valid || step < 1 || inlineNo < 0 || inlineNo >= d->hdr.inlines || xlineNo < 0
        || xlineNo >= d->hdr.xlines) {
        out.clear();
        return;
    }
    d->gather(
        d->hdr.samples / step,
        [&](qint64 k) { return d->sampleOffset(inlineNo, xlineNo, k * step); }, float(factor),
        out);
}
