/*
 * Checks the KvBaseUtil key-value store for global values, kept per user, and project values, kept
 * per user and per open project. Each test function gets a fresh test database. init opens a
 * session on project "alpha", and the SQL below assumes the session user has id 1. Every result of
 * the set, has, get and read calls is checked against the global_settings and project_settings
 * tables read straight through m_db. Other tests break the database on purpose with
 * KvMissingTable, KvHeldDatabase, a view and a trigger, then check that a failed read or write
 * changes no stored row.
 */
#include "KvBaseUtil.h"
#include "KvHeldDatabase.h"
#include "KvMissingTable.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QScopedPointer>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// QTest runs init before and cleanup after each private slot. Each _data slot supplies rows to the
// test function of the same name.
class TestKvBaseUtilValues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingWithoutAProject();
    void nothingWithoutALogin();
    void writeInsertsUpdatesAndDeletes_data();
    void writeInsertsUpdatesAndDeletes();
    void invalidValueForAMissingNameWritesNothing();
    void writeWhoseTestFailsWritesNothing_data();
    void writeWhoseTestFailsWritesNothing();
    void readTellsAFailedRead();
    void projectsAndUsersKeepTheirValuesApart();
    void valuesKeepTheirType_data();
    void valuesKeepTheirType();
    void clearingRemovesNothing();

private:
    // Counts project_settings rows with this name across all users and projects, so a result of 0
    // proves that no row was written at all.
    int projectRows(const QString &name) const;

    // Recreated in init and released in cleanup, after the session has ended.
    QScopedPointer<KvTestDatabase> m_db;
    // Id of the project opened in init. It stays -1 if openSession fails, and init then fails its
    // check.
    int m_project = -1;
};

void TestKvBaseUtilValues::init()
{
    m_db.reset(new KvTestDatabase);
    // The returned project is the open project that every project-value call below works on.
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
}

void TestKvBaseUtilValues::cleanup()
{
    // endSession is static and runs while the database it was opened on still exists. Only after
    // that is m_db released.
    KvTestDatabase::endSession();
    m_db.reset();
}

int TestKvBaseUtilValues::projectRows(const QString &name) const
{
    return m_db->value(QStringLiteral("select count(*) from project_settings where name=?"), {name})
        .toInt();
}

void TestKvBaseUtilValues::nothingWithoutAProject()
{
    // With no open project, get returns its default of 5 unchanged, set reports failure, has is
    // false and no row for X exists anywhere.
    KvProjectManager::instance().closeProject();
    QCOMPARE(KvBaseUtil::projectValue(QStringLiteral("X"), 5), QVariant(5));
    QVERIFY(!KvBaseUtil::setProjectValue(QStringLiteral("X"), 7));
    QVERIFY(!KvBaseUtil::hasProjectValue(QStringLiteral("X")));
    QCOMPARE(projectRows(QStringLiteral("X")), 0);
    // Global values do not need a project.
    QVERIFY(KvBaseUtil::setGlobalValue(QStringLiteral("Y"), 1));
}

void TestKvBaseUtilValues::nothingWithoutALogin()
{
    // Y is stored first, so the checks below show that logout hides an existing value rather than
    // a value that was never written.
    QVERIFY(KvBaseUtil::setGlobalValue(QStringLiteral("Y"), 1));
    // After logout every call acts as if the store were empty. The failed set of 2 leaves the
    // stored 1 untouched in the table.
    KvUserDefineNode::instance().logout();
    QCOMPARE(KvBaseUtil::globalValue(QStringLiteral("Y"), 9), QVariant(9));
    QVERIFY(!KvBaseUtil::hasGlobalValue(QStringLiteral("Y")));
    QVERIFY(!KvBaseUtil::setGlobalValue(QStringLiteral("Y"), 2));
    QVERIFY(!KvBaseUtil::setProjectValue(QStringLiteral("X"), 2));
    QCOMPARE(m_db->value(QStringLiteral("select value from global_settings where name='Y'")),
             QVariant(1));
}

void TestKvBaseUtilValues::writeInsertsUpdatesAndDeletes_data()
{
    // Each row runs the same insert, update and delete sequence, once on project_settings and once
    // on global_settings.
    QTest::addColumn<bool>("global");
    QTest::newRow("project") << false;
    QTest::newRow("global") << true;
}

void TestKvBaseUtilValues::writeInsertsUpdatesAndDeletes()
{
    QFETCH(bool, global);
    // One body serves both scopes by picking the set, has and get functions of the chosen scope.
    // The two scopes' functions share signatures.
    const auto set = global ? KvBaseUtil::setGlobalValue : KvBaseUtil::setProjectValue;
    const auto has = global ? KvBaseUtil::hasGlobalValue : KvBaseUtil::hasProjectValue;
    const auto get = global ? KvBaseUtil::globalValue : KvBaseUtil::projectValue;
    const QString table
        = global ? QStringLiteral("global_settings") : QStringLiteral("project_settings");
    // Selects user 1's rows for X, so the comparisons below also count how many rows exist.
    const QString rows
        = QStringLiteral("select value from %1 where user_id=1 and name='X'").arg(table);

    // Writing the same value twice leaves a single row holding 7. A repeat write does not insert a
    // second row.
    QVERIFY(set(QStringLiteral("X"), 7));
    QVERIFY(set(QStringLiteral("X"), 7));
    QCOMPARE(m_db->rows(rows), (QVector<QVariantList>{{7}}));
    // A different value updates that one row in place: still a single row, now holding 8.
    QVERIFY(set(QStringLiteral("X"), 8));
    QCOMPARE(m_db->rows(rows), (QVector<QVariantList>{{8}}));
    QVERIFY(has(QStringLiteral("X")));
    QCOMPARE(get(QStringLiteral("X"), 0).toInt(), 8);

    // An invalid QVariant deletes the row and still reports success. has then turns false and get
    // returns its default of 3.
    QVERIFY(set(QStringLiteral("X"), QVariant()));
    QVERIFY(m_db->rows(rows).isEmpty());
    QVERIFY(!has(QStringLiteral("X")));
    QCOMPARE(get(QStringLiteral("X"), 3), QVariant(3));
}

void TestKvBaseUtilValues::invalidValueForAMissingNameWritesNothing()
{
    // Counting starts here, so the zeros below cover only the two calls that follow.
    m_db->countWrites(QStringLiteral("global_settings"));
    m_db->countWrites(QStringLiteral("project_settings"));
    // Deleting a name that has no row reports failure and causes no write on either table.
    QVERIFY(!KvBaseUtil::setGlobalValue(QStringLiteral("Y"), QVariant()));
    QVERIFY(!KvBaseUtil::setProjectValue(QStringLiteral("Y"), QVariant()));
    QCOMPARE(m_db->writes(QStringLiteral("global_settings")), 0);
    QCOMPARE(m_db->writes(QStringLiteral("project_settings")), 0);
}

void TestKvBaseUtilValues::writeWhoseTestFailsWritesNothing_data()
{
    QTest::addColumn<bool>("global");
    QTest::addColumn<bool>("held"); // else a stand-in table refuses the count, takes inserts
    // In both refused rows a view takes the table's name. Reads of the view always fail while
    // inserts go through, so only the existence check can stop the write.
    QTest::newRow("project, count refused") << false << false;
    QTest::newRow("global, count refused") << true << false;
    // Held past the count's busy time-out, free again before an insert's would end.
    QTest::newRow("project, held until after the count") << false << true;
}

// One row a name, whatever fails: a write that cannot tell whether the name is stored
// writes nothing.
void TestKvBaseUtilValues::writeWhoseTestFailsWritesNothing()
{
    QFETCH(bool, global);
    QFETCH(bool, held);
    const auto set = global ? KvBaseUtil::setGlobalValue : KvBaseUtil::setProjectValue;
    const QString table
        = global ? QStringLiteral("global_settings") : QStringLiteral("project_settings");
    const QString rows =
        QStringLiteral("select value from %1 where name='limitMsgNum'").arg(table);
    // A known row holding 100 exists before the failure, so afterwards the test can see the old
    // value kept and no second row added.
    QVERIFY(set(QStringLiteral("limitMsgNum"), 100));

    bool written = true;
    if (held) {
        // The database stays held while hold lives. unusable() is empty when the hold took effect;
        // otherwise QVERIFY2 prints the text it returns.
        const KvHeldDatabase hold(m_db->path(), 7500);
        QVERIFY2(hold.unusable().isEmpty(), qPrintable(hold.unusable()));
        written = set(QStringLiteral("limitMsgNum"), 9);
    } else {
        // While aside lives the table name is free, and the view and trigger below take it. After
        // the block the original 100 is read under the original name again.
        const KvMissingTable aside(*m_db, table);
        QVERIFY(aside.isMissing());
        const QString columns = global ? QStringLiteral("user_id, name, value")
                                       : QStringLiteral("user_id, project_id, name, value");
        const QString values = global ? QStringLiteral("new.user_id, new.name, new.value")
                                      : QStringLiteral("new.user_id, new.project_id, new.name,"
                                                       " new.value");
        // abs() of the smallest integer overflows: every read of the view fails.
        QVERIFY(m_db->exec(QStringLiteral("create view %1 as select %2 from kv_aside_%1"
                                          " where abs(-9223372036854775808) > 0")
                               .arg(table, columns)));
        // The trigger sends inserts on the view into kv_aside_<table>. If set skipped its failed
        // check and inserted anyway, a second limitMsgNum row would show up below.
        QVERIFY(m_db->exec(QStringLiteral("create trigger kv_stand_in instead of insert on %1"
                                          " begin insert into kv_aside_%1(%2) values(%3); end")
                               .arg(table, columns, values)));
        written = set(QStringLiteral("limitMsgNum"), 9);
        // The view is dropped inside the block, while aside still lives, so the table name is free
        // again when aside ends.
        QVERIFY(m_db->exec(QStringLiteral("drop view %1").arg(table)));
    }
    // Neither failure wrote anything: exactly one row remains and it still holds 100.
    QVERIFY(!written);
    QCOMPARE(m_db->rows(rows), (QVector<QVariantList>{{100}}));
    // The next write replaces the one row.
    QVERIFY(set(QStringLiteral("limitMsgNum"), 9));
    QCOMPARE(m_db->rows(rows), (QVector<QVariantList>{{9}}));
}

void TestKvBaseUtilValues::readTellsAFailedRead()
{
    QVERIFY(KvBaseUtil::setGlobalValue(QStringLiteral("G"), 4));
    QVariant value;
    // readGlobalValue returns true for any successful read, even for an absent name, where it
    // leaves value invalid.
    QVERIFY(KvBaseUtil::readGlobalValue(QStringLiteral("G"), value));
    QCOMPARE(value.toInt(), 4);
    QVERIFY(KvBaseUtil::readGlobalValue(QStringLiteral("none"), value));
    QVERIFY(!value.isValid());
    {
        // With the table missing, the read itself fails. readGlobalValue returns false and clears
        // value, and globalValue falls back to its default of 1.
        const KvMissingTable aside(*m_db, QStringLiteral("global_settings"));
        QVERIFY(aside.isMissing());
        QVERIFY(!KvBaseUtil::readGlobalValue(QStringLiteral("G"), value));
        QVERIFY(!value.isValid());
        QCOMPARE(KvBaseUtil::globalValue(QStringLiteral("G"), 1), QVariant(1));
    }
    // Being logged out is not a failure: the read succeeds and yields no value.
    KvUserDefineNode::instance().logout();
    QVERIFY(KvBaseUtil::readGlobalValue(QStringLiteral("G"), value));
    QVERIFY(!value.isValid());
}

void TestKvBaseUtilValues::projectsAndUsersKeepTheirValuesApart()
{
    // A second user gets their own G and P rows in the same project. User 1's calls must neither
    // see nor overwrite them.
    const int other = m_db->addUser(QStringLiteral("second"));
    QVERIFY(m_db->exec(
        QStringLiteral(
            "insert into global_settings(user_id, name, value) values(?, 'G', 'theirs')"),
        {other}));
    QVERIFY(
        m_db->exec(QStringLiteral("insert into project_settings(user_id, project_id, name, value)"
                                  " values(?, ?, 'P', 'theirs')"),
                   {other, m_project}));
    QVERIFY(!KvBaseUtil::hasGlobalValue(QStringLiteral("G")));
    QVERIFY(!KvBaseUtil::hasProjectValue(QStringLiteral("P")));
    // User 1's writes add separate rows, and the other user's values still read "theirs"
    // afterwards.
    QVERIFY(KvBaseUtil::setGlobalValue(QStringLiteral("G"), QStringLiteral("mine")));
    QVERIFY(KvBaseUtil::setProjectValue(QStringLiteral("P"), QStringLiteral("mine")));
    QCOMPARE(
        m_db->value(QStringLiteral("select value from global_settings where user_id=?"), {other}),
        QVariant(QStringLiteral("theirs")));
    QCOMPARE(
        m_db->value(QStringLiteral("select value from project_settings where user_id=?"), {other}),
        QVariant(QStringLiteral("theirs")));

    // Opening a second project hides P, which belongs to alpha. The global G follows the user
    // across projects.
    const int beta = m_db->addProject(1, QStringLiteral("beta"));
    KvProjectManager::instance().openProject(
        KvTestDatabase::project(beta, 1, QStringLiteral("beta")));
    QVERIFY(!KvBaseUtil::hasProjectValue(QStringLiteral("P")));
    QCOMPARE(KvBaseUtil::globalValue(QStringLiteral("G")), QVariant(QStringLiteral("mine")));
}

void TestKvBaseUtilValues::valuesKeepTheirType_data()
{
    // stored is the SQLite typeof() of the written column, readType the QMetaType that
    // projectValue returns, and read the value it returns.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("readType");
    QTest::addColumn<QVariant>("read");
    // An int goes in and comes back as a LongLong.
    QTest::newRow("int") << QVariant(42) << "integer" << int(QMetaType::LongLong) << QVariant(42);
    // A bool is stored as integer 1 and reads back as LongLong 1, not as a bool.
    QTest::newRow("bool") << QVariant(true) << "integer" << int(QMetaType::LongLong) << QVariant(1);
    QTest::newRow("double") << QVariant(2.25) << "real" << int(QMetaType::Double) << QVariant(2.25);
    QTest::newRow("text") << QVariant(QStringLiteral("a;b")) << "text" << int(QMetaType::QString)
                          << QVariant(QStringLiteral("a;b"));
    // Leading zeros survive because text stays text and is not turned into the number 42.
    QTest::newRow("digits as text") << QVariant(QStringLiteral("0042")) << "text"
                                    << int(QMetaType::QString) << QVariant(QStringLiteral("0042"));
    // Two bytes, one of them zero, are stored as a blob and read back byte for byte.
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01", 2)) << "blob"
                           << int(QMetaType::QByteArray) << QVariant(QByteArray("\x00\x01", 2));
}

void TestKvBaseUtilValues::valuesKeepTheirType()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    QFETCH(int, readType);
    QFETCH(QVariant, read);
    QVERIFY(KvBaseUtil::setProjectValue(QStringLiteral("V"), value));
    QCOMPARE(
        m_db->value(QStringLiteral("select typeof(value) from project_settings where name='V'"))
            .toString(),
        stored);
    const QVariant back = KvBaseUtil::projectValue(QStringLiteral("V"));
    // The type is checked on its own because QVariant equality can match numbers of different
    // types.
    QCOMPARE(back.userType(), readType);
    QCOMPARE(back, read);
}

void TestKvBaseUtilValues::clearingRemovesNothing()
{
    QVERIFY(KvBaseUtil::setGlobalValue(QStringLiteral("G"), 1));
    QVERIFY(KvBaseUtil::setProjectValue(QStringLiteral("P"), 1));
    // Both clear calls return with both rows still there: clearing changes nothing in either
    // table.
    KvBaseUtil::clearAllGlobalValues();
    KvBaseUtil::clearAllProjectValues(m_project);
    QVERIFY(KvBaseUtil::hasGlobalValue(QStringLiteral("G")));
    QVERIFY(KvBaseUtil::hasProjectValue(QStringLiteral("P")));
}

KV_TEST_MAIN(TestKvBaseUtilValues)
#include "TestKvBaseUtilValues.moc"
