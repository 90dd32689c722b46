/*
 * Tests KvSharedMemory, a per-user table of locked file paths kept in a shared memory segment
 * whose native key is a file in the runtime folder, so that every process of the user sees the
 * same locks. Entries are stored as pid=path joined by '+', with '+', '=' and '%' in paths
 * escaped, and the joined text is serialized with length prefixes as UTF-16 big-endian at the
 * start of a 1 MiB segment. Helpers attach to that segment directly through QSharedMemory to check
 * its bytes and to plant hand-made tables. LockProbe runs the KvLockProbe program as a second
 * process and parses its ready, shared= and lock= lines. init calls finish before each test, so
 * each one starts on an empty table.
 */
#include "KvBaseUtilStartup.h"
#include "KvPlatform.h"
#include "KvSharedMemory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include "KvTestRegistry.h"

class TestKvSharedMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void lockReleaseLock();
    void oneFileUnderAnotherSpelling_data();
    void oneFileUnderAnotherSpelling();
    void escapedPathsStayApart();
    void storedBytes();
    void readsATableWrittenByHand();
    void entryThatWouldOutgrowTheSegmentIsRefused();
    void finishZeroesTheSegment();
    void threadsLoseNoEntry();
    void childThatEndedIsPurged();
    void liveChildKeepsItsLock();
    void processesLoseNoEntry();
    void withoutRuntimeFolderTheTableIsLocal();
    void segmentThatIsNotTheUsersAloneIsRefused_data();
    void segmentThatIsNotTheUsersAloneIsRefused();

private:
    // The path as spelled in m_dir, which may differ from the canonical form the table lists.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // The resolved spelling of m_dir, used wherever a test compares against what the table lists.
    QString m_canonical;
};

namespace {

// 2^20, the size the table's segment must have.
constexpr int SegmentBytes = 1048576;

QString segmentKey(const QString &runtimeFolder)
{
    // The same string is the QSharedMemory native key and, in the refusal test, the file handed to
    // ftok.
    return runtimeFolder + QStringLiteral("/Quillon_") + KvBaseUtil::localUser()
           + QStringLiteral("_SharedMemory");
}

// The segment as another process of the user sees it.
QByteArray segmentBytes()
{
    QSharedMemory memory;
    memory.setNativeKey(segmentKey(KvPlatform::runtimeFolder()));
    // A separate attach, as another process would make; with no segment the result is empty.
    if (!memory.attach(QSharedMemory::ReadOnly))
        return {};
    // Copies the whole segment, not only the table at its start.
    return QByteArray(static_cast<const char *>(memory.constData()), memory.size());
}

bool writeSegment(const QByteArray &bytes)
{
    QSharedMemory memory;
    memory.setNativeKey(segmentKey(KvPlatform::runtimeFolder()));
    // Refuses when the bytes would not fit; only the leading bytes are overwritten and the rest of
    // the segment stays as it was.
    if (!memory.attach(QSharedMemory::ReadWrite) || memory.size() < bytes.size())
        return false;
    memcpy(memory.data(), bytes.constData(), size_t(bytes.size()));
    return true;
}

void appendBigEndian(QByteArray &bytes, quint32 value, int width)
{
    // Most significant byte first; for example 0x0102 at width 2 takes shift 8 and then shift 0
    // and appends 01 02.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

// The stored form of a table, byte by byte: int32 N, uint32 L, then UTF-16 big-endian.
QByteArray tableBytes(const QString &table)
{
    QByteArray bytes;
    // N counts the bytes after it, meaning L's four plus the text's; for "1=a", N is 10 and L is
    // 6.
    appendBigEndian(bytes, quint32(4 + 2 * table.size()), 4);
    appendBigEndian(bytes, quint32(2 * table.size()), 4);
    // One 16-bit code unit per QChar, two bytes each.
    for (const QChar c : table)
        appendBigEndian(bytes, c.unicode(), 2);
    return bytes;
}

QString own(const QString &path)
{
    // The entry this process writes for a path it locks.
    return QString::number(QCoreApplication::applicationPid()) + QLatin1Char('=') + path;
}

QString probePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/KvLockProbe");
}

// One run of KvLockProbe with its output lines.
class LockProbe
{
public:
    explicit LockProbe(const QStringList &arguments,
                       const QProcessEnvironment &environment =
                           QProcessEnvironment::systemEnvironment())
    {
        // The tests pass their own environment to remove or redirect the runtime folder the probe
        // sees.
        m_process.setProcessEnvironment(environment);
        // stderr goes straight to the test's log, so only stdout is parsed into lines.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(probePath(), arguments);
        // When the probe fails to start, m_pid stays 0, and the tests check for a positive pid.
        if (m_process.waitForStarted())
            m_pid = m_process.processId();
    }

    ~LockProbe()
    {
        // Kills a probe that is still running, for example a holding one after a check failed
        // early, so no stray process keeps its locks.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool waitForReady()
    {
        const QDeadlineTimer deadline(30000);
        while (!m_lines.contains(QStringLiteral("ready"))) {
            if (deadline.hasExpired())
                return false;
            // If the probe has exited without printing ready, its last buffered lines are read
            // once and decide the result.
            if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning) {
                readLines();
                return m_lines.contains(QStringLiteral("ready"));
            }
            readLines();
        }
        return true;
    }

    bool end()
    {
        // Closes the probe's stdin before waiting; the tests expect this to let a --hold probe
        // finish.
        m_process.closeWriteChannel();
        const bool ended = m_process.waitForFinished(30000);
        readLines();
        // Success means a normal exit with code 0 within 30 seconds.
        return ended && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

    qint64 pid() const { return m_pid; }
    // The first shared= value, or an empty string when the probe printed none.
    QString shared() const { return values(QStringLiteral("shared=")).value(0); }
    QStringList locks() const { return values(QStringLiteral("lock=")); }

private:
    void readLines()
    {
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QStringList values(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : m_lines) {
            if (line.startsWith(prefix))
                found << line.mid(prefix.size());
        }
        return found;
    }

    QProcess m_process;
    QStringList m_lines;
    qint64 m_pid = 0;
};

QStringList numbered(const QString &stem, int count)
{
    // For example, stem "a_" with count 2 gives a_0.fb and a_1.fb.
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << stem + QString::number(i) + QStringLiteral(".fb");
    return paths;
}

} // namespace

void TestKvSharedMemory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_canonical = QFileInfo(m_dir.path()).canonicalFilePath();
    QVERIFY(!KvPlatform::runtimeFolder().isEmpty());
    // The remaining tests only make sense if this process really uses the segment and not a local
    // table.
    QVERIFY(KvSharedMemory::instance().isShared());
}

void TestKvSharedMemory::init()
{
    // finish empties the table and zeroes the segment, as finishZeroesTheSegment shows.
    KvSharedMemory::finish();
}

void TestKvSharedMemory::lockReleaseLock()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    const QString file = m_canonical + QStringLiteral("/line1.sgy");
    QVERIFY(table.tryLockFile(file));
    // The same process is refused a second lock on the same path.
    QVERIFY(!table.tryLockFile(file));
    QCOMPARE(table.stringList(), QStringList{file});
    // Releasing a path that is not locked changes nothing.
    table.releaseFile(m_canonical + QStringLiteral("/other.sgy"));
    QCOMPARE(table.stringList(), QStringList{file});
    table.releaseFile(file);
    QCOMPARE(table.stringList(), QStringList());
    QVERIFY(table.tryLockFile(file));
    // Paths differ by case on this system.
    QVERIFY(table.tryLockFile(m_canonical + QStringLiteral("/LINE1.SGY")));
}

void TestKvSharedMemory::oneFileUnderAnotherSpelling_data()
{
    QTest::addColumn<QString>("name");   // the file, in the test folder
    QTest::addColumn<bool>("create");    // whether it exists
    QTest::addColumn<QString>("first");  // how the first lock spells it
    QTest::addColumn<QString>("second"); // how the second one does
    QTest::newRow("dot folder") << "a.fb" << true << "a.fb" << "./a.fb";
    QTest::newRow("up and down") << "a.fb" << true << "a.fb" << "sub/../a.fb";
    QTest::newRow("doubled separators") << "a.fb" << true << "a.fb" << "//a.fb";
    // The row values that start with '@' stand for spellings built in the test.
    QTest::newRow("relative") << "a.fb" << true << "a.fb" << "@relative";
    QTest::newRow("link to the file") << "a.fb" << true << "a.fb" << "@link";
    QTest::newRow("link, file not yet made") << "b.fb" << false << "b.fb" << "@folder link";
    QTest::newRow("plus") << "x+y.fb" << true << "x+y.fb" << "./x+y.fb";
    QTest::newRow("equals") << "x=y.fb" << false << "x=y.fb" << "x=y.fb";
    QTest::newRow("percent") << "100%.fb" << true << "100%.fb" << "100%.fb";
    QTest::newRow("all three") << "p=1+q%2B.fb" << true << "p=1+q%2B.fb" << "./p=1+q%2B.fb";
    // The trailing blank is part of the name; it must be neither trimmed nor lost.
    QTest::newRow("blank at the end") << "a.fb " << true << "a.fb " << "a.fb ";
}

void TestKvSharedMemory::oneFileUnderAnotherSpelling()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
    if (create) {
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString spelling = folder + QLatin1Char('/') + second;
    const QString before = QDir::currentPath();
    // Restores the working folder even when a QVERIFY returns early.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    if (second == QLatin1String("@relative")) {
        // Against the working folder of the call.
        QVERIFY(QDir::setCurrent(folder + QStringLiteral("/sub")));
        spelling = QStringLiteral("../") + name;
    } else if (second == QLatin1String("@link")) {
        spelling = folder + QStringLiteral("/link.fb");
        QVERIFY(QFile::link(folder + QLatin1Char('/') + name, spelling));
    } else if (second == QLatin1String("@folder link")) {
        // sub/up links back to the folder, so sub/up/b.fb names folder/b.fb although b.fb does not
        // exist yet.
        QVERIFY(QFile::link(folder, folder + QStringLiteral("/sub/up")));
        spelling = folder + QStringLiteral("/sub/up/") + name;
    }

    KvSharedMemory &table = KvSharedMemory::instance();
    QVERIFY(table.tryLockFile(folder + QLatin1Char('/') + first));
    QVERIFY(!table.tryLockFile(spelling));
    // Listed once, in the first spelling's canonical form.
    QCOMPARE(table.stringList(), QStringList{folder + QLatin1Char('/') + name});
    // Release through the other spelling must remove the same entry.
    table.releaseFile(spelling);
    QCOMPARE(table.stringList(), QStringList());
}

void TestKvSharedMemory::escapedPathsStayApart()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    // Each path is the escaped form of the one before it; for example, a+b is stored as a%2Bb
    // while a literal a%2Bb is stored as a%252Bb, so the two never collide.
    const QStringList paths{m_canonical + QStringLiteral("/a+b"),
                            m_canonical + QStringLiteral("/a%2Bb"),
                            m_canonical + QStringLiteral("/a%252Bb"),
                            m_canonical + QStringLiteral("/a=b"),
                            m_canonical + QStringLiteral("/a%3Db")};
    for (const QString &p : paths)
        QVERIFY2(table.tryLockFile(p), qPrintable(p));
    // Listed in lock order and unescaped.
    QCOMPARE(table.stringList(), paths);
    for (const QString &p : paths)
        QVERIFY2(!table.tryLockFile(p), qPrintable(p));
}

void TestKvSharedMemory::storedBytes()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    const QString first = m_canonical + QStringLiteral("/line 1.sgy");
    const QString second = m_canonical + QStringLiteral("/a+b=c%d.fb");
    QVERIFY(table.tryLockFile(first));
    QVERIFY(table.tryLockFile(second));
    // Worked escaping: a+b=c%d.fb is stored as a%2Bb%3Dc%25d.fb, which keeps the '+' between
    // entries unambiguous.
    const QString text = own(first) + QLatin1Char('+')
                         + own(m_canonical + QStringLiteral("/a%2Bb%3Dc%25d.fb"));
    const QByteArray expected = tableBytes(text);
    QByteArray segment = segmentBytes();
    // The segment's full size, which the table reads as its capacity.
    QCOMPARE(segment.size(), SegmentBytes);
    QCOMPARE(segment.left(expected.size()).toHex(' '), expected.toHex(' '));

    // Releasing writes the shorter table; the bytes after it are not read.
    table.releaseFile(first);
    const QByteArray shorter = tableBytes(own(m_canonical + QStringLiteral("/a%2Bb%3Dc%25d.fb")));
    segment = segmentBytes();
    QCOMPARE(segment.left(shorter.size()).toHex(' '), shorter.toHex(' '));
    // stringList unescapes the remaining entry back to its original spelling.
    QCOMPARE(table.stringList(), QStringList{second});

    table.releaseFile(second);
    // No entry left: an empty list joins to a null string.
    QCOMPARE(segmentBytes().left(8).toHex(' '), QByteArray("00 00 00 04 ff ff ff ff"));
}

void TestKvSharedMemory::readsATableWrittenByHand()
{
    // Process 1 lives; no process has an id beyond the system's largest, 2^22.
    // "1=/a+99999999=/b"
    const QByteArray hand = QByteArray::fromHex("00000024" "00000020"
                                                "0031003d002f0061002b"
                                                "00390039003900390039003900390039"
                                                "003d002f0062");
    // Confirms that the hand-written bytes match the helper's encoding.
    QCOMPARE(hand, tableBytes(QStringLiteral("1=/a+99999999=/b")));
    QVERIFY(writeSegment(hand));
    KvSharedMemory &table = KvSharedMemory::instance();
    // The entry whose pid is beyond any real process counts as dead, so only /a is listed.
    QCOMPARE(table.stringList(), QStringList{QStringLiteral("/a")});
    QVERIFY(!table.tryLockFile(QStringLiteral("/a")));
    // //a is the same file as /a, and process 1 holds it.
    QVERIFY(!table.tryLockFile(QStringLiteral("//a")));
    // A read alone stores nothing.
    QCOMPARE(segmentBytes().left(hand.size()), hand);
    // The lock rewrites the table, dropping the dead entry and appending this process's own.
    QVERIFY(table.tryLockFile(QStringLiteral("/b")));
    const QByteArray purged = tableBytes(QStringLiteral("1=/a+") + own(QStringLiteral("/b")));
    QCOMPARE(segmentBytes().left(purged.size()).toHex(' '), purged.toHex(' '));

    // The spelling of the example: N = 4 + 2 * 3.
    QCOMPARE(tableBytes(QStringLiteral("1=a")).left(4), QByteArray::fromHex("0000000a"));

    // A count that does not fit the segment reads as an empty table.
    QVERIFY(writeSegment(QByteArray::fromHex("7fffffff00000002")));
    QCOMPARE(table.stringList(), QStringList());
    // Here N fits, but L is far beyond it, so the table again reads as empty.
    QVERIFY(writeSegment(QByteArray::fromHex("0000000a7fffffff00")));
    QCOMPARE(table.stringList(), QStringList());
    // After the bad tables, locking still works.
    QVERIFY(table.tryLockFile(QStringLiteral("/b")));
}

void TestKvSharedMemory::entryThatWouldOutgrowTheSegmentIsRefused()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    // N + 4 = 8 + 2 x (entry length) may reach the segment's size, no more.
    const int longest = (SegmentBytes - 8) / 2;
    const QString stem = m_canonical + QLatin1Char('/');
    // own() adds the pid and '=' in front of the path, so the filler makes the whole entry exactly
    // the longest length.
    const int room = longest - own(stem).size();
    const QString fits = stem + QString(room, QLatin1Char('x'));
    const QString tooLong = stem + QString(room + 1, QLatin1Char('y'));

    QVERIFY(table.tryLockFile(fits));
    QByteArray before = segmentBytes();
    // N = 4 + 2 x 524284 = 1048572, which is 0xffffc.
    QCOMPARE(before.left(4), QByteArray::fromHex("000ffffc"));
    table.releaseFile(fits);
    before = segmentBytes();
    QVERIFY(!table.tryLockFile(tooLong));
    // A refused lock leaves the segment unchanged, byte for byte.
    QCOMPARE(segmentBytes(), before);

    // With entries already there, the one that no longer fits is refused and they stay.
    const QString small = stem + QStringLiteral("small.fb");
    QVERIFY(table.tryLockFile(small));
    // small plus '+' plus fits would pass the bound by the length of small's entry and one
    // character more.
    QVERIFY(!table.tryLockFile(fits));
    QCOMPARE(table.stringList(), QStringList{small});
}

void TestKvSharedMemory::finishZeroesTheSegment()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    QVERIFY(table.tryLockFile(path(QStringLiteral("a.sgy"))));
    QVERIFY(table.tryLockFile(path(QStringLiteral("a.fb"))));
    QVERIFY(segmentBytes().left(4) != QByteArray(4, '\0'));
    KvSharedMemory::finish();
    // Every byte is zero, not only the table's header.
    QCOMPARE(segmentBytes(), QByteArray(SegmentBytes, '\0'));
    QCOMPARE(table.stringList(), QStringList());
    // The table stays usable after finish.
    QVERIFY(table.tryLockFile(path(QStringLiteral("a.fb"))));
}

void TestKvSharedMemory::threadsLoseNoEntry()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    // 4 threads x 60 distinct paths gives 240 entries, all of which must survive the concurrent
    // rewrites.
    const int perThread = 60;
    std::vector<std::unique_ptr<QThread>> threads;
    QStringList expected;
    for (int t = 0; t < 4; ++t) {
        const QStringList paths = numbered(m_canonical + QStringLiteral("/t%1_").arg(t), perThread);
        expected << paths;
        // paths is captured by value because each loop pass's list dies before the threads run.
        threads.emplace_back(QThread::create([&table, paths] {
            for (const QString &p : paths)
                table.tryLockFile(p);
        }));
    }
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QStringList listed = table.stringList();
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
}

void TestKvSharedMemory::childThatEndedIsPurged()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    const QString file = path(QStringLiteral("shot.sgy"));
    qint64 child = 0;
    {
        LockProbe probe({file});
        QVERIFY(probe.waitForReady());
        QVERIFY(probe.end());
        // shared=1 shows that the probe used the same segment; the single lock=1 shows that its
        // lock succeeded.
        QCOMPARE(probe.shared(), QStringLiteral("1"));
        QCOMPARE(probe.locks(), QStringList{QStringLiteral("1")});
        child = probe.pid();
    }
    QVERIFY(child > 0);
    // The child's entry outlived it ...
    const QString listed = m_canonical + QStringLiteral("/shot.sgy");
    const QByteArray left = tableBytes(QString::number(child) + QLatin1Char('=') + listed);
    // The entry still carries the ended child's pid, because nothing removes entries when a
    // process exits.
    QCOMPARE(segmentBytes().left(left.size()).toHex(' '), left.toHex(' '));
    // ... until the next operation.
    QVERIFY(table.tryLockFile(file));
    QCOMPARE(table.stringList(), QStringList{listed});
}

void TestKvSharedMemory::liveChildKeepsItsLock()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    const QString mine = m_canonical + QStringLiteral("/mine.fb");
    const QString theirs = m_canonical + QStringLiteral("/theirs.sgy");
    QVERIFY(table.tryLockFile(mine));
    LockProbe probe({QStringLiteral("--hold"), QStringLiteral("--release"), theirs,
                     m_canonical + QStringLiteral("/./mine.fb")});
    QVERIFY(probe.waitForReady());
    // theirs locked, while the ./ spelling of mine is refused, since this process holds it.
    QCOMPARE(probe.locks(), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    QVERIFY(!table.tryLockFile(theirs));
    // Releasing an entry owned by another live process does nothing.
    table.releaseFile(theirs);
    QVERIFY(!table.tryLockFile(theirs));
    QCOMPARE(table.stringList(), (QStringList{mine, theirs}));
    QVERIFY(probe.end());
    // With the probe gone, its entry is purged on this call.
    QCOMPARE(table.stringList(), QStringList{mine});
    QVERIFY(table.tryLockFile(theirs));
}

void TestKvSharedMemory::processesLoseNoEntry()
{
    KvSharedMemory &table = KvSharedMemory::instance();
    const int count = 80;
    const QStringList one = numbered(m_canonical + QStringLiteral("/one_"), count);
    const QStringList two = numbered(m_canonical + QStringLiteral("/two_"), count);
    const QStringList here = numbered(m_canonical + QStringLiteral("/here_"), count);
    // Both probes lock while this process locks its own 80 paths, giving 240 entries written by
    // three processes at once.
    LockProbe first(QStringList{QStringLiteral("--hold")} + one);
    LockProbe second(QStringList{QStringLiteral("--hold")} + two);
    for (const QString &p : here)
        QVERIFY(table.tryLockFile(p));
    QVERIFY(first.waitForReady());
    QVERIFY(second.waitForReady());
    // 80 copies of "1", one for each path the probe locked.
    const QStringList allLocked = QVector<QString>(count, QStringLiteral("1")).toList();
    QCOMPARE(first.locks(), allLocked);
    QCOMPARE(second.locks(), allLocked);
    QStringList listed = table.stringList();
    listed.sort();
    QStringList expected = one + two + here;
    expected.sort();
    QCOMPARE(listed, expected);
    QVERIFY(first.end());
    QVERIFY(second.end());
    // Only this process's entries remain, in their lock order.
    QCOMPARE(table.stringList(), here);
}

void TestKvSharedMemory::withoutRuntimeFolderTheTableIsLocal()
{
    // No session folder, and the fallback name taken by a file.
    QTemporaryDir temp;
    // A file where the fallback runtime folder would go leaves the probe without any runtime
    // folder at all.
    QFile blocker(temp.filePath(QStringLiteral("quillon-runtime-%1").arg(geteuid())));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    const QString file = path(QStringLiteral("local.fb"));
    LockProbe probe({file, file}, environment);
    QVERIFY(probe.waitForReady());
    QVERIFY(probe.end());
    QCOMPARE(probe.shared(), QStringLiteral("0"));
    // The probe's table is local: its second lock on the same file is refused.
    QCOMPARE(probe.locks(), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    // Locks in the probe's local table never reach this process.
    QVERIFY(KvSharedMemory::instance().tryLockFile(file));
}

void TestKvSharedMemory::segmentThatIsNotTheUsersAloneIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shared");
    // Segments that are open to group or others, or smaller than SegmentBytes, must be refused;
    // the probe then falls back to a local table and still gets its lock.
    QTest::newRow("open to others") << 0666 << SegmentBytes << "0";
    QTest::newRow("readable by the group") << 0640 << SegmentBytes << "0";
    QTest::newRow("too small") << 0600 << 4096 << "0";
    QTest::newRow("the user's own") << 0600 << SegmentBytes << "1";
}

void TestKvSharedMemory::segmentThatIsNotTheUsersAloneIsRefused()
{
    QFETCH(int, mode);
    QFETCH(int, size);
    QFETCH(QString, shared);
    // A runtime folder of its own, where a segment waits under the table's key, as one made
    // first by someone else would.
    // ftok's keys are not unique, and a killed program leaves its segment behind: a folder
    // whose key is taken is passed over for another.
    std::unique_ptr<QTemporaryDir> folder;
    int id = -1;
    for (int attempt = 0; attempt < 20 && id == -1; ++attempt) {
        folder.reset(new QTemporaryDir);
        // Owner-only rights, so only the planted segment varies between rows.
        QVERIFY(QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner
                                                          | QFile::ExeOwner));
        const QString key = segmentKey(folder->path());
        QFile keyFile(key);
        // The key file must exist, because ftok needs an existing path.
        QVERIFY(keyFile.open(QIODevice::WriteOnly));
        keyFile.close();
        // IPC_EXCL fails when the key is already taken, and the loop then tries a fresh folder.
        id = shmget(ftok(QFile::encodeName(key).constData(), 'Q'), size_t(size),
                    IPC_CREAT | IPC_EXCL | mode);
    }
    QVERIFY(id != -1);
    const QTemporaryDir &runtime = *folder;
    // Removed even when a check fails, because a System V segment outlives the process that made
    // it.
    const auto removeSegment = qScopeGuard([id] { shmctl(id, IPC_RMID, nullptr); });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    LockProbe probe({path(QStringLiteral("guarded.fb"))}, environment);
    QVERIFY(probe.waitForReady());
    QVERIFY(probe.end());
    QCOMPARE(probe.shared(), shared);
    QCOMPARE(probe.locks(), QStringList{QStringLiteral("1")});
}

KV_TEST_MAIN(TestKvSharedMemory)
#include "TestKvSharedMemory.moc"
