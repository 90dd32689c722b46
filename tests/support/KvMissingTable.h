#ifndef KVMISSINGTABLE_H
#define KVMISSINGTABLE_H

#include <QString>

class KvTestDatabase;

//! While it lives, a table of the test database is missing (renamed aside), so that every
//! statement on it fails at once, as on a damaged database; a test may put a table of its
//! own under the name. When it goes, that stand-in is dropped and the table comes back.
class KvMissingTable
{
public:
    KvMissingTable(const KvTestDatabase &database, const QString &table);
    ~KvMissingTable();
    KvMissingTable(const KvMissingTable &) = delete;
    KvMissingTable &operator=(const KvMissingTable &) = delete;

    //! False when the table could not be renamed.
    bool isMissing() const { return m_missing; }

private:
    const KvTestDatabase &m_database;
    QString m_table;
    QString m_aside;
    bool m_missing = false;
};

#endif
