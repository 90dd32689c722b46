/*
 * Checks KvProjectDefineNode against a fresh KvTestDatabase with user 1 logged in through
 * KvUserDefineNode. Every lookup, insert, update and removal is scoped to the logged-in user, and
 * after logout every operation fails. Secret keys are stored as pbkdf2-sha256 strings. Removal
 * checks the key before deleting the project and its rows in six define tables. removeProject
 * returns true whether or not it removed anything, so the projectDeleted signal and the row counts
 * tell the outcome. fillDefineTables and defineRows seed and count the define rows that removal
 * must or must not touch.
 */
#include "KvMissingTable.h"
#include "KvProjectDefineNode.h"
#include "KvProjectManager.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvProjectDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingWithoutLogin();
    void insertedProjectBelongsToTheCurrentUser();
    void secretKeyIsStoredHashed();
    void lookupsSeeOnlyTheCurrentUsersProjects();
    void removeProjectNeedsTheKey_data();
    void removeProjectNeedsTheKey();
    void removeProjectLeavesOtherUsersAlone();
    void removalCascadesToExactlyTheSixDefineTables();
    void updateProjectChangesOnlyPathAndDescriptionOfOwnProjects();
    void idsOfRemovedProjectsAreNeverReused();
    void readProjectsTellsAFailedRead();

private:
    void fillDefineTables(int userId, int projectId);
    int defineRows(int userId, int projectId) const;

    QScopedPointer<KvTestDatabase> m_db;
};

namespace {

// The six tables whose rows removal deletes for the owner and project; project_settings is not
// among them, and its row must survive removal.
const QStringList defineTables{"displays", "fitdisplays", "fitfbs", "outputs", "pickfbs",
                               "traceheaders"};

KvProjectDefine newProject(const QString &name, const QString &key = QString())
{
    KvProjectDefine define;
    define.name = name;
    define.data_path = QStringLiteral("/data/") + name;
    define.description = QStringLiteral("about ") + name;
    // A null key becomes an empty, non-null string, which is what an open project stores and reads
    // back as secret_key.
    define.secret_key = key.isNull() ? QStringLiteral("") : key;
    return define;
}

} // namespace

void TestKvProjectDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    QVERIFY(m_db->isReady());
    // Logging in on the test database makes user 1 current for every node call below.
    QVERIFY(KvUserDefineNode::instance().login(m_db->path()));
}

void TestKvProjectDefineNode::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvProjectDefineNode::fillDefineTables(int userId, int projectId)
{
    // One row per define table for the pair, so defineRows() gives 6 while they all stand and 0
    // once they are removed.
    for (const QString &table : defineTables) {
        QVERIFY(m_db->exec(
            QStringLiteral("insert into %1(user_id, project_id) values(?, ?)").arg(table),
            {userId, projectId}));
    }
    // Plus a named value in project_settings, which defineRows() does not count.
    QVERIFY(
        m_db->exec(QStringLiteral("insert into project_settings(user_id, project_id, name, value)"
                                  " values(?, ?, 'X', 1)"),
                   {userId, projectId}));
}

int TestKvProjectDefineNode::defineRows(int userId, int projectId) const
{
    int rows = 0;
    for (const QString &table : defineTables)
        rows += m_db->rowCount(table, userId, projectId);
    return rows;
}

void TestKvProjectDefineNode::nothingWithoutLogin()
{
    m_db->addProject(1, QStringLiteral("alpha"));
    // With no current user, every call must fail, even on an existing project.
    KvUserDefineNode::instance().logout();
    KvProjectDefineNode node;
    QVERIFY(node.projects().isEmpty());
    QVERIFY(!node.projectByName(QStringLiteral("alpha")).isValid());
    QCOMPARE(node.insertProject(newProject(QStringLiteral("beta"))), -1);
    QVERIFY(!node.updateProject(KvTestDatabase::project(1, 1, QStringLiteral("alpha"))));
    QVERIFY(!node.removeProject(KvTestDatabase::project(1, 1, QStringLiteral("alpha"))));
    // The project added before logout is still there.
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from projects")).toInt(), 1);
}

void TestKvProjectDefineNode::insertedProjectBelongsToTheCurrentUser()
{
    m_db->addProject(1, QStringLiteral("first"));
    KvProjectDefine define = newProject(QStringLiteral("alpha"));
    // user_id 99 and id 40 must be ignored: the row gets the current user 1 and the id the
    // database assigns, the largest one since "first" already holds an earlier id.
    define.user_id = 99;
    define.id = 40;
    const int id = KvProjectDefineNode().insertProject(define);
    QCOMPARE(id, m_db->value(QStringLiteral("select max(id) from projects")).toInt());
    QCOMPARE(
        m_db->rows(
            QStringLiteral("select name, user_id, data_path, description from projects where id=?"),
            {id}),
        (QVector<QVariantList>{{"alpha", 1, "/data/alpha", "about alpha"}}));

    const KvProjectDefine read = KvProjectDefineNode().projectByName(QStringLiteral("alpha"));
    QVERIFY(read.isValid());
    QCOMPARE(read.id, id);
    QCOMPARE(read.user_id, 1);
    QCOMPARE(read.data_path, QStringLiteral("/data/alpha"));
    QCOMPARE(read.description, QStringLiteral("about alpha"));
    QCOMPARE(read.secret_key, QStringLiteral(""));
    // The database stamps new rows; the stamp reads back as a time.
    QVERIFY(read.creation_time.isValid());
    QVERIFY(qAbs(read.creation_time.secsTo(QDateTime::currentDateTimeUtc())) < 600);
}

void TestKvProjectDefineNode::secretKeyIsStoredHashed()
{
    KvProjectDefineNode node;
    const int first
        = node.insertProject(newProject(QStringLiteral("alpha"), QStringLiteral("s3cret")));
    const int second
        = node.insertProject(newProject(QStringLiteral("beta"), QStringLiteral("s3cret")));
    const int open = node.insertProject(newProject(QStringLiteral("gamma")));
    const QString select = QStringLiteral("select secret_key from projects where id=?");
    const QString one = m_db->value(select, {first}).toString();
    const QString two = m_db->value(select, {second}).toString();
    QVERIFY(one.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(!one.contains(QStringLiteral("s3cret")));
    // The same key gives different stored strings for two projects.
    QVERIFY(one != two);
    QCOMPARE(m_db->value(select, {open}).toString(), QStringLiteral(""));
    // Reading a project back yields the stored hash, not the plain key.
    QCOMPARE(node.projectByName(QStringLiteral("alpha")).secret_key, one);
}

void TestKvProjectDefineNode::lookupsSeeOnlyTheCurrentUsersProjects()
{
    const int other = m_db->addUser(QStringLiteral("second"));
    const int mine = m_db->addProject(1, QStringLiteral("alpha"));
    m_db->addProject(other, QStringLiteral("beta"));
    m_db->addProject(other, QStringLiteral("alpha"));
    KvProjectDefineNode node;
    QVERIFY(!node.projectByName(QStringLiteral("beta")).isValid());
    QCOMPARE(node.projectByName(QStringLiteral("alpha")).id, mine);
    const QVector<KvProjectDefine> list = node.projects();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().id, mine);
    QCOMPARE(list.first().user_id, 1);
}

void TestKvProjectDefineNode::removeProjectNeedsTheKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("useStoredForm");
    QTest::addColumn<bool>("removed");
    QTest::newRow("the key") << "s3cret" << "s3cret" << false << true;
    // With useStoredForm the define goes in as read back, so the stored hash itself also allows
    // removal; the last two rows show that an open project accepts only an empty key.
    QTest::newRow("the stored form") << "s3cret" << "" << true << true;
    QTest::newRow("a wrong key") << "s3cret" << "secret" << false << false;
    QTest::newRow("no key for a keyed project") << "s3cret" << "" << false << false;
    QTest::newRow("no key for an open project") << "" << "" << false << true;
    QTest::newRow("a key for an open project") << "" << "s3cret" << false << false;
}

void TestKvProjectDefineNode::removeProjectNeedsTheKey()
{
    QFETCH(QString, key);
    QFETCH(QString, given);
    QFETCH(bool, useStoredForm);
    QFETCH(bool, removed);
    KvProjectDefineNode node;
    const int id = node.insertProject(newProject(QStringLiteral("alpha"), key));
    fillDefineTables(1, id);
    KvProjectDefine define = node.projectByName(QStringLiteral("alpha"));
    if (!useStoredForm)
        define.secret_key = given;

    QSignalSpy deleted(&node, &KvProjectDefineNode::projectDeleted);
    // removeProject returns true in every row, so the signal and the counts judge the outcome.
    QVERIFY(node.removeProject(define));
    QCOMPARE(deleted.count(), removed ? 1 : 0);
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from projects")).toInt(), removed ? 0 : 1);
    // A failed match keeps the project's define rows.
    QCOMPARE(defineRows(1, id), removed ? 0 : 6);
}

void TestKvProjectDefineNode::removeProjectLeavesOtherUsersAlone()
{
    const int other = m_db->addUser(QStringLiteral("second"));
    const int theirs = m_db->addProject(other, QStringLiteral("beta"));
    fillDefineTables(other, theirs);
    KvProjectDefineNode node;
    QSignalSpy deleted(&node, &KvProjectDefineNode::projectDeleted);
    // A define naming another user's project is accepted, but it removes nothing and emits
    // nothing.
    QVERIFY(node.removeProject(KvTestDatabase::project(theirs, other, QStringLiteral("beta"))));
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from projects")).toInt(), 1);
    QCOMPARE(defineRows(other, theirs), 6);
}

void TestKvProjectDefineNode::removalCascadesToExactlyTheSixDefineTables()
{
    const int other = m_db->addUser(QStringLiteral("second"));
    const int alpha = m_db->addProject(1, QStringLiteral("alpha"));
    const int beta = m_db->addProject(1, QStringLiteral("beta"));
    fillDefineTables(1, alpha);
    fillDefineTables(1, beta);
    // The other user's rows reuse alpha's id, so removal must filter by user as well as by
    // project.
    fillDefineTables(other, alpha);
    const KvProjectDefine open = KvTestDatabase::project(alpha, 1, QStringLiteral("alpha"));
    KvProjectManager::instance().openProject(open);

    // Removes by the define as read back, which carries the stored form of the key.
    QVERIFY(KvProjectDefineNode().removeProject(
        KvProjectDefineNode().projectByName(QStringLiteral("alpha"))));
    for (const QString &table : defineTables) {
        QCOMPARE(m_db->rowCount(table, 1, alpha), 0);
        QCOMPARE(m_db->rowCount(table, 1, beta), 1);
        QCOMPARE(m_db->rowCount(table, other, alpha), 1);
    }
    // Named values are not define rows, and the open project stays open.
    QCOMPARE(m_db->rowCount(QStringLiteral("project_settings"), 1, alpha), 1);
    QCOMPARE(KvProjectManager::instance().define(), open);
}

void TestKvProjectDefineNode::updateProjectChangesOnlyPathAndDescriptionOfOwnProjects()
{
    const int other = m_db->addUser(QStringLiteral("second"));
    KvProjectDefineNode node;
    node.insertProject(newProject(QStringLiteral("alpha"), QStringLiteral("k")));
    const int theirs = m_db->addProject(other, QStringLiteral("beta"));

    KvProjectDefine mine = node.projectByName(QStringLiteral("alpha"));
    const QString storedKey = mine.secret_key;
    mine.name = QStringLiteral("renamed");
    mine.secret_key = QStringLiteral("other");
    mine.data_path = QStringLiteral("/elsewhere");
    mine.description = QStringLiteral("moved");
    // name and secret_key are changed too, but the row keeps "alpha" and the stored key; only
    // data_path and description are written.
    QVERIFY(node.updateProject(mine));
    QCOMPARE(m_db->rows(QStringLiteral("select name, user_id, data_path, description, secret_key"
                                       " from projects where id=?"), {mine.id}),
             (QVector<QVariantList>{{"alpha", 1, "/elsewhere", "moved", storedKey}}));

    KvProjectDefine foreign = KvTestDatabase::project(theirs, other, QStringLiteral("beta"));
    foreign.data_path = QStringLiteral("/stolen");
    // Another user's project: the call returns true, changes nothing, and its data_path stays
    // "/data" as addProject stored it.
    QVERIFY(node.updateProject(foreign));
    QCOMPARE(m_db->value(QStringLiteral("select data_path from projects where id=?"), {theirs})
                 .toString(),
             QStringLiteral("/data"));
}

// A new project must never take the id, and so the leftover named values, of a removed one.
void TestKvProjectDefineNode::idsOfRemovedProjectsAreNeverReused()
{
    KvProjectDefineNode node;
    const int first = node.insertProject(newProject(QStringLiteral("alpha")));
    QVERIFY(first != -1);
    QVERIFY(node.removeProject(node.projectByName(QStringLiteral("alpha"))));
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from projects")).toInt(), 0);
    // With first at 1, beta gets 2 even though the table was empty when beta was inserted.
    QCOMPARE(node.insertProject(newProject(QStringLiteral("beta"))), first + 1);
}

// A user without projects and a table that cannot be read both give no projects.
void TestKvProjectDefineNode::readProjectsTellsAFailedRead()
{
    // The list starts non-empty to show that readProjects() clears it before filling it.
    QVector<KvProjectDefine> projects{newProject(QStringLiteral("stale"))};
    // A user with no projects reads successfully and gets an empty list.
    QVERIFY(KvProjectDefineNode().readProjects(projects));
    QVERIFY(projects.isEmpty());
    QVERIFY(KvProjectDefineNode().insertProject(newProject(QStringLiteral("a"))) != -1);
    QVERIFY(KvProjectDefineNode().readProjects(projects));
    QCOMPARE(projects.size(), 1);
    const KvMissingTable damaged(*m_db, QStringLiteral("projects"));
    QVERIFY(damaged.isMissing());
    // While damaged reports the table missing, readProjects() returns false and still leaves the
    // list empty; projects() gives the same empty result as having no projects.
    QVERIFY(!KvProjectDefineNode().readProjects(projects));
    QVERIFY(projects.isEmpty());
    QVERIFY(KvProjectDefineNode().projects().isEmpty());
}

KV_TEST_MAIN(TestKvProjectDefineNode)
#include "TestKvProjectDefineNode.moc"
