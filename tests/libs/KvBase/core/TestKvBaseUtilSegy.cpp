/*
 * Checks the SEG-Y helpers: the text for each sample format code and its translation, the decoding
 * of IBM hexadecimal floats, the 16- and 32-bit byte swaps, and the digit count of an integer.
 * cleanup returns the translator to English, so the Chinese case cannot change the texts that
 * later cases expect.
 */
#include "KvBaseUtil.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QTest>

#include <climits>
#include <cmath>

#include "KvTestRegistry.h"

class TestKvBaseUtilSegy : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void formatTexts_data();
    void formatTexts();
    void formatTextsAreTranslated();
    void ibmBitsGiveTheirValue_data();
    void ibmBitsGiveTheirValue();
    void swapsReverseTheBytes();
    void precisionCountsDigits_data();
    void precisionCountsDigits();
};

void TestKvBaseUtilSegy::cleanup()
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvBaseUtilSegy::formatTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QString ibm = QStringLiteral("4-byte IBM floating-point");
    // Codes 0 and below get the IBM float text, the same as code 1.
    QTest::newRow("-3") << -3 << ibm;
    QTest::newRow("0") << 0 << ibm;
    QTest::newRow("1") << 1 << ibm;
    QTest::newRow("2") << 2 << "4-byte, two's complement integer";
    QTest::newRow("3") << 3 << "2-byte, two's complement integer";
    QTest::newRow("4") << 4 << "4-byte fixed-point with gain (obsolete)";
    QTest::newRow("5") << 5 << "4-byte IEEE floating-point";
    QTest::newRow("6") << 6 << "Not currently used";
    QTest::newRow("7") << 7 << "Not currently used";
    QTest::newRow("8") << 8 << "1-byte, two's complement integer";
    // Codes above 8 have no text and give an empty string.
    QTest::newRow("9") << 9 << QString();
    QTest::newRow("32767") << 32767 << QString();
}

void TestKvBaseUtilSegy::formatTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(KvBaseUtil::segyFormatInfo(short(code)), text);
}

void TestKvBaseUtilSegy::formatTextsAreTranslated()
{
    // The translations are loaded from KV_BIN_DIR before the language is switched, so the Chinese
    // text can be found.
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QCOMPARE(KvBaseUtil::segyFormatInfo(5), QStringLiteral("4 字节 IEEE 浮点数"));
}

void TestKvBaseUtilSegy::ibmBitsGiveTheirValue_data()
{
    QTest::addColumn<uint>("bits");
    QTest::addColumn<double>("value");
    // sign | exponent (excess 64, base 16) | 24-bit fraction
    QTest::newRow("1.0: 0 | 65 | 2^20") << 0x41100000u << 1.0;
    // 0x76 is 118, so the fraction is 118 / 256. Multiplying by 16^2 = 256 gives 118, which the
    // sign bit negates.
    QTest::newRow("-118.0: 1 | 66 | 118 * 2^16") << 0xC2760000u << -118.0;
    QTest::newRow("100.0") << 0x42640000u << 100.0;
    // Exponent 64 means 16^0, and 0x280000 / 2^24 = 40 / 256 = 0.15625.
    QTest::newRow("0.15625: 0 | 64 | 0x280000") << 0x40280000u << 0.15625;
    QTest::newRow("all zero") << 0x00000000u << 0.0;
    // A set sign with a zero fraction still gives 0.
    QTest::newRow("negative zero") << 0x80000000u << 0.0;
    // Exponent 127 means 16^63 = 2^252, times the full fraction 1 − 2^-24.
    QTest::newRow("largest") << 0x7FFFFFFFu << (1.0 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 252);
    QTest::newRow("smallest normal") << 0x00100000u << std::ldexp(1.0, -260);
    // Exponent 0 means 16^-64 = 2^-256, and the lowest fraction bit is worth 2^-24, giving 2^-280.
    // An unnormalised fraction is kept, not turned into zero.
    QTest::newRow("smallest") << 0x00000001u << std::ldexp(1.0, -280);
    QTest::newRow("-smallest") << 0x80000001u << -std::ldexp(1.0, -280);
    // 2^252 times 2^-24 is 2^228.
    QTest::newRow("largest exponent, fraction 1") << 0x7F000001u << std::ldexp(1.0, 228);
}

void TestKvBaseUtilSegy::ibmBitsGiveTheirValue()
{
    QFETCH(uint, bits);
    QFETCH(double, value);
    QCOMPARE(KvBaseUtil::ibm2num(bits), value);
}

void TestKvBaseUtilSegy::swapsReverseTheBytes()
{
    QCOMPARE(KvBaseUtil::swap_int32(0x01020304), 0x04030201);
    // Bytes with the top bit set, at either end, must move without sign extension: 0xFF000080
    // becomes 0x800000FF.
    QCOMPARE(uint(KvBaseUtil::swap_int32(int(0xFF000080u))), 0x800000FFu);
    QCOMPARE(KvBaseUtil::swap_int16(0x0102), short(0x0201));
    QCOMPARE(ushort(KvBaseUtil::swap_int16(short(0xFF00))), ushort(0x00FF));
}

void TestKvBaseUtilSegy::precisionCountsDigits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("digits");
    // 0 counts as one digit, and a minus sign is not counted.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("9") << 9 << 1;
    QTest::newRow("10") << 10 << 2;
    QTest::newRow("-100") << -100 << 3;
    QTest::newRow("-9") << -9 << 1;
    QTest::newRow("largest") << INT_MAX << 10;
    // INT_MIN has ten digits, although its magnitude, 2147483648, does not fit in an int.
    QTest::newRow("smallest") << INT_MIN << 10;
}

void TestKvBaseUtilSegy::precisionCountsDigits()
{
    QFETCH(int, value);
    QFETCH(int, digits);
    QCOMPARE(KvBaseUtil::precision(value), digits);
}

KV_TEST_MAIN(TestKvBaseUtilSegy)
#include "TestKvBaseUtilSegy.moc"
