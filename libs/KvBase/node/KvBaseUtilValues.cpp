#include "KvBaseUtilValues.h"

#include "KvProjectManager.h"
#include "KvSqlStatement.h"
#include "KvUserDefineNode.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace {

// The statements of one kind of value and the keys that limit them to the current user
// (and project). No keys means the guard failed: nothing is read or written.
struct Scope
{
    QVariantList keys;
    QString read;
    QString test;
    QString update;
    QString remove;
    QString insert;
};

Scope globalScope()
{
    Scope scope;
    const int user = KvUserDefineNode::instance().userID();
    if (!KvUserDefineNode::instance().db().isValid() || user == -1)
        return scope;
    scope.keys = {user};
    scope.read = QStringLiteral("select value from global_settings where user_id=? and name=?");
    scope.test
        = QStringLiteral("select count(name) from global_settings where user_id=? and name=?");
    scope.update = QStringLiteral("update global_settings set value=? where user_id=? and name=?");
    scope.remove = QStringLiteral("delete from global_settings where user_id=? and name=?");
    scope.insert
        = QStringLiteral("insert into global_settings(user_id, name, value) values(?, ?, ?)");
    return scope;
}

Scope projectScope()
{
    Scope scope;
    const KvProjectDefine project = KvProjectManager::instance().project();
    if (!KvUserDefineNode::instance().db().isValid() || !project.isValid())
        return scope;
    scope.keys = {KvUserDefineNode::instance().userID(), project.id};
    scope.read = QStringLiteral(
        "select value from project_settings where user_id=? and project_id=? and name=?");
    scope.test = QStringLiteral(
        "select count(name) from project_settings where user_id=? and project_id=? and name=?");
    scope.update = QStringLiteral(
        "update project_settings set value=? where user_id=? and project_id=? and name=?");
    scope.remove = QStringLiteral(
        "delete from project_settings where user_id=? and project_id=? and name=?");
    scope.insert = QStringLiteral(
        "insert into project_settings(user_id, project_id, name, value) values(?, ?, ?, ?)");
    return scope;
}

// False when the statement failed; \a value is then invalid, as when nothing is stored.
bool read(const Scope &scope, const QString &name, QVariant &value)
{
    value = QVariant();
    if (scope.keys.isEmpty())
        return true;
    QSqlQuery query(KvUserDefineNode::instance().db());
    if (!KvSqlStatement::exec(query, scope.read, scope.keys + QVariantList{name}))
        return false;
    if (query.next())
        value = query.value(0);
    return true;
}

QVariant read(const Scope &scope, const QString &name, const QVariant &defaultValue)
{
    QVariant value;
    return read(scope, name, value) && value.isValid() ? value : defaultValue;
}

// The stored count of \a name; invalid when the statement failed.
QVariant count(const Scope &scope, const QString &name)
{
    return KvSqlStatement::value(KvUserDefineNode::instance().db(), scope.test,
                                 scope.keys + QVariantList{name});
}

bool has(const Scope &scope, const QString &name)
{
    return !scope.keys.isEmpty() && count(scope, name).toInt() != 0;
}

// Updates a stored name, deletes it for an invalid value, inserts a new one; an invalid
// value for a name that is not stored writes nothing and fails.
bool write(const Scope &scope, const QString &name, const QVariant &value)
{
    if (scope.keys.isEmpty())
        return false;
    const QVariant stored = count(scope, name);
    // Unknown whether the name is stored: an insert could add a second row beside it.
    if (!stored.isValid())
        return false;
    QSqlQuery query(KvUserDefineNode::instance().db());
    if (stored.toInt() != 0 && value.isValid())
        return KvSqlStatement::exec(query, scope.update,
                                    QVariantList{value} + scope.keys + QVariantList{name});
    if (stored.toInt() != 0)
        return KvSqlStatement::exec(query, scope.remove, scope.keys + QVariantList{name});
    if (value.isValid())
        return KvSqlStatement::exec(query, scope.insert, scope.keys + QVariantList{name, value});
    return false;
}

} // namespace

QVariant KvBaseUtil::globalValue(const QString &name, const QVariant &defaultValue)
{
    return read(globalScope(), name, defaultValue);
}

bool KvBaseUtil::readGlobalValue(const QString &name, QVariant &value)
{
    return read(globalScope(), name, value);
}

bool KvBaseUtil::hasGlobalValue(const QString &name)
{
    return has(globalScope(), name);
}

bool KvBaseUtil::setGlobalValue(const QString &name, const QVariant &value)
{
    return write(globalScope(), name, value);
}

QVariant KvBaseUtil::projectValue(const QString &name, const QVariant &defaultValue)
{
    return read(projectScope(), name, defaultValue);
}

bool KvBaseUtil::hasProjectValue(const QString &name)
{
    return has(projectScope(), name);
}

bool KvBaseUtil::setProjectValue(const QString &name, const QVariant &value)
{
    return write(projectScope(), name, value);
}

void KvBaseUtil::clearAllGlobalValues()
{
}

void KvBaseUtil::clearAllProjectValues(int)
{
}
