/*
 * Tests the codec that converts SEG-Y samples to and from float. It covers format code sizes and
 * readability, IBM/IEEE conversion both ways, bulk decoding, decoding with a step and factor, and
 * encoding with saturation. IBM decoding is checked against referenceIbmToIeee, a shift-by-shift
 * conversion defined here. That check runs word by word, and again over a million random words
 * decoded in irregular runs from an unaligned buffer. Values travel as raw bit patterns through
 * bitsOf and floatOf, so signed zeros, NaN and denormals compare exactly. Byte input is built
 * big-endian by bigEndian or from hex text.
 */
#include "KvTestRegistry.h"
#include "OryxSampleCodec.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

class TestOryxSampleCodec : public QObject
{
    Q_OBJECT

private slots:
    void formatCodes_data();
    void formatCodes();
    void ibmToIeee_data();
    void ibmToIeee();
    void ibmBulkMatchesReference();
    void ieeeToIbm_data();
    void ieeeToIbm();
    void decodeIntegersAndIeee_data();
    void decodeIntegersAndIeee();
    void decodeStepAndFactor_data();
    void decodeStepAndFactor();
    void encode_data();
    void encode();
};

namespace {

// IBM to IEEE exactly as the conversion is defined, one shift at a time: the reference the
// library's loop-free decoder must equal bit for bit.
quint32 referenceIbmToIeee(quint32 w)
{
    // IBM single: sign bit, 7-bit base-16 exponent, 24-bit fraction; s, e and f split them.
    const quint32 s = w >> 31;
    const qint32 e = qint32((w >> 24) & 0x7f);
    // Shifting by 8 moves the fraction into the top 24 bits of a 32-bit word, so normalisation can
    // look at bit 31.
    quint32 f = (w & 0xffffff) << 8;
    // A zero fraction is zero whatever the exponent, and only the sign survives.
    if (f == 0)
        return s << 31;
    // Example 1.0 = 0x41100000: e = 65 gives 130. Three shifts bring 0x10000000 to bit 31 and
    // leave 127, IEEE's biased exponent for 1.0.
    qint32 exponent = 4 * e - 130;
    // The loop ends because f is known to be nonzero; each left shift halves the weight, so the
    // exponent drops by one.
    while (!(f & 0x80000000u)) {
        f <<= 1;
        --exponent;
    }
    // Too small for a normal float: shifting right by -exponent keeps the leading one as an
    // explicit fraction bit. Past 24 shifts nothing remains and the result is a signed zero.
    // Dropped bits are truncated, not rounded.
    if (exponent <= 0) {
        f = exponent < -24 ? 0 : f >> -exponent;
        exponent = 0;
    } else if (exponent >= 255) {
        f = 0;
        exponent = 255;
    } else {
        // A normal float stores no leading one, so it is shifted out before packing.
        f <<= 1;
    }
    // f >> 9 keeps the top 23 bits as the IEEE fraction and truncates the rest.
    return s << 31 | quint32(exponent) << 23 | f >> 9;
}

float floatOf(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

quint32 bitsOf(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Most significant byte first, four bytes per word, the order in which decode and encode expect
// IBM and IEEE words.
QByteArray bigEndian(const QVector<quint32> &words)
{
    QByteArray out;
    for (quint32 w : words) {
        out.append(char(w >> 24));
        out.append(char(w >> 16));
        out.append(char(w >> 8));
        out.append(char(w));
    }
    return out;
}

} // namespace

void TestOryxSampleCodec::formatCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("readable");
    // Only codes 1, 3, 5 and 8 are expected readable; the rest report a size or 0 but are not
    // readable.
    QTest::newRow("1 IBM") << 1 << 4 << true;
    QTest::newRow("2 int32") << 2 << 4 << false;
    QTest::newRow("3 int16") << 3 << 2 << true;
    QTest::newRow("4 fixed point") << 4 << 4 << false;
    QTest::newRow("5 IEEE") << 5 << 4 << true;
    QTest::newRow("6 IEEE double") << 6 << 8 << false;
    QTest::newRow("7 int24") << 7 << 3 << false;
    QTest::newRow("8 int8") << 8 << 1 << true;
    QTest::newRow("0") << 0 << 0 << false;
    QTest::newRow("9 int64") << 9 << 8 << false;
    QTest::newRow("10 uint32") << 10 << 4 << false;
    QTest::newRow("11 uint16") << 11 << 2 << false;
    QTest::newRow("12 uint64") << 12 << 8 << false;
    QTest::newRow("13") << 13 << 0 << false;
    QTest::newRow("14") << 14 << 0 << false;
    QTest::newRow("15 uint24") << 15 << 3 << false;
    QTest::newRow("16 uint8") << 16 << 1 << false;
    QTest::newRow("17") << 17 << 0 << false;
    QTest::newRow("-1") << -1 << 0 << false;
}

void TestOryxSampleCodec::formatCodes()
{
    QFETCH(int, code);
    QFETCH(int, bytes);
    QFETCH(bool, readable);
    QCOMPARE(OryxSampleCodec::bytesPerSample(code), bytes);
    QCOMPARE(OryxSampleCodec::isReadable(code), readable);
}

void TestOryxSampleCodec::ibmToIeee_data()
{
    QTest::addColumn<quint32>("ibm");
    QTest::addColumn<quint32>("ieee");
    QTest::newRow("1.0") << 0x41100000u << 0x3f800000u;
    QTest::newRow("-1.0") << 0xc1100000u << 0xbf800000u;
    QTest::newRow("100.0") << 0x42640000u << 0x42c80000u;
    QTest::newRow("-118.625") << 0xc276a000u << 0xc2ed4000u;
    QTest::newRow("+0") << 0x00000000u << 0x00000000u;
    QTest::newRow("-0") << 0x80000000u << 0x80000000u;
    // 0x7f000000 has the largest exponent but no fraction, so it gives +0, not infinity.
    QTest::newRow("zero fraction, any exponent") << 0x7f000000u << 0x00000000u;
    // Fraction 0x080000 is 1/32 with exponent 16^0; its leading zero nibble must be normalised
    // away.
    QTest::newRow("unnormalised 0.03125") << 0x40080000u << 0x3d000000u;
    QTest::newRow("full fraction") << 0x41ffffffu << 0x417fffffu;
    QTest::newRow("largest float") << 0x60ffffffu << 0x7f7fffffu;
    // Exponent 97 with fraction 1/16 is 2^-4 × 2^132 = 2^128, just past the float range.
    QTest::newRow("2^128 overflows") << 0x61100000u << 0x7f800000u;
    QTest::newRow("exponent 7f") << 0x7f100000u << 0x7f800000u;
    QTest::newRow("exponent 7f, negative") << 0xff000001u << 0xff800000u;
    QTest::newRow("largest IBM") << 0x7fffffffu << 0x7f800000u;
    // Exponent 33 with fraction 1/16 is 2^-124 × 2^-4 = 2^-128, a denormal with fraction bit 21
    // set.
    QTest::newRow("denormal 2^-128") << 0x21100000u << 0x00200000u;
    // Exponent 27 with fraction 1/2 is 2^-148 × 2^-1 = 2^-149, the least positive float.
    QTest::newRow("smallest denormal") << 0x1b800000u << 0x00000001u;
    QTest::newRow("below smallest, truncated") << 0x1b7fffffu << 0x00000000u;
    QTest::newRow("negative denormal") << 0xa1100000u << 0x80200000u;
    QTest::newRow("underflow to +0") << 0x00100000u << 0x00000000u;
    QTest::newRow("underflow to -0") << 0x80100000u << 0x80000000u;
    QTest::newRow("smallest IBM") << 0x00000001u << 0x00000000u;
}

void TestOryxSampleCodec::ibmToIeee()
{
    QFETCH(quint32, ibm);
    QFETCH(quint32, ieee);
    // Three routes must agree on each word: the reference, the single-word conversion, and decode
    // with code 1 from big-endian bytes.
    QCOMPARE(referenceIbmToIeee(ibm), ieee);
    QCOMPARE(OryxSampleCodec::ibmToIeee(ibm), ieee);
    const QByteArray bytes = bigEndian({ibm});
    float decoded = 0;
    OryxSampleCodec::decode(bytes.constData(), 1, &decoded, 1);
    QCOMPARE(bitsOf(decoded), ieee);
}

void TestOryxSampleCodec::ibmBulkMatchesReference()
{
    // Every sign and exponent with fractions around each normalisation step, then random words,
    // decoded in runs of odd lengths from an odd address so that every code path is crossed.
    QVector<quint32> words;
    // Fractions at each nibble boundary make normalisation shift by every count from 0 to 23, and
    // every top byte sets each sign and exponent.
    const quint32 fractions[] = {0x0,      0x1,      0xf,      0x10,     0xff,     0x100,
                                 0xfff,    0x1000,   0xffff,   0x10000,  0xfffff,  0x100000,
                                 0x7fffff, 0x800000, 0xffffff, 0x123456, 0x0abcde, 0x000fed};
    for (quint32 top = 0; top < 256; ++top) {
        for (quint32 fraction : fractions)
            words.append(top << 24 | fraction);
    }
    // A fixed seed makes the random words, and any failure, the same on each run.
    QRandomGenerator random(20240611);
    for (int i = 0; i < 1 << 20; ++i)
        words.append(random.generate());
    // The leading space byte leaves every word at an odd address, so decode must not assume
    // alignment.
    const QByteArray bytes = ' ' + bigEndian(words);

    QVector<float> decoded(words.size());
    // Runs go 1, 14, 27 … and wrap by modulo 97, giving lengths from 13 to 109 after the first.
    for (int at = 0, run = 1; at < words.size(); at += run, run = run % 97 + 13) {
        // The last run is clipped to the words left.
        const int n = qMin(run, words.size() - at);
        OryxSampleCodec::decode(bytes.constData() + 1 + 4 * at, 1, decoded.data() + at, n);
    }
    for (int i = 0; i < words.size(); ++i) {
        if (bitsOf(decoded[i]) != referenceIbmToIeee(words[i]))
            QFAIL(qPrintable(QStringLiteral("IBM word %1 decodes to %2, expected %3")
                                 .arg(words[i], 8, 16, QLatin1Char('0'))
                                 .arg(bitsOf(decoded[i]), 8, 16, QLatin1Char('0'))
                                 .arg(referenceIbmToIeee(words[i]), 8, 16, QLatin1Char('0'))));
    }
}

void TestOryxSampleCodec::ieeeToIbm_data()
{
    QTest::addColumn<quint32>("ieee");
    QTest::addColumn<quint32>("ibm");
    QTest::newRow("1.0") << bitsOf(1.0f) << 0x41100000u;
    QTest::newRow("-1.0") << bitsOf(-1.0f) << 0xc1100000u;
    QTest::newRow("0.15625") << bitsOf(0.15625f) << 0x40280000u;
    QTest::newRow("100.0") << bitsOf(100.0f) << 0x42640000u;
    QTest::newRow("-118.625") << bitsOf(-118.625f) << 0xc276a000u;
    QTest::newRow("+0") << 0x00000000u << 0x00000000u;
    QTest::newRow("-0 keeps its sign") << 0x80000000u << 0x80000000u;
    // 1 + 2^-23 needs 24 bits after the point, but IBM's 1.0 = 0x100000 × 16 has three leading
    // zero bits, so the last bit is dropped.
    QTest::newRow("surplus bits truncated") << 0x3f800001u << 0x41100000u;
    QTest::newRow("largest float") << 0x7f7fffffu << 0x60ffffffu;
    // 2^-126 becomes 16^-31 × 1/4: exponent 0x21, fraction 0x400000.
    QTest::newRow("smallest normal") << 0x00800000u << 0x21400000u;
    QTest::newRow("denormal by value") << 0x00400000u << 0x21200000u;
    QTest::newRow("negative denormal") << 0x80400000u << 0xa1200000u;
    // Infinities map to the largest IBM magnitude, keeping the sign; NaN becomes +0 below.
    QTest::newRow("+inf to largest") << 0x7f800000u << 0x7fffffffu;
    QTest::newRow("-inf to largest") << 0xff800000u << 0xffffffffu;
    QTest::newRow("NaN to 0") << 0x7fc00000u << 0x00000000u;
}

void TestOryxSampleCodec::ieeeToIbm()
{
    QFETCH(quint32, ieee);
    QFETCH(quint32, ibm);
    QCOMPARE(OryxSampleCodec::ieeeToIbm(ieee), ibm);
    char bytes[4];
    const float value = floatOf(ieee);
    // Encoding with code 1 must write the same IBM word, most significant byte first.
    OryxSampleCodec::encode(&value, 1, 1, bytes);
    QCOMPARE(QByteArray(bytes, 4), bigEndian({ibm}));
    // Every finite float survives the round trip within IBM's truncation (3 bits at most).
    if (std::isfinite(value) && std::fabs(value) >= std::numeric_limits<float>::min()) {
        const float back = floatOf(OryxSampleCodec::ibmToIeee(ibm));
        // A normalised IBM fraction has at most three leading zero bits, leaving at least 21
        // significant bits. Truncation therefore loses less than 2^-20 of the value.
        QVERIFY(std::fabs(back - value) <= std::fabs(value) * 0x1p-20f);
        // Truncation goes towards zero, so the magnitude never grows.
        QVERIFY(std::fabs(back) <= std::fabs(value));
    }
}

void TestOryxSampleCodec::decodeIntegersAndIeee_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QVector<float>>("expected");
    QTest::newRow("int16") << 3 << QByteArray("fffe 7fff 8000 0001")
                           << QVector<float>{-2, 32767, -32768, 1};
    QTest::newRow("int8") << 8 << QByteArray("80 7f ff 01") << QVector<float>{-128, 127, -1, 1};
    // IEEE words are read big-endian; 00000001 is the least denormal and ff800000 is minus
    // infinity.
    QTest::newRow("IEEE") << 5 << QByteArray("3f800000 c0200000 00000001 ff800000")
                          << QVector<float>{1.0f, -2.5f, floatOf(1), -INFINITY};
    // Codes 2 and 9 are not readable, yet the rows expect one signed byte per sample from them.
    QTest::newRow("code 2 read as int8") << 2 << QByteArray("fe 02") << QVector<float>{-2, 2};
    QTest::newRow("code 9 read as int8") << 9 << QByteArray("fe 02") << QVector<float>{-2, 2};
}

void TestOryxSampleCodec::decodeIntegersAndIeee()
{
    QFETCH(int, code);
    QFETCH(QByteArray, hex);
    QFETCH(QVector<float>, expected);
    const QByteArray bytes = QByteArray::fromHex(hex);
    QVector<float> decoded(expected.size());
    OryxSampleCodec::decode(bytes.constData(), code, decoded.data(), decoded.size());
    QCOMPARE(decoded, expected);
}

void TestOryxSampleCodec::decodeStepAndFactor_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("factor");
    QTest::addColumn<QVector<float>>("expected");
    QTest::newRow("IBM, factor 2") << 1 << QByteArray("41100000 42640000") << 1 << 2
                                   << QVector<float>{2, 200};
    QTest::newRow("IEEE, every other") << 5 << QByteArray("3f800000 00000000 40000000") << 2 << 1
                                       << QVector<float>{1, 2};
    // 32767 × 70000 = 2293690000 is past the int32 range; the row expects the full product rounded
    // to float, not a wrapped value.
    QTest::newRow("int16, integer product") << 3 << QByteArray("7fff 8000") << 1 << 70000
                                            << QVector<float>{2293690000.0f, -2293760000.0f};
    // Step 3 takes bytes 1, 4 and 7, and factor -1 negates each.
    QTest::newRow("int8, step 3, factor -1") << 8 << QByteArray("01 02 03 04 05 06 07") << 3 << -1
                                             << QVector<float>{-1, -4, -7};
}

void TestOryxSampleCodec::decodeStepAndFactor()
{
    QFETCH(int, code);
    QFETCH(QByteArray, hex);
    QFETCH(int, step);
    QFETCH(int, factor);
    QFETCH(QVector<float>, expected);
    const QByteArray bytes = QByteArray::fromHex(hex);
    QVector<float> decoded(expected.size());
    OryxSampleCodec::decode(bytes.constData(), code, decoded.data(), decoded.size(), step, factor);
    QCOMPARE(decoded, expected);
    // A step below 1 decodes nothing rather than looping for ever.
    QVector<float> untouched(2, 7.0f);
    // A step of 0 must leave the output untouched.
    OryxSampleCodec::decode(bytes.constData(), code, untouched.data(), 2, 0, factor);
    QCOMPARE(untouched, QVector<float>(2, 7.0f));
}

void TestOryxSampleCodec::encode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("hex");
    // Integer codes clamp to the type's range, truncate towards zero, send infinities to the ends
    // and NaN to 0.
    QTest::newRow("int8 300 saturates") << 8 << 300.0f << QByteArray("7f");
    QTest::newRow("int8 -300 saturates") << 8 << -300.0f << QByteArray("80");
    QTest::newRow("int8 -1.7 truncates") << 8 << -1.7f << QByteArray("ff");
    QTest::newRow("int8 127.9") << 8 << 127.9f << QByteArray("7f");
    // -128.5 truncates to -128, inside the range, so it is written as is.
    QTest::newRow("int8 -128.5") << 8 << -128.5f << QByteArray("80");
    QTest::newRow("int8 +inf") << 8 << INFINITY << QByteArray("7f");
    QTest::newRow("int8 NaN") << 8 << NAN << QByteArray("00");
    QTest::newRow("int16 40000 saturates") << 3 << 40000.0f << QByteArray("7fff");
    QTest::newRow("int16 -40000 saturates") << 3 << -40000.0f << QByteArray("8000");
    QTest::newRow("int16 -2") << 3 << -2.0f << QByteArray("fffe");
    QTest::newRow("int16 -2.5 truncates") << 3 << -2.5f << QByteArray("fffe");
    QTest::newRow("int16 -inf") << 3 << -INFINITY << QByteArray("8000");
    QTest::newRow("IEEE -2.5") << 5 << -2.5f << QByteArray("c0200000");
    QTest::newRow("IBM 0.15625") << 1 << 0.15625f << QByteArray("40280000");
}

void TestOryxSampleCodec::encode()
{
    QFETCH(int, code);
    QFETCH(float, value);
    QFETCH(QByteArray, hex);
    // The buffer holds exactly as many bytes as the expected hex, one sample's worth.
    QByteArray bytes(hex.size() / 2, '\0');
    OryxSampleCodec::encode(&value, 1, code, bytes.data());
    QCOMPARE(bytes.toHex(), hex);
}

KV_TEST_MAIN(TestOryxSampleCodec)
#include "TestOryxSampleCodec.moc"
