/*
 * Checks the KvExceptionHandler singleton. init and instance hand back one object, and concurrent
 * first calls to instance agree on it. finish lets a new handler be made, and populate closes the
 * log files opened through KvBaseUtil. The concurrency test makes eight threads race to the first
 * instance call in each of twenty rounds, each round after a finish.
 */
#include "KvBaseUtilLog.h"
#include "KvBaseUtilStartup.h"
#include "KvExceptionHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThread>

#include <vector>

#include "KvTestRegistry.h"

class TestKvExceptionHandler : public QObject
{
    Q_OBJECT

private slots:
    void instanceIsOneHandler();
    void concurrentFirstCallsMakeOneHandler();
    void finishLetsANewHandlerBeMade();
    void populateClosesTheOpenLogFiles();
};

void TestKvExceptionHandler::instanceIsOneHandler()
{
    KvExceptionHandler::init();
    KvExceptionHandler *first = KvExceptionHandler::instance();
    QVERIFY(first);
    QCOMPARE(KvExceptionHandler::instance(), first);
    // A second init keeps the existing handler.
    KvExceptionHandler::init();
    QCOMPARE(KvExceptionHandler::instance(), first);
}

void TestKvExceptionHandler::concurrentFirstCallsMakeOneHandler()
{
    for (int round = 0; round < 20; ++round) {
        // finish empties the singleton, so each round races on a fresh creation.
        KvExceptionHandler::finish();
        QMutex mutex;
        QSet<KvExceptionHandler *> seen;
        std::vector<QThread *> threads;
        for (int i = 0; i < 8; ++i) {
            threads.push_back(QThread::create([&] {
                KvExceptionHandler *handler = KvExceptionHandler::instance();
                // seen is shared by all threads, so each insert is guarded by the mutex.
                const QMutexLocker lock(&mutex);
                seen.insert(handler);
            }));
        }
        for (QThread *thread : threads)
            thread->start();
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(5000));
            delete thread;
        }
        // All eight threads got one handler, and it is the one still current after they end.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(*seen.begin(), KvExceptionHandler::instance());
    }
}

void TestKvExceptionHandler::finishLetsANewHandlerBeMade()
{
    KvExceptionHandler::instance();
    KvExceptionHandler::finish();
    // Calling finish twice in a row is allowed.
    KvExceptionHandler::finish();
    KvExceptionHandler *next = KvExceptionHandler::instance();
    QVERIFY(next);
    // populate on the new handler leaves it as the instance.
    next->populate();
    QCOMPARE(KvExceptionHandler::instance(), next);
}

void TestKvExceptionHandler::populateClosesTheOpenLogFiles()
{
    KvBaseUtil::init();
    FILE *first = KvBaseUtil::createLogFile(QStringLiteral("first"));
    FILE *second = KvBaseUtil::createLogFile(QStringLiteral("second"));
    QVERIFY(first && second);
    // Unflushed lines reach the disk only when the files are closed.
    KvBaseUtil::writeLogLine(QStringLiteral("one"), first);
    KvBaseUtil::writeLogLine(QStringLiteral("two"), second);
    const QDir logs(KvBaseUtil::localPath() + QStringLiteral("/log"));
    const QStringList names = logs.entryList(QDir::Files);
    // The log folder must hold only these two files, both still empty on disk.
    QCOMPARE(names.size(), 2);
    for (const QString &name : names)
        QCOMPARE(QFileInfo(logs.filePath(name)).size(), qint64(0));

    KvExceptionHandler::instance()->populate();

    QByteArray text;
    for (const QString &name : names) {
        QFile file(logs.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        text += file.readAll();
    }
    // Each line is written with a CR LF ending, and nothing else reaches the files.
    QCOMPARE(text.size(), int(qstrlen("one\r\ntwo\r\n")));
    QVERIFY(text.contains("one\r\n") && text.contains("two\r\n"));
    KvBaseUtil::finish();
}

KV_TEST_MAIN(TestKvExceptionHandler)
#include "TestKvExceptionHandler.moc"
