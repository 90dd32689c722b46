/*
 * Checks OryxSegy's per-shot header checks against small SEG-Y fixtures written to a temporary
 * folder, and its zeroing of header words in place. Each test writes its traces through open(),
 * which replaces m_segy with a fresh OryxSegy over m_file. It then calls checkOneShotHeader with a
 * list of FFID runs and a run index, and compares the boolean result and the lines appended to the
 * given list with expected text. In every case below, warnings alone keep the result true, an
 * error line comes with false, and a run that cannot be read leaves both the result and the list
 * as they were. The last test opens a file read-write and compares its bytes after
 * clean4ByteHeader and clean2ByteHeader.
 */
#include "KvSegyFile.h"
#include "KvShrunkFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Registered so that trace and run vectors can be QTest data columns.
Q_DECLARE_METATYPE(QVector<KvSegyTrace>)
Q_DECLARE_METATYPE(QVector<ffidIndex>)

class TestOryxSegyHeaderCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCheckOnce();
    void cases_data();
    void cases();
    void unreadableShots_data();
    void unreadableShots();
    void tracesCutWhileRead_data();
    void tracesCutWhileRead();
    void cleanHeaderWords();

private:
    // Writes the traces as a file (format 8, 2 samples) and opens it read-only.
    void open(const QVector<KvSegyTrace> &traces);

    // Holds the fixture; open() rewrites the same name, shots.sgy, for each case.
    QTemporaryDir m_dir;
    QFile m_file;
    // Made over m_file, so open() drops it before that file is closed and renamed.
    std::unique_ptr<OryxSegy> m_segy;
};

namespace {

// A plausible trace of shot 100: source at (1000, 2000), the receiver `off` metres east of it.
KvSegyTrace plausible(int channel, int off = 100)
{
    KvSegyTrace trace;
    // The group is `off` metres east at the same y, so the offset equals the source-group
    // distance. Source line and station stay 1 and 10 for every channel, which matches the first
    // trace of the shot.
    trace.ffid(100)
        .channel(channel)
        .offset(off)
        .elevations(10, 20, 5)
        .source(1000, 2000)
        .group(1000 + off, 2000)
        .sourceLineStation(1, 10)
        .groupLineStation(2, channel);
    return trace;
}

// The same with coordinates in decimetres (scalar -10).
KvSegyTrace decimetres(int sourceX, int groupX, int offset)
{
    // With scalar -10 each stored unit is a tenth of a metre, so sourceX 10000 is 1000.0 m.
    KvSegyTrace trace = plausible(1, offset);
    return trace.scalar(-10).source(sourceX, 20000).group(groupX, 20000);
}

} // namespace

void TestOryxSegyHeaderCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxSegyHeaderCheck::open(const QVector<KvSegyTrace> &traces)
{
    KvSegyFile fixture;
    fixture.format = 8;
    fixture.samplesPerTrace = 2;
    fixture.traces = traces;
    // The old object was given m_file, so it is dropped before that file is closed.
    m_segy.reset();
    m_file.close();
    m_file.setFileName(m_dir.filePath(QStringLiteral("shots.sgy")));
    QVERIFY(fixture.write(m_file.fileName()));
    QVERIFY(m_file.open(QIODevice::ReadOnly));
    m_segy.reset(new OryxSegy(&m_file));
}

void TestOryxSegyHeaderCheck::everyCheckOnce()
{
    // Shots 99 and 101 bracket shot 100, so the checks are seen not to reach traces of
    // neighbouring shots.
    KvSegyTrace before = plausible(1);
    before.ffid(99);
    KvSegyTrace after = plausible(1);
    after.ffid(101);
    // Two traces of shot 99 fill file traces 0 and 1, so shot 100 starts at file trace 2 and its
    // "trace no." counts from 1 there.
    QVector<KvSegyTrace> traces{before, before};
    traces << plausible(1);                                             // 1: the reference
    traces << plausible(2).ffid(0);                                     // 2: FFID
    traces << plausible(3).channel(0);                                  // 3: channel
    traces << plausible(4, 200000);                                     // 4: offset
    traces << plausible(5).elevations(10001, 20, 5);                    // 5: group elevation
    traces << plausible(6).elevations(10, -10001, 5);                   // 6: source elevation
    traces << plausible(7).elevations(10, 20, 51);                      // 7: well depth (warning)
    traces << plausible(8).elevations(10, 20, -1);                      // 8: well depth
    // The group is 2500 m south of the source, which matches offset 2500, so only the negative y
    // is reported.
    traces << plausible(9, 2500).group(1000, -500);                     // 9: negative coordinate
    // Source and group are still 100 m apart; only the size of the coordinates draws the warning.
    traces << plausible(10).source(1000500, 2000).group(1000600, 2000); // 10: far coordinates
    // The group moves with the source so the offset still matches; only the source y differs from
    // the first trace.
    traces << plausible(11).source(1000, 2100).group(1100, 2100);       // 11: source y
    traces << plausible(12).sourceLineStation(0, 10);                   // 12: source line
    traces << plausible(13).sourceLineStation(1, 11);                   // 13: source station
    traces << plausible(14).groupLineStation(0, 14);                    // 14: group line
    // Header offset 110 m against 100 m derived from the coordinates.
    traces << plausible(15).offset(110); // 15: offset against distance
    traces << after;
    open(traces);

    // Each run is an FFID with its first and last file trace, 0-based and inclusive; run 1 is shot
    // 100.
    const QVector<ffidIndex> runs{{99, 0, 1}, {100, 2, 16}, {101, 17, 17}};
    // Lines already in the list are kept and new ones are appended after them.
    QStringList lines{QStringLiteral("an earlier line")};
    QVERIFY(!m_segy->checkOneShotHeader(runs, 1, &lines));

    // Two passes show. The first checks each trace's own words in trace order. The second compares
    // the source words of traces 2 onward with trace 1 and adds the "may be wrong" lines; trace 13
    // shows up only there, for its station. Group words are not in the second pass. Multi-line
    // reports, such as trace 9's coordinates, are separate list entries.
    const QStringList golden{
        "an earlier line",
        "Error: trace no. 2, the FFID[ = 0 ] is  not correct.",
        "Error: FFID 100, trace no. 3, the channel number[ = 0 ] is  not correct.",
        "Error: FFID 100, trace no. 4, the offset[ = 200000 ] is not correct.",
        "Error: FFID 100, trace no. 5, the group elevation[ = 10001 ] is not correct.",
        "Error: FFID 100, trace no. 6, the source elevation[ = -10001 ] is not correct.",
        "Warning: FFID 100, trace no. 7, the well depth[ = 51 ] maybe not correct.",
        "Error: FFID 100, trace no. 8, the well depth[ = -1 ] is not correct.",
        "Warning: FFID 100, trace no. 9, there are negative coordinates!",
        " Group_X = 1000.00",
        " Group_Y = -500.00",
        "Source_X = 1000.00",
        "Source_Y = 2000.00",
        "Warning: FFID 100, trace no. 10, the coordinates may be wrong!",
        " Group_X = 1000600.00",
        " Group_Y = 2000.00",
        "Source_X = 1000500.00",
        "Source_Y = 2000.00",
        "Error: FFID 100, trace no. 12, the source line number or station number is not correct.",
        "   source line = 0",
        "source station = 10",
        "Error: FFID 100, trace no. 14, the group line number or station number is not correct.",
        "    group line = 0",
        " group station = 14",
        "Error: FFID 100, trace no. 15, the offset is not correct.",
        "In the header = 110 m, calculated from coordinates = 100 m",
        "Error: FFID 100, trace no. 6, the source elevation[ = -10001 ] may be wrong.",
        "Error: FFID 100, trace no. 7, the well depth[ = 51 ] may be wrong.",
        "Error: FFID 100, trace no. 8, the well depth[ = -1 ] may be wrong.",
        "Error: FFID 100, trace no. 10, the source x coordinate[ = 1000500.00 ] may be wrong.",
        "Error: FFID 100, trace no. 11, the source y coordinate[ = 2100.00 ] may be wrong.",
        "Error: FFID 100, trace no. 12, the source line number[ = 0 ] may be wrong.",
        "Error: FFID 100, trace no. 13, the source station number[ = 11 ] may be wrong.",
    };
    QCOMPARE(lines, golden);

    // The shots around it are plausible.
    QStringList none;
    // Both calls share one list, and neither adds a line.
    QVERIFY(m_segy->checkOneShotHeader(runs, 0, &none));
    QVERIFY(m_segy->checkOneShotHeader(runs, 2, &none));
    QCOMPARE(none, QStringList());
}

void TestOryxSegyHeaderCheck::cases_data()
{
    QTest::addColumn<QVector<KvSegyTrace>>("traces");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QStringList>("lines");

    // Columns: the traces of one shot, the expected result, and the lines expected to be appended.
    QTest::newRow("plausible shot")
        << QVector<KvSegyTrace>{plausible(1), plausible(2, 150)} << true << QStringList();
    // Within a trace the FFID is checked before the channel. The FFID message has no "FFID n"
    // prefix, and the later message uses the FFID as read, here 0.
    QTest::newRow("FFID 0 and channel 0, in that order")
        << QVector<KvSegyTrace>{plausible(1).ffid(0).channel(0)} << false
        << QStringList{"Error: trace no. 1, the FFID[ = 0 ] is  not correct.",
                       "Error: FFID 0, trace no. 1, the channel number[ = 0 ] is  not correct."};
    QTest::newRow("channel above ten million")
        << QVector<KvSegyTrace>{plausible(10000001)} << false
        << QStringList{"Error: FFID 100, trace no. 1, the channel number[ = 10000001 ] is  not "
                       "correct."};
    // A warning alone keeps the result true.
    QTest::newRow("depth 51 warns only")
        << QVector<KvSegyTrace>{plausible(1).elevations(10, 20, 51)} << true
        << QStringList{"Warning: FFID 100, trace no. 1, the well depth[ = 51 ] maybe not correct."};
    QTest::newRow("depth -1 fails")
        << QVector<KvSegyTrace>{plausible(1).elevations(10, 20, -1)} << false
        << QStringList{"Error: FFID 100, trace no. 1, the well depth[ = -1 ] is not correct."};
    // 0x80000000 is the smallest qint32, whose magnitude no qint32 holds; the expected lines show
    // it failing both the range check and the distance check.
    QTest::newRow("the smallest offset is not taken for a large one")
        << QVector<KvSegyTrace>{plausible(1).offset(qint32(0x80000000))} << false
        << QStringList{"Error: FFID 100, trace no. 1, the offset[ = -2147483648 ] is not correct.",
                       "Error: FFID 100, trace no. 1, the offset is not correct.",
                       "In the header = -2147483648 m, calculated from coordinates = 100 m"};
    // The sign of the header offset is not held against the 100 m distance.
    QTest::newRow("negative offset against its distance")
        << QVector<KvSegyTrace>{plausible(1).offset(-100)} << true << QStringList();
    // 10000 and 20039 dm are 1000.0 and 2003.9 m, which is 1003.9 m apart, 3.9 m from offset 1000:
    // this passes. The next row's 20060 gives 1006 m, which fails.
    QTest::newRow("1003.9 m apart passes offset 1000")
        << QVector<KvSegyTrace>{decimetres(10000, 20039, 1000)} << true << QStringList();
    QTest::newRow("1006 m apart fails offset 1000")
        << QVector<KvSegyTrace>{decimetres(10000, 20060, 1000)} << false
        << QStringList{"Error: FFID 100, trace no. 1, the offset is not correct.",
                       "In the header = 1000 m, calculated from coordinates = 1006 m"};
    // 1009 and 1002 dm are 100.9 and 100.2 m, and both cut to 100 m, so trace 2 matches trace 1.
    // In the next row 1010 dm is 101 m, which is reported.
    QTest::newRow("source x 100.9 then 100.2 cut to the same metre")
        << QVector<KvSegyTrace>{decimetres(1009, 2009, 100), decimetres(1002, 2002, 100)} << true
        << QStringList();
    QTest::newRow("source x 100.9 then 101.0")
        << QVector<KvSegyTrace>{decimetres(1009, 2009, 100), decimetres(1010, 2010, 100)} << false
        << QStringList{"Error: FFID 100, trace no. 2, the source x coordinate[ = 101.00 ] may be "
                       "wrong."};
    // A warning alone keeps the result true; the coordinates are printed scaled, with two
    // decimals.
    QTest::newRow("negative coordinates alone")
        << QVector<KvSegyTrace>{plausible(1, 2000).source(-1000, 0).group(1000, 0)} << true
        << QStringList{"Warning: FFID 100, trace no. 1, there are negative coordinates!",
                       " Group_X = 1000.00", " Group_Y = 0.00", "Source_X = -1000.00",
                       "Source_Y = 0.00"};
}

void TestOryxSegyHeaderCheck::cases()
{
    QFETCH(QVector<KvSegyTrace>, traces);
    QFETCH(bool, passed);
    QFETCH(QStringList, lines);
    open(traces);
    OryxHeaderDef def;
    // Enables the coordinate scalar so that the decimetre traces are read in metres.
    def.setScalarFlag(1);
    m_segy->copyHdrDef(def);
    // One run over every trace of the file.
    const QVector<ffidIndex> runs{{100, 0, traces.size() - 1}};
    QStringList out;
    QCOMPARE(m_segy->checkOneShotHeader(runs, 0, &out), passed);
    QCOMPARE(out, lines);
}

void TestOryxSegyHeaderCheck::unreadableShots_data()
{
    QTest::addColumn<QVector<ffidIndex>>("runs");
    QTest::addColumn<int>("run");
    // Only run 0 is readable. Run 1 reaches trace 3 of a two-trace file, run 2 starts at -1, and
    // run 3 ends at 0 before its first trace 1.
    const QVector<ffidIndex> bad{{100, 0, 0}, {100, 1, 3}, {100, -1, 0}, {100, 1, 0}};
    QTest::newRow("run before the list") << bad << -1;
    QTest::newRow("run after the list") << bad << 4;
    QTest::newRow("traces beyond the file") << bad << 1;
    QTest::newRow("negative first trace") << bad << 2;
    QTest::newRow("last before first") << bad << 3;
}

void TestOryxSegyHeaderCheck::unreadableShots()
{
    // Nothing of these can be read: nothing is checked and nothing said.
    QFETCH(QVector<ffidIndex>, runs);
    QFETCH(int, run);
    // Both traces have FFID 0, so any check that did read them would add an error line.
    open({plausible(1).ffid(0), plausible(2).ffid(0)});
    QStringList out{QStringLiteral("kept")};
    QVERIFY(m_segy->checkOneShotHeader(runs, run, &out));
    QCOMPARE(out, QStringList{QStringLiteral("kept")});
    // With no list given, even readable run 0, whose trace has FFID 0, returns true.
    QVERIFY(m_segy->checkOneShotHeader(runs, 0, nullptr));
    // Out-of-range runs are not counted as failed reads.
    QVERIFY(!m_segy->readFailed());
}

void TestOryxSegyHeaderCheck::tracesCutWhileRead_data()
{
    QTest::addColumn<int>("keptTraces");
    QTest::newRow("cut to the file header") << 0;
    QTest::newRow("cut after the first trace") << 1;
}

void TestOryxSegyHeaderCheck::tracesCutWhileRead()
{
    // Traces of wrong words, cut away by another program after the layout was read: what
    // was read of them cannot be told from zeros, so nothing is said of them.
    QFETCH(int, keptTraces);
    KvSegyFile fixture;
    fixture.format = 8;
    fixture.samplesPerTrace = 2;
    // All three traces would fail the FFID check if they were read.
    fixture.traces = {plausible(0).ffid(0), plausible(0).ffid(0), plausible(0).ffid(0)};
    const QString path = m_dir.filePath(QStringLiteral("cut.sgy"));
    QVERIFY(fixture.write(path));
    // Made while the file still has its full size; it is resized only afterwards.
    KvShrunkFile file(path, fixture.bytes().size());
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);
    // 3600 bytes are the textual and binary file headers; keptTraces whole traces remain after
    // them.
    QVERIFY(QFile::resize(path, 3600 + keptTraces * fixture.traceBytes()));
    QStringList out{QStringLiteral("kept")};
    // Returns true and adds nothing, while readFailed() records the short read.
    QVERIFY(segy.checkOneShotHeader({{0, 0, 2}}, 0, &out));
    QCOMPARE(out, QStringList{QStringLiteral("kept")});
    QVERIFY(segy.readFailed());
}

void TestOryxSegyHeaderCheck::cleanHeaderWords()
{
    // Format 3 has 2-byte samples, so each of the 3 traces is 240 header bytes plus 2 samples of 2
    // bytes, as trBytes below.
    KvSegyFile fixture = KvSegyFile::regular(3, 3, 2);
    // Every trace gets all-one words at bytes 1, 71 and 237, so zeroed bytes stand out.
    for (KvSegyTrace &trace : fixture.traces)
        trace.set(1, 4, -1).set(71, 2, -1).set(237, 4, -1);
    const QString path = m_dir.filePath(QStringLiteral("clean.sgy"));
    QVERIFY(fixture.write(path));
    QByteArray expected = fixture.bytes();
    const int trBytes = 240 + 2 * 2;
    // Header positions are 1-based: byte 9 starts at offset 8 of the trace header.
    expected.replace(3600 + trBytes + 8, 4, QByteArray(4, '\0'));      // trace 1, FFID
    expected.replace(3600 + 2 * trBytes + 70, 2, QByteArray(2, '\0')); // trace 2, scalar
    // Position 237 with 4 bytes ends exactly at byte 240, the last byte of the header.
    expected.replace(3600 + 236, 4, QByteArray(4, '\0'));              // trace 0, last word

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    {
        // The inner scope ends the object before the file is closed and read back.
        OryxSegy segy(&file);
        segy.clean4ByteHeader(1, 9);
        segy.clean2ByteHeader(2, 71);
        segy.clean4ByteHeader(0, 237);
        // Outside the traces or the header, nothing is written.
        segy.clean4ByteHeader(3, 9);
        segy.clean2ByteHeader(-1, 9);
        segy.clean4ByteHeader(0, 238);
        segy.clean2ByteHeader(0, 0);
    }
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing in hex shows the differing bytes when the check fails.
    QCOMPARE(file.readAll().toHex(), expected.toHex());
}

KV_TEST_MAIN(TestOryxSegyHeaderCheck)
#include "TestOryxSegyHeaderCheck.moc"
