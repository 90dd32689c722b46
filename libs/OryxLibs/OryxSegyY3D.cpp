// Y3D volumes written from a SEG-Y file whose FFID runs are its lines.
#include "OryxSegy.h"

#include "OryxFileRecords.h"
#include "OryxProgress.h"
#include "OryxSampleCodec.h"
#include "OryxSegy_p.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {

// This caps the floats buffered per slab when writing time slices, which bounds memory for large
// volumes.
constexpr qint64 SlabFloats = 16 * 1024 * 1024;

// The traces of the volume, inline-major, and how to read and store their samples.
class Y3DWriter
{
public:
    // The writer only borrows segy, d and out; the caller keeps them alive and open for the whole
    // conversion.
    Y3DWriter(OryxSegy &segy, OryxSegyPrivate &d, QFile *out)
        : m_segy(segy), m_d(d), m_out(out)
    {
    }

    // Picks the kept lines and traces; false when they do not form a regular volume.
    bool plan(const QVector<ffidIndex> &lines, int inlineStep, int xlineStep, int sampleStep)
    {
        if (lines.isEmpty() || inlineStep < 1 || xlineStep < 1 || sampleStep < 1)
            return false;
        // Every kept line uses the crossline count of the first run: 100 traces with xlineStep 3
        // keep 33, and 10 lines with inlineStep 2 keep 5.
        const qint64 firstRun = qint64(lines.first().last) - lines.first().first + 1;
        m_inlines = lines.size() / inlineStep;
        m_xlines = int(qMax<qint64>(firstRun / xlineStep, 0));
        // Trailing samples that do not fill a step are dropped: 1000 samples with sampleStep 4
        // keep 250.
        m_samples = m_d.trSamples / sampleStep;
        m_sampleStep = sampleStep;
        if (m_inlines < 1 || m_xlines < 1 || m_samples < 1)
            return false;
        // Every kept trace must lie in its run and in the file before any room is made.
        for (int k = 0; k < m_inlines; ++k) {
            const ffidIndex &run = lines.at(k * inlineStep);
            // With run.first 0 and 33 crosslines at step 3, the last kept trace is 96, which must
            // not pass run.last.
            const qint64 lastKept = qint64(run.first) + qint64(m_xlines - 1) * xlineStep;
            if (run.first < 0 || lastKept > run.last || lastKept >= m_d.totalTraces)
                return false;
        }
        // Because totalTraces is an int, this bound also keeps m_inlines * m_xlines from
        // overflowing in reserve and in the trace indices.
        if (qint64(m_inlines) * m_xlines > m_d.totalTraces)
            return false;
        m_traces.reserve(m_inlines * m_xlines);
        for (int k = 0; k < m_inlines; ++k) {
            for (int j = 0; j < m_xlines; ++j)
                m_traces.append(lines.at(k * inlineStep).first + j * xlineStep);
        }
        // These are the neighbours used for header spacings and steps: the second trace of the
        // first line, and the first trace of the second kept line. Each is -1 when the volume has
        // only one crossline or one inline.
        m_nextTrace = m_xlines > 1 ? m_traces.at(1) : -1;
        m_nextLine = m_inlines > 1 ? m_traces.at(m_xlines) : -1;
        return true;
    }

    // The volume's header; false when a step between header words does not fit its field.
    bool header(int sampleOrder, int sampleCode, int extra1, int extra2, y3dHdr &h) const
    {
        const fbRec first = m_segy.getTrHeaderPars(m_traces.first());
        h = y3dHdr();
        h.tag = 1;
        // The interval grows with the step: 2000 with sampleStep 4 gives 8000.
        h.sampleInterval = m_d.samInterval * m_sampleStep;
        h.inlines = m_inlines;
        h.xlines = m_xlines;
        h.samples = m_samples;
        h.sampleOrder = sampleOrder;
        h.extra1 = extra1;
        h.sampleCode = sampleCode;
        h.extra2 = extra2;
        h.firstFfid = first.ffid;
        h.firstChannel = first.channel;
        // With a single crossline, channelStep and xlineSpacing keep their zeroed defaults.
        if (m_nextTrace >= 0) {
            const fbRec next = m_segy.getTrHeaderPars(m_nextTrace);
            h.xlineSpacing = spacing(first, next);
            if (!step(first.channel, next.channel, h.channelStep))
                return false;
        }
        if (m_nextLine >= 0) {
            const fbRec next = m_segy.getTrHeaderPars(m_nextLine);
            h.inlineSpacing = spacing(first, next);
            if (!step(first.ffid, next.ffid, h.ffidStep))
                return false;
        }
        return true;
    }

    // One record per kept trace goes straight after the header, in volume order, indexed by
    // position and located by source x and y (the spacings use group coordinates).
    bool writeCoordinates()
    {
        QVector<cdpCoor> table(m_traces.size());
        for (int t = 0; t < m_traces.size(); ++t) {
            const fbRec rec = m_segy.getTrHeaderPars(m_traces.at(t));
            table[t].index = t;
            table[t].x = rec.source_x;
            table[t].y = rec.source_y;
        }
        return write(table.constData(), qint64(table.size()) * qint64(sizeof(cdpCoor)));
    }

    bool writeSamples(int sampleOrder, int sampleCode, float scale, const std::atomic<bool> &stop)
    {
        m_code = sampleCode;
        m_scale = scale;
        switch (sampleOrder) {
        case 0:
            // Order 0 is inline-major: each inline's crosslines in turn.
            return writeTraces(
                [&](int k, int j) { return k * m_xlines + j; }, m_inlines, m_xlines, stop);
        case 1:
            // Order 1 swaps the loops and is crossline-major, but the index k * m_xlines + j still
            // names the same volume trace.
            return writeTraces(
                [&](int j, int k) { return k * m_xlines + j; }, m_xlines, m_inlines, stop);
        default:
            // The caller has already checked sampleOrder, so only 2 reaches this branch.
            return writeSlices(stop);
        }
    }

private:
    // Words of the file may lie anywhere in 32 bits; their difference may not.
    static bool step(qint32 from, qint32 to, qint32 &out)
    {
        // The difference is taken in 64 bits: from -2000000000 to 2000000000 gives 4000000000,
        // which does not fit a qint32, so the header is refused.
        const qint64 difference = qint64(to) - from;
        if (difference < std::numeric_limits<qint32>::min()
            || difference > std::numeric_limits<qint32>::max())
            return false;
        out = qint32(difference);
        return true;
    }

    static qint32 spacing(const fbRec &a, const fbRec &b)
    {
        const double dx = double(b.group_x) - a.group_x;
        const double dy = double(b.group_y) - a.group_y;
        // The result is 1000 times the Euclidean distance between the group coordinates, truncated
        // toward zero and capped at the qint32 maximum.
        const double meters = 1000.0 * std::sqrt(dx * dx + dy * dy);
        return meters < 2147483647.0 ? qint32(meters) : 2147483647;
    }

    bool write(const void *data, qint64 len)
    {
        // Success requires that the device accepted every byte.
        return m_out->write(static_cast<const char *>(data), len) == len;
    }

    // The kept samples of volume trace t.
    bool readTrace(int t, QVector<float> &samples)
    {
        m_raw.resize(m_d.trBytes - OryxSegy::TraceHeaderBytes);
        const qint64 at = m_d.traceOffset(m_traces.at(t)) + OryxSegy::TraceHeaderBytes;
        // A short read of a source trace aborts the whole conversion instead of writing zeros.
        if (m_d.readAt(at, m_raw.data(), m_raw.size()) != m_raw.size())
            return false;
        samples.resize(m_samples);
        // Every m_sampleStep-th sample is decoded starting at sample 0, with factor 1; scaling
        // happens later in encode.
        OryxSampleCodec::decode(m_raw.constData(), m_d.formatCode, samples.data(), m_samples,
                                m_sampleStep, 1);
        return true;
    }

    // Code 5 stores 4-byte floats, code 3 two-byte integers, and any other code single bytes.
    int bytesPerSample() const { return m_code == 5 ? 4 : m_code == 3 ? 2 : 1; }

    void encode(const float *values, qint64 n, QByteArray &bytes) const
    {
        bytes.resize(int(n * bytesPerSample()));
        char *to = bytes.data();
        for (qint64 i = 0; i < n; ++i) {
            // Floats are written unscaled; integer codes are scaled by m_scale before conversion.
            // All output is little-endian.
            if (m_code == 5) {
                qToLittleEndian<float>(values[i], to + 4 * i);
            } else if (m_code == 3) {
                qToLittleEndian<qint16>(OryxSampleCodec::toInt16(m_scale * values[i]),
                                        to + 2 * i);
            } else {
                to[i] = char(OryxSampleCodec::toInt8(m_scale * values[i]));
            }
        }
    }

    // For each outer index, the traces trace(outer, inner) in turn.
    template <typename TraceOf>
    bool writeTraces(TraceOf traceOf, int outer, int inner, const std::atomic<bool> &stop)
    {
        QVector<float> samples;
        QByteArray bytes;
        for (int o = 0; o < outer; ++o) {
            // stop is checked once per outer line, not per trace.
            if (OryxProgress::stopped(stop))
                return false;
            for (int i = 0; i < inner; ++i) {
                if (!readTrace(traceOf(o, i), samples))
                    return false;
                encode(samples.constData(), samples.size(), bytes);
                if (!write(bytes.constData(), bytes.size()))
                    return false;
            }
        }
        return !OryxProgress::stopped(stop);
    }

    // Time slices, a slab of them at a time so that every trace is read once per slab.
    bool writeSlices(const std::atomic<bool> &stop)
    {
        const int traces = m_traces.size();
        // For 1000 x 1000 traces, 16777216 / 1000000 gives 16 slices per slab, so 250 samples need
        // 16 slabs and the last holds 10. The bound keeps at least 1 slice and at most m_samples.
        const int perSlab = int(qBound<qint64>(1, SlabFloats / traces, m_samples));
        QVector<float> slab;
        QVector<float> samples;
        QByteArray bytes;
        for (int s0 = 0; s0 < m_samples; s0 += perSlab) {
            const int n = qMin(perSlab, m_samples - s0);
            slab.resize(n * traces);
            for (int t = 0; t < traces; ++t) {
                if (OryxProgress::stopped(stop))
                    return false;
                if (!readTrace(t, samples))
                    return false;
                for (int s = 0; s < n; ++s)
                    slab[s * traces + t] = samples.at(s0 + s);
            }
            encode(slab.constData(), slab.size(), bytes);
            if (!write(bytes.constData(), bytes.size()))
                return false;
        }
        return !OryxProgress::stopped(stop);
    }

    OryxSegy &m_segy;
    OryxSegyPrivate &m_d;
    QFile *m_out;
    QVector<int> m_traces;
    int m_inlines = 0;
    int m_xlines = 0;
    int m_samples = 0;
    int m_sampleStep = 1;
    int m_nextTrace = -1;
    int m_nextLine = -1;
    int m_code = 5;
    float m_scale = 1;
    QByteArray m_raw;
};

} // namespace

bool OryxSegy::segy2Y3D(QFile *out, const QVector<ffidIndex> &lines, int sampleOrder,
                        int sampleCode, int extra1, int extra2, float scale, const std::atomic<bool> &stop)
{
    // This is the plain conversion: every line, every crossline and every sample.
    return segy2Y3D(out, lines, sampleOrder, sampleCode, extra1, extra2, scale, 1, 1, 1, stop);
}

bool OryxSegy::segy2Y3D(QFile *out, const QVector<ffidIndex> &lines, int sampleOrder,
                        int sampleCode, int extra1, int extra2, float scale, int inlineStep,
                        int xlineStep, int sampleStep, const std::atomic<bool> &stop)
{
    // Bad arguments or an unreadable source format fail before anything is written.
    if (!out || !out->isWritable() || sampleOrder < 0 || sampleOrder > 2
        || !OryxSampleCodec::isReadable(d->formatCode))
        return false;
    Y3DWriter writer(*this, *d, out);
    if (!writer.plan(lines, inlineStep, xlineStep, sampleStep) || OryxProgress::stopped(stop))
        return false;
    y3dHdr header;
    // The header goes at offset 0 as the raw bytes of y3dHdr.
    if (!writer.header(sampleOrder, sampleCode, extra1, extra2, header) || !out->seek(0) || out->write(reinterpret_cast<const char *>(&header), sizeof header)
                             != qint64(sizeof header))
        return false;
    // A buffered file reports a failed write only when it is flushed.
    return writer.writeCoordinates() && !OryxProgress::stopped(stop)
           && writer.writeSamples(sampleOrder, sampleCode, scale, stop) && out->flush();
}
