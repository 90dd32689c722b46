/*
 * Tests the first-break reader OryxFB on files built by KvFbFile, a 16-byte header followed by
 * 84-byte records. Most cases write their bytes through open(), which builds a fresh reader on
 * m_file. recordsCutWhileRead and temporaryFile give the reader devices of their own instead. The
 * cases check header and record fields, block reads and their refusal past the data, a file shrunk
 * after the reader was made, and FFID run indexing. They also check the fixed-width text lines,
 * and damaged files whose whole records stay readable.
 */
#include "KvFbFile.h"
#include "KvShrunkFile.h"
#include "KvTestRegistry.h"
#include "OryxFB.h"
#include "OryxReaderFixtures.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstring>
#include <limits>
#include <memory>

class TestOryxFB : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerAndRecord();
    void blockReads();
    void recordsCutWhileRead();
    void runs_data();
    void runs();
    void textLines();
    void badFiles_data();
    void badFiles();
    void temporaryFile();

private:
    // Writes bytes and opens them read-only in m_file; m_fb reads them.
    void open(const QByteArray &bytes);

    QTemporaryDir m_dir;
    QFile m_file;
    std::unique_ptr<OryxFB> m_fb;
};

namespace {

// A record whose every field differs, and bytes 68-71 a float as this reader takes them.
KvFbRecord sample()
{
    KvFbRecord r = OryxReaderFixtures::firstBreakRecord();
    r.fbid = 77;
    r.res_one = -1.0f;
    r.res_two = 0.5f;
    r.setFloat(68, 2.0f);
    return r;
}

QByteArray ffidFile(const QVector<int> &ffids, int fbNum)
{
    KvFbFile file;
    // fbNum is written as given, so the header count can disagree with the records appended.
    file.fbNum = fbNum;
    for (int ffid : ffids) {
        KvFbRecord r;
        r.ffid = ffid;
        file.records.append(r);
    }
    return file.bytes();
}

} // namespace

void TestOryxFB::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxFB::open(const QByteArray &bytes)
{
    // The reader is released before m_file is rewritten and reopened.
    m_fb.reset();
    QVERIFY(OryxReaderFixtures::writeAndOpen(
        m_file, m_dir.filePath(QStringLiteral("picks.fb")), bytes));
    m_fb.reset(new OryxFB(&m_file));
}

void TestOryxFB::headerAndRecord()
{
    KvFbFile file = KvFbFile::regular(2, 2);
    file.polarity = -1;
    file.minOff = 50;
    file.maxOff = 3000;
    file.records.append(sample());
    open(file.bytes());
    QVERIFY(m_fb->isValid());
    QCOMPARE(m_fb->fbNum(), 3);
    QCOMPARE(m_fb->polarity(), -1);
    QCOMPARE(m_fb->minOff(), 50);
    QCOMPARE(m_fb->maxOff(), 3000);

    // Record 2 is the sample() record appended after the two records from regular(2, 2).
    const fbRec r = m_fb->fetchFBRec(2);
    QCOMPARE(r.ffid, 1001);
    QCOMPARE(r.channel, -1);
    QCOMPARE(r.offset, -250);
    QCOMPARE(r.g_elev, 120);
    QCOMPARE(r.s_elev, 121);
    QCOMPARE(r.s_depth, 3);
    QCOMPARE(r.source_x, 1234.56f);
    QCOMPARE(r.source_y, -7.5f);
    QCOMPARE(r.group_x, 0.25f);
    QCOMPARE(r.group_y, 100.0f);
    QCOMPARE(r.s_line, 12);
    QCOMPARE(r.s_stat, 345);
    QCOMPARE(r.g_line, 13);
    QCOMPARE(r.g_stat, 346);
    QCOMPARE(r.trace_no, 7);
    QCOMPARE(r.pick_t, 12.5f);
    QCOMPARE(r.status, 2);
    // model_t comes from the float at byte 68, reserved from fbid, and sr_t and ref_t from res_one
    // and res_two.
    QCOMPARE(r.model_t, 2.0f);
    QCOMPARE(r.reserved, 77);
    QCOMPARE(r.sr_t, -1.0f);
    QCOMPARE(r.ref_t, 0.5f);

    // regular(): record 1 is FFID 100, channel 2, trace 2.
    QCOMPARE(m_fb->fetchFBRec(1).ffid, 100);
    QCOMPARE(m_fb->fetchFBRec(1).channel, 2);
    QCOMPARE(m_fb->fetchFBRec(1).trace_no, 2);
}

void TestOryxFB::blockReads()
{
    open(KvFbFile::regular(5, 2).bytes());
    QVector<fbRec> block;
    QVERIFY(m_fb->readFBData(1, 3, block));
    QCOMPARE(block.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const fbRec one = m_fb->fetchFBRec(1 + i);
        // Block reads and single-record reads must agree byte for byte.
        QVERIFY(std::memcmp(&block[i], &one, sizeof(fbRec)) == 0);
    }
    // Zero records from index 5, the end, succeeds and empties the vector.
    QVERIFY(m_fb->readFBData(5, 0, block));
    QVERIFY(block.isEmpty());

    // Beyond the file: refused before anything is allocated or read.
    QVector<fbRec> untouched(2);
    untouched[0].ffid = 9;
    QVERIFY(!m_fb->readFBData(3, 3, untouched));
    QVERIFY(!m_fb->readFBData(-1, 2, untouched));
    // An INT_MAX count is refused like the other out-of-range requests.
    QVERIFY(!m_fb->readFBData(0, std::numeric_limits<int>::max(), untouched));
    // Refused calls leave the vector's size and contents as they were.
    QCOMPARE(untouched.size(), 2);
    QCOMPARE(untouched[0].ffid, 9);
}

void TestOryxFB::recordsCutWhileRead()
{
    // Another program cuts the file after its size was read: records read past the cut
    // would be zeros, so the block is refused and no run is made of them.
    const KvFbFile fixture = KvFbFile::regular(200, 20);
    const QString path = m_dir.filePath(QStringLiteral("cut.fb"));
    QVERIFY(fixture.write(path));
    KvShrunkFile file(path, fixture.bytes().size());
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxFB fb(&file);
    QCOMPARE(fb.fbNum(), 200);
    // The file is cut to 60 whole records after the reader was made on it.
    QVERIFY(QFile::resize(path, 16 + 84 * 60));
    QVector<fbRec> block;
    QVERIFY(!fb.readFBData(0, 200, block));
    // The refused read still holds 200 entries, with record 0's ffid reading 0.
    QCOMPARE(block.size(), 200);
    QCOMPARE(block.at(0).ffid, 0);
    QVector<ffidIndex> runs{{1, 2, 3}};
    fb.fbFFIDIndex(runs);
    // Runs are not made from a block that could not be read whole, so only the seed run remains.
    QCOMPARE(runs.size(), 1);
}

void TestOryxFB::runs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVector<int>>("expected"); // ffid, first, last of each run

    QTest::newRow("one record") << ffidFile({7}, 1) << QVector<int>{7, 0, 0};
    QTest::newRow("A A B B") << ffidFile({7, 7, 8, 8}, 4) << QVector<int>{7, 0, 1, 8, 2, 3};
    QTest::newRow("A A B") << ffidFile({7, 7, 8}, 3) << QVector<int>{7, 0, 1, 8, 2, 2};
    QTest::newRow("a split shot gives two runs")
        << ffidFile({7, 7, 3, 7}, 4) << QVector<int>{7, 0, 1, 3, 2, 2, 7, 3, 3};
    QTest::newRow("the header's count does not matter")
        << ffidFile({7, 8}, 1000) << QVector<int>{7, 0, 0, 8, 1, 1};
    QTest::newRow("no records") << ffidFile({}, 0) << QVector<int>{};
    // The 83 extra bytes are one short of a record, so they add no run.
    QTest::newRow("a partial record is not one") << ffidFile({7, 8}, 2) + QByteArray(83, '\1')
                                                 << QVector<int>{7, 0, 0, 8, 1, 1};
}

void TestOryxFB::runs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVector<int>, expected);
    open(bytes);
    // The seed run shows that runs are appended after what the vector already holds.
    QVector<ffidIndex> runs{{1, 2, 3}};
    m_fb->fbFFIDIndex(runs);
    QVector<int> flat;
    for (const ffidIndex &run : runs.mid(1))
        flat << run.ffid << run.first << run.last;
    QCOMPARE(runs.first().ffid, 1); // appended, not replaced
    QCOMPARE(flat, expected);
}

void TestOryxFB::textLines()
{
    KvFbFile file;
    file.records.append(sample());
    open(file.bytes());
    const QString title = m_fb->printFBTitle();
    QCOMPARE(title, QStringLiteral("       ffid channel  pick_t  offset  g_elev  s_elev     "
                                   "s_depth    source_x    source_y     group_x    group_y     "
                                   "s_line     s_stat     g_line  g_stat  status model_t    sr_t"
                                   "   ref_t    trace_no"));
    // The title is 195 characters, the same as a full record line; a line without the trailing
    // fields is 151.
    QCOMPARE(title.size(), 195);

    fbRec r = m_fb->fetchFBRec(0);
    const QString first15 = QStringLiteral(
        "       1001      -1   12.50    -250     120     121       3     1234.56       -7.50"
        "        0.25      100.00         12        345         13        346");
    QCOMPARE(m_fb->printFBRec(r, false), first15);
    QCOMPARE(first15.size(), 151);
    const QString full = m_fb->printFBRec(r, true);
    QCOMPARE(full, first15 + QStringLiteral("       2    2.00   -1.00    0.50           7"));
    QCOMPARE(full.size(), 195);
}

void TestOryxFB::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");

    const QByteArray five = KvFbFile::regular(5, 5).bytes();
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("header cut short") << five.left(10) << 0;
    QTest::newRow("cut inside record 3") << five.left(16 + 2 * 84 + 40) << 2;
    KvFbFile absurd = KvFbFile::regular(2, 2);
    absurd.fbNum = std::numeric_limits<qint32>::max();
    QTest::newRow("count 2^31 - 1") << absurd.bytes() << 2;
    absurd.fbNum = -5;
    QTest::newRow("negative count") << absurd.bytes() << 2;
}

void TestOryxFB::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    open(bytes);
    QVERIFY(!m_fb->isValid());
    QVERIFY2(m_fb->errorString().startsWith(QStringLiteral("Error: the first-break file ")),
             qPrintable(m_fb->errorString()));
    // The message names the file.
    QVERIFY(m_fb->errorString().contains(m_file.fileName()));

    // What is present can be read; nothing beyond it is.
    QVector<fbRec> block;
    QCOMPARE(m_fb->readFBData(0, records, block), true);
    QVERIFY(!m_fb->readFBData(0, records + 1, block));
    // When the header count exceeds the records present, a full read must fail.
    QVERIFY(!m_fb->readFBData(0, m_fb->fbNum(), block) || m_fb->fbNum() <= records);
    QCOMPARE(m_fb->fetchFBRec(records).ffid, 0);
    QCOMPARE(m_fb->fetchFBRec(-1).ffid, 0);
    QVector<ffidIndex> runs;
    m_fb->fbFFIDIndex(runs);
    // Runs cover only the whole records: none for an empty file, and otherwise the last run ends
    // at records - 1.
    QCOMPARE(runs.isEmpty(), records == 0);
    if (!runs.isEmpty())
        QCOMPARE(runs.last().last, records - 1);
}

void TestOryxFB::temporaryFile()
{
    QTemporaryFile temp(m_dir.filePath(QStringLiteral("XXXXXX.fb")));
    QVERIFY(temp.open());
    const QByteArray bytes = KvFbFile::regular(3, 3).bytes();
    temp.write(bytes);
    // Flushed, so the reader finds the bytes through the QTemporaryFile it is handed.
    temp.flush();
    OryxFB fb(&temp);
    QVERIFY(fb.isValid());
    QCOMPARE(fb.fbNum(), 3);
    QCOMPARE(fb.fetchFBRec(2).channel, 3);
}

KV_TEST_MAIN(TestOryxFB)
#include "TestOryxFB.moc"
