/*
 * Tests the 84-byte first-break record and its 16-byte file header. KvFBRecord::write and read
 * convert between a KvFBDefine and little-endian bytes at fixed offsets. identity, ffid and status
 * read fields straight from a raw record. recordCount and recordPosition turn file sizes into
 * record indices. KvFbRecord builds raw records field by field, so each test can start from known
 * bytes, decode them, encode them again and compare the hex.
 */
#include "KvFBRecord.h"
#include "KvFbFile.h"
#include "KvLittleEndian.h"

#include <QTest>

#include <climits>
#include <limits>

#include "KvTestRegistry.h"

class TestKvFBRecord : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFileLayout();
    void readsEveryField();
    void unchangedRecordWritesTheSameBytes_data();
    void unchangedRecordWritesTheSameBytes();
    void coordinatesComeFromTheFloatMembers();
    void traceNumbersAreStoredFromOne();
    void identityHoldsFourWords();
    void header();
    void recordCount_data();
    void recordCount();
};

namespace {

// Each field gets its own value, so a field read from the wrong offset shows up as a mismatch; the
// stored trace_no of 42 reads back as 41.
KvFbRecord sample()
{
    KvFbRecord r;
    r.ffid = 1001;
    r.channel = 12;
    r.offset = -250;
    r.g_elev = 301;
    r.s_elev = 302;
    r.s_depth = 3;
    r.source_x = 1000.25f;
    r.source_y = -2000.5f;
    r.group_x = 0.75f;
    r.group_y = 1e6f;
    r.s_line = 7;
    r.s_stat = 1005;
    r.g_line = 8;
    r.g_stat = 2003;
    r.trace_no = 42;
    r.fb_time = 123.5f;
    r.status = 2;
    r.sr_t = -7;
    r.ref_t = 300;
    r.fbid = 99;
    r.res_one = 0.5f;
    r.res_two = -0.25f;
    return r;
}

} // namespace

void TestKvFBRecord::writesTheFileLayout()
{
    KvFBDefine fb;
    fb.trace_id.ffid = 1;
    fb.trace_id.channel_no = 2;
    fb.trace_id.offset = -3;
    fb.trace_id.group_elev = 4;
    fb.trace_id.source_elev = 5;
    fb.trace_id.source_depth = 6;
    fb.source_x = 1.0f;
    fb.source_y = -2.0f;
    fb.group_x = 0.5f;
    fb.group_y = 100.0f;
    fb.trace_id.source_line = 11;
    fb.trace_id.source_stat = 12;
    fb.trace_id.group_line = 13;
    fb.trace_id.group_stat = 14;
    // A trace number of 0 in memory is written as 1 at offset 56, as the expected bytes show.
    fb.trace_id.trace_no = 0;
    fb.fb_time = 0.25f;
    fb.status = 3;
    fb.sr_t = -2;
    // 258 is 0x0102 and is written as the bytes 02 01; fbid 0x01020304 becomes 04 03 02 01, which
    // confirms little-endian order.
    fb.ref_t = 258;
    fb.fbid = 0x01020304;
    fb.res_one = 1.5f;
    // Negative zero keeps its sign bit and is written as 00000080.
    fb.res_two = -0.0f;
    // The buffer is prefilled with 'x', so any byte that write skips would show in the hex
    // comparison.
    QByteArray bytes(84, 'x');
    KvFBRecord::write(fb, bytes.data());
    // Offset, then the little-endian bytes written there.
    const QVector<QPair<int, QByteArray>> expected{
        {0, "01000000"},  {4, "02000000"},  {8, "fdffffff"},  {12, "04000000"},
        {16, "05000000"}, {20, "06000000"}, {24, "0000803f"}, {28, "000000c0"},
        {32, "0000003f"}, {36, "0000c842"}, {40, "0b000000"}, {44, "0c000000"},
        {48, "0d000000"}, {52, "0e000000"}, {56, "01000000"}, {60, "0000803e"},
        {64, "03000000"}, {68, "feff"},     {70, "0201"},     {72, "04030201"},
        {76, "0000c03f"}, {80, "00000080"},
    };
    QByteArray hex;
    for (const auto &field : expected)
        hex += field.second;
    QCOMPARE(bytes.toHex(), hex);
}

void TestKvFBRecord::readsEveryField()
{
    const KvFbRecord r = sample();
    KvFBDefine fb;
    // read never sets coor_scalar, so this marker must still be 99 afterwards.
    fb.trace_id.coor_scalar = 99;
    KvFBRecord::read(r.bytes().constData(), fb);
    const KvTraceIdHeader &id = fb.trace_id;
    QCOMPARE(id.ffid, 1001);
    QCOMPARE(id.channel_no, 12);
    QCOMPARE(id.offset, -250);
    QCOMPARE(id.group_elev, 301);
    QCOMPARE(id.source_elev, 302);
    QCOMPARE(id.source_depth, 3);
    // The integer coordinate members in trace_id hold the raw bit patterns of the floats, not
    // converted numbers.
    QCOMPARE(quint32(id.source_x), KvLittleEndian::floatBits(1000.25f));
    QCOMPARE(quint32(id.source_y), KvLittleEndian::floatBits(-2000.5f));
    QCOMPARE(quint32(id.group_x), KvLittleEndian::floatBits(0.75f));
    QCOMPARE(quint32(id.group_y), KvLittleEndian::floatBits(1e6f));
    QCOMPARE(id.source_line, 7);
    QCOMPARE(id.source_stat, 1005);
    QCOMPARE(id.group_line, 8);
    QCOMPARE(id.group_stat, 2003);
    QCOMPARE(id.coor_scalar, 99);
    QCOMPARE(id.trace_no, 41);
    QCOMPARE(fb.source_x, 1000.25f);
    QCOMPARE(fb.source_y, -2000.5f);
    QCOMPARE(fb.group_x, 0.75f);
    QCOMPARE(fb.group_y, 1e6f);
    QCOMPARE(fb.fb_time, 123.5f);
    QCOMPARE(fb.status, 2);
    QCOMPARE(fb.sr_t, qint16(-7));
    QCOMPARE(fb.ref_t, qint16(300));
    QCOMPARE(fb.fbid, 99);
    QCOMPARE(fb.res_one, 0.5f);
    QCOMPARE(fb.res_two, -0.25f);
}

void TestKvFBRecord::unchangedRecordWritesTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("sample") << sample().bytes();
    // Edge values placed at their offsets: NaN at fb_time (60), negative zero at source_x (24),
    // INT_MIN as the stored trace number (56) and 0x8000 in the two-byte sr_t (68).
    KvFbRecord odd = sample();
    odd.setFloat(60, std::numeric_limits<float>::quiet_NaN())
        .setFloat(24, -0.0f)
        .set(56, 4, INT_MIN)
        .set(68, 2, 0x8000);
    QTest::newRow("NaN, -0, smallest trace number") << odd.bytes();
    QTest::newRow("all ones") << QByteArray(84, char(0xff));
}

// Decoding and then encoding must give back every input byte exactly, including the NaN payload
// and the all-ones record.
void TestKvFBRecord::unchangedRecordWritesTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    KvFBDefine fb;
    KvFBRecord::read(bytes.constData(), fb);
    QByteArray written(84, '\0');
    KvFBRecord::write(fb, written.data());
    QCOMPARE(written.toHex(), bytes.toHex());
}

void TestKvFBRecord::coordinatesComeFromTheFloatMembers()
{
    const QByteArray bytes = sample().bytes();
    KvFBDefine fb;
    KvFBRecord::read(bytes.constData(), fb);
    // Changing the integer copy has no effect on the output, because write takes coordinates from
    // the float members.
    fb.trace_id.source_x = 12345;
    QByteArray written(84, '\0');
    KvFBRecord::write(fb, written.data());
    QCOMPARE(written, bytes);
    fb.source_x = -1.0f;
    KvFBRecord::write(fb, written.data());
    QCOMPARE(written.mid(24, 4).toHex(), QByteArray("000080bf"));
    // Only bytes 24 to 27 change; every other byte is the same as the original record.
    QCOMPARE(written.left(24) + written.mid(28), bytes.left(24) + bytes.mid(28));
}

void TestKvFBRecord::traceNumbersAreStoredFromOne()
{
    KvFbRecord r;
    r.trace_no = 1;
    KvFBDefine fb;
    KvFBRecord::read(r.bytes().constData(), fb);
    // A stored 1 decodes to trace number 0.
    QCOMPARE(fb.trace_id.trace_no, 0);
    QByteArray written(84, '\0');
    KvFBRecord::write(fb, written.data());
    QCOMPARE(written.mid(56, 4).toHex(), QByteArray("01000000"));
}

void TestKvFBRecord::identityHoldsFourWords()
{
    // identity fills only ffid, channel_no, offset and trace_no, which is why the expected value
    // sets just those four and keeps the rest default.
    const KvTraceIdHeader id = KvFBRecord::identity(sample().bytes().constData());
    KvTraceIdHeader expected;
    expected.ffid = 1001;
    expected.channel_no = 12;
    expected.offset = -250;
    expected.trace_no = 41;
    QCOMPARE(id, expected);
    QCOMPARE(KvFBRecord::ffid(sample().bytes().constData()), 1001);
    QCOMPARE(KvFBRecord::status(sample().bytes().constData()), 2);
}

void TestKvFBRecord::header()
{
    // Four little-endian int32 values: 5, -1, -100 (9cffffff) and 10000 (0x2710).
    const QByteArray bytes = QByteArray::fromHex("05000000ffffffff9cffffff10270000");
    const KvFBHeader header = KvFBRecord::readHeader(bytes.constData());
    QCOMPARE(header.fbNum, 5);
    QCOMPARE(header.polarity, -1);
    QCOMPARE(header.minOff, -100);
    QCOMPARE(header.maxOff, 10000);
    QByteArray written(16, '\0');
    KvFBRecord::writeHeader(header, written.data());
    QCOMPARE(written, bytes);
    KvFBHeader other = header;
    QVERIFY(other == header);
    other.maxOff = 1;
    QVERIFY(other != header);
}

void TestKvFBRecord::recordCount_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << qint64(0) << 0;
    QTest::newRow("15 bytes") << qint64(15) << 0;
    QTest::newRow("header only") << qint64(16) << 0;
    QTest::newRow("83 bytes of a record") << qint64(16 + 83) << 0;
    // Calculation: (16 + 252 + 50 - 16) / 84 = 3 whole records, and the 50 extra bytes are
    // dropped.
    QTest::newRow("3 records and 50 bytes") << qint64(16 + 84 * 3 + 50) << 3;
    // The count is clamped to INT_MAX instead of overflowing.
    QTest::newRow("beyond int") << qint64(16) + 84 * (qint64(INT_MAX) + 5) << INT_MAX;
}

void TestKvFBRecord::recordCount()
{
    QFETCH(qint64, size);
    QFETCH(int, count);
    QCOMPARE(KvFBRecord::recordCount(size), count);
    // For a count of 3 the last record starts at 16 + 84 * 2 = 184; the clamped INT_MAX row is
    // skipped.
    if (count > 0 && count < INT_MAX)
        QCOMPARE(KvFBRecord::recordPosition(count - 1), qint64(16 + 84 * (count - 1)));
}

KV_TEST_MAIN(TestKvFBRecord)
#include "TestKvFBRecord.moc"
