/*
 * Checks that KvOutputDefineNode stores its record as one "outputs" row, with an _index and a
 * _selected column for each name in columnNames(), plus user_id and project_id. define() inserts
 * an all-zero default row on its first read. setDefine() writes the record and posts event type
 * 1006 through KvProjectManager's customEventNotify. On read, any non-zero _selected value becomes
 * true. init() opens a session on "alpha" in a fresh database, and cleanup() ends it.
 */
#include "KvOutputDefineNode.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"

#include <QEvent>
#include <QScopedPointer>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvOutputDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstDefineInsertsTheDefaultRow();
    void everyColumnHoldsTheRecord();
    void anyNonZeroFlagReadsTrue();

private:
    // Column stems in the order of KvOutputDefine's index and selected arrays: position i here
    // names index[i] and selected[i], so "fb" at position 3 pairs with selected[3].
    static const QStringList &columnNames();

    QScopedPointer<KvTestDatabase> m_db;
    int m_project = -1;
};

const QStringList &TestKvOutputDefineNode::columnNames()
{
    static const QStringList names{"ffid", "channel_no", "offset", "fb", "source_x",
                                   "source_y", "group_x", "group_y", "source_elev",
                                   "group_elev", "source_depth", "source_line",
                                   "source_stat", "group_line", "group_stat"};
    return names;
}

void TestKvOutputDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
}

void TestKvOutputDefineNode::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvOutputDefineNode::firstDefineInsertsTheDefaultRow()
{
    QCOMPARE(KvOutputDefineNode().define(), KvOutputDefine());
    QVariantMap expected{{"user_id", 1}, {"project_id", m_project}};
    for (const QString &name : columnNames()) {
        // Every default column is zero, both the indexes and the flags.
        expected.insert(name + "_index", 0);
        expected.insert(name + "_selected", 0);
    }
    QCOMPARE(m_db->defineRow(QStringLiteral("outputs"), 1, m_project), expected);
}

void TestKvOutputDefineNode::everyColumnHoldsTheRecord()
{
    KvOutputDefine define;
    for (int i = 0; i < KvOutputDefine::ColumnCount; ++i) {
        // Distinct values 20, 21, … and flags set at 0, 3, 6, … make a column written to the wrong
        // slot show up.
        define.index[i] = 20 + i;
        define.selected[i] = i % 3 == 0;
    }
    QList<int> types;
    const QMetaObject::Connection connection =
        connect(&KvProjectManager::instance(), &KvProjectManager::customEventNotify, this,
                [&types](QEvent *event) { types.append(event->type()); });
    QVERIFY(KvOutputDefineNode().setDefine(define));
    disconnect(connection);
    QCOMPARE(types, QList<int>{1006});

    const QVariantMap row = m_db->defineRow(QStringLiteral("outputs"), 1, m_project);
    // The 15 stems times two columns, plus user_id and project_id.
    QCOMPARE(row.size(), 32);
    for (int i = 0; i < KvOutputDefine::ColumnCount; ++i) {
        const QString name = columnNames().at(i);
        QCOMPARE(row.value(name + "_index").toInt(), 20 + i);
        QCOMPARE(row.value(name + "_selected").toInt(), i % 3 == 0 ? 1 : 0);
    }
    QCOMPARE(KvOutputDefineNode().define(), define);
}

void TestKvOutputDefineNode::anyNonZeroFlagReadsTrue()
{
    KvOutputDefine define;
    define.selected[3] = true;
    define.index[3] = 2;
    QVERIFY(KvOutputDefineNode().setDefine(define));
    QCOMPARE(KvOutputDefineNode().define(), define);

    // Writes values other than 1 straight into every row of the table: fb_selected=5 is slot 3 and
    // ffid_selected=-1 is slot 0.
    QVERIFY(m_db->exec(QStringLiteral("update outputs set fb_selected=5, ffid_selected=-1")));
    const KvOutputDefine read = KvOutputDefineNode().define();
    QVERIFY(read.selected[3]);
    QVERIFY(read.selected[0]);
    // The raw update leaves fb_index as setDefine() wrote it.
    QCOMPARE(read.index[3], 2);
}

KV_TEST_MAIN(TestKvOutputDefineNode)
#include "TestKvOutputDefineNode.moc"
