/*
 * Checks that KvElapsedTimer reports the time since its start as one message when destroyed, and
 * only while the KvBase utility library is initialised. A handler installed in init after
 * KvBaseUtil::init captures every message. cleanup removes the handler before KvBaseUtil::finish,
 * so each test sees only its own lines.
 */
#include "KvBaseUtilStartup.h"
#include "KvElapsedTimer.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QThread>

#include "KvTestRegistry.h"

namespace {

// Function-local static list shared by the handler and the tests; init clears it.
QStringList &captured()
{
    static QStringList lines;
    return lines;
}

// Keeps every message whatever its type or origin, including messages from other threads.
void capture(QtMsgType, const QMessageLogContext &, const QString &text)
{
    captured() << text;
}

} // namespace

class TestKvElapsedTimer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportsOnceWhenDestroyed();
    void defaultLabelIsSlow();
    void copyReportsAgainWithTheSameStart();
    void reportsOnOtherThreads();
    void silentWhileTheLibraryIsNotInitialised();

private:
    QtMessageHandler m_previous = nullptr;
};

void TestKvElapsedTimer::init()
{
    captured().clear();
    KvBaseUtil::init();
    m_previous = qInstallMessageHandler(capture);
}

void TestKvElapsedTimer::cleanup()
{
    qInstallMessageHandler(m_previous);
    KvBaseUtil::finish();
}

void TestKvElapsedTimer::reportsOnceWhenDestroyed()
{
    {
        KvElapsedTimer timer(QStringLiteral("index"));
        QThread::msleep(30);
        // Nothing is reported while the timer is alive.
        QVERIFY(captured().isEmpty());
    }
    QCOMPARE(captured().size(), 1);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^The index operation took (\\d+) milliseconds\\.$"))
            .match(captured().first());
    QVERIFY2(match.hasMatch(), qPrintable(captured().first()));
    // The 30 ms sleep is a lower bound on the reported time.
    QVERIFY(match.captured(1).toInt() >= 30);
}

void TestKvElapsedTimer::defaultLabelIsSlow()
{
    { KvElapsedTimer timer; }
    QCOMPARE(captured().size(), 1);
    QVERIFY2(captured().first().startsWith(QLatin1String("The slow operation took ")),
             qPrintable(captured().first()));
}

void TestKvElapsedTimer::copyReportsAgainWithTheSameStart()
{
    {
        KvElapsedTimer original(QStringLiteral("copy"));
        QThread::msleep(40);
        // The copy and the assignment take the original's start, so all three report at least the
        // 40 ms slept before they were made.
        KvElapsedTimer copy(original);
        KvElapsedTimer assigned;
        assigned = original;
    }
    QCOMPARE(captured().size(), 3);
    for (const QString &line : qAsConst(captured())) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^The copy operation took (\\d+) milliseconds"))
                .match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QVERIFY(match.captured(1).toInt() >= 40);
    }
}

void TestKvElapsedTimer::reportsOnOtherThreads()
{
    QThread *worker = QThread::create([] { KvElapsedTimer timer(QStringLiteral("worker")); });
    worker->start();
    // The wait bounds the test, and the worker's message passes through the same process-wide
    // handler.
    QVERIFY(worker->wait(5000));
    delete worker;
    QCOMPARE(captured().size(), 1);
    QVERIFY(captured().first().startsWith(QLatin1String("The worker operation took ")));
}

void TestKvElapsedTimer::silentWhileTheLibraryIsNotInitialised()
{
    // Finishing the library first makes the timer report nothing.
    KvBaseUtil::finish();
    { KvElapsedTimer timer; }
    QVERIFY(captured().isEmpty());
}

KV_TEST_MAIN(TestKvElapsedTimer)
#include "TestKvElapsedTimer.moc"
