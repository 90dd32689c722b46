/*
 * Drives KvModalProgress::exec with FakeWorker, a thread that emits listed progress values and may
 * then spin until stopped. exec takes the thread, a start function, the dialog texts and a parent,
 * and returns Finished, Cancelled or NotStarted. KvProgressWatcher records each dialog and can
 * cancel at its first value, and stops() counts calls to the worker's stop slot. The cases check
 * closing at 100, closing when the thread ends early, cancel and Escape both stopping the worker,
 * and no dialog when the start function fails.
 */
#include "KvModalProgress.h"
#include "KvProgressWatcher.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>

#include "KvTestRegistry.h"

class TestKvModalProgress : public QObject
{
    Q_OBJECT

private slots:
    void closesAt100();
    void closesWhenTheThreadEndsWithout100();
    void cancelStopsTheWorker();
    void escapeStopsTheWorker();
    void workerThatDoesNotStartShowsNothing();
};

namespace {

// Reports the given values, then, when asked, runs until it is stopped.
class FakeWorker : public QThread
{
    Q_OBJECT

public:
    explicit FakeWorker(const QList<int> &values, bool untilStopped = false)
        : m_values(values)
        , m_untilStopped(untilStopped)
    {
    }

    // stop() waits for run() to return before the QThread is destroyed.
    ~FakeWorker() override { stop(); }

    int stops() const { return m_stops; }

signals:
    void progress(int value);

public slots:
    void stop()
    {
        // m_stopped is atomic because run() reads it on the worker thread while stop() sets it
        // from the calling thread.
        m_stopped = true;
        ++m_stops;
        // stop() returns only after run() has ended.
        wait();
    }

protected:
    void run() override
    {
        for (int value : m_values)
            emit progress(value);
        while (m_untilStopped && !m_stopped)
            msleep(1);
    }

private:
    QList<int> m_values;
    bool m_untilStopped;
    std::atomic<bool> m_stopped{false};
    int m_stops = 0;
};

const KvModalProgress::Texts texts{QStringLiteral("Title"), QStringLiteral("Label"),
                                   QStringLiteral("Stop it")};

KvModalProgress::Outcome execute(FakeWorker &worker)
{
    // The start function starts the thread and reports success; the dialog gets no parent.
    return KvModalProgress::exec(
        &worker, [&worker] { worker.start(); return true; }, texts, nullptr);
}

} // namespace

void TestKvModalProgress::closesAt100()
{
    KvProgressWatcher watcher;
    FakeWorker worker({0, 40, 100});
    QCOMPARE(execute(worker), KvModalProgress::Finished);
    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(watcher.shown().first().title, QStringLiteral("Title"));
    QCOMPARE(watcher.shown().first().label, QStringLiteral("Label"));
    QCOMPARE(watcher.shown().first().cancelText, QStringLiteral("Stop it"));
    QCOMPARE(watcher.shown().first().minimumSize, QSize(300, 80));
    // Reaching 100 ends the dialog without calling stop().
    QCOMPARE(worker.stops(), 0);
}

void TestKvModalProgress::closesWhenTheThreadEndsWithout100()
{
    FakeWorker worker({0, 50});
    // A thread that ends after reporting 50 still counts as Finished.
    QCOMPARE(execute(worker), KvModalProgress::Finished);
    QCOMPARE(worker.stops(), 0);
}

void TestKvModalProgress::cancelStopsTheWorker()
{
    KvProgressWatcher watcher;
    watcher.cancelOnFirstValue(true);
    // Everything already reported, 100 included, before the cancel is seen: still a cancel.
    FakeWorker worker({0, 50, 100});
    QCOMPARE(execute(worker), KvModalProgress::Cancelled);
    QCOMPARE(worker.stops(), 1);
}

void TestKvModalProgress::escapeStopsTheWorker()
{
    FakeWorker worker({0, 10}, true);
    // After twenty milliseconds, Escape goes to whatever modal widget is active. The worker runs
    // until stopped, so only that key can end exec.
    QTimer::singleShot(20, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(execute(worker), KvModalProgress::Cancelled);
    QVERIFY(worker.stops() >= 1);
    // By the time exec returns, the thread has ended.
    QVERIFY(worker.isFinished());
}

void TestKvModalProgress::workerThatDoesNotStartShowsNothing()
{
    KvProgressWatcher watcher;
    FakeWorker worker({100});
    // A start function that returns false gives NotStarted before any dialog is shown, and the
    // worker is never started.
    QCOMPARE(KvModalProgress::exec(&worker, [] { return false; }, texts, nullptr),
             KvModalProgress::NotStarted);
    QVERIFY(watcher.shown().isEmpty());
}

KV_TEST_MAIN(TestKvModalProgress)
#include "TestKvModalProgress.moc"
