/*
 * Runs the calibration card by card. doWork writes the log head, then runCard checks the card's
 * compact file, SEG-Y file and index, and opens a QSaveFile for the output. calibrate reads all
 * picks at once and maps the SEG-Y traces. It moves each pick through TraceSearch and buffers
 * records built by outputRecord, writing them in blocks. The output is committed only when every
 * step succeeded and no stop was requested; otherwise it is cancelled.
 */
#include "PickAdjustJob.h"

#include "OryxFileMapping.h"
#include "OryxFileRecords.h"
#include "OryxSampleCodec.h"
#include "OryxSegy.h"
#include "ToolOutputCheck.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <limits>
#include <vector>

namespace {

// The in-memory size of one output record; the buffer is written to the file as raw bytes, so this
// is also its size on disk.
constexpr int CalRecordBytes = int(sizeof(calRec));

//! The 16-byte head of a compact first-break file.
struct CfbHeader
{
    // On disk these are little-endian at offsets 0, 4, 6, 8 and 12, as decoded by read().
    qint32 fbNum = 0;
    qint16 sampleRate = 0;
    qint16 pickPol = 0;
    qint32 absMinOff = 0;
    qint32 absMaxOff = 0;

    static constexpr int Bytes = 16;
    // The picks are read straight into cfbRec objects, so this in-memory size is also the size of
    // one record in the file.
    static constexpr int RecordBytes = int(sizeof(cfbRec));

    //! A file shorter than the head reads as zeros where it ends.
    static CfbHeader read(QFile &file)
    {
        QByteArray bytes = file.read(Bytes);
        // Padding to 16 bytes lets every fixed offset below be read even from a short file; for
        // example, a 6-byte file gives fbNum and sampleRate from its bytes and zeros for the rest.
        bytes.append(QByteArray(Bytes - bytes.size(), '\0'));
        const char *data = bytes.constData();
        CfbHeader header;
        header.fbNum = qFromLittleEndian<qint32>(data);
        header.sampleRate = qFromLittleEndian<qint16>(data + 4);
        header.pickPol = qFromLittleEndian<qint16>(data + 6);
        header.absMinOff = qFromLittleEndian<qint32>(data + 8);
        header.absMaxOff = qFromLittleEndian<qint32>(data + 12);
        return header;
    }

    //! In 64 bits, so that no count wraps into a size that happens to fit; a negative count
    //! never fits.
    bool fits(qint64 fileSize) const
    {
        // For example, fbNum 1000 fits only a file of exactly 16 + 1000 × RecordBytes bytes; a
        // single byte more or less fails.
        return fbNum >= 0 && fileSize == Bytes + qint64(RecordBytes) * fbNum;
    }
};

//! Where the picks of one card are searched: the trace layout and the window.
struct TraceSearch
{
    // code is the SEG-Y sample format code handed to the decoder, samples and intervalUs describe
    // each trace, and ratio is the half-width from windowRatio.
    short code = 0;
    int samples = 0;
    int intervalUs = 0;
    int ratio = 0;
    bool positive = true;

    //! The calibrated time in ms of a pick at \a pickTime ms on the trace whose samples begin
    //! at \a traceSamples.
    float time(const char *traceSamples, qint16 pickTime, QVector<float> &window) const
    {
        // A half-width of 0 or 1 leaves the pick time unchanged.
        if (ratio <= 1)
            return pickTime;
        // Worked example: a 2000 µs picking interval with 500 µs samples gives ratio 4; a pick at
        // 100 ms is sample 200, the window is samples 196 to 204, and a peak at k = 5 returns (196
        // + 5) × 500 / 1000 = 100.5 ms.
        const qint64 pick = qint64(pickTime) * 1000 / intervalUs;
        // A pick that falls before sample 1, including a time of 0 or below, becomes 0 ms.
        if (pick < 1)
            return 0;
        const qint64 first = qMax<qint64>(0, pick - ratio);
        // A window wholly beyond the last sample has nothing to search.
        if (first > samples - 1)
            return pickTime;
        // Since first ≤ pick + ratio and first ≤ samples − 1, count is at least 1 and at most 2 ×
        // ratio + 1.
        const qint64 last = qMin<qint64>(samples - 1, pick + ratio);
        const int count = int(last - first + 1);
        // Only the window's samples are decoded into window, starting at sample first.
        OryxSegy::getOneTrDataMemTG(traceSamples, code, short(first), short(count), window);
        int best = 0;
        // Negative polarity negates each sample, so the most negative one wins. Only a strictly
        // larger value replaces the best, so ties keep the earliest sample.
        float bestValue = -std::numeric_limits<float>::infinity();
        for (int k = 0; k < count; ++k) {
            const float value = positive ? window.at(k) : -window.at(k);
            if (value > bestValue) {
                bestValue = value;
                best = k;
            }
        }
        return float(double(first + best) * intervalUs / 1000.0);
    }
};

// Takes the header words from the trace and the flags from the pick; trace_no turns the 0-based
// trIndex into a 1-based number.
calRec outputRecord(const fbRec &words, const cfbRec &pick, qint32 position, float time)
{
    calRec record;
    record.ffid = words.ffid;
    record.channel = words.channel;
    record.offset = words.offset;
    record.g_elev = words.g_elev;
    record.s_elev = words.s_elev;
    record.s_depth = words.s_depth;
    record.source_x = words.source_x;
    record.source_y = words.source_y;
    record.group_x = words.group_x;
    record.group_y = words.group_y;
    record.s_line = words.s_line;
    record.s_stat = words.s_stat;
    record.g_line = words.g_line;
    record.g_stat = words.g_stat;
    record.trace_no = pick.trIndex + 1;
    record.pick_t = time;
    record.status = pick.status;
    record.sr_t = pick.srT;
    record.ref_t = pick.refT;
    // The record's 1-based place in the file.
    record.reserved = position + 1;
    return record;
}

QString pickingInterval(qint16 sampleRate)
{
    // sampleRate is in microseconds here, the same value calibrate passes to windowRatio; 2000 is
    // shown as "2 ms".
    return QString::number(sampleRate / 1000.0) + QStringLiteral(" ms");
}

} // namespace

PickAdjustJob::PickAdjustJob(const PickAdjustSettings &settings, QObject *parent)
    : ToolJob(parent)
    , m_settings(settings)
{
    nameTask(tr("PickAdjust: %1 ..."), m_settings.cfbNames);
}

PickAdjustJob::~PickAdjustJob() = default;

QString PickAdjustJob::logName() const
{
    return QStringLiteral("PickAdjust");
}

int PickAdjustJob::windowRatio(int pickingIntervalUs, int sampleIntervalUs)
{
    // For example, 2000 and 500 give 4; 1500 and 1000 give 1, which TraceSearch::time treats as no
    // search; a sample interval of 0 gives 0.
    return sampleIntervalUs > 0 ? pickingIntervalUs / sampleIntervalUs : 0;
}

ToolJob::Head PickAdjustJob::head() const
{
    Head head;
    head.title = tr("Calibrate CFB");
    head.settingsRule = QLatin1Char(' ') + QString(30, QLatin1Char('-'));
    head.definitionRule = QString(17, QLatin1Char('-'));
    head.cardsRule = QLatin1Char(' ') + QString(32, QLatin1Char('-'));
    head.settingsPairs = QStringList{tr("Custom String"), m_settings.customizedStr};
    const int cards = m_settings.cfbNames.size();
    for (int i = 0; i < cards; ++i) {
        // Each card adds four columns: its number, the compact file, the SEG-Y file and " | "
        // before the output name. value() keeps a short derived list from failing.
        head.cardLines << QString::number(i + 1) << m_settings.cfbNames.at(i)
                       << m_settings.segyNames.value(i)
                       << QStringLiteral(" | ") + m_settings.calNames.value(i);
    }
    head.cardCount = cards;
    return head;
}

bool PickAdjustJob::doWork(const std::atomic<bool> &stop)
{
    loadHeaderDefine();
    writeHead(head());
    const bool complete = runCards(m_settings.cfbNames.size(), stop,
                                   [&](int card) { return runCard(card, stop); });
    writeClosing(tr("The jobs of calibrating FB finished."), complete);
    // True even when runCards reports an unfinished run; that outcome only goes into the closing
    // line.
    return true;
}

QStringList PickAdjustJob::takenBefore(int card) const
{
    // The empty suffix stands for a path as it is; SEG-Y inputs are counted both bare and with
    // ".index" appended.
    const QStringList itself{QString()};
    return ToolOutputCheck::takenBefore(card, m_settings.cfbNames, itself, m_settings.calNames,
                                        itself)
           + ToolOutputCheck::withSuffixes(m_settings.segyNames,
                                           {QString(), QStringLiteral(".index")});
}

PickAdjustJob::CardEnd PickAdjustJob::runCard(int card, const std::atomic<bool> &stop)
{
    const QString cfbName = m_settings.cfbNames.at(card);
    const QString segyName = m_settings.segyNames.value(card);
    const QString calName = m_settings.calNames.value(card);
    beginCard(card, m_settings.cfbNames.size());
    writeLine(QString());
    // An empty name means the compact path held neither ".sgy" nor ".segy".
    if (segyName.isEmpty()) {
        skipCard(tr("Error: there is no segy file for FB calibration!"));
        return CardEnd::Next;
    }

    QFile cfb(cfbName);
    if (!openInput(cfb))
        return CardEnd::Next;
    // The head is read and logged before the size check, so even a broken file shows its values in
    // the log.
    const CfbHeader header = CfbHeader::read(cfb);
    addPair(tr("CFB file"), cfbName);
    addPair(tr("Number of FBs"), QStringLiteral("%L1").arg(header.fbNum));
    addPair(tr("Picking interval"), pickingInterval(header.sampleRate));
    // A pickPol of 0 or below is logged as negative, matching search.positive in calibrate.
    addPair(tr("FB polarity"), header.pickPol > 0 ? tr("positive") : tr("negative"));
    addPair(tr("Min. offset"), QString::number(header.absMinOff));
    addPair(tr("Max. offset"), QString::number(header.absMaxOff));
    writePairs();
    // Rejects negative counts and any file whose size differs from the head plus fbNum records.
    if (!header.fits(cfb.size())) {
        writeLine(QString());
        skipCard(tr("Error: the file is not complete: %1").arg(cfbName));
        return CardEnd::Next;
    }
    // Without a window to search the picks would be written back as they came, as if
    // calibrated.
    if (header.sampleRate <= 0) {
        skipCard(tr("Error: the picking interval is 0 or below: %1").arg(cfbName));
        return CardEnd::Next;
    }

    writeLine(QString());
    addPair(tr("Segy file"), segyName);
    QFile segyFile(segyName);
    const std::unique_ptr<OryxSegy> opened = openSegy(segyFile);
    if (!opened)
        return CardEnd::Next;
    OryxSegy &segy = *opened;
    // The decoders would read any other code as 8-bit integers.
    if (!OryxSampleCodec::isReadable(segy.formatCode())) {
        skipCard(tr("Error: the sample format code %1 is not supported!").arg(segy.formatCode()));
        return CardEnd::Next;
    }
    if (segy.samInterval() <= 0) {
        skipCard(tr("Error: the sample interval is 0 or below: %1").arg(segyName));
        return CardEnd::Next;
    }
    // The index is only opened, never read, so a card without an openable index is skipped.
    QFile index(segyName + QStringLiteral(".index"));
    if (!openInput(index))
        return CardEnd::Next;
    // The clash check runs only after every input has opened, and it must run before QSaveFile
    // touches calName.
    const QString clash = ToolOutputCheck::inputClash(calName, takenBefore(card));
    if (!clash.isEmpty()) {
        skipCard(clash);
        return CardEnd::Next;
    }

    // The output takes the place of an older file of its name only once it is complete.
    QSaveFile output(calName);
    if (!output.open(QIODevice::WriteOnly)) {
        skipCard(tr("Error: fail to create the file: %1").arg(calName));
        return CardEnd::Next;
    }
    // The output head is 16 bytes. It holds pickPol as a 32-bit word at offset 4 where the input
    // had sampleRate and pickPol, so the picking interval is not carried over.
    char head[CfbHeader::Bytes];
    qToLittleEndian<qint32>(header.fbNum, head);
    qToLittleEndian<qint32>(header.pickPol, head + 4);
    qToLittleEndian<qint32>(header.absMinOff, head + 8);
    qToLittleEndian<qint32>(header.absMaxOff, head + 12);
    bool done = output.write(head, sizeof head) == qint64(sizeof head);
    if (!done)
        writeLine(tr("Error: fail to write the file: %1").arg(calName));
    else
        done = calibrate(cfb, header.fbNum, header.pickPol, header.sampleRate, segy, segyFile,
                         output, stop);
    // The inputs are closed before the output is decided, on every path below.
    cfb.close();
    segyFile.close();
    index.close();

    // Stop is checked before commit, so a stopped card never replaces an older file, even when
    // calibrate returned true.
    if (stop) {
        output.cancelWriting();
        writeLine(QString());
        writeLine(tr("The job was aborted by the user."));
        writeLine(QString());
        writeLine(tr("The incomplete output file %1 is deleted.").arg(calName));
        return CardEnd::Stop;
    }
    // Commit is the step that puts the complete file in place; if it fails, the card falls through
    // to the cancel below.
    if (done && !output.commit()) {
        writeLine(tr("Error: fail to write the file: %1").arg(calName));
        done = false;
    }
    if (done) {
        writeLine(QString());
        writeLine(tr("Output FB file: %1").arg(calName));
        return CardEnd::Next;
    }
    // Cancelling discards the partial data and leaves any older file of that name untouched.
    output.cancelWriting();
    writeLine(QString());
    writeLine(tr("The incomplete output file %1 is deleted.").arg(calName));
    writeLine(QString());
    return CardEnd::Next;
}

bool PickAdjustJob::calibrate(QFile &cfb, qint32 fbNum, qint32 pickPol, qint16 sampleRate,
                              OryxSegy &segy, QFile &segyFile, QFileDevice &output,
                              const std::atomic<bool> &stop)
{
    // qMax keeps a negative count from turning into a huge size, although fits has already
    // rejected it in runCard.
    std::vector<cfbRec> picks(size_t(qMax(fbNum, 0)));
    const qint64 pickBytes = qint64(picks.size()) * CfbHeader::RecordBytes;
    // With no picks nothing is read; the loop then writes no records, and the output holds only
    // its head.
    if (pickBytes > 0
        && (!cfb.seek(CfbHeader::Bytes)
            || cfb.read(reinterpret_cast<char *>(picks.data()), pickBytes) != pickBytes)) {
        writeLine(tr("Error: fail to read the file: %1").arg(cfb.fileName()));
        return false;
    }

    TraceSearch search;
    search.code = segy.formatCode();
    search.samples = segy.trSamples();
    search.intervalUs = segy.samInterval();
    search.ratio = windowRatio(sampleRate, search.intervalUs);
    search.positive = pickPol > 0;

    const bool large = fbNum >= LargeCard;
    // For example, 600000 picks give a step of 60000 and percentage lines at records 60000, 120000
    // and so on, up to 100% at 600000.
    const qint64 step = fbNum / 10;
    qint64 mark = step;
    int percent = 0;
    writeLine(QString());
    writeLine(large ? tr("Start calibrating ......") : tr("Start calibrating, please wait ..."));

    // A file without whole traces has nothing to map; every pick then names no trace of it.
    const int traces = segy.totalTraces();
    const qint64 traceBytes = segy.trBytes();
    // The mapping starts after the SEG-Y file header, so offsets into it are trace index × trace
    // bytes.
    OryxFileMapping mapping(&segyFile, OryxSegy::FileHeaderBytes,
                            traces > 0 ? segy.fileSize() - OryxSegy::FileHeaderBytes : 0);
    const auto readFailed = [&] {
        writeLine(tr("Error: fail to read the file: %1").arg(segyFile.fileName()));
        return false;
    };
    // Only a non-empty mapping can fail to map; with no traces the loop stops at the first pick
    // instead.
    if (traces > 0 && !mapping.data())
        return readFailed();

    std::vector<calRec> buffer;
    buffer.reserve(size_t(qMin(fbNum, BufferRecords)));
    QVector<float> window;
    for (qint32 i = 0; i < fbNum && !stop; ++i) {
        const cfbRec &pick = picks[size_t(i)];
        // Also rejects every pick when the file has no whole traces, since traces is then 0 or
        // below.
        if (pick.trIndex < 0 || pick.trIndex >= traces) {
            writeLine(tr("Error: the trace index %1 is not in the SEGY file!").arg(pick.trIndex));
            return false;
        }
        const char *trace = mapping.data() + pick.trIndex * traceBytes;
        const float time =
            search.time(trace + OryxSegy::TraceHeaderBytes, pick.pickTime, window);
        // The trace header words are read from the start of the trace, before the sample data used
        // by time().
        buffer.push_back(outputRecord(segy.getTrHeaderPars(trace), pick, i, time));

        // Records are flushed when the buffer is full or at the last pick; for example, 5000000
        // picks are written as 2000000, 2000000 and 1000000 records.
        if (int(buffer.size()) == BufferRecords || i + 1 == fbNum) {
            // No record drawn from bytes that the SEG-Y file lost while it was read.
            if (!mapping.intact())
                return readFailed();
            const qint64 bytes = qint64(buffer.size()) * CalRecordBytes;
            if (output.write(reinterpret_cast<const char *>(buffer.data()), bytes) != bytes) {
                writeLine(tr("Error: fail to write the file: %1").arg(output.fileName()));
                return false;
            }
            buffer.clear();
        }
        // The percent check stops the count at 100 even if integer steps would reach the mark
        // again.
        if (large && i + 1 == mark && percent < 100) {
            percent += 10;
            writePercent(percent);
            mark += step;
        }
    }
    // On stop the loop ends early and this still returns true while the mapping is intact; runCard
    // checks stop itself.
    return mapping.intact() || readFailed();
}
