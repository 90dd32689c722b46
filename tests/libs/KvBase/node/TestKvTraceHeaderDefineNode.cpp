/*
 * Tests KvTraceHeaderDefineNode, which keeps a trace header definition in the traceheaders table,
 * one row for each user and project. The definition is a byte position and byte width for each
 * header word plus a coordinate-scalar flag. init gives each test a fresh KvTestDatabase with a
 * session on project "alpha", and cleanup ends that session before dropping the database. define()
 * reads the row and inserts the defaults on first use. readDefine() also reports whether the read
 * itself worked. setDefine() writes and emits KvProjectManager::traceHeaderDefineChanged, and
 * repeating an unchanged definition returns false with no signal. The last test runs readers on
 * job threads against writes from the test thread.
 */
#include "KvMissingTable.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvUserDefineNode.h"

#include <QMutex>
#include <QMutexLocker>
#include <QScopedPointer>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

#include "KvTestRegistry.h"

class TestKvTraceHeaderDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noProjectGivesTheStandardPositions();
    void firstDefineInsertsTheDefaultRow();
    void storedPositionsComeBackByWord();
    void scalarFlagAloneIsAnnounced();
    void usersAndProjectsKeepTheirOwnRows();
    void readTellsAFailedReadFromAMissingRow_data();
    void readTellsAFailedReadFromAMissingRow();
    void jobThreadsReadWholeRecordsWhileTheGuiThreadWrites();

private:
    QScopedPointer<KvTestDatabase> m_db;
    // Stays -1 until init opens the session; init fails the test if openSession returns -1.
    int m_project = -1;
};

void TestKvTraceHeaderDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
}

void TestKvTraceHeaderDefineNode::cleanup()
{
    // The session ends first, while the database object it ran on still exists.
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvTraceHeaderDefineNode::noProjectGivesTheStandardPositions()
{
    // With no project open, define() gives the standard positions and writes nothing, as the zero
    // row count at the end shows.
    KvProjectManager::instance().closeProject();
    const KvTraceHeaderDefine define = KvTraceHeaderDefineNode().define();
    // Example defaults: FFID at byte 9, 4 bytes wide; coordinate scalar at byte 71, 2 bytes wide;
    // the flag off.
    QCOMPARE(define.pos[KvTraceHeaderDefine::Ffid], 9);
    QCOMPARE(define.bytes[KvTraceHeaderDefine::Ffid], 4);
    QCOMPARE(define.pos[KvTraceHeaderDefine::CoorScalar], 71);
    QCOMPARE(define.bytes[KvTraceHeaderDefine::CoorScalar], 2);
    QVERIFY(!define.scalar_coord_enabled);
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from traceheaders")).toInt(), 0);
}

void TestKvTraceHeaderDefineNode::firstDefineInsertsTheDefaultRow()
{
    // The first read gives the defaults and, as a side effect, stores them as the row of user 1
    // and the open project, column by column as in expected.
    QCOMPARE(KvTraceHeaderDefineNode().define(), KvTraceHeaderDefine());
    const QVariantMap expected{
        {"ffid_pos", 9}, {"channel_no_pos", 13}, {"offset_pos", 37}, {"group_elev_pos", 41},
        {"source_elev_pos", 45}, {"source_depth_pos", 49}, {"source_x_pos", 73},
        {"source_y_pos", 77}, {"group_x_pos", 81}, {"group_y_pos", 85},
        {"source_line_pos", 181}, {"source_stat_pos", 185}, {"group_line_pos", 189},
        {"group_stat_pos", 193}, {"coor_scalar_pos", 71},
        {"ffid_bytes", 4}, {"channel_no_bytes", 4}, {"offset_bytes", 4},
        {"group_elev_bytes", 4}, {"source_elev_bytes", 4}, {"source_depth_bytes", 4},
        {"source_x_bytes", 4}, {"source_y_bytes", 4}, {"group_x_bytes", 4},
        {"group_y_bytes", 4}, {"source_line_bytes", 4}, {"source_stat_bytes", 4},
        {"group_line_bytes", 4}, {"group_stat_bytes", 4}, {"coor_scalar_bytes", 2},
        {"scalar_coord_enabled", 0}, {"user_id", 1}, {"project_id", m_project}};
    QCOMPARE(m_db->defineRow(QStringLiteral("traceheaders"), 1, m_project), expected);
}

void TestKvTraceHeaderDefineNode::storedPositionsComeBackByWord()
{
    KvTraceHeaderDefine define;
    // Offset is moved to 41, which is also group_elev's default, so reading the row by column
    // shows the value went under offset's own columns and not a neighbour's.
    define.pos[KvTraceHeaderDefine::Offset] = 41;
    define.bytes[KvTraceHeaderDefine::Offset] = 2;
    define.pos[KvTraceHeaderDefine::GroupStat] = 201;
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::traceHeaderDefineChanged);
    QVERIFY(KvTraceHeaderDefineNode().setDefine(define));
    // One setDefine that changes something emits exactly one signal.
    QCOMPARE(changed.count(), 1);

    const QVariantMap row = m_db->defineRow(QStringLiteral("traceheaders"), 1, m_project);
    QCOMPARE(row.value("offset_pos").toInt(), 41);
    QCOMPARE(row.value("offset_bytes").toInt(), 2);
    QCOMPARE(row.value("group_stat_pos").toInt(), 201);
    QCOMPARE(row.value("group_elev_pos").toInt(), 41);

    const KvTraceHeaderDefine read = KvTraceHeaderDefineNode().define();
    // The word arrays are indexed by the enum, so index 2 is the offset word here.
    QCOMPARE(read.pos[2], 41);
    QCOMPARE(read.bytes[2], 2);
    QCOMPARE(read, define);
}

void TestKvTraceHeaderDefineNode::scalarFlagAloneIsAnnounced()
{
    KvTraceHeaderDefine define;
    // Only the flag differs from the defaults, and that alone must count as a change.
    define.scalar_coord_enabled = true;
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::traceHeaderDefineChanged);
    QVERIFY(KvTraceHeaderDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_db->defineRow(QStringLiteral("traceheaders"), 1, m_project)
                 .value("scalar_coord_enabled").toInt(), 1);
    // Writing the same definition again returns false and emits nothing, so the count stays 1.
    QVERIFY(!KvTraceHeaderDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 1);
}

void TestKvTraceHeaderDefineNode::usersAndProjectsKeepTheirOwnRows()
{
    const int other = m_db->addUser(QStringLiteral("second"));
    const int beta = m_db->addProject(1, QStringLiteral("beta"));
    const QString insert =
        QStringLiteral("insert into traceheaders(ffid_pos, user_id, project_id) values(?, ?, ?)");
    // Another user's row in this project and this user's row in project beta get their own
    // ffid_pos, 101 and 102, to be told apart.
    QVERIFY(m_db->exec(insert, {101, other, m_project}));
    QVERIFY(m_db->exec(insert, {102, 1, beta}));

    // The other user's row of this project id and this user's other project stay apart.
    QCOMPARE(KvTraceHeaderDefineNode().define(), KvTraceHeaderDefine());
    KvTraceHeaderDefine define;
    define.pos[KvTraceHeaderDefine::Ffid] = 5;
    // Writing FFID 5 updates only this user's alpha row; the other two still hold 101 and 102.
    QVERIFY(KvTraceHeaderDefineNode().setDefine(define));
    QCOMPARE(
        m_db->defineRow(QStringLiteral("traceheaders"), other, m_project).value("ffid_pos").toInt(),
        101);
    QCOMPARE(m_db->defineRow(QStringLiteral("traceheaders"), 1, beta).value("ffid_pos").toInt(),
             102);

    // After beta is opened, define() finds the hand-inserted beta row (102) and does not insert a
    // fresh default.
    KvProjectManager::instance().openProject(
        KvTestDatabase::project(beta, 1, QStringLiteral("beta")));
    QCOMPARE(KvTraceHeaderDefineNode().define().pos[KvTraceHeaderDefine::Ffid], 102);
}

void TestKvTraceHeaderDefineNode::readTellsAFailedReadFromAMissingRow_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("read");  // readDefine's result
    QTest::addColumn<bool>("stored"); // the stored definition comes back, else the defaults
    QTest::addColumn<int>("rows");    // the project's rows afterwards

    QTest::newRow("a stored row") << "stored" << true << true << 1;
    QTest::newRow("no row: the default row inserted") << "" << true << false << 1;
    // A default row that cannot be stored still counts as a successful read: the defaults come
    // back and no row is left.
    QTest::newRow("no row, and none can be inserted") << "refused insert" << true << false << 0;
    // With no project open or nobody logged in there is no row to read; readDefine still returns
    // true with the defaults.
    QTest::newRow("no project open") << "no project" << true << false << 0;
    QTest::newRow("nobody logged in") << "logged out" << true << false << 0;
    // Only a failing query makes readDefine return false, and rows of -1 means the table is gone,
    // so no row count is checked afterwards.
    QTest::newRow("the count fails") << "no table" << false << false << -1;
    QTest::newRow("the count finds the row, the select fails")
        << "keys only" << false << false << 1;
}

void TestKvTraceHeaderDefineNode::readTellsAFailedReadFromAMissingRow()
{
    QFETCH(QString, state);
    QFETCH(bool, read);
    QFETCH(bool, stored);
    QFETCH(int, rows);

    // chosen differs from the defaults in the FFID word, and define starts as chosen, so the
    // result shows whether the stored row came back or readDefine reset it to the defaults.
    KvTraceHeaderDefine chosen;
    chosen.pos[KvTraceHeaderDefine::Ffid] = 17;
    chosen.bytes[KvTraceHeaderDefine::Ffid] = 2;
    if (state == QLatin1String("stored"))
        QVERIFY(KvTraceHeaderDefineNode().setDefine(chosen));
    if (state == QLatin1String("refused insert"))
        QVERIFY(m_db->exec(QStringLiteral("create trigger kv_refused before insert on traceheaders"
                                          " begin select raise(abort, 'refused'); end")));
    if (state == QLatin1String("no project"))
        KvProjectManager::instance().closeProject();
    if (state == QLatin1String("logged out"))
        KvUserDefineNode::instance().logout();
    std::unique_ptr<KvMissingTable> damaged;
    if (state == QLatin1String("no table") || state == QLatin1String("keys only")) {
        // With the traceheaders table missing, the count query fails.
        damaged = std::make_unique<KvMissingTable>(*m_db, QStringLiteral("traceheaders"));
        QVERIFY(damaged->isMissing());
    }
    if (state == QLatin1String("keys only")) {
        // The table is recreated with key columns only, so the count finds the project's row but
        // selecting the position columns fails.
        QVERIFY(m_db->exec(QStringLiteral("create table traceheaders(id integer primary key,"
                                          " user_id integer, project_id integer)")));
        QVERIFY(m_db->exec(QStringLiteral("insert into traceheaders(user_id, project_id)"
                                          " values(1, ?)"),
                           {m_project}));
    }

    KvTraceHeaderDefine define = chosen;
    QCOMPARE(KvTraceHeaderDefineNode().readDefine(define), read);
    QCOMPARE(define, stored ? chosen : KvTraceHeaderDefine());
    // define() gives the same definition either way.
    QCOMPARE(KvTraceHeaderDefineNode().define(), define);
    // A negative rows value skips the count, since no table is there to count in.
    if (rows >= 0)
        QCOMPARE(m_db->rowCount(QStringLiteral("traceheaders"), 1, m_project), rows);
}

// Jobs read the definition on their own threads. Each thread must use a connection of its
// own, and a read during a write must give one whole record or the other. A reader kept out
// by the writes past the busy time-out (as under load) must say so and hold the defaults:
// taken for a record, they would be words nobody chose.
void TestKvTraceHeaderDefineNode::jobThreadsReadWholeRecordsWhileTheGuiThreadWrites()
{
    // first and second differ in many words and in the flag, so a read that mixes the two records
    // equals neither and counts as torn.
    KvTraceHeaderDefine first;
    first.pos[KvTraceHeaderDefine::Ffid] = 17;
    first.bytes[KvTraceHeaderDefine::Ffid] = 2;
    first.pos[KvTraceHeaderDefine::CoorScalar] = 89;
    KvTraceHeaderDefine second;
    for (int i = 0; i < KvTraceHeaderDefine::WordCount; ++i) {
        second.pos[i] = 200 - i;
        second.bytes[i] = 2;
    }
    second.scalar_coord_enabled = true;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(first));

    const int threadCount = 4;
    // writing holds the readers in their loop; reads counts whole records, unread counts failed
    // reads, and torn counts mixed records and failed reads that did not fall back to the
    // defaults.
    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    std::atomic<int> unread{0};
    QMutex mutex;
    QSet<QString> connections;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&] {
            {
                QMutexLocker lock(&mutex);
                // Each thread notes the name of the connection db() gives it, once and under the
                // mutex, so the names can be compared after the threads end.
                connections.insert(KvUserDefineNode::instance().db().connectionName());
            }
            while (writing) {
                // read starts as first, so a failed read that left anything but the defaults shows
                // up.
                KvTraceHeaderDefine read = first;
                if (!KvTraceHeaderDefineNode().readDefine(read)) {
                    ++unread;
                    if (read != KvTraceHeaderDefine())
                        ++torn;
                } else if (read != first && read != second) {
                    ++torn;
                } else {
                    ++reads;
                }
            }
        }));
        threads.back()->start();
    }
    // Writes go on until the readers have read often enough while the records changed. No
    // check may leave this function before the threads have ended.
    int failedWrites = 0;
    int i = 0;
    // At least 200 writes, alternating second on even i and first on odd i, then more until the
    // readers have 100 whole reads, with a cap of 100000 writes.
    for (; i < 200 || (reads < 100 && i < 100000); ++i)
        failedWrites += KvTraceHeaderDefineNode().setDefine(i % 2 == 0 ? second : first) ? 0 : 1;
    // The loop's last write was index i - 1; for even i that is odd and wrote first, so one more
    // write of second makes second the final record (for example i = 200 ends on first, then
    // second).
    if (i % 2 == 0)
        failedWrites += KvTraceHeaderDefineNode().setDefine(second) ? 0 : 1;
    // The count is taken before the readers stop, so it covers only reads made during the writes.
    const int readsWhileWriting = reads;
    writing = false;
    bool ended = true;
    for (auto &thread : threads)
        ended = thread->wait(60000) && ended;
    QVERIFY(ended);

    QCOMPARE(failedWrites, 0);
    QCOMPARE(torn.load(), 0);
    if (unread > 0)
        qInfo("%d reads waited out the busy time-out", unread.load());
    QVERIFY(readsWhileWriting >= 100);
    QCOMPARE(connections.size(), threadCount);
    // No thread's connection is named after the database path, the name the test thread's
    // connection carries.
    QVERIFY(!connections.contains(m_db->path()));
    // Each thread's connection was closed and unregistered when the thread ended.
    for (const QString &name : connections)
        QVERIFY2(!QSqlDatabase::contains(name), qPrintable(name));
    QCOMPARE(KvTraceHeaderDefineNode().define(), second);
    // Hundreds of writes still leave a single row for the user and project.
    QCOMPARE(m_db->rowCount(QStringLiteral("traceheaders"), 1, m_project), 1);
}

KV_TEST_MAIN(TestKvTraceHeaderDefineNode)
#include "TestKvTraceHeaderDefineNode.moc"
