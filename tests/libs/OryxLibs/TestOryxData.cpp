/*
 * Tests the YDF reader OryxData on files built by KvYdfFile. Such a file holds a 64-byte header, a
 * source table of 36-byte entries, a group table of 28-byte entries, one 24-byte header per trace,
 * and then the sample data. Each case writes its bytes through open(), which resets the old
 * reader, reopens m_file in the mode asked for and makes a new reader. The cases cover header
 * fields and table offsets, table reads and their bounds, and writing trace headers back in place.
 * They also cover shot and FFID run indexes, source and group spacings, sample reads with scaling
 * and saturation, and multi-trace reads driven by a positions file. Damaged files must read as
 * empty.
 */
#include "KvLittleEndian.h"
#include "KvTestRegistry.h"
#include "KvYdfFile.h"
#include "OryxData.h"
#include "OryxReaderFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

class TestOryxData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void header();
    void noTablesPutsTraceHeadersAt64();
    void tables();
    void updateTraceHeaders();
    void runs();
    void spacings();
    void sampleReads();
    void sampleReadsOutsideTheData();
    void multiTraceReads();
    void multiTraceReadsRefuseWhatDoesNotFit();
    void badFiles_data();
    void badFiles();

private:
    void open(const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::ReadOnly);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QFile m_file;
    std::unique_ptr<OryxData> m_ydf;
};

namespace {

// 2 shots of 4 traces; every 4th trace dead (see KvYdfFile::regular).
KvYdfFile twoShots()
{
    // regular(2, 4) gives 2 sources, 4 groups and 8 traces; header() checks each field set below.
    KvYdfFile file = KvYdfFile::regular(2, 4);
    file.absMinOff = 25;
    file.absMaxOff = 975;
    file.stdExp = 0.75f;
    file.offMulti = 1.5f;
    file.timeMulti = 2.25f;
    file.expMinOff = 30;
    file.expMaxOff = 900;
    file.datum = -3;
    file.repVel = 1800;
    file.reservedTwo = 12;
    return file;
}

// The fixture's sample j of trace i (for j in its window).
int sampleOf(int i, int j)
{
    // Odd traces are negated. For trace 1, sample 3 this gives -((1 + 1) * 10 + 3) = -23.
    return ((i + 1) * 10 + j) * (i % 2 ? -1 : 1);
}

} // namespace

void TestOryxData::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxData::open(const QByteArray &bytes, QIODevice::OpenMode mode)
{
    // The reader is released before m_file is rewritten and reopened in the given mode.
    m_ydf.reset();
    QVERIFY(OryxReaderFixtures::writeAndOpen(
        m_file, path(QStringLiteral("shots.ydf")), bytes, mode));
    m_ydf.reset(new OryxData(&m_file));
}

void TestOryxData::header()
{
    const KvYdfFile file = twoShots();
    const QByteArray bytes = file.bytes();
    open(bytes);
    QVERIFY(m_ydf->isValid());
    QCOMPARE(m_ydf->sources(), 2);
    QCOMPARE(m_ydf->groups(), 4);
    QCOMPARE(m_ydf->totalTrs(), 8);
    QCOMPARE(m_ydf->samRate(), short(2000));
    QCOMPARE(m_ydf->startTime(), short(0));
    QCOMPARE(m_ydf->trSamples(), short(9));
    QCOMPARE(m_ydf->ydCode(), static_cast<signed char>(3));
    QCOMPARE(m_ydf->pickPol(), static_cast<signed char>(3));
    QCOMPARE(m_ydf->ydfVer(), static_cast<signed char>(3));
    QCOMPARE(m_ydf->absMinOff(), 25);
    QCOMPARE(m_ydf->absMaxOff(), 975);
    QCOMPARE(m_ydf->datum(), short(-3));
    QCOMPARE(m_ydf->repVel(), short(1800));
    QCOMPARE(m_ydf->stdExp(), 0.75f);
    QCOMPARE(m_ydf->offMulti(), 1.5f);
    QCOMPARE(m_ydf->timeMulti(), 2.25f);
    QCOMPARE(m_ydf->expMinOff(), 30);
    QCOMPARE(m_ydf->expMaxOff(), 900);
    QCOMPARE(m_ydf->reservedOne(), 0);
    QCOMPARE(m_ydf->reservedTwo(), 12);
    QCOMPARE(m_ydf->reservedThree(), 0);
    QCOMPARE(m_ydf->getYDFHeader().repVel, qint16(1800));
    QCOMPARE(m_ydf->fileSize(), qint64(bytes.size()));
    // The header tables end at 64 + 2 * 36 + 4 * 28 = 248.
    QCOMPARE(m_ydf->hdrBytes(), qint64(64 + 2 * 36 + 4 * 28));
    // Samples start after 8 trace headers of 24 bytes: 248 + 192 = 440.
    QCOMPARE(m_ydf->dataBytes(), qint64(64 + 2 * 36 + 4 * 28 + 8 * 24));
    QCOMPARE(m_ydf->dataBytes(), file.samplePositions().first());
}

void TestOryxData::noTablesPutsTraceHeadersAt64()
{
    KvYdfFile file;
    KvYdfFile::Trace trace;
    trace.snr = 42;
    file.traces.append(trace);
    open(file.bytes());
    QVERIFY(m_ydf->isValid());
    // With no sources or groups, the trace headers follow the 64-byte header directly.
    QCOMPARE(m_ydf->hdrBytes(), qint64(64));
    QCOMPARE(m_ydf->trHeader(0).snr, qint16(42));
}

void TestOryxData::tables()
{
    const KvYdfFile file = twoShots();
    open(file.bytes());
    QVector<sgeo> sources;
    m_ydf->getAllSouGeo(sources);
    QCOMPARE(sources.size(), 2);
    QCOMPARE(sources[1].ffid, 503);
    QCOMPARE(sources[1].s_stat, 101);
    QCOMPARE(sources[1].source_x, 1050.0f);
    QCOMPARE(sources[1].s_depth, qint16(5));
    QCOMPARE(sources[1].sDatSt, qint16(4));
    QCOMPARE(m_ydf->souGeo(0).s_elev, 30);
    // Index 2 is past the two sources, so a zeroed entry comes back; grpGeo(-1) below behaves the
    // same way.
    QCOMPARE(m_ydf->souGeo(2).ffid, 0);

    QVector<rgeo> groups;
    m_ydf->getAllGrpGeo(groups);
    QCOMPARE(groups.size(), 4);
    QCOMPARE(groups[3].g_stat, 203);
    QCOMPARE(groups[3].group_x, 1075.0f);
    QCOMPARE(m_ydf->grpGeo(2).g_elev, 42);
    QCOMPARE(m_ydf->grpGeo(-1).g_elev, 0);

    QVector<trHdryd> headers;
    m_ydf->getAllTrHdr(headers);
    QCOMPARE(headers.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const KvYdfFile::Trace &t = file.traces[i];
        QCOMPARE(headers[i].souIdx, t.souIdx);
        QCOMPARE(headers[i].grpIdx, t.grpIdx);
        QCOMPARE(headers[i].offset, t.offset);
        QCOMPARE(headers[i].gateStart, t.gateStart);
        QCOMPARE(headers[i].gateEnd, t.gateEnd);
        QCOMPARE(headers[i].fbTime, t.fbTime);
        QCOMPARE(headers[i].snr, t.snr);
        QCOMPARE(headers[i].trIdx, t.trIdx);
        QCOMPARE(m_ydf->trHeader(i).fbTime, t.fbTime);
    }
    // A trace index past the last trace gives a zeroed header.
    QCOMPARE(m_ydf->trHeader(8).fbTime, qint16(0));

    // Ten headers from trace 5 are clipped to traces 5 to 7. Starting at 8, past the end, clears
    // the vector.
    m_ydf->getMultiTrHdr(5, 10, headers);
    QCOMPARE(headers.size(), 3);
    QCOMPARE(headers.first().trIdx, 5);
    m_ydf->getMultiTrHdr(8, 1, headers);
    QVERIFY(headers.isEmpty());
}

void TestOryxData::updateTraceHeaders()
{
    const KvYdfFile file = twoShots();
    // ReadWrite, so that upDateTrHdr can write into the file.
    open(file.bytes(), QIODevice::ReadWrite);
    QVector<trHdryd> headers;
    m_ydf->getAllTrHdr(headers);
    headers[6].snr = 99;
    headers.append(trHdryd()); // beyond totalTrs: not written
    m_ydf->upDateTrHdr(headers);
    m_file.flush();
    QFile check(m_file.fileName());
    QVERIFY(check.open(QIODevice::ReadOnly));
    const QByteArray bytes = check.readAll();
    QCOMPARE(bytes.size(), file.bytes().size());
    // Trace 6's header starts at traceTableAt() + 6 * 24, and snr is the 2-byte field 18 bytes
    // into it.
    QCOMPARE(KvLittleEndian::get(bytes, int(file.traceTableAt()) + 6 * 24 + 18, 2), qint64(99));
    // The sample bytes are unchanged. Together with the size check, this shows the extra header
    // wrote nothing.
    QCOMPARE(bytes.mid(int(file.samplePositions().first())),
             file.bytes().mid(int(file.samplePositions().first())));
}

void TestOryxData::runs()
{
    KvYdfFile file;
    file.sourceTable.resize(3);
    file.sourceTable[0].ffid = 11;
    file.sourceTable[1].ffid = 12;
    file.sourceTable[2].ffid = 12; // a repeated shot
    open(file.bytes());
    QVector<trHdryd> headers(6);
    const int sources[6] = {0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 6; ++i)
        headers[i].souIdx = sources[i];

    QVector<shotNoIndex> shots;
    // Only the first five headers are used. Sources 0,0,1,1,1 give runs 0 to 1 and 2 to 4.
    m_ydf->shotIndexFromYDF(headers.mid(0, 5), shots);
    QCOMPARE(shots.size(), 2);
    QCOMPARE(shots[0].souIdx, 0);
    QCOMPARE(shots[0].first, 0);
    QCOMPARE(shots[0].last, 1);
    QCOMPARE(shots[1].souIdx, 1);
    QCOMPARE(shots[1].first, 2);
    QCOMPARE(shots[1].last, 4);

    QVector<ffidIndex> ffids;
    // Over all six headers, sources 1 and 2 share FFID 12, so they form one run from 2 to 5.
    m_ydf->ffidIndexFromYDF(headers, ffids);
    QCOMPARE(ffids.size(), 2);
    QCOMPARE(ffids[0].ffid, 11);
    QCOMPARE(ffids[0].last, 1);
    QCOMPARE(ffids[1].ffid, 12);
    QCOMPARE(ffids[1].first, 2);
    QCOMPARE(ffids[1].last, 5);

    // A trace naming a source that is not in the table gives no runs.
    headers[3].souIdx = 3;
    QVector<ffidIndex> none;
    m_ydf->ffidIndexFromYDF(headers, none);
    QVERIFY(none.isEmpty());
    // An empty header list gives no runs either.
    m_ydf->ffidIndexFromYDF({}, none);
    QVERIFY(none.isEmpty());
}

void TestOryxData::spacings()
{
    KvYdfFile file;
    // Line 2 listed out of station order, 40 m apart; line 1 with two sources at one place
    // (adds nothing) and one 30 m on. Mean of 40, 40 and 30.
    auto source = [](qint32 line, qint32 station, float x, float y) {
        KvYdfFile::Source s;
        s.s_line = line;
        s.s_stat = station;
        s.source_x = x;
        s.source_y = y;
        return s;
    };
    file.sourceTable = {source(2, 3, 80, 0), source(1, 1, 0, 500), source(2, 1, 0, 0),
                        source(1, 2, 0, 500), source(2, 2, 40, 0), source(1, 3, 0, 530)};
    auto group = [](qint32 line, float x, float y) {
        KvYdfFile::Group g;
        g.g_line = line;
        g.group_x = x;
        g.group_y = y;
        return g;
    };
    // Neighbours on one line 3-4-5 m and 250 m apart count; the change of line does not.
    file.groupTable = {group(9, 0, 0), group(9, 3, 4), group(10, 0, 0), group(10, 0, 250)};
    open(file.bytes());
    QCOMPARE(m_ydf->souInterval(), float((40.0 + 40.0 + 30.0) / 3));
    QCOMPARE(m_ydf->grpInterval(), float((5.0 + 250.0) / 2));

    KvYdfFile lonely;
    lonely.sourceTable = {source(1, 1, 0, 0)};
    lonely.groupTable = {group(1, 0, 0)};
    open(lonely.bytes());
    // A single source and a single group have no neighbour, so both spacings are 0.
    QCOMPARE(m_ydf->souInterval(), 0.0f);
    QCOMPARE(m_ydf->grpInterval(), 0.0f);
}

void TestOryxData::sampleReads()
{
    const KvYdfFile file = twoShots();
    const QVector<qint64> at = file.samplePositions();
    open(file.bytes());
    // Trace 1: window 3 to 7 (5 samples), negative values.
    const trHdryd h = m_ydf->trHeader(1);
    QCOMPARE(h.gateStart, qint16(3));
    QCOMPARE(h.gateEnd, qint16(8));
    QVector<float> floats(8, -1.0f);
    // Trace 1's sample position, the file's data code 3, the first and last sample (8 - 1 = 7),
    // and a factor of 2. Only out[3] to out[7] are written, each doubled.
    m_ydf->getTrData(at[1], 3, floats, h.gateStart, h.gateEnd - 1, 2);
    QCOMPARE(floats[2], -1.0f);
    for (int j = 3; j < 8; ++j)
        QCOMPARE(floats[j], float(2 * sampleOf(1, j)));

    QVector<short> shorts(8, 7);
    // Without a scale, each value lands at its own sample index. out[0], outside 3 to 7, keeps 7.
    m_ydf->getTrDataInt16(at[1], shorts, 3, 7);
    QCOMPARE(shorts[3], short(sampleOf(1, 3)));
    QCOMPARE(shorts[0], short(7));
    m_ydf->getTrDataInt16(at[1], shorts, 3, 7, 1000);
    // With a scale of 1000: -23 x 1000 = -23000 and -27 x 1000 = -27000.
    QCOMPARE(shorts[3], short(-23000));
    QCOMPARE(shorts[7], short(-27000));
    m_ydf->getTrDataInt16(at[1], shorts, 3, 7, 2000); // -46000 saturates
    QCOMPARE(shorts[3], short(-32768));

    char raw[10] = {};
    // The block read copies the stored bytes unchanged: 5 samples of 2 bytes make 10.
    m_ydf->getTrDataInt16Block(at[1], raw, 3, 7);
    QCOMPARE(QByteArray(raw, 10), file.bytes().mid(int(at[1]), 10));

    KvYdfFile bytesFile = twoShots();
    // With ydCode 8 each sample takes one byte, so the sample positions are taken from this file.
    bytesFile.ydCode = 8;
    const QVector<qint64> at8 = bytesFile.samplePositions();
    open(bytesFile.bytes());
    QVector<float> fromBytes(8);
    m_ydf->getTrData(at8[2], 8, fromBytes, 4, 7, 1);
    QCOMPARE(fromBytes[4], float(sampleOf(2, 4)));
    QVector<signed char> chars(8);
    m_ydf->getTrDataInt8(at8[2], chars, 4, 7);
    QCOMPARE(int(chars[7]), sampleOf(2, 7));
    m_ydf->getTrDataInt8(at8[2], chars, 4, 7, 4); // 4 x 34 saturates
    QCOMPARE(int(chars[4]), 127);
    QVector<signed char> mapped(8);
    // The mapped read scales by 2: trace 2, sample 5 is 35, giving 70.
    m_ydf->getTrDataInt8Map(at8[2], mapped, 4, 7, 2);
    QCOMPARE(int(mapped[5]), 2 * sampleOf(2, 5));
    char raw8[4] = {};
    m_ydf->getTrDataInt8Block(at8[2], raw8, 4, 7);
    QCOMPARE(int(raw8[3]), sampleOf(2, 7));
}

void TestOryxData::sampleReadsOutsideTheData()
{
    const KvYdfFile file = twoShots();
    const QByteArray bytes = file.bytes();
    open(bytes);
    QVector<float> out(8, -1.0f);
    const qint64 inTable = file.traceTableAt();
    m_ydf->getTrData(inTable, 3, out, 0, 3, 1);                    // not sample data
    m_ydf->getTrData(bytes.size() - 4, 3, out, 0, 3, 1);           // runs past the end
    m_ydf->getTrData(file.samplePositions()[0], 3, out, 4, 3, 1);  // empty window
    m_ydf->getTrData(file.samplePositions()[0], 3, out, -1, 2, 1); // negative start
    m_ydf->getTrData(file.samplePositions()[0], 3, out, 5, 8, 1);  // out too short
    // Every refused read above left out as it was.
    QCOMPARE(out, QVector<float>(8, -1.0f));
    QVector<short> shorts(2, 5);
    // A position at the qint64 maximum is refused like any other position outside the data.
    m_ydf->getTrDataInt16(std::numeric_limits<qint64>::max(), shorts, 0, 1);
    QCOMPARE(shorts, QVector<short>(2, 5));
    char raw[4] = {1, 2, 3, 4};
    // A negative position is refused, and raw keeps its bytes.
    m_ydf->getTrDataInt8Block(-1, raw, 0, 3);
    QCOMPARE(raw[0], char(1));
}

void TestOryxData::multiTraceReads()
{
    const KvYdfFile file = twoShots();
    // positionsFile() holds one 8-byte sample position per trace. It is written and then reopened
    // read-only for getMultiTrData.
    QFile positions(path(QStringLiteral("shots.pos")));
    QVERIFY(positions.open(QIODevice::WriteOnly | QIODevice::Truncate));
    positions.write(file.positionsFile());
    positions.close();
    QVERIFY(positions.open(QIODevice::ReadOnly));
    open(file.bytes());
    QVector<trHdryd> all;
    m_ydf->getAllTrHdr(all);

    // Samples inside a trace's window [gateStart, gateEnd) are the stored value times 3; the
    // others keep -1.
    auto check = [&](int first, int last, const QVector<QVector<float>> &out) {
        for (int k = 0; k <= last - first; ++k) {
            const KvYdfFile::Trace &t = file.traces[first + k];
            for (int j = 0; j < 9; ++j) {
                const bool stored = j >= t.gateStart && j < t.gateEnd;
                QCOMPARE(out[k][j], stored ? float(3 * sampleOf(first + k, j)) : -1.0f);
            }
        }
    };
    QVector<QVector<float>> out(8, QVector<float>(9, -1.0f));
    // Traces 0 to 7, inclusive, fill out[0] to out[7].
    m_ydf->getMultiTrData(&positions, 0, 7, all, 3, 3, out);
    check(0, 7, out);

    // From trace 2 on, with the headers of every trace or of the block alone.
    QVector<QVector<float>> part(4, QVector<float>(9, -1.0f));
    // out is indexed from the first trace asked for, so part[0] holds trace 2.
    m_ydf->getMultiTrData(&positions, 2, 5, all, 3, 3, part);
    check(2, 5, part);
    QVector<trHdryd> block;
    m_ydf->getMultiTrHdr(2, 4, block);
    QVector<QVector<float>> part2(4, QVector<float>(9, -1.0f));
    m_ydf->getMultiTrData(&positions, 2, 5, block, 3, 3, part2);
    QCOMPARE(part2, part);
}

void TestOryxData::multiTraceReadsRefuseWhatDoesNotFit()
{
    const KvYdfFile file = twoShots();
    open(file.bytes());
    QVector<trHdryd> all;
    m_ydf->getAllTrHdr(all);
    const QVector<QVector<float>> untouched(8, QVector<float>(9, -1.0f));

    // Each run rewrites bad.pos and reads with it. It returns its own copy of out, so the caller
    // can compare that copy with what went in.
    auto run = [&](const QByteArray &positionBytes, uint first, uint last,
                   const QVector<trHdryd> &headers, QVector<QVector<float>> out) {
        QFile positions(path(QStringLiteral("bad.pos")));
        positions.open(QIODevice::WriteOnly | QIODevice::Truncate);
        positions.write(positionBytes);
        positions.close();
        positions.open(QIODevice::ReadOnly);
        m_ydf->getMultiTrData(&positions, first, last, headers, 1, 3, out);
        return out;
    };
    const QByteArray good = file.positionsFile();
    // Every case here expects out to come back untouched. A refused call therefore writes nothing,
    // even for traces that would fit.
    QCOMPARE(run(good.left(8 * 7), 0, 7, all, untouched), untouched); // positions cut short
    QCOMPARE(run(good, 0, 8, all, untouched), untouched);             // beyond the traces
    QCOMPARE(run(good, 3, 2, all, untouched), untouched);             // last before first
    QCOMPARE(run(good, 0, 7, all.mid(0, 5), untouched), untouched);   // too few headers
    QByteArray past = good;
    // Trace 6's position is set 2 bytes before the end of the file.
    KvLittleEndian::put(past, 8 * 6, 8, file.bytes().size() - 2);
    QCOMPARE(run(past, 0, 7, all, untouched), untouched); // a window past the end
    QByteArray before = good;
    // Trace 0's position, 10, lies inside the 64-byte header.
    KvLittleEndian::put(before, 0, 8, 10);
    QCOMPARE(run(before, 0, 7, all, untouched), untouched); // first inside the header
    QVector<QVector<float>> narrow = untouched;
    narrow[2].resize(6);
    QCOMPARE(run(good, 0, 7, all, narrow), narrow); // a vector too short for its window
    QVector<trHdryd> wide = all;
    wide[2].gateEnd = 30000; // a window that runs into the next trace's samples and beyond
    QCOMPARE(run(good, 0, 7, wide, untouched), untouched);
}

void TestOryxData::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = twoShots().bytes();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header cut short") << good.left(63);
    // 64 + 72 bytes reaches the end of the source table; 50 more bytes stop inside the next table.
    QTest::newRow("cut inside the receiver table") << good.left(64 + 72 + 50);
    QTest::newRow("cut inside the trace table") << good.left(64 + 72 + 112 + 30);
    KvYdfFile absurd = twoShots();
    absurd.sources = std::numeric_limits<qint32>::max();
    QTest::newRow("2^31 - 1 sources") << absurd.bytes();
    // Each count is cleared before the next one is set, so each row carries exactly one bad count.
    absurd.sources.reset();
    absurd.groups = -1;
    QTest::newRow("negative groups") << absurd.bytes();
    absurd.groups.reset();
    absurd.totalTrs = std::numeric_limits<qint32>::max();
    QTest::newRow("2^31 - 1 traces") << absurd.bytes();
}

void TestOryxData::badFiles()
{
    QFETCH(QByteArray, bytes);
    open(bytes);
    QVERIFY(!m_ydf->isValid());
    QVERIFY2(m_ydf->errorString().startsWith(QStringLiteral("Error: the YDF file ")),
             qPrintable(m_ydf->errorString()));
    // Each vector starts with one element, so the test sees the reader clear it.
    QVector<sgeo> sources{sgeo()};
    m_ydf->getAllSouGeo(sources);
    QVERIFY(sources.isEmpty());
    QVector<rgeo> groups{rgeo()};
    m_ydf->getAllGrpGeo(groups);
    QVERIFY(groups.isEmpty());
    QVector<trHdryd> headers{trHdryd()};
    m_ydf->getAllTrHdr(headers);
    QVERIFY(headers.isEmpty());
    m_ydf->getMultiTrHdr(0, 100, headers);
    QVERIFY(headers.isEmpty());
    QCOMPARE(m_ydf->souGeo(0).ffid, 0);
    QCOMPARE(m_ydf->trHeader(0).snr, qint16(0));
    QVector<ffidIndex> runs;
    m_ydf->ffidIndexFromYDF(QVector<trHdryd>(3), runs);
    QVERIFY(runs.isEmpty());
    QCOMPARE(m_ydf->souInterval(), 0.0f);
    QCOMPARE(m_ydf->grpInterval(), 0.0f);
    QVector<float> out(8, -1.0f);
    // Even at dataBytes(), no samples are read from an invalid file.
    m_ydf->getTrData(m_ydf->dataBytes(), 3, out, 0, 3, 1);
    QCOMPARE(out, QVector<float>(8, -1.0f));
    // Writing headers to an invalid file must leave its size unchanged.
    m_ydf->upDateTrHdr(QVector<trHdryd>(2));
    QCOMPARE(m_file.size(), qint64(bytes.size()));
}

KV_TEST_MAIN(TestOryxData)
#include "TestOryxData.moc"
