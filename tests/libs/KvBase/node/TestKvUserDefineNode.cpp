/*
 * Tests the KvUserDefineNode singleton. login(path) opens a database file, takes its first user
 * and emits hasLogout then hasLogin. logout forgets the user and returns to the default settings.
 * setDefine writes only the logged-in user's own row. db() gives each thread a connection of its
 * own, and that connection follows logout and login. Since the node outlives each test, cleanup
 * drops this test's signal connections and logs out before the KvTestDatabase goes. record() hooks
 * both signals into m_signals so a test can check which were sent and in what order.
 */
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QDir>
#include <QFile>
#include <QScopedPointer>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "KvTestRegistry.h"

class TestKvUserDefineNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginTakesTheFirstUser();
    void loginOfAMissingFileFailsAndMakesNoFile();
    void loginOfAnEmptyDatabaseHasNoUser();
    void loginOfADamagedFileHasNoUserAndLeavesTheFile();
    void logoutForgetsTheUser();
    void loginWithNameAndPasswordOnlyLogsOut();
    void setDefineWritesTheUsersRow();
    void setDefineOfTheSameUserRunsNothing();
    void setDefineCannotWriteAnotherUser();
    void setDefineWithoutAUserRowWritesNothing();
    void eachThreadHasItsOwnConnection();
    void threadConnectionFollowsLogoutAndLogin();

private:
    void record();

    QScopedPointer<KvTestDatabase> m_db;
    // Names of the login and logout signals in the order received since record() was called; init
    // clears it.
    QStringList m_signals;
};

void TestKvUserDefineNode::init()
{
    m_db.reset(new KvTestDatabase);
    QVERIFY(m_db->isReady());
    m_signals.clear();
}

void TestKvUserDefineNode::cleanup()
{
    // Without this, each record() call in a later test would add another pair of connections, and
    // each signal would be listed twice.
    disconnect(&KvUserDefineNode::instance(), nullptr, this, nullptr);
    KvUserDefineNode::instance().logout();
    m_db.reset();
}

void TestKvUserDefineNode::record()
{
    connect(&KvUserDefineNode::instance(), &KvUserDefineNode::hasLogin, this,
            [this] { m_signals << QStringLiteral("login"); });
    connect(&KvUserDefineNode::instance(), &KvUserDefineNode::hasLogout, this,
            [this] { m_signals << QStringLiteral("logout"); });
}

void TestKvUserDefineNode::loginTakesTheFirstUser()
{
    // A second user is added so login has to pick the first one, id 1, and not the latest.
    m_db->addUser(QStringLiteral("second"));
    record();
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    // login logs out first even with nobody logged in, so hasLogout always comes before hasLogin
    // here.
    QCOMPARE(m_signals, (QStringList{"logout", "login"}));

    const KvUserDefine user = node.define();
    QCOMPARE(user.id, 1);
    QCOMPARE(user.name, QStringLiteral("user"));
    QVERIFY(user.autosave);
    QCOMPARE(user.autosave_interval, 10);
    QVERIFY(user.creation_time.isValid());
    QCOMPARE(node.userID(), 1);
    QVERIFY(node.isValid());
    QVERIFY(node.db().isOpen());
    // The test thread's connection is named by the database file's path.
    QCOMPARE(node.db().connectionName(), m_db->path());
}

void TestKvUserDefineNode::loginOfAMissingFileFailsAndMakesNoFile()
{
    const QString missing = QDir::homePath() + QStringLiteral("/.quillon/missing.db");
    record();
    KvUserDefineNode &node = KvUserDefineNode::instance();
    // A missing file fails the login without being created: only hasLogout is sent, and db() stays
    // valid but not open.
    QVERIFY(!node.login(missing));
    QCOMPARE(m_signals, QStringList{"logout"});
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(node.userID(), -1);
    QVERIFY(node.db().isValid());
    QVERIFY(!node.db().isOpen());
}

void TestKvUserDefineNode::loginOfAnEmptyDatabaseHasNoUser()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    QFile file(empty);
    // A zero-byte file opens as an empty database: login succeeds and hasLogin is sent, but there
    // is no user, so userID stays -1.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    record();
    QVERIFY(KvUserDefineNode::instance().login(empty));
    QCOMPARE(m_signals, (QStringList{"logout", "login"}));
    QCOMPARE(KvUserDefineNode::instance().userID(), -1);
}

void TestKvUserDefineNode::loginOfADamagedFileHasNoUserAndLeavesTheFile()
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
    const QByteArray content = QByteArray("not a database, just text").repeated(200);
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    KvUserDefineNode &node = KvUserDefineNode::instance();
    // Text in place of a database still logs in, with no user. setDefine then refuses, and after
    // logout the file's bytes read back unchanged.
    QVERIFY(node.login(damaged));
    QCOMPARE(node.userID(), -1);
    KvUserDefine user = node.define();
    user.name = QStringLiteral("x");
    QVERIFY(!node.setDefine(user));
    node.logout();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestKvUserDefineNode::logoutForgetsTheUser()
{
    // The row gets non-default settings, so after logout the defaults (autosave on, interval 10)
    // can be told apart from the user's values.
    QVERIFY(m_db->exec(QStringLiteral("update users set autosave=0, autosave_interval=4")));
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    QVERIFY(!node.isAutoSave());
    record();
    node.logout();
    QCOMPARE(m_signals, QStringList{"logout"});
    QCOMPARE(node.userID(), -1);
    QVERIFY(node.isAutoSave());
    QCOMPARE(node.autoSaveInterval(), 10);
    // Unlike a failed login, where db() is valid but closed, logout leaves db() invalid.
    QVERIFY(!node.db().isValid());
    QVERIFY(!node.isValid());
    // Logging in again under the same name works.
    QVERIFY(node.login(m_db->path()));
    QCOMPARE(node.userID(), 1);
}

void TestKvUserDefineNode::loginWithNameAndPasswordOnlyLogsOut()
{
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    record();
    // The name-and-password login returns true but only logs out: one hasLogout, no hasLogin and
    // no database.
    QVERIFY(node.login(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(m_signals, QStringList{"logout"});
    QVERIFY(!node.db().isValid());
}

void TestKvUserDefineNode::setDefineWritesTheUsersRow()
{
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    KvUserDefine user = node.define();
    user.name = QStringLiteral("li");
    user.truename = QStringLiteral("李四");
    user.sex = 1;
    user.mobilephone = QStringLiteral("555-0100");
    user.address = QStringLiteral("Field camp 3");
    user.autosave = false;
    user.autosave_interval = 25;
    // Every field is written, and the cached definition and the autosave accessors follow the new
    // values.
    QVERIFY(node.setDefine(user));
    QCOMPARE(node.define(), user);
    QVERIFY(!node.isAutoSave());
    QCOMPARE(node.autoSaveInterval(), 25);
    QCOMPARE(m_db->rows(QStringLiteral("select name, truename, sex, mobilephone, address,"
                                       " autosave, autosave_interval from users where id=1")),
             (QVector<QVariantList>{
                 {"li", QStringLiteral("李四"), 1, "555-0100", "Field camp 3", 0, 25}}));
}

void TestKvUserDefineNode::setDefineOfTheSameUserRunsNothing()
{
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    // Writes to users are counted from here; setting the unchanged definition returns false and
    // writes nothing, and after logout any setDefine fails.
    m_db->countWrites(QStringLiteral("users"));
    QVERIFY(!node.setDefine(node.define()));
    QCOMPARE(m_db->writes(QStringLiteral("users")), 0);
    node.logout();
    QVERIFY(!node.setDefine(KvUserDefine()));
}

void TestKvUserDefineNode::setDefineCannotWriteAnotherUser()
{
    const int other = m_db->addUser(QStringLiteral("second"));
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    KvUserDefine impostor = node.define();
    // Pointing the definition at another user's id is refused; that row keeps its name and the
    // node stays on user 1.
    impostor.id = other;
    impostor.name = QStringLiteral("taken");
    QVERIFY(!node.setDefine(impostor));
    QCOMPARE(node.userID(), 1);
    QCOMPARE(m_db->value(QStringLiteral("select name from users where id=?"), {other}).toString(),
             QStringLiteral("second"));
}

void TestKvUserDefineNode::setDefineWithoutAUserRowWritesNothing()
{
    // With no user rows, login succeeds with userID -1, and setDefine inserts nothing.
    QVERIFY(m_db->exec(QStringLiteral("delete from users")));
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    QCOMPARE(node.userID(), -1);
    KvUserDefine user;
    user.name = QStringLiteral("nobody");
    QVERIFY(!node.setDefine(user));
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from users")).toInt(), 0);
}

void TestKvUserDefineNode::eachThreadHasItsOwnConnection()
{
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    QString name;
    QString file;
    bool open = false;
    int users = -1;
    QScopedPointer<QThread> thread(QThread::create([&] {
        // On a new thread, db() opens the same file under a name that starts with the path but
        // differs from it. After the thread ends, that connection is no longer registered, and the
        // test thread's connection is untouched.
        const QSqlDatabase &db = KvUserDefineNode::instance().db();
        name = db.connectionName();
        file = db.databaseName();
        open = db.isOpen();
        // The same call again reuses it.
        open = open && &db == &KvUserDefineNode::instance().db();
        users = KvUserDefineNode::instance().userID();
    }));
    thread->start();
    QVERIFY(thread->wait(10000));
    QVERIFY(open);
    QVERIFY(name != m_db->path());
    QVERIFY(name.startsWith(m_db->path()));
    QCOMPARE(file, m_db->path());
    QCOMPARE(users, 1);
    QVERIFY(!QSqlDatabase::contains(name));
    QCOMPARE(node.db().connectionName(), m_db->path());
}

void TestKvUserDefineNode::threadConnectionFollowsLogoutAndLogin()
{
    KvUserDefineNode &node = KvUserDefineNode::instance();
    QVERIFY(node.login(m_db->path()));
    const QString copy = QDir::homePath() + QStringLiteral("/.quillon/Copy.db");
    // A copy left from an earlier run is removed first, since QFile::copy does not overwrite.
    QFile::remove(copy);
    QVERIFY(QFile::copy(m_db->path(), copy));

    // The two semaphores step the thread through three reads: while logged in, after logout and
    // after login to the copy, giving files path, empty, copy and open true, false, true.
    QSemaphore ask;
    QSemaphore answered;
    QStringList files;
    QList<bool> valid;
    QScopedPointer<QThread> thread(QThread::create([&] {
        for (int i = 0; i < 3; ++i) {
            ask.acquire();
            const QSqlDatabase &db = KvUserDefineNode::instance().db();
            files << db.databaseName();
            valid << db.isOpen();
            answered.release();
        }
    }));
    thread->start();
    ask.release();
    QVERIFY(answered.tryAcquire(1, 10000));
    node.logout();
    ask.release();
    QVERIFY(answered.tryAcquire(1, 10000));
    QVERIFY(node.login(copy));
    ask.release();
    QVERIFY(answered.tryAcquire(1, 10000));
    QVERIFY(thread->wait(10000));
    QCOMPARE(files, (QStringList{m_db->path(), QString(), copy}));
    QCOMPARE(valid, (QList<bool>{true, false, true}));
}

KV_TEST_MAIN(TestKvUserDefineNode)
#include "TestKvUserDefineNode.moc"
