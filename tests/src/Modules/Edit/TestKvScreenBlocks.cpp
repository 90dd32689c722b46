/*
 * Tests block screening of a first-break file. screened maps one status and error to a new status,
 * headerCount reads the record count from the file's head, classify reads statuses block by block
 * up to that count, and writeBack puts them into the same open file. The tests call headerCount,
 * then classify, then writeBack on one QFile, and compare the bytes with screenedByHand, which
 * applies the same rule to the fixture's bytes. A stop flag that is already set, and a file cut
 * short during the run, check that the two calls then write nothing or only what the file still
 * holds.
 */
#include "KvScreenBlocks.h"

#include "KvShrunkFile.h"
#include "KvTimeErrorFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include "KvTestRegistry.h"

using namespace KvTimeErrorFixture;

namespace {

// The statuses the screening gives, by the test's own reading of the records: the first
// \a count records below status 3 by their error, the others as they are.
QByteArray screenedByHand(QByteArray bytes, int count, float threshold)
{
    // qMin keeps a count above the records, as in the header cases, from reading past the bytes.
    for (int i = 0; i < qMin(count, wholeRecords(bytes)); ++i) {
        const qint32 s = statusAt(bytes, i);
        // Example with threshold 3: record 10 of mixed has status 2 and error 2.5 ms, so it
        // becomes 1, while record 13 has status 5 and keeps it.
        if (s < 3)
            putStatus(bytes, i, errorAt(bytes, i) >= threshold ? 2 : 1);
    }
    return bytes;
}

// Records of statuses -1 to 5 in turn with errors 0 to 12 ms in quarter steps.
KvFbFile mixed(int count)
{
    KvFbFile file;
    file.records.reserve(count);
    // Because 7 divides 49, the status and error pattern repeats every 49 records.
    for (int i = 0; i < count; ++i)
        file.records.append(record(i % 7 - 1, 40.0f + 0.25f * (i % 49), 40.0f));
    return file;
}

// Gives an empty array when the file cannot be opened, which then fails the comparisons that use
// it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestKvScreenBlocks : public QObject
{
    Q_OBJECT

private slots:
    // Every test writes its files into this one temporary folder, so it must exist before any test
    // runs.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void screened_data();
    void screened();
    void headerCount_data();
    void headerCount();
    void screensAndWritesBack_data();
    void screensAndWritesBack();
    void stopWritesNothing();
    void copyCutWhileScreened();

private:
    QTemporaryDir m_dir;
};

void TestKvScreenBlocks::screened_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<float>("error");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<qint32>("expected");
    // A NaN error is expected to count as an error, status 2, even though any comparison with NaN
    // is false.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For statuses below 3, an error equal to the threshold already counts as an error (2) and one
    // below it as valid (1), and threshold 0 makes error 0 an error.
    for (qint32 s : {-1, 0, 1, 2}) {
        QTest::addRow("status %d below", s) << s << 4.5f << 5.0f << 1;
        QTest::addRow("status %d equal", s) << s << 5.0f << 5.0f << 2;
        QTest::addRow("status %d above", s) << s << 5.25f << 5.0f << 2;
        QTest::addRow("status %d threshold 0", s) << s << 0.0f << 0.0f << 2;
    }
    // Statuses 3 and above, even 1000, come back unchanged however large the error.
    for (qint32 s : {3, 4, 5, 1000})
        QTest::addRow("status %d kept", s) << s << 50.0f << 5.0f << s;
    QTest::newRow("an error that is not a number") << 1 << nan << 5.0f << 2;
}

void TestKvScreenBlocks::screened()
{
    QFETCH(qint32, status);
    QFETCH(float, error);
    QFETCH(float, threshold);
    QFETCH(qint32, expected);
    QCOMPARE(KvScreenBlocks::screened(status, error, threshold), expected);
}

void TestKvScreenBlocks::headerCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<int>("count");
    // The count comes from the header alone: changing fbNum after the records are made shows it is
    // not derived from them, and a negative count reads as 0.
    KvFbFile three = mixed(3);
    QTest::newRow("the header's count") << three.bytes() << true << 3;
    three.fbNum = 77;
    QTest::newRow("not the records'") << three.bytes() << true << 77;
    three.fbNum = -5;
    QTest::newRow("a negative count is 0") << three.bytes() << true << 0;
    // Four bytes are enough for a count even with no records; with fewer, headerCount returns
    // false and the out value stays at the -1 it was given.
    QTest::newRow("four bytes") << QByteArray("\x02\x01\x00\x00", 4) << true << 258;
    QTest::newRow("three bytes") << QByteArray("\x02\x01\x00", 3) << false << -1;
    QTest::newRow("empty") << QByteArray() << false << -1;
}

void TestKvScreenBlocks::headerCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mapped);
    QFETCH(int, count);
    // One file name is reused and truncated for each row, so a longer earlier row cannot leave
    // bytes behind.
    QFile file(m_dir.filePath(QStringLiteral("header.fb")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Flushed so the written bytes reach the file before headerCount reads it.
    QVERIFY(file.flush());
    int read = -1;
    QCOMPARE(KvScreenBlocks::headerCount(file, read), mapped);
    QCOMPARE(read, count);
}

void TestKvScreenBlocks::screensAndWritesBack_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("header");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<int>("screened");

    QTest::newRow("every record") << 49 << 49 << 6.0f << 49;
    QTest::newRow("threshold 0") << 49 << 49 << 0.0f << 49;
    // The header count, not the record count, sets how many are screened: 7 of 20 here.
    QTest::newRow("header count below the records") << 20 << 7 << 3.0f << 7;
    // A count past the end screens nothing, even within the first block, because that block would
    // reach past the records.
    QTest::newRow("header count above the records, within one block")
        << 20 << 25 << 3.0f << 0;
    QTest::newRow("header count far above the records") << 20 << 2000000000 << 3.0f << 0;
    // Whole blocks plus a last part that the header count ends are all screened.
    QTest::newRow("two whole blocks and part of a third")
        << 2 * KvScreenBlocks::BlockRecords + 10 << 2 * KvScreenBlocks::BlockRecords + 10 << 5.0f
        << 2 * KvScreenBlocks::BlockRecords + 10;
    // With three blocks claimed over one and a half blocks of records, the first block is screened
    // and the second, which reaches past the end, is not.
    QTest::newRow("the block reaching past the end is not screened")
        << KvScreenBlocks::BlockRecords + 500 << 3 * KvScreenBlocks::BlockRecords << 5.0f
        << KvScreenBlocks::BlockRecords;
}

void TestKvScreenBlocks::screensAndWritesBack()
{
    QFETCH(int, records);
    QFETCH(int, header);
    QFETCH(float, threshold);
    QFETCH(int, screened);
    KvFbFile fixture = mixed(records);
    fixture.fbNum = header;
    const QByteArray original = fixture.bytes();
    const QString path = m_dir.filePath(QStringLiteral("screen.fb"));
    QVERIFY(fixture.write(path));

    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadWrite));
    int count = 0;
    QVERIFY(KvScreenBlocks::headerCount(copy, count));
    QCOMPARE(count, header);
    // A stop flag that stays false lets both calls run to the end.
    const std::atomic<bool> stop{false};
    QVector<qint32> statuses;
    // A count above the records ends the classification where the records end, as a whole.
    QVERIFY(KvScreenBlocks::classify(copy, count, threshold, statuses, stop));
    QCOMPARE(statuses.size(), screened);
    // Capacity is checked against the real records, so a huge header count such as 2000000000
    // cannot make classify reserve that much.
    QVERIFY(statuses.capacity() <= records);
    QVERIFY(KvScreenBlocks::writeBack(copy, statuses, stop));
    QVERIFY(copy.flush());
    copy.close();

    // Only the first screened records change; the rest, and every byte outside the statuses, must
    // stay as written.
    const QByteArray expected = screenedByHand(original, screened, threshold);
    const QByteArray written = readAll(path);
    // The write-back edits in place, so the file keeps its size.
    QCOMPARE(written.size(), original.size());
    QCOMPARE(statuses, statuses.mid(0, screened));
    // Statuses are compared first for a readable failure, then the whole bytes.
    QCOMPARE(KvTimeErrorFixture::statuses(written), KvTimeErrorFixture::statuses(expected));
    QVERIFY(written == expected);
}

void TestKvScreenBlocks::stopWritesNothing()
{
    const KvFbFile fixture = mixed(30);
    const QString path = m_dir.filePath(QStringLiteral("stop.fb"));
    QVERIFY(fixture.write(path));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadWrite));
    // With stop set from the start, classify empties the vector (here {9, 9}) and still reports
    // success, and writeBack then writes none of the 30 statuses.
    const std::atomic<bool> stop{true};
    QVector<qint32> statuses{9, 9};
    QVERIFY(KvScreenBlocks::classify(copy, 30, 1.0f, statuses, stop));
    QVERIFY(statuses.isEmpty());
    QVERIFY(KvScreenBlocks::writeBack(copy, QVector<qint32>(30, 2), stop));
    copy.close();
    QVERIFY(readAll(path) == fixture.bytes());
}

void TestKvScreenBlocks::copyCutWhileScreened()
{
    // Another program cuts the copy inside its second block after its size was read: the
    // classification ends before that block and says the copy was cut, and the statuses
    // written back reach the records still in the copy, nothing else.
    const int records = 2 * KvScreenBlocks::BlockRecords + 10;
    // kept ends 1000 records into the second block, so only the first block can be classified
    // whole.
    const int kept = KvScreenBlocks::BlockRecords + 1000;
    const KvFbFile fixture = mixed(records);
    const QByteArray original = fixture.bytes();
    const QString path = m_dir.filePath(QStringLiteral("cut.fb"));
    QVERIFY(fixture.write(path));
    // KvShrunkFile is given the size before the cut, and the file on disk is resized under it
    // after it is opened.
    KvShrunkFile copy(path, original.size());
    QVERIFY(copy.open(QIODevice::ReadWrite));
    // Cuts the file to the 16 bytes before the records plus kept records of 84 bytes each.
    QVERIFY(QFile::resize(path, 16 + 84 * qint64(kept)));
    const std::atomic<bool> stop{false};
    QVector<qint32> statuses;
    // classify returns false for the cut and keeps the statuses of the first block.
    QVERIFY(!KvScreenBlocks::classify(copy, records, 5.0f, statuses, stop));
    QCOMPARE(statuses.size(), KvScreenBlocks::BlockRecords);
    // writeBack with status 2 for every record fails at the cut, yet the expected bytes show
    // status 2 in each kept record and no growth of the file.
    QVERIFY(!KvScreenBlocks::writeBack(copy, QVector<qint32>(records, 2), stop));
    copy.close();

    QByteArray expected = original.left(16 + 84 * kept);
    for (int i = 0; i < kept; ++i)
        putStatus(expected, i, 2);
    QVERIFY(readAll(path) == expected);
}

KV_TEST_MAIN(TestKvScreenBlocks)
#include "TestKvScreenBlocks.moc"
