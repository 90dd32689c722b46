/*
 * Runs the header audit as a SEG-Y job. doWork writes the report's head blocks and then runs
 * runCard once for each listed file. A card opens the file and gets its index and FFID runs, each
 * a first..last trace range. It then checks, in this order: repeated shots from the runs alone,
 * repeated receiver keys inside each run through one mapping of the file, and each trace's values
 * and source agreement through header reads a block at a time. readFailed sets m_readFailed, and
 * runCard then skips the value checks. The stop flag is tested between runs and traces; once
 * raised, the card writes an abort line.
 */
#include "HeaderAuditJob.h"

#include "OryxFileMapping.h"
#include "OryxHeaderRules.h"
#include "OryxSegy.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <memory>

namespace {

QString fixed2(float value)
{
    // Two decimals; for example, 1234.5f becomes "1234.50".
    return QString::number(double(value), 'f', 2);
}

//! The percentage lines of a long check: only for files of a million traces and more with
//! at least 50 runs, in steps of a tenth of the runs.
class CheckProgress
{
public:
    // Example: 200 runs over 2,000,000 traces give a step of 20, with lines after the runs of
    // index 19, 39, ... 199 (10% to 100%). 49 runs give a step of 4, below 5, so the lines stay
    // off.
    CheckProgress(int runs, qint64 traces)
        : m_step(runs / 10)
        , m_on(m_step >= 5 && traces >= 1000000)
        , m_threshold(m_step)
    {
    }

    bool isOn() const { return m_on; }
    //! The percentage to write after the run of 0-based index \a run; 0 for none.
    int after(int run)
    {
        // The 100 cap stops extra lines. For example, 59 runs give a step of 5 and reach 100% at
        // run 49; the threshold 55 would then be reached at run 54 and yield 110 without the cap.
        if (!m_on || run + 1 < m_threshold || m_percent >= 100)
            return 0;
        m_threshold += m_step;
        m_percent += 10;
        return m_percent;
    }

private:
    int m_step;
    bool m_on;
    // The number of finished runs after which the next line is due.
    int m_threshold;
    int m_percent = 0;
};

//! One past the last trace that the runs name; 0 for none.
qint64 tracesNamed(const QVector<ffidIndex> &runs)
{
    // Example: runs ending at traces 99 and 149 give 150, the number of traces the mapping must
    // cover from the first trace.
    qint64 end = 0;
    for (const ffidIndex &run : runs)
        end = qMax(end, qint64(run.last) + 1);
    return end;
}

bool isValidRun(const ffidIndex &run)
{
    // Runs that fail this are skipped by both trace checks; checkRedundantShots still reports them
    // by FFID.
    return run.first >= 0 && run.last >= run.first;
}

//! Trace headers read at once by the value checks: a run of any length is checked in
//! blocks of this many, in 1 MiB of records.
constexpr qint64 HeaderBlockTraces = 16384;

} // namespace

HeaderAuditJob::HeaderAuditJob(const HeaderAuditSettings &settings, QObject *parent)
    : ToolSegyJob(parent)
    , m_settings(settings)
{
    // The count always follows the list, whatever the caller's copy says.
    m_settings.fileNum = m_settings.inputFileNames.size();
    nameTask(tr("HeaderAudit: %1"), m_settings.inputFileNames);
}

HeaderAuditJob::~HeaderAuditJob()
{
    // The thread reads the settings until it ends.
    terminate();
}

QString HeaderAuditJob::logName() const
{
    return QStringLiteral("HeaderAudit");
}

void HeaderAuditJob::progress(int proValue)
{
    ToolSegyJob::progress(proValue);
}

// writeClosing is told the job completed only when runCards reported completion and the stop flag
// is down. doWork returns true either way, so the outcome is found in the report.
bool HeaderAuditJob::doWork(const std::atomic<bool> &stop)
{
    loadHeaderDefine();
    writeHeadBlocks();
    const bool complete = runCards(m_settings.inputFileNames.size(), stop,
                                   [&](int card) { return runCard(card, stop); });
    writeClosing(tr("The SEGY header checking finished."), complete && !stop);
    return true;
}

void HeaderAuditJob::writeHeadBlocks()
{
    writeDateTime();
    writeLine(QString());
    writeLine(QStringLiteral("$$$$$$$$$______ ") + tr("Header Audit")
              + QStringLiteral(" ______$$$$$$$$$"));
    writeLine(QString());
    writeLine(tr("Definition domain of parameter checked") + QStringLiteral(" -------------"));
    // These domain lines are fixed text; the checks themselves come from OryxHeaderRules, so
    // changing a rule there does not change these lines.
    const QString metres = QLatin1Char(' ') + tr("m");
    writeLine(tr(" 1. FFID: ") + QStringLiteral("> 0"));
    writeLine(tr(" 2. Channel: ") + QStringLiteral("> 0 and < 10,000,000"));
    writeLine(tr(" 3. Offset(abs): ") + QStringLiteral("< 100,000") + metres);
    writeLine(tr(" 4. Source/group elevation(abs): ") + QStringLiteral("< 10,000") + metres);
    writeLine(tr(" 5. Source depth: ") + QStringLiteral(">= 0 and < 50") + metres);
    writeLine(tr(" 6. Source/group line: ") + QStringLiteral("> 0"));
    writeLine(tr(" 7. Source/group station: ") + QStringLiteral("> 0"));
    writeLine(tr(" 8. Source/group X coordinate: ") + QStringLiteral("> 0 and < 1,000,000"));
    writeLine(tr(" 9. Source/group Y coordinate: ") + QStringLiteral("> 0 and < 10,000,000"));
    writeLine(tr(" 10.All source parameters are the same in a shot."));
    writeLine(tr(" 11.The deviation of offset calculated by coordinates is less than 5 m."));

    writeLine(QString());
    writeLine(tr("User settings") + QStringLiteral(" --------------------------"));
    addPair(tr("Limit error messages"), m_settings.limitMsg ? tr("yes") : tr("no"));
    if (m_settings.limitMsg)
        addPair(tr("Max. lines of message"), QString::number(m_settings.limitMsgNum));
    writePairs();

    writeLine(QString());
    writeLine(tr("SEGY trace header definition") + QStringLiteral(" --------------------------"));
    QStringList definition;
    printTraceHeaderDefine(hdrDef(), definition);
    addPairs(definition);
    writePairs();

    writeLine(QString());
    writeLine(tr("Job cards") + QStringLiteral("------------------------"));
    for (int card = 0; card < m_settings.inputFileNames.size(); ++card) {
        writeLine(QString::number(card + 1));
        writeLine(m_settings.inputFileNames.at(card));
    }
    writeLine(QString());
    // fileNum was set from the list in the constructor, so this count equals the cards listed
    // above.
    writeLine(tr("Number of job cards: ") + QString::number(m_settings.fileNum));
}

HeaderAuditJob::CardEnd HeaderAuditJob::runCard(int card, const std::atomic<bool> &stop)
{
    const QString &path = m_settings.inputFileNames.at(card);
    startCard(card, m_settings.inputFileNames.size(), tr("Input file"), path);
    QFile segyFile(path);
    const std::unique_ptr<OryxSegy> opened = openSegy(segyFile);
    // A file that cannot be opened ends only its own card; the next file still runs.
    if (!opened)
        return CardEnd::Next;
    OryxSegy &segy = *opened;
    // Without a whole trace every check would pass on headers that were never read.
    if (segy.totalTraces() <= 0) {
        skipCard(tr("Error: the file holds no trace that can be read: %1").arg(path));
        return CardEnd::Next;
    }

    QFile index;
    const IndexStep step = indexStep(segy, index, stop, SkipLine::No, CreateErrorLead::EmptyLine);
    // endOf decides how the card ends when no index is ready.
    if (step != IndexStep::Ready)
        return endOf(step);
    QVector<ffidIndex> runs;
    if (!readFfidRuns(segy, index, runs, stop))
        return CardEnd::Next;

    writeLine(QString());
    writeLine(tr("Check for source redundancy ..."));
    // Reset for each card, so a read failure in an earlier file does not skip this file's value
    // checks.
    m_readFailed = false;
    checkRedundantShots(runs, stop);
    checkRedundantTraces(segyFile, segy, runs, segy.trBytes(), m_settings.limitMsg,
                         m_settings.limitMsgNum, stop);
    // After a failed read in the repeated-trace check, the value checks would read the same
    // damaged file, so they are skipped. checkRedundantShots reads no file at all.
    if (!m_readFailed)
        checkTraceHeaders(segyFile, segy, runs, m_settings.limitMsg, m_settings.limitMsgNum,
                          stop);

    segyFile.close();
    index.close();
    // Each check leaves early on the stop; only then does the card write the abort and return
    // Stop.
    if (!stop)
        return CardEnd::Next;
    writeLine(QString());
    writeLine(tr("The job was aborted by the user."));
    writeLine(QString());
    return CardEnd::Stop;
}

bool HeaderAuditJob::checkRedundantShots(const QVector<ffidIndex> &runs,
                                         const std::atomic<bool> &stop)
{
    // Every pair of runs, in the order (earlier, later), without comparing every pair: the
    // later runs of each FFID, in file order.
    QHash<qint32, QVector<int>> byFfid;
    for (int run = 0; run < runs.size(); ++run)
        byFfid[runs.at(run).ffid].append(run);
    bool unique = true;
    // Example: runs with FFIDs 5, 7, 5, 5 at indexes 0 to 3 give byFfid[5] = {0, 2, 3}. i = 0
    // reports runs 2 and 3, and i = 2 reports run 3 again, so run 3 is reported once for each
    // earlier run.
    for (int i = 0; i + 1 < runs.size() && !stop; ++i) {
        const QVector<int> &same = byFfid.value(runs.at(i).ffid);
        // Each index list was appended in increasing run order, so it is sorted and upper_bound
        // finds the later runs.
        for (auto j = std::upper_bound(same.begin(), same.end(), i); j != same.end(); ++j) {
            const ffidIndex &later = runs.at(*j);
            writeLine(tr("FFID %1: trace from no. %2 to %3 are redundant.")
                          .arg(later.ffid)
                          .arg(qint64(later.first) + 1)
                          .arg(qint64(later.last) + 1));
            unique = false;
        }
    }
    // After a stop the result covers only the runs checked so far.
    if (stop) {
        writeLine(tr("The job was aborted by the user."));
        return unique;
    }
    if (unique)
        writeLine(tr("There is no redundant shot."));
    return unique;
}

bool HeaderAuditJob::checkRedundantTraces(QFile &segyFile, OryxSegy &segy,
                                          const QVector<ffidIndex> &runs, int trBytes,
                                          const bool &limitMsg, const int &limitMsgNum,
                                          const std::atomic<bool> &stop)
{
    CheckProgress progress(runs.size(), segy.totalTraces());
    writeLine(QString());
    writeLine(progress.isOn() ? tr("Check for trace redundancy ......")
                              : tr("Check for trace redundancy, please wait ..."));
    if (stop)
        return true;
    const qint64 traces = tracesNamed(runs);
    std::unique_ptr<OryxFileMapping> mapped;
    if (traces > 0) {
        // One mapping covers every named trace from the end of the file header. When traces is 0,
        // every run has last < 0 and fails isValidRun, so the null mapping is never read.
        mapped = std::make_unique<OryxFileMapping>(&segyFile, OryxSegy::FileHeaderBytes,
                                                   traces * trBytes);
        if (!mapped->data()) {
            readFailed(segy);
            return true;
        }
    }

    const OryxHeaderDef &def = hdrDef();
    const int linePosition = def.position(OryxHeaderDef::GroupLine);
    const int lineBytes = def.bytes(OryxHeaderDef::GroupLine);
    const int stationPosition = def.position(OryxHeaderDef::GroupStat);
    const int stationBytes = def.bytes(OryxHeaderDef::GroupStat);
    const bool stationOnly = linePosition > OryxHeaderDef::HeaderBytes;
    const auto keyOf = [&](const char *header) {
        const quint32 station =
            quint32(OryxHeaderDef::readWord(header, stationPosition, stationBytes));
        if (stationOnly)
            return quint64(station);
        const quint32 line = quint32(OryxHeaderDef::readWord(header, linePosition, lineBytes));
        return quint64(line) << 32 | station;
    };

    bool unique = true;
    bool limitReached = false;
    bool lost = false;
    int count = 0;
    QSet<quint64> seen;
    // A key read from bytes the file lost is a zero: it is checked for before it is reported.
    for (int i = 0; i < runs.size() && !stop && !limitReached && !lost; ++i) {
        const ffidIndex &run = runs.at(i);
        // Cleared for each run, so a key counts as repeated only within its own shot.
        seen.clear();
        for (qint64 t = run.first; isValidRun(run) && t <= run.last; ++t) {
            const quint64 key = keyOf(mapped->data() + t * trBytes);
            if (seen.contains(key)) {
                // A repeat may come from zero bytes the file lost; the mapping is tested then, and
                // a loss ends the whole check as a read failure instead of a report.
                if ((lost = !mapped->intact()))
                    break;
                writeLine(tr("FFID: %1, segy trace no.%2 is redundant!").arg(run.ffid).arg(t + 1));
                unique = false;
                // The count rises after each written line; with limitMsgNum 3, the fourth report
                // is written and then ends the check.
                if (limitMsg && ++count > limitMsgNum) {
                    limitReached = true;
                    break;
                }
            } else {
                seen.insert(key);
            }
        }
        // Also tested after each run, so a loss that produced no repeat is still caught before the
        // progress line.
        lost = lost || (mapped && !mapped->intact());
        if (const int percent = lost ? 0 : progress.after(i))
            writePercent(percent);
    }
    // The mapping is released before readFailed reports and ends the card.
    mapped.reset();
    if (lost) {
        readFailed(segy);
        return unique;
    }
    if (limitReached) {
        writeLine(QString());
        writeLine(tr("Warning: the checking is aborted, there may be more errors!"));
    } else if (!stop && unique) {
        writeLine(tr("There is no reduntant trace."));
    }
    return unique;
}

bool HeaderAuditJob::checkTraceHeaders(QFile &segyFile, OryxSegy &segy, QVector<ffidIndex> runs,
                                       const bool &limitMsg, const int &limitMsgNum,
                                       const std::atomic<bool> &stop)
{
    CheckProgress progress(runs.size(), segy.totalTraces());
    writeLine(QString());
    writeLine(progress.isOn() ? tr("Check trace header ......")
                              : tr("Check trace header, please wait ..."));
    int count = 0;
    bool limitReached = false;
    const auto limitHit = [&] { return limitMsg && count >= limitMsgNum; };
    QVector<fbRec> block;
    for (int i = 0; i < runs.size() && !limitReached; ++i) {
        if (stop)
            return false;
        const ffidIndex &run = runs.at(i);
        if (!isValidRun(run))
            continue;
        // The 1-based position of the run in the list, not its FFID; only the FFID finding reports
        // it.
        const int shotNo = i + 1;
        const qint64 first = run.first;
        const qint64 traces = qint64(run.last) - first + 1;
        // Every trace's values, then every later trace's source values against the first
        // trace's: a run longer than a block is read a second time for the second pass.
        fbRec firstTrace = fbRec();
        for (int pass = 0; pass < 2 && !limitReached; ++pass) {
            for (qint64 from = 0; from < traces && !limitReached; from += HeaderBlockTraces) {
                const qint64 n = qMin(HeaderBlockTraces, traces - from);
                // Example: a run of 1,000 traces is read once, and pass 1 reuses the block. A run
                // of 40,000 traces is read as blocks of 16384, 16384 and 7232 in each pass,
                // because the block then holds only the last part.
                if (pass == 0 || traces > HeaderBlockTraces) {
                    if (!readHeaders(segyFile, segy, first + from, n, block, stop))
                        return false;
                }
                if (pass == 0 && from == 0)
                    firstTrace = block.first();
                for (int t = 0; t < block.size() && !limitReached; ++t) {
                    const int traceNo = int(first + from + t + 1);
                    if (pass == 0)
                        count += checkValues(block.at(t), shotNo, traceNo);
                    else if (from + t > 0)
                        count += checkSourceValues(firstTrace, block.at(t), traceNo);
                    // Tested after each trace, so that trace's lines are all written first. With a
                    // limit of 10 and a count of 9, a coordinate warning adds 5 (14) before the
                    // check ends.
                    limitReached = limitHit();
                }
            }
        }
        if (const int percent = progress.after(i))
            writePercent(percent);
    }
    if (limitReached) {
        writeLine(QString());
        writeLine(tr("Warning: the checking is aborted, there may be more errors!"));
        writeLine(tr("Please check the header definition!"));
        return true;
    }
    // A count of 0 means no check wrote a finding, with or without the limit.
    if (count == 0)
        writeLine(tr("The trace header checking OK!"));
    return true;
}

bool HeaderAuditJob::readHeaders(QFile &segyFile, OryxSegy &segy, qint64 first, qint64 count,
                                 QVector<fbRec> &block, const std::atomic<bool> &stop)
{
    const qint64 trBytes = segy.trBytes();
    // Only this block is mapped, at FileHeaderBytes + first * trBytes. For example, first 16384
    // with trBytes 1240 starts 20,316,160 bytes past the file header.
    const OryxFileMapping mapped(&segyFile, OryxSegy::FileHeaderBytes + first * trBytes,
                                 count * trBytes);
    if (!mapped.data()) {
        readFailed(segy);
        return false;
    }
    block.resize(int(count));
    for (int t = 0; t < block.size(); ++t) {
        // A stop returns false without a report; runCard writes the abort line.
        if (stop)
            return false;
        block[t] = segy.getTrHeaderPars(mapped.data() + t * trBytes);
    }
    // Tested after parsing, because values parsed from lost bytes cannot be told from real ones.
    if (!mapped.intact()) {
        readFailed(segy);
        return false;
    }
    return true;
}

int HeaderAuditJob::checkValues(const fbRec &rec, int shotNo, int traceNo)
{
    using namespace OryxHeaderRules;
    // The count is what the message limit counts: 1 for each single-line finding and for the
    // offset pair, 5 for a coordinate warning and 3 for a line/station finding.
    int count = 0;
    const auto write = [&](const QString &text, qint64 value) {
        writeLine(text.arg(rec.ffid).arg(traceNo).arg(value));
        ++count;
    };
    const auto coordinates = [&](const QString &text) {
        writeLine(text.arg(rec.ffid).arg(traceNo));
        writeLine(tr(" Group_X = %1").arg(fixed2(rec.group_x)));
        writeLine(tr(" Group_Y = %1").arg(fixed2(rec.group_y)));
        writeLine(tr("Source_X = %1").arg(fixed2(rec.source_x)));
        writeLine(tr("Source_Y = %1").arg(fixed2(rec.source_y)));
        count += 5;
    };

    if (fires(FfidNotPositive, rec)) {
        writeLine(tr("Error: shot no. %1, trace no. %2, the FFID[ = %3 ] is  not correct.")
                      .arg(shotNo)
                      .arg(traceNo)
                      .arg(rec.ffid));
        ++count;
    }
    if (fires(ChannelOutOfRange, rec))
        write(tr("Error: FFID %1, trace no. %2, the channel number[ = %3 ] is  not correct."),
              rec.channel);
    if (fires(OffsetTooLarge, rec))
        write(tr("Error: FFID %1, trace no. %2, the offset[ = %3 ] is not correct."), rec.offset);
    if (fires(GroupElevationTooLarge, rec))
        write(tr("Error: FFID %1, trace no. %2, the group elevation[ = %3 ] is not correct."),
              rec.g_elev);
    if (fires(SourceElevationTooLarge, rec))
        write(tr("Error: FFID %1, trace no. %2, the source elevation[ = %3 ] is not correct."),
              rec.s_elev);
    if (fires(DeepWell, rec))
        write(tr("Warning: FFID %1, trace no. %2, the well depth[ = %3 ] maybe not correct."),
              rec.s_depth);
    if (fires(NegativeDepth, rec))
        write(tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] is not correct."),
              rec.s_depth);
    if (fires(NegativeCoordinates, rec))
        coordinates(tr("Warning: FFID %1, trace no. %2, there are negative coordinates!"));
    if (fires(LargeCoordinates, rec))
        coordinates(tr("Warning: FFID %1, trace no. %2, the coordinates may be wrong!"));
    if (fires(SourceLineStation, rec)) {
        writeLine(tr("Error: FFID %1, trace no. %2, the source line number or station number is"
                     " not correct.")
                      .arg(rec.ffid)
                      .arg(traceNo));
        writeLine(tr("   source line = %1").arg(rec.s_line));
        writeLine(tr("source station = %1").arg(rec.s_stat));
        count += 3;
    }
    if (fires(GroupLineStation, rec)) {
        writeLine(tr("Error: FFID %1, trace no. %2, the group line number or station number is"
                     " not correct.")
                      .arg(rec.ffid)
                      .arg(traceNo));
        writeLine(tr("    group line = %1").arg(rec.g_line));
        writeLine(tr(" group station = %1").arg(rec.g_stat));
        count += 3;
    }
    if (fires(OffsetAgainstCoordinates, rec)) {
        writeLine(tr("Error: FFID %1, trace no. %2, the offset is not correct.")
                      .arg(rec.ffid)
                      .arg(traceNo));
        writeLine(tr("In the header = %1 m, calculated from coordinates = %2 m")
                      .arg(rec.offset)
                      .arg(coordinateDistance(rec)));
        ++count;
    }
    return count;
}

int HeaderAuditJob::checkSourceValues(const fbRec &first, const fbRec &rec, int traceNo)
{
    using namespace OryxHeaderRules;
    int count = 0;
    const auto write = [&](const QString &text, const QString &value) {
        writeLine(text.arg(rec.ffid).arg(traceNo).arg(value));
        ++count;
    };
    // Each differing field writes one line and adds 1; coordinates are shown with two decimals.
    if (differs(SourceElevation, first, rec))
        write(tr("Error: FFID %1, trace no. %2, the source elevation[ = %3 ] may be wrong."),
              QString::number(rec.s_elev));
    if (differs(SourceDepth, first, rec))
        write(tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] may be wrong."),
              QString::number(rec.s_depth));
    if (differs(SourceX, first, rec))
        write(tr("Error: FFID %1, trace no. %2, the source x coordinate[ = %3 ] may be wrong."),
              fixed2(rec.source_x));
    if (differs(SourceY, first, rec))
        write(tr("Error: FFID %1, trace no. %2, the source y coordinate[ = %3 ] may be wrong."),
              fixed2(rec.source_y));
    if (differs(SourceLine, first, rec))
        write(tr("Error: FFID %1, trace no. %2, the source line number[ = %3 ] may be wrong."),
              QString::number(rec.s_line));
    if (differs(SourceStation, first, rec))
        write(tr("Error: FFID %1, trace no. %2, the source station number[ = %3 ] may be wrong."),
              QString::number(rec.s_stat));
    return count;
}

void HeaderAuditJob::readFailed(const OryxSegy &segy)
{
    // runCard reads this after the repeated-trace check to skip the value checks of this card.
    m_readFailed = true;
    skipCard(tr("Error: fail to read the file: %1").arg(segy.segyName()));
}
