/*
 * Tests KvCountFFIDWithFBFile, a job on its own thread that reads a first-break file and groups
 * its records into runs of equal FFID. After start and wait, ffidMapper gives two maps, one over
 * all records and one over error records only, from each FFID to the first and last position of
 * its last run. orderFFIDs gives the FFIDs of both lists in run order. The progress signals go
 * from 0 to 100 over both passes. A file that cannot be opened still ends at 100, and a stop
 * during the first pass leaves the error results empty.
 */
#include "KvCountFFIDWithFBFile.h"
#include "KvFbFile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

using RunMap = KvCountFFIDJob::RunMap;

class TestKvCountFFIDWithFBFile : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void progressRunsFrom0To100();
    void fileThatCannotBeOpenedStillEndsAt100();
    void stopDuringTheFirstPassLeavesNoErrorResults();
    void secondRunStartsAfresh();

private:
    QString write(const QVector<int> &ffids, const QVector<int> &statuses);

    QTemporaryDir m_dir;
    int m_files = 0;
};

namespace {

// Builds a RunMap from (FFID, first, last) triples, with the two positions held in a QVector2D.
RunMap runMap(std::initializer_list<std::tuple<int, int, int>> runs)
{
    RunMap map;
    for (const auto &run : runs)
        map.insert(std::get<0>(run), QVector2D(std::get<1>(run), std::get<2>(run)));
    return map;
}

} // namespace

// Writes one first-break file. Status falls back to 1 where statuses is shorter, and trace_no
// counts from 1. Each call gets a new numbered name, 1.fb, 2.fb and so on, so rows do not share a
// file.
QString TestKvCountFFIDWithFBFile::write(const QVector<int> &ffids, const QVector<int> &statuses)
{
    KvFbFile file;
    for (int i = 0; i < ffids.size(); ++i) {
        KvFbRecord record;
        record.ffid = ffids[i];
        record.status = statuses.value(i, 1);
        record.trace_no = i + 1;
        file.records.append(record);
    }
    // A partial record at the end is never read.
    file.trailing = QByteArray(50, char(0x07));
    const QString path = m_dir.filePath(QStringLiteral("%1.fb").arg(++m_files));
    return file.write(path) ? path : QString();
}

void TestKvCountFFIDWithFBFile::runs_data()
{
    QTest::addColumn<QVector<int>>("ffids");
    QTest::addColumn<QVector<int>>("statuses");
    QTest::addColumn<RunMap>("all");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<RunMap>("errors");
    QTest::addColumn<QVector<int>>("errorOrder");
    // Three runs at positions 0-1, 2-3 and 4-5. There are no errors because every status falls
    // back to 1.
    QTest::newRow("5 5 7 7 9 9") << QVector<int>{5, 5, 7, 7, 9, 9} << QVector<int>()
                                 << runMap({{5, 0, 1}, {7, 2, 3}, {9, 4, 5}})
                                 << QVector<int>{5, 7, 9} << RunMap() << QVector<int>();
    // FFID 5 appears in two runs. Its map entry holds the later run, 3 to 4, while the order lists
    // 5 twice.
    QTest::newRow("5 5 7 5 5: run order 5 7 5")
        << QVector<int>{5, 5, 7, 5, 5} << QVector<int>() << runMap({{5, 3, 4}, {7, 2, 2}})
        << QVector<int>{5, 7, 5} << RunMap() << QVector<int>();
    QTest::newRow("5 5 7") << QVector<int>{5, 5, 7} << QVector<int>()
                           << runMap({{5, 0, 1}, {7, 2, 2}}) << QVector<int>{5, 7} << RunMap()
                           << QVector<int>();
    // Status 3 makes the single record an error, so it sits at position 0 of both lists.
    QTest::newRow("one record") << QVector<int>{4} << QVector<int>{3} << runMap({{4, 0, 0}})
                                << QVector<int>{4} << runMap({{4, 0, 0}}) << QVector<int>{4};
    QTest::newRow("no records") << QVector<int>() << QVector<int>() << RunMap() << QVector<int>()
                                << RunMap() << QVector<int>();
    // Status 2 and 3 are errors, 1, 0 and 4 are not; error positions count in the error list.
    QTest::newRow("errors at 2, 3, 8, 9")
        << QVector<int>{5, 5, 7, 7, 7, 8, 8, 8, 9, 9}
        << QVector<int>{1, 0, 2, 3, 4, 1, 1, 1, 3, 2}
        << runMap({{5, 0, 1}, {7, 2, 4}, {8, 5, 7}, {9, 8, 9}}) << QVector<int>{5, 7, 8, 9}
        << runMap({{7, 0, 1}, {9, 2, 3}}) << QVector<int>{7, 9};
}

void TestKvCountFFIDWithFBFile::runs()
{
    QFETCH(QVector<int>, ffids);
    QFETCH(QVector<int>, statuses);
    QFETCH(RunMap, all);
    QFETCH(QVector<int>, order);
    QFETCH(RunMap, errors);
    QFETCH(QVector<int>, errorOrder);
    // The job runs on its own thread; wait allows it 30 seconds.
    KvCountFFIDWithFBFile job(write(ffids, statuses));
    job.start();
    QVERIFY(job.wait(30000));
    // Two maps and two orders: all records first, then the error records.
    QCOMPARE(job.ffidMapper(), (QVector<RunMap>{all, errors}));
    QCOMPARE(job.orderFFIDs(), (QVector<QVector<int>>{order, errorOrder}));
}

void TestKvCountFFIDWithFBFile::progressRunsFrom0To100()
{
    // 300 records and 100 errors: 399 steps over both passes.
    QVector<int> ffids;
    QVector<int> statuses;
    for (int i = 0; i < 300; ++i) {
        ffids.append(i / 10);
        // Every third record, i = 0, 3, ..., 297, has status 2: 100 errors among 300 records.
        statuses.append(i % 3 == 0 ? 2 : 1);
    }
    KvCountFFIDWithFBFile job(write(ffids, statuses));
    // QOverload picks out the two progress signals: one carries a percentage, the other a (step,
    // total) pair.
    QSignalSpy percents(&job, QOverload<int>::of(&KvCountFFIDJob::progress));
    QSignalSpy steps(&job, QOverload<int, int>::of(&KvCountFFIDJob::progress));
    job.start();
    QVERIFY(job.wait(30000));
    QCOMPARE(percents.first().at(0).toInt(), 0);
    QCOMPARE(percents.last().at(0).toInt(), 100);
    for (int k = 1; k < percents.size(); ++k)
        QVERIFY(percents.at(k).at(0).toInt() > percents.at(k - 1).at(0).toInt());
    // The pairs open with (0, 1) and close with (1, 1), and the pair before the last has a total
    // of 400.
    QCOMPARE(steps.first(), (QVariantList{0, 1}));
    QCOMPARE(steps.last(), (QVariantList{1, 1}));
    QCOMPARE(steps.at(steps.size() - 2).at(1).toInt(), 400);
    // Each percentage comes together with a pair.
    QCOMPARE(percents.size(), steps.size());
}

void TestKvCountFFIDWithFBFile::fileThatCannotBeOpenedStillEndsAt100()
{
    // No file at this path. The job still reports the start and 100, two percentages in all, and
    // gives two empty maps.
    KvCountFFIDWithFBFile job(m_dir.filePath(QStringLiteral("missing.fb")));
    QSignalSpy percents(&job, QOverload<int>::of(&KvCountFFIDJob::progress));
    QSignalSpy steps(&job, QOverload<int, int>::of(&KvCountFFIDJob::progress));
    job.start();
    QVERIFY(job.wait(30000));
    QCOMPARE(percents.size(), 2);
    QCOMPARE(percents.last().at(0).toInt(), 100);
    QCOMPARE(steps.last(), (QVariantList{1, 1}));
    QCOMPARE(job.ffidMapper(), (QVector<RunMap>{RunMap(), RunMap()}));
}

void TestKvCountFFIDWithFBFile::stopDuringTheFirstPassLeavesNoErrorResults()
{
    QVector<int> ffids;
    QVector<int> statuses;
    // 20000 records, ten per FFID, with the odd ones at status 3: the first pass has 2000 FFIDs
    // and the error pass 10000 records.
    for (int i = 0; i < 20000; ++i) {
        ffids.append(i / 10);
        statuses.append(i % 2 ? 3 : 1);
    }
    KvCountFFIDWithFBFile job(write(ffids, statuses));
    // On the job's own thread, at its first whole percent: deterministic.
    connect(
        &job, QOverload<int>::of(&KvCountFFIDJob::progress), &job,
        [&job](int percent) {
            // Stops at the first percentage strictly between 0 and 100, which falls inside the
            // first pass, so the error pass does not run.
            if (percent > 0 && percent < 100)
                job.stop();
        },
        Qt::DirectConnection);
    QSignalSpy percents(&job, QOverload<int>::of(&KvCountFFIDJob::progress));
    QSignalSpy steps(&job, QOverload<int, int>::of(&KvCountFFIDJob::progress));
    job.start();
    QVERIFY(job.wait(30000));
    // Even after the stop, the job reports 100 and a final (1, 1).
    QCOMPARE(percents.last().at(0).toInt(), 100);
    QCOMPARE(steps.last(), (QVariantList{1, 1}));
    const QVector<RunMap> maps = job.ffidMapper();
    QVERIFY(!maps[0].isEmpty());
    // Fewer than the file's 2000 FFIDs were grouped because the first pass ended early.
    QVERIFY(maps[0].size() < 2000);
    QVERIFY(maps[1].isEmpty());
    QVERIFY(job.orderFFIDs()[1].isEmpty());
}

void TestKvCountFFIDWithFBFile::secondRunStartsAfresh()
{
    // Statuses 2, 1 and 3 make the first and third records errors.
    KvCountFFIDWithFBFile job(write({5, 5, 7}, {2, 1, 3}));
    job.start();
    QVERIFY(job.wait(30000));
    job.start();
    QVERIFY(job.wait(30000));
    // The second run replaces the results of the first rather than adding to them. The orders are
    // {5, 7} again, and the errors sit at positions 0 and 1 of the error list.
    QCOMPARE(job.orderFFIDs(), (QVector<QVector<int>>{{5, 7}, {5, 7}}));
    QCOMPARE(job.ffidMapper()[1], runMap({{5, 0, 0}, {7, 1, 1}}));
}

KV_TEST_MAIN(TestKvCountFFIDWithFBFile)
#include "TestKvCountFFIDWithFBFile.moc"
