#include "KvThreadConnection.h"

#include <QFileInfo>
#include <QThread>

KvThreadConnection::~KvThreadConnection()
{
    close();
}

const QSqlDatabase &KvThreadConnection::use(quint64 login, const QString &path)
{
    if (login == m_login)
        return m_db;
    close();
    m_login = login;
    if (path.isEmpty())
        return m_db;
    // Named after the file and the thread: connection names are global to the process.
    m_name = QStringLiteral("%1#thread-%2")
                 .arg(path, QString::number(quintptr(QThread::currentThreadId()), 16));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    // SQLite would make an empty file in place of a missing one.
    if (QFileInfo(path).isFile())
        m_db.open();
    return m_db;
}

void KvThreadConnection::close()
{
    if (m_name.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}
