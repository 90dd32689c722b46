#include "KvTestRegistry.h"
#include "OryxRecords.h"

#include <QTest>

#include <cstring>

class TestOryxRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreZero();
    void fileRecordBytes();
};

namespace {

template <typename T>
bool allZero(const T &value)
{
    const QByteArray bytes(reinterpret_cast<const char *>(&value), sizeof value);
    return bytes == QByteArray(sizeof value, '\0');
}

// One 84-byte first-break file record, little-endian, written out by hand.
const QByteArray Record = QByteArray::fromHex(
    "e9030000" // 0  ffid 1001
    "30000000" // 4  channel 48
    "9cffffff" // 8  offset -100
    "0a000000" // 12 g_elev 10
    "0b000000" // 16 s_elev 11
    "02000000" // 20 s_depth 2
    "0000803f" // 24 source_x 1.0
    "00000040" // 28 source_y 2.0
    "00004040" // 32 group_x 3.0
    "00008040" // 36 group_y 4.0
    "05000000" // 40 s_line 5
    "65000000" // 44 s_stat 101
    "06000000" // 48 g_line 6
    "c9000000" // 52 g_stat 201
    "07000000" // 56 trace_no 7
    "0000c842" // 60 pick_t 100.0
    "02000000" // 64 status 2
    "34127856" // 68 fbRec: model_t bits 0x56781234; calRec: sr_t 0x1234, ref_t 0x5678
    "deadbeef" // 72 not interpreted
    "0000803f" // 76 fbRec: sr_t 1.0; calRec: res_one 0x3f800000
    "ffffffff" // 80 fbRec: ref_t NaN; calRec: res_two -1
);

quint32 bitsOf(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

void TestOryxRecords::defaultsAreZero()
{
    QVERIFY(allZero(fbRec()));
    QVERIFY(allZero(calRec()));
    QVERIFY(allZero(ffidIndex()));
    QVERIFY(allZero(recHeader()));
}

void TestOryxRecords::fileRecordBytes()
{
    QCOMPARE(Record.size(), 84);
    fbRec fb;
    calRec cal;
    std::memcpy(&fb, Record.constData(), sizeof fb);
    std::memcpy(&cal, Record.constData(), sizeof cal);

    QCOMPARE(fb.ffid, 1001);
    QCOMPARE(fb.channel, 48);
    QCOMPARE(fb.offset, -100);
    QCOMPARE(fb.g_elev, 10);
    QCOMPARE(fb.s_elev, 11);
    QCOMPARE(fb.s_depth, 2);
    QCOMPARE(fb.source_x, 1.0f);
    QCOMPARE(fb.source_y, 2.0f);
    QCOMPARE(fb.group_x, 3.0f);
    QCOMPARE(fb.group_y, 4.0f);
    QCOMPARE(fb.s_line, 5);
    QCOMPARE(fb.s_stat, 101);
    QCOMPARE(fb.g_line, 6);
    QCOMPARE(fb.g_stat, 201);
    QCOMPARE(fb.trace_no, 7);
    QCOMPARE(fb.pick_t, 100.0f);
    QCOMPARE(fb.status, 2);
    QCOMPARE(bitsOf(fb.model_t), 0x56781234u);
    QCOMPARE(fb.sr_t, 1.0f);
    QCOMPARE(bitsOf(fb.ref_t), 0xffffffffu);

    // Both views agree on every byte up to the status and read bytes 68-83 their own way.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&cal), 68),
             QByteArray(reinterpret_cast<const char *>(&fb), 68));
    QCOMPARE(cal.status, 2);
    QCOMPARE(cal.sr_t, qint16(0x1234));
    QCOMPARE(cal.ref_t, qint16(0x5678));
    QCOMPARE(cal.res_one, 0x3f800000);
    QCOMPARE(cal.res_two, -1);

    // Written back, a record gives the same 84 bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&fb), sizeof fb), Record);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&cal), sizeof cal), Record);
}

KV_TEST_MAIN(TestOryxRecords)
#include "TestOryxRecords.moc"
