#include "KvPlatform.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include "KvTestRegistry.h"

class TestKvPlatform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void isProcessAlive_data();
    void isProcessAlive();
    void endedProcessIsNotAlive();
    void libraryFileName_data();
    void libraryFileName();
    void runtimeFolder_data();
    void runtimeFolder();

private:
    QByteArray m_runtime;
    QByteArray m_temp;
};

namespace {

const QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions Open = OwnerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                | QFile::ExeOther;

int modeOf(const QString &path)
{
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

void TestKvPlatform::init()
{
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
    m_temp = qgetenv("TMPDIR");
}

void TestKvPlatform::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_runtime);
    if (m_temp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_temp);
}

void TestKvPlatform::isProcessAlive_data()
{
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<bool>("alive");
    QTest::newRow("this process") << qint64(getpid()) << true;
    QTest::newRow("the first process") << qint64(1) << true;
    QTest::newRow("zero, a process group") << qint64(0) << false;
    QTest::newRow("-1, every process") << qint64(-1) << false;
    QTest::newRow("negative, a group") << -qint64(getpid()) << false;
    QTest::newRow("beyond pid_t") << qint64(INT_MAX) + 1 + getpid() << false;
}

void TestKvPlatform::isProcessAlive()
{
    QFETCH(qint64, pid);
    QFETCH(bool, alive);
    QCOMPARE(KvPlatform::isProcessAlive(pid), alive);
}

void TestKvPlatform::endedProcessIsNotAlive()
{
    QProcess child;
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    QVERIFY(child.waitForStarted());
    const qint64 pid = child.processId();
    QVERIFY(child.waitForFinished());
    QVERIFY(!KvPlatform::isProcessAlive(pid));
}

void TestKvPlatform::libraryFileName_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("file");
    QTest::newRow("editing library") << "OryxEdit" << "libOryxEdit.so";
    QTest::newRow("debug name") << "KvBased" << "libKvBased.so";
    QTest::newRow("empty") << "" << "";
}

void TestKvPlatform::libraryFileName()
{
    QFETCH(QString, base);
    QFETCH(QString, file);
    QCOMPARE(KvPlatform::libraryFileName(base), file);
}

void TestKvPlatform::runtimeFolder_data()
{
    QTest::addColumn<QString>("session");      // what XDG_RUNTIME_DIR names, in the test folder
    QTest::addColumn<QString>("sessionKind");  // "private", "open", "link", "none", "relative"
    QTest::addColumn<QString>("fallbackKind"); // "", "open" or "file": what is there already
    QTest::addColumn<QString>("expected");     // "session", "fallback" or ""
    QTest::newRow("private session folder") << "run" << "private" << "" << "session";
    QTest::newRow("session folder open to others") << "run" << "open" << "" << "fallback";
    QTest::newRow("session folder is a link") << "run" << "link" << "" << "fallback";
    QTest::newRow("no session folder") << "" << "none" << "" << "fallback";
    QTest::newRow("relative session folder") << "run" << "relative" << "" << "fallback";
    QTest::newRow("fallback open to others") << "" << "none" << "open" << "";
    QTest::newRow("fallback is a file") << "" << "none" << "file" << "";
}

void TestKvPlatform::runtimeFolder()
{
    QFETCH(QString, session);
    QFETCH(QString, sessionKind);
    QFETCH(QString, fallbackKind);
    QFETCH(QString, expected);

    QTemporaryDir place;
    const QString temp = place.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temp));
    qputenv("TMPDIR", QFile::encodeName(temp));
    const QString fallback = temp + QStringLiteral("/quillon-runtime-") + QString::number(geteuid());
    if (fallbackKind == QLatin1String("open")) {
        QVERIFY(QDir().mkpath(fallback));
        QVERIFY(QFile::setPermissions(fallback, Open | QFile::WriteOther));
    } else if (fallbackKind == QLatin1String("file")) {
        QFile file(fallback);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const QString sessionPath = place.filePath(session);
    if (sessionKind == QLatin1String("none")) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (sessionKind == QLatin1String("relative")) {
        qputenv("XDG_RUNTIME_DIR", session.toUtf8());
    } else if (sessionKind == QLatin1String("link")) {
        const QString target = place.filePath(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QFile::setPermissions(target, OwnerOnly));
        QVERIFY(QFile::link(target, sessionPath));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sessionPath));
    } else {
        QVERIFY(QDir().mkpath(sessionPath));
        QVERIFY(QFile::setPermissions(sessionPath,
                                      sessionKind == QLatin1String("open") ? Open : OwnerOnly));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sessionPath));
    }

    const QString folder = KvPlatform::runtimeFolder();
    if (expected == QLatin1String("session")) {
        QCOMPARE(folder, sessionPath);
    } else if (expected == QLatin1String("fallback")) {
        QCOMPARE(folder, fallback);
        QCOMPARE(modeOf(fallback), 0700);
        QCOMPARE(KvPlatform::runtimeFolder(), fallback);
    } else {
        QCOMPARE(folder, QString());
        if (fallbackKind == QLatin1String("open"))
            QCOMPARE(modeOf(fallback), 0757);
    }
}

KV_TEST_MAIN(TestKvPlatform)
#include "TestKvPlatform.moc"
