/*
 * Checks KvTraceHeaderReader against hand-built 240-byte big-endian trace headers. readWord is
 * called directly with a written word, a 1-based read position and a width. This covers sign
 * extension, the 16-bit read for widths other than 4, and reads that fall off either end of the
 * header. identity() is checked two ways. First, a definition puts every word at its own place.
 * Second, the line positions either point at a header word or, when past the header, divide the
 * station number into a line and a station.
 */
#include "KvBigEndian.h"
#include "KvTraceHeaderReader.h"

#include <QTest>

#include <climits>
#include <cstring>

#include "KvTestRegistry.h"

class TestKvTraceHeaderReader : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void identityTakesEveryWordOfTheDefinition();
    void lineWords_data();
    void lineWords();
};

namespace {

// A 240-byte header holding `bytes` (hex) at a 1-based position.
QByteArray header(int position, const QByteArray &hex)
{
    QByteArray bytes(240, '\0');
    const QByteArray word = QByteArray::fromHex(hex);
    // position - 1 turns the 1-based header position into the byte offset, so position 1 writes
    // from the first byte.
    bytes.replace(position - 1, word.size(), word);
    return bytes;
}

} // namespace

void TestKvTraceHeaderReader::words_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("value");
    // Columns: written is where hex is placed, position and bytes are what readWord is asked for,
    // and value is the signed result. FF FE reads as -2, so 16-bit words are sign-extended.
    QTest::newRow("16-bit FF FE") << 9 << QByteArray("fffe") << 9 << 2 << -2;
    QTest::newRow("16-bit all ones") << 9 << QByteArray("ffff") << 9 << 2 << -1;
    QTest::newRow("32-bit top bit") << 9 << QByteArray("80000000") << 9 << 4 << INT_MIN;
    QTest::newRow("32-bit") << 37 << QByteArray("fffff448") << 37 << 4 << -3000;
    // Any width other than 4 reads two bytes, so width 1 and width 3 both yield 0x0102 from 01 02
    // 03.
    QTest::newRow("1 byte reads 16 bits") << 9 << QByteArray("0102") << 9 << 1 << 0x0102;
    QTest::newRow("3 bytes read 16 bits") << 9 << QByteArray("010203") << 9 << 3 << 0x0102;
    QTest::newRow("last 4 bytes") << 237 << QByteArray("00000007") << 237 << 4 << 7;
    QTest::newRow("last 2 bytes") << 239 << QByteArray("0007") << 239 << 2 << 7;
    // A 4-byte read at 238 would need bytes 238 to 241 of a 240-byte header, so it yields 0 rather
    // than the 01 bytes written at 237.
    QTest::newRow("4 bytes past the end") << 237 << QByteArray("01010101") << 238 << 4 << 0;
    QTest::newRow("2 bytes past the end") << 239 << QByteArray("0101") << 240 << 2 << 0;
    // Positions are 1-based, so 0 and anything below it also read as 0.
    QTest::newRow("position 0") << 1 << QByteArray("01010101") << 0 << 4 << 0;
    QTest::newRow("negative position") << 1 << QByteArray("01010101") << -5 << 2 << 0;
    QTest::newRow("far beyond") << 1 << QByteArray("01010101") << 100000 << 4 << 0;
}

void TestKvTraceHeaderReader::words()
{
    QFETCH(int, written);
    QFETCH(QByteArray, hex);
    QFETCH(int, position);
    QFETCH(int, bytes);
    QFETCH(int, value);
    QCOMPARE(KvTraceHeaderReader::readWord(header(written, hex).constData(), position, bytes),
             value);
}

void TestKvTraceHeaderReader::identityTakesEveryWordOfTheDefinition()
{
    KvTraceHeaderDefine define;
    // Each word somewhere of its own, half of them 16-bit.
    const int positions[] = {1, 5, 7, 11, 15, 17, 21, 25, 27, 31, 35, 39, 43, 47, 51};
    // Fifteen entries, one per definition word; a width of 2 marks a 16-bit word.
    const int widths[] = {4, 2, 4, 4, 2, 4, 4, 2, 4, 4, 4, 4, 4, 4, 2};
    QByteArray bytes(240, '\0');
    for (int w = 0; w < KvTraceHeaderDefine::WordCount; ++w) {
        define.pos[w] = positions[w];
        define.bytes[w] = widths[w];
        // Word w holds -(w + 1) * 3, so word 0 is -3 and word 6 is -21; these small values fit in
        // 16 bits, so the 2-byte words still read back sign-extended.
        KvBigEndian::put(bytes, positions[w] - 1, widths[w] == 4 ? 4 : 2, -(w + 1) * 3);
    }
    // The scalar is always 16 bits, whatever the definition says.
    define.bytes[KvTraceHeaderDefine::CoorScalar] = 4;
    define.scalar_coord_enabled = true;
    const KvTraceIdHeader id = KvTraceHeaderReader(define).identity(bytes.constData());
    qint32 words[16];
    // The check below treats the identity header as a run of qint32 fields whose first WordCount
    // follow the definition's word order.
    std::memcpy(words, &id, sizeof words);
    for (int w = 0; w < KvTraceHeaderDefine::WordCount; ++w)
        QCOMPARE(words[w], -(w + 1) * 3);
    // No scalar is applied to the coordinates, and trace_no is the caller's.
    QCOMPARE(id.source_x, -21);
    QCOMPARE(id.trace_no, 0);
}

void TestKvTraceHeaderReader::lineWords_data()
{
    QTest::addColumn<int>("linePosition");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("stationOut");
    // Columns: linePosition is given to both line words (the group line reads 189 in the first
    // row), station is written at 185 and 193, and line and stationOut are what the reader yields.
    // At 181 the line is read as written (77).
    QTest::newRow("read at 181") << 181 << 12034 << 77 << 12034;
    QTest::newRow("position 0: line 1") << 0 << 12034 << 1 << 12034;
    QTest::newRow("negative position: line 1") << -3 << 12034 << 1 << 12034;
    QTest::newRow("divisor 1000") << 1000 << 12034 << 12 << 34;
    QTest::newRow("divisor 1000, 12345") << 1000 << 12345 << 12 << 345;
    // Division truncates toward zero, so -12345 gives -12 and -345 rather than -13 and 655.
    QTest::newRow("divisor 1000, negative") << 1000 << -12345 << -12 << -345;
    QTest::newRow("divisor 241") << 241 << 482 << 2 << 0;
}

void TestKvTraceHeaderReader::lineWords()
{
    QFETCH(int, linePosition);
    QFETCH(int, station);
    QFETCH(int, line);
    QFETCH(int, stationOut);
    QByteArray bytes(240, '\0');
    // Offsets 180, 184, 188 and 192 are header positions 181, 185, 189 and 193. Only the line
    // positions are changed below, so the stations are read from where the default definition puts
    // them.
    KvBigEndian::put(bytes, 180, 4, 77);
    KvBigEndian::put(bytes, 184, 4, station);
    KvBigEndian::put(bytes, 188, 4, 78);
    KvBigEndian::put(bytes, 192, 4, station);
    KvTraceHeaderDefine define;
    define.pos[KvTraceHeaderDefine::SourceLine] = linePosition;
    define.pos[KvTraceHeaderDefine::GroupLine] = linePosition == 181 ? 189 : linePosition;
    const KvTraceIdHeader id = KvTraceHeaderReader(define).identity(bytes.constData());
    QCOMPARE(id.source_line, line);
    QCOMPARE(id.source_stat, stationOut);
    QCOMPARE(id.group_line, linePosition == 181 ? 78 : line);
    QCOMPARE(id.group_stat, stationOut);
}

KV_TEST_MAIN(TestKvTraceHeaderReader)
#include "TestKvTraceHeaderReader.moc"
