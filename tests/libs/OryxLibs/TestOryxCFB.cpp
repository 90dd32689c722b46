/*
 * Tests the compact first-break reader OryxCFB on files built by KvCfbFile, a 16-byte header
 * followed by 12-byte records. Each case writes its bytes through open(), which drops the old
 * reader, rewrites and reopens m_file, and builds a fresh reader on it. The cases check the header
 * fields and the records, a file with no records, a polarity word passed on unchanged,
 * multi-record reads that stay within both the vector and the file, and damaged files. A damaged
 * file must report itself invalid while still serving the whole records it holds.
 */
#include "KvCfbFile.h"
#include "KvTestRegistry.h"
#include "OryxCFB.h"
#include "OryxReaderFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

class TestOryxCFB : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerAndRecords();
    void noRecords();
    void polarity_data();
    void polarity();
    void multiReadStaysInsideVectorAndFile();
    void badFiles_data();
    void badFiles();

private:
    void open(const QByteArray &bytes);

    QTemporaryDir m_dir;
    QFile m_file;
    std::unique_ptr<OryxCFB> m_cfb;
};

namespace {

KvCfbFile threePicks()
{
    KvCfbFile file;
    file.sampleRate = 1000;
    file.pickPol = 1;
    file.absMinOff = 50;
    file.absMaxOff = 3000;
    // Fields run trIndex, pickTime, status, srT, refT, in the order headerAndRecords checks them.
    // The third record uses the qint16 extremes 32767 and -32768 so that a width or sign mistake
    // shows.
    file.records = {{0, 120, 1, 3, -4}, {1, -7, 2, 0, 0}, {5, 32767, -1, -32768, 9}};
    return file;
}

} // namespace

void TestOryxCFB::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxCFB::open(const QByteArray &bytes)
{
    // The reader is released before m_file is rewritten and reopened, so it is never left on the
    // old contents.
    m_cfb.reset();
    QVERIFY(OryxReaderFixtures::writeAndOpen(
        m_file, m_dir.filePath(QStringLiteral("picks.cfb")), bytes));
    m_cfb.reset(new OryxCFB(&m_file));
}

void TestOryxCFB::headerAndRecords()
{
    open(threePicks().bytes());
    QVERIFY(m_cfb->isValid());
    // 16 header bytes plus 3 records of 12 bytes gives 52.
    QCOMPARE(m_cfb->fileSize(), qint64(16 + 3 * 12));
    QCOMPARE(m_cfb->fbNum(), 3);
    QCOMPARE(m_cfb->sampleRate(), short(1000));
    QCOMPARE(m_cfb->pickPol16Int(), short(1));
    QCOMPARE(m_cfb->absMinOff(), 50);
    QCOMPARE(m_cfb->absMaxOff(), 3000);
    const cfbRec last = m_cfb->getOneCFBRec(2);
    QCOMPARE(last.trIndex, 5);
    QCOMPARE(last.pickTime, qint16(32767));
    QCOMPARE(last.status, qint16(-1));
    QCOMPARE(last.srT, qint16(-32768));
    QCOMPARE(last.refT, qint16(9));
    QCOMPARE(m_cfb->getOneCFBRec(1).pickTime, qint16(-7));
}

void TestOryxCFB::noRecords()
{
    KvCfbFile file;
    open(file.bytes());
    QVERIFY(m_cfb->isValid());
    QCOMPARE(m_cfb->fileSize(), qint64(16));
    QCOMPARE(m_cfb->fbNum(), 0);
    // Index 0 is past the end of an empty file, so a zeroed record comes back.
    QCOMPARE(m_cfb->getOneCFBRec(0).trIndex, 0);
}

void TestOryxCFB::polarity_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("0 is negative") << 0;
    QTest::newRow("-1 is negative") << -1;
    QTest::newRow("1 is positive") << 1;
    QTest::newRow("7 is positive") << 7;
}

void TestOryxCFB::polarity()
{
    // The reader hands the word on as stored; below 1 means negative to its users.
    QFETCH(int, stored);
    KvCfbFile file;
    file.pickPol = qint16(stored);
    open(file.bytes());
    QCOMPARE(int(m_cfb->pickPol16Int()), stored);
    QCOMPARE(m_cfb->pickPol16Int() < 1, stored < 1);
}

void TestOryxCFB::multiReadStaysInsideVectorAndFile()
{
    open(threePicks().bytes());
    QVector<cfbRec> out(3);
    // Records 1 and 2 land in out[0] and out[1]; out[2] keeps its default.
    m_cfb->getMultiCFBRec(1, 2, out);
    QCOMPARE(out[0].trIndex, 1);
    QCOMPARE(out[1].trIndex, 5);
    QCOMPARE(out[2].trIndex, 0); // not asked for

    // Fewer room than asked for: only what fits is read; the vector is never resized.
    QVector<cfbRec> small(1);
    m_cfb->getMultiCFBRec(0, 3, small);
    QCOMPARE(small.size(), 1);
    QCOMPARE(small[0].pickTime, qint16(120));

    // More asked for than the file holds from first on.
    QVector<cfbRec> wide(10);
    m_cfb->getMultiCFBRec(2, 10, wide);
    QCOMPARE(wide[0].trIndex, 5);
    QCOMPARE(wide[1].trIndex, 0);
    // A negative first index, and a first index equal to the record count, are both out of range.
    // Each must leave wide unchanged, so wide[0] still holds record 2.
    m_cfb->getMultiCFBRec(-1, 2, wide);
    m_cfb->getMultiCFBRec(3, 2, wide);
    QCOMPARE(wide[0].trIndex, 5);
}

void TestOryxCFB::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("present");

    const QByteArray good = threePicks().bytes();
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("header cut short") << good.left(12) << 0;
    // present counts the whole records left. 16 + 12 + 5 bytes holds record 0 and 5 bytes of the
    // next record, so 1.
    QTest::newRow("cut inside record 2") << good.left(16 + 12 + 5) << 1;
    KvCfbFile extra = threePicks();
    extra.trailing = "xy";
    QTest::newRow("bytes after the last record") << extra.bytes() << 3;
    KvCfbFile absurd = threePicks();
    absurd.fbNum = std::numeric_limits<qint32>::max();
    // A count far above what the bytes hold, or below zero, makes the file invalid. The three
    // stored records stay readable.
    QTest::newRow("count 2^31 - 1") << absurd.bytes() << 3;
    absurd.fbNum = -3;
    QTest::newRow("negative count") << absurd.bytes() << 3;
}

void TestOryxCFB::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, present);
    open(bytes);
    QVERIFY(!m_cfb->isValid());
    QVERIFY2(m_cfb->errorString().startsWith(
                 QStringLiteral("Error: the compact first-break file ")),
             qPrintable(m_cfb->errorString()));
    // Index present is just past the last whole record, so it reads as zeros.
    QCOMPARE(m_cfb->getOneCFBRec(present).trIndex, 0);
    QVector<cfbRec> out(4);
    // fbNum() may be huge or negative here. The read is expected to stay within out and the file.
    m_cfb->getMultiCFBRec(0, m_cfb->fbNum(), out);
    m_cfb->getMultiCFBRec(0, present, out);
    // Record 0's pickTime is 120 in threePicks.
    if (present > 0)
        QCOMPARE(out[0].pickTime, qint16(120));
}

KV_TEST_MAIN(TestOryxCFB)
#include "TestOryxCFB.moc"
