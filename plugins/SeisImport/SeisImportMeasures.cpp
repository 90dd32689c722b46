#include "SeisImportMeasures.h"

#include "OryxSegy.h"
#include "SeisImportReport.h"
#include "SeisImportSignal.h"
#include "SeisImportTraceBlock.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace {

constexpr float LowerSlope = 0.15384616f; // ms a metre: 6500 m/s
constexpr float UpperSlope = 0.8f;        // ms a metre: 1250 m/s
constexpr int MinGateWidth = 200;
constexpr int MaxGateWidth = 400;
constexpr int ShotsAThread = 16;
constexpr qint64 IntMin = std::numeric_limits<int>::min();
constexpr qint64 IntMax = std::numeric_limits<int>::max();

qint16 saturated16(qint64 value)
{
    return qint16(qBound<qint64>(std::numeric_limits<qint16>::min(), value,
                                 std::numeric_limits<qint16>::max()));
}

qint64 truncated(double value)
{
    if (!(value == value))
        return 0;
    return qint64(qBound(-9.0e18, value, 9.0e18));
}

qint64 msToSamples(qint64 ms, int intervalUs)
{
    return ms * 1000 / intervalUs;
}

qint16 msOf(qint64 sample, int intervalUs)
{
    return saturated16(sample * intervalUs / 1000);
}

// The samples of the traces of one SEG-Y file, read a piece of a shot at a time.
class TraceSamples
{
public:
    TraceSamples(QFile &input, const OryxSegy &segy)
        : m_input(input)
        , m_traces(segy.totalTraces())
        , m_traceBytes(segy.trBytes())
        , m_samples(segy.trSamples())
        , m_code(segy.formatCode())
    {
    }

    //! Whether the file holds all its traces, as a pass needs.
    bool readable() const
    {
        return m_traces > 0 && m_traceBytes > OryxSegy::TraceHeaderBytes
               && m_input.size() - OryxSegy::FileHeaderBytes >= qint64(m_traces) * m_traceBytes;
    }
    int samples() const { return m_samples; }

    //! A reader of this file's traces for one thread, over \a records.
    SeisImportTraceBlock block(const trHdryd *records) const
    {
        return SeisImportTraceBlock(m_input, m_traceBytes, m_traces, records);
    }

    //! The trace of record \a k into \a out, sized to the samples, read with the records
    //! after it up to \a end; zeros for a trace outside the file or one that cannot be read.
    void read(SeisImportTraceBlock &block, int k, int end, QVector<float> &out) const
    {
        out.resize(m_samples);
        const char *at = block.trace(k, end);
        if (!at) {
            out.fill(0);
            return;
        }
        OryxSegy::getOneTrDataMem(at + OryxSegy::TraceHeaderBytes, m_code, m_samples, out);
    }

private:
    QFile &m_input;
    int m_traces;
    qint64 m_traceBytes;
    short m_samples;
    short m_code;
};

// What a pass over the shot runs shares: the card's tables, detached once so that the
// threads write into them without Qt's copy on write.
struct Pass
{
    Pass(QFile &input, OryxSegy &segy, SeisImportCard &card)
        : traces(input, segy)
        , segy(segy)
        , card(card)
        , records(card.records.data())
        , sources(card.sources.data())
        , intervalUs(card.timing.intervalUs)
        , outStepUs(card.timing.outDt * 1000)
    {
    }

    //! The entry of \a offset in the per-metre tables of \a size entries, or -1.
    int entry(qint32 offset, int size) const
    {
        const qint64 at = qint64(offset) - card.minOff;
        return at >= 0 && at < size ? int(at) : -1;
    }

    //! The first-break sample of \a record on \a trace in [start, end), as fbTime in ms;
    //! 0 when the gate is shorter than the window.
    qint16 firstBreak(QVector<float> &trace, int window, int start, int end,
                      const trHdryd &record) const
    {
        int value = 0;
        int sample = 0;
        // The library's measure reads no state of the reader, so threads share it.
        if (!segy.preciseSNR(trace, window, start, end, record.offset, intervalUs, outStepUs,
                             &value, &sample))
            return 0;
        // The search can end one sample past the trace; the pick stays on it.
        return msOf(qBound(0, sample, trace.size() - 1), intervalUs);
    }

    TraceSamples traces;
    OryxSegy &segy;
    SeisImportCard &card;
    trHdryd *records;
    sgeo *sources;
    int intervalUs;
    int outStepUs;
};

// The initial gate of a record in samples, or false when its offset has no entry.
bool gateSamples(const Pass &pass, const trHdryd &record, int &start, int &end)
{
    const initialGate &gate = pass.card.gate;
    const int at = pass.entry(record.offset, gate.startSample.size());
    if (at < 0)
        return false;
    start = qMax<int>(gate.startSample.at(at), 0);
    end = qMin<int>(gate.endSample.at(at), pass.traces.samples());
    return true;
}

struct Measured
{
    int index;
    int snr;
    float mean;
    int peak;
};

int rankOf(double share, int count)
{
    return int(share * (count - 1));
}

// The decoded traces of one shot run in the first pass, and the envelopes measured on them.
// A run of one piece of records is decoded once and kept; a longer one is decoded again, a
// trace at a time, wherever the pass looks at it, so that a thread holds one piece of decoded
// samples at most (a 3D shot of 20,000 traces would take gigabytes a thread). The same
// samples give the same bits either way.
class ShotTraces
{
public:
    ShotTraces(const Pass &pass, SeisImportTraceBlock &block, const shotRun &shot)
        : m_pass(pass)
        , m_block(block)
        , m_shot(shot)
        , m_kept(shot.last - shot.first + 1 <= SeisImportTraceBlock::PieceRecords)
        , m_traces(size_t(m_kept ? shot.last - shot.first + 1 : 1))
        , m_envelopes(m_traces.size())
    {
        for (int k = 0; m_kept && k < int(m_traces.size()); ++k)
            m_pass.traces.read(m_block, shot.first + k, shot.last + 1, m_traces[size_t(k)]);
    }

    //! Record \a k of the run (from 0), as read from the file; until the next call for
    //! another record when the run is longer than a piece.
    QVector<float> &trace(int k)
    {
        if (m_kept)
            return m_traces[size_t(k)];
        m_pass.traces.read(m_block, m_shot.first + k, m_shot.last + 1, m_traces.front());
        return m_traces.front();
    }
    //! Where the envelope of record \a k is measured.
    QVector<float> &envelope(int k) { return m_envelopes[m_kept ? size_t(k) : 0]; }

    //! Record \a k divided by its energy envelope over \a window samples plus a fifth of
    //! the envelope's mean in its gate, \a mean.
    QVector<float> &balanced(int k, int window, float mean)
    {
        QVector<float> &samples = trace(k);
        if (!m_kept) {
            float again = 0;
            int peak = 0;
            SeisImportSignal::energyEnvelope(samples, envelope(k), window, again, peak, 0, 0);
        }
        SeisImportSignal::divideByEnvelope(samples, envelope(k), mean);
        return samples;
    }

private:
    const Pass &m_pass;
    SeisImportTraceBlock &m_block;
    const shotRun &m_shot;
    bool m_kept;
    std::vector<QVector<float>> m_traces;
    std::vector<QVector<float>> m_envelopes;
};

// One shot run of the first pass; false when none of its records was measured. Touches only
// the run's own records and source, and the run's entries of measured and medians.
bool measureShot(const Pass &pass, int window, const SeisImportSignal::WaveletTable &wavelets,
                 int run, SeisImportTraceBlock &block, std::vector<char> &measured,
                 qint16 *medians)
{
    const shotRun &shot = pass.card.shotRuns.at(run);
    const int samples = pass.traces.samples();
    const int count = shot.last - shot.first + 1;
    ShotTraces traces(pass, block, shot);

    QVector<Measured> list;
    qint64 sum = 0;
    for (int k = 0; k < count; ++k) {
        // Every trace is read, in order, so that a read that fails is seen.
        QVector<float> &trace = traces.trace(k);
        trHdryd &record = pass.records[shot.first + k];
        int start = 0;
        int end = 0;
        if (record.gateEnd == 0 || !gateSamples(pass, record, start, end))
            continue;
        if (start >= samples - 1) {
            record.gateStart = record.gateEnd = 0;
            continue;
        }
        Measured m{k, 0, 0, 0};
        m.snr = SeisImportSignal::energyEnvelope(trace, traces.envelope(k), window, m.mean,
                                                 m.peak, start, end);
        record.snr = saturated16(m.snr);
        measured[size_t(shot.first + k)] = 1;
        sum += m.snr;
        list.append(m);
    }
    if (list.isEmpty())
        return false;

    sgeo &source = pass.sources[shot.source];
    source.sRefSt = saturated16(sum / list.size());
    QVector<int> sorted;
    for (const Measured &m : list)
        sorted.append(m.snr);
    std::sort(sorted.begin(), sorted.end());
    const int median = sorted.at(rankOf(0.5, sorted.size()));
    const int p80 = sorted.at(rankOf(0.8, sorted.size()));
    medians[run] = saturated16(median);

    qint64 frequencies = 0;
    int strong = 0;
    for (const Measured &m : list) {
        if (m.snr < p80)
            continue;
        frequencies += SeisImportSignal::dominantFrequency(traces.trace(m.index), m.peak,
                                                           wavelets);
        ++strong;
    }
    const qint64 frequency = frequencies / strong;
    source.winLen = frequency > 0 ? saturated16(2000 / frequency) : 0;

    const int pickWindow = int(msToSamples(source.winLen, pass.intervalUs));
    for (const Measured &m : list) {
        trHdryd &record = pass.records[shot.first + m.index];
        if (m.snr < median)
            continue;
        QVector<float> &trace = m.snr >= SeisImportMeasures::BalanceSnr
            ? traces.balanced(m.index, window, m.mean)
            : traces.trace(m.index);
        int start = 0;
        int end = 0;
        gateSamples(pass, record, start, end);
        record.fbTime = pass.firstBreak(trace, pickWindow, start, end, record);
    }
    return true;
}

// The percentage lines of a pass over the shot runs: when there are 200 runs or more in a
// file of a million traces, one line a tenth of the runs.
class ShotProgress
{
public:
    ShotProgress(int runs, int traces)
        : m_step(runs / 10)
        , m_next(m_step)
        , m_on(m_step >= 20 && traces >= SeisImportMeasures::LargeFile)
    {
    }

    bool on() const { return m_on; }

    void afterShot(int run, SeisImportReport &report)
    {
        if (!m_on || m_percent >= 100 || run + 1 < m_next)
            return;
        m_percent += 10;
        report.writePercent(m_percent);
        m_next += m_step;
    }

private:
    int m_step;
    int m_next;
    bool m_on;
    int m_percent = 0;
};

int threadCount()
{
#ifdef _OPENMP
    return qMax(1, omp_get_max_threads());
#else
    return 1;
#endif
}

// Runs shot(run, traces) for every shot run, a block of runs at a time on the threads, each
// with a trace reader of its own, then after(run) for the block's runs in order on this one,
// until stop is raised. False when a read failed: the block's measures are then not to be
// trusted, and the card is to be skipped.
template <typename Shot, typename After>
bool overShots(const Pass &pass, const std::atomic<bool> &stop, Shot shot, After after)
{
    const int runs = pass.card.shotRuns.size();
    const int block = threadCount() * ShotsAThread;
    std::atomic<bool> failed{false};
    for (int begin = 0; begin < runs && !stop; begin += block) {
        const int end = qMin(begin + block, runs);
        std::vector<char> done(static_cast<size_t>(end - begin), 0);
#pragma omp parallel
        {
            SeisImportTraceBlock traces = pass.traces.block(pass.records);
#pragma omp for schedule(dynamic, 1)
            for (int run = begin; run < end; ++run) {
                if (stop || failed)
                    continue;
                done[size_t(run - begin)] = shot(run, traces) ? 1 : 0;
                if (traces.failed())
                    failed = true;
            }
        }
        if (failed)
            return false;
        for (int run = begin; run < end; ++run)
            after(run, done[size_t(run - begin)] != 0);
    }
    return true;
}

} // namespace

int SeisImportMeasures::gateWidth(double sigma)
{
    const float width = 6.0f * float(sigma);
    if (!(width < float(MaxGateWidth)))
        return MaxGateWidth;
    return qMax(int(width), MinGateWidth);
}

void SeisImportMeasures::buildInitialGate(SeisImportCard &card)
{
    initialGate &gate = card.gate;
    const qint64 entries = qint64(card.maxOff) - card.minOff + 1;
    const int size = entries > 0 ? int(qMin<qint64>(entries, std::numeric_limits<int>::max())) : 0;
    gate.startMs.resize(size);
    gate.endMs.resize(size);
    gate.startSample.resize(size);
    gate.endSample.resize(size);
    const int intervalUs = qMax(card.timing.intervalUs, 1);
    const float lower = float(truncated(float(card.minOff) * LowerSlope));
    const float upper =
        float(truncated(float(gateWidth(card.sigma)) + float(card.minOff) * UpperSlope));
    for (int k = 0; k < size; ++k) {
        // Beyond some 40 km the upper line leaves 16 bits; no trace is that long.
        const qint64 startMs = truncated(lower + float(k) * LowerSlope);
        const qint64 endMs = truncated(upper + float(k) * UpperSlope);
        gate.startMs[k] = saturated16(startMs);
        gate.endMs[k] = saturated16(endMs);
        gate.startSample[k] = saturated16(msToSamples(gate.startMs.at(k), intervalUs));
        gate.endSample[k] = saturated16(msToSamples(gate.endMs.at(k), intervalUs));
    }
}

int SeisImportMeasures::smoothingWindow(int intervalUs)
{
    return intervalUs > 0 ? (96000 / intervalUs) / 2 * 2 + 1 : 1;
}

SeisImportMeasures::StepEnd SeisImportMeasures::prepareOutputData(QFile &input, OryxSegy &segy,
                                                                  SeisImportCard &card,
                                                                  SeisImportReport &report,
                                                                  const std::atomic<bool> &stop)
{
    const int runs = card.shotRuns.size();
    ShotProgress progress(runs, segy.totalTraces());
    report.writeLine(QString());
    report.writeLine(progress.on() ? tr("Prepare the output data ......")
                                   : tr("Prepare the output data, please wait ..."));

    card.shotMedians.fill(0, runs);
    card.receiverSnr.fill(0, card.receivers.size());
    const Pass pass(input, segy, card);
    if (!pass.traces.readable()) {
        SeisImportSteps::unreadable(card, report);
        return StepEnd::Skipped;
    }
    SeisImportSignal::WaveletTable wavelets;
    SeisImportSignal::buildWaveletBands(wavelets, card.timing.intervalUs);
    const int window = smoothingWindow(card.timing.intervalUs);

    std::vector<char> measured(static_cast<size_t>(card.records.size()), 0);
    qint16 *medians = card.shotMedians.data();
    std::vector<qint64> sums(static_cast<size_t>(card.receivers.size()), 0);
    std::vector<int> counts(static_cast<size_t>(card.receivers.size()), 0);
    const bool read = overShots(
        pass, stop,
        [&](int run, SeisImportTraceBlock &traces) {
            return measureShot(pass, window, wavelets, run, traces, measured, medians);
        },
        [&](int run, bool had) {
            if (!had)
                return;
            const shotRun &shot = card.shotRuns.at(run);
            for (int i = shot.first; i <= shot.last; ++i) {
                const trHdryd &record = card.records.at(i);
                if (!measured[size_t(i)] || record.grpIdx < 0
                    || record.grpIdx >= card.receivers.size())
                    continue;
                sums[size_t(record.grpIdx)] += record.snr;
                ++counts[size_t(record.grpIdx)];
            }
            progress.afterShot(run, report);
        });
    if (!read) {
        SeisImportSteps::unreadable(card, report);
        return StepEnd::Skipped;
    }

    for (int g = 0; g < card.receivers.size(); ++g) {
        if (counts[size_t(g)] > 0)
            card.receiverSnr[g] = qint32(sums[size_t(g)] / counts[size_t(g)]);
        card.receivers[g].rRefSt = qint16(card.receiverSnr.at(g) & 0xffff);
    }
    return StepEnd::Done;
}

int SeisImportMeasures::averageWindow(const QVector<sgeo> &sources, const QVector<shotRun> &runs)
{
    if (runs.isEmpty())
        return 0;
    qint64 sum = 0;
    for (const shotRun &run : runs)
        sum += sources.value(run.source).winLen;
    return int(sum / runs.size());
}

void SeisImportMeasures::estimateAverageFrequency(SeisImportCard &card, SeisImportReport &report)
{
    card.avgWin = averageWindow(card.sources, card.shotRuns);
    const int average = card.avgWin;
    int maxDt = 16;
    if (average < 160)
        maxDt = 8;
    if (average < 80)
        maxDt = 4;
    if (average < 40)
        maxDt = 2;
    if (average < 20)
        maxDt = 1;
    // Half a window of no whole millisecond gives no frequency to speak of.
    if (card.timing.outDt <= maxDt || average / 2 == 0)
        return;
    report.writeLine(QString());
    report.writeLine(tr("The average frequency is %1 Hz.").arg(1000 / (average / 2)));
    report.writeLine(
        tr("Warning: strongly suggest that the output sample interval is equal to, or less than %1")
            .arg(maxDt)
        + tr(" ms"));
}

SeisImportMeasures::StepEnd SeisImportMeasures::measureGateSnr(
    QFile &input, OryxSegy &segy, SeisImportCard &card, const QVector<double> &gateTop,
    const QVector<double> &gateBottom, SeisImportReport &report, const std::atomic<bool> &stop)
{
    const Pass pass(input, segy, card);
    if (!pass.traces.readable()) {
        SeisImportSteps::unreadable(card, report);
        return StepEnd::Skipped;
    }
    const int samples = pass.traces.samples();
    const int entries = qMin(gateTop.size(), gateBottom.size());
    auto shot = [&](int run, SeisImportTraceBlock &traces) {
        const shotRun &shotRun = card.shotRuns.at(run);
        const qint16 winLen = pass.sources[shotRun.source].winLen;
        const int window = int(msToSamples(winLen, pass.intervalUs));
        if (window <= 0 || run >= card.segments.size())
            return false;
        QVector<float> trace;
        QVector<float> envelope;
        for (const lineSegment &segment : card.segments.at(run)) {
            const int first = qMax(segment.first, shotRun.first);
            const int last = qMin(segment.last, shotRun.last);
            for (int k = first; k <= last; ++k) {
                trHdryd &record = pass.records[k];
                const int at = pass.entry(record.offset, entries);
                if (record.gateEnd == 0 || at < 0)
                    continue;
                qint64 top = truncated(gateTop.at(at));
                qint64 bottom = truncated(gateBottom.at(at));
                if (segment.shift < 0)
                    bottom += segment.shift;
                else
                    top += segment.shift;
                if (top <= record.fbTime && record.fbTime < bottom)
                    continue;
                const qint64 start = msToSamples(top, pass.intervalUs);
                const qint64 end = msToSamples(bottom, pass.intervalUs);
                const int heldStart = int(qBound<qint64>(0, start, samples));
                const int heldEnd = int(qBound<qint64>(0, end, samples));
                if (start >= samples - 1 || heldEnd <= heldStart)
                    continue;
                pass.traces.read(traces, k, last + 1, trace);
                float mean = 0;
                int peak = 0;
                const int snr = SeisImportSignal::energyEnvelope(trace, envelope, window, mean,
                                                                 peak, heldStart, heldEnd);
                record.snr = saturated16(snr);
                if (snr > BalanceSnr)
                    SeisImportSignal::divideByEnvelope(trace, envelope, mean);
                record.fbTime =
                    pass.firstBreak(trace, window, int(qBound<qint64>(IntMin, start, IntMax)),
                                    int(qBound<qint64>(IntMin, end, IntMax)), record);
            }
        }
        return true;
    };
    if (!overShots(pass, stop, shot, [](int, bool) {})) {
        SeisImportSteps::unreadable(card, report);
        return StepEnd::Skipped;
    }
    return StepEnd::Done;
}

SeisImportMeasures::StepEnd SeisImportMeasures::measureInGate(QFile &input, OryxSegy &segy,
                                                              SeisImportCard &card,
                                                              SeisImportReport &report,
                                                              const std::atomic<bool> &stop)
{
    const Pass pass(input, segy, card);
    if (!pass.traces.readable()) {
        SeisImportSteps::unreadable(card, report);
        return StepEnd::Skipped;
    }
    const int samples = pass.traces.samples();
    auto shot = [&](int run, SeisImportTraceBlock &traces) {
        const shotRun &shotRun = card.shotRuns.at(run);
        const qint16 winLen = pass.sources[shotRun.source].winLen;
        const int window = qMax(1, int(msToSamples(winLen, pass.intervalUs)));
        QVector<float> trace;
        QVector<float> envelope;
        for (int k = shotRun.first; k <= shotRun.last; ++k) {
            trHdryd &record = pass.records[k];
            const int start = int(qMin<qint64>(msToSamples(record.gateStart, pass.intervalUs),
                                               samples));
            const int end = int(qMin<qint64>(msToSamples(record.gateEnd, pass.intervalUs),
                                             samples));
            if (record.gateEnd == 0 || start < 0 || end <= start)
                continue;
            pass.traces.read(traces, k, shotRun.last + 1, trace);
            const SeisImportSignal::GateMeasure measure =
                SeisImportSignal::gateEnvelope(trace, envelope, window, start, end);
            record.snr = saturated16(measure.ratio);
            if (measure.ratio > 100)
                SeisImportSignal::divideByEnvelope(trace, envelope, measure.mean);
            record.fbTime = pass.firstBreak(trace, window, start, end, record);
        }
        return true;
    };
    if (!overShots(pass, stop, shot, [](int, bool) {})) {
        SeisImportSteps::unreadable(card, report);
        return StepEnd::Skipped;
    }
    return StepEnd::Done;
}
