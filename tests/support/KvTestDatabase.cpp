/*
 * Gives each test a fresh copy of the database file in the home directory under its own named
 * SQLite connection, and wraps prepared queries with positional bind values. exec(), rows() and
 * value() build on each other, and a failure comes back as false, an empty list or a null QVariant
 * rather than an error. openSession() logs in through the user node on the same file and opens a
 * project through the project manager. endSession() then closes both in reverse order.
 */
#include "KvTestDatabase.h"

#include "KvProjectManager.h"
#include "KvUserDefineNode.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

KvTestDatabase::KvTestDatabase()
    : m_path(QDir::homePath() + QStringLiteral("/.quillon/Quillon.db"))
    , m_name(QStringLiteral("kv-test-check"))
{
    const QString shipped = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/Quillon.db");
    QDir().mkpath(QDir::homePath() + QStringLiteral("/.quillon"));
    // QFile::copy does not overwrite an existing file, so the old copy is removed first to start
    // each run from the original.
    QFile::remove(m_path);
    // When the copy fails, no connection is added and isReady() stays false.
    if (!QFile::copy(shipped, m_path))
        return;
    // QFile::copy keeps the source's permissions, so the owner is given write access to let tests
    // change the copy whatever the source's mode.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(m_path);
    m_db.open();
}

KvTestDatabase::~KvTestDatabase()
{
    m_db.close();
    // The handle is released before removeDatabase, which otherwise warns that the connection is
    // still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool KvTestDatabase::isReady() const
{
    return m_db.isOpen();
}

QString KvTestDatabase::path() const
{
    return m_path;
}

bool KvTestDatabase::exec(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query(m_db);
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

QVector<QVariantList> KvTestDatabase::rows(const QString &statement,
                                           const QVariantList &values) const
{
    QVector<QVariantList> result;
    QSqlQuery query(m_db);
    if (!query.prepare(statement))
        return result;
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return result;
    while (query.next()) {
        QVariantList row;
        // Each row holds every column of the result, in select order.
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i));
        result.append(row);
    }
    return result;
}

QVariant KvTestDatabase::value(const QString &statement, const QVariantList &values) const
{
    const QVector<QVariantList> all = rows(statement, values);
    // No row gives a null QVariant, so callers using toInt() get 0.
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

QVariant KvTestDatabase::projectValue(int projectId, const QString &name) const
{
    return value(QStringLiteral("select value from project_settings where user_id = 1 and "
                                "project_id = ? and name = ?"),
                 {projectId, name});
}

QVariantMap KvTestDatabase::defineRow(const QString &table, int userId, int projectId) const
{
    QVariantMap row;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select * from %1 where user_id=? and project_id=?").arg(table));
    query.addBindValue(userId);
    query.addBindValue(projectId);
    // No matching row gives an empty map.
    if (!query.exec() || !query.next())
        return row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        // The id column is left out, so two rows with the same content compare equal whatever
        // their ids.
        if (record.fieldName(i) != QLatin1String("id"))
            row.insert(record.fieldName(i), query.value(i));
    }
    // A second matching row also gives an empty map, so callers see either exactly one row or
    // nothing.
    if (query.next())
        return QVariantMap();
    return row;
}

int KvTestDatabase::rowCount(const QString &table, int userId, int projectId) const
{
    return value(QStringLiteral("select count(*) from %1 where user_id=? and project_id=?")
                     .arg(table),
                 {userId, projectId})
        .toInt();
}

int KvTestDatabase::addUser(const QString &name) const
{
    exec(QStringLiteral("insert into users(name, autosave, autosave_interval) values(?, 0, 3)"),
         {name});
    // The new id is taken as the largest id, which holds as long as nothing else inserts users in
    // between.
    return value(QStringLiteral("select max(id) from users")).toInt();
}

int KvTestDatabase::addProject(int userId, const QString &name, const QString &secretKey) const
{
    exec(QStringLiteral("insert into projects(name, user_id, data_path, secret_key)"
                        " values(?, ?, '/data', ?)"),
         {name, userId, secretKey.isNull() ? QStringLiteral("") : secretKey});
    return value(QStringLiteral("select max(id) from projects")).toInt();
}

KvProjectDefine KvTestDatabase::project(int id, int userId, const QString &name)
{
    KvProjectDefine define;
    define.id = id;
    define.user_id = userId;
    define.name = name;
    return define;
}

void KvTestDatabase::countWrites(const QString &table) const
{
    exec(QStringLiteral(
        "create table if not exists kv_test_writes(name text primary key, n integer)"));
    // insert or replace resets the counter to 0 on every call.
    exec(QStringLiteral("insert or replace into kv_test_writes values(?, 0)"), {table});
    for (const char *kind : {"insert", "update", "delete"}) {
        // Each kind of write gets a trigger that bumps the counter; on a second call for the same
        // table the create fails and exec() ignores the failure, so the existing triggers still
        // add one per write.
        exec(QStringLiteral("create trigger kv_test_%1_%2 after %2 on %1 begin"
                            " update kv_test_writes set n=n+1 where name='%1'; end")
                 .arg(table, QLatin1String(kind)));
    }
}

int KvTestDatabase::writes(const QString &table) const
{
    return value(QStringLiteral("select n from kv_test_writes where name=?"), {table}).toInt();
}

int KvTestDatabase::openSession(const QString &name, const QString &dataPath) const
{
    // Login uses the copied file's path; -1 means the database did not open or the login failed.
    if (!isReady() || !KvUserDefineNode::instance().login(m_path))
        return -1;
    const int id = addProject(1, name);
    KvProjectDefine define = project(id, 1, name);
    if (!dataPath.isEmpty())
        define.data_path = dataPath;
    KvProjectManager::instance().openProject(define);
    // Success means the manager now reports this new project's id as open.
    return KvProjectManager::instance().projectID() == id ? id : -1;
}

void KvTestDatabase::endSession()
{
    // The project is closed before logout, the reverse of the order openSession() used.
    KvProjectManager::instance().closeProject();
    KvUserDefineNode::instance().logout();
}
