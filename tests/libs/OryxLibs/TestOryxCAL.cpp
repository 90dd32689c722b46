/*
 * Checks OryxCAL, a reader over a QFile, against first-break files written through KvFbFile into a
 * temporary folder. open replaces the reader with one over freshly written bytes, so every test
 * reads its own file. The tests cover header values, single and block record reads, runs of equal
 * ffid, fixed-width text lines, and behaviour on truncated or inconsistent files.
 */
#include "KvFbFile.h"
#include "KvTestRegistry.h"
#include "OryxCAL.h"
#include "OryxReaderFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

// The calibrated reader shares the first-break file layout with OryxFB; these tests cover
// where it differs (bytes 68-83, its columns) and that it is as safe with bad files.
class TestOryxCAL : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void records();
    void runs();
    void textLines();
    void badFiles();

private:
    void open(const QByteArray &bytes);

    QTemporaryDir m_dir;
    QFile m_file;
    std::unique_ptr<OryxCAL> m_cal;
};

namespace {

KvFbRecord sample()
{
    KvFbRecord r = OryxReaderFixtures::firstBreakRecord();
    r.sr_t = 3;
    r.ref_t = -2;
    // fbid is read back as reserved, and the integers at 76 and 80 as res_one and res_two, as
    // records() checks.
    r.fbid = 5;
    // A calibrated file keeps integers at 76 and 80.
    r.set(76, 4, -5).set(80, 4, 42);
    return r;
}

} // namespace

void TestOryxCAL::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxCAL::open(const QByteArray &bytes)
{
    // Drops the reader first, because writeAndOpen closes and rewrites the file that the old
    // reader holds.
    m_cal.reset();
    QVERIFY(OryxReaderFixtures::writeAndOpen(
        m_file, m_dir.filePath(QStringLiteral("picks.cal")), bytes));
    m_cal.reset(new OryxCAL(&m_file));
}

void TestOryxCAL::records()
{
    KvFbFile file = KvFbFile::regular(1, 1);
    file.polarity = 1;
    file.minOff = 10;
    file.maxOff = 20;
    file.records.append(sample());
    open(file.bytes());
    QVERIFY(m_cal->isValid());
    // KvFbFile::regular(1, 1) gives one record, with ffid 100, ahead of the appended sample, so
    // there are two in all.
    QCOMPARE(m_cal->fbNum(), 2);
    QCOMPARE(m_cal->polarity(), 1);
    QCOMPARE(m_cal->minOff(), 10);
    QCOMPARE(m_cal->maxOff(), 20);
    const calRec r = m_cal->fetchCalRec(1);
    QCOMPARE(r.ffid, 1001);
    QCOMPARE(r.source_x, 1234.56f);
    QCOMPARE(r.g_stat, 346);
    QCOMPARE(r.trace_no, 7);
    QCOMPARE(r.pick_t, 12.5f);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.sr_t, qint16(3));
    QCOMPARE(r.ref_t, qint16(-2));
    QCOMPARE(r.reserved, 5);
    QCOMPARE(r.res_one, -5);
    QCOMPARE(r.res_two, 42);

    QVector<calRec> block;
    QVERIFY(m_cal->readCalData(0, 2, block));
    QCOMPARE(block[1].res_two, 42);
    QCOMPARE(block[0].ffid, 100);
    // Records 1 and 2 run past the two that exist, so the read fails and block keeps the two
    // records from the earlier read.
    QVERIFY(!m_cal->readCalData(1, 2, block));
    QCOMPARE(block.size(), 2);
}

void TestOryxCAL::runs()
{
    // Seven records in runs of three give ffids 100, 101 and 102 over records 0-2, 3-5 and 6.
    open(KvFbFile::regular(7, 3).bytes());
    QVector<ffidIndex> runs;
    m_cal->calFFIDIndex(runs);
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[0].ffid, 100);
    QCOMPARE(runs[1].first, 3);
    QCOMPARE(runs[1].last, 5);
    QCOMPARE(runs[2].ffid, 102);
    QCOMPARE(runs[2].first, 6);
    QCOMPARE(runs[2].last, 6);
}

void TestOryxCAL::textLines()
{
    KvFbFile file;
    file.records.append(sample());
    open(file.bytes());
    const QString title = m_cal->printCalTitle();
    QCOMPARE(title, QStringLiteral("       ffid channel  pick_t  offset  g_elev  s_elev     "
                                   "s_depth    source_x    source_y     group_x    group_y     "
                                   "s_line     s_stat     g_line  g_stat  status    sr_t   ref_t"
                                   "    trace_no res_one res_two"));
    // The record line with every column must be exactly as wide as this title.
    QCOMPARE(title.size(), 203);
    calRec r = m_cal->fetchCalRec(0);
    const QString first15 = QStringLiteral(
        "       1001      -1   12.50    -250     120     121       3     1234.56       -7.50"
        "        0.25      100.00         12        345         13        346");
    // false prints only the first fifteen columns; true adds status, sr_t, ref_t, trace_no,
    // res_one and res_two.
    QCOMPARE(m_cal->printCalRec(r, false), first15);
    const QString full = m_cal->printCalRec(r, true);
    QCOMPARE(full, first15 + QStringLiteral("       2       3      -2           7      -5      42"));
    QCOMPARE(full.size(), 203);
}

void TestOryxCAL::badFiles()
{
    const QByteArray three = KvFbFile::regular(3, 3).bytes();
    KvFbFile absurd = KvFbFile::regular(1, 1);
    absurd.fbNum = std::numeric_limits<qint32>::max();
    // The three files are too short a file, one whole record plus one byte more, and a record
    // count of the largest qint32. Each must give an invalid reader with the shared error prefix.
    for (const QByteArray &bytes : {three.left(15), three.left(16 + 84 + 1), absurd.bytes()}) {
        open(bytes);
        QVERIFY(!m_cal->isValid());
        QVERIFY(m_cal->errorString().startsWith(QStringLiteral("Error: the first-break file ")));
        QVector<calRec> block;
        // A block read of every record may succeed only when the count is at most one.
        QVERIFY(!m_cal->readCalData(0, m_cal->fbNum(), block) || m_cal->fbNum() <= 1);
        // Record 5 lies beyond each of these files, so it must come back with ffid 0.
        QCOMPARE(m_cal->fetchCalRec(5).ffid, 0);
        QVector<ffidIndex> runs;
        m_cal->calFFIDIndex(runs);
        QVERIFY(runs.size() <= 1);
    }
}

KV_TEST_MAIN(TestOryxCAL)
#include "TestOryxCAL.moc"
