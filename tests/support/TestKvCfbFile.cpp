/*
 * Checks the byte layout of KvCfbFile against hex written by hand. The layout is a 16-byte header
 * followed by one 12-byte record per entry and then any trailing bytes. The header holds a 4-byte
 * count, two 2-byte words (sample rate and pick polarity) and two 4-byte offsets. Each record is
 * one 4-byte word followed by four 2-byte words.
 */
#include "KvCfbFile.h"
#include "KvTestRegistry.h"

#include <QTest>

// The compact first-break fixture writer, checked against bytes written by hand.
class TestKvCfbFile : public QObject
{
    Q_OBJECT

private slots:
    void layout();
};

void TestKvCfbFile::layout()
{
    KvCfbFile file;
    file.sampleRate = 1000;
    file.pickPol = -1;
    file.absMinOff = 50;
    file.absMaxOff = 3000;
    // Record fields are given in file order, and the negative values check that they are written
    // in two's complement.
    file.records.append({5, 123, 2, -3, 7});
    file.records.append({6, -1, 0, 0, 0});
    const QByteArray bytes = file.bytes();
    // With fbNum left unset, the first word is the record count, 2.
    QCOMPARE(bytes.toHex(), QByteArray("02000000"
                                       "e803"
                                       "ffff"
                                       "32000000"
                                       "b80b0000"
                                       "05000000"
                                       "7b00"
                                       "0200"
                                       "fdff"
                                       "0700"
                                       "06000000"
                                       "ffff"
                                       "0000"
                                       "0000"
                                       "0000"));
    // fbNum, once set, replaces the count word even though it disagrees with the two records.
    file.fbNum = -4;
    file.trailing = "ab";
    QCOMPARE(file.bytes().left(4).toHex(), QByteArray("fcffffff"));
    // The 16-byte header plus 2 records of 12 bytes, plus the 2 trailing bytes appended as given.
    QCOMPARE(file.bytes().size(), 16 + 24 + 2);
}

KV_TEST_MAIN(TestKvCfbFile)
#include "TestKvCfbFile.moc"
