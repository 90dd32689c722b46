/*
 * Checks the little-endian bytes written by KvY3DFile. A file is a 64-byte header of sixteen
 * 4-byte words, then a 12-byte coordinate record per trace (index, x and y as floats), then all
 * samples. One test checks the header and a coordinate record. A table-driven test checks how the
 * samples are ordered under each sampleOrder code.
 */
#include "KvLittleEndian.h"
#include "KvTestRegistry.h"
#include "KvY3DFile.h"

#include <QTest>

// The Y3D fixture writer, checked against bytes written by hand.
class TestKvY3DFile : public QObject
{
    Q_OBJECT

private slots:
    void headerAndCoordinates();
    void sampleOrders_data();
    void sampleOrders();
};

void TestKvY3DFile::headerAndCoordinates()
{
    // 2 x 3 = 6 traces of 4 samples, each sample 2 bytes under sampleCode 3: 64 + 72 + 48 = 184
    // bytes.
    KvY3DFile file = KvY3DFile::regular(2, 3, 4);
    file.sampleCode = 3;
    file.sampleInterval = 2000;
    file.extra2 = -1;
    const QByteArray bytes = file.bytes();
    QCOMPARE(bytes.size(), 64 + 12 * 6 + 6 * 4 * 2);
    // The fields set above land in header words 3 (interval), 4 to 6 (dimensions), 9 (sampleCode)
    // and 10 (extra2).
    QCOMPARE(bytes.left(64).toHex(), QByteArray("01000000"
                                                "00000000"
                                                "00000000"
                                                "d0070000"
                                                "02000000"
                                                "03000000"
                                                "04000000"
                                                "00000000"
                                                "00000000"
                                                "03000000"
                                                "ffffffff"
                                                "00000000"
                                                "00000000"
                                                "00000000"
                                                "00000000"
                                                "00000000"));
    // Record 1: index 1, x 100.5, y -1.
    QCOMPARE(bytes.mid(64 + 12, 12).toHex(), QByteArray("01000000"
                                                    "0000c942"
                                                    "000080bf"));
}

void TestKvY3DFile::sampleOrders_data()
{
    // Each row gives an order code and the expected sample bytes after the coordinate records.
    QTest::addColumn<int>("order");
    QTest::addColumn<QByteArray>("hex");
    // 2 inlines x 2 crosslines x 2 samples, int8: (i, j, s) = 100 i + 10 j + s, odd s negated.
    QTest::newRow("inline order") << 0 << QByteArray("00ff" "0af5" "649b" "6e91");
    // Inline order steps the crossline before the inline; crossline order steps the inline first;
    // slice order writes all first samples and then all second ones. With 100 i + 10 j + s, the
    // pattern starts 0, 10 for inline order but 0, 100 for crossline order.
    QTest::newRow("crossline order") << 1 << QByteArray("00ff" "649b" "0af5" "6e91");
    QTest::newRow("slice order") << 2 << QByteArray("000a646e" "fff59b91");
}

void TestKvY3DFile::sampleOrders()
{
    QFETCH(int, order);
    QFETCH(QByteArray, hex);
    KvY3DFile file = KvY3DFile::regular(2, 2, 2);
    file.sampleCode = 8;
    file.sampleOrder = order;
    // Skips the 64-byte header and the four 12-byte coordinate records, leaving eight 1-byte
    // samples.
    QCOMPARE(file.bytes().mid(64 + 4 * 12).toHex(), hex);
}

KV_TEST_MAIN(TestKvY3DFile)
#include "TestKvY3DFile.moc"
