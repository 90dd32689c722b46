#ifndef KVHELDDATABASE_H
#define KVHELDDATABASE_H

#include <QProcess>
#include <QString>

//! While it lives, an SQLite database file is held by another process: a child "sqlite3"
//! that has begun an exclusive transaction on it. Every statement of this process on that
//! file then waits out SQLite's busy time-out and fails, readers and writers alike. The
//! child ends, and the file is free again, when the object goes, or earlier, by itself, when
//! a hold time is given: a statement begun in the hold then waits for its end, or fails
//! when the hold outlasts the busy time-out, and the next one runs.
class KvHeldDatabase
{
public:
    //! Holds \a path until the object goes, or for about \a holdMs from now.
    explicit KvHeldDatabase(const QString &path, int holdMs = -1);
    ~KvHeldDatabase();
    KvHeldDatabase(const KvHeldDatabase &) = delete;
    KvHeldDatabase &operator=(const KvHeldDatabase &) = delete;

    //! Empty while the file is held; else why not.
    QString unusable() const { return m_unusable; }

private:
    //! Whether a statement of a connection that does not wait fails on \a path.
    static bool isBusy(const QString &path);

    QProcess m_process;
    int m_holdMs = -1;
    QString m_unusable;
};

#endif
