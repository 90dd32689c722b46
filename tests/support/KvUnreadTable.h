#ifndef KVUNREADTABLE_H
#define KVUNREADTABLE_H

#include <QString>

#include <memory>

class KvHeldDatabase;
class KvMissingTable;
class KvTestDatabase;

//! While it lives, every read of a table of the test database fails, in one of the two ways
//! a user meets: the whole file held by another process (each statement waits out the busy
//! time-out; KvHeldDatabase), or the table gone, as in a damaged file (at once;
//! KvMissingTable).
class KvUnreadTable
{
public:
    KvUnreadTable(const KvTestDatabase &database, const QString &table, bool held);
    ~KvUnreadTable();
    KvUnreadTable(const KvUnreadTable &) = delete;
    KvUnreadTable &operator=(const KvUnreadTable &) = delete;

    //! Empty while the reads fail; else why they do not.
    QString unusable() const;

private:
    std::unique_ptr<KvHeldDatabase> m_held;
    std::unique_ptr<KvMissingTable> m_gone;
};

#endif
