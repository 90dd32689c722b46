/*
 * Tests KvDefineBaseNode, the base for nodes that keep one settings row per user and project,
 * through ProbeNode over the fitdisplays table. identify and readRow create the row through the
 * subclass's rebuild on first use and find it on later calls. readRow tells a failed read apart
 * from a row that could not be made, and slotProjectDeleted removes one project's rows for the
 * logged-in user. sendEvent and postEvent reach KvProjectManager's customEventNotify signal. init
 * connects that signal to record each event type and its thread, and cleanup removes the
 * connection before ending the session.
 */
#include "KvDefineBaseNode.h"
#include "KvMissingTable.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QEvent>
#include <QScopedPointer>
#include <QTest>
#include <QThread>

#include "KvTestRegistry.h"

namespace {

// A node over the fitdisplays table whose default row differs from the table's defaults, so
// that the tests see which code wrote a row.
class ProbeNode : public KvDefineBaseNode
{
public:
    bool rebuild() const override
    {
        // rebuild returns insertRow's result, so without a project it fails, as a test below
        // checks.
        return insertRow({QStringLiteral("pick_style")}, {7});
    }
    QString tableName() const override { return QStringLiteral("fitdisplays"); }

    using KvDefineBaseNode::identify;
    using KvDefineBaseNode::postEvent;
    using KvDefineBaseNode::readRow;
    using KvDefineBaseNode::sendEvent;
    using KvDefineBaseNode::updateRow;
};

} // namespace

class TestKvDefineBaseNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void identifyInsertsOnceThenFinds();
    void identifyFailsWithoutProjectOrLogin();
    void readRowIsEmptyUntilTheRowExisted();
    void readRowTellsAFailedCountFromARefusedInsert();
    void projectDeletedRemovesOnlyThatProjectOfTheUser();
    void sentEventArrivesBeforeReturning();
    void postedEventArrivesLater();
    void eventFromAnotherThreadReachesTheManagerOnItsThread();
    void abstractNodeDefaults();

private:
    QScopedPointer<KvTestDatabase> m_db;
    int m_project = -1;
    // Event types and the threads that handled them, in arrival order. The connection made in init
    // fills both lists.
    QList<int> m_events;
    QList<QThread *> m_eventThreads;
};

void TestKvDefineBaseNode::init()
{
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
    m_events.clear();
    m_eventThreads.clear();
    // Recording the current thread lets the cross-thread test see where the signal was handled.
    connect(&KvProjectManager::instance(), &KvProjectManager::customEventNotify, this,
            [this](QEvent *event) {
                m_events.append(event->type());
                m_eventThreads.append(QThread::currentThread());
            });
}

void TestKvDefineBaseNode::cleanup()
{
    // Removes init's connection, so the next init does not add a second one on top of it.
    disconnect(&KvProjectManager::instance(), nullptr, this, nullptr);
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvDefineBaseNode::identifyInsertsOnceThenFinds()
{
    ProbeNode node;
    // The first identify inserts the row, holding rebuild's 7, and returns 0. Later calls, on this
    // node or a new one, return 1, and exactly one row exists.
    QCOMPARE(node.identify(), 0);
    QCOMPARE(
        m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project).value("pick_style").toInt(),
        7);
    QCOMPARE(node.identify(), 1);
    QCOMPARE(ProbeNode().identify(), 1);
    QCOMPARE(m_db->rowCount(QStringLiteral("fitdisplays"), 1, m_project), 1);
}

void TestKvDefineBaseNode::identifyFailsWithoutProjectOrLogin()
{
    KvProjectManager::instance().closeProject();
    // With no project, identify gives -1 and rebuild fails. Logged out as well, identify still
    // gives -1, and the table stays empty.
    QCOMPARE(ProbeNode().identify(), -1);
    QVERIFY(!ProbeNode().rebuild());
    KvUserDefineNode::instance().logout();
    QCOMPARE(ProbeNode().identify(), -1);
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from fitdisplays")).toInt(), 0);
}

void TestKvDefineBaseNode::readRowIsEmptyUntilTheRowExisted()
{
    ProbeNode node;
    const QStringList columns{QStringLiteral("pick_style"), QStringLiteral("pick_sensitivity")};
    // The first read creates the row but returns empty. The next read returns 7 from rebuild and
    // 16, the column's own default.
    QVERIFY(node.readRow(columns).isEmpty());
    QCOMPARE(node.readRow(columns), (QVariantList{7, 16}));
    // updateRow changes both columns of the existing row, and the next read returns the new
    // values.
    QVERIFY(node.updateRow(columns, {3, 4}, 1003));
    QCOMPARE(node.readRow(columns), (QVariantList{3, 4}));
}

// identify gives -1 for both, as every node but the trace-header node keeps it; readRow
// tells them apart.
void TestKvDefineBaseNode::readRowTellsAFailedCountFromARefusedInsert()
{
    const QStringList columns{QStringLiteral("pick_style")};
    // The trigger aborts every insert. readRow's lookup succeeds, but the row cannot be made, so
    // the result is empty and unread stays false.
    QVERIFY(m_db->exec(QStringLiteral("create trigger kv_refused before insert on fitdisplays"
                                      " begin select raise(abort, 'refused'); end")));
    bool unread = true;
    QVERIFY(ProbeNode().readRow(columns, &unread).isEmpty());
    QVERIFY(!unread);
    QCOMPARE(ProbeNode().identify(), -1);
    // With the trigger gone, the first read inserts the row and returns empty, and the second
    // returns it. unread stays false throughout.
    QVERIFY(m_db->exec(QStringLiteral("drop trigger kv_refused")));
    QVERIFY(ProbeNode().readRow(columns, &unread).isEmpty());
    QVERIFY(!unread);
    QCOMPARE(ProbeNode().readRow(columns, &unread), QVariantList{7});
    QVERIFY(!unread);

    // With the table missing, the read itself fails. Only this case sets unread to true.
    const KvMissingTable damaged(*m_db, QStringLiteral("fitdisplays"));
    QVERIFY(damaged.isMissing());
    QVERIFY(ProbeNode().readRow(columns, &unread).isEmpty());
    QVERIFY(unread);
    QCOMPARE(ProbeNode().identify(), -1);
}

void TestKvDefineBaseNode::projectDeletedRemovesOnlyThatProjectOfTheUser()
{
    const int other = m_db->addUser(QStringLiteral("second"));
    const QString insert
        = QStringLiteral("insert into fitdisplays(user_id, project_id) values(?, ?)");
    // Three rows: user 1 in projects 7 and 8, and the other user in project 7.
    QVERIFY(m_db->exec(insert, {1, 7}));
    QVERIFY(m_db->exec(insert, {1, 8}));
    QVERIFY(m_db->exec(insert, {other, 7}));
    // Deleting project 7 removes only user 1's row for it.
    ProbeNode().slotProjectDeleted(7);
    QCOMPARE(m_db->rowCount(QStringLiteral("fitdisplays"), 1, 7), 0);
    QCOMPARE(m_db->rowCount(QStringLiteral("fitdisplays"), 1, 8), 1);
    QCOMPARE(m_db->rowCount(QStringLiteral("fitdisplays"), other, 7), 1);

    // Once logged out, the slot removes nothing.
    KvUserDefineNode::instance().logout();
    ProbeNode().slotProjectDeleted(8);
    QCOMPARE(m_db->rowCount(QStringLiteral("fitdisplays"), 1, 8), 1);
}

void TestKvDefineBaseNode::sentEventArrivesBeforeReturning()
{
    const int type = QEvent::registerEventType();
    // sendEvent delivers at once: the type is recorded before the call returns.
    ProbeNode().sendEvent(type);
    QCOMPARE(m_events, QList<int>{type});
}

void TestKvDefineBaseNode::postedEventArrivesLater()
{
    const int type = QEvent::registerEventType();
    // postEvent queues the event, so nothing is recorded until the event loop runs, which
    // QTRY_COMPARE does while it waits.
    ProbeNode().postEvent(type);
    QVERIFY(m_events.isEmpty());
    QTRY_COMPARE(m_events, QList<int>{type});
}

void TestKvDefineBaseNode::eventFromAnotherThreadReachesTheManagerOnItsThread()
{
    const int type = QEvent::registerEventType();
    // The event is sent from a worker thread. Only the test's own thread ever appears in the
    // recorded list.
    QScopedPointer<QThread> thread(QThread::create([type] { ProbeNode().sendEvent(type); }));
    thread->start();
    QVERIFY(thread->wait(10000));
    QTRY_COMPARE(m_events, QList<int>{type});
    QCOMPARE(m_eventThreads, QList<QThread *>{QThread::currentThread()});
}

void TestKvDefineBaseNode::abstractNodeDefaults()
{
    ProbeNode node;
    // require defaults to false, and the class declares a defineReady() signal.
    QVERIFY(!node.require());
    QVERIFY(node.metaObject()->indexOfSignal("defineReady()") >= 0);
}

KV_TEST_MAIN(TestKvDefineBaseNode)
#include "TestKvDefineBaseNode.moc"
