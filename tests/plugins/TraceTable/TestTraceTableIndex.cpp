/*
 * Checks the trace index that TraceTableIndex::build writes beside a SEG-Y file. Each trace
 * becomes a 16-byte record of four little-endian words: the FFID word, the channel, the offset
 * word and the 1-based trace number. The records are compared byte for byte with values computed
 * from the fixture, and with the index OryxSegy writes under the same definition. Other tests
 * cover the progress percentages of build and extractShots, and how extractShots groups records
 * into runs of one FFID. They also check that a failed write, a missing SEG-Y file or an index
 * path linked to the SEG-Y file leave no new index and leave the SEG-Y bytes unchanged.
 */
#include "KvFileSizeLimit.h"
#include "KvLittleEndian.h"
#include "KvSegyFile.h"
#include "OryxSegy.h"
#include "TraceTableIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

#include "KvTestRegistry.h"

Q_DECLARE_METATYPE(OryxHeaderDef)

namespace {

// The header words of trace i in the fixtures: FFID, channel and offset, and a 2-byte word
// at 21 that is FF FE (-2) on even traces.
qint32 ffidOf(int i)
{
    // Seven channels per FFID, so trace 15 is FFID 1002, channel 2, offset -5.
    return 1000 + i / 7;
}

qint32 channelOf(int i)
{
    return 1 + i % 7;
}

qint32 offsetOf(int i)
{
    return 3 * i - 50;
}

// Format code 3 with two samples per trace; even and odd traces differ only in the 2-byte word at
// 21.
KvSegyFile fixture(int traces)
{
    KvSegyFile file;
    file.format = 3;
    for (int i = 0; i < traces; ++i) {
        KvSegyTrace trace;
        trace.ffid(ffidOf(i)).channel(channelOf(i)).offset(offsetOf(i));
        trace.set(21, 2, i % 2 == 0 ? 0xfffe : 0x0102);
        trace.samples = {1.0, -1.0};
        file.traces.append(trace);
    }
    return file;
}

OryxHeaderDef definition(int ffidAt, int ffidBytes, int offsetAt, int offsetBytes)
{
    OryxHeaderDef def;
    def.setWord(OryxHeaderDef::Ffid, ffidAt, ffidBytes);
    def.setWord(OryxHeaderDef::Offset, offsetAt, offsetBytes);
    return def;
}

// Big-endian words read from the fixture's own words, by byte position.
qint64 wordOf(int i, int position, int bytes)
{
    // Position 37 with fewer than 4 bytes reads the offset's high half: offset -50 is FFFFFFCE, so
    // 2 bytes give FFFF, which is -1. Position 38 takes the middle two bytes of the same word, so
    // offset 10 (0000000A) gives 0.
    switch (position) {
    case 9:
        return ffidOf(i);
    case 13:
        return channelOf(i);
    case 37:
        return bytes == 4 ? offsetOf(i) : qint16(quint32(offsetOf(i)) >> 16);
    case 38:
        return qint16((quint32(offsetOf(i)) >> 8) & 0xffff);
    case 21:
        return bytes == 2 ? (i % 2 == 0 ? -2 : 0x0102) : 0;
    }
    return 0; // outside the header, or bytes the fixture leaves zero
}

// Records are in trace order, 16 bytes each, so 12 traces give 192 bytes; the channel always comes
// from the fixture's own channel word, as the definitions here move only FFID and offset.
QByteArray expectedIndex(int traces, int ffidAt, int ffidBytes, int offsetAt, int offsetBytes)
{
    QByteArray bytes;
    for (int i = 0; i < traces; ++i) {
        KvLittleEndian::append(bytes, 4, wordOf(i, ffidAt, ffidBytes));
        KvLittleEndian::append(bytes, 4, channelOf(i));
        KvLittleEndian::append(bytes, 4, wordOf(i, offsetAt, offsetBytes));
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    return bytes;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hand-made index: record i holds the given FFID, channel 1 + i, offset 0 and trace number i + 1.
QByteArray indexOfFfids(const QVector<qint32> &ffids)
{
    QByteArray bytes;
    for (int i = 0; i < ffids.size(); ++i) {
        KvLittleEndian::append(bytes, 4, ffids.at(i));
        KvLittleEndian::append(bytes, 4, 1 + i);
        KvLittleEndian::append(bytes, 4, 0);
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    return bytes;
}

// True only when the file opens and every byte is written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestTraceTableIndex : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void indexBytes_data();
    void indexBytes();
    void progress_data();
    void progress();
    void shotRuns_data();
    void shotRuns();
    void failedWriteLeavesNoIndex();
    void missingSegyFile();
    void indexLinkedToTheSegyFile();

private:
    // Replaced in init before each test function, so every test writes line.sgy into an empty
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTraceTableIndex::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTraceTableIndex::indexBytes_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("ffidAt");
    QTest::addColumn<int>("ffidBytes");
    QTest::addColumn<int>("offsetAt");
    QTest::addColumn<int>("offsetBytes");
    QTest::addColumn<int>("length");

    // The expected readLength is the end of the furthest word read: 37 + 4 - 1 = 40 here, and 37 +
    // 2 - 1 = 38 for the 2-byte offset below.
    QTest::newRow("default definition") << 12 << 9 << 4 << 37 << 4 << 40;
    QTest::newRow("2-byte FFID FF FE is -2") << 12 << 21 << 2 << 37 << 4 << 40;
    // 25,000 traces cross two block boundaries, and 10,001 leaves a last block of a single trace.
    QTest::newRow("25,000 traces: blocks of 10,000, 10,000, 5,000")
        << 25000 << 9 << 4 << 37 << 4 << 40;
    QTest::newRow("one trace past a block") << 10001 << 9 << 4 << 37 << 4 << 40;
    QTest::newRow("a 2-byte offset: its high half") << 12 << 9 << 4 << 37 << 2 << 38;
    QTest::newRow("a byte count of 3 reads 2 bytes, L = P + 2") << 12 << 9 << 4 << 37 << 3 << 39;
    // Words at or past the header's end read as 0 and never push the length beyond 240.
    QTest::newRow("offset at 239 of 4 bytes reads 0, L at most 240")
        << 12 << 9 << 4 << 239 << 4 << 240;
    QTest::newRow("offset beyond the header") << 12 << 9 << 4 << 300 << 4 << 240;
    // The FFID (37-40) reaches past the greatest position's word (38-39).
    QTest::newRow("a word before the greatest position reaching beyond it")
        << 12 << 37 << 4 << 38 << 2 << 40;
}

void TestTraceTableIndex::indexBytes()
{
    QFETCH(int, traces);
    QFETCH(int, ffidAt);
    QFETCH(int, ffidBytes);
    QFETCH(int, offsetAt);
    QFETCH(int, offsetBytes);
    QFETCH(int, length);

    const OryxHeaderDef def = definition(ffidAt, ffidBytes, offsetAt, offsetBytes);
    // readLength depends only on the definition, so it is checked before any file is written.
    QCOMPARE(TraceTableIndex::readLength(def), length);
    const QString segyName = m_dir->filePath(QStringLiteral("line.sgy"));
    const KvSegyFile segyFile = fixture(traces);
    QVERIFY(segyFile.write(segyName));

    QCOMPARE(TraceTableIndex::build(segyName, segyFile.traceBytes(), traces, def, {}),
             TraceTableIndex::Result::Done);
    // The index is the SEG-Y path with .index appended.
    const QString index = segyName + QStringLiteral(".index");
    const QByteArray built = contents(index);
    const QByteArray expected =
        expectedIndex(traces, ffidAt, ffidBytes, offsetAt, offsetBytes);
    // Comparing sizes first reports a count when records are missing or extra.
    QCOMPARE(built.size(), expected.size());
    QVERIFY(built == expected);

    // The library's writer of the same file under the same definition.
    QFile file(segyName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // OryxSegy reads the same file; its writer must produce library.index with exactly build's
    // bytes.
    OryxSegy segy(&file);
    segy.copyHdrDef(def);
    QVERIFY(segy.indexExist());
    QString libraryIndex = m_dir->filePath(QStringLiteral("library.index"));
    // Never set, so the library's writer runs to the end.
    const std::atomic<bool> stop{false};
    QVERIFY(segy.createSegyIndexFile(libraryIndex, nullptr, stop));
    QVERIFY(contents(libraryIndex) == built);
}

void TestTraceTableIndex::progress_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("last");

    QTest::newRow("50 traces: one point a trace") << 50 << 50;
    QTest::newRow("250 traces: step 2, 100 after 200 traces") << 250 << 100;
    QTest::newRow("100 traces") << 100 << 100;
    QTest::newRow("one trace") << 1 << 1;
}

void TestTraceTableIndex::progress()
{
    QFETCH(int, traces);
    QFETCH(int, last);

    const QString segyName = m_dir->filePath(QStringLiteral("line.sgy"));
    const KvSegyFile segyFile = fixture(traces);
    QVERIFY(segyFile.write(segyName));
    // The expected percentages run 1, 2, up to last, with no gaps or repeats.
    QVector<int> expected;
    for (int p = 1; p <= last; ++p)
        expected << p;

    QVector<int> shown;
    const auto record = [&shown](int percent) { shown << percent; };
    QCOMPARE(TraceTableIndex::build(segyName, segyFile.traceBytes(), traces, OryxHeaderDef(),
                                    record),
             TraceTableIndex::Result::Done);
    QCOMPARE(shown, expected);

    shown.clear();
    QVector<ffidIndex> shots;
    // extractShots over the index just built must report the same percentages as build.
    QVERIFY(TraceTableIndex::extractShots(segyName + QStringLiteral(".index"), shots, record));
    QCOMPARE(shown, expected);
}

void TestTraceTableIndex::shotRuns_data()
{
    QTest::addColumn<QVector<qint32>>("ffids");
    QTest::addColumn<QString>("runs");

    // Runs use 0-based record positions; a FFID that returns after another starts a new run
    // (101:5-5) rather than joining the first.
    QTest::newRow("a FFID coming back starts a further shot")
        << QVector<qint32>{101, 101, 102, 102, 102, 101} << "101:0-1 102:2-4 101:5-5";
    QTest::newRow("one record") << QVector<qint32>{-7} << "-7:0-0";
    QTest::newRow("one shot") << QVector<qint32>{3, 3, 3} << "3:0-2";
    QTest::newRow("every record a shot") << QVector<qint32>{1, 2, 3} << "1:0-0 2:1-1 3:2-2";
    QTest::newRow("empty index") << QVector<qint32>{} << "";
}

void TestTraceTableIndex::shotRuns()
{
    QFETCH(QVector<qint32>, ffids);
    QFETCH(QString, runs);

    const QString index = m_dir->filePath(QStringLiteral("line.sgy.index"));
    QVERIFY(writeBytes(index, indexOfFfids(ffids)));
    // A stale entry that must not survive: extractShots replaces the vector's contents.
    QVector<ffidIndex> shots{{9, 9, 9}};
    QVERIFY(TraceTableIndex::extractShots(index, shots, {}));
    QStringList found;
    for (const ffidIndex &shot : shots)
        found << QStringLiteral("%1:%2-%3").arg(shot.ffid).arg(shot.first).arg(shot.last);
    QCOMPARE(found.join(QLatin1Char(' ')), runs);

    // A missing index makes extractShots fail and leaves the vector empty, not holding the runs
    // just read.
    QVERIFY(!TraceTableIndex::extractShots(m_dir->filePath(QStringLiteral("none.index")), shots,
                                           {}));
    QVERIFY(shots.isEmpty());
}

void TestTraceTableIndex::failedWriteLeavesNoIndex()
{
    const QString segyName = m_dir->filePath(QStringLiteral("line.sgy"));
    const int traces = 30000;
    const KvSegyFile segyFile = fixture(traces);
    QVERIFY(segyFile.write(segyName));
    const QString index = segyName + QStringLiteral(".index");
    // 48 bytes is three 16-byte records, far short of 30,000 traces, so a leftover of this file
    // would show.
    QVERIFY(writeBytes(index, QByteArray(48, 'x'))); // an old index of the wrong size

    TraceTableIndex::Result result;
    {
        // Room for the first block of records only.
        const KvFileSizeLimit limit(TraceTableIndex::BlockTraces * TraceTableIndex::RecordBytes
                                    + 100);
        QVERIFY(limit.isSet());
        // With the size cap, only about one block of records fits, so build must report
        // IndexNotWritten.
        result = TraceTableIndex::build(segyName, segyFile.traceBytes(), traces, OryxHeaderDef(),
                                        {});
    }
    QCOMPARE(result, TraceTableIndex::Result::IndexNotWritten);
    // The failed build removes the stale index too, and the listing shows no partial or extra file
    // beside the SEG-Y file.
    QVERIFY(!QFile::exists(index));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"line.sgy"});
}

void TestTraceTableIndex::missingSegyFile()
{
    const QString segyName = m_dir->filePath(QStringLiteral("gone.sgy"));
    // Trace size and count are passed directly, as there is no file to measure.
    QCOMPARE(TraceTableIndex::build(segyName, 244, 3, OryxHeaderDef(), {}),
             TraceTableIndex::Result::SegyNotOpened);
    QVERIFY(!QFile::exists(segyName + QStringLiteral(".index")));
}

void TestTraceTableIndex::indexLinkedToTheSegyFile()
{
    const QString segyName = m_dir->filePath(QStringLiteral("line.sgy"));
    const KvSegyFile segyFile = fixture(3);
    QVERIFY(segyFile.write(segyName));
    QFile segy(segyName);
    QVERIFY(segy.open(QIODevice::ReadOnly));
    const QByteArray before = segy.readAll();
    segy.close();
    const QString index = segyName + QStringLiteral(".index");
    // The index path is a relative symbolic link to line.sgy, so writing the index through it
    // would overwrite the SEG-Y data.
    QVERIFY(QFile::link(QStringLiteral("line.sgy"), index));

    QCOMPARE(TraceTableIndex::build(segyName, segyFile.traceBytes(), 3, OryxHeaderDef(), {}),
             TraceTableIndex::Result::IndexNotWritten);
    // build must refuse, keep the link as a link and leave the SEG-Y bytes as they were read
    // before.
    QVERIFY(QFileInfo(index).isSymLink());
    QVERIFY(segy.open(QIODevice::ReadOnly));
    QCOMPARE(segy.readAll(), before);
}

KV_TEST_MAIN(TestTraceTableIndex)
#include "TestTraceTableIndex.moc"
