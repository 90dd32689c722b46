/*
 * The constructor renames the table to kv_aside_<table>; only if that worked does the destructor
 * undo it.
 */
#include "KvMissingTable.h"

#include "KvTestDatabase.h"

KvMissingTable::KvMissingTable(const KvTestDatabase &database, const QString &table)
    : m_database(database)
    , m_table(table)
    , m_aside(QStringLiteral("kv_aside_") + table)
{
    m_missing =
        m_database.exec(QStringLiteral("alter table %1 rename to %2").arg(m_table, m_aside));
}

KvMissingTable::~KvMissingTable()
{
    if (!m_missing)
        return;
    m_database.exec(QStringLiteral("drop table if exists %1").arg(m_table));
    m_database.exec(QStringLiteral("alter table %1 rename to %2").arg(m_aside, m_table));
}
