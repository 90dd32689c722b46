/*
 * Sets up one of two failure modes, a held file or a table gone, and keeps it until destruction.
 */
#include "KvUnreadTable.h"

#include "KvHeldDatabase.h"
#include "KvMissingTable.h"
#include "KvTestDatabase.h"

KvUnreadTable::KvUnreadTable(const KvTestDatabase &database, const QString &table, bool held)
{
    if (held)
        m_held = std::make_unique<KvHeldDatabase>(database.path());
    else
        m_gone = std::make_unique<KvMissingTable>(database, table);
}

KvUnreadTable::~KvUnreadTable() = default;

QString KvUnreadTable::unusable() const
{
    if (m_held)
        return m_held->unusable();
    // Only one member is ever set, so m_gone is used whenever m_held is null.
    return m_gone->isMissing() ? QString() : QStringLiteral("the table could not be renamed");
}
