/*
 * Does the byte work of the subset writer. select turns FFID runs and an optional offset window
 * into input trace positions. writeIndex copies the index records of those positions, renumbered,
 * plan derives the sample step and count, and copyTraces copies headers and samples out of the
 * mapped trace area. Index records are 16 bytes of little-endian words, and trace header fields
 * are set through OryxSegy's setters.
 */
#include "TraceWriterSubset.h"

#include "OryxSegy.h"

#include <QIODevice>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace {

// Header positions handed to OryxSegy's setters for the trace number, the sample count and the
// sample interval.
constexpr int TraceNumberPosition = 5;
constexpr int SamplesPosition = 115;
constexpr int IntervalPosition = 117;

// The offset is the third little-endian word of a record, at byte 8.
qint32 offsetOf(const char *index, qint32 record)
{
    return qFromLittleEndian<qint32>(index + qint64(record) * TraceWriterSubset::IndexRecordBytes
                                     + 8);
}

// Percentage lines of a large selection: after trace i, one step of 10 when i reaches the
// next tenth of the count.
class PercentMarks
{
public:
    // For example, 2,000,000 traces give a stride of 200,000, so the report gets 10 after trace
    // 200,000, 20 after trace 400,000, and so on up to 100. Below LargeSelection nothing is
    // reported.
    PercentMarks(qint64 count, const std::function<void(int)> &report)
        : m_on(count >= TraceWriterSubset::LargeSelection)
        , m_stride(count / 10)
        , m_mark(m_stride)
        , m_report(report)
    {
    }
    void after(qint64 i)
    {
        if (m_on && i >= m_mark && m_percent < 100) {
            m_percent += 10;
            m_mark += m_stride;
            if (m_report)
                m_report(m_percent);
        }
    }

private:
    bool m_on;
    qint64 m_stride;
    qint64 m_mark;
    int m_percent = 0;
    std::function<void(int)> m_report;
};

void stampHeader(char *header, qint64 traceNo, const TraceWriterSubset::Plan &plan)
{
    OryxSegy::set4ByteHeader(header, TraceNumberPosition, int(traceNo));
    OryxSegy::set2ByteHeader(header, SamplesPosition, short(plan.samples));
    // Without decimation, the copied header keeps the input's interval.
    if (plan.decimated())
        OryxSegy::set2ByteHeader(header, IntervalPosition, short(plan.interval));
}

} // namespace

TraceWriterSubset::SelectResult
TraceWriterSubset::select(const QVector<ffidIndex> &runs, const char *index, qint64 indexRecords,
                          const Selection &selection, Picked &picked,
                          const std::atomic<bool> &stop)
{
    // Reset first, so every return leaves picked consistent.
    picked = Picked();
    const int shots = runs.size();
    // An increment below 1 counts as 1.
    const int increment = qMax(1, selection.shotIncrement);
    int first = 0;
    int end = shots;
    // For example, with 50 shots and a range of 10 to 80 at increment 5, the end is cut to 50 and
    // clampedEnd becomes 50. Positions 9, 14, ... 49 are visited, which are shots 10 to 50. A
    // start of 60 gives StartBeyond.
    if (!selection.allShots) {
        if (shots < selection.startShotNo)
            return SelectResult::StartBeyond;
        end = selection.endShotNo;
        if (shots < end) {
            end = shots;
            picked.clampedEnd = shots;
        }
        first = qMax(0, selection.startShotNo - 1);
    }
    const bool limited = selection.minOffset != 0 || selection.maxOffset != 0;
    for (int s = first; s < end && !stop; s += increment) {
        const ffidIndex &run = runs.at(s);
        // One run outside the index, or an offset limit without index memory, voids the whole
        // selection.
        if (run.first < 0 || run.last < run.first || run.last >= indexRecords
            || (limited && !index)) {
            picked = Picked();
            return SelectResult::BadIndex;
        }
        ++picked.shots;
        for (qint32 r = run.first; r <= run.last; ++r) {
            if (limited) {
                // The magnitude is taken in 64 bits, so the most negative 32-bit offset does not
                // overflow. For example, a window of 100 to 500 keeps -300 and 499 and drops 500
                // and 99.
                const qint64 offset = std::llabs(qint64(offsetOf(index, r)));
                if (offset < selection.minOffset || offset >= selection.maxOffset)
                    continue;
            }
            picked.records.push_back(r);
        }
    }
    return SelectResult::Selected;
}

bool TraceWriterSubset::writeIndex(const char *index, const std::vector<qint32> &records,
                                   QIODevice &out, const std::atomic<bool> &stop)
{
    const qint64 count = qint64(records.size());
    // The block never holds more than the selection. It is flushed when full and after the last
    // record.
    const qint64 blockRecords = qMin<qint64>(IndexBlockRecords, count);
    std::vector<char> block(size_t(blockRecords * IndexRecordBytes));
    qint64 filled = 0;
    for (qint64 k = 0; k < count; ++k) {
        if (stop)
            break;
        char *record = block.data() + filled * IndexRecordBytes;
        std::memcpy(record, index + qint64(records[size_t(k)]) * IndexRecordBytes,
                    IndexRecordBytes);
        // Word four, at byte 12, becomes the output trace number k + 1; the first three words are
        // copied from the input record.
        qToLittleEndian<qint32>(qint32(k + 1), record + 12);
        if (++filled == blockRecords || k + 1 == count) {
            const qint64 bytes = filled * IndexRecordBytes;
            if (out.write(block.data(), bytes) != bytes)
                return false;
            filled = 0;
        }
    }
    return true;
}

int TraceWriterSubset::Plan::traceBytes() const
{
    return OryxSegy::TraceHeaderBytes + samples * sampleBytes;
}

TraceWriterSubset::Plan TraceWriterSubset::plan(int inSamples, int inInterval, int sampleBytes,
                                                bool resample, int outInterval, bool trimTrace,
                                                int outLengthMs)
{
    Plan plan;
    plan.sampleBytes = sampleBytes;
    plan.interval = inInterval;
    // For example, 1000 samples at 2000 us resampled to 8000 and trimmed to 1000 ms give step 4
    // and interval 8000. The count is 1000 * 1000 / 2000 + 1 = 501, which becomes 501 / 4 = 125
    // samples. Asking for 5000 instead gives step 2, interval 4000 and the warning.
    if (resample && inInterval > 0) {
        if (outInterval > inInterval) {
            plan.step = outInterval / inInterval;
            plan.interval = plan.step * inInterval;
            plan.intervalWarning = plan.interval != outInterval;
        } else {
            plan.intervalWarning = true;
        }
    }
    plan.samples = inSamples;
    if (trimTrace && inInterval > 0) {
        const qint64 count = qint64(outLengthMs) * 1000 / inInterval + 1;
        // For example, asking 3000 ms of 1000 samples at 2000 us needs 1501 samples. The input's
        // length is kept and maxLengthMs is 999 * 2000 / 1000 = 1998.
        if (count > inSamples) {
            plan.lengthWarning = true;
            plan.maxLengthMs = int(qint64(inSamples - 1) * inInterval / 1000);
        } else {
            plan.samples = int(count);
        }
    }
    if (plan.step > 1)
        plan.samples = qMax(1, plan.samples / plan.step);
    return plan;
}

bool TraceWriterSubset::copyTraces(const char *area, int inTraceBytes,
                                   const std::vector<qint32> &records, const Plan &plan,
                                   QIODevice &out, const std::function<void(int)> &percent,
                                   const std::function<bool()> &intact)
{
    // Without an intact callback, the area is never taken as lost.
    const auto lost = [&intact] { return intact && !intact(); };
    const qint64 count = qint64(records.size());
    const int outBytes = plan.traceBytes();
    PercentMarks marks(count, percent);
    if (!plan.decimated()) {
        // For example, an output trace of 1240 bytes fits 6765 traces into the 8 MiB block.
        const qint64 blockTraces =
            qMax<qint64>(1, qMin<qint64>(TraceBlockBytes / outBytes, count));
        std::vector<char> block(size_t(blockTraces * outBytes));
        qint64 filled = 0;
        for (qint64 i = 0; i < count; ++i) {
            char *trace = block.data() + filled * outBytes;
            // Undecimated, the output trace is the first outBytes bytes of the input trace: its
            // header and its leading samples.
            std::memcpy(trace, area + qint64(records[size_t(i)]) * inTraceBytes, size_t(outBytes));
            stampHeader(trace, i + 1, plan);
            if (++filled == blockTraces || i + 1 == count) {
                // A lost area ends the copy with true before the block is written; the caller
                // checks intact itself.
                if (lost())
                    return true;
                const qint64 bytes = filled * outBytes;
                if (out.write(block.data(), bytes) != bytes)
                    return false;
                filled = 0;
            }
            marks.after(i);
        }
        return true;
    }

    std::vector<char> trace(static_cast<size_t>(outBytes));
    const int sampleBytes = plan.sampleBytes;
    // Decimated, output sample k is input sample k times step, so stride bytes separate the
    // samples that are read.
    const qint64 stride = qint64(plan.step) * sampleBytes;
    // Asked, as above, once a block's bytes are to be written, and before the last trace:
    // the answer costs a system call.
    qint64 unasked = 0;
    for (qint64 i = 0; i < count; ++i) {
        const char *in = area + qint64(records[size_t(i)]) * inTraceBytes;
        std::memcpy(trace.data(), in, OryxSegy::TraceHeaderBytes);
        stampHeader(trace.data(), i + 1, plan);
        const char *from = in + OryxSegy::TraceHeaderBytes;
        char *to = trace.data() + OryxSegy::TraceHeaderBytes;
        for (int k = 0; k < plan.samples; ++k, from += stride, to += sampleBytes)
            std::memcpy(to, from, size_t(sampleBytes));
        unasked += outBytes;
        if (unasked >= TraceBlockBytes || i + 1 == count) {
            unasked = 0;
            if (lost())
                return true;
        }
        if (out.write(trace.data(), outBytes) != outBytes)
            return false;
        marks.after(i);
    }
    return true;
}
