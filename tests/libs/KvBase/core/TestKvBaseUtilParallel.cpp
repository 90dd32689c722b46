/*
 * Checks that forChunks splits the items 0 to count - 1 into ranges of at most chunk items, with a
 * chunk below one counting as one. Each range must reach the callback exactly once. The callback
 * may run on several threads at once, so it counts with atomics and only records problems; the
 * checks run after forChunks returns.
 */
#include "KvBaseUtil.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <vector>

#include "KvTestRegistry.h"

class TestKvBaseUtilParallel : public QObject
{
    Q_OBJECT

private slots:
    void forChunksCoversEveryItemOnce_data();
    void forChunksCoversEveryItemOnce();
};

void TestKvBaseUtilParallel::forChunksCoversEveryItemOnce_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("chunk");
    QTest::newRow("nothing") << 0 << 4;
    QTest::newRow("fewer than a chunk") << 3 << 4;
    // 301 items in chunks of 4 give 75 full ranges and a last range of one item: 76 calls.
    QTest::newRow("a short last chunk") << 301 << 4;
    QTest::newRow("chunks of one") << 64 << 1;
    QTest::newRow("a chunk below one is one") << 10 << 0;
}

void TestKvBaseUtilParallel::forChunksCoversEveryItemOnce()
{
    QFETCH(int, count);
    QFETCH(int, chunk);
    std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
    std::atomic<int> calls{0};
    std::atomic<bool> tooLong{false};
    KvBaseUtil::forChunks(count, chunk, [&](int first, int end) {
        ++calls;
        // A range longer than one step, or an empty one, is only recorded here and checked after
        // the loop.
        if (end - first > qMax(chunk, 1) || first >= end)
            tooLong = true;
        for (int i = first; i < end; ++i)
            ++visits[size_t(i)];
        // The short sleep keeps each call busy long enough for other ranges to be taken at the
        // same time.
        QThread::usleep(50);
    });
    QVERIFY(!tooLong);
    for (int i = 0; i < count; ++i)
        QVERIFY2(visits[size_t(i)] == 1, qPrintable(QStringLiteral("item %1").arg(i)));
    const int step = qMax(chunk, 1);
    // The number of calls is count / step rounded up; no items means no calls.
    QCOMPARE(calls.load(), (count + step - 1) / step);
}

KV_TEST_MAIN(TestKvBaseUtilParallel)
#include "TestKvBaseUtilParallel.moc"
