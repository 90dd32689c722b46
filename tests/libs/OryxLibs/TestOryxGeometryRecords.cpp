/*
 * Checks that the sgeo and rgeo structs have exactly the byte layout of hand-written little-endian
 * records. Default construction must give all zero bytes. Copying a known byte sequence in must
 * give the expected field values, and copying the struct back out must reproduce the same bytes.
 * bytesOf views any object as raw bytes, so the comparisons also cover struct size and padding.
 */
#include "KvTestRegistry.h"
#include "OryxGeometryRecords.h"

#include <QTest>

#include <cstring>

class TestOryxGeometryRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreZero();
    void sourceRecordBytes();
    void receiverRecordBytes();
};

namespace {

// Copies sizeof value bytes from the object's address, so a struct that is larger, smaller or
// padded differently from the hex records fails the comparison.
template <typename T> QByteArray bytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// One 36-byte source record, little-endian, written out by hand.
const QByteArray Source = QByteArray::fromHex("e9030000" // 0  ffid 1001
                                              "05000000" // 4  s_line 5
                                              "65000000" // 8  s_stat 101
                                              "0000803f" // 12 source_x 1.0
                                              "00000040" // 16 source_y 2.0
                                              "9cffffff" // 20 s_elev -100
                                              "0300"     // 24 s_depth 3
                                              "feff"     // 26 sRefSt -2
                                              "0400"     // 28 sDatSt 4
                                              "1400"     // 30 winLen 20
                                              "0100"     // 32 dupFlag 1
                                              "0100"     // 34 dupTraceFlag 1
);

// One 28-byte receiver record.
const QByteArray Receiver = QByteArray::fromHex("06000000" // 0  g_line 6
                                                "c9000000" // 4  g_stat 201
                                                "00004040" // 8  group_x 3.0
                                                "00008040" // 12 group_y 4.0
                                                "0a000000" // 16 g_elev 10
                                                "0700"     // 20 rRefSt 7
                                                "0800"     // 22 rDatSt 8
                                                "deadbeef" // 24 reserved
);

} // namespace

void TestOryxGeometryRecords::defaultsAreZero()
{
    // A value-initialised record must be exactly 36 zero bytes; any other size also fails, because
    // QByteArray compares length as well as content.
    QCOMPARE(bytesOf(sgeo()), QByteArray(36, '\0'));
    QCOMPARE(bytesOf(rgeo()), QByteArray(28, '\0'));
}

void TestOryxGeometryRecords::sourceRecordBytes()
{
    sgeo s;
    // memcpy reads sizeof s bytes from Source, which holds 36; this relies on sgeo being 36 bytes,
    // which defaultsAreZero checks.
    std::memcpy(&s, Source.constData(), sizeof s);
    QCOMPARE(s.ffid, 1001);
    QCOMPARE(s.s_line, 5);
    QCOMPARE(s.s_stat, 101);
    QCOMPARE(s.source_x, 1.0f);
    QCOMPARE(s.source_y, 2.0f);
    QCOMPARE(s.s_elev, -100);
    QCOMPARE(s.s_depth, qint16(3));
    QCOMPARE(s.sRefSt, qint16(-2));
    QCOMPARE(s.sDatSt, qint16(4));
    QCOMPARE(s.winLen, qint16(20));
    QCOMPARE(s.dupFlag, qint16(1));
    QCOMPARE(s.dupTraceFlag, qint16(1));
    // The round trip proves the fields neither overlap nor leave gaps: every input byte comes back
    // at its own offset.
    QCOMPARE(bytesOf(s), Source);
}

void TestOryxGeometryRecords::receiverRecordBytes()
{
    rgeo r;
    std::memcpy(&r, Receiver.constData(), sizeof r);
    QCOMPARE(r.g_line, 6);
    QCOMPARE(r.g_stat, 201);
    QCOMPARE(r.group_x, 3.0f);
    QCOMPARE(r.group_y, 4.0f);
    QCOMPARE(r.g_elev, 10);
    QCOMPARE(r.rRefSt, qint16(7));
    QCOMPARE(r.rDatSt, qint16(8));
    // The reserved bytes de ad be ef, read little-endian, give 0xefbeadde; the cast makes the
    // comparison unsigned whatever the field's declared type.
    QCOMPARE(quint32(r.reserved), 0xefbeaddeu);
    QCOMPARE(bytesOf(r), Receiver);
}

KV_TEST_MAIN(TestOryxGeometryRecords)
#include "TestOryxGeometryRecords.moc"
