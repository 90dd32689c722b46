// Geometry file (".geo"): sources and receiver groups of one SEG-Y file, and its text export.
#include "OryxSegy.h"

#include "OryxFileMapping.h"
#include "OryxFilePaths.h"
#include "OryxProgress.h"
#include "OryxSegy_p.h"

#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// The geometry file opens with two little-endian 32-bit counts, sources then groups, so the
// records start 8 bytes in.
constexpr int CountBytes = 8;
// Progress is reported only when the last run ends at or past this trace number; smaller files are
// scanned silently.
constexpr qint64 ProgressTraces = 1000000;

// Every failure in this file leaves as std::runtime_error whose text is the translated message in
// UTF-8, as the header promises callers.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toUtf8().toStdString());
}

[[noreturn]] void failToCreate(const QString &path)
{
    fail(OryxSegy::tr("Error: fail to create the file: %1").arg(path));
}

[[noreturn]] void failToOpen(const QString &path)
{
    fail(OryxSegy::tr("Error: fail to open the file: %1").arg(path));
}

// The flag is raised before throwing, so readFailed() keeps reporting the cut-short or replaced
// file after the exception has been caught.
[[noreturn]] void failToRead(const OryxSegyPrivate &d)
{
    d.readFailed = true;
    fail(OryxSegy::tr("Error: fail to read the file: %1").arg(d.file->fileName()));
}

// A receiver told apart by its raw header words: line and station, or the station alone.
quint64 receiverKey(qint32 line, qint32 station)
{
    return (quint64(quint32(line)) << 32) | quint32(station);
}

// The traces of a run that lie inside the file.
struct TraceSpan
{
    qint64 first;
    qint64 last;
    // A span with last below first counts 0, not a negative number.
    qint64 count() const { return qMax<qint64>(last - first + 1, 0); }
};

TraceSpan inFile(const ffidIndex &run, int totalTraces)
{
    // Clamps the run to traces 0 to totalTraces - 1; a run of 90 to 120 in a 100-trace file
    // becomes 90 to 99, and a run wholly past the end gives last below first so its loop does
    // nothing.
    return {qMax<qint64>(run.first, 0), qMin<qint64>(run.last, qint64(totalTraces) - 1)};
}

// One source a run, filled from the run's first trace; false when stop was raised.
bool fillSources(const OryxSegyPrivate &d, const QVector<ffidIndex> &runs, QVector<sgeo> &sources,
                 const std::atomic<bool> &stop)
{
    // One default record per run is made up front, so sources lines up with runs by index even
    // when stop ends the loop early; ReceiverScan::run relies on this.
    sources.fill(sgeo(), runs.size());
    QSet<qint32> seen;
    for (int i = 0; i < runs.size() && !OryxProgress::stopped(stop); ++i) {
        const fbRec rec = d.hdrDef.fbRecord(d.traceHeader(runs.at(i).first).constData());
        sgeo &source = sources[i];
        source.ffid = rec.ffid;
        source.s_line = rec.s_line;
        source.s_stat = rec.s_stat;
        source.source_x = rec.source_x;
        source.source_y = rec.source_y;
        source.s_elev = rec.s_elev;
        source.s_depth = qint16(rec.s_depth);
        // The first run carrying an FFID stays unmarked; each later run with the same FFID gets
        // dupFlag.
        if (seen.contains(rec.ffid))
            source.dupFlag = 1;
        seen.insert(rec.ffid);
    }
    return !OryxProgress::stopped(stop);
}

// Distinct receivers over all runs, in order of first appearance, each filled from the last
// trace that carries it; marks the runs that repeat a receiver. False when stop was raised.
class ReceiverScan
{
public:
    ReceiverScan(const OryxSegyPrivate &d, QObject *receiver, const std::atomic<bool> &stop)
        : m_d(d)
        , m_progress(receiver)
        , m_stop(stop)
    {
        const int linePosition = d.hdrDef.position(OryxHeaderDef::GroupLine);
        m_byLine = linePosition >= 1 && linePosition <= OryxHeaderDef::HeaderBytes;
    }

    //! Throws when the traces cannot be read whole.
    bool run(const QVector<ffidIndex> &runs, QVector<sgeo> &sources, QVector<rgeo> &groups)
    {
        // With no traces there is nothing to map; groups stays empty and sources keep what
        // fillSources gave them.
        if (m_d.totalTraces <= 0)
            return !OryxProgress::stopped(m_stop);
        // One mapping covers every whole trace after the 3600-byte file header, so trailing bytes
        // are never reached.
        const OryxFileMapping area(m_d.file, OryxSegy::FileHeaderBytes,
                                   qint64(m_d.totalTraces) * m_d.trBytes);
        if (!area.data())
            failToRead(m_d);
        // The pointer is valid only while area lives, that is, within this call.
        m_area = area.data();
        startProgress(runs);
        for (int k = 0; k < runs.size(); ++k) {
            if (!scanRun(runs.at(k), sources[k]))
                return false;
            advance(k + 1);
            if (OryxProgress::stopped(m_stop))
                return false;
        }
        // m_lastTrace holds one trace per distinct receiver in order of first appearance, updated
        // to the latest trace seen, so a receiver shared by several shots takes its coordinates
        // from the last one.
        groups.reserve(m_lastTrace.size());
        for (qint64 trace : qAsConst(m_lastTrace)) {
            const recHeader rec = m_d.hdrDef.receiver(header(trace));
            rgeo group;
            group.g_line = rec.g_line;
            group.g_stat = rec.g_stat;
            group.group_x = rec.group_x;
            group.group_y = rec.group_y;
            group.g_elev = rec.g_elev;
            groups.append(group);
        }
        // Checked after every header has been read: a file cut short or replaced during the pass
        // throws instead of returning tables built from bad bytes.
        if (!area.intact())
            failToRead(m_d);
        return true;
    }

private:
    // Trace numbers index the mapping, which begins at the first trace and not at file offset 0.
    const char *header(qint64 trace) const { return m_area + trace * m_d.trBytes; }

    quint64 keyOf(qint64 trace) const
    {
        const char *h = header(trace);
        const qint32 station = m_d.hdrDef.value(h, OryxHeaderDef::GroupStat);
        return receiverKey(m_byLine ? m_d.hdrDef.value(h, OryxHeaderDef::GroupLine) : 0, station);
    }

    bool scanRun(const ffidIndex &run, sgeo &source)
    {
        const TraceSpan span = inFile(run, m_d.totalTraces);
        // m_shotKeys is cleared for each run, while m_slots and m_lastTrace accumulate over all
        // runs.
        m_shotKeys.clear();
        for (qint64 trace = span.first; trace <= span.last; ++trace) {
            const quint64 key = keyOf(trace);
            const auto known = m_slots.constFind(key);
            if (known == m_slots.constEnd()) {
                m_slots.insert(key, m_lastTrace.size());
                m_lastTrace.append(trace);
            } else {
                m_lastTrace[known.value()] = trace;
            }
            m_shotKeys.insert(key);
            if (OryxProgress::stopped(m_stop))
                return false;
        }
        // Fewer distinct receivers than traces means two traces of this run share one; 48 traces
        // with 47 keys sets dupTraceFlag.
        if (m_shotKeys.size() < span.count())
            source.dupTraceFlag = 1;
        return true;
    }

    // Tens of percent over the runs, and only on files of more than a million traces.
    void startProgress(const QVector<ffidIndex> &runs)
    {
        // With 250 runs the step is 25, so 10 percent is reported at run 25, 20 at run 50, and so
        // on; fewer than 10 runs give a step of 0 and no reporting.
        m_step = runs.size() / 10;
        m_threshold = m_step;
        m_reporting = !runs.isEmpty() && runs.last().last >= ProgressTraces && m_step >= 1;
    }

    void advance(int runsDone)
    {
        // The cap keeps rounding leftovers (for example 255 runs) from going past 100.
        if (!m_reporting || runsDone < m_threshold || m_percent >= 100)
            return;
        m_percent += 10;
        m_progress.report(m_percent);
        m_threshold += m_step;
    }

    const OryxSegyPrivate &m_d;
    OryxProgress m_progress;
    const std::atomic<bool> &m_stop;
    const char *m_area = nullptr;
    bool m_byLine = false;
    // Maps a receiver key to its index in m_lastTrace, and so to its final position in groups.
    QHash<quint64, int> m_slots;
    QVector<qint64> m_lastTrace;
    QSet<quint64> m_shotKeys;
    bool m_reporting = false;
    int m_step = 0;
    int m_threshold = 0;
    int m_percent = 0;
};

void sortSources(QVector<sgeo> &sources)
{
    // Stable sort: records with equal line and station keep their scan order.
    std::stable_sort(sources.begin(), sources.end(), [](const sgeo &a, const sgeo &b) {
        return a.s_line != b.s_line ? a.s_line < b.s_line : a.s_stat < b.s_stat;
    });
}

void sortGroups(QVector<rgeo> &groups)
{
    std::stable_sort(groups.begin(), groups.end(), [](const rgeo &a, const rgeo &b) {
        return a.g_line != b.g_line ? a.g_line < b.g_line : a.g_stat < b.g_stat;
    });
}

template <typename Record> bool writeRecords(QIODevice &out, const QVector<Record> &records)
{
    // Records go out as the raw bytes of the structs in host layout, unlike the explicitly
    // little-endian counts.
    const qint64 bytes = qint64(records.size()) * qint64(sizeof(Record));
    // An empty table counts as written without calling write.
    return bytes == 0
        || out.write(reinterpret_cast<const char *>(records.constData()), bytes) == bytes;
}

template <typename Record> bool readRecords(QIODevice &in, QVector<Record> &records)
{
    const qint64 bytes = qint64(records.size()) * qint64(sizeof(Record));
    return bytes == 0 || in.read(reinterpret_cast<char *>(records.data()), bytes) == bytes;
}

QString integer(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

QString decimal(float value, int width)
{
    return QString::number(double(value), 'f', 2).rightJustified(width, QLatin1Char(' '));
}

QString title(const char *text, int width)
{
    return QString::fromLatin1(text).rightJustified(width, QLatin1Char(' '));
}

void writeListing(QTextStream &out, const QVector<sgeo> &sources, const QVector<rgeo> &groups,
                  bool withStatics)
{
    // Every break of the tables is written in a field of eight: seven blanks before it.
    const QString end = QString(7, QLatin1Char(' ')) + QLatin1Char('\n');
    out << "Number of sources: " << sources.size() << '\n';
    out << "Number of groups: " << groups.size() << '\n';
    out << '\n';
    out << "Source data: " << '\n';
    out << title("ffid", 11) << title("s_line", 11) << title("s_stat", 11) << title("source_x", 12)
        << title("source_y", 12) << title("s_elev", 8) << title("s_depth", 8);
    if (withStatics)
        out << title("sRefSt", 8) << title("sDatSt", 8);
    out << end;
    for (const sgeo &s : sources) {
        out << integer(s.ffid, 11) << integer(s.s_line, 11) << integer(s.s_stat, 11)
            << decimal(s.source_x, 12) << decimal(s.source_y, 12) << integer(s.s_elev, 8)
            << integer(s.s_depth, 8);
        if (withStatics)
            out << integer(s.sRefSt, 8) << integer(s.sDatSt, 8);
        out << end;
    }
    out << end;
    out << "Group data: " << end;
    out << title("g_line", 11) << title("g_stat", 11) << title("group_x", 12)
        << title("group_y", 12) << title("g_elev", 8);
    if (withStatics)
        out << title("rRefSt", 8) << title("rDatSt", 8);
    out << end;
    for (const rgeo &g : groups) {
        out << integer(g.g_line, 11) << integer(g.g_stat, 11) << decimal(g.group_x, 12)
            << decimal(g.group_y, 12) << integer(g.g_elev, 8);
        if (withStatics)
            out << integer(g.rRefSt, 8) << integer(g.rDatSt, 8);
        out << end;
    }
}

} // namespace

bool OryxSegy::createGeometryFile(const QVector<ffidIndex> &runs, bool sortSourcesFlag,
                                  bool sortGroupsFlag, QString &geoName, int *sources, int *groups,
                                  QObject *receiver, const std::atomic<bool> &stop)
{
    QSaveFile out(geoName);
    // The SEG-Y file itself is never a target. QSaveFile writes to a temporary and replaces
    // geoName only on commit, so an older file survives any throw before it.
    if (OryxFilePaths::sameFile(geoName, segyName()) || !out.open(QIODevice::WriteOnly))
        failToCreate(geoName);
    QVector<sgeo> sourceTable;
    QVector<rgeo> groupTable;
    // The receiver scan runs only when the sources were filled without a stop.
    if (!fillSources(*d, runs, sourceTable, stop)
        || !ReceiverScan(*d, receiver, stop).run(runs, sourceTable, groupTable)) {
        out.cancelWriting();
        // After the temporary is discarded, any existing geoName is deleted as well, so a stopped
        // pass leaves no file.
        QFile::remove(geoName);
        return false;
    }
    // Sorting happens after both scans, so dupFlag and dupTraceFlag travel with their records.
    if (sortSourcesFlag)
        sortSources(sourceTable);
    if (sortGroupsFlag)
        sortGroups(groupTable);

    char counts[CountBytes];
    qToLittleEndian<qint32>(sourceTable.size(), counts);
    qToLittleEndian<qint32>(groupTable.size(), counts + 4);
    // Commit runs only after every write has succeeded; any failure throws and leaves the old
    // file.
    if (out.write(counts, CountBytes) != CountBytes || !writeRecords(out, sourceTable)
        || !writeRecords(out, groupTable) || !out.commit())
        failToCreate(geoName);
    if (sources)
        *sources = sourceTable.size();
    if (groups)
        *groups = groupTable.size();
    return true;
}

bool OryxSegy::readGeometry(QString &geoName, QVector<sgeo> &sources, QVector<rgeo> &groups)
{
    QFile file(geoName);
    if (!file.open(QIODevice::ReadOnly))
        failToOpen(geoName);
    char counts[CountBytes];
    if (file.read(counts, CountBytes) != CountBytes)
        failToOpen(geoName);
    const qint32 s = qFromLittleEndian<qint32>(counts);
    const qint32 g = qFromLittleEndian<qint32>(counts + 4);
    // The counts come from the file: they must describe exactly its size before anything is
    // sized by them.
    if (s < 0 || g < 0
        || CountBytes + qint64(s) * qint64(sizeof(sgeo)) + qint64(g) * qint64(sizeof(rgeo))
            != file.size())
        failToOpen(geoName);
    // Resizing happens only after the size check, so a damaged count cannot trigger a huge
    // allocation.
    sources.resize(s);
    groups.resize(g);
    if (!readRecords(file, sources) || !readRecords(file, groups))
        failToOpen(geoName);
    return true;
}

bool OryxSegy::exportGeometry(QString &geoName, QString &textName, bool withStatics)
{
    // Writing the text over its own source would truncate the input before it is read.
    if (OryxFilePaths::sameFile(geoName, textName))
        return false;
    QVector<sgeo> sources;
    QVector<rgeo> groups;
    try {
        // The throwing reader is wrapped so that this function reports any unreadable file by
        // returning false.
        readGeometry(geoName, sources, groups);
    } catch (const std::exception &) {
        return false;
    }
    QSaveFile out(textName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&out);
    writeListing(stream, sources, groups, withStatics);
    stream.flush();
    // A stream error or a failed commit returns false; without a commit QSaveFile discards the
    // temporary and textName stays as it was.
    return stream.status() == QTextStream::Ok && out.commit();
}

float OryxSegy::groupInterval(const QVector<rgeo> &groups)
{
    // Only neighbours in table order among the first 1000 records are paired, so sorted groups
    // give true neighbours along a line.
    const int n = qMin(groups.size(), 1000);
    double sum = 0;
    int counted = 0;
    for (int i = 1; i < n; ++i) {
        const rgeo &a = groups.at(i - 1);
        const rgeo &b = groups.at(i);
        if (a.g_line != b.g_line)
            continue;
        const float dx = a.group_x - b.group_x;
        const float dy = a.group_y - b.group_y;
        const double d = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
        // Gaps of 100 or more are left out; spacings 25, 25 and 400 on one line give a mean of 25.
        if (d < 100) {
            sum += d;
            ++counted;
        }
    }
    return counted == 0 ? 0.0f : float(sum / counted);
}
