#include "SeisImportSelection.h"

#include "OryxFileMapping.h"
#include "OryxSegy.h"
#include "SeisImportCard.h"
#include "SeisImportReport.h"

#include <cmath>
#include <limits>

namespace {

constexpr float FloatEpsilon = std::numeric_limits<float>::epsilon();
constexpr float ZeroCoordinate = 0.00001f;
constexpr double OffsetTolerance = 5;

bool inFile(const ffidIndex &run, int totalTraces)
{
    return run.first >= 0 && run.first <= run.last && run.last < totalTraces;
}

// Flat after the first sample, as the first samples of data shifted by statics are.
bool flatStart(const QVector<float> &samples, int count)
{
    for (int j = 1; j < count && j < samples.size(); ++j) {
        if (std::fabs(samples.at(j)) > FloatEpsilon)
            return false;
    }
    return true;
}

// The first receiver of the trace's line (of the first line when none is its) with its
// station; -1 when none has it.
int receiverOf(const recHeader &trace, const QVector<lineRun> &lines,
               const QVector<rgeo> &receivers)
{
    if (lines.isEmpty())
        return -1;
    const lineRun *run = &lines.first();
    for (const lineRun &line : lines) {
        if (line.line == trace.g_line) {
            run = &line;
            break;
        }
    }
    for (int r = qMax(run->first, 0); r <= run->last && r < receivers.size(); ++r) {
        if (receivers.at(r).g_stat == trace.g_stat)
            return r;
    }
    return -1;
}

qint16 heldCount(qint64 count)
{
    return qint16(qBound<qint64>(0, count, SeisImportSelection::MaxCount));
}

} // namespace

SeisImportSelection::Check SeisImportSelection::checkStaticCorrection(
    QFile &input, const OryxSegy &segy, const SeisImportCard &card, SeisImportReport &report,
    const std::atomic<bool> &stop)
{
    const int total = segy.totalTraces();
    const int shots = qMin(StaticShots, card.runs.size());
    int traces = StaticTraces;
    const int needed = qMin(StaticSuspects, total);
    const int samples = qMin(StaticSamples, int(segy.trSamples()));
    const OryxFileMapping area(&input, OryxSegy::FileHeaderBytes, qint64(total) * segy.trBytes());
    if (!area.data())
        return SeisImportSteps::unreadable(card, report);

    int suspects = 0;
    QVector<float> values;
    for (int i = 0; i < shots && !stop && suspects < needed; ++i) {
        const ffidIndex &run = card.runs.at(i);
        if (!inFile(run, total))
            return SeisImportSteps::unreadable(card, report);
        traces = qMin(traces, run.last - run.first + 1);
        for (int k = 0; k < traces && !stop; ++k) {
            const char *trace = area.data() + qint64(run.first + k) * segy.trBytes();
            values.fill(0.0f, segy.trSamples());
            OryxSegy::getOneTrDataMem(trace + OryxSegy::TraceHeaderBytes, segy.formatCode(),
                                      segy.trSamples(), values);
            if (OryxSegy::isAllZero(values))
                continue;
            if (flatStart(values, samples))
                ++suspects;
        }
    }
    return suspects == 0 ? Check::Passed : Check::Failed;
}

float SeisImportSelection::elevationSpread(const QVector<sgeo> &sources,
                                           const QVector<rgeo> &receivers)
{
    const qint64 count = qint64(sources.size()) + receivers.size();
    if (count == 0)
        return 0;
    qint64 sum = 0;
    for (const sgeo &s : sources)
        sum += s.s_elev;
    for (const rgeo &r : receivers)
        sum += r.g_elev;
    const qint64 mean = sum / count;
    double squares = 0;
    for (const sgeo &s : sources)
        squares += double(s.s_elev - mean) * double(s.s_elev - mean);
    for (const rgeo &r : receivers)
        squares += double(r.g_elev - mean) * double(r.g_elev - mean);
    return float(std::sqrt(squares / double(count)));
}

void SeisImportSelection::findReceiverLineRuns(const QVector<rgeo> &receivers,
                                               QVector<lineRun> &runs)
{
    if (receivers.isEmpty())
        return;
    lineRun run{receivers.first().g_line, 0, 0};
    for (int i = 1; i < receivers.size(); ++i) {
        if (receivers.at(i).g_line != run.line) {
            run.last = i - 1;
            runs.append(run);
            run = {receivers.at(i).g_line, i, i};
        }
    }
    run.last = receivers.size() - 1;
    runs.append(run);
}

SeisImportSelection::Check SeisImportSelection::selectOutputTraces(
    QFile &input, OryxSegy &segy, SeisImportCard &card, int minOffset, int maxOffset,
    SeisImportReport &report, const std::atomic<bool> &stop)
{
    const int total = segy.totalTraces();
    const int checkSamples =
        qMin(int(qint64(LiveCheckMs) * 1000 / qMax(1, card.timing.intervalUs)),
             int(segy.trSamples()));
    const int runs = qMin(card.runs.size(), card.sources.size());
    const int step = runs / 10;
    const bool percentages = step >= 20 && total >= LargeFile;
    report.writeLine(QString());
    report.writeLine(percentages ? tr("Select trace for output ......")
                                 : tr("Select trace for output, please wait ..."));
    const OryxFileMapping area(&input, OryxSegy::FileHeaderBytes, qint64(total) * segy.trBytes());
    if (!area.data())
        return SeisImportSteps::unreadable(card, report);

    // Counted in 32 bits, stored held to what the 16-bit fields take.
    QVector<qint64> perSource(card.sources.size(), 0);
    QVector<qint64> perReceiver(card.receivers.size(), 0);
    QVector<float> values;
    int percent = 0;
    int threshold = step;
    bool unreadable = false;
    for (int i = 0; i < runs && !stop && !unreadable; ++i) {
        if (card.sources.at(i).dupFlag > 0)
            continue;
        const ffidIndex &run = card.runs.at(i);
        if (!inFile(run, qMin(total, card.offsets.size()))) {
            unreadable = true;
            break;
        }
        for (int t = run.first; t <= run.last && !stop; ++t) {
            const int offset = card.offsets.at(t);
            if (offset < minOffset || offset >= maxOffset)
                continue;
            trHdryd record;
            record.souIdx = i;
            record.offset = offset;
            record.trIdx = t;
            const char *trace = area.data() + qint64(t) * segy.trBytes();
            const int r = receiverOf(segy.getTrRecHeaderPars(trace), card.lineRuns,
                                     card.receivers);
            if (r >= 0) {
                record.grpIdx = r;
                ++perReceiver[r];
            }
            // Without header checks every trace passed them.
            if (card.headerOk.isEmpty() || card.headerOk.value(t, 0)) {
                values.fill(0.0f, checkSamples);
                OryxSegy::getOneTrDataMem(trace + OryxSegy::TraceHeaderBytes, segy.formatCode(),
                                          short(checkSamples), values);
                if (!OryxSegy::isAllZero(values))
                    record.gateEnd = 1;
            }
            ++perSource[i];
            card.records.append(record);
        }
        if (percentages && percent < 100 && i + 1 >= threshold) {
            percent += 10;
            report.writePercent(percent);
            threshold += step;
        }
    }
    for (int i = 0; i < card.sources.size(); ++i)
        card.sources[i].sDatSt = heldCount(card.sources.at(i).sDatSt + perSource.at(i));
    for (int r = 0; r < card.receivers.size(); ++r)
        card.receivers[r].rDatSt = heldCount(card.receivers.at(r).rDatSt + perReceiver.at(r));
    return unreadable ? SeisImportSteps::unreadable(card, report) : Check::Passed;
}

void SeisImportSelection::buildShotRuns(const QVector<trHdryd> &records, QVector<shotRun> &runs)
{
    if (records.isEmpty())
        return;
    shotRun run{records.first().souIdx, 0, 0};
    for (int i = 1; i < records.size(); ++i) {
        if (records.at(i).souIdx != run.source) {
            run.last = i - 1;
            runs.append(run);
            run = {records.at(i).souIdx, i, i};
        }
    }
    run.last = records.size() - 1;
    runs.append(run);
}

bool SeisImportSelection::checkCoordinates(const QVector<shotRun> &shotRuns,
                                           const QVector<sgeo> &sources,
                                           const QVector<rgeo> &receivers,
                                           const QVector<trHdryd> &records,
                                           const QVector<QVector<int>> &recordsOfReceiver,
                                           SeisImportReport &report)
{
    const auto fail = [&](const QString &error) {
        report.writeLine(error);
        report.writeLine(tr("Error: some coordinates or offsets are not correct! Please check "
                            "the headers(SEGY->Header Audit)."));
        return false;
    };
    for (const shotRun &run : shotRuns) {
        if (run.source < 0 || run.source >= sources.size())
            continue;
        const sgeo &s = sources.at(run.source);
        if (s.source_x < ZeroCoordinate || s.source_y < ZeroCoordinate)
            return fail(tr("Error: ffid %1, the coor. is equal to zero! ").arg(s.ffid));
    }
    for (int r = 0; r < receivers.size() && r < recordsOfReceiver.size(); ++r) {
        const rgeo &g = receivers.at(r);
        if (!recordsOfReceiver.at(r).isEmpty()
            && (g.group_x < ZeroCoordinate || g.group_y < ZeroCoordinate)) {
            return fail(tr("Error: group line %1 --- station %2, the coor. is equal to zero! ")
                            .arg(g.g_line)
                            .arg(g.g_stat));
        }
    }
    for (const trHdryd &record : records) {
        if (record.souIdx < 0 || record.souIdx >= sources.size() || record.grpIdx < 0
            || record.grpIdx >= receivers.size())
            continue;
        const sgeo &s = sources.at(record.souIdx);
        const rgeo &g = receivers.at(record.grpIdx);
        const double dx = double(s.source_x) - double(g.group_x);
        const double dy = double(s.source_y) - double(g.group_y);
        if (std::fabs(std::sqrt(dx * dx + dy * dy) - std::fabs(double(record.offset)))
            > OffsetTolerance) {
            return fail(tr("Error: trace no. %1, the offset does not match with the coordinate.")
                            .arg(record.trIdx + 1));
        }
    }
    return true;
}
