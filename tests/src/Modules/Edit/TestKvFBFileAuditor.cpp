/*
 * Tests an auditor that reads a first-break file, collects an unsigned time error for each usable
 * record, counts the records it excludes and averages the errors. It runs either on the calling
 * thread through audit() or on a worker thread through startAudit(), which reports progress as a
 * percent and as a pair of numbers. Expected values come from the fixture's sortedErrors and
 * wholeRecords over the same bytes, so every check compares the auditor with an independent
 * reading. The cases cover record statuses, non-finite times, trailing partial bytes, missing and
 * empty files, the order of progress reports, a stop in mid-run, repeated runs and a file
 * shortened after the auditor was built.
 */
#include "KvFBFileAuditor.h"

#include "KvTimeErrorFixture.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <numeric>

#include "KvTestRegistry.h"

using namespace KvTimeErrorFixture;

namespace {

// Both progress signals of a run, as they reach the test's thread.
class Progress : public QObject
{
public:
    // Each connection uses this object as its context, so signals emitted on the worker thread are
    // queued and appended here on the test thread, where QTRY_VERIFY polls the lists.
    explicit Progress(KvFBFileAuditor &auditor)
    {
        connect(&auditor, qOverload<int>(&KvFBFileAuditor::progress), this,
                [this](int v) { values << v; });
        connect(&auditor, qOverload<int, int>(&KvFBFileAuditor::progress), this,
                [this](int i, int n) { pairs << qMakePair(i, n); });
    }
    QList<int> values;
    QList<QPair<int, int>> pairs;
};

// Statuses cycle through -1 to 4, so every sixth record (i % 6 == 5) has status 4 and is excluded.
// With 300 records, 50 are excluded and 250 give errors, which is the count secondRunAuditsAgain
// expects.
KvFbFile manyRecords(int count)
{
    KvFbFile file;
    for (int i = 0; i < count; ++i)
        file.records.append(record(i % 6 - 1, 10.0f + float((i * 37) % 101), 10.0f + i % 7));
    return file;
}

} // namespace

class TestKvFBFileAuditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void audits_data();
    void audits();
    void runReportsZeroFirstAndHundredLast_data();
    void runReportsZeroFirstAndHundredLast();
    void stoppedRunKeepsWhatItRead();
    void secondRunAuditsAgain();
    void fileCutShortGivesItsWholeRecords();

private:
    QString write(const QString &name, const QByteArray &bytes);
    static void compareWithFile(const KvFBFileAuditor &auditor, const QByteArray &bytes,
                                int expectedErrors);

    QTemporaryDir m_dir;
};

// Returns an empty path when the file cannot be opened or the write comes up short, and callers
// check for that.
QString TestKvFBFileAuditor::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Besides the sorted error list, this checks that excluded records are all the whole records
// without an error, and that the mean is within a relative tolerance of 1e-4 * (1 + mean), with a
// mean of 0 when there are no errors.
void TestKvFBFileAuditor::compareWithFile(const KvFBFileAuditor &auditor, const QByteArray &bytes,
                                          int expectedErrors)
{
    const QVector<float> expected = sortedErrors(bytes);
    QCOMPARE(expected.size(), expectedErrors);
    QCOMPARE(auditor.timeErrors().size(), expected.size());
    QCOMPARE(auditor.timeErrors(), expected);
    QCOMPARE(auditor.excludedCount(), wholeRecords(bytes) - expectedErrors);
    const double sum = std::accumulate(expected.cbegin(), expected.cend(), 0.0);
    const double mean = expected.isEmpty() ? 0.0 : sum / expected.size();
    QVERIFY(std::fabs(double(auditor.meanTimeError()) - mean) <= 1e-4 * (1.0 + mean));
}

void TestKvFBFileAuditor::audits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QVector<float>>("known");

    // The two times are 100 + 10s and 100 - 0.5s, so the error is 10.5 * |s|. Statuses -1, 0, 1, 2
    // and 3 give 10.5, 0, 10.5, 21 and 31.5, which sort to the expected list, while statuses 4 and
    // 5 are excluded.
    KvFbFile statuses;
    for (qint32 s = -1; s <= 5; ++s)
        statuses.records.append(record(s, 100.0f + 10 * s, 100.0f - 0.5f * s));
    QTest::newRow("statuses -1 to 3 give errors, 4 and 5 are excluded")
        << statuses.bytes() << 5 << QVector<float>{0.0f, 10.5f, 10.5f, 21.0f, 31.5f};
    KvFbFile equal;
    equal.records = {record(1, 250.75f, 250.75f), record(2, 12.0f, 19.5f)};
    QTest::newRow("equal times give 0") << equal.bytes() << 2 << QVector<float>{0.0f, 7.5f};
    KvFbFile negative;
    negative.records = {record(0, -3.0f, 4.0f), record(3, 8.0f, -1.0f)};
    QTest::newRow("the error is unsigned") << negative.bytes() << 2 << QVector<float>{7.0f, 9.0f};
    KvFbFile partial;
    partial.records = {record(1, 5.0f, 6.0f)};
    // 83 bytes are one short of a whole record, which is 84 bytes long according to the cut length
    // in fileCutShortGivesItsWholeRecords.
    partial.trailing = QByteArray(83, '\x11');
    QTest::newRow("a partial record is not read")
        << partial.bytes() << 1 << QVector<float>{1.0f};
    KvFbFile damaged;
    // A NaN or infinite time excludes its record, so only the third record counts, with |1 - 3| =
    // 2.
    damaged.records = {record(1, std::numeric_limits<float>::quiet_NaN(), 6.0f),
                       record(1, std::numeric_limits<float>::infinity(), 6.0f),
                       record(2, 1.0f, 3.0f)};
    QTest::newRow("a time that is not a finite number is excluded")
        << damaged.bytes() << 1 << QVector<float>{2.0f};
    QTest::newRow("no records") << KvFbFile().bytes() << 0 << QVector<float>{};
    // Seven bytes do not even hold the 16-byte header that the cut length implies, so there are no
    // records and no errors.
    QTest::newRow("shorter than the header") << QByteArray(7, '\x01') << 0 << QVector<float>{};
}

void TestKvFBFileAuditor::audits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, errors);
    QFETCH(QVector<float>, known);
    const QString path = write(QStringLiteral("audit.fb"), bytes);
    QVERIFY(!path.isEmpty());

    KvFBFileAuditor auditor(path);
    QCOMPARE(auditor.recordCount(), wholeRecords(bytes));
    QSignalSpy spy(&auditor, qOverload<int>(&KvFBFileAuditor::progress));
    auditor.audit();
    // An audit on the calling thread emits no percent at all.
    QVERIFY(spy.isEmpty());
    compareWithFile(auditor, bytes, errors);
    QCOMPARE(auditor.timeErrors(), known);

    // The same results on the thread.
    KvFBFileAuditor threaded(path);
    Progress progress(threaded);
    threaded.startAudit();
    // A last value of 100 marks the end of the reports, and the wait then makes sure the thread
    // itself has finished before its results are read.
    QTRY_VERIFY(!progress.values.isEmpty() && progress.values.last() == 100);
    QVERIFY(threaded.wait(10000));
    compareWithFile(threaded, bytes, errors);
}

void TestKvFBFileAuditor::runReportsZeroFirstAndHundredLast_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("missing");
    QTest::newRow("a missing file") << 0 << true;
    QTest::newRow("0 records") << 0 << false;
    QTest::newRow("1 record") << 1 << false;
    QTest::newRow("250 records") << 250 << false;
}

void TestKvFBFileAuditor::runReportsZeroFirstAndHundredLast()
{
    QFETCH(int, records);
    QFETCH(bool, missing);
    const QString path = m_dir.filePath(QStringLiteral("progress.fb"));
    // Removing the file first keeps an earlier row's file from standing in for the missing one.
    QFile::remove(path);
    if (!missing)
        QVERIFY(manyRecords(records).write(path));

    KvFBFileAuditor auditor(path);
    // A missing file counts as 0 records.
    QCOMPARE(auditor.recordCount(), records);
    Progress progress(auditor);
    auditor.startAudit();
    QTRY_VERIFY(!progress.values.isEmpty() && progress.values.last() == 100);
    QVERIFY(auditor.wait(10000));
    QCOMPARE(progress.values.first(), 0);
    QCOMPARE(progress.pairs.first(), qMakePair(0, 0));
    QCOMPARE(progress.pairs.last(), qMakePair(100, 100));
    // With 0 or 1 record there are no reports in between, only the 0 at the start and the 100 at
    // the end.
    if (records <= 1) {
        QCOMPARE(progress.values, QList<int>({0, 100}));
        QCOMPARE(progress.pairs.size(), 2);
        return;
    }
    // In the loop: each percent once, rising, each with the record reached.
    QCOMPARE(progress.values.size(), progress.pairs.size());
    for (int k = 1; k + 1 < progress.values.size(); ++k) {
        QVERIFY(progress.values.at(k) > progress.values.at(k - 1));
        QVERIFY(progress.values.at(k) < 100);
        const int reached = progress.pairs.at(k).first;
        QCOMPARE(progress.pairs.at(k).second, records);
        // The percent is the truncated float ratio, so with 250 records, reaching record 3 gives
        // int(1.2) = 1.
        QCOMPARE(int(float(reached) / float(records) * 100.0f), progress.values.at(k));
    }
}

void TestKvFBFileAuditor::stoppedRunKeepsWhatItRead()
{
    const KvFbFile file = manyRecords(1000);
    const QString path = m_dir.filePath(QStringLiteral("stopped.fb"));
    QVERIFY(file.write(path));

    KvFBFileAuditor auditor(path);
    Progress progress(auditor);
    // The run waits at 1 % until the stop has been asked for (or half a second has gone).
    QSemaphore reached;
    QSemaphore never;
    connect(&auditor, qOverload<int>(&KvFBFileAuditor::progress), &auditor,
            [&](int value) {
                if (value == 1) {
                    reached.release();
                    never.tryAcquire(1, 500);
                }
            },
            Qt::DirectConnection);
    auditor.startAudit();
    QVERIFY(reached.tryAcquire(1, 10000));
    // isFinished is true right after stop returns, so stop returns only once the run has ended.
    auditor.stop();
    QVERIFY(auditor.isFinished());

    // Record 10 reported 1 %; the stop came before the next one.
    const QByteArray bytes = file.bytes();
    // With 1000 records, 1 % is first reached at record 10, so records 0 to 10 were read. Of
    // these, record 5 has status 4 and is the one excluded.
    const QVector<float> expected = sortedErrors(bytes, 11);
    QCOMPARE(auditor.timeErrors(), expected);
    QCOMPARE(auditor.excludedCount(), 11 - expected.size());
    QTRY_VERIFY(!progress.values.isEmpty() && progress.values.last() == 100);
    // A stopped run still ends with 100, and nothing is reported between 1 and 100.
    QCOMPARE(progress.values, QList<int>({0, 1, 100}));
}

void TestKvFBFileAuditor::secondRunAuditsAgain()
{
    const KvFbFile file = manyRecords(300);
    const QString path = m_dir.filePath(QStringLiteral("twice.fb"));
    QVERIFY(file.write(path));
    KvFBFileAuditor auditor(path);
    for (int run = 0; run < 2; ++run) {
        // A fresh recorder for each run. More than two values shows that the run reported percents
        // in between, not just 0 and 100.
        Progress progress(auditor);
        auditor.startAudit();
        QTRY_VERIFY(!progress.values.isEmpty() && progress.values.last() == 100);
        QVERIFY(auditor.wait(10000));
        QVERIFY(progress.values.size() > 2);
        compareWithFile(auditor, file.bytes(), 250);
    }
    // The calling thread after a run: the results are counted afresh, not added.
    auditor.audit();
    compareWithFile(auditor, file.bytes(), 250);
}

void TestKvFBFileAuditor::fileCutShortGivesItsWholeRecords()
{
    const KvFbFile file = manyRecords(10);
    const QString path = m_dir.filePath(QStringLiteral("cut.fb"));
    QVERIFY(file.write(path));
    KvFBFileAuditor auditor(path);
    KvFBFileAuditor threaded(path);
    QCOMPARE(auditor.recordCount(), 10);

    // 16 + 84 * 6 + 40 bytes leave six whole records plus 40 stray bytes. The auditor was built
    // when the file held 10 records, yet it audits only the six records that are whole now.
    const QByteArray cut = file.bytes().left(16 + 84 * 6 + 40);
    QVERIFY(!write(QStringLiteral("cut.fb"), cut).isEmpty());
    auditor.audit();
    compareWithFile(auditor, cut, sortedErrors(cut).size());
    QCOMPARE(auditor.timeErrors().size() + auditor.excludedCount(), 6);

    Progress progress(threaded);
    threaded.startAudit();
    QTRY_VERIFY(!progress.values.isEmpty() && progress.values.last() == 100);
    QVERIFY(threaded.wait(10000));
    compareWithFile(threaded, cut, sortedErrors(cut).size());
    // The record count fixed at construction stays 10 even after a threaded run over the shorter
    // file.
    QCOMPARE(threaded.recordCount(), 10);
}

KV_TEST_MAIN(TestKvFBFileAuditor)
#include "TestKvFBFileAuditor.moc"
