/*
 * Holds the row logic shared by the per-project settings nodes and works on the table that the
 * subclass names. findRow counts the row of the current user and project; when there is none, it
 * has rebuild() insert the defaults. readRow selects only from a row that already existed.
 * insertRow and updateRow bind the two ids after the caller's values, and a write that changed a
 * row notifies KvProjectManager through sendEvent. Every statement runs on KvUserDefineNode's
 * connection for the calling thread.
 */
#include "KvDefineBaseNode.h"

#include "KvProjectManager.h"
#include "KvSqlStatement.h"
#include "KvUserDefineNode.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

KvDefineBaseNode::KvDefineBaseNode() = default;

// The current userID() is bound beside the given project id, so other users' rows of that project
// stay.
void KvDefineBaseNode::slotProjectDeleted(int projectId)
{
    if (!db().isValid())
        return;
    QSqlQuery query(db());
    KvSqlStatement::exec(query,
                         QStringLiteral("delete from %1 where user_id=? and project_id=?")
                             .arg(tableName()),
                         {userID(), projectId});
}

QString KvDefineBaseNode::databaseName()
{
    return KvUserDefineNode::instance().db().databaseName();
}

int KvDefineBaseNode::identify() const
{
    const Row found = findRow();
    return found == Row::Stored ? 1 : found == Row::Inserted ? 0 : -1;
}

KvDefineBaseNode::Row KvDefineBaseNode::findRow() const
{
    if (!db().isValid())
        return Row::NotInserted;
    const QVariant count = KvSqlStatement::value(
        db(),
        QStringLiteral("select count(id) from %1 where user_id=? and project_id=?")
            .arg(tableName()),
        {userID(), projectID()});
    // An invalid value means the count failed and it is unknown whether a row exists, so no
    // default row is inserted beside one that might be there.
    if (!count.isValid())
        return Row::Unread;
    if (count.toInt() != 0)
        return Row::Stored;
    return rebuild() ? Row::Inserted : Row::NotInserted;
}

void KvDefineBaseNode::postEvent(int type)
{
    // Qt takes ownership of the heap-allocated event and deletes it after delivery.
    QCoreApplication::postEvent(&KvProjectManager::instance(),
                                new QEvent(static_cast<QEvent::Type>(type)),
                                Qt::NormalEventPriority);
}

void KvDefineBaseNode::sendEvent(int type)
{
    KvProjectManager &manager = KvProjectManager::instance();
    // QCoreApplication::sendEvent runs the handler on the calling thread, so calling it from
    // elsewhere would emit the manager's signals off its own thread.
    if (QThread::currentThread() != manager.thread()) {
        postEvent(type);
        return;
    }
    QEvent event(static_cast<QEvent::Type>(type));
    QCoreApplication::sendEvent(&manager, &event);
}

QVariantList KvDefineBaseNode::readRow(const QStringList &columns, bool *unread) const
{
    bool failed = false;
    QVariantList row;
    const Row found = findRow();
    // A row that findRow has just inserted holds only defaults, so the result stays empty and the
    // caller supplies its own defaults.
    if (found == Row::Stored) {
        QSqlQuery query(db());
        const QString statement =
            QStringLiteral("select %1 from %2 where user_id=? and project_id=?")
                .arg(columns.join(QStringLiteral(", ")), tableName());
        if (!KvSqlStatement::exec(query, statement, {userID(), projectID()})) {
            failed = true;
        } else if (query.next()) {
            for (int i = 0; i < columns.size(); ++i)
                row.append(query.value(i));
        } else {
            // No row after a count that found one: it went in between, unless the step failed.
            failed = query.lastError().isValid();
        }
    }
    // Inserted and NotInserted both leave unread false, so this flag does not tell those two cases
    // apart.
    if (unread)
        *unread = failed || found == Row::Unread;
    return row;
}

bool KvDefineBaseNode::insertRow(const QStringList &columns, const QVariantList &values) const
{
    const int user = userID();
    const int project = projectID();
    if (!db().isValid() || user == -1 || project == -1)
        return false;
    QStringList names = columns;
    names << QStringLiteral("user_id") << QStringLiteral("project_id");
    QStringList marks;
    // For example, columns {width, height} give "insert into T(width, height, user_id, project_id)
    // values(?, ?, ?, ?)", so values must match columns in count and order.
    for (int i = 0; i < names.size(); ++i)
        marks.append(QStringLiteral("?"));
    QSqlQuery query(db());
    return KvSqlStatement::exec(query,
                                QStringLiteral("insert into %1(%2) values(%3)")
                                    .arg(tableName(), names.join(QStringLiteral(", ")),
                                         marks.join(QStringLiteral(", "))),
                                values + QVariantList{user, project});
}

bool KvDefineBaseNode::updateRow(const QStringList &columns, const QVariantList &values, int type)
{
    if (!db().isValid())
        return false;
    QStringList settings;
    for (const QString &column : columns)
        settings.append(column + QStringLiteral("=?"));
    // Columns {a, b} give "update T set a=?, b=? where user_id=? and project_id=?", so values bind
    // first and then the two ids.
    const QString statement = QStringLiteral("update %1 set %2 where user_id=? and project_id=?")
                                  .arg(tableName(), settings.join(QStringLiteral(", ")));
    bool written = false;
    {
        QSqlQuery query(db());
        // With no project open no row matches; that is no write and nothing to announce.
        written = KvSqlStatement::exec(query, statement,
                                       values + QVariantList{userID(), projectID()})
                  && query.numRowsAffected() > 0;
    }
    if (written)
        sendEvent(type);
    return written;
}
