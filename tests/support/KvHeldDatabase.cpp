#include "KvHeldDatabase.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

KvHeldDatabase::KvHeldDatabase(const QString &path, int holdMs)
    : m_holdMs(holdMs)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty()) {
        m_unusable = QStringLiteral("no sqlite3 program");
        return;
    }
    // The transaction stays open while the child waits for more statements on its input.
    // Its own busy time-out lets a read of this process that is under way end first.
    // A hold of its own length sleeps in the transaction and commits it, whatever this
    // process is doing meanwhile (a statement of the GUI thread waits without its loop).
    QStringList arguments{QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"),
                          QStringLiteral("-cmd"), QStringLiteral("BEGIN EXCLUSIVE;")};
    if (holdMs >= 0) {
        arguments << QStringLiteral("-cmd")
                  << QStringLiteral(".shell sleep %1").arg(holdMs / 1000.0, 0, 'f', 3)
                  << QStringLiteral("-cmd") << QStringLiteral("COMMIT;");
    }
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments << path);
    if (!m_process.waitForStarted()) {
        m_unusable = QStringLiteral("cannot start sqlite3");
        return;
    }
    const QDeadlineTimer deadline(20000);
    while (!isBusy(path)) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running) {
            m_process.waitForReadyRead(1000);
            m_unusable = QStringLiteral("sqlite3 did not take the lock: ")
                         + QString::fromLocal8Bit(m_process.readAll());
            return;
        }
        QThread::msleep(20);
    }
}

KvHeldDatabase::~KvHeldDatabase()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The end of its input ends the child, and the transaction with it.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000 + qMax(0, m_holdMs))) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool KvHeldDatabase::isBusy(const QString &path)
{
    const QString name =
        QStringLiteral("held-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool busy = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            busy = !query.exec(QStringLiteral("select count(*) from sqlite_master"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return busy;
}
