/*
 * Reads a YDF file laid out as a fixed header, a table of source records, a table of group
 * records, a table of trace headers, then the sample data. The constructor reads the header once
 * and works out where the trace headers and the sample data begin. The file is valid only when the
 * counts are non-negative and these tables end within the file. Table reads, header writes and
 * sample reads all check these offsets and the file size before touching the file. The interval
 * helpers average the distances between neighbouring stations.
 */
#include "OryxData.h"

#include "OryxFileIo.h"
#include "OryxFileMapping.h"
#include "OryxSampleCodec.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

class OryxDataPrivate
{
public:
    // Each table follows the previous one with no gap: sources after the header, groups after the
    // last source, trace headers at hdrBytes.
    qint64 sourceAt(qint64 i) const { return OryxData::HeaderBytes + OryxData::SourceBytes * i; }
    qint64 groupAt(qint64 i) const
    {
        return sourceAt(hdr.sources) + qint64(OryxData::GroupBytes) * i;
    }
    qint64 traceAt(qint64 i) const { return hdrBytes + qint64(OryxData::TraceBytes) * i; }

    template <typename Record>
    void readTable(qint64 at, qint64 count, QVector<Record> &out) const
    {
        // An invalid file or a count of zero or less gives an empty out. Otherwise out is resized
        // to count and filled by a single read.
        if (!valid || count <= 0) {
            out.clear();
            return;
        }
        out.resize(int(count));
        OryxFileIo::readAt(file, at, out.data(), count * qint64(sizeof(Record)));
    }

    // Whether n samples of width bytes at position lie in the sample data, and start to end
    // inside an output of size elements.
    bool fits(qint64 position, int start, int end, int width, int size) const
    {
        // end is inclusive, so it must be below size.
        if (!valid || start < 0 || end < start || end >= size)
            return false;
        const qint64 bytes = qint64(end - start + 1) * width;
        // Example: start 10, end 19 and width 2 give 20 bytes, so position must lie from dataBytes
        // to fileSize - 20. Subtracting from fileSize keeps the test free of overflow.
        return position >= dataBytes && position <= fileSize - bytes;
    }

    QFile *file = nullptr;
    ydfHdr hdr;
    qint64 fileSize = 0;
    qint64 hdrBytes = 0;
    qint64 dataBytes = 0;
    bool valid = false;
};

namespace {

// Double-precision machine epsilon. Source spacings below it count as stations at the same place.
constexpr double Epsilon = 2.220446049250313e-16;

double distance(float x1, float y1, float x2, float y2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
}

int sampleWidth(int code)
{
    // Code 8 selects one-byte samples, and every other code two-byte samples.
    return code == 8 ? 1 : 2;
}

qint32 sampleAt(const char *from, int width, qint64 k)
{
    // One-byte samples are signed. Two-byte samples are decoded as little-endian on any host.
    return width == 1 ? qint32(qint8(from[k])) : qint32(qFromLittleEndian<qint16>(from + 2 * k));
}

template <typename Integer>
Integer saturated(qint64 value)
{
    // Clamps instead of wrapping. Example: multiplier 2 on the one-byte sample 100 gives 200,
    // stored as 127.
    return Integer(qBound<qint64>(std::numeric_limits<Integer>::min(), value,
                                  std::numeric_limits<Integer>::max()));
}

// Runs of equal keys over consecutive elements, first and last inclusive; Run is {key,
// first, last}.
template <typename Run, typename Key>
void appendRuns(int n, Key key, QVector<Run> &runs)
{
    // No elements, no runs.
    if (n <= 0)
        return;
    qint32 current = key(0);
    int first = 0;
    for (int i = 1; i < n; ++i) {
        const qint32 k = key(i);
        if (k != current) {
            // Example: keys 5, 5, 7, 5 give {5, 0, 1}, {7, 2, 2} and {5, 3, 3}, because a key that
            // comes back starts a new run.
            runs.append(Run{current, first, i - 1});
            current = k;
            first = i;
        }
    }
    // The last run is closed here, since the loop closes a run only when a new key appears.
    runs.append(Run{current, first, n - 1});
}

} // namespace

OryxData::OryxData(QFile *file, QObject *parent)
    : d(new OryxDataPrivate)
{
    Q_UNUSED(parent)
    d->file = file;
    init();
}

OryxData::~OryxData() = default;

void OryxData::init()
{
    // A null file gives size 0, so the header read fails and the object stays invalid.
    d->fileSize = d->file ? d->file->size() : 0;
    const QString name = d->file ? d->file->fileName() : QString();
    char bytes[HeaderBytes] = {};
    if (OryxFileIo::readAt(d->file, 0, bytes, HeaderBytes) < HeaderBytes) {
        setErrorString(tr("Error: the YDF file %1 is shorter than its header.").arg(name));
        return;
    }
    // The header's fields are taken as raw bytes in host byte order.
    std::memcpy(&d->hdr, bytes, sizeof d->hdr);
    const ydfHdr &h = d->hdr;
    // 64-bit arithmetic: counts up to 2^31 - 1 cannot overflow it.
    d->hdrBytes = HeaderBytes + qint64(SourceBytes) * h.sources + qint64(GroupBytes) * h.groups;
    d->dataBytes = d->hdrBytes + qint64(TraceBytes) * h.totalTrs;
    // dataBytes equal to fileSize is allowed: a file with tables and no samples is still valid.
    if (h.sources < 0 || h.groups < 0 || h.totalTrs < 0 || d->dataBytes > d->fileSize) {
        setErrorString(tr("Error: the YDF file %1 is shorter than its header says: %2 sources, "
                          "%3 groups and %4 traces.")
                           .arg(name)
                           .arg(h.sources)
                           .arg(h.groups)
                           .arg(h.totalTrs));
        return;
    }
    d->valid = true;
}

bool OryxData::isValid() const
{
    return d->valid;
}

int OryxData::sources() const
{
    return d->hdr.sources;
}

int OryxData::groups() const
{
    return d->hdr.groups;
}

int OryxData::totalTrs() const
{
    return d->hdr.totalTrs;
}

short OryxData::samRate() const
{
    return d->hdr.samRate;
}

short OryxData::startTime() const
{
    return d->hdr.startTime;
}

short OryxData::trSamples() const
{
    return d->hdr.trSamples;
}

signed char OryxData::ydCode() const
{
    return d->hdr.ydCode;
}

signed char OryxData::pickPol() const
{
    return d->hdr.ydfVer;
}

signed char OryxData::ydfVer() const
{
    return d->hdr.ydfVer;
}

int OryxData::absMinOff() const
{
    return d->hdr.absMinOff;
}

int OryxData::absMaxOff() const
{
    return d->hdr.absMaxOff;
}

short OryxData::datum() const
{
    return d->hdr.datum;
}

short OryxData::repVel() const
{
    return d->hdr.repVel;
}

float OryxData::stdExp() const
{
    return d->hdr.stdExp;
}

float OryxData::offMulti() const
{
    return d->hdr.offMulti;
}

float OryxData::timeMulti() const
{
    return d->hdr.timeMulti;
}

int OryxData::expMinOff() const
{
    return d->hdr.expMinOff;
}

int OryxData::expMaxOff() const
{
    return d->hdr.expMaxOff;
}

int OryxData::reservedOne() const
{
    return d->hdr.reservedOne;
}

int OryxData::reservedTwo() const
{
    return d->hdr.reservedTwo;
}

int OryxData::reservedThree() const
{
    return d->hdr.reservedThree;
}

ydfHdr OryxData::getYDFHeader() const
{
    return d->hdr;
}

qint64 OryxData::fileSize() const
{
    return d->fileSize;
}

qint64 OryxData::hdrBytes() const
{
    return d->hdrBytes;
}

qint64 OryxData::dataBytes() const
{
    return d->dataBytes;
}

sgeo OryxData::souGeo(int i)
{
    // Single-record reads check validity and the index, and return a default record outside the
    // table.
    if (!d->valid || i < 0 || i >= d->hdr.sources)
        return sgeo();
    return OryxFileIo::readRecord<sgeo>(d->file, d->sourceAt(i));
}

rgeo OryxData::grpGeo(int i)
{
    if (!d->valid || i < 0 || i >= d->hdr.groups)
        return rgeo();
    return OryxFileIo::readRecord<rgeo>(d->file, d->groupAt(i));
}

void OryxData::getAllSouGeo(QVector<sgeo> &out)
{
    d->readTable(d->sourceAt(0), d->hdr.sources, out);
}

void OryxData::getAllGrpGeo(QVector<rgeo> &out)
{
    d->readTable(d->groupAt(0), d->hdr.groups, out);
}

trHdryd OryxData::trHeader(int i)
{
    if (!d->valid || i < 0 || i >= d->hdr.totalTrs)
        return trHdryd();
    return OryxFileIo::readRecord<trHdryd>(d->file, d->traceAt(i));
}

void OryxData::getAllTrHdr(QVector<trHdryd> &out)
{
    d->readTable(d->traceAt(0), d->hdr.totalTrs, out);
}

void OryxData::getMultiTrHdr(int first, int count, QVector<trHdryd> &out)
{
    if (first < 0 || first >= d->hdr.totalTrs) {
        out.clear();
        return;
    }
    // Example: totalTrs 100, first 95 and count 10 read 5 headers. A count of zero or less clears
    // out.
    d->readTable(d->traceAt(first), qMin<qint64>(count, d->hdr.totalTrs - first), out);
}

void OryxData::upDateTrHdr(const QVector<trHdryd> &headers)
{
    if (!d->valid)
        return;
    // Writes headers back from trace 0 on, each TraceBytes long. Entries beyond the file's trace
    // count are ignored.
    const int n = qMin(headers.size(), d->hdr.totalTrs);
    for (int i = 0; i < n; ++i)
        OryxFileIo::writeAt(d->file, d->traceAt(i), &headers.at(i), TraceBytes);
}

void OryxData::ffidIndexFromYDF(const QVector<trHdryd> &headers, QVector<ffidIndex> &runs)
{
    QVector<sgeo> table;
    getAllSouGeo(table);
    // Every source index is checked before anything is appended, so one bad index leaves runs
    // untouched.
    for (const trHdryd &h : headers) {
        if (h.souIdx < 0 || h.souIdx >= table.size())
            return;
    }
    // Runs group consecutive headers by their source's FFID, so two sources that share an FFID do
    // not split a run.
    appendRuns(
        headers.size(), [&](int i) { return table.at(headers.at(i).souIdx).ffid; }, runs);
}

void OryxData::shotIndexFromYDF(const QVector<trHdryd> &headers, QVector<shotNoIndex> &runs)
{
    // Runs group consecutive headers by source index, and the indices are not checked here.
    appendRuns(
        headers.size(), [&](int i) { return headers.at(i).souIdx; }, runs);
}

float OryxData::souInterval()
{
    QVector<sgeo> table;
    getAllSouGeo(table);
    // Groups the sources by line number, and std::map visits the lines in ascending order.
    std::map<qint32, QVector<sgeo>> lines;
    for (const sgeo &s : table)
        lines[s.s_line].append(s);
    double sum = 0;
    int counted = 0;
    for (auto &entry : lines) {
        QVector<sgeo> &line = entry.second;
        // Within one line only s_stat decides the order. The stable sort keeps equal stations in
        // file order.
        std::stable_sort(line.begin(), line.end(), [](const sgeo &a, const sgeo &b) {
            return a.s_line != b.s_line ? a.s_line < b.s_line : a.s_stat < b.s_stat;
        });
        for (int i = 1; i < line.size(); ++i) {
            const double dist = distance(line[i - 1].source_x, line[i - 1].source_y,
                                         line[i].source_x, line[i].source_y);
            // Neighbours at the same place, such as repeated shots at one station, are neither
            // summed nor counted.
            if (dist < Epsilon)
                continue;
            sum += dist;
            ++counted;
        }
    }
    // Example: spacings of 25, 0 and 25 on one line average to 25. No counted pair gives 0.
    return counted == 0 ? 0.0f : float(sum / counted);
}

float OryxData::grpInterval()
{
    QVector<rgeo> table;
    getAllGrpGeo(table);
    // Only the first 1000 groups are used, in file order and unsorted.
    const int n = qMin(table.size(), 1000);
    double sum = 0;
    int counted = 0;
    for (int i = 1; i < n; ++i) {
        const rgeo &a = table.at(i - 1);
        const rgeo &b = table.at(i);
        // Pairs across a line change are skipped. Zero distances are counted here, unlike in
        // souInterval.
        if (a.g_line != b.g_line)
            continue;
        sum += distance(a.group_x, a.group_y, b.group_x, b.group_y);
        ++counted;
    }
    return counted == 0 ? 0.0f : float(sum / counted);
}

void OryxData::getTrData(qint64 position, short code, QVector<float> &out, short start,
                         short end, int multiplier)
{
    const int width = sampleWidth(code);
    // When the range or position fails, nothing is read and out keeps its old values.
    if (!d->fits(position, start, end, width, out.size()))
        return;
    const int n = end - start + 1;
    QByteArray bytes(n * width, '\0');
    OryxFileIo::readAt(d->file, position, bytes.data(), bytes.size());
    // Samples land at out[start] to out[end]. The product is formed in double, so a large
    // multiplier cannot overflow an int.
    for (int k = 0; k < n; ++k)
        out[start + k] = float(double(multiplier) * sampleAt(bytes.constData(), width, k));
}

void OryxData::getTrDataInt16(const qint64 &position, QVector<short> &out, short start,
                              short end)
{
    // Multiplier 1 returns the raw samples.
    getTrDataInt16(position, out, start, end, 1);
}

void OryxData::getTrDataInt16(const qint64 &position, QVector<short> &out, short start,
                              short end, int multiplier)
{
    if (!d->fits(position, start, end, 2, out.size()))
        return;
    const int n = end - start + 1;
    QByteArray bytes(n * 2, '\0');
    OryxFileIo::readAt(d->file, position, bytes.data(), bytes.size());
    // The product is formed in 64 bits, then clamped to the qint16 range.
    for (int k = 0; k < n; ++k)
        out[start + k] = saturated<qint16>(qint64(multiplier) * sampleAt(bytes.constData(), 2, k));
}

void OryxData::getTrDataInt8(const qint64 &position, QVector<signed char> &out, short start,
                             short end)
{
    getTrDataInt8(position, out, start, end, 1);
}

void OryxData::getTrDataInt8(const qint64 &position, QVector<signed char> &out, short start,
                             short end, int multiplier)
{
    if (!d->fits(position, start, end, 1, out.size()))
        return;
    const int n = end - start + 1;
    QByteArray bytes(n, '\0');
    OryxFileIo::readAt(d->file, position, bytes.data(), bytes.size());
    for (int k = 0; k < n; ++k)
        out[start + k] = saturated<qint8>(qint64(multiplier) * sampleAt(bytes.constData(), 1, k));
}

void OryxData::getTrDataInt8Map(const qint64 &position, QVector<signed char> &out, short start,
                                short end, int multiplier)
{
    if (!d->fits(position, start, end, 1, out.size()))
        return;
    // Maps the whole file, so position is used as an offset from the start. A failed mapping
    // leaves out untouched.
    const OryxFileMapping mapped(d->file, 0, d->fileSize);
    if (!mapped.data())
        return;
    const char *from = mapped.data() + position;
    for (int k = 0; k < end - start + 1; ++k)
        out[start + k] = saturated<qint8>(qint64(multiplier) * sampleAt(from, 1, k));
    // When the mapping reports that it was not intact, the samples just written are set to zero
    // rather than kept.
    if (!mapped.intact())
        std::fill(out.begin() + start, out.begin() + end + 1, 0);
}

void OryxData::getTrDataInt16Block(const qint64 &position, char *buf, short start, short end)
{
    // The short maximum only bounds end. buf must hold (end - start + 1) * 2 bytes.
    if (buf && d->fits(position, start, end, 2, std::numeric_limits<short>::max()))
        OryxFileIo::readAt(d->file, position, buf, qint64(end - start + 1) * 2);
}

void OryxData::getTrDataInt8Block(const qint64 &position, char *buf, short start, short end)
{
    // buf must hold end - start + 1 bytes.
    if (buf && d->fits(position, start, end, 1, std::numeric_limits<short>::max()))
        OryxFileIo::readAt(d->file, position, buf, qint64(end - start + 1));
}

void OryxData::getMultiTrData(QFile *offsets, uint first, uint last,
                              const QVector<trHdryd> &headers, int multiplier, signed char code,
                              QVector<QVector<float>> &out)
{
    // first and last are inclusive trace numbers. offsets holds one 8-byte sample position per
    // trace, read in host byte order.
    if (!d->valid || !offsets || last < first || last >= uint(d->hdr.totalTrs))
        return;
    const int n = int(last - first + 1);
    // The headers of the block itself, or of every trace.
    const int headerBase = headers.size() == n ? 0 : headers.size() > int(last) ? int(first) : -1;
    if (headerBase < 0 || out.size() < n)
        return;
    QVector<qint64> positions(n);
    const qint64 positionBytes = qint64(n) * 8;
    if (OryxFileIo::readAt(offsets, qint64(first) * 8, positions.data(), positionBytes)
        != positionBytes)
        return;

    const int width = sampleWidth(code);
    auto windowOf = [&](int k) { return headers.at(headerBase + k); };
    auto lengthOf = [&](int k) {
        const trHdryd &h = windowOf(k);
        // A trace's gate is gateStart up to but not including gateEnd. An empty or reversed gate
        // reads nothing.
        return h.gateEnd > h.gateStart ? qint64(h.gateEnd - h.gateStart) * width : 0;
    };
    const qint64 begin = positions.first();
    // One read covers the first trace's position up to the end of the last trace's gate.
    const qint64 end = positions.last() + lengthOf(n - 1);
    // The span must lie within the sample data and fit a QByteArray's int size.
    if (begin < d->dataBytes || end > d->fileSize || end < begin
        || end - begin > std::numeric_limits<int>::max())
        return;
    for (int k = 0; k < n; ++k) {
        const trHdryd &h = windowOf(k);
        const bool live = h.gateEnd > h.gateStart;
        // Every gate must lie inside the span and fit its output vector. All checks come before
        // any write, so a failure leaves out unchanged.
        if (positions[k] < begin || positions[k] > end - lengthOf(k)
            || (live && (h.gateStart < 0 || out[k].size() < h.gateEnd)))
            return;
    }

    QByteArray block(int(end - begin), '\0');
    if (OryxFileIo::readAt(d->file, begin, block.data(), block.size()) != block.size())
        return;
    for (int k = 0; k < n; ++k) {
        const trHdryd &h = windowOf(k);
        // Each trace's samples start at its own position in the block. Output index j is the
        // sample's index within the trace, so out[k] keeps values outside the gate.
        const char *from = block.constData() + (positions[k] - begin);
        for (int j = h.gateStart; j < h.gateEnd; ++j)
            out[k][j] = float(double(multiplier) * sampleAt(from, width, j - h.gateStart));
    }
}
