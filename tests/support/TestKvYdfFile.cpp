/*
 * Checks the little-endian bytes written by KvYdfFile. The file is a 64-byte header, 36-byte
 * source entries, 28-byte group entries and 24-byte trace entries. After these come the samples of
 * all traces back to back, 2 bytes each under ydCode 3 and 1 byte under ydCode 8. The tests also
 * check the sample position of each trace and how positionsFile() writes those positions.
 */
#include "KvLittleEndian.h"
#include "KvTestRegistry.h"
#include "KvYdfFile.h"

#include <QTest>

// The YDF fixture writer, checked against bytes written by hand.
class TestKvYdfFile : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void eightBitSamplesAndPositions();
};

namespace {

// One source, one group, and two traces: a live one with three samples and a dead one with none,
// both pointing at entry 0 of each table.
KvYdfFile fixture()
{
    KvYdfFile file;
    file.samRate = 2000;
    file.trSamples = 6;
    file.ydCode = 3;
    file.ydfVer = 3;
    file.absMinOff = 10;
    file.absMaxOff = 900;
    file.stdExp = 0.5f;
    file.expMaxOff = 800;
    KvYdfFile::Source source;
    source.ffid = 77;
    source.source_x = 1.5f;
    source.s_depth = -2;
    source.dupTraceFlag = 1;
    file.sourceTable.append(source);
    KvYdfFile::Group group;
    group.g_stat = 300;
    group.group_y = -2.0f;
    group.rDatSt = 5;
    file.groupTable.append(group);
    KvYdfFile::Trace live;
    live.offset = 250;
    live.gateStart = 2;
    live.gateEnd = 5;
    live.trIdx = 9;
    live.samples = {1, -2, 300};
    KvYdfFile::Trace dead;
    dead.souIdx = 0;
    dead.grpIdx = 0;
    dead.snr = -1;
    file.traces = {live, dead};
    return file;
}

} // namespace

void TestKvYdfFile::layout_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("hex");
    // The three counts come from the table sizes: 1 source, 1 group, 2 traces.
    QTest::newRow("sources, groups, traces") << 0 << QByteArray("010000000100000002000000");
    QTest::newRow("samRate, startTime, trSamples") << 12 << QByteArray("d00700000600");
    QTest::newRow("ydCode, ydfVer") << 18 << QByteArray("0303");
    QTest::newRow("absMinOff, absMaxOff") << 20 << QByteArray("0a00000084030000");
    QTest::newRow("stdExp 0.5") << 32 << QByteArray("0000003f");
    QTest::newRow("expMaxOff") << 48 << QByteArray("20030000");
    QTest::newRow("source ffid") << 64 << QByteArray("4d000000");
    QTest::newRow("source_x") << 64 + 12 << QByteArray("0000c03f");
    QTest::newRow("s_depth") << 64 + 24 << QByteArray("feff");
    QTest::newRow("dupTraceFlag") << 64 + 34 << QByteArray("0100");
    QTest::newRow("group g_stat") << 100 + 4 << QByteArray("2c010000");
    QTest::newRow("group_y") << 100 + 12 << QByteArray("000000c0");
    QTest::newRow("rDatSt") << 100 + 22 << QByteArray("0500");
    // The trace table starts at 64 + 36 + 28 = 128, so the dead trace's entry is at 152.
    QTest::newRow("trace offset") << 128 + 8 << QByteArray("fa000000");
    QTest::newRow("gateStart, gateEnd") << 128 + 12 << QByteArray("02000500");
    QTest::newRow("trIdx") << 128 + 20 << QByteArray("09000000");
    QTest::newRow("dead snr") << 152 + 18 << QByteArray("ffff");
    // Samples start after the two trace entries, at 128 + 2 * 24 = 176, and 300 needs the full 2
    // bytes.
    QTest::newRow("int16 samples") << 176 << QByteArray("0100feff2c01");
}

void TestKvYdfFile::layout()
{
    QFETCH(int, at);
    QFETCH(QByteArray, hex);
    const QByteArray bytes = fixture().bytes();
    // Header, one source, one group, two trace entries and three 2-byte samples: 182 bytes.
    QCOMPARE(bytes.size(), 64 + 36 + 28 + 2 * 24 + 3 * 2);
    QCOMPARE(bytes.mid(at, hex.size() / 2).toHex(), hex);
}

void TestKvYdfFile::eightBitSamplesAndPositions()
{
    KvYdfFile file = fixture();
    file.ydCode = 8;
    file.traces[0].samples = {1, -2, 127};
    file.traces[1].samples = {-128};
    // totalTrs replaces the trace count word at offset 8, although there are two traces.
    file.totalTrs = 99;
    const QByteArray bytes = file.bytes();
    QCOMPARE(bytes.mid(8, 4).toHex(), QByteArray("63000000"));
    // With 1-byte samples the live trace's three bytes come first, then the dead trace's one.
    QCOMPARE(bytes.mid(176).toHex(), QByteArray("01fe7f80"));
    // Each trace's first sample offset: 176, then 176 + 3 for the second trace.
    QCOMPARE(file.samplePositions(), (QVector<qint64>{176, 179}));
    // positionsFile() writes each position as an 8-byte little-endian value.
    QCOMPARE(file.positionsFile().toHex(), QByteArray("b000000000000000b300000000000000"));
}

KV_TEST_MAIN(TestKvYdfFile)
#include "TestKvYdfFile.moc"
