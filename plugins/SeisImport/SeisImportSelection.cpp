/*
 * Chooses the traces that go to output and checks the inputs around that choice, reading traces
 * through a memory mapping of the trace area. checkStaticCorrection samples the first shots for
 * live traces that are flat after their first sample. selectOutputTraces walks card.runs in blocks
 * of 64 shots, selecting each shot's traces on OpenMP threads, then appends them in shot order to
 * card.records and adds the counts to sDatSt and rDatSt. findReceiverLineRuns and buildShotRuns
 * group consecutive records into runs, and checkCoordinates tests the geometry of the chosen
 * records.
 */
#include "SeisImportSelection.h"

#include "OryxFileMapping.h"
#include "OryxSegy.h"
#include "SeisImportCard.h"
#include "SeisImportReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float FloatEpsilon = std::numeric_limits<float>::epsilon();
// Coordinates below this count as zero in checkCoordinates, so negative ones fail as well.
constexpr float ZeroCoordinate = 0.00001f;
// How far an offset may differ from the source–receiver distance before the trace is rejected.
constexpr double OffsetTolerance = 5;

bool inFile(const ffidIndex &run, int totalTraces)
{
    // A run is readable only when first <= last and both lie inside the file's traces.
    return run.first >= 0 && run.first <= run.last && run.last < totalTraces;
}

// Flat after the first sample, as the first samples of data shifted by statics are.
bool flatStart(const QVector<float> &samples, int count)
{
    // Sample 0 is ignored; count is also held to the vector's size.
    for (int j = 1; j < count && j < samples.size(); ++j) {
        if (std::fabs(samples.at(j)) > FloatEpsilon)
            return false;
    }
    return true;
}

// The first receiver of a trace's line (of the first line when none is its) with its
// station. Lines whose stations rise, as the geometry builder sorts them, are searched by
// halves; any other, from a geometry file of elsewhere, record by record.
class ReceiverSearch
{
public:
    ReceiverSearch(const QVector<lineRun> &lines, const QVector<rgeo> &receivers)
        : m_lines(lines)
        , m_receivers(receivers)
    {
        for (const lineRun &line : lines) {
            // A line whose range leaves the table is never taken as rising, so find uses the
            // linear branch, which keeps its own bounds.
            bool rising = line.first >= 0 && line.last < receivers.size();
            for (int r = line.first + 1; rising && r <= line.last; ++r)
                rising = receivers.at(r - 1).g_stat < receivers.at(r).g_stat;
            m_rising.append(rising);
        }
    }

    //! -1 when no receiver of the line has the station.
    int find(const recHeader &trace) const
    {
        if (m_lines.isEmpty())
            return -1;
        // The first run with the trace's line wins; k stays 0 when none matches.
        int k = 0;
        for (int i = 0; i < m_lines.size(); ++i) {
            if (m_lines.at(i).line == trace.g_line) {
                k = i;
                break;
            }
        }
        const lineRun &run = m_lines.at(k);
        if (m_rising.at(k)) {
            const auto begin = m_receivers.cbegin() + run.first;
            const auto end = m_receivers.cbegin() + run.last + 1;
            // Finds the first receiver at or above the station: with stations 101, 103, 105,
            // station 103 gives the second receiver, while 104 stops at 105 and gives -1 by the
            // equality test.
            const auto at = std::lower_bound(begin, end, trace.g_stat,
                                             [](const rgeo &g, qint32 station) {
                                                 return g.g_stat < station;
                                             });
            return at != end && at->g_stat == trace.g_stat ? int(at - m_receivers.cbegin())
                                                           : -1;
        }
        for (int r = qMax(run.first, 0); r <= run.last && r < m_receivers.size(); ++r) {
            if (m_receivers.at(r).g_stat == trace.g_stat)
                return r;
        }
        return -1;
    }

private:
    const QVector<lineRun> &m_lines;
    const QVector<rgeo> &m_receivers;
    QVector<bool> m_rising;
};

qint16 heldCount(qint64 count)
{
    // Totals above MaxCount or below 0 are held to the range before narrowing, so they never wrap
    // in 16 bits.
    return qint16(qBound<qint64>(0, count, SeisImportSelection::MaxCount));
}

// The selection of one shot's traces; shared by the threads, each selecting its own shots.
struct ShotSelection
{
    OryxSegy &segy;
    const ReceiverSearch &receivers;
    const SeisImportCard &card;
    const char *area;
    // Samples decoded from each trace to tell live from all-zero: LiveCheckMs at the card's
    // interval, no more than a trace holds.
    int checkSamples;
    int traces;
    int minOffset;
    int maxOffset;

    //! The records of shot \a i in trace order and the receiver each was found at (-1 for
    //! none); false when its run lies outside the file.
    bool select(int i, QVector<trHdryd> &records, QVector<int> &found,
                const std::atomic<bool> &stop) const
    {
        const ffidIndex &run = card.runs.at(i);
        // A run reaching past the described traces makes the whole pass unreadable in
        // selectOutputTraces.
        if (!inFile(run, traces))
            return false;
        QVector<float> values;
        // On a stop the shot's partial records are not joined, since the joining loop also ends on
        // stop.
        for (int t = run.first; t <= run.last && !stop; ++t) {
            const int offset = card.offsets.at(t);
            // maxOffset itself is excluded: the range is [minOffset, maxOffset).
            if (offset < minOffset || offset >= maxOffset)
                continue;
            trHdryd record;
            record.souIdx = i;
            record.offset = offset;
            record.trIdx = t;
            const char *trace = area + qint64(t) * segy.trBytes();
            // found gains one entry a kept record, even -1; grpIdx keeps its default when no
            // receiver matches.
            const int r = receivers.find(segy.getTrRecHeaderPars(trace));
            if (r >= 0)
                record.grpIdx = r;
            found.append(r);
            // Without header checks every trace passed them.
            if (card.headerOk.isEmpty() || card.headerOk.value(t, 0)) {
                // fill also resizes values to checkSamples zeros, so no earlier trace's samples
                // remain.
                values.fill(0.0f, checkSamples);
                OryxSegy::getOneTrDataMem(trace + OryxSegy::TraceHeaderBytes, segy.formatCode(),
                                          short(checkSamples), values);
                // gateEnd 1 marks a live trace; one failing its header checks, or all zero in the
                // window, keeps the default.
                if (!OryxSegy::isAllZero(values))
                    record.gateEnd = 1;
            }
            records.append(record);
        }
        return true;
    }
};

//! Shots selected between two starts of the threads.
constexpr int SelectionBlock = 64;

} // namespace

SeisImportSelection::Check SeisImportSelection::checkStaticCorrection(
    QFile &input, const OryxSegy &segy, const SeisImportCard &card, SeisImportReport &report,
    const std::atomic<bool> &stop)
{
    const int total = segy.totalTraces();
    // Only the first StaticShots runs are read, and traces only shrinks, so each shot checks no
    // more traces than the shortest run seen so far.
    const int shots = qMin(StaticShots, card.runs.size());
    int traces = StaticTraces;
    // The scan stops once this many suspects are found, held to the file's trace count.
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
            // A live trace whose samples after the first are zero within epsilon is a suspect; one
            // suspect fails the check.
            if (flatStart(values, samples))
                ++suspects;
        }
    }
    // A mapping that lost data while being read invalidates the count.
    if (!area.intact())
        return SeisImportSteps::unreadable(card, report);
    return suspects == 0 ? Check::Passed : Check::Failed;
}

float SeisImportSelection::elevationSpread(const QVector<sgeo> &sources,
                                           const QVector<rgeo> &receivers)
{
    // Population standard deviation of all source and receiver elevations together; 0 for two
    // empty tables.
    const qint64 count = qint64(sources.size()) + receivers.size();
    if (count == 0)
        return 0;
    qint64 sum = 0;
    for (const sgeo &s : sources)
        sum += s.s_elev;
    for (const rgeo &r : receivers)
        sum += r.g_elev;
    // The mean is an integer division: elevations 1 and 2 give mean 1 and a spread of sqrt(0.5),
    // about 0.707.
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
    // A zero or negative interval is taken as 1 us, so there is no division by zero.
    const int checkSamples =
        qMin(int(qint64(LiveCheckMs) * 1000 / qMax(1, card.timing.intervalUs)),
             int(segy.trSamples()));
    const int runs = qMin(card.runs.size(), card.sources.size());
    const int step = runs / 10;
    // Percentage lines need at least 200 runs and a large file, one a tenth: 500 runs print after
    // shots 50, 100 and so on.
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
    const ReceiverSearch receivers(card.lineRuns, card.receivers);
    const ShotSelection selection{segy, receivers, card, area.data(), checkSamples,
                                  qMin(total, card.offsets.size()), minOffset, maxOffset};
    int percent = 0;
    int threshold = step;
    bool unreadable = false;
    // The shots of a block are selected on the threads, then joined in shot order with their
    // counts and percentage lines on this one: the records and the log of one thread.
    std::vector<QVector<trHdryd>> selected(static_cast<size_t>(SelectionBlock));
    std::vector<QVector<int>> found(static_cast<size_t>(SelectionBlock));
    std::vector<char> inside(static_cast<size_t>(SelectionBlock));
    for (int begin = 0; begin < runs && !stop && !unreadable; begin += SelectionBlock) {
        const int end = qMin(begin + SelectionBlock, runs);
#pragma omp parallel for schedule(dynamic, 1)
        for (int i = begin; i < end; ++i) {
            QVector<trHdryd> &records = selected[size_t(i - begin)];
            QVector<int> &receiversFound = found[size_t(i - begin)];
            records.clear();
            receiversFound.clear();
            // Duplicate sources and a stop count as inside without reading, so neither makes the
            // pass unreadable; duplicates are skipped when joining.
            inside[size_t(i - begin)] = card.sources.at(i).dupFlag > 0 || stop
                                            || selection.select(i, records, receiversFound, stop);
        }
        // Nothing selected from traces that the file lost while they were read is kept.
        if (!area.intact()) {
            unreadable = true;
            break;
        }
        // Joining in shot order keeps each shot's records together for buildShotRuns.
        for (int i = begin; i < end && !stop; ++i) {
            if (card.sources.at(i).dupFlag > 0)
                continue;
            if (!inside[size_t(i - begin)]) {
                unreadable = true;
                break;
            }
            for (const int r : found[size_t(i - begin)]) {
                if (r >= 0)
                    ++perReceiver[r];
            }
            perSource[i] += selected[size_t(i - begin)].size();
            card.records.append(selected[size_t(i - begin)]);
            if (percentages && percent < 100 && i + 1 >= threshold) {
                percent += 10;
                report.writePercent(percent);
                threshold += step;
            }
        }
    }
    // Counts are added to what the tables already hold and clamped by heldCount.
    for (int i = 0; i < card.sources.size(); ++i)
        card.sources[i].sDatSt = heldCount(card.sources.at(i).sDatSt + perSource.at(i));
    for (int r = 0; r < card.receivers.size(); ++r)
        card.receivers[r].rDatSt = heldCount(card.receivers.at(r).rDatSt + perReceiver.at(r));
    // A stop alone still returns Passed.
    return unreadable ? SeisImportSteps::unreadable(card, report) : Check::Passed;
}

void SeisImportSelection::buildShotRuns(const QVector<trHdryd> &records, QVector<shotRun> &runs)
{
    if (records.isEmpty())
        return;
    // Groups by souIdx the same way: souIdx 0, 0, 3 gives {0, 0, 1} and {3, 2, 2}.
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
    // Each failure writes its own line and the common advice, and the first failure found returns
    // false.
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
        // Only receivers with at least one record are checked.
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
        // Source (100,100) and receiver (400,500) lie 500 apart: offset -503 passes, -506 fails.
        if (std::fabs(std::sqrt(dx * dx + dy * dy) - std::fabs(double(record.offset)))
            > OffsetTolerance) {
            return fail(tr("Error: trace no. %1, the offset does not match with the coordinate.")
                            .arg(record.trIdx + 1));
        }
    }
    return true;
}
