/*
 * Inspects an SQLite file without changing it. Each public check opens its own read-only
 * connection, runs its queries and removes the connection when the block ends. databaseTables
 * lists the table names from sqlite_master. isUsableDatabase also requires quick_check to pass and
 * every requested table to be present.
 */
#include "KvBaseUtilDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// A read-only connection of its own, removed when done; never the login's connection.
class ReadOnlyConnection
{
public:
    // A fresh UUID in each name means that two checks running at once, on any threads, never
    // replace or share each other's connection.
    explicit ReadOnlyConnection(const QString &path)
        : m_name(QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // SQLite would make an empty database in place of a missing file.
        m_open = QFileInfo(path).isFile() && db.open();
    }
    ~ReadOnlyConnection() { QSqlDatabase::removeDatabase(m_name); }

    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
};

QStringList tablesOf(const QSqlDatabase &db)
{
    QStringList tables;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return tables;
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

bool passesQuickCheck(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // quick_check returns the single row "ok" when the file is sound and otherwise one row per
    // problem, so a second row also counts as a failure.
    return query.exec(QStringLiteral("PRAGMA quick_check")) && query.next()
           && query.value(0).toString() == QLatin1String("ok") && !query.next();
}

} // namespace

QStringList KvBaseUtil::databaseTables(const QString &path)
{
    QStringList tables;
    {
        const ReadOnlyConnection connection(path);
        if (connection.isOpen())
            tables = tablesOf(connection.db());
    }
    return tables;
}

bool KvBaseUtil::isUsableDatabase(const QString &path, const QStringList &tables)
{
    bool usable = false;
    {
        const ReadOnlyConnection connection(path);
        if (connection.isOpen() && passesQuickCheck(connection.db())) {
            const QStringList held = tablesOf(connection.db());
            // An empty schema fails even when tables is empty, so a file that holds no tables at
            // all is never usable.
            usable = !held.isEmpty();
            for (const QString &table : tables)
                usable = usable && held.contains(table);
        }
    }
    return usable;
}
