/*
 * Tests SeisLockTransform directly on trace headers held in memory. The cases cover the rounding
 * of stored values, how each trace's scalar word turns words into coordinates and back, the
 * reference point and angle, block sizes and progress percentages for large copies, and the ways a
 * copy between QIODevices can end. Helpers build a two-trace header block and a matching
 * OryxHeaderDef from one Layout, so each data row only supplies word values. Blocks are compared
 * as hex, so a change to any byte is reported.
 */
#include "KvBigEndian.h"
#include "SeisLockTransform.h"

#include <QBuffer>
#include <QTest>

#include <cmath>

#include "KvTestRegistry.h"

// The transform on trace headers written by hand: each row gives the words of two traces and
// the words the transform must leave, with shift (100, -50) and a quarter turn about the
// first source moved by the shift. Every other header byte must stay as it was.

namespace {

using Words = QVector<qint64>; // source x, source y, group x, group y of trace 0, then 1

// 1-based byte positions of the four coordinate words within a 240-byte trace header, and their
// width. The defaults 73, 77, 81 and 85 are the standard SEG-Y places for source x, source y,
// group x and group y.
struct Layout
{
    QVector<int> positions{73, 77, 81, 85};
    int bytes = 4;
};

// 1-based position of the 2-byte coordinate scalar, bytes 71 and 72 of a SEG-Y trace header.
const int ScalarPosition = 71;

// Every byte first gets a repeating pattern from 0xa0 to 0xb6, and then each trace's scalar and
// its four words are written big-endian at their positions minus one, because positions count from
// 1. Since the filler is never zero, a transform that writes outside its words changes bytes that
// the expected block keeps.
QByteArray headers(const Layout &layout, const QVector<int> &scalars, const Words &words)
{
    QByteArray block(2 * 240, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(0xa0 + i % 23);
    for (int t = 0; t < 2; ++t) {
        KvBigEndian::put(block, 240 * t + ScalarPosition - 1, 2, scalars.at(t));
        for (int w = 0; w < 4; ++w)
            KvBigEndian::put(block, 240 * t + layout.positions.at(w) - 1, layout.bytes,
                             words.at(4 * t + w));
    }
    return block;
}

// Describes the same layout to the transform; the rows show that flag 0 leaves the scalar unread
// and flag 1 applies it.
OryxHeaderDef definition(const Layout &layout, int flag)
{
    OryxHeaderDef def;
    const OryxHeaderDef::Word words[] = {OryxHeaderDef::SourceX, OryxHeaderDef::SourceY,
                                         OryxHeaderDef::GroupX, OryxHeaderDef::GroupY};
    for (int w = 0; w < 4; ++w)
        def.setWord(words[w], layout.positions.at(w), layout.bytes);
    def.setScalarFlag(flag);
    return def;
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class TestSeisLockTransform : public QObject
{
    Q_OBJECT

private slots:
    void rounding_data();
    void rounding();
    void scalarCases_data();
    void scalarCases();
    void referencePoint();
    void progress_data();
    void progress();
    void copyEnds_data();
    void copyEnds();
};

void TestSeisLockTransform::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("2.5") << 2.5 << qint64(3);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-2.6") << -2.6 << qint64(-3);
    QTest::newRow("-2.4") << -2.4 << qint64(-2);
    QTest::newRow("2.4999") << 2.4999 << qint64(2);
    QTest::newRow("-0.5") << -0.5 << qint64(0);
    QTest::newRow("-1e-9") << -1e-9 << qint64(0);
    QTest::newRow("0") << 0.0 << qint64(0);
    QTest::newRow("beyond int32") << 3.0e9 + 0.5 << qint64(3000000001LL);
    QTest::newRow("-2147483648.5") << -2147483648.5 << qint64(-2147483648LL);
}

// Besides each row's value, NaN and 1e300 must make roundStored return false.
void TestSeisLockTransform::rounding()
{
    QFETCH(double, value);
    qint64 rounded = 0;
    QVERIFY(SeisLockTransform::roundStored(value, rounded));
    QTEST(rounded, "rounded");
    QVERIFY(!SeisLockTransform::roundStored(std::nan(""), rounded));
    QVERIFY(!SeisLockTransform::roundStored(1e300, rounded));
}

void TestSeisLockTransform::scalarCases_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QVector<int>>("scalars"); // the scalar words of the two traces
    QTest::addColumn<double>("firstX");        // the first source in coordinate units
    QTest::addColumn<double>("firstY");
    QTest::addColumn<Words>("in");
    QTest::addColumn<Words>("out");            // empty: the transform refuses

    // In coordinate units the first source (1000, 2000) moves to (1100, 1950) and stays
    // there; a group 300 east of it ends 300 north of it, one 300 north ends 300 west.
    const Layout standard;
    QTest::newRow("flag off: the words as coordinates, the scalar unread")
        << standard << 0 << QVector<int>{-100, 7} << 1000.0 << 2000.0
        << Words{1000, 2000, 1300, 2000, 1000, 2000, 1000, 2300}
        << Words{1100, 1950, 1100, 2250, 1100, 1950, 800, 1950};
    // The scalar -100 makes the words hundredths. The second trace's group y of 230050 is 2300.5,
    // which shifts to 2250.5 and lies 300.5 north of the reference. The turn puts it 300.5 west,
    // at x 799.5, which is stored back as 79950.
    QTest::newRow("-100: divided, transformed, multiplied")
        << standard << 1 << QVector<int>{-100, -100} << 1000.0 << 2000.0
        << Words{100000, 200000, 130000, 200000, 100000, 200000, 100000, 230050}
        << Words{110000, 195000, 110000, 225000, 110000, 195000, 79950, 195000};
    // A positive scalar multiplies, so words 100 and 200 are coordinates 1000 and 2000, and the
    // reference (1100, 1950) is stored as 110 and 195.
    QTest::newRow("10: multiplied, transformed, divided")
        << standard << 1 << QVector<int>{10, 10} << 1000.0 << 2000.0
        << Words{100, 200, 130, 200, 100, 200, 100, 230}
        << Words{110, 195, 110, 225, 110, 195, 80, 195};
    // Each trace by its own scalar: the same points in other units stay the same points.
    QTest::newRow("0 on the first trace: that trace alone unscaled")
        << standard << 1 << QVector<int>{0, -100} << 1000.0 << 2000.0
        << Words{1000, 2000, 1300, 2000, 100000, 200000, 100000, 230000}
        << Words{1100, 1950, 1100, 2250, 110000, 195000, 80000, 195000};
    QTest::newRow("0 on the second trace: that trace alone unscaled")
        << standard << 1 << QVector<int>{-100, 0} << 1000.0 << 2000.0
        << Words{100000, 200000, 130000, 200000, 1000, 2000, 1000, 2300}
        << Words{110000, 195000, 110000, 225000, 1100, 1950, 800, 1950};
    QTest::newRow("mixed -100 and -10: each trace by its own")
        << standard << 1 << QVector<int>{-100, -10} << 1000.0 << 2000.0
        << Words{100000, 200000, 130000, 200000, 10000, 20000, 10000, 23000}
        << Words{110000, 195000, 110000, 225000, 11000, 19500, 8000, 19500};
    QTest::newRow("mixed -100 and 10: divided, then multiplied")
        << standard << 1 << QVector<int>{-100, 10} << 1000.0 << 2000.0
        << Words{100000, 200000, 130000, 200000, 100, 200, 130, 200}
        << Words{110000, 195000, 110000, 225000, 110, 195, 110, 225};
    // Points at the first source stay exactly at the reference point: 1950 / 20 = 97.5 and
    // -250 / 20 = -12.5 words.
    QTest::newRow("a half rounds up: 97.5 to 98")
        << standard << 1 << QVector<int>{20, 20} << 2000.0 << 2000.0
        << Words{100, 100, 100, 100, 100, 100, 100, 100}
        << Words{105, 98, 105, 98, 105, 98, 105, 98};
    QTest::newRow("a negative half rounds up: -12.5 to -12")
        << standard << 1 << QVector<int>{20, 20} << 2000.0 << -200.0
        << Words{100, -10, 100, -10, 100, -10, 100, -10}
        << Words{105, -12, 105, -12, 105, -12, 105, -12};
    Layout narrow;
    narrow.positions = {181, 185, 189, 193};
    narrow.bytes = 2;
    // Here the words are 2 bytes wide at bytes 181 to 193. The second trace's source (-1000, 2000)
    // lies 2000 west of the first source, so after the turn it sits 2000 south of the reference,
    // at (1100, -50).
    QTest::newRow("2-byte words: read and written at their width")
        << narrow << 0 << QVector<int>{0, 0} << 1000.0 << 2000.0
        << Words{1000, 2000, 1300, 2000, -1000, 2000, 1000, 2300}
        << Words{1100, 1950, 1100, 2250, 1100, -50, 800, 1950};
    // The second trace's group (1000, -32000) lies 34000 south of the first source. The turn puts
    // it 34000 east of the reference, at x 35100, which is past the 32767 a signed 2-byte word
    // holds.
    QTest::newRow("2-byte words: a result beyond 16 bits is refused")
        << narrow << 0 << QVector<int>{0, 0} << 1000.0 << 2000.0
        << Words{1000, 2000, 1300, 2000, 1000, 2000, 1000, -32000} << Words{};
    // Group x 2147483000 lies 2147482000 east of the first source. The turn sends it north to y
    // 1950 + 2147482000, which is past the signed 32-bit limit of 2147483647.
    QTest::newRow("a result beyond 32 bits is refused")
        << standard << 0 << QVector<int>{0, 0} << 1000.0 << 2000.0
        << Words{1000, 2000, 1300, 2000, 1000, 2000, 2147483000, 2000} << Words{};
}

void TestSeisLockTransform::scalarCases()
{
    QFETCH(Layout, layout);
    QFETCH(int, flag);
    QFETCH(QVector<int>, scalars);
    QFETCH(double, firstX);
    QFETCH(double, firstY);
    QFETCH(Words, in);
    QFETCH(Words, out);
    bool fits = false;
    // fits reports whether the reference point fits in a word; every row's first source near
    // (1000, 2000) or (2000, 2000) fits.
    const SeisLockTransform transform(100, -50, 90, float(firstX), float(firstY), fits);
    QVERIFY(fits);
    const OryxHeaderDef def = definition(layout, flag);
    QByteArray block = headers(layout, scalars, in);
    // The stop flag is never raised, so a false return in these rows comes from a refused word.
    const std::atomic<bool> stop{false};
    const bool done = transform.transformTraces(block.data(), 2, 240, def, stop);
    // transformTraces must fail on exactly the rows whose expectation is empty. The block is
    // compared only on success, because a refused block's contents are not specified.
    QCOMPARE(done, !out.isEmpty());
    if (done)
        QCOMPARE(block.toHex(), headers(layout, scalars, out).toHex());
}

void TestSeisLockTransform::referencePoint()
{
    // The sum is taken in single precision and cut toward zero.
    bool fits = false;
    const SeisLockTransform a(3, -3, 45, 16777217.0f, -0.75f, fits);
    QVERIFY(fits);
    QCOMPARE(a.refX(), 16777220); // 16777216 + 3 in floats
    // -0.75 plus -3 is -3.75, which is cut toward zero to -3.
    QCOMPARE(a.refY(), -3);
    const SeisLockTransform c(100, -50, 90, 1000.0f, 2000.0f, fits);
    QCOMPARE(c.refX(), 1100);
    QCOMPARE(c.refY(), 1950);
    // Degrees convert with pi taken as 3.1415927, so the expected value is that exact product.
    QCOMPARE(a.angleRadians(), 45 * 3.1415927 / 180.0);
    // A shift of one million on an x near 2^31 goes past the 32-bit range, so fits becomes false.
    const SeisLockTransform b(1000000, 0, 1, 2147483000.0f, 0.0f, fits);
    QVERIFY(!fits);
    // A default OryxHeaderDef passes. A 4-byte word at byte 239 would end at byte 242, past the
    // 240-byte header, and is rejected; a 2-byte word there ends at byte 240 and is accepted.
    QVERIFY(SeisLockTransform::coordinatesInHeader(OryxHeaderDef()));
    OryxHeaderDef outside;
    outside.setWord(OryxHeaderDef::GroupY, 239, 4);
    QVERIFY(!SeisLockTransform::coordinatesInHeader(outside));
    outside.setWord(OryxHeaderDef::GroupY, 239, 2);
    QVERIFY(SeisLockTransform::coordinatesInHeader(outside));
}

void TestSeisLockTransform::progress_data()
{
    QTest::addColumn<qint64>("traces");
    QTest::addColumn<int>("traceBytes");
    QTest::addColumn<QVector<int>>("percents");
    QTest::newRow("1,000,000 of 4240 bytes: blocks of 253,241")
        << qint64(1000000) << 4240 << QVector<int>{20, 50, 70, 100};
    QTest::newRow("1,000,000 of 241 bytes: one block") << qint64(1000000) << 241
                                                        << QVector<int>{100};
    QTest::newRow("1,000,000 of 10738 bytes: a block under a tenth")
        << qint64(1000000) << 10738 << QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    QTest::newRow("3,000,000 of 1240 bytes: blocks of 865,920")
        << qint64(3000000) << 1240 << QVector<int>{20, 50, 80, 100};
}

void TestSeisLockTransform::progress()
{
    // The lines a large file shows: one after each block whose percentage is new.
    QFETCH(qint64, traces);
    QFETCH(int, traceBytes);
    // Walks a file block by block as a copy would, asks percentAfter for the percentage after each
    // block, and keeps only rises. The rows expect whole tens, so a first block of 253,241 out of
    // 1,000,000 traces, about 25%, reports 20.
    const qint64 perBlock = SeisLockTransform::tracesPerBlock(traceBytes);
    // tracesPerBlock must be the largest count whose bytes stay within BlockBytes: one more trace
    // would go past it.
    QCOMPARE(perBlock * traceBytes <= SeisLockTransform::BlockBytes, true);
    QVERIFY((perBlock + 1) * traceBytes > SeisLockTransform::BlockBytes);
    QVector<int> percents;
    int last = 0;
    for (qint64 start = 0; start < traces; start += perBlock) {
        const int percent =
            SeisLockTransform::percentAfter(qMin(traces, start + perBlock), traces);
        if (percent > last)
            percents << (last = percent);
    }
    QTEST(percents, "percents");
}

void TestSeisLockTransform::copyEnds_data()
{
    // An inputTraces of 1 cuts the input to one header, so reading the second one fails. A false
    // writable opens the output read-only, so every write fails.
    QTest::addColumn<int>("inputTraces");  // traces the input holds of the 2 copied
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("raised");      // the stop is raised before the copy
    QTest::addColumn<qint64>("groupX");    // of the second trace
    QTest::addColumn<int>("end");
    using E = SeisLockTransform::CopyEnd;
    QTest::newRow("done") << 2 << true << false << qint64(1000) << int(E::Done);
    QTest::newRow("a short read") << 1 << true << false << qint64(1000) << int(E::ReadFailed);
    QTest::newRow("a failed write") << 2 << false << false << qint64(1000)
                                    << int(E::WriteFailed);
    // As in scalarCases, group x 2147483000 turns into a y past 32 bits.
    QTest::newRow("a result beyond its word") << 2 << true << false << qint64(2147483000)
                                              << int(E::DoesNotFit);
    QTest::newRow("stopped") << 2 << true << true << qint64(1000) << int(E::Stopped);
}

void TestSeisLockTransform::copyEnds()
{
    QFETCH(int, inputTraces);
    QFETCH(bool, writable);
    QFETCH(bool, raised);
    QFETCH(qint64, groupX);
    const Layout layout;
    // Two traces with the flag off; only the second trace's group x varies between rows.
    QByteArray bytes = headers(layout, {0, 0}, {1000, 2000, 1300, 2000, 1000, 2000, groupX, 2000});
    bytes.truncate(240 * inputTraces);
    QBuffer input(&bytes);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QByteArray written;
    QBuffer output(&written);
    QVERIFY(output.open(writable ? QIODevice::WriteOnly : QIODevice::ReadOnly));
    // Writing to a read-only QBuffer makes Qt emit this warning; declaring it keeps the expected
    // message from failing the test.
    if (!writable)
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    bool fits = false;
    const SeisLockTransform transform(100, -50, 90, 1000.0f, 2000.0f, fits);
    const std::atomic<bool> stop{raised};
    QList<qint64> blocks;
    const SeisLockTransform::CopyEnd end = transform.copyTraces(
        input, output, 2, 240, definition(layout, 0), stop,
        [&blocks](qint64 done) { blocks << done; });
    QTEST(int(end), "end");
    // On success the callback reported once, after both traces, and the output holds the
    // transformed headers. On every other ending nothing was reported and nothing reached the
    // output.
    if (end == SeisLockTransform::CopyEnd::Done) {
        QCOMPARE(blocks, QList<qint64>{2});
        QCOMPARE(written.toHex(),
                 headers(layout, {0, 0}, {1100, 1950, 1100, 2250, 1100, 1950, 1100, 1950})
                     .toHex());
    } else {
        QVERIFY(blocks.isEmpty());
        QVERIFY(written.isEmpty());
    }
}

KV_TEST_MAIN(TestSeisLockTransform)
#include "TestSeisLockTransform.moc"
