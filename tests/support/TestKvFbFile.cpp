/*
 * Checks the byte layout of KvFbFile: a 16-byte header of four 4-byte words, then 84-byte records,
 * then any trailing bytes. One table-driven test reads every field of a single fully filled record
 * at its byte offset. A second test covers an overridden count word, trailing bytes, the record
 * setters that work by offset, and the records that regular() fills in.
 */
#include "KvFbFile.h"
#include "KvTestRegistry.h"

#include <QTest>

// The first-break fixture writer stands under every first-break test; its bytes are checked
// by hand here.
class TestKvFbFile : public QObject
{
    Q_OBJECT

private slots:
    void headerAndRecord_data();
    void headerAndRecord();
    void countsAndTrailingBytes();
};

namespace {

// Every field gets a distinct value, several of them negative or fractional, so a swapped, shifted
// or sign-mangled field fails its own row.
QByteArray fixtureBytes()
{
    KvFbFile file;
    file.polarity = -1;
    file.minOff = 100;
    file.maxOff = 2000;
    KvFbRecord r;
    r.ffid = 1001;
    r.channel = -1;
    r.offset = -250;
    r.g_elev = 120;
    r.s_elev = 121;
    r.s_depth = 3;
    r.source_x = 1.5f;
    r.source_y = -2.0f;
    r.group_x = 0.25f;
    r.group_y = 100.0f;
    r.s_line = 12;
    r.s_stat = 345;
    r.g_line = 13;
    r.g_stat = 346;
    r.trace_no = 7;
    r.fb_time = 12.5f;
    r.status = 2;
    r.sr_t = 3;
    r.ref_t = -2;
    r.fbid = 9;
    r.res_one = -1.0f;
    r.res_two = 0.5f;
    file.records.append(r);
    return file.bytes();
}

} // namespace

void TestKvFbFile::headerAndRecord_data()
{
    // Each row is a byte offset into the file and the expected hex there; the width compared is
    // half the hex length.
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("count") << 0 << QByteArray("01000000");
    QTest::newRow("polarity") << 4 << QByteArray("ffffffff");
    QTest::newRow("min offset") << 8 << QByteArray("64000000");
    QTest::newRow("max offset") << 12 << QByteArray("d0070000");
    // Record fields start right after the 16-byte header.
    const int r = 16;
    QTest::newRow("ffid") << r + 0 << QByteArray("e9030000");
    QTest::newRow("channel") << r + 4 << QByteArray("ffffffff");
    QTest::newRow("offset") << r + 8 << QByteArray("06ffffff");
    QTest::newRow("g_elev") << r + 12 << QByteArray("78000000");
    QTest::newRow("s_elev") << r + 16 << QByteArray("79000000");
    QTest::newRow("s_depth") << r + 20 << QByteArray("03000000");
    QTest::newRow("source_x 1.5") << r + 24 << QByteArray("0000c03f");
    QTest::newRow("source_y -2") << r + 28 << QByteArray("000000c0");
    QTest::newRow("group_x 0.25") << r + 32 << QByteArray("0000803e");
    QTest::newRow("group_y 100") << r + 36 << QByteArray("0000c842");
    QTest::newRow("s_line") << r + 40 << QByteArray("0c000000");
    QTest::newRow("s_stat") << r + 44 << QByteArray("59010000");
    QTest::newRow("g_line") << r + 48 << QByteArray("0d000000");
    QTest::newRow("g_stat") << r + 52 << QByteArray("5a010000");
    QTest::newRow("trace_no") << r + 56 << QByteArray("07000000");
    QTest::newRow("fb_time 12.5") << r + 60 << QByteArray("00004841");
    QTest::newRow("status") << r + 64 << QByteArray("02000000");
    // sr_t and ref_t are two 2-byte fields sharing one 4-byte row.
    QTest::newRow("sr_t, ref_t") << r + 68 << QByteArray("0300feff");
    QTest::newRow("fbid") << r + 72 << QByteArray("09000000");
    QTest::newRow("res_one -1") << r + 76 << QByteArray("000080bf");
    QTest::newRow("res_two 0.5") << r + 80 << QByteArray("0000003f");
}

void TestKvFbFile::headerAndRecord()
{
    QFETCH(int, at);
    QFETCH(QByteArray, hex);
    const QByteArray bytes = fixtureBytes();
    // One 16-byte header and one 84-byte record, no trailing bytes.
    QCOMPARE(bytes.size(), 16 + 84);
    QCOMPARE(bytes.mid(at, hex.size() / 2).toHex(), hex);
}

void TestKvFbFile::countsAndTrailingBytes()
{
    // Three records, as the size check below confirms.
    KvFbFile file = KvFbFile::regular(3, 2);
    // fbNum is written as the count word even though there are only three records.
    file.fbNum = 1000;
    file.trailing = QByteArray(50, 'x');
    // The setters take offsets within a record and can be chained; this one edits record 1, so the
    // file offsets below add 16 + 84.
    file.records[1].setFloat(68, 2.0f).set(80, 4, -5);
    const QByteArray bytes = file.bytes();
    // 16 + 3 * 84 + 50 = 318 bytes, the 50 trailing bytes written last.
    QCOMPARE(bytes.size(), 16 + 3 * 84 + 50);
    QCOMPARE(bytes.left(4).toHex(), QByteArray("e8030000"));
    QCOMPARE(bytes.mid(16 + 84 + 68, 4).toHex(), QByteArray("00000040"));
    QCOMPARE(bytes.mid(16 + 84 + 80, 4).toHex(), QByteArray("fbffffff"));
    // regular: FFID 100 + i / 2, trace numbers from 1.
    QCOMPARE(bytes.mid(16 + 2 * 84, 4).toHex(), QByteArray("65000000"));
    // Record 2 is the third, so its trace number at record offset 56 is 3.
    QCOMPARE(bytes.mid(16 + 2 * 84 + 56, 4).toHex(), QByteArray("03000000"));
}

KV_TEST_MAIN(TestKvFbFile)
#include "TestKvFbFile.moc"
