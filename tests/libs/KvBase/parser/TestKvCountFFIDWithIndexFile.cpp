/*
 * Tests KvCountFFIDWithIndexFile, a job that reads an index file built with indexFileBytes and
 * groups its FFIDs into runs. It gives a single map and a single order, with positions counting
 * index records from 0. Bytes after the last whole record are not read. The tests check the runs,
 * a progress report for each new percentage together with (step, total) pairs, the final 100 when
 * the file cannot be opened, and a stop at 10 percent.
 */
#include "KvCountFFIDWithIndexFile.h"
#include "KvIndexFileBytes.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

using RunMap = KvCountFFIDJob::RunMap;

class TestKvCountFFIDWithIndexFile : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void progressReportsEachNewPercent();
    void fileThatCannotBeOpenedStillEndsAt100();
    void stopEndsTheScan();

private:
    QString write(const QByteArray &bytes);

    QTemporaryDir m_dir;
    int m_files = 0;
};

// Each call writes a new numbered .index file in m_dir and returns its path, or an empty string if
// the write fails.
QString TestKvCountFFIDWithIndexFile::write(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("%1.index").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestKvCountFFIDWithIndexFile::runs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<RunMap>("runs");
    QTest::addColumn<QVector<int>>("order");
    RunMap shots;
    shots.insert(7, QVector2D(0, 1));
    shots.insert(3, QVector2D(2, 3));
    shots.insert(5, QVector2D(4, 5));
    QTest::newRow("7 7 3 3 5 5") << indexFileBytes({7, 7, 3, 3, 5, 5}) << shots
                                 << QVector<int>{7, 3, 5};
    // FFID 5 keeps its later run, positions 3 to 4, and appears twice in the order.
    RunMap repeated;
    repeated.insert(5, QVector2D(3, 4));
    repeated.insert(7, QVector2D(2, 2));
    QTest::newRow("5 5 7 5 5") << indexFileBytes({5, 5, 7, 5, 5}) << repeated
                               << QVector<int>{5, 7, 5};
    RunMap negative;
    // Negative FFIDs are grouped like any other.
    negative.insert(-2, QVector2D(0, 0));
    // The bytes after the last whole record are never read.
    QTest::newRow("one record and 9 bytes") << indexFileBytes({-2}) + QByteArray(9, '\x05')
                                            << negative << QVector<int>{-2};
    QTest::newRow("empty") << QByteArray() << RunMap() << QVector<int>();
}

void TestKvCountFFIDWithIndexFile::runs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(RunMap, runs);
    QFETCH(QVector<int>, order);
    KvCountFFIDWithIndexFile job(write(bytes));
    job.start();
    QVERIFY(job.wait(30000));
    QCOMPARE(job.ffidMapper(), QVector<RunMap>{runs});
    QCOMPARE(job.orderFFIDs(), QVector<QVector<int>>{order});
}

void TestKvCountFFIDWithIndexFile::progressReportsEachNewPercent()
{
    KvCountFFIDWithIndexFile job(write(indexFileBytes({1, 1, 2, 2})));
    QSignalSpy percents(&job, QOverload<int>::of(&KvCountFFIDJob::progress));
    QSignalSpy steps(&job, QOverload<int, int>::of(&KvCountFFIDJob::progress));
    job.start();
    QVERIFY(job.wait(30000));
    QList<int> values;
    for (const QVariantList &args : percents)
        values.append(args.at(0).toInt());
    // Four records give percentages 0, 25, 50, 75 and 100, and the pairs run from (0, 1) through
    // (1, 4) to (3, 4), ending with (1, 1).
    QCOMPARE(values, (QList<int>{0, 25, 50, 75, 100}));
    QList<QVariantList> expected{{0, 1}, {1, 4}, {2, 4}, {3, 4}, {1, 1}};
    QCOMPARE(QList<QVariantList>(steps), expected);
}

void TestKvCountFFIDWithIndexFile::fileThatCannotBeOpenedStillEndsAt100()
{
    KvCountFFIDWithIndexFile job(m_dir.filePath(QStringLiteral("missing.index")));
    QSignalSpy percents(&job, QOverload<int>::of(&KvCountFFIDJob::progress));
    job.start();
    QVERIFY(job.wait(30000));
    QCOMPARE(percents.last().at(0).toInt(), 100);
    QCOMPARE(job.ffidMapper(), QVector<RunMap>{RunMap()});
}

void TestKvCountFFIDWithIndexFile::stopEndsTheScan()
{
    // 100000 records, ten per FFID, give 10000 runs.
    QVector<int> ffids;
    for (int i = 0; i < 100000; ++i)
        ffids.append(i / 10);
    KvCountFFIDWithIndexFile job(write(indexFileBytes(ffids)));
    connect(
        &job, QOverload<int>::of(&KvCountFFIDJob::progress), &job,
        [&job](int percent) {
            // 10 percent of 100000 records is 10000, which covers FFIDs 0 to 999 at ten records
            // each; the map holds those 1000.
            if (percent == 10)
                job.stop();
        },
        Qt::DirectConnection);
    QSignalSpy percents(&job, QOverload<int>::of(&KvCountFFIDJob::progress));
    job.start();
    QVERIFY(job.wait(30000));
    QCOMPARE(percents.last().at(0).toInt(), 100);
    // Nothing is reported between the stop at 10 and the final 100.
    QCOMPARE(percents.at(percents.size() - 2).at(0).toInt(), 10);
    // The run in progress when the scan stopped has no entry.
    const RunMap runs = job.ffidMapper().first();
    QCOMPARE(runs.size(), 1000);
    QCOMPARE(runs.lastKey(), 999);
}

KV_TEST_MAIN(TestKvCountFFIDWithIndexFile)
#include "TestKvCountFFIDWithIndexFile.moc"
