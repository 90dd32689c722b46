#ifndef KVTHREADCONNECTION_H
#define KVTHREADCONNECTION_H

#include <QSqlDatabase>
#include <QString>

//! The connection of one thread other than the one that logged in, to the same database
//! file. Kept per thread by KvUserDefineNode; destroyed, and so closed and unregistered,
//! when its thread ends.
class KvThreadConnection
{
public:
    KvThreadConnection() = default;
    ~KvThreadConnection();
    KvThreadConnection(const KvThreadConnection &) = delete;
    KvThreadConnection &operator=(const KvThreadConnection &) = delete;

    //! The connection for the login numbered \a login: reopened on \a path when the login
    //! changed since the last call; invalid when \a path is empty (nobody logged in).
    const QSqlDatabase &use(quint64 login, const QString &path);

private:
    void close();

    QSqlDatabase m_db;
    QString m_name;
    quint64 m_login = 0;
};

#endif
