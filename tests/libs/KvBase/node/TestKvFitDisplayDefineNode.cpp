/*
 * Tests KvFitDisplayDefineNode, which maps a KvFitDisplayDefine record to the fitdisplays row of
 * user 1 in the open project, in the same way as the display node. define inserts the default row
 * on first use. setDefine writes and announces through fitDisplayDefineChanged only a real change.
 * readDefine tells a failed read apart from a stored record.
 */
#include "KvFitDisplayDefineNode.h"
#include "KvMissingTable.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvFitDisplayDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstDefineInsertsTheDefaultRow();
    void storedRecordComesBack();
    void changeIsAnnouncedOnceAndRepeatNever();
    void readTellsAFailedRead();

private:
    QScopedPointer<KvTestDatabase> m_db;
    int m_project = -1;
};

void TestKvFitDisplayDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
}

void TestKvFitDisplayDefineNode::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvFitDisplayDefineNode::firstDefineInsertsTheDefaultRow()
{
    // The first define returns the default record and inserts the row below, with booleans stored
    // as 0 or 1.
    QCOMPARE(KvFitDisplayDefineNode().define(), KvFitDisplayDefine());
    const QVariantMap expected{
        {"pick_style", 0}, {"pick_sensitivity", 16}, {"pick_editable", 0},
        {"edit_errorfb_only", 0}, {"lvl_delay_time", 1}, {"flatten_out", 1},
        {"display_fittingfb_time", 0}, {"errorfb_selection", 0},
        {"user_id", 1}, {"project_id", m_project}};
    QCOMPARE(m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project), expected);
}

void TestKvFitDisplayDefineNode::storedRecordComesBack()
{
    KvFitDisplayDefine define;
    define.pick_style = 2;
    define.pick_sensitivity = 4;
    define.pick_editable = true;
    define.edit_errorfb_only = true;
    define.lvl_delay_time = false;
    define.flatten_out = false;
    define.display_fittingfb_time = true;
    // Every field now differs from its default, so a column mapped to the wrong field would show
    // in the stored row or in the record read back.
    define.errorfb_selection = true;
    QVERIFY(KvFitDisplayDefineNode().setDefine(define));

    const QVariantMap expected{
        {"pick_style", 2}, {"pick_sensitivity", 4}, {"pick_editable", 1},
        {"edit_errorfb_only", 1}, {"lvl_delay_time", 0}, {"flatten_out", 0},
        {"display_fittingfb_time", 1}, {"errorfb_selection", 1},
        {"user_id", 1}, {"project_id", m_project}};
    QCOMPARE(m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project), expected);
    QCOMPARE(KvFitDisplayDefineNode().define(), define);
}

void TestKvFitDisplayDefineNode::changeIsAnnouncedOnceAndRepeatNever()
{
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::fitDisplayDefineChanged);
    // The display node's signal is watched too, so a fit-display change must not be announced as a
    // display change.
    QSignalSpy other(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    KvFitDisplayDefine define;
    define.pick_editable = true;
    QVERIFY(KvFitDisplayDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 1);

    // Counting starts after the first write. The repeat must return false, emit nothing more and
    // write nothing.
    m_db->countWrites(QStringLiteral("fitdisplays"));
    QVERIFY(!KvFitDisplayDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(other.count(), 0);
    QCOMPARE(m_db->writes(QStringLiteral("fitdisplays")), 0);
}

// A read that fails gives the defaults, which readDefine tells from the project's record.
void TestKvFitDisplayDefineNode::readTellsAFailedRead()
{
    KvFitDisplayDefine chosen;
    chosen.pick_sensitivity = 7;
    QVERIFY(KvFitDisplayDefineNode().setDefine(chosen));
    KvFitDisplayDefine define;
    QVERIFY(KvFitDisplayDefineNode().readDefine(define));
    QCOMPARE(define, chosen);
    {
        const KvMissingTable damaged(*m_db, QStringLiteral("fitdisplays"));
        QVERIFY(damaged.isMissing());
        // define is set to chosen first, so the defaults below show that the failed read reset it.
        define = chosen;
        QVERIFY(!KvFitDisplayDefineNode().readDefine(define));
        QCOMPARE(define, KvFitDisplayDefine());
        QCOMPARE(KvFitDisplayDefineNode().define(), KvFitDisplayDefine());
        // The message names the first-break display settings, followed by the database path.
        QCOMPARE(KvFitDisplayDefineNode::readFailure(),
                 QStringLiteral("Error: fail to read the first-break display settings from the "
                                "database: ")
                     + m_db->path());
    }
    // No project: the defaults are what there is.
    KvProjectManager::instance().closeProject();
    // readDefine reports success here and leaves the default record.
    QVERIFY(KvFitDisplayDefineNode().readDefine(define));
    QCOMPARE(define, KvFitDisplayDefine());
}

KV_TEST_MAIN(TestKvFitDisplayDefineNode)
#include "TestKvFitDisplayDefineNode.moc"
