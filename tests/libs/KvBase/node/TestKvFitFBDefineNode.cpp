/*
 * Checks that KvFitFBDefineNode keeps one "fitfbs" row per user and project. The first define()
 * read inserts a default row. setDefine() writes a changed record and announces it through
 * KvProjectManager's customEventNotify, and an unchanged record writes nothing. init() gives each
 * test a fresh KvTestDatabase with a session on project "alpha", and cleanup() ends that session
 * before dropping the database.
 */
#include "KvFitFBDefineNode.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"

#include <QEvent>
#include <QScopedPointer>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvFitFBDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstDefineInsertsTheDefaultRow();
    void storedRecordComesBack();
    void errUpperAloneIsWrittenAndNotified();
    void equalRecordWritesNothing();

private:
    QScopedPointer<KvTestDatabase> m_db;
    int m_project = -1;
};

void TestKvFitFBDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("alpha"));
    // openSession gives -1 when no project is open, and every check below reads rows by m_project.
    QVERIFY(m_project != -1);
}

void TestKvFitFBDefineNode::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvFitFBDefineNode::firstDefineInsertsTheDefaultRow()
{
    // A fresh node reading for the first time returns the default record, and the row it inserts
    // holds those defaults, with user_id 1 for the session's user.
    QCOMPARE(KvFitFBDefineNode().define(), KvFitFBDefine());
    const QVariantMap expected{
        {"grid_x", 50}, {"grid_y", 50}, {"iter_num", 16}, {"con_index", 1.0},
        {"err_index", 6.0}, {"err_lower", 30}, {"err_upper", 0}, {"lvl_velocity", 1000},
        {"grpline_th", 100.0}, {"user_id", 1}, {"project_id", m_project}};
    QCOMPARE(m_db->defineRow(QStringLiteral("fitfbs"), 1, m_project), expected);
}

void TestKvFitFBDefineNode::storedRecordComesBack()
{
    KvFitFBDefine define;
    define.grid_x = 25;
    define.grid_y = 75;
    define.iter_num = 8;
    define.con_index = 0.25f;
    define.err_index = 3.5f;
    define.err_lower = 12;
    define.err_upper = 40;
    define.lvl_velocity = 1800;
    define.grpline_th = 62.5f;
    QVERIFY(KvFitFBDefineNode().setDefine(define));

    const QVariantMap expected{
        {"grid_x", 25}, {"grid_y", 75}, {"iter_num", 8}, {"con_index", 0.25},
        {"err_index", 3.5}, {"err_lower", 12}, {"err_upper", 40}, {"lvl_velocity", 1800},
        {"grpline_th", 62.5}, {"user_id", 1}, {"project_id", m_project}};
    QCOMPARE(m_db->defineRow(QStringLiteral("fitfbs"), 1, m_project), expected);
    QCOMPARE(KvFitFBDefineNode().define(), define);
}

void TestKvFitFBDefineNode::errUpperAloneIsWrittenAndNotified()
{
    QList<int> types;
    const QMetaObject::Connection connection =
        connect(&KvProjectManager::instance(), &KvProjectManager::customEventNotify, this,
                [&types](QEvent *event) { types.append(event->type()); });
    // A default record with only err_upper moved from 0 to 9, so a change to a single column must
    // still be written.
    KvFitFBDefine define;
    define.err_upper = 9;
    QVERIFY(KvFitFBDefineNode().setDefine(define));
    disconnect(connection);
    // One event of type 1005, the type the manager tests list as fitting and relay through
    // customEventNotify.
    QCOMPARE(types, QList<int>{1005});
    QCOMPARE(m_db->defineRow(QStringLiteral("fitfbs"), 1, m_project).value("err_upper").toInt(), 9);
}

void TestKvFitFBDefineNode::equalRecordWritesNothing()
{
    QCOMPARE(KvFitFBDefineNode().define(), KvFitFBDefine());
    // Counting starts only after define() has inserted the default row, so that insert is not
    // counted.
    m_db->countWrites(QStringLiteral("fitfbs"));
    // setDefine() returns false for a record equal to the stored one.
    QVERIFY(!KvFitFBDefineNode().setDefine(KvFitFBDefine()));
    QCOMPARE(m_db->writes(QStringLiteral("fitfbs")), 0);
}

KV_TEST_MAIN(TestKvFitFBDefineNode)
#include "TestKvFitFBDefineNode.moc"
