/*
 * Checks KvTraceHeaderDefine's defaults, its binary form and its comparison operators with Qt
 * Test. Each of the WordCount words has a position in pos and a width in bytes, and the
 * scalar_coord_enabled flag comes after them. toByteArray writes that layout and the QByteArray
 * constructor reads it back, so binaryForm checks both directions against one hand-written table
 * per row. Reading stops where the input ends and leaves every later field at zero, which
 * shortFormReadsZeros pins down.
 */
#include "KvTraceHeaderDefine.h"

#include <QTest>

#include "KvTestRegistry.h"

class TestKvTraceHeaderDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void binaryForm_data();
    void binaryForm();
    void shortFormReadsZeros();
    void everyWordCounts();
    void eventTypeIsRegisteredOnce();
};

void TestKvTraceHeaderDefine::defaults()
{
    const KvTraceHeaderDefine d;
    // Expected default positions in word order; by default CoorScalar is the only word two bytes
    // wide rather than four.
    const int pos[] = {9, 13, 37, 41, 45, 49, 73, 77, 81, 85, 181, 185, 189, 193, 71};
    for (int i = 0; i < KvTraceHeaderDefine::WordCount; ++i) {
        QCOMPARE(d.pos[i], pos[i]);
        QCOMPARE(d.bytes[i], i == KvTraceHeaderDefine::CoorScalar ? 2 : 4);
    }
    // 37 appears only at index 2 of the table above, so this also ties Offset to the third word.
    QCOMPARE(d.pos[KvTraceHeaderDefine::Offset], 37);
    QCOMPARE(d.scalar_coord_enabled, false);
}

void TestKvTraceHeaderDefine::binaryForm_data()
{
    QTest::addColumn<KvTraceHeaderDefine>("define");
    QTest::addColumn<QByteArray>("form");
    // Each word's position, then its width; the scalar flag last.
    QTest::newRow("defaults") << KvTraceHeaderDefine()
                              << QByteArray::fromHex(
                                     "00000009 00000004  0000000d 00000004  00000025 00000004 "
                                     "00000029 00000004  0000002d 00000004  00000031 00000004 "
                                     "00000049 00000004  0000004d 00000004  00000051 00000004 "
                                     "00000055 00000004  000000b5 00000004  000000b9 00000004 "
                                     "000000bd 00000004  000000c1 00000004  00000047 00000002 "
                                     "00");
    // Changes one word's position and width, another word's position and the flag, so each kind of
    // field has to land in its own place in the bytes.
    KvTraceHeaderDefine d;
    d.pos[KvTraceHeaderDefine::Offset] = 41;
    d.bytes[KvTraceHeaderDefine::Offset] = 2;
    d.pos[KvTraceHeaderDefine::GroupStat] = 233;
    d.scalar_coord_enabled = true;
    QTest::newRow("offset as a short at 41")
        << d
        << QByteArray::fromHex("00000009 00000004  0000000d 00000004  00000029 00000002 "
                               "00000029 00000004  0000002d 00000004  00000031 00000004 "
                               "00000049 00000004  0000004d 00000004  00000051 00000004 "
                               "00000055 00000004  000000b5 00000004  000000b9 00000004 "
                               "000000bd 00000004  000000e9 00000004  00000047 00000002 "
                               "01");
}

void TestKvTraceHeaderDefine::binaryForm()
{
    QFETCH(KvTraceHeaderDefine, define);
    QFETCH(QByteArray, form);
    // Fifteen words of a 4-byte position and a 4-byte width, plus the one flag byte, give 15 × 8 +
    // 1 = 121 bytes.
    QCOMPARE(form.size(), 121);
    // Compared as hex so that a failure prints readable bytes; the next check reads the table back
    // and relies on operator== covering every field.
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
    QVERIFY(KvTraceHeaderDefine(form) == define);
}

void TestKvTraceHeaderDefine::shortFormReadsZeros()
{
    // Built from no bytes at all: unlike a default object, every position and width comes out as
    // 0, so the reader does not fall back on the defaults.
    const KvTraceHeaderDefine empty{QByteArray()};
    for (int i = 0; i < KvTraceHeaderDefine::WordCount; ++i) {
        QCOMPARE(empty.pos[i], 0);
        QCOMPARE(empty.bytes[i], 0);
    }
    // Twelve bytes cover word 0's position and width and word 1's position; word 1's width is cut
    // off and reads as 0, and so does every later field.
    const KvTraceHeaderDefine cut(KvTraceHeaderDefine().toByteArray().left(12));
    QCOMPARE(cut.pos[0], 9);
    QCOMPARE(cut.bytes[0], 4);
    QCOMPARE(cut.pos[1], 13);
    QCOMPARE(cut.bytes[1], 0);
    QCOMPARE(cut.pos[2], 0);
}

void TestKvTraceHeaderDefine::everyWordCounts()
{
    // Moves or narrows one word at a time against a fresh default, so a word left out of
    // operator!= fails with its index in the message.
    for (int i = 0; i < KvTraceHeaderDefine::WordCount; ++i) {
        KvTraceHeaderDefine moved;
        moved.pos[i] += 1;
        KvTraceHeaderDefine narrowed;
        narrowed.bytes[i] = 1;
        QVERIFY2(moved != KvTraceHeaderDefine(), qPrintable(QStringLiteral("pos %1").arg(i)));
        QVERIFY2(narrowed != KvTraceHeaderDefine(), qPrintable(QStringLiteral("bytes %1").arg(i)));
    }
    KvTraceHeaderDefine scaled;
    scaled.scalar_coord_enabled = true;
    QVERIFY(scaled != KvTraceHeaderDefine());
}

void TestKvTraceHeaderDefine::eventTypeIsRegisteredOnce()
{
    // Asked twice: the second call must return the same value as the first, not a new one.
    QCOMPARE(KvTraceHeaderDefine::eventType(), 2001);
    QCOMPARE(KvTraceHeaderDefine::eventType(), 2001);
}

KV_TEST_MAIN(TestKvTraceHeaderDefine)
#include "TestKvTraceHeaderDefine.moc"
