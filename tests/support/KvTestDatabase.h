#ifndef KVTESTDATABASE_H
#define KVTESTDATABASE_H

#include "KvProjectDefine.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

//! A fresh copy of the built "Quillon.db" in the temporary home's per-user folder, and plain
//! SQL on it through a connection of its own, independent of the code under test.
class KvTestDatabase
{
public:
    //! Copies "$KV_BIN_DIR/Quillon.db" to "<home>/.quillon/Quillon.db", over any earlier copy.
    KvTestDatabase();
    ~KvTestDatabase();
    KvTestDatabase(const KvTestDatabase &) = delete;
    KvTestDatabase &operator=(const KvTestDatabase &) = delete;

    //! False when the built database is missing or could not be copied and opened.
    bool isReady() const;
    QString path() const;

    bool exec(const QString &statement, const QVariantList &values = {}) const;
    QVector<QVariantList> rows(const QString &statement, const QVariantList &values = {}) const;
    //! Column 0 of the first row; invalid when there is none.
    QVariant value(const QString &statement, const QVariantList &values = {}) const;
    //! The value stored under \a name for the shipped user (id 1) in project \a projectId;
    //! invalid when there is none.
    QVariant projectValue(int projectId, const QString &name) const;

    //! Every column but id of the one row of \a table for the user and project; empty when
    //! there is no such row. The row's count must be 1: more is reported as an empty map.
    QVariantMap defineRow(const QString &table, int userId, int projectId) const;
    int rowCount(const QString &table, int userId, int projectId) const;

    //! A user row after the shipped one; its id.
    int addUser(const QString &name) const;
    //! A project row written by hand; its id.
    int addProject(int userId, const QString &name, const QString &secretKey = QString()) const;
    //! The record of a project as the program holds it once opened.
    static KvProjectDefine project(int id, int userId, const QString &name);

    //! Logs in on this database (the shipped user, id 1) and opens a new project of that
    //! user named \a name, with \a dataPath as its data folder; its id, or -1 when either
    //! step failed.
    int openSession(const QString &name, const QString &dataPath = QString()) const;
    //! Closes the project and logs out.
    static void endSession();

    //! Counts from now on every insert and update of \a table, for writes().
    void countWrites(const QString &table) const;
    int writes(const QString &table) const;

private:
    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
};

#endif
