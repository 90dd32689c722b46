/*
 * Inserts, finds, lists, updates and removes rows of the projects table, each statement filtered
 * by the current userID(). Every query reads the six columns of selectColumns, copies them with
 * rowOf and maps them by position in readProject, so the three must agree. Secret keys go through
 * KvSecretKey::hash on insert and KvSecretKey::matches on removal. A removal that deletes a row
 * emits projectDeleted, which the constructor ties to the manager's slot.
 */
#include "KvProjectDefineNode.h"

#include "KvProjectManager.h"
#include "KvSecretKey.h"
#include "KvSqlStatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace {

// The order here fixes the indexes used by rowOf and readProject.
const QString selectColumns =
    QStringLiteral("select id, name, data_path, description, secret_key, creation_time"
                   " from projects");

QVariantList rowOf(const QSqlQuery &query)
{
    QVariantList row;
    // The count of six matches the columns of selectColumns.
    for (int i = 0; i < 6; ++i)
        row.append(query.value(i));
    return row;
}

} // namespace

KvProjectDefineNode::KvProjectDefineNode()
{
    // Each node made connects its own signal to the manager's slot.
    connect(this, &KvProjectDefineNode::projectDeleted, &KvProjectManager::instance(),
            &KvProjectManager::slotProjectDeleted);
}

int KvProjectDefineNode::insertProject(const KvProjectDefine &define)
{
    const int user = userID();
    // A user id of -1 means nobody is logged in, so nothing is inserted.
    if (!db().isValid() || user == -1)
        return -1;
    {
        // The inner scope ends this query before the id is looked up.
        QSqlQuery query(db());
        if (!KvSqlStatement::exec(query,
                                  QStringLiteral("insert into projects(name, user_id, data_path,"
                                                 " description, secret_key)"
                                                 " values(?, ?, ?, ?, ?)"),
                                  {define.name, user, define.data_path, define.description,
                                   KvSecretKey::hash(define.secret_key)}))
            return -1;
    }
    // The new id is read back as the largest id in projects, over all users.
    const QVariant id = KvSqlStatement::value(
        db(), QStringLiteral("select id from projects order by id desc limit 1"), {});
    return id.isValid() ? id.toInt() : -1;
}

KvProjectDefine KvProjectDefineNode::projectByName(const QString &name)
{
    if (!db().isValid())
        return KvProjectDefine();
    QSqlQuery query(db());
    if (!KvSqlStatement::exec(query, selectColumns + QStringLiteral(" where user_id=? and name=?"),
                              {userID(), name})
        || !query.next())
        return KvProjectDefine();
    return readProject(rowOf(query));
}

QVector<KvProjectDefine> KvProjectDefineNode::projects()
{
    QVector<KvProjectDefine> list;
    readProjects(list);
    return list;
}

bool KvProjectDefineNode::readProjects(QVector<KvProjectDefine> &list)
{
    list.clear();
    // A database handle that is not valid counts as no projects, not as a failed read.
    if (!db().isValid())
        return true;
    QSqlQuery query(db());
    if (!KvSqlStatement::exec(query, selectColumns + QStringLiteral(" where user_id=?"),
                              {userID()}))
        return false;
    while (query.next())
        list.append(readProject(rowOf(query)));
    // A step that fails ends the rows early.
    if (query.lastError().isValid()) {
        list.clear();
        return false;
    }
    return true;
}

bool KvProjectDefineNode::removeProject(const KvProjectDefine &define)
{
    if (!db().isValid())
        return false;
    const int user = userID();
    // Looks up the stored hash of the project the record names, for the current user.
    const QVariant stored =
        KvSqlStatement::value(db(),
                              QStringLiteral("select secret_key from projects"
                                             " where id=? and name=? and user_id=?"),
                              {define.id, define.name, user});
    // The delete names the stored form: the record's own when the record's key opens it.
    const bool opens = stored.isValid()
                       && KvSecretKey::matches(define.secret_key, stored.toString());
    // A plain key that matches the hash is replaced by the hash. A record read back already
    // carries the hash and is used as it is, so both delete the same row.
    const QString key = opens ? stored.toString() : define.secret_key;
    int removed = 0;
    {
        QSqlQuery query(db());
        if (!KvSqlStatement::exec(query,
                                  QStringLiteral("delete from projects where id=? and name=?"
                                                 " and secret_key=? and user_id=?"),
                                  {define.id, define.name, key, user}))
            return false;
        // The count is taken inside the scope, while the query still exists.
        removed = query.numRowsAffected();
    }
    // A key that did not match removes nothing; the project keeps its define rows then.
    if (removed > 0)
        emit projectDeleted(define.id);
    return true;
}

bool KvProjectDefineNode::updateProject(const KvProjectDefine &define)
{
    if (!db().isValid())
        return false;
    QSqlQuery query(db());
    return KvSqlStatement::exec(query,
                                QStringLiteral("update projects set data_path=?, description=?"
                                               " where id=? and user_id=?"),
                                {define.data_path, define.description, define.id, userID()});
}

KvProjectDefine KvProjectDefineNode::readProject(const QVariantList &row) const
{
    KvProjectDefine define;
    define.id = row[0].toInt();
    define.name = row[1].toString();
    define.data_path = row[2].toString();
    define.description = row[3].toString();
    define.secret_key = row[4].toString();
    define.creation_time = row[5].toDateTime();
    // The user id comes from the session, because selectColumns does not read user_id.
    define.user_id = userID();
    return define;
}
