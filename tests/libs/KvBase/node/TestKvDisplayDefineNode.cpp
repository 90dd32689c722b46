/*
 * Tests KvDisplayDefineNode, which maps a KvDisplayDefine record to the displays row of user 1 in
 * the open project. define reads that row and inserts the default one on first use. setDefine
 * writes only a changed record and then emits KvProjectManager::displayDefineChanged. readDefine
 * reports whether the read worked. Each check reads the displays table directly for column values
 * and SQLite types, and KvMissingTable is used to make reads fail.
 */
#include "KvDisplayDefineNode.h"
#include "KvMissingTable.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvDisplayDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstDefineInsertsTheDefaultRow();
    void storedRecordComesBackByColumnName();
    void equalRecordWritesAndAnnouncesNothing();
    void reservedFlagAloneIsStillAChange();
    void noProjectGivesDefaultsAndWritesNothing();
    void readTellsAFailedRead();

private:
    QScopedPointer<KvTestDatabase> m_db;
    int m_project = -1;
};

void TestKvDisplayDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
}

void TestKvDisplayDefineNode::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvDisplayDefineNode::firstDefineInsertsTheDefaultRow()
{
    QCOMPARE(m_db->rowCount(QStringLiteral("displays"), 1, m_project), 0);
    // A first define on an empty table inserts the row and returns the default record.
    QCOMPARE(KvDisplayDefineNode().define(), KvDisplayDefine());

    const QVariantMap expected{
        {"start_time", 0}, {"end_time", 2000}, {"timeline_interval", 200},
        {"negative_polarity", 0}, {"enable_agc", 1}, {"agc_window_length", 800},
        {"amplitude_gain", 1.0}, {"truncated", 1}, {"bulk_step", 1}, {"tuning_step", 1},
        {"trace_number_per_screen", 300}, {"aligning_time", 400}, {"overlap_number", 0},
        {"user_id", 1}, {"project_id", m_project}};
    // The default row in full: booleans are stored as 0 or 1, and user_id and project_id tie the
    // row to the session.
    QCOMPARE(m_db->defineRow(QStringLiteral("displays"), 1, m_project), expected);
    // amplitude_gain is stored as a real even though its default of 1.0 has no fraction.
    QCOMPARE(m_db->value(QStringLiteral("select typeof(amplitude_gain) from displays")).toString(),
             QStringLiteral("real"));

    // The second call reads the row instead of inserting another.
    QVERIFY(m_db->exec(QStringLiteral("update displays set end_time=3100")));
    QCOMPARE(KvDisplayDefineNode().define().end_time, 3100);
    QCOMPARE(m_db->rowCount(QStringLiteral("displays"), 1, m_project), 1);
}

void TestKvDisplayDefineNode::storedRecordComesBackByColumnName()
{
    KvDisplayDefine define;
    define.start_time = 100;
    define.end_time = 1500;
    define.timeline_interval = 50;
    define.negative_polarity = true;
    define.enable_agc = false;
    define.agc_window_length = 250;
    // 2.5 is exact in a float, so the stored real and the record read back compare equal.
    define.amplitude_gain = 2.5f;
    define.truncated = false;
    define.trace_number_per_screen = 96;
    define.tuning_step = 2;
    define.bulk_step = 5;
    define.aligning_time = 120;
    define.overlap_number = 3;

    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    // A changed record is written, and the change is announced exactly once.
    QVERIFY(KvDisplayDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 1);

    const QVariantMap expected{
        {"start_time", 100}, {"end_time", 1500}, {"timeline_interval", 50},
        {"negative_polarity", 1}, {"enable_agc", 0}, {"agc_window_length", 250},
        {"amplitude_gain", 2.5}, {"truncated", 0}, {"bulk_step", 5}, {"tuning_step", 2},
        {"trace_number_per_screen", 96}, {"aligning_time", 120}, {"overlap_number", 3},
        {"user_id", 1}, {"project_id", m_project}};
    // Each field lands in the column of the same name, with booleans as 0 or 1.
    QCOMPARE(m_db->defineRow(QStringLiteral("displays"), 1, m_project), expected);
    QCOMPARE(KvDisplayDefineNode().define(), define);
}

void TestKvDisplayDefineNode::equalRecordWritesAndAnnouncesNothing()
{
    KvDisplayDefine define;
    define.end_time = 900;
    QVERIFY(KvDisplayDefineNode().setDefine(define));
    // Counting starts after the first write, so zero means the repeat wrote nothing.
    m_db->countWrites(QStringLiteral("displays"));

    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    // An equal record returns false, emits nothing and writes nothing.
    QVERIFY(!KvDisplayDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_db->writes(QStringLiteral("displays")), 0);
}

void TestKvDisplayDefineNode::reservedFlagAloneIsStillAChange()
{
    KvDisplayDefine define;
    // Only reserved_flag differs from the default record, yet setDefine still reports a change and
    // emits once.
    define.reserved_flag = false;
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    QVERIFY(KvDisplayDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 1);
    // It has no column: it reads back true.
    QCOMPARE(KvDisplayDefineNode().define(), KvDisplayDefine());
}

void TestKvDisplayDefineNode::noProjectGivesDefaultsAndWritesNothing()
{
    // Without a project, define returns the defaults, and setDefine returns false, emits nothing
    // and leaves the table empty.
    KvProjectManager::instance().closeProject();
    KvDisplayDefine define;
    define.start_time = 7;
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    QCOMPARE(KvDisplayDefineNode().define(), KvDisplayDefine());
    QVERIFY(!KvDisplayDefineNode().setDefine(define));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from displays")).toInt(), 0);
}

// A read that fails gives the defaults, which readDefine tells from the project's record.
void TestKvDisplayDefineNode::readTellsAFailedRead()
{
    KvDisplayDefine chosen;
    chosen.amplitude_gain = 3.5f;
    QVERIFY(KvDisplayDefineNode().setDefine(chosen));
    KvDisplayDefine define;
    // readDefine succeeds and fills in the stored record.
    QVERIFY(KvDisplayDefineNode().readDefine(define));
    QCOMPARE(define, chosen);
    {
        const KvMissingTable damaged(*m_db, QStringLiteral("displays"));
        QVERIFY(damaged.isMissing());
        // define is set to chosen first, so the defaults seen below prove that the failed read
        // overwrote it.
        define = chosen;
        QVERIFY(!KvDisplayDefineNode().readDefine(define));
        QCOMPARE(define, KvDisplayDefine());
        QCOMPARE(KvDisplayDefineNode().define(), KvDisplayDefine());
        // readFailure returns a fixed message followed by the database path.
        QCOMPARE(KvDisplayDefineNode::readFailure(),
                 QStringLiteral("Error: fail to read the display settings from the database: ")
                     + m_db->path());
    }
    // No project: the defaults are what there is.
    KvProjectManager::instance().closeProject();
    // readDefine reports success here and leaves the default record.
    QVERIFY(KvDisplayDefineNode().readDefine(define));
    QCOMPARE(define, KvDisplayDefine());
}

KV_TEST_MAIN(TestKvDisplayDefineNode)
#include "TestKvDisplayDefineNode.moc"
