/*
 * Checks that KvPickFBDefineNode keeps one "pickfbs" row per user and project. define() inserts
 * the default row on its first read. setDefine() writes a changed record, posts event type 1004
 * through KvProjectManager's customEventNotify, and the record reads back equal. init() opens a
 * session on "alpha" in a fresh database, and cleanup() ends it.
 */
#include "KvPickFBDefineNode.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"

#include <QEvent>
#include <QScopedPointer>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvPickFBDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstDefineInsertsTheDefaultRowOnce();
    void storedRecordComesBackAndIsNotified();

private:
    QScopedPointer<KvTestDatabase> m_db;
    int m_project = -1;
};

void TestKvPickFBDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
}

void TestKvPickFBDefineNode::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvPickFBDefineNode::firstDefineInsertsTheDefaultRowOnce()
{
    QCOMPARE(KvPickFBDefineNode().define(), KvPickFBDefine());
    // A second read must find the row the first one inserted and still return the defaults.
    QCOMPARE(KvPickFBDefineNode().define(), KvPickFBDefine());
    // 0.6 as a float, widened: the value that was bound.
    const QVariantMap expected{
        {"polarity", 1}, {"prol", 3000}, {"qwin", 100}, {"bwin", 200}, {"shots", 0},
        {"shot_step", 1}, {"minoff", 500}, {"maxoff", 1500}, {"amp_th", 0.6},
        {"snr_th", 10.0}, {"user_id", 1}, {"project_id", m_project}};
    const QVariantMap row = m_db->defineRow(QStringLiteral("pickfbs"), 1, m_project);
    // The column sets are compared first, so a missing or extra column fails before any value is
    // checked.
    QCOMPARE(row.keys(), expected.keys());
    for (const QString &column : expected.keys())
        QCOMPARE(row.value(column).toFloat(), expected.value(column).toFloat());
}

void TestKvPickFBDefineNode::storedRecordComesBackAndIsNotified()
{
    KvPickFBDefine define;
    // Every field gets a non-default value, including a negative polarity, so each column and the
    // sign must be written.
    define.polarity = -1;
    define.prol = 2000;
    define.qwin = 60;
    define.bwin = 120;
    define.shots = 44;
    define.shot_step = 2;
    define.minoff = 100;
    define.maxoff = 900;
    define.amp_th = 0.1f;
    define.snr_th = 3.3f;
    QList<int> types;
    const QMetaObject::Connection connection =
        connect(&KvProjectManager::instance(), &KvProjectManager::customEventNotify, this,
                [&types](QEvent *event) { types.append(event->type()); });
    QVERIFY(KvPickFBDefineNode().setDefine(define));
    disconnect(connection);
    // Exactly one notification for the write, of type 1004.
    QCOMPARE(types, QList<int>{1004});

    const QVariantMap row = m_db->defineRow(QStringLiteral("pickfbs"), 1, m_project);
    QCOMPARE(row.value("polarity").toInt(), -1);
    QCOMPARE(row.value("shots").toInt(), 44);
    QCOMPARE(row.value("maxoff").toInt(), 900);
    QCOMPARE(row.value("amp_th").toFloat(), 0.1f);
    QCOMPARE(row.value("snr_th").toFloat(), 3.3f);
    // Floats read back exactly, so the record compares equal member by member.
    QCOMPARE(KvPickFBDefineNode().define(), define);
}

KV_TEST_MAIN(TestKvPickFBDefineNode)
#include "TestKvPickFBDefineNode.moc"
