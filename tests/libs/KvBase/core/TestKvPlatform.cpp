/*
 * Tests KvPlatform's POSIX helpers: process liveness, library file names, the per-user runtime
 * folder and its fallback under TMPDIR, exclusive lock files, private System V shared memory,
 * space reservation, file replacement, the large page size and the assistant program's path. init
 * and cleanup save XDG_RUNTIME_DIR and TMPDIR before each test and put them back after, since the
 * runtimeFolder rows change both. The helpers in the anonymous namespace check the file system
 * directly with flock and lstat, so the results do not rest on KvPlatform itself.
 */
#include "KvPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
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
    void lockFileExcludesEveryOtherCall();
    void lockFileRefuses_data();
    void lockFileRefuses();
    void isPrivateSharedMemory_data();
    void isPrivateSharedMemory();
    void reserveSpace();
    void replaceFile();
    void largePagesAreWholeSmallPages();
    void assistantIsNamedByAbsolutePath();

private:
    // Environment values seen at the start of each test, restored by cleanup.
    QByteArray m_runtime;
    QByteArray m_temp;
};

namespace {

// OwnerOnly is 0700. Open adds group and other read and execute, giving 0755, and adding
// WriteOther gives the 0757 checked in runtimeFolder.
const QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions Open = OwnerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                | QFile::ExeOther;

// Whether a lock of the file can be had right now, by an open of its own.
bool canLock(const QString &path)
{
    // The probe uses a descriptor of its own. A flock lock belongs to the open file description,
    // so a lock held through KvPlatform's descriptor makes this non-blocking attempt fail, even in
    // the same process. A file that cannot be opened also gives false.
    const int fd = open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd < 0)
        return false;
    // Closing the descriptor drops any lock the probe took, so the probe never leaves the file
    // locked.
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int modeOf(const QString &path)
{
    struct stat info;
    // lstat does not follow links. The mask keeps the permission and special bits, so a private
    // folder gives 0700, and a missing entry gives -1.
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
    // TMPDIR is unset when it was empty or absent at the start; otherwise its old value is put
    // back.
    qputenv("XDG_RUNTIME_DIR", m_runtime);
    if (m_temp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_temp);
}

// For kill, 0, -1 and negative values address process groups or every process, so each must count
// as not alive. In the last row, 2^31 + pid cut to a 32-bit pid_t would become the negative -2^31
// + pid, a group, so such a value must be refused rather than cut. PID 1 is taken as always
// running.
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

// Once the child has finished, its pid no longer names a live process.
void TestKvPlatform::endedProcessIsNotAlive()
{
    QProcess child;
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    QVERIFY(child.waitForStarted());
    const qint64 pid = child.processId();
    QVERIFY(child.waitForFinished());
    QVERIFY(!KvPlatform::isProcessAlive(pid));
}

// The base name gets the "lib" prefix and ".so" suffix unchanged. An empty base gives an empty
// name, not "lib.so".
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

// The session folder is used only when it is absolute, a real folder rather than a link, and
// owner-only. Otherwise the fallback TMPDIR/quillon-runtime-<euid> is made with mode 0700. If the
// fallback already exists but is open to others or is a plain file, the result is empty.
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

    // Everything lives under a fresh temporary folder, and TMPDIR points into it, so the fallback
    // is made there.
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
        // A relative value is the bare "run", not a path under the temporary folder.
        qputenv("XDG_RUNTIME_DIR", session.toUtf8());
    } else if (sessionKind == QLatin1String("link")) {
        // The link's target is itself a private folder, so only the link makes the session folder
        // unacceptable.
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
        // A second call returns the same fallback, so an existing private fallback is reused.
        QCOMPARE(KvPlatform::runtimeFolder(), fallback);
    } else {
        QCOMPARE(folder, QString());
        if (fallbackKind == QLatin1String("open"))
            QCOMPARE(modeOf(fallback), 0757);
    }
}

// lockFile creates the file with mode 0600 and holds an exclusive lock until unlockFile. The same
// path can then be locked again. unlockFile(-1) must do nothing.
void TestKvPlatform::lockFileExcludesEveryOtherCall()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.lock"));
    const int first = KvPlatform::lockFile(path);
    QVERIFY(first >= 0);
    QCOMPARE(modeOf(path), 0600);
    QVERIFY(!canLock(path));
    KvPlatform::unlockFile(first);
    QVERIFY(canLock(path));
    const int second = KvPlatform::lockFile(path);
    QVERIFY(second >= 0);
    QVERIFY(!canLock(path));
    KvPlatform::unlockFile(second);
    KvPlatform::unlockFile(-1);
    QVERIFY(canLock(path));
}

void TestKvPlatform::lockFileRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("link") << "link";
    QTest::newRow("folder") << "folder";
}

// A missing parent folder, an existing link and a folder each give -1.
void TestKvPlatform::lockFileRefuses()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("no/such/table.lock"));
    if (kind == QLatin1String("link")) {
        path = dir.filePath(QStringLiteral("table.lock"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), path));
    } else if (kind == QLatin1String("folder")) {
        path = dir.path();
    }
    QCOMPARE(KvPlatform::lockFile(path), -1);
    // The link points at "elsewhere", which must not be created, so the link is not followed. The
    // check holds for every row.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("elsewhere"))));
}

// A mode of -1 means no segment is created. Only the owner's bits may be set, so read-only 0400
// still counts as private.
void TestKvPlatform::isPrivateSharedMemory_data()
{
    QTest::addColumn<int>("mode"); // -1: no segment
    QTest::addColumn<bool>("keyFile");
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("owner only") << 0600 << true << true;
    QTest::newRow("read-only for the owner") << 0400 << true << true;
    QTest::newRow("open to others") << 0606 << true << false;
    QTest::newRow("open to the group") << 0660 << true << false;
    QTest::newRow("no segment") << -1 << true << false;
    QTest::newRow("no key file") << -1 << false << false;
}

void TestKvPlatform::isPrivateSharedMemory()
{
    QFETCH(int, mode);
    QFETCH(bool, keyFile);
    QFETCH(bool, isPrivate);
    QTemporaryDir dir;
    // ftok's keys are not unique, and a killed program leaves its segment behind: a key file
    // whose key is taken is passed over for another.
    QString key = dir.filePath(QStringLiteral("segment"));
    // id stays -1 unless a segment is created, so the guard below removes only what this test
    // made.
    int id = -1;
    bool keyFree = !keyFile;
    // When keyFile is false, keyFree starts true and the loop is skipped, so key names a file that
    // never exists.
    for (int attempt = 0; attempt < 20 && !keyFree; ++attempt) {
        key = dir.filePath(QStringLiteral("segment-%1").arg(attempt));
        QFile file(key);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const key_t systemKey = ftok(QFile::encodeName(key).constData(), 'Q');
        if (mode >= 0) {
            // IPC_EXCL makes the create fail when a leftover segment already holds this key, which
            // moves the loop on to the next file.
            id = shmget(systemKey, 4096, IPC_CREAT | IPC_EXCL | mode);
            keyFree = id != -1;
        } else {
            // For the no-segment row, the key must not name any existing segment, which shmget
            // reports as ENOENT.
            keyFree = shmget(systemKey, 0, 0) == -1 && errno == ENOENT;
        }
    }
    QVERIFY(keyFree);
    // The guard removes the segment even when the QCOMPARE below fails and returns early.
    const auto remove = qScopeGuard([id] {
        if (id != -1)
            shmctl(id, IPC_RMID, nullptr);
    });
    QCOMPARE(KvPlatform::isPrivateSharedMemory(key), isPrivate);
}

// An unopened file cannot be reserved. A size of 0 succeeds. 8192 grows the file to 8192 bytes and
// keeps the "abc" already written. A negative size fails.
void TestKvPlatform::reserveSpace()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("reserved")));
    QVERIFY(!KvPlatform::reserveSpace(file, 10));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.write("abc") == 3 && file.flush());
    QVERIFY(KvPlatform::reserveSpace(file, 0));
    QVERIFY(KvPlatform::reserveSpace(file, 8192));
    QCOMPARE(file.size(), qint64(8192));
    QVERIFY(file.seek(0));
    QCOMPARE(file.read(3), QByteArray("abc"));
    QVERIFY(!KvPlatform::reserveSpace(file, -1));
}

// 0 means there are no large pages. Any other value must be larger than the base page and a whole
// multiple of it, for example 2 MiB over 4 KiB.
void TestKvPlatform::largePagesAreWholeSmallPages()
{
    const qint64 large = KvPlatform::largePageBytes();
    QVERIFY(large == 0 || (large > sysconf(_SC_PAGESIZE) && large % sysconf(_SC_PAGESIZE) == 0));
}

// After a replace, the target holds the source's bytes and the source is gone. A second call, with
// no source left, fails and leaves the target as it was.
void TestKvPlatform::replaceFile()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("new"));
    const QString target = dir.filePath(QStringLiteral("old"));
    for (const auto &file : {qMakePair(source, QByteArray("new bytes")),
                             qMakePair(target, QByteArray("old"))}) {
        QFile out(file.first);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file.second) == file.second.size());
    }
    QVERIFY(KvPlatform::replaceFile(source, target));
    QCOMPARE(contents(target), QByteArray("new bytes"));
    QVERIFY(!QFile::exists(source));
    QVERIFY(!KvPlatform::replaceFile(source, target));
    QCOMPARE(contents(target), QByteArray("new bytes"));
}

// The path must be absolute, already in clean form with no "." or ".." parts or doubled slashes,
// and end in "assistant".
void TestKvPlatform::assistantIsNamedByAbsolutePath()
{
    const QString program = KvPlatform::assistantProgram();
    QVERIFY2(QDir::isAbsolutePath(program), qPrintable(program));
    QCOMPARE(QFileInfo(program).fileName(), QStringLiteral("assistant"));
    QCOMPARE(QDir::cleanPath(program), program);
}

KV_TEST_MAIN(TestKvPlatform)
#include "TestKvPlatform.moc"
