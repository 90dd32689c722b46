/*
 * Tests the guard that allows one application instance per user, using real KvStartProbe
 * processes. The guard's socket path is built from the runtime folder and the name of the home
 * folder. Each case starts probes with chosen arguments and environment. It then reads their
 * "valid" and "box" lines, their exit codes and the socket file. The probe's exit code of -1 shows
 * up as 255. Environment changes for other users or folders apply to the child process only.
 */
#include "KvStartProbeRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "KvTestRegistry.h"

// The guard is tested on real processes: KvStartProbe constructs the application object
// and reports what happened; the test's private home and runtime folder stand for a user.
class TestKvApplication : public QObject
{
    Q_OBJECT

private slots:
    void firstStartHoldsTheInstance();
    void secondStartOfTheSameUserIsRefused();
    void runningInstanceReceivesTheToken();
    void staleSocketDoesNotBlockTheNextStart();
    void otherUsersAreNotAffected();
    void listenFailureNamesServerAndError();
    void withoutPrivateFolderNothingListens();

private:
    static QString socketPath(const QString &runtime, const QString &user);
    static QString ownSocketPath();
};

namespace {

// The exact title and text a refused second start must show.
const QString SecondStartWarning =
    QStringLiteral("Warning|Only one Pellow instance for each user at the same time!");

bool isSocket(const QString &path)
{
    struct stat info;
    // lstat checks the path itself and does not follow a symbolic link.
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Failures are ignored; the path is returned so it can go straight into an environment entry.
QString makeFolder(const QString &path, QFile::Permissions permissions)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, permissions);
    return path;
}

const QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Gives rwxr-xr-x: readable by everyone but writable only by the owner, so the folder is not
// private.
const QFile::Permissions Open = OwnerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                | QFile::ExeOther;

} // namespace

QString TestKvApplication::socketPath(const QString &runtime, const QString &user)
{
    return runtime + QStringLiteral("/Quillon_") + user;
}

QString TestKvApplication::ownSocketPath()
{
    // The user part is the last component of the home path, so a home of /home/u gives
    // "<runtime>/Quillon_u".
    return socketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), QFileInfo(QDir::homePath()).fileName());
}

void TestKvApplication::firstStartHoldsTheInstance()
{
    KvStartProbeRun first({QStringLiteral("--serve")});
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    QCOMPARE(first.value(QStringLiteral("valid")), QStringLiteral("1"));
    QVERIFY(first.values(QStringLiteral("box")).isEmpty());
    QVERIFY2(isSocket(ownSocketPath()), qPrintable(ownSocketPath()));

    first.quit();
    QVERIFY(first.waitForEnd());
    QCOMPARE(first.exitCode(), 0);
    // A normal end removes the socket file.
    QVERIFY(!QFileInfo::exists(ownSocketPath()));
}

void TestKvApplication::secondStartOfTheSameUserIsRefused()
{
    KvStartProbeRun first({QStringLiteral("--serve")});
    QVERIFY(first.waitForLine(QStringLiteral("serving")));

    KvStartProbeRun second;
    QVERIFY(second.waitForEnd());
    QCOMPARE(second.values(QStringLiteral("box")), QStringList{SecondStartWarning});
    QCOMPARE(second.value(QStringLiteral("valid")), QStringLiteral("0"));
    // The probe exits with -1 when it does not hold the instance, which the process status shows
    // as 255.
    QCOMPARE(second.exitCode(), 255);

    // The first instance goes on; once it has ended normally, the next start succeeds.
    first.quit();
    QVERIFY(first.waitForEnd());
    QCOMPARE(first.exitCode(), 0);
    // Started without --serve, the third probe reports and exits by itself, which is enough to
    // show that it got the instance.
    KvStartProbeRun third;
    QVERIFY(third.waitForEnd());
    QCOMPARE(third.value(QStringLiteral("valid")), QStringLiteral("1"));
    QVERIFY(third.values(QStringLiteral("box")).isEmpty());
}

void TestKvApplication::runningInstanceReceivesTheToken()
{
    // The test itself stands in for the running instance, so it can read what arrives.
    QLocalServer running;
    // Listening on the instance's own path makes the probe find a running instance and send to
    // this server.
    QVERIFY(running.listen(ownSocketPath()));

    KvStartProbeRun second;
    QVERIFY(second.waitForEnd());
    QCOMPARE(second.values(QStringLiteral("box")), QStringList{SecondStartWarning});
    QCOMPARE(second.exitCode(), 255);

    QVERIFY(running.waitForNewConnection(5000));
    QLocalSocket *connection = running.nextPendingConnection();
    QByteArray received = connection->readAll();
    // Keeps reading until the probe closes its end or two seconds pass without data, so a message
    // split over several writes still arrives whole.
    while (connection->state() == QLocalSocket::ConnectedState && connection->waitForReadyRead(2000))
        received += connection->readAll();
    QCOMPARE(received.toHex(), QByteArray("075bcd15"));
    // The refused start connects exactly once.
    QVERIFY(!running.hasPendingConnections());
}

void TestKvApplication::staleSocketDoesNotBlockTheNextStart()
{
    {
        KvStartProbeRun crashing({QStringLiteral("--serve")});
        QVERIFY(crashing.waitForLine(QStringLiteral("serving")));
        crashing.kill();
        QVERIFY(crashing.crashed());
    }
    QVERIFY2(isSocket(ownSocketPath()), "a killed instance leaves its socket behind");

    // The next start must take over the path left by the killed instance without showing any box.
    KvStartProbeRun next({QStringLiteral("--serve")});
    QVERIFY(next.waitForLine(QStringLiteral("serving")));
    QVERIFY(next.values(QStringLiteral("box")).isEmpty());
    next.quit();
    QVERIFY(next.waitForEnd());
    QCOMPARE(next.exitCode(), 0);
}

void TestKvApplication::otherUsersAreNotAffected()
{
    KvStartProbeRun mine({QStringLiteral("--serve")});
    QVERIFY(mine.waitForLine(QStringLiteral("serving")));

    QTemporaryDir homes;
    QProcessEnvironment other = QProcessEnvironment::systemEnvironment();
    // A home folder named "other" and its own runtime folder give a different socket path, so both
    // instances can hold their own.
    other.insert(QStringLiteral("HOME"), makeFolder(homes.filePath(QStringLiteral("other")), OwnerOnly));
    other.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                 makeFolder(homes.filePath(QStringLiteral("other-runtime")), OwnerOnly));
    KvStartProbeRun theirs({QStringLiteral("--serve")}, other);
    QVERIFY(theirs.waitForLine(QStringLiteral("serving")));
    QVERIFY(theirs.values(QStringLiteral("box")).isEmpty());

    mine.quit();
    theirs.quit();
    QVERIFY(mine.waitForEnd());
    QVERIFY(theirs.waitForEnd());
    QCOMPARE(mine.exitCode(), 0);
    QCOMPARE(theirs.exitCode(), 0);
}

void TestKvApplication::listenFailureNamesServerAndError()
{
    // A user name too long for a socket path; its "%" signs must come through unchanged.
    const QString user = QStringLiteral("user%2%1") + QString(110, QLatin1Char('x'));
    QTemporaryDir homes;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), homes.filePath(user));

    KvStartProbeRun start({}, env);
    QVERIFY(start.waitForEnd());
    QCOMPARE(start.value(QStringLiteral("valid")), QStringLiteral("0"));
    QCOMPARE(start.exitCode(), 255);
    const QStringList boxes = start.values(QStringLiteral("box"));
    QCOMPARE(boxes.size(), 1);
    // The template holds only %1; QString::arg does not re-scan the inserted text, so the "%2%1"
    // in the user name stays literal.
    const QString expected = QStringLiteral("Warning|Unable to start daemon(%1): ")
                                 .arg(socketPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), user));
    QVERIFY2(boxes.first().startsWith(expected), qPrintable(boxes.first()));
    // There must be a non-empty error text after ": " and before the final period.
    QVERIFY(boxes.first().size() > expected.size() + 1);
    QVERIFY(boxes.first().endsWith(QLatin1Char('.')));
}

void TestKvApplication::withoutPrivateFolderNothingListens()
{
    QTemporaryDir place;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The runtime folder is open to the group and to others, so it cannot serve as a private
    // folder.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), makeFolder(place.filePath(QStringLiteral("shared")), Open));
    const QString temp = makeFolder(place.filePath(QStringLiteral("tmp")), OwnerOnly);
    // The fallback under TMPDIR, named after the effective user id, is made writable by everyone,
    // so it is not private either.
    makeFolder(temp + QStringLiteral("/quillon-runtime-") + QString::number(geteuid()),
               Open | QFile::WriteGroup | QFile::WriteOther);
    env.insert(QStringLiteral("TMPDIR"), temp);

    KvStartProbeRun start({}, env);
    QVERIFY(start.waitForEnd());
    QCOMPARE(start.exitCode(), 255);
    const QString user = QFileInfo(QDir::homePath()).fileName();
    // When no private folder is found, the box names only "Quillon_<user>", without any folder.
    QCOMPARE(start.values(QStringLiteral("box")),
             QStringList{QStringLiteral("Warning|Unable to start daemon(Quillon_%1): no folder "
                                        "private to this user.")
                             .arg(user)});
}

KV_TEST_MAIN(TestKvApplication)
#include "TestKvApplication.moc"
