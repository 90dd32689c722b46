/*
 * Checks the big-endian SEG-Y bytes that KvSegyFile writes. A file is a 3200-byte text header, a
 * 400-byte binary header, then traces of a 240-byte header each followed by samples in the file's
 * format. The tests cover binary-header words, trace-header words at their 1-based standard
 * positions, sample encodings for each format code, and a truncated last trace.
 */
#include "KvBigEndian.h"
#include "KvSegyFile.h"
#include "KvTestRegistry.h"

#include <QTest>

#include <cmath>

// The fixture writer is what every SEG-Y test stands on, so its bytes are checked by hand here.
class TestKvSegyFile : public QObject
{
    Q_OBJECT

private slots:
    void fileHeaders();
    void traceWords();
    void samples_data();
    void samples();
    void partialTrace();
};

void TestKvSegyFile::fileHeaders()
{
    // The size check below shows two traces of five 2-byte samples, and the format word at 3225
    // reads 3.
    KvSegyFile file = KvSegyFile::regular(3, 2, 5);
    file.interval = 250;
    file.text = "C 1 CLIENT";
    // Extra binary words are {position, bytes, value} with 1-based positions, so 3213 lands at
    // offset 3212.
    file.binaryWords.append({3213, 2, 48});
    const QByteArray bytes = file.bytes();
    QCOMPARE(bytes.size(), 3600 + 2 * (240 + 2 * 5));
    QCOMPARE(bytes.left(10), QByteArray("C 1 CLIENT"));
    // Text shorter than 3200 bytes is padded with spaces: 10 + 3190.
    QCOMPARE(bytes.mid(10, 3190), QByteArray(3190, ' '));
    QCOMPARE(bytes.mid(3212, 2).toHex(), QByteArray("0030"));
    QCOMPARE(bytes.mid(3216, 2).toHex(), QByteArray("00fa"));
    QCOMPARE(bytes.mid(3220, 2).toHex(), QByteArray("0005"));
    QCOMPARE(bytes.mid(3224, 2).toHex(), QByteArray("0003"));
}

void TestKvSegyFile::traceWords()
{
    KvSegyFile file;
    file.format = 5;
    file.traces.append(KvSegyTrace()
                           .ffid(1001)
                           .channel(-1)
                           .offset(-250)
                           .elevations(120, 121, 3)
                           .scalar(-100)
                           .source(123456, 654321)
                           .group(-7, 8)
                           .sourceLineStation(12, 345)
                           .groupLineStation(13, 346)
                           .withSamples({0, 0, 0}));
    const QByteArray trace = file.bytes().mid(3600, 240);
    // Takes the 1-based byte positions that the SEG-Y standard lists and subtracts one to get an
    // offset into the header.
    auto word = [&](int position, int bytes) { return trace.mid(position - 1, bytes).toHex(); };
    QCOMPARE(word(9, 4), QByteArray("000003e9"));
    QCOMPARE(word(13, 4), QByteArray("ffffffff"));
    QCOMPARE(word(37, 4), QByteArray("ffffff06"));
    QCOMPARE(word(41, 4), QByteArray("00000078"));
    QCOMPARE(word(45, 4), QByteArray("00000079"));
    QCOMPARE(word(49, 4), QByteArray("00000003"));
    // The scalar is written at 71, but the coordinates at 73 and 77 are written as given, not
    // scaled by it.
    QCOMPARE(word(71, 2), QByteArray("ff9c"));
    QCOMPARE(word(73, 4), QByteArray("0001e240"));
    QCOMPARE(word(77, 4), QByteArray("0009fbf1"));
    QCOMPARE(word(81, 4), QByteArray("fffffff9"));
    QCOMPARE(word(85, 4), QByteArray("00000008"));
    // Words 115 and 117 hold the sample count and interval; the interval comes from the file,
    // which is left at its default here.
    QCOMPARE(word(115, 2), QByteArray("0003"));
    QCOMPARE(word(117, 2), QByteArray("03e8"));
    QCOMPARE(word(181, 4), QByteArray("0000000c"));
    QCOMPARE(word(185, 4), QByteArray("00000159"));
    QCOMPARE(word(189, 4), QByteArray("0000000d"));
    QCOMPARE(word(193, 4), QByteArray("0000015a"));
}

void TestKvSegyFile::samples_data()
{
    // Each row gives a format code, one sample value and the big-endian bytes it must encode to.
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("IBM 1") << 1 << 1.0 << QByteArray("41100000");
    QTest::newRow("IBM -1") << 1 << -1.0 << QByteArray("c1100000");
    QTest::newRow("IBM 100") << 1 << 100.0 << QByteArray("42640000");
    QTest::newRow("IBM -118.625") << 1 << -118.625 << QByteArray("c276a000");
    QTest::newRow("IBM 0.15625") << 1 << 0.15625 << QByteArray("40280000");
    QTest::newRow("IBM 16") << 1 << 16.0 << QByteArray("42100000");
    QTest::newRow("IBM 0") << 1 << 0.0 << QByteArray("00000000");
    // The IBM edge rows take the smallest representable magnitude, a value below it that becomes
    // zero (keeping the sign when negative), and a value beyond the range that clamps to the
    // largest.
    QTest::newRow("IBM 16^-65, the smallest") << 1 << std::pow(16.0, -65) << QByteArray("00100000");
    QTest::newRow("IBM below its range") << 1 << 1e-80 << QByteArray("00000000");
    QTest::newRow("IBM -1e-90, below its range") << 1 << -1e-90 << QByteArray("80000000");
    QTest::newRow("IBM beyond its range") << 1 << 1e80 << QByteArray("7fffffff");
    QTest::newRow("int32 -2") << 2 << -2.0 << QByteArray("fffffffe");
    QTest::newRow("int16 -2") << 3 << -2.0 << QByteArray("fffe");
    QTest::newRow("int16 32767") << 3 << 32767.0 << QByteArray("7fff");
    QTest::newRow("IEEE 1") << 5 << 1.0 << QByteArray("3f800000");
    QTest::newRow("IEEE -2.5") << 5 << -2.5 << QByteArray("c0200000");
    QTest::newRow("int8 -128") << 8 << -128.0 << QByteArray("80");
    QTest::newRow("int8 127") << 8 << 127.0 << QByteArray("7f");
}

void TestKvSegyFile::samples()
{
    QFETCH(int, format);
    QFETCH(double, value);
    QFETCH(QByteArray, hex);
    KvSegyFile file;
    file.format = format;
    // A second, zero sample makes two samples, so the size check also tests bytesPerSample() for
    // the format.
    file.traces.append(KvSegyTrace().withSamples({value, 0}));
    const QByteArray bytes = file.bytes();
    QCOMPARE(bytes.size(), 3600 + 240 + 2 * KvSegyFile::bytesPerSample(format));
    // The first sample follows the 3600 file-header bytes and the 240-byte trace header, at 3840.
    QCOMPARE(bytes.mid(3840, hex.size() / 2).toHex(), hex);
}

void TestKvSegyFile::partialTrace()
{
    // Each trace is 280 bytes: a 240-byte header plus ten 4-byte samples.
    KvSegyFile file = KvSegyFile::regular(1, 3, 10);
    // Appends a fourth, cut-off trace of 100 bytes.
    file.partialTraceBytes = 100;
    const QByteArray bytes = file.bytes();
    QCOMPARE(bytes.size(), 3600 + 3 * 280 + 100);
    // The cut-off trace starts as a copy of the last whole one.
    QCOMPARE(bytes.mid(3600 + 3 * 280, 100), bytes.mid(3600 + 2 * 280, 100));
    // Header words of the second trace (offset 3600 + 280): the word at offset 8 is 1, and the one
    // at offset 12 is 2.
    QCOMPARE(KvBigEndian::get(bytes, 3600 + 280 + 8, 4), quint64(1));
    QCOMPARE(KvBigEndian::get(bytes, 3600 + 280 + 12, 4), quint64(2));
}

KV_TEST_MAIN(TestKvSegyFile)
#include "TestKvSegyFile.moc"
