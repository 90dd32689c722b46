#include "KvTestRegistry.h"
#include "OryxPlatform.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <vector>

// The mapping guard's bookkeeping, and what it leaves to the actions of others: a fault in
// a mapping it does not watch, and a SIGBUS that no fault of a mapping raised, end the
// process, are ignored or reach the handler as the action that was there first says (in a
// child process, which may end).

class TestOryxPlatform : public QObject
{
    Q_OBJECT

private slots:
    void faultsOutsideWatchedMappings_data();
    void faultsOutsideWatchedMappings();
    void ticketsOfRegions();
};

void TestOryxPlatform::faultsOutsideWatchedMappings_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("survives");
    QTest::addColumn<int>("exitCode");
    //! The signal that ends the process; 0 when it exits by itself, -1 for the default
    //! action under whatever handler a sanitizer put first.
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("watched: zeros, the process goes on")
        << QStringLiteral("watched") << true << 0 << 0 << QByteArray("zeros\nsurvived\n");
    QTest::newRow("not watched: the former handler")
        << QStringLiteral("former") << false << 42 << 0 << QByteArray();
    QTest::newRow("not watched: the default action")
        << QStringLiteral("default") << false << 0 << -1 << QByteArray();
    // The default and ignoring are no functions to call, whatever the flags.
    QTest::newRow("not watched: the default action set with SA_SIGINFO")
        << QStringLiteral("default-siginfo") << false << 0 << int(SIGBUS) << QByteArray();
    // A fault is never ignored: it comes again as the handler returns.
    QTest::newRow("not watched, under SIG_IGN set with SA_SIGINFO: the default action")
        << QStringLiteral("fault-ignored-siginfo") << false << 0 << int(SIGBUS) << QByteArray();
    QTest::newRow("sent under SIG_IGN set with SA_SIGINFO: ignored")
        << QStringLiteral("ignored-siginfo") << true << 0 << 0
        << QByteArray("intact\nsurvived\n");
    // A signal sent by a process is no fault, wherever its address words point.
    QTest::newRow("queued at a watched address: the default action")
        << QStringLiteral("queued-default") << false << 0 << int(SIGBUS) << QByteArray();
    QTest::newRow("queued at a watched address under SIG_IGN: ignored, the data intact")
        << QStringLiteral("queued-ignored") << true << 0 << 0
        << QByteArray("intact\nsurvived\n");
    // A kernel SIGBUS that does not come again as the handler returns.
    QTest::newRow("memory error, action optional: the default action")
        << QStringLiteral("memory-error-default") << false << 0 << int(SIGBUS) << QByteArray();
    QTest::newRow("memory error, action optional, under SIG_IGN: ignored")
        << QStringLiteral("memory-error-ignored") << true << 0 << 0
        << QByteArray("intact\nsurvived\n");
}

void TestOryxPlatform::faultsOutsideWatchedMappings()
{
    QFETCH(QString, mode);
    QFETCH(bool, survives);
    QFETCH(int, exitCode);
    QFETCH(int, signal);
    QFETCH(QByteArray, output);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pages.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray pages(4 * 4096, 'x');
    for (int i = 0; i < pages.size(); ++i)
        pages[i] = char(1 + i % 97);
    QVERIFY(file.write(pages) == pages.size());
    file.close();

    QProcess child;
    child.start(QStringLiteral(ORYX_MAPPING_CHILD), {mode, path});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray printed = child.readAllStandardOutput();
    if (survives) {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
        QCOMPARE(printed, output);
        return;
    }
    QVERIFY2(!printed.contains("survived"), printed.constData());
    if (signal == 0) {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
    } else if (signal > 0) {
        // Qt gives the number of the signal that ended the process as its exit code.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signal);
    } else {
        // The signal's own end; under a sanitizer its report and an exit code of its own.
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    }
}

void TestOryxPlatform::ticketsOfRegions()
{
    // Nothing to watch, and tickets that name none.
    QCOMPARE(OryxPlatform::watchMapping(nullptr, 4096, false), -1);
    static char region[64];
    QCOMPARE(OryxPlatform::watchMapping(region, 0, false), -1);
    QVERIFY(!OryxPlatform::mappingCut(-1));
    QVERIFY(!OryxPlatform::mappingCut(1 << 20));
    OryxPlatform::unwatchMapping(-1);
    OryxPlatform::unwatchMapping(1 << 20);

    // Regions are watched until none is free; the next then goes unwatched, and a region
    // given back is taken again.
    std::vector<int> tickets;
    for (int ticket; (ticket = OryxPlatform::watchMapping(region, sizeof region, false)) >= 0;)
        tickets.push_back(ticket);
    QVERIFY(tickets.size() >= 256);
    QCOMPARE(OryxPlatform::watchMapping(region, sizeof region, false), -1);
    for (const int ticket : tickets)
        QVERIFY(!OryxPlatform::mappingCut(ticket));
    OryxPlatform::unwatchMapping(tickets.back());
    const int again = OryxPlatform::watchMapping(region, sizeof region, true);
    QCOMPARE(again, tickets.back());
    tickets.back() = again;
    for (const int ticket : tickets)
        OryxPlatform::unwatchMapping(ticket);
}

KV_TEST_MAIN(TestOryxPlatform)
#include "TestOryxPlatform.moc"
