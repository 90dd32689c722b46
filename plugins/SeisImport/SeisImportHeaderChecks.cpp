/*
 * Checks the trace headers of a SEG-Y file before conversion and records, as one flag per trace in
 * card.headerOk, which traces are not to be picked. checkConversionHeaders runs three passes in
 * order. First, shots whose source is flagged as repeated clear all their traces. Second, a group
 * station that repeats within a shot clears its later copies. Third, each remaining trace's header
 * values are range-checked and compared with the shot's first trace. Each pass skips traces an
 * earlier one cleared and ends with Check::Failed once its count passes a tenth of the shots or
 * traces; a file mapping that fails or loses bytes ends the check through
 * SeisImportSteps::unreadable.
 */
#include "SeisImportHeaderChecks.h"

#include "OryxFileMapping.h"
#include "OryxSegy.h"
#include "SeisImportCard.h"
#include "SeisImportReport.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Bounds of a plausible header value: a channel, offset, elevation or coordinate beyond them
// counts as an error, while a well depth beyond MaxDepth only draws a warning.
constexpr int MaxChannel = 10000000;
constexpr int MaxOffset = 100000;
constexpr int MaxElevation = 10000;
constexpr int MaxDepth = 50;
constexpr double MaxX = 1000000;
constexpr double MaxY = 10000000;
// Metres by which the header offset may differ from the source-to-group distance; for example a
// distance of 500 passes with offsets 495 to 505.
constexpr int OffsetTolerance = 5;

// Two decimals, so coordinates read alike in every message.
QString fixed(float value)
{
    return QString::number(double(value), 'f', 2);
}

// Whether a run's traces lie in the file; an index of other data could name any.
bool inFile(const ffidIndex &run, int totalTraces)
{
    return run.first >= 0 && run.first <= run.last && run.last < totalTraces;
}

// A pass run on its own finds the flags all set.
void sizeFlags(SeisImportCard &card, int totalTraces)
{
    // Only a size mismatch refills the flags, so flags cleared by an earlier pass on a card of the
    // right size survive into the next pass.
    if (card.headerOk.size() != totalTraces)
        card.headerOk.fill(1, totalTraces);
}

// Drops the fraction toward zero, so source coordinates of 100.2 and 100.9 compare equal, while
// 100.9 and 101.1 do not.
double truncated(float value)
{
    return std::trunc(double(value));
}

} // namespace

//! One counter of header problems a card; the lines of those counted below the bound are
//! written.
class SeisImportHeaderChecks::Problems
{
public:
    explicit Problems(SeisImportReport &report)
        : m_report(report)
    {
    }

    // All lines of one problem are written together or not at all; with a bound of 3, the lines of
    // the first two problems are written and every later problem is only counted.
    void add(const QStringList &lines)
    {
        // Counted before the bound is tested, so the count keeps growing after writing stops.
        ++m_count;
        if (m_count < MaxProblemMessages) {
            for (const QString &line : lines)
                m_report.writeLine(line);
        }
    }

private:
    SeisImportReport &m_report;
    int m_count = 0;
};

SeisImportHeaderChecks::Check SeisImportHeaderChecks::checkConversionHeaders(
    QFile &input, OryxSegy &segy, SeisImportCard &card, bool onlyFirstShots,
    SeisImportReport &report, const std::atomic<bool> &stop)
{
    // Sets every trace to pickable before any pass, so each pass only clears flags and a later
    // pass sees what the earlier ones cleared.
    card.headerOk.fill(1, segy.totalTraces());
    if (!redundantShots(card, report, stop)) {
        report.writeLine(QString());
        report.writeLine(tr("Error: the percentage of redundancy shot is more than 10%!"));
        return Check::Failed;
    }
    // The trace pass reads the whole file, so it runs only when some source is flagged as holding
    // repeated traces.
    const bool repeatedTraces =
        std::any_of(card.sources.cbegin(), card.sources.cend(),
                    [](const sgeo &source) { return source.dupTraceFlag > 0; });
    if (repeatedTraces) {
        const Check traces = redundantTraces(input, segy, card, report, stop);
        if (traces == Check::Unreadable)
            return traces;
        if (traces == Check::Failed) {
            report.writeLine(QString());
            report.writeLine(tr("Error: the percentage of redundant trace is more than 10%!"));
            return traces;
        }
    }
    // An Unreadable result from the value pass is passed on without a message, as the unreadable
    // path reports for itself.
    const Check values = traceHeaderValues(input, segy, card, onlyFirstShots, report, stop);
    if (values == Check::Failed) {
        report.writeLine(QString());
        report.writeLine(
            tr("Error: the percentage of trace with error header is more than 10%!"));
    }
    return values;
}

bool SeisImportHeaderChecks::redundantShots(SeisImportCard &card, SeisImportReport &report,
                                            const std::atomic<bool> &stop)
{
    // Truncated tenth of the shots: 25 runs give 2, so the third repeated shot fails; with fewer
    // than 10 runs any repeated shot fails.
    const int limit = int(0.1 * card.runs.size());
    int repeated = 0;
    // Bounded by the shorter of runs and sources, since both are indexed by the same shot number;
    // a stop leaves the loop and still returns true.
    for (int i = 0; i < card.runs.size() && i < card.sources.size() && !stop; ++i) {
        if (card.sources.at(i).dupFlag <= 0)
            continue;
        const ffidIndex &run = card.runs.at(i);
        report.writeLine(tr("Shot no. %1(ffid = %2, trace no. %3 - %4) is a redundancy shot, "
                            "will not be picked.")
                             .arg(i + 1)
                             .arg(run.ffid)
                             .arg(run.first + 1)
                             .arg(run.last + 1));
        // Clamped to the flag vector, so a run whose trace numbers lie outside it clears only the
        // traces it has there.
        for (int t = qMax(run.first, 0); t <= run.last && t < card.headerOk.size(); ++t)
            card.headerOk[t] = 0;
        // Returns as soon as the limit is passed, leaving the shots after it unreported and their
        // flags set.
        if (++repeated > limit)
            return false;
    }
    return true;
}

SeisImportHeaderChecks::Check SeisImportHeaderChecks::redundantTraces(
    QFile &input, OryxSegy &segy, SeisImportCard &card, SeisImportReport &report,
    const std::atomic<bool> &stop)
{
    const int total = segy.totalTraces();
    sizeFlags(card, total);
    // A tenth of all traces in the file, not of the traces checked.
    const qint64 limit = qint64(0.1 * total);
    // One mapping of every trace, header and samples, after the file header, so a trace starts at
    // a multiple of trBytes.
    const OryxFileMapping area(&input, OryxSegy::FileHeaderBytes, qint64(total) * segy.trBytes());
    if (!area.data())
        return SeisImportSteps::unreadable(card, report);

    const OryxHeaderDef &def = segy.headerDef();
    const int linePosition = def.position(OryxHeaderDef::GroupLine);
    // A line word counts only when its position falls inside the trace header; otherwise keys are
    // made from the station alone.
    const bool byLine = linePosition < OryxHeaderDef::HeaderBytes + 1;
    const auto keyOf = [&](const char *header) {
        const qint32 station = OryxHeaderDef::readWord(
            header, def.position(OryxHeaderDef::GroupStat), def.bytes(OryxHeaderDef::GroupStat));
        const qint32 line =
            byLine ? OryxHeaderDef::readWord(header, linePosition,
                                             def.bytes(OryxHeaderDef::GroupLine))
                   : 0;
        // Line in the high 32 bits and station in the low 32 bits, so equal stations on different
        // lines give different keys.
        return (quint64(quint32(line)) << 32) | quint32(station);
    };

    qint64 redundant = 0;
    bool failed = false;
    for (int i = 0; i < card.runs.size() && i < card.sources.size() && !stop && !failed; ++i) {
        const ffidIndex &run = card.runs.at(i);
        // Only sources flagged for repeated traces are searched, and a run naming traces outside
        // the file is skipped rather than failing the check.
        if (card.sources.at(i).dupTraceFlag == 0 || !inFile(run, total))
            continue;
        // Fresh per shot, so a station repeats only within its own shot; the first trace with a
        // key stays pickable and only its later copies are cleared.
        QSet<quint64> keys;
        int inShot = 0;
        for (int t = run.first; t <= run.last && !stop; ++t) {
            const quint64 key = keyOf(area.data() + qint64(t) * segy.trBytes());
            if (!keys.contains(key)) {
                keys.insert(key);
                continue;
            }
            // A key read from bytes the file lost is a zero: checked for before it counts.
            if (!area.intact())
                return SeisImportSteps::unreadable(card, report);
            // Tested before the count grows, so the first MaxTraceMessages redundant traces of the
            // whole file get a line.
            if (redundant < MaxTraceMessages) {
                report.writeLine(byLine ? tr("FFID: %1, segy trace no.%2 is redundant.")
                                              .arg(run.ffid)
                                              .arg(t + 1)
                                        : tr("FFID: %1, segy trace no.%2 is redundant!")
                                              .arg(run.ffid)
                                              .arg(t + 1));
            }
            card.headerOk[t] = 0;
            ++redundant;
            ++inShot;
        }
        if (inShot > 0) {
            report.writeLine(tr("FFID: %1 --- number of redundant traces is %2.")
                                 .arg(run.ffid)
                                 .arg(inShot));
        }
        // Tested only after a whole shot, so the shot that passes the limit is still fully flagged
        // and reported.
        failed = redundant > limit;
    }
    // A mapping can lose bytes on a trace that made no duplicate, so the loss is checked again
    // once reading ends.
    if (!area.intact())
        return SeisImportSteps::unreadable(card, report);
    if (failed) {
        report.writeLine(QString());
        report.writeLine(tr("Warning: the checking is aborted, there may be more errors!"));
        return Check::Failed;
    }
    return Check::Passed;
}

SeisImportHeaderChecks::Check SeisImportHeaderChecks::traceHeaderValues(
    QFile &input, OryxSegy &segy, SeisImportCard &card, bool onlyFirstShots,
    SeisImportReport &report, const std::atomic<bool> &stop)
{
    sizeFlags(card, segy.totalTraces());
    const int runs = qMin(card.runs.size(), card.sources.size());
    // With onlyFirstShots, at most FirstShots shots are checked, but the failure bound below still
    // uses all runs.
    const int shots = onlyFirstShots ? qMin(FirstShots, runs) : runs;
    const int step = runs / 10;
    // Progress is written only on full checks of large files with at least 50 shots; for 60 shots
    // the step is 6, so 10% is written at shot 6, 20% at shot 12, and so on up to 100%.
    const bool percentages = !onlyFirstShots && step >= 5 && segy.totalTraces() >= LargeFile;
    int percent = 0;
    int threshold = step;
    Problems problems(report);
    int badShots = 0;
    bool failed = false;
    QVector<fbRec> recs;
    for (int i = 0; i < shots && !stop && !failed; ++i) {
        if (percentages && i + 1 >= threshold && percent < 100) {
            percent += 10;
            report.writePercent(percent);
            threshold += step;
        }
        // Repeated shots were cleared whole by the shot pass.
        if (card.sources.at(i).dupFlag >= 1)
            continue;
        const ffidIndex &run = card.runs.at(i);
        // Unlike the trace pass, a run outside the file here stops the whole check as unreadable.
        if (!inFile(run, segy.totalTraces()))
            return SeisImportSteps::unreadable(card, report);
        const int n = run.last - run.first + 1;
        // Maps only this shot's traces; inFile ensures at least one, so recs.at(0) below exists.
        const OryxFileMapping shot(&input,
                                   OryxSegy::FileHeaderBytes + qint64(run.first) * segy.trBytes(),
                                   qint64(n) * segy.trBytes());
        if (!shot.data())
            return SeisImportSteps::unreadable(card, report);
        recs.resize(n);
        for (int k = 0; k < n; ++k)
            recs[k] = segy.getTrHeaderPars(shot.data() + qint64(k) * segy.trBytes());
        // Checked once after every header is read and before any value is judged, since a lost
        // byte reads as zero.
        if (!shot.intact())
            return SeisImportSteps::unreadable(card, report);

        for (int k = 0; k < n; ++k) {
            const int t = run.first + k;
            // Traces cleared by an earlier pass are neither checked nor reported again.
            if (!card.headerOk.at(t))
                continue;
            const fbRec &r = recs.at(k);
            const auto about = [&](const QString &text) {
                return text.arg(r.ffid).arg(t + 1);
            };
            // Made only for a problem: most traces have none.
            const auto coordinates = [&r]() {
                return QStringList{QStringLiteral(" Group_X = %1").arg(fixed(r.group_x)),
                                   QStringLiteral(" Group_Y = %1").arg(fixed(r.group_y)),
                                   QStringLiteral("Source_X = %1").arg(fixed(r.source_x)),
                                   QStringLiteral("Source_Y = %1").arg(fixed(r.source_y))};
            };
            // Only errors clear the trace; the depth and coordinate warnings are reported through
            // problems.add and leave it pickable, though they still count toward the message
            // bound.
            bool bad = false;
            const auto error = [&](const QStringList &lines) {
                problems.add(lines);
                bad = true;
            };
            if (r.ffid < 1) {
                error({tr("Error: shot no. %1, trace no. %2, the FFID[ = %3 ] is  not correct.")
                           .arg(i + 1)
                           .arg(t + 1)
                           .arg(r.ffid)});
            }
            if (r.channel <= 0 || r.channel > MaxChannel) {
                error({about(tr("Error: FFID %1, trace no. %2, the channel number[ = %3 ] is  "
                                "not correct."))
                           .arg(r.channel)});
            }
            if (qAbs(qint64(r.offset)) > MaxOffset) {
                error({about(tr("Error: FFID %1, trace no. %2, the offset[ = %3 ] is not "
                                "correct."))
                           .arg(r.offset)});
            }
            if (qAbs(qint64(r.g_elev)) > MaxElevation) {
                error({about(tr("Error: FFID %1, trace no. %2, the group elevation[ = %3 ] is "
                                "not correct."))
                           .arg(r.g_elev)});
            }
            if (qAbs(qint64(r.s_elev)) > MaxElevation) {
                error({about(tr("Error: FFID %1, trace no. %2, the source elevation[ = %3 ] is "
                                "not correct."))
                           .arg(r.s_elev)});
            }
            if (r.s_depth > MaxDepth) {
                problems.add({about(tr("Warning: FFID %1, trace no. %2, the well depth[ = %3 ] "
                                       "maybe not correct."))
                                  .arg(r.s_depth)});
            }
            if (r.s_depth < 0) {
                error({about(tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] is "
                                "negative."))
                           .arg(r.s_depth)});
            }
            if (r.group_x < 0 || r.group_y < 0 || r.source_x < 0 || r.source_y < 0) {
                problems.add(
                    QStringList{about(tr("Warning: FFID %1, trace no. %2, there are negative "
                                         "coordinates!"))}
                    + coordinates());
            }
            if (r.group_x > MaxX || r.source_x > MaxX || r.group_y > MaxY
                || r.source_y > MaxY) {
                problems.add(
                    QStringList{
                        about(tr("Warning: FFID %1, trace no. %2, the coordinates may be "
                                 "wrong!"))}
                    + coordinates());
            }
            if (r.s_line <= 0 || r.s_stat <= 0) {
                error({about(tr("Error: FFID %1, trace no. %2, the source line number or "
                                "station number is not correct.")),
                       QStringLiteral("   source line = %1").arg(r.s_line),
                       QStringLiteral("source station = %1").arg(r.s_stat)});
            }
            if (r.g_line <= 0 || r.g_stat <= 0) {
                error({about(tr("Error: FFID %1, trace no. %2, the group line number or "
                                "station number is not correct.")),
                       QStringLiteral("    group line = %1").arg(r.g_line),
                       QStringLiteral(" group station = %1").arg(r.g_stat)});
            }
            const float dx = r.source_x - r.group_x;
            const float dy = r.source_y - r.group_y;
            // Truncated to whole metres: source (0,0) and group (300,400) give 500, so a header
            // offset of -503 passes and 506 fails. NaN coordinates give NaN, which is taken as an
            // error.
            const double d = std::trunc(std::sqrt(double(dx) * dx + double(dy) * dy));
            if (std::isnan(d) || std::fabs(d - std::fabs(double(r.offset))) > OffsetTolerance) {
                error({about(tr("Error: FFID %1, trace no. %2, the offset is not correct.")),
                       tr("In the header = %1 m, calculated from coordinates = %2 m")
                           .arg(r.offset)
                           .arg(d, 0, 'f', 0)});
            }
            if (bad)
                card.headerOk[t] = 0;
        }

        // Against the shot's first trace, whatever its own state.
        const fbRec &first = recs.at(0);
        // Every source field of a pickable trace must match the shot's first trace; coordinates
        // are compared as whole metres.
        for (int k = 1; k < n; ++k) {
            const int t = run.first + k;
            if (!card.headerOk.at(t))
                continue;
            const fbRec &r = recs.at(k);
            bool differs = false;
            const auto differ = [&](const QString &text, const QString &value) {
                problems.add({text.arg(r.ffid).arg(t + 1).arg(value)});
                differs = true;
            };
            if (r.s_elev != first.s_elev) {
                differ(tr("Error: FFID %1, trace no. %2, the source elevation[ = %3 ] may be "
                          "wrong."),
                       QString::number(r.s_elev));
            }
            if (r.s_depth != first.s_depth) {
                differ(tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] may be wrong."),
                       QString::number(r.s_depth));
            }
            if (truncated(r.source_x) != truncated(first.source_x)) {
                differ(tr("Error: FFID %1, trace no. %2, the source x coordinate[ = %3 ] may "
                          "be wrong."),
                       fixed(r.source_x));
            }
            if (truncated(r.source_y) != truncated(first.source_y)) {
                differ(tr("Error: FFID %1, trace no. %2, the source y coordinate[ = %3 ] may "
                          "be wrong."),
                       fixed(r.source_y));
            }
            if (r.s_line != first.s_line) {
                differ(tr("Error: FFID %1, trace no. %2, the source line number[ = %3 ] may be "
                          "wrong."),
                       QString::number(r.s_line));
            }
            if (r.s_stat != first.s_stat) {
                differ(tr("Error: FFID %1, trace no. %2, the source station number[ = %3 ] may "
                          "be wrong."),
                       QString::number(r.s_stat));
            }
            if (differs)
                card.headerOk[t] = 0;
        }

        // Counts every cleared trace of the shot, including those cleared by the trace pass, so a
        // shot with only redundant traces also counts as bad.
        int cleared = 0;
        for (int t = run.first; t <= run.last; ++t)
            cleared += card.headerOk.at(t) ? 0 : 1;
        if (cleared > 0) {
            ++badShots;
            report.writeLine(QString());
            report.writeLine(tr("Shot no. %1 (FFID: %2): there are %3 traces with error header, "
                                "or of redundancy, which will not be picked.")
                                 .arg(i + 1)
                                 .arg(run.ffid)
                                 .arg(cleared));
        }
        // Over all runs: with 40 runs the check stops after the fifth bad shot, which is still
        // fully flagged and reported.
        failed = double(badShots) > 0.1 * double(runs);
    }
    if (failed) {
        report.writeLine(QString());
        report.writeLine(tr("Warning: the checking is aborted, there may be more errors!"));
        return Check::Failed;
    }
    return Check::Passed;
}
