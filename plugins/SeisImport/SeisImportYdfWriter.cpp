#include "SeisImportYdfWriter.h"

#include "OryxSampleCodec.h"
#include "OryxSegy.h"
#include "SeisImportPlatform.h"
#include "SeisImportReport.h"
#include "SeisImportSettings.h"
#include "SeisImportSignal.h"
#include "SeisImportTraceBlock.h"
#include "ToolOutputCheck.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <limits>

namespace {

//! The output format's scale and thresholds.
struct SampleFormat
{
    float peak;
    //! Where too little of a trace lies before its window to tell its noise, the lead-in
    //! ends where three values in a row reach this.
    int quiet;
    //! A trace whose envelope varies more than this is balanced.
    int balance;
    int bytes;
};

SampleFormat sampleFormat(int ydCode)
{
    return ydCode == 8 ? SampleFormat{127.0F, 2, 10000, 1} : SampleFormat{32000.0F, 500, 200, 2};
}

template <typename Record>
bool writeRecords(QFileDevice &out, const QVector<Record> &records)
{
    const qint64 bytes = qint64(records.size()) * qint64(sizeof(Record));
    return out.write(reinterpret_cast<const char *>(records.constData()), bytes) == bytes;
}

qint64 traceTableAt(const ydfHdr &header)
{
    return 64 + 36 * qint64(header.sources) + 28 * qint64(header.groups);
}

//! One live record to sample, and its slot in the batch's buffer.
struct RecordJob
{
    int record;
    int length;
    //! The balancing window of the record's shot, in input samples.
    int window;
    qint64 slot;
};

//! Writes one batch's shot blocks on its own thread while the next batch is sampled; the
//! blocks go out in order, one write a shot. Waits for the writes before it goes.
class BatchWriter
{
public:
    using Block = QPair<const char *, qint64>;

    explicit BatchWriter(QFileDevice &out)
        : m_out(out)
    {
    }
    ~BatchWriter() { finish(); }
    BatchWriter(const BatchWriter &) = delete;
    BatchWriter &operator=(const BatchWriter &) = delete;

    //! False when an earlier batch's write failed.
    bool hand(QVector<Block> blocks)
    {
        if (!finish())
            return false;
        m_pending = std::async(std::launch::async, [this, blocks]() {
            const qint64 start = m_out.pos();
            for (const Block &block : blocks) {
                if (m_out.write(block.first, block.second) != block.second)
                    return false;
            }
            // The disk takes the batch while the next ones are sampled, so that the commit's
            // sync finds little left. A refusal only leaves the batch to that sync.
            SeisImportPlatform::startWriteBack(m_out, start, m_out.pos() - start);
            return true;
        });
        return true;
    }
    //! Waits for the batch in hand; false when its write failed.
    bool finish()
    {
        if (m_pending.valid())
            m_ok = m_pending.get() && m_ok;
        return m_ok;
    }

private:
    QFileDevice &m_out;
    std::future<bool> m_pending;
    bool m_ok = true;
};

//! Consecutive records of one shot, sampled by one thread from one read of their traces.
struct Piece
{
    int first;
    int end;
};

//! Traces and bytes sampled between two starts of the threads.
constexpr int BatchRecords = 32768;
constexpr qint64 BatchBytes = 16 << 20;
constexpr qint64 MaxBatchBufferBytes = qint64(1) << 30;

//! One thread's working vectors, kept from trace to trace.
struct Scratch
{
    QVector<float> samples;
    QVector<int> values;
};

//! A value leaves a trace's noise where its magnitude exceeds this many times the RMS of the
//! trace's samples before its window.
constexpr float NoiseFactor = 3.0F;
//! Fewer input samples than this before a window tell too little of the trace's noise.
constexpr int NoiseSamples = 16;

//! How many values of a window's quiet lead-in to drop: all but the two before the first
//! value that leaves the trace's own noise, measured on \a trace (decoded from its start,
//! balanced and scaled as the window is) before \a startIn. A weak first arrival ahead of a
//! much stronger event thus stays, however few of its values reach \a quiet. Where too little
//! lies before the window, the lead-in ends at the first three \a values in a row that reach
//! \a quiet. The window's values are trace[startIn + i x ratio], truncated into \a values.
int quietLeadIn(const float *trace, int startIn, int ratio, const int *values, int length,
                int quiet)
{
    int first = -1;
    if (startIn >= NoiseSamples) {
        double energy = 0;
        for (int j = 0; j < startIn; ++j)
            energy += double(trace[j]) * double(trace[j]);
        const float noise = NoiseFactor * float(std::sqrt(energy / startIn));
        const float *const window = trace + startIn;
        for (int i = 0; i < length && first < 0; ++i) {
            if (std::fabs(window[qint64(i) * ratio]) > noise)
                first = i;
        }
    } else {
        for (int i = 0; i < length - 3 && first < 0; ++i) {
            if (std::abs(values[i]) >= quiet && std::abs(values[i + 1]) >= quiet
                && std::abs(values[i + 2]) >= quiet)
                first = i;
        }
    }
    return qMax(first - 2, 0);
}

//! The time window and the amplitudes of one record, sampled into slot; the values kept
//! after the quiet lead-in, which moves gateStart.
int sampleRecord(const char *trace, int formatCode, trHdryd &record, int length, int ratio,
                 int window, const SampleFormat &format, Scratch &scratch, char *slot)
{
    QVector<float> &samples = scratch.samples;
    const int startIn = record.gateStart * ratio;
    const int endIn = record.gateEnd * ratio;
    // The trace from its start: balancing looks at all of it, and the lead-in is measured
    // against the noise before the window.
    samples.resize(endIn);
    OryxSampleCodec::decode(trace, formatCode, samples.data(), endIn);
    SeisImportSignal::balanceAmplitude(samples, window, format.balance);
    SeisImportSignal::normalizeTrace(samples, qint16(startIn), qint16(endIn), format.peak);

    // Every ratio-th input sample, with no filter.
    QVector<int> &values = scratch.values;
    values.resize(length);
    const float *const inWindow = samples.constData() + startIn;
    int *const out = values.data();
    if (format.bytes == 1) {
        for (int k = 0; k < length; ++k)
            out[k] = OryxSampleCodec::toInt8(inWindow[k * ratio]);
    } else {
        for (int k = 0; k < length; ++k)
            out[k] = OryxSampleCodec::toInt16(inWindow[k * ratio]);
    }
    const int shift = quietLeadIn(samples.constData(), startIn, ratio, out, length, format.quiet);
    record.gateStart = qint16(record.gateStart + shift);
    const int kept = length - shift;
    if (format.bytes == 1) {
        for (int k = 0; k < kept; ++k)
            slot[k] = char(qint8(out[k + shift]));
    } else {
        for (int k = 0; k < kept; ++k) {
            const qint16 word = qint16(out[k + shift]);
            std::memcpy(slot + 2 * k, &word, 2);
        }
    }
    return kept;
}

//! What the threads of one batch share.
struct Batch
{
    int formatCode;
    int ratio;
    const SampleFormat &format;
    const RecordJob *jobs;
    trHdryd *records;
    char *buffer;
    int *kept;
};

//! Samples the records of \a piece into their slots; false when their traces cannot be read.
bool samplePiece(const Batch &batch, const Piece &piece, SeisImportTraceBlock &traces,
                 Scratch &scratch)
{
    const int end = batch.jobs[piece.end - 1].record + 1;
    for (int j = piece.first; j < piece.end; ++j) {
        const RecordJob &job = batch.jobs[j];
        const char *trace = traces.trace(job.record, end);
        if (!trace)
            return false;
        batch.kept[j] = sampleRecord(trace + OryxSegy::TraceHeaderBytes, batch.formatCode,
                                     batch.records[job.record], job.length, batch.ratio,
                                     job.window, batch.format, scratch, batch.buffer + job.slot);
    }
    return true;
}

} // namespace

ydfHdr SeisImportYdfWriter::header(const SeisImportCard &card, const SeisImportYdfOutput &output)
{
    ydfHdr header;
    header.sources = card.sources.size();
    header.groups = card.receivers.size();
    header.totalTrs = card.records.size();
    header.samRate = qint16(output.outDt * 1000);
    header.startTime = 0;
    header.trSamples = qint16(output.outDt > 0 ? output.maxEnd / output.outDt : 0);
    header.ydCode = qint8(output.ydCode);
    header.ydfVer = 3;
    header.absMinOff = output.minOff;
    header.absMaxOff = output.maxOff;
    header.stdExp = output.stdExp;
    header.offMulti = output.offMulti;
    header.timeMulti = output.timeMulti;
    header.expMinOff = output.expMinOff;
    header.expMaxOff = output.expMaxOff;
    return header;
}

SeisImportYdfWriter::Scramble SeisImportYdfWriter::drawScramble()
{
    // The system's source: a seeded generator would let the shift be found again from the
    // time of the conversion, and the global one is shared with the rest of the program.
    QRandomGenerator *random = QRandomGenerator::system();
    Scramble change;
    change.dx = random->bounded(10000, 100000);
    change.dy = random->bounded(100000, 1000000);
    change.degrees = random->bounded(1, 360);
    return change;
}

void SeisImportYdfWriter::scramble(QVector<sgeo> &sources, QVector<rgeo> &receivers,
                                   const Scramble &change)
{
    if (receivers.isEmpty())
        return;
    const double px = receivers.first().group_x;
    const double py = receivers.first().group_y;
    const double angle = 3.1415927 * change.degrees / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto move = [&](float &x, float &y) {
        const double shiftedX = double(x) + change.dx - px;
        const double shiftedY = double(y) + change.dy - py;
        x = float(shiftedX * c - shiftedY * s + px);
        y = float(shiftedX * s + shiftedY * c + py);
    };
    for (sgeo &source : sources)
        move(source.source_x, source.source_y);
    for (rgeo &receiver : receivers)
        move(receiver.group_x, receiver.group_y);
}

bool SeisImportYdfWriter::writeYdfGeometry(QFileDevice &out, QVector<sgeo> &sources,
                                           QVector<rgeo> &receivers, bool scrambled)
{
    if (scrambled)
        scramble(sources, receivers, drawScramble());
    return out.seek(64) && writeRecords(out, sources) && writeRecords(out, receivers);
}

bool SeisImportYdfWriter::writeTraceTable(QFileDevice &out, const ydfHdr &header,
                                          const QVector<trHdryd> &records)
{
    return out.seek(traceTableAt(header)) && writeRecords(out, records);
}

SeisImportYdfWriter::DataEnd SeisImportYdfWriter::writeYdfTraceData(
    QFile &input, const OryxSegy &segy, QFileDevice &out, const QVector<shotRun> &runs,
    QVector<trHdryd> &records, const QVector<sgeo> &sources, int intervalUs, int outDt,
    int ratio, int ydCode, SeisImportReport &report, const std::atomic<bool> &stop)
{
    for (trHdryd &record : records) {
        if (stop)
            return DataEnd::Stopped;
        record.gateStart = qint16(record.gateStart / outDt);
        record.gateEnd = qint16(record.gateEnd / outDt);
    }

    const int step = runs.size() / 10;
    const bool percentages = step >= 20 && records.size() >= 1000000;
    report.writeLine(QString());
    report.writeLine(percentages ? tr("Creating YDF file ......")
                                 : tr("Creating YDF file, please wait ..."));

    const SampleFormat format = sampleFormat(ydCode);
    const qint64 traceBytes = segy.trBytes();
    const qint64 dataSize = input.size() - OryxSegy::FileHeaderBytes;
    if (dataSize <= 0 || traceBytes <= OryxSegy::TraceHeaderBytes)
        return DataEnd::ReadFailed;
    const int samples = segy.trSamples();
    const int formatCode = segy.formatCode();
    const int fileTraces =
        int(qMin<qint64>(dataSize / traceBytes, std::numeric_limits<int>::max()));

    int percent = 0;
    int threshold = step;
    QVector<RecordJob> jobs;
    QVector<int> shotEnds;
    QVector<Piece> pieces;
    // One batch is sampled into one buffer while the other one's is written.
    QByteArray buffers[2];
    int current = 0;
    BatchWriter writer(out);
    for (int shot = 0; shot < runs.size() && !stop;) {
        // Whole shots, enough of them that starting the threads costs little.
        const int firstShot = shot;
        jobs.clear();
        shotEnds.clear();
        pieces.clear();
        qint64 bytes = 0;
        while (shot < runs.size() && jobs.size() < BatchRecords && bytes < BatchBytes) {
            const shotRun &run = runs.at(shot);
            const int winLen = run.source >= 0 && run.source < sources.size()
                                   ? sources.at(run.source).winLen
                                   : 0;
            const int window = qMax((winLen * 1000 / intervalUs) / 2 * 2 + 1, 3);
            const int shotFirst = jobs.size();
            for (int r = qMax(run.first, 0); r <= run.last && r < records.size(); ++r) {
                const trHdryd &record = records.at(r);
                const int length = record.gateEnd - record.gateStart;
                if (record.gateEnd == 0 || length <= 0)
                    continue;
                // The selection and the gates keep a record inside the file and the trace;
                // a file cut short since would have it read past its end.
                const bool inside = record.trIdx >= 0 && record.gateStart >= 0
                                    && (qint64(record.trIdx) + 1) * traceBytes <= dataSize
                                    && record.gateEnd * ratio <= samples;
                if (!inside)
                    return DataEnd::ReadFailed;
                jobs.append({r, length, window, bytes});
                bytes += qint64(length) * format.bytes;
            }
            constexpr int PieceRecords = SeisImportTraceBlock::PieceRecords;
            for (int first = shotFirst; first < jobs.size(); first += PieceRecords)
                pieces.append({first, qMin(first + PieceRecords, jobs.size())});
            shotEnds.append(jobs.size());
            ++shot;
        }
        // A batch closes only between shots: a shot alone beyond this (a stuck FFID word
        // over a block of traces) is refused rather than sized past what a buffer holds.
        if (bytes > MaxBatchBufferBytes)
            return DataEnd::WriteFailed;
        QByteArray &buffer = buffers[current];
        current = 1 - current;
        buffer.resize(int(bytes));
        QVector<int> kept(jobs.size());
        const int shots = shot - firstShot;
        QVector<qint64> used(shots, 0);
        // Raw pointers: detaching a shared vector inside the loop would race.
        trHdryd *const table = records.data();
        char *const batch = buffer.data();
        int *const keptValues = kept.data();
        qint64 *const shotBytes = used.data();
        const RecordJob *const batchJobs = jobs.constData();
        const int *const ends = shotEnds.constData();
        const Piece *const batchPieces = pieces.constData();
        const int pieceCount = pieces.size();
        const Batch shared{formatCode, ratio, format, batchJobs, table, batch, keptValues};
        std::atomic<bool> unreadable{false};

        // Traces are sampled on several cores into their own slots, then each shot's values
        // after their lead-ins are closed up in record order within the shot's own slots, for
        // one write a shot: the file and the log do not depend on the number of threads.
#pragma omp parallel
        {
            Scratch scratch;
            SeisImportTraceBlock traces(input, traceBytes, fileTraces, table);
#pragma omp for schedule(dynamic, 1)
            for (int p = 0; p < pieceCount; ++p) {
                if (!stop && !unreadable && !samplePiece(shared, batchPieces[p], traces, scratch))
                    unreadable = true;
            }
#pragma omp for schedule(dynamic, 1)
            for (int s = 0; s < shots; ++s) {
                if (stop || unreadable)
                    continue;
                const int begin = s == 0 ? 0 : ends[s - 1];
                char *const shotStart = begin < ends[s] ? batch + batchJobs[begin].slot : batch;
                qint64 bytes = 0;
                for (int j = begin; j < ends[s]; ++j) {
                    const qint64 size = qint64(keptValues[j]) * format.bytes;
                    std::memmove(shotStart + bytes, batch + batchJobs[j].slot, size_t(size));
                    bytes += size;
                }
                shotBytes[s] = bytes;
            }
        }
        if (stop)
            break;
        if (unreadable)
            return DataEnd::ReadFailed;

        QVector<BatchWriter::Block> blocks;
        for (int s = 0; s < shots; ++s) {
            const int begin = s == 0 ? 0 : ends[s - 1];
            if (used.at(s) > 0)
                blocks.append({batch + batchJobs[begin].slot, used.at(s)});
            if (percentages && percent < 100 && firstShot + s + 1 >= threshold) {
                percent += 10;
                report.writePercent(percent);
                threshold += step;
            }
        }
        if (!writer.hand(blocks))
            return DataEnd::WriteFailed;
    }
    if (!writer.finish())
        return DataEnd::WriteFailed;
    return stop ? DataEnd::Stopped : DataEnd::Written;
}

SeisImportYdfWriter::Result SeisImportYdfWriter::writeYdfFile(QFile &input,
                                                              const OryxSegy &segy,
                                                              SeisImportCard &card,
                                                              const SeisImportYdfOutput &output,
                                                              SeisImportReport &report,
                                                              const std::atomic<bool> &stop)
{
    Result result;
    // QSaveFile replaces what a link at the output name points at: never an input's own
    // files, nor what an earlier card wrote.
    const QString clash = ToolOutputCheck::inputClash(
        output.path,
        ToolOutputCheck::takenBefore(output.earlierOutputs.size(),
                                     QStringList(output.otherInputs) << input.fileName(),
                                     {QString(), QStringLiteral(".index"), QStringLiteral(".geo")},
                                     output.earlierOutputs, {QString()}));
    if (!clash.isEmpty()) {
        report.skipCard(clash);
        return result;
    }
    QSaveFile out(output.path);
    if (!out.open(QIODevice::WriteOnly)) {
        report.skipCard(tr("Error: fail to create the file: %1").arg(output.path));
        return result;
    }
    const QString writeFailed = tr("Error: fail to write the file: %1").arg(output.path);
    const ydfHdr head = header(card, output);
    if (!out.seek(0) || out.write(reinterpret_cast<const char *>(&head), sizeof head) != 64
        || !writeYdfGeometry(out, card.sources, card.receivers, output.scramble)
        || !writeTraceTable(out, head, card.records)) {
        out.cancelWriting();
        report.skipCard(writeFailed);
        return result;
    }
    const auto aborted = [&]() {
        out.cancelWriting();
        report.writeLine(QString());
        report.writeLine(tr("The job was aborted by the user."));
        report.writeLine(QString());
        report.writeLine(tr("Incomplete YDF file %1 is deleted.").arg(output.path));
        result.end = Result::Stopped;
        return result;
    };
    switch (writeYdfTraceData(input, segy, out, card.shotRuns, card.records, card.sources,
                              output.intervalUs, output.outDt, output.ratio(), output.ydCode,
                              report, stop)) {
    case DataEnd::Stopped:
        return aborted();
    case DataEnd::ReadFailed:
        // The tables without their samples would read as a file of silent traces.
        out.cancelWriting();
        report.skipCard(tr("Error: fail to read the file: %1").arg(input.fileName()));
        return result;
    case DataEnd::WriteFailed:
        out.cancelWriting();
        report.skipCard(writeFailed);
        return result;
    case DataEnd::Written:
        break;
    }
    if (!writeTraceTable(out, head, card.records)) {
        out.cancelWriting();
        report.skipCard(writeFailed);
        return result;
    }
    // A stop that came with the last samples still discards the file.
    if (stop)
        return aborted();
    const qint64 size = out.size();
    if (!out.commit()) {
        report.skipCard(writeFailed);
        return result;
    }
    result.end = Result::Written;
    result.size = size;
    return result;
}

SeisImportYdfOutput SeisImportYdfWriter::outputOf(const SeisImportSettings &settings,
                                                  const SeisImportCard &card)
{
    SeisImportYdfOutput output;
    output.path = settings.outputName(card.segyName, card.timing.intervalTag);
    output.intervalUs = card.timing.intervalUs;
    output.outDt = card.timing.outDt;
    output.ydCode = SeisImportSettings::ydfCode(settings.ydCodeIndex);
    output.minOff = card.minOff;
    output.maxOff = card.maxOff;
    output.expMinOff = card.expMinOff;
    output.expMaxOff = card.expMaxOff;
    output.stdExp = float(card.stdExp);
    output.offMulti = float(card.offMulti);
    output.timeMulti = float(card.timeMulti);
    output.maxEnd = card.maxEnd;
    output.scramble = settings.setEncryption;
    output.otherInputs = settings.segyNames;
    output.otherInputs.removeAll(card.segyName);
    output.earlierOutputs = card.earlierOutputs;
    return output;
}

SeisImportSteps::StepEnd SeisImportYdfWriter::writeCard(const SeisImportSettings &settings,
                                                        QFile &input, const OryxSegy &segy,
                                                        SeisImportCard &card,
                                                        SeisImportReport &report,
                                                        const std::atomic<bool> &stop)
{
    const SeisImportYdfOutput output = outputOf(settings, card);
    const Result result = writeYdfFile(input, segy, card, output, report, stop);
    switch (result.end) {
    case Result::Stopped:
        return SeisImportSteps::StepEnd::Stopped;
    case Result::Skipped:
        return SeisImportSteps::StepEnd::Skipped;
    case Result::Written:
        break;
    }
    report.writeLine(QString());
    report.writePairs(summaryPairs(output.path, result.size, output.outDt,
                                   SeisImportSettings::precisionText(settings.ydCodeIndex),
                                   card.shotRuns.size(), card.records.size(), card.abandoned,
                                   card.minOff, card.maxOff));
    return SeisImportSteps::StepEnd::Done;
}

QString SeisImportYdfWriter::sizeText(qint64 bytes)
{
    const QString grouped = QStringLiteral("%L1").arg(bytes);
    QString number = grouped;
    QString unit = tr("bytes");
    if (bytes > 1024) {
        const QString units[] = {tr("KB"), tr("MB"), tr("GB"), tr("TB")};
        double value = bytes / 1024.0;
        int u = 0;
        while (value > 1024.0 && u < 3) {
            value /= 1024.0;
            ++u;
        }
        number = QString::number(value, 'f', 2);
        unit = units[u];
    }
    return number + QLatin1Char(' ') + unit + QStringLiteral(" (") + grouped + QLatin1Char(' ')
           + tr("bytes") + QStringLiteral(") ");
}

QStringList SeisImportYdfWriter::summaryPairs(const QString &path, qint64 size, int outDt,
                                              const QString &precision, int shots, int traces,
                                              int abandoned, int minOff, int maxOff)
{
    return QStringList{tr("Output YDF File"), path,
                       tr("File size"), sizeText(size),
                       tr("Sample rate"), QString::number(outDt) + QLatin1Char(' ') + tr("ms"),
                       tr("Data format"), precision,
                       tr("Number of sources"), QString::number(shots),
                       tr("Number of traces"), QStringLiteral("%L1").arg(traces),
                       tr("Abandoned traces"), QStringLiteral("%L1").arg(abandoned),
                       tr("Offset range"), QStringLiteral("%1 - %2").arg(minOff).arg(maxOff)};
}
