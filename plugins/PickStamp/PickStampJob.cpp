/*
 * Runs the stamping over the cards that have both names, after writing a report of the settings,
 * the header definition and the cards. Each card opens its first-break file through OryxCAL and
 * its SEG-Y file through OryxSegy, refuses clashing paths, takes the path lock, prepares the trace
 * index and then calls stampFirstBreaks. That function matches shots and reads every record,
 * checked against the index, into a Records set. It then reserves disk space, maps the trace area
 * and runs storeWords, whose optional clearing pass and stamping pass write big-endian words at
 * the chosen header offset. m_stored and m_warned carry across these calls whether any word was
 * written and whether a partial-write warning is already in the log.
 */
#include "PickStampJob.h"

#include "KvPlatform.h"
#include "KvSharedMemory.h"
#include "OryxCAL.h"
#include "OryxFileMapping.h"
#include "OryxSegy.h"
#include "ToolOutputCheck.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {

// The first-break file is a 16-byte header followed by records of 84 bytes; the index file holds
// one 16-byte record per trace, beginning with its FFID.
const qint64 FbHeaderBytes = 16;
const qint64 FbRecordBytes = 84;
const qint64 IndexRecordBytes = 16;
// Record fields read here.
const int FfidAt = 0;
const int TraceAt = 56;
const int TimeAt = 60;
const int StatusAt = 64;

// Holds a SEG-Y path in the lock table for as long as it lives.
class PathLock
{
public:
    // m_held is true only when tryLockFile succeeded, and only then does the destructor release
    // the path.
    explicit PathLock(const QString &path)
        : m_path(path)
        , m_held(KvSharedMemory::instance().tryLockFile(path))
    {
    }
    ~PathLock()
    {
        if (m_held)
            KvSharedMemory::instance().releaseFile(m_path);
    }
    PathLock(const PathLock &) = delete;
    PathLock &operator=(const PathLock &) = delete;

    bool held() const { return m_held; }

private:
    QString m_path;
    bool m_held;
};

// The time truncated toward zero; beyond the word's range it saturates, and a time that is
// not a number becomes the void value.
qint32 wholeTime(float time, qint32 nullValue)
{
    if (std::isnan(time))
        return nullValue;
    if (time >= 2147483647.0f)
        return std::numeric_limits<qint32>::max();
    if (time <= -2147483648.0f)
        return std::numeric_limits<qint32>::min();
    // 2147483647.0f is the float 2^31 and -2147483648.0f is -2^31, so any time reaching the cast
    // lies strictly between them and fits; 12.9 becomes 12 and -3.7 becomes -3.
    return qint32(time);
}

inline void storeWord(uchar *at, qint32 value)
{
    // Trace-header words are stored big-endian, while the first-break records are read
    // little-endian.
    qToBigEndian<qint32>(value, at);
}

} // namespace

PickStampJob::PickStampJob(const PickStampSettings &settings, QObject *parent)
    : ToolSegyJob(parent)
    , m_settings(settings)
{
    nameTask(tr("PickStamp: %1 ..."), m_settings.fbNames);
}

PickStampJob::~PickStampJob()
{
    // The work reads the members: it ends before they go.
    terminate();
}

QString PickStampJob::logName() const
{
    return QStringLiteral("PickStamp");
}

void PickStampJob::handleResults(int failed)
{
    ToolSegyJob::handleResults(failed);
}

bool PickStampJob::doWork(const std::atomic<bool> &stop)
{
    setProgress(0.0f);
    loadHeaderDefine();
    writeReport();
    // Only cards with both names are run: with 3 first-break names and 2 SEG-Y names, 2 cards run.
    const int cards = qMin(m_settings.fbNames.size(), m_settings.segyNames.size());
    // Each card returns Next when it finished, failed or was skipped, and Stop only when runCard
    // saw the stop.
    const bool complete = runCards(cards, stop, [&](int card) {
        return runCard(card, stop) ? CardEnd::Next : CardEnd::Stop;
    });
    // The closing line is marked complete only when every card ran and no stop was requested;
    // doWork still returns true.
    writeClosing(tr("Exporting FB to SEGY header finished."), complete && !stop);
    return true;
}

void PickStampJob::writeReport()
{
    const auto yesNo = [](bool value) { return value ? tr("yes") : tr("no"); };
    writeDateTime();
    writeLine(QString());
    writeLine(QStringLiteral("$$$$$$$$$______ ") + tr("Pick Writer to SEGY Header")
              + QStringLiteral(" ______$$$$$$$$$"));
    writeLine(QString());
    writeLine(tr("User settings") + QString(26, QLatin1Char('-')));
    writeLine(QString());
    addPairs({tr("Write FB to trace header"),
              QStringLiteral("%1 - %2 ").arg(m_settings.startByte).arg(m_settings.startByte + 3)
                  + tr("bytes"),
              tr("Write void FB as"),
              QString::number(m_settings.nullFBValue) + tr(" ( from -9999 to 0 )"),
              tr("Clear befor writing"), yesNo(m_settings.clearHeader),
              tr("Set error FB zero"), yesNo(m_settings.setFBZero)});
    writePairs();
    writeLine(QString());
    writeLine(tr("SEGY trace header definition") + QString(26, QLatin1Char('-')));
    QStringList definition;
    printTraceHeaderDefine(hdrDef(), definition);
    addPairs(definition);
    writePairs();
    writeLine(QString());
    writeLine(tr("Job cards") + QString(24, QLatin1Char('-')));
    const int cards = qMin(m_settings.fbNames.size(), m_settings.segyNames.size());
    for (int i = 0; i < cards; ++i) {
        writeLine(QString::number(i + 1));
        writeLine(m_settings.fbNames.at(i));
        writeLine(QStringLiteral("  ->  ") + m_settings.segyNames.at(i));
    }
    writeLine(QString());
    writeLine(tr("Number of job cards: ") + QString::number(cards));
}

bool PickStampJob::runCard(int index, const std::atomic<bool> &stop)
{
    const QString fbName = m_settings.fbNames.at(index);
    const QString segyName = m_settings.segyNames.at(index);
    writeLine(QString());
    beginCard(index, qMin(m_settings.fbNames.size(), m_settings.segyNames.size()));

    // Every file of the card closes when its object goes, on every way out.
    QFile fbFile(fbName);
    // A card that cannot open its file returns true: it is skipped and the next card runs.
    if (!openInput(fbFile))
        return true;
    OryxCAL cal(&fbFile);
    addPair(tr("FB file"), fbName);
    addPair(tr("Number of FBs"), QStringLiteral("%L1").arg(cal.fbNum()));
    addPair(tr("Polarity"), cal.polarity() > 0 ? tr("positive") : tr("negative"));
    addPair(tr("Offset range"),
            QStringLiteral("%1 - %2 ").arg(cal.minOff()).arg(cal.maxOff()) + tr("m"));
    writePairs();
    writeLine(QString());

    QFile segyFile(segyName);
    // ExistingOnly keeps a missing SEG-Y path from being created; the file is opened for writing
    // because the words are stored into it.
    if (!segyFile.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        skipCard(tr("Error: fail to open the file: %1").arg(segyName));
        return true;
    }
    OryxSegy segy(&segyFile);
    // The reader receives the header definition loaded in doWork, so the summary and index below
    // use it.
    segy.copyHdrDef(hdrDef());
    addPair(tr("SEGY File"), segyName);
    addPairs(segy.showSeisSummary());
    writePairs();

    // The words go into the SEG-Y file, and a missing index is built beside it: neither may
    // be a first-break file of the job, links followed.
    const QString clash = ToolOutputCheck::inputClash(
        ToolOutputCheck::withSuffixes({segyName}, {QString(), QStringLiteral(".index")}),
        ToolOutputCheck::withSuffixes(m_settings.fbNames, {QString()}));
    if (!clash.isEmpty()) {
        skipCard(clash);
        return true;
    }
    // The lock lives until runCard returns, past the unmapping and syncing inside
    // stampFirstBreaks.
    const PathLock lock(segyName);
    if (!lock.held()) {
        writeLine(tr("Warning: the output file is locked by another job!"));
        writeLine(tr("The present job will be skipped!"));
        return true;
    }
    // Refused before the index step, which would leave an empty index beside it.
    if (segy.totalTraces() <= 0) {
        skipCard(tr("Error: the file holds no trace that can be read: %1").arg(segyName));
        return true;
    }
    QFile indexFile;
    // A stop in the index step ends the card loop; a failed index only skips this card.
    switch (indexStep(segy, indexFile, stop, SkipLine::No)) {
    case IndexStep::Stopped:
        return false;
    case IndexStep::Failed:
        return true;
    case IndexStep::Ready:
        break;
    }

    m_stored = false;
    m_warned = false;
    const bool done = stampFirstBreaks(segyFile, indexFile, fbFile, segy, cal,
                                       m_settings.startByte, m_settings.clearHeader,
                                       m_settings.setFBZero, m_settings.nullFBValue, stop);
    // Only a stop ends the loop; a refused or failed card has already logged its reason and
    // returns true.
    if (!done && stop) {
        writeLine(QString());
        writeLine(tr("The job was aborted by the user."));
        // The partial-write warning appears once: it is skipped when nothing was stored or
        // stampFirstBreaks already wrote it.
        if (m_stored && !m_warned) {
            writeLine(QString());
            writeLine(tr("Warning: only part of the FB data are written to SEGY header."));
        }
        return false;
    }
    return true;
}

bool PickStampJob::stampFirstBreaks(QFile &segyFile, QFile &indexFile, QFile &fbFile,
                                    OryxSegy &segy, OryxCAL &cal, int startByte,
                                    bool clearHeader, bool setFBZero, qint32 nullFBValue,
                                    const std::atomic<bool> &stop)
{
    m_stored = false;
    m_warned = false;
    const qint64 traces = segy.totalTraces();
    const int trBytes = segy.trBytes();
    const qint64 count = cal.fbNum();
    writeLine(QString());
    writeLine(tr("Matching SEGY with FB: "));
    int fbShots = 0;
    // A negative count means stopped or refused, with the reason already logged.
    const int matched = matchShots(indexFile, segy, cal, fbShots, stop);
    if (matched < 0)
        return false;
    if (matched == 0) {
        writeLine(tr("Error: the segy file does not match with the FB file!"));
        writeLine(QString());
        writeLine(tr("The present job will be skipped."));
        return false;
    }

    Records records;
    switch (readRecords(fbFile, indexFile, traces, count, startByte, nullFBValue, records, stop)) {
    case Readout::Refused:
    case Readout::Stopped:
        return false;
    case Readout::Ready:
        break;
    }

    // Example: 1,000 traces of 3,240 bytes map 3,240,000 bytes starting after the file header.
    const qint64 areaBytes = traces * trBytes;
    // Space for every page first: a store into a mapped hole of a full disk would end the
    // program.
    if (!KvPlatform::reserveSpace(segyFile, segyFile.size())) {
        refuse(tr("Error: fail to write the file: %1").arg(segyFile.fileName()));
        return false;
    }
    bool synced = false;
    bool cut = false;
    {
        // The mapping sits in its own block so it is unmapped before the results are reported and
        // before runCard releases the lock.
        const OryxFileMapping area(&segyFile, OryxSegy::FileHeaderBytes, areaBytes);
        uchar *traceArea = area.writableData();
        if (!traceArea) {
            refuse(tr("Error: fail to read the file: %1").arg(segyFile.fileName()));
            return false;
        }
        // Clearing is skipped when the picks cover the file: every first-break shot matched and as
        // many records as traces, for example 40 of 40 shots with 96,000 records for 96,000
        // traces.
        const bool clear = clearHeader && !(matched == fbShots && count == traces);
        storeWords(area, traces, trBytes, startByte, clear, setFBZero, nullFBValue, records,
                   stop);
        // The pages reach the disk before the lock goes, so no other reader sees an older
        // file.
        synced = !m_stored || KvPlatform::syncMapping(segyFile, traceArea, areaBytes);
        // Cut short by another program meanwhile: the stores past its new end reached
        // nothing, every word still in the file is stamped or as it was.
        cut = !area.intact();
    }
    if (cut) {
        writeLine(QString());
        writeLine(tr("Error: fail to read the file: %1").arg(segyFile.fileName()));
        if (m_stored) {
            writeLine(QString());
            writeLine(tr("Warning: only part of the FB data are written to SEGY header."));
        }
        m_warned = true;
        writeLine(QString());
        writeLine(tr("The present job will be skipped."));
        return false;
    }
    if (!synced) {
        writeLine(QString());
        writeLine(tr("Error: fail to write the file: %1").arg(segyFile.fileName()));
        writeLine(QString());
        writeLine(tr("Warning: only part of the FB data are written to SEGY header."));
        m_warned = true;
        return false;
    }
    // A stop during or between the passes makes the card report false even though the file was
    // synced.
    return !stop;
}

int PickStampJob::matchShots(QFile &indexFile, OryxSegy &segy, OryxCAL &cal, int &fbShots,
                             const std::atomic<bool> &stop)
{
    QVector<ffidIndex> segyRuns;
    const bool read = segy.createFFIDIndex(&indexFile, segyRuns, stop);
    // The stop is checked before the result, so a stopped index read is never reported as a read
    // error.
    if (stop)
        return -1;
    // Cut short while read: its runs are not the file's shots.
    if (!read) {
        refuse(tr("Error: fail to read the file: %1").arg(indexFile.fileName()));
        return -1;
    }
    writeLine(tr("In the segy file, the number of shot is %1").arg(segyRuns.size()));
    QVector<ffidIndex> fbRuns;
    cal.calFFIDIndex(fbRuns);
    fbShots = fbRuns.size();
    writeLine(tr("In the FB file, the number of shot is %1").arg(fbShots));
    int matched = 0;
    // Counts each first-break shot whose FFID appears in any SEG-Y run, stopping at the first hit;
    // a first-break FFID listed twice is counted twice.
    for (const ffidIndex &fbRun : qAsConst(fbRuns)) {
        for (const ffidIndex &segyRun : qAsConst(segyRuns)) {
            if (stop)
                return -1;
            if (segyRun.ffid == fbRun.ffid) {
                ++matched;
                break;
            }
        }
    }
    writeLine(tr("The number of shot matched is %1").arg(matched));
    return matched;
}

PickStampJob::Readout PickStampJob::readRecords(QFile &fbFile, QFile &indexFile, qint64 traces,
                                                qint64 count, int startByte, qint32 nullValue,
                                                Records &records, const std::atomic<bool> &stop)
{
    // Example: a start of 238 would reach byte 241, past the 240-byte header, and is refused; 237
    // reaches 240 and is accepted.
    if (startByte < 1 || startByte + 3 > OryxSegy::TraceHeaderBytes) {
        refuse(tr("Error: bytes %1 - %2 lie outside the 240-byte trace header.")
                   .arg(startByte)
                   .arg(startByte + 3));
        return Readout::Refused;
    }
    const qint64 size = fbFile.size();
    // Only whole records count: a 1,000-byte file holds (1000 - 16) / 84 = 11 records, and its
    // last 60 bytes are ignored.
    const qint64 whole = size < FbHeaderBytes ? 0 : (size - FbHeaderBytes) / FbRecordBytes;
    const QString mismatch =
        tr("Error: the FB file does not match the SEGY file: %1").arg(fbFile.fileName());
    // A count that disagrees with the records present leaves unknown which of them hold
    // picks: refused before the clearing could wipe every word.
    if (count != whole || indexFile.size() < traces * IndexRecordBytes) {
        refuse(mismatch);
        return Readout::Refused;
    }
    // Returns before mapping a zero-length area.
    if (count == 0)
        return Readout::Ready;

    const OryxFileMapping fbMapping(&fbFile, FbHeaderBytes, count * FbRecordBytes);
    const OryxFileMapping indexMapping(&indexFile, 0, traces * IndexRecordBytes);
    const auto *fb = reinterpret_cast<const uchar *>(fbMapping.data());
    const auto *index = reinterpret_cast<const uchar *>(indexMapping.data());
    // A mismatch found in bytes that a file lost while they were read is that loss.
    const auto readFailure = [&]() -> Readout {
        refuse(tr("Error: fail to read the file: %1")
                   .arg(fbMapping.intact() && fb ? indexFile.fileName() : fbFile.fileName()));
        return Readout::Refused;
    };
    if (!fb || !index)
        return readFailure();
    records.traces.reserve(size_t(count));
    records.times.reserve(size_t(count));
    records.status.reserve(size_t(count));
    Readout result = Readout::Ready;
    for (qint64 r = 0; r < count; ++r) {
        if (stop) {
            result = Readout::Stopped;
            break;
        }
        const uchar *record = fb + r * FbRecordBytes;
        const qint32 trace = qFromLittleEndian<qint32>(record + TraceAt);
        // A trace of another shot would take a time that is not its own.
        if (trace < 1 || trace > traces
            || qFromLittleEndian<qint32>(index + (trace - 1) * IndexRecordBytes)
                   != qFromLittleEndian<qint32>(record + FfidAt)) {
            if (!fbMapping.intact() || !indexMapping.intact())
                return readFailure();
            refuse(mismatch);
            result = Readout::Refused;
            break;
        }
        records.traces.push_back(trace);
        records.times.push_back(
            wholeTime(qFromLittleEndian<float>(record + TimeAt), nullValue));
        records.status.push_back(record[StatusAt]);
    }
    // A loss after the last record was read still refuses the card, since those bytes may not be
    // the file's.
    if (result == Readout::Ready && (!fbMapping.intact() || !indexMapping.intact()))
        return readFailure();
    return result;
}

void PickStampJob::storeWords(const OryxFileMapping &area, qint64 traces, int trBytes,
                              int startByte, bool clear, bool setFBZero, qint32 nullFBValue,
                              const Records &records, const std::atomic<bool> &stop)
{
    // startByte is 1-based, so start 237 addresses offset 236 in the first trace's header; each
    // later trace lies trBytes further on.
    uchar *const word = area.writableData() + (startByte - 1);
    // Stores past the end of a file cut short take memory of their own: the pass ends soon.
    const auto lost = [&area](qint64 item) { return item % 4096 == 0 && !area.intact(); };
    qint64 mark = 0;
    int percent = 0;
    if (clear) {
        writeLine(QString());
        writeLine(traces >= ProgressLineItems ? tr("Clear SEGY trace header ......")
                                              : tr("Clear SEGY trace header, please wait ..."));
        // mark is the item at which the next tenth is reported; passPercent advances it.
        mark = traces / 10;
        for (qint64 t = 0; t < traces && !stop && !lost(t); ++t) {
            passPercent(t, traces, mark, percent);
            storeWord(word + t * trBytes, nullFBValue);
            m_stored = true;
        }
    }
    // After a stop or a lost area the stamping pass is not started.
    if (stop || !area.intact())
        return;

    const auto count = qint64(records.traces.size());
    writeLine(QString());
    writeLine(count >= ProgressLineItems ? tr("Write FB to SEGY trace header ......")
                                         : tr("Write FB to SEGY trace header, please wait ..."));
    mark = count / 10;
    percent = 0;
    for (qint64 r = 0; r < count && !stop && !lost(r); ++r) {
        passPercent(r, count, mark, percent);
        const qint32 value =
            setFBZero && records.status[size_t(r)] != 1 ? nullFBValue : records.times[size_t(r)];
        storeWord(word + qint64(records.traces[size_t(r)] - 1) * trBytes, value);
        m_stored = true;
    }
}

void PickStampJob::passPercent(qint64 item, qint64 count, qint64 &mark, int &percent)
{
    // Example: 2,000,000 items give mark 200,000; item 200,000 writes 10% and moves mark to
    // 400,000, and so on up to 100%.
    if (count < ProgressLineItems || item < mark || percent >= 100)
        return;
    percent += 10;
    writePercent(percent);
    mark += count / 10;
}

void PickStampJob::refuse(const QString &error)
{
    writeLine(error);
    writeLine(QString());
    writeLine(tr("The present job will be skipped."));
}
