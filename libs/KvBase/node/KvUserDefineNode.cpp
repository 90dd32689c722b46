#include "KvUserDefineNode.h"

#include "KvSqlStatement.h"
#include "KvThreadConnection.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QThreadStorage>

class KvUserDefineNodePrivate
{
public:
    static KvUserDefine readFirstUser(const QSqlDatabase &db);

    // Guards everything below but the connection and the per-thread connections: the
    // user and the login are read by job threads.
    mutable QMutex mutex;
    KvUserDefine user;
    //! The thread that logged in last; it alone uses connection.
    QThread *owner = nullptr;
    //! The file of the current login; empty while logged out.
    QString path;
    //! Counts logins and logouts, so that a thread's connection is reopened after either.
    quint64 login = 0;

    QSqlDatabase connection;
    mutable QThreadStorage<KvThreadConnection *> threadConnections;
};

KvUserDefine KvUserDefineNodePrivate::readFirstUser(const QSqlDatabase &db)
{
    KvUserDefine user;
    QSqlQuery query(db);
    if (!KvSqlStatement::exec(query,
                              QStringLiteral("select id, name, truename, sex, mobilephone, address,"
                                             " autosave, autosave_interval, creation_time"
                                             " from users"),
                              {})
        || !query.next())
        return user;
    user.id = query.value(0).toInt();
    user.name = query.value(1).toString();
    user.truename = query.value(2).toString();
    user.sex = query.value(3).toInt();
    user.mobilephone = query.value(4).toString();
    user.address = query.value(5).toString();
    user.autosave = query.value(6).toBool();
    user.autosave_interval = query.value(7).toInt();
    user.creation_time = query.value(8).toDateTime();
    return user;
}

KvUserDefineNode::KvUserDefineNode()
    : d(new KvUserDefineNodePrivate)
{
}

KvUserDefineNode::~KvUserDefineNode() = default;

KvUserDefineNode &KvUserDefineNode::instance()
{
    static KvUserDefineNode node;
    return node;
}

bool KvUserDefineNode::login(const QString &path)
{
    logout();
    // A registration left by an earlier login under this name is replaced quietly.
    if (QSqlDatabase::contains(path))
        QSqlDatabase::removeDatabase(path);
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    connection.setDatabaseName(path);
    {
        QMutexLocker lock(&d->mutex);
        d->connection = connection;
        d->owner = QThread::currentThread();
        d->path = path;
        ++d->login;
    }
    // SQLite would make an empty database in place of a missing file, and that empty file
    // would then stand in the way of the shipped one.
    if (!QFileInfo(path).isFile() || !d->connection.open())
        return false;
    const KvUserDefine user = KvUserDefineNodePrivate::readFirstUser(d->connection);
    {
        QMutexLocker lock(&d->mutex);
        d->user = user;
    }
    emit hasLogin();
    return true;
}

bool KvUserDefineNode::login(const QString &, const QString &)
{
    logout();
    return true;
}

void KvUserDefineNode::logout()
{
    {
        QMutexLocker lock(&d->mutex);
        if (d->connection.isValid()) {
            d->connection.close();
            d->connection = QSqlDatabase();
        }
        d->path.clear();
        ++d->login;
        d->user = KvUserDefine();
    }
    emit hasLogout();
}

KvUserDefine KvUserDefineNode::define() const
{
    QMutexLocker lock(&d->mutex);
    return d->user;
}

bool KvUserDefineNode::setDefine(const KvUserDefine &define)
{
    const QSqlDatabase &connection = db();
    {
        QMutexLocker lock(&d->mutex);
        // Only the logged-in user's own row: another id would rewrite someone else's.
        if (!connection.isValid() || define == d->user || define.id != d->user.id)
            return false;
        d->user = define;
    }
    QSqlQuery query(connection);
    // No row with the id (an empty users table) is no write.
    return KvSqlStatement::exec(query,
                                QStringLiteral("update users set name=?, truename=?, sex=?,"
                                               " mobilephone=?, address=?, autosave=?,"
                                               " autosave_interval=? where id=?"),
                                {define.name, define.truename, define.sex, define.mobilephone,
                                 define.address, define.autosave, define.autosave_interval,
                                 define.id})
           && query.numRowsAffected() > 0;
}

int KvUserDefineNode::userID() const
{
    QMutexLocker lock(&d->mutex);
    return d->user.id;
}

bool KvUserDefineNode::isAutoSave() const
{
    QMutexLocker lock(&d->mutex);
    return d->user.autosave;
}

int KvUserDefineNode::autoSaveInterval() const
{
    QMutexLocker lock(&d->mutex);
    return d->user.autosave_interval;
}

const QSqlDatabase &KvUserDefineNode::db() const
{
    QString path;
    quint64 login = 0;
    {
        QMutexLocker lock(&d->mutex);
        if (QThread::currentThread() == d->owner)
            return d->connection;
        path = d->path;
        login = d->login;
    }
    if (!d->threadConnections.hasLocalData())
        d->threadConnections.setLocalData(new KvThreadConnection);
    return d->threadConnections.localData()->use(login, path);
}

bool KvUserDefineNode::isValid() const
{
    return db().isValid();
}
