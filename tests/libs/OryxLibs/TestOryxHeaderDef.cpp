/*
 * Tests OryxHeaderDef, which maps each Word to a 1-based byte position and a width in a 240-byte
 * header. It reads and writes big-endian, sign-extended words there and assembles fbRec and
 * recHeader records from a header. The tests cover the default layout and building one from a
 * pointer table. They also cover how reads and writes behave at the header's bounds, splitting a
 * station into line and station by a divisor, and coordinate scaling switched by the scalar flag.
 * Each data-driven pair has a _data slot that adds rows and a slot that fetches them.
 */
#include "KvTestRegistry.h"
#include "OryxHeaderDef.h"

#include <QTest>

#include <climits>

using Word = OryxHeaderDef::Word;
// Registers Word with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(OryxHeaderDef::Word)

class TestOryxHeaderDef : public QObject
{
    Q_OBJECT

private slots:
    void standardLayout();
    void fromTable();
    void readWord_data();
    void readWord();
    void writeWord_data();
    void writeWord();
    void lineAndStation_data();
    void lineAndStation();
    void coordinateScalar_data();
    void coordinateScalar();
    void fbRecordFields();
};

namespace {

// A 240-byte header with hand-written bytes at 1-based positions.
QByteArray header(const QList<QPair<int, QByteArray>> &words)
{
    // Starts from 240 zero bytes; each hex word is placed at position - 1 because positions are
    // 1-based, and replace keeps the length at 240.
    QByteArray h(240, '\0');
    for (const auto &word : words) {
        const QByteArray bytes = QByteArray::fromHex(word.second);
        h.replace(word.first - 1, bytes.size(), bytes);
    }
    return h;
}

} // namespace

void TestOryxHeaderDef::standardLayout()
{
    // Expected default position and width for each Word, in enum order; the last entry is the
    // 2-byte word at 71 that the coordinateScalar test writes the scalar into.
    const int expected[OryxHeaderDef::WordCount][2] = {
        {9, 4},   {13, 4},  {37, 4},  {41, 4},  {45, 4},  {49, 4},  {73, 4}, {77, 4},
        {81, 4},  {85, 4},  {181, 4}, {185, 4}, {189, 4}, {193, 4}, {71, 2},
    };
    const OryxHeaderDef def;
    for (int w = 0; w < OryxHeaderDef::WordCount; ++w) {
        QCOMPARE(def.position(Word(w)), expected[w][0]);
        QCOMPARE(def.bytes(Word(w)), expected[w][1]);
    }
    // Flag 0 leaves coordinates unscaled, as the "flag off" row of coordinateScalar shows.
    QCOMPARE(def.scalarFlag(), 0);
}

void TestOryxHeaderDef::fromTable()
{
    // fromTable takes 16 pointers to [position, width] pairs; here positions are 100 + w and
    // widths alternate 4, 2, 4, 2.
    int pairs[16][2];
    int *table[16];
    for (int w = 0; w < 16; ++w) {
        pairs[w][0] = 100 + w;
        pairs[w][1] = w % 2 ? 2 : 4;
        table[w] = pairs[w];
    }
    // Row 15's first element is read as the scalar flag, so fromTable must report 1.
    pairs[15][0] = 1;
    const OryxHeaderDef def = OryxHeaderDef::fromTable(table);
    for (int w = 0; w < OryxHeaderDef::WordCount; ++w) {
        QCOMPARE(def.position(Word(w)), 100 + w);
        QCOMPARE(def.bytes(Word(w)), w % 2 ? 2 : 4);
    }
    QCOMPARE(def.scalarFlag(), 1);
    // A null table falls back to the standard layout, where the FFID word sits at 9.
    QCOMPARE(OryxHeaderDef::fromTable(nullptr).position(OryxHeaderDef::Ffid), 9);
}

void TestOryxHeaderDef::readWord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    // Reads are big-endian and sign-extended: ffff at width 2 gives -1, 8000 gives -32768 and 7fff
    // stays 32767.
    QTest::newRow("16-bit all ones") << QByteArray("ffff") << 71 << 2 << -1;
    QTest::newRow("16-bit 7fff") << QByteArray("7fff") << 71 << 2 << 32767;
    QTest::newRow("16-bit 8000") << QByteArray("8000") << 71 << 2 << -32768;
    QTest::newRow("32-bit top bit") << QByteArray("80000000") << 9 << 4 << INT_MIN;
    QTest::newRow("32-bit all ones") << QByteArray("ffffffff") << 9 << 4 << -1;
    QTest::newRow("32-bit order") << QByteArray("12345678") << 9 << 4 << 0x12345678;
    // Any width other than 4 reads two bytes: fffe gives -2, and at width 0 the byte 01 followed
    // by a header zero gives 0x0100.
    QTest::newRow("width 3 is 16-bit") << QByteArray("fffe") << 9 << 3 << -2;
    QTest::newRow("first byte") << QByteArray("0102") << 1 << 2 << 0x0102;
    // 239 and 237 are the last positions where a 2-byte and a 4-byte word still fit inside 240
    // bytes.
    QTest::newRow("last 16-bit") << QByteArray("0203") << 239 << 2 << 0x0203;
    QTest::newRow("last 32-bit") << QByteArray("01020304") << 237 << 4 << 0x01020304;
    // At 238 a 4-byte word would end one byte past the header, so the read gives 0 rather than a
    // partial value.
    QTest::newRow("32-bit past end") << QByteArray("010203") << 238 << 4 << 0;
    QTest::newRow("16-bit past end") << QByteArray("01") << 240 << 2 << 0;
    QTest::newRow("width 0 is 16-bit") << QByteArray("01") << 1 << 0 << 0x0100;
}

void TestOryxHeaderDef::readWord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, position);
    QFETCH(int, width);
    QFETCH(int, expected);
    const QByteArray h = header({{position, bytes}});
    QCOMPARE(OryxHeaderDef::readWord(h.constData(), position, width), expected);
    // Positions that do not address the header read as 0 and never touch memory around it.
    for (int outside : {0, -1, -1000, 241, 1000, INT_MIN, INT_MAX})
        QCOMPARE(OryxHeaderDef::readWord(h.constData(), outside, width), 0);
}

void TestOryxHeaderDef::writeWord_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected"); // hex at the position, empty: nothing written
    // Writes are big-endian two's complement: -2 at width 4 becomes fffffffe.
    QTest::newRow("32-bit") << 9 << 4 << -2 << QByteArray("fffffffe");
    QTest::newRow("16-bit") << 71 << 2 << -100 << QByteArray("ff9c");
    // Width 2 keeps only the low 16 bits: 0x12345 is stored as 2345.
    QTest::newRow("16-bit keeps low bits") << 115 << 2 << 0x12345 << QByteArray("2345");
    QTest::newRow("last 32-bit") << 237 << 4 << 0x01020304 << QByteArray("01020304");
    // Each of the out-of-range rows must make writeWord return false and leave every byte, guards
    // included, unchanged.
    QTest::newRow("32-bit past end") << 238 << 4 << 1 << QByteArray();
    QTest::newRow("16-bit past end") << 240 << 2 << 1 << QByteArray();
    QTest::newRow("position 0") << 0 << 2 << 1 << QByteArray();
    QTest::newRow("negative") << -3 << 4 << 1 << QByteArray();
}

void TestOryxHeaderDef::writeWord()
{
    QFETCH(int, position);
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    // Guard bytes on both sides show that nothing outside the header is written.
    QByteArray buffer(8 + 240 + 8, '\x5a');
    // The header starts 8 bytes into the buffer, so 0x5a guard bytes sit on both sides of its 240
    // bytes.
    char *h = buffer.data() + 8;
    std::fill(h, h + 240, '\0');
    const QByteArray before = buffer;
    // writeWord returns true only when it wrote, which the rows mark with a non-empty expected
    // value.
    QCOMPARE(OryxHeaderDef::writeWord(h, position, width, value), !expected.isEmpty());
    if (expected.isEmpty()) {
        QCOMPARE(buffer, before);
        return;
    }
    // The header's byte for position p is at buffer offset 8 + p - 1; expected.size() / 2 is the
    // byte count, since each byte is two hex digits.
    QCOMPARE(buffer.mid(8 + position - 1, expected.size() / 2).toHex(), expected);
    // Reading back sign-extends a 16-bit word, so 0x12345 written at width 2 reads as 0x2345 and
    // -100 reads as -100.
    QCOMPARE(OryxHeaderDef::readWord(h, position, width), width == 4 ? value : qint16(value));
}

void TestOryxHeaderDef::lineAndStation_data()
{
    QTest::addColumn<int>("linePosition");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("expectedLine");
    QTest::addColumn<int>("expectedStation");
    // Stations are written at 185 and 193 in every row; only where the line word points changes.
    QTest::newRow("line word") << 181 << 345 << 12 << 12 << 345;
    QTest::newRow("divisor") << 1000 << 12345 << 0 << 12 << 345;
    QTest::newRow("divisor, negative") << 1000 << -12345 << 0 << -12 << -345;
    // 241 is the first position beyond the header, so it already divides: 482 / 241 is 2,
    // remainder 0.
    QTest::newRow("divisor 241") << 241 << 482 << 0 << 2 << 0;
    QTest::newRow("no line word") << 0 << 12345 << 99 << 1 << 12345;
    QTest::newRow("negative position") << -7 << 12345 << 99 << 1 << 12345;
    // 238 lies inside the header but a 4-byte word does not fit, so the line reads 0 as readWord
    // does, and the station is not divided.
    QTest::newRow("line word past end") << 238 << 345 << 99 << 0 << 345;
}

void TestOryxHeaderDef::lineAndStation()
{
    QFETCH(int, linePosition);
    QFETCH(int, station);
    QFETCH(int, line);
    QFETCH(int, expectedLine);
    QFETCH(int, expectedStation);
    QByteArray h(240, '\0');
    OryxHeaderDef::writeWord(h.data(), 185, 4, station);
    OryxHeaderDef::writeWord(h.data(), 193, 4, station);
    // Writes the line only where a 4-byte word fits; other rows leave those bytes zero.
    if (linePosition >= 1 && linePosition <= 237)
        OryxHeaderDef::writeWord(h.data(), linePosition, 4, line);
    OryxHeaderDef def;
    // Source and group lines share one position, and the station words keep their default
    // positions.
    def.setWord(OryxHeaderDef::SourceLine, linePosition, 4);
    def.setWord(OryxHeaderDef::GroupLine, linePosition, 4);
    const fbRec rec = def.fbRecord(h.constData());
    QCOMPARE(rec.s_line, expectedLine);
    QCOMPARE(rec.s_stat, expectedStation);
    QCOMPARE(rec.g_line, expectedLine);
    QCOMPARE(rec.g_stat, expectedStation);
    // receiver() must agree with fbRecord on the group line and station.
    const recHeader receiver = def.receiver(h.constData());
    QCOMPARE(receiver.g_line, expectedLine);
    QCOMPARE(receiver.g_stat, expectedStation);
}

void TestOryxHeaderDef::coordinateScalar_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("scalar");
    QTest::addColumn<float>("expected"); // of a coordinate word 123456
    // With flag 1, a negative scalar divides and a positive one multiplies: 123456 / 100 gives
    // 1234.56.
    QTest::newRow("divide by 100") << 1 << -100 << 1234.56f;
    QTest::newRow("multiply by 10") << 1 << 10 << 1234560.0f;
    // Scalars 0, 1 and -1 all leave the value unchanged.
    QTest::newRow("scalar 0 means none") << 1 << 0 << 123456.0f;
    QTest::newRow("scalar 1") << 1 << 1 << 123456.0f;
    QTest::newRow("scalar -1") << 1 << -1 << 123456.0f;
    // -32768 divides by 32768; the expected value is computed in double, then narrowed to float.
    QTest::newRow("most negative") << 1 << -32768 << float(123456.0 / 32768.0);
    QTest::newRow("flag off") << 0 << -100 << 123456.0f;
    // Only flag 1 turns scaling on; 2 behaves like 0.
    QTest::newRow("flag 2 is off") << 2 << -100 << 123456.0f;
}

void TestOryxHeaderDef::coordinateScalar()
{
    QFETCH(int, flag);
    QFETCH(int, scalar);
    QFETCH(float, expected);
    QByteArray h(240, '\0');
    // The four coordinate words of the standard layout all get the same value, so each field must
    // scale identically.
    for (int position : {73, 77, 81, 85})
        OryxHeaderDef::writeWord(h.data(), position, 4, 123456);
    // The scalar is a 2-byte word at 71 in the standard layout.
    OryxHeaderDef::writeWord(h.data(), 71, 2, scalar);
    OryxHeaderDef def;
    def.setScalarFlag(flag);
    const fbRec rec = def.fbRecord(h.constData());
    QCOMPARE(rec.source_x, expected);
    QCOMPARE(rec.source_y, expected);
    QCOMPARE(rec.group_x, expected);
    QCOMPARE(rec.group_y, expected);
    const recHeader receiver = def.receiver(h.constData());
    QCOMPARE(receiver.group_x, expected);
    QCOMPARE(receiver.group_y, expected);
}

void TestOryxHeaderDef::fbRecordFields()
{
    // Every word at its own position and width, as a user might define them.
    const QByteArray h = header({
        {1, "000003e9"},   // ffid 1001
        {5, "0030"},       // channel 48 (2 bytes)
        {21, "fffffc18"},  // offset -1000
        {25, "0064"},      // group elevation 100 (2 bytes)
        {29, "000000c8"},  // source elevation 200
        {33, "00000005"},  // source depth 5
        {41, "ffffffe7"},  // source x -25
        {45, "00000032"},  // source y 50
        {49, "0000004b"},  // group x 75
        {53, "ffffff9c"},  // group y -100
        {57, "fff6"},      // coordinate scalar -10 (2 bytes)
        {61, "00000007"},  // source line 7
        {65, "00000011"},  // source station 17
        {69, "00003039"},  // group station 12345 (line by divisor 1000)
    });
    OryxHeaderDef def;
    const int words[OryxHeaderDef::WordCount][2] = {
        {1, 4},  {5, 2},  {21, 4}, {25, 2}, {29, 4}, {33, 4},    {41, 4}, {45, 4},
        {49, 4}, {53, 4}, {61, 4}, {65, 4}, {1000, 4}, {69, 4}, {57, 2},
    };
    for (int w = 0; w < OryxHeaderDef::WordCount; ++w)
        def.setWord(Word(w), words[w][0], words[w][1]);
    // With scaling on, the scalar -10 divides each coordinate: -25 becomes -2.5 and 75 becomes
    // 7.5.
    def.setScalarFlag(1);

    const fbRec rec = def.fbRecord(h.constData());
    QCOMPARE(rec.ffid, 1001);
    QCOMPARE(rec.channel, 48);
    QCOMPARE(rec.offset, -1000);
    QCOMPARE(rec.g_elev, 100);
    QCOMPARE(rec.s_elev, 200);
    QCOMPARE(rec.s_depth, 5);
    QCOMPARE(rec.source_x, -2.5f);
    QCOMPARE(rec.source_y, 5.0f);
    QCOMPARE(rec.group_x, 7.5f);
    QCOMPARE(rec.group_y, -10.0f);
    QCOMPARE(rec.s_line, 7);
    QCOMPARE(rec.s_stat, 17);
    QCOMPARE(rec.g_line, 12);
    QCOMPARE(rec.g_stat, 345);
    // Fields with no header word stay zero.
    QCOMPARE(rec.trace_no, 0);
    QCOMPARE(rec.pick_t, 0.0f);
    QCOMPARE(rec.status, 0);

    const recHeader receiver = def.receiver(h.constData());
    QCOMPARE(receiver.g_line, 12);
    QCOMPARE(receiver.g_stat, 345);
    QCOMPARE(receiver.group_x, 7.5f);
    QCOMPARE(receiver.group_y, -10.0f);
    QCOMPARE(receiver.g_elev, 100);
}

KV_TEST_MAIN(TestOryxHeaderDef)
#include "TestOryxHeaderDef.moc"
