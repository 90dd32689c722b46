#ifndef KVDIALOGPROJECT_H
#define KVDIALOGPROJECT_H

#include "KvTestDatabase.h"
#include "KvTestProject.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

#include <memory>

//! The projects of a tool dialog's tests: a fresh database, a new project for each case with
//! the files it needs in its data folder, paths written with "@" for that folder ("@\" for
//! the folder spelled with backslashes), and the values the dialog stores, read back with
//! plain SQL. Made once the base library is started.
class KvDialogProject
{
public:
    //! \a keyPrefix: what the dialog's keys begin with, "<Plugin>_<Dialog>_".
    explicit KvDialogProject(const QString &keyPrefix);
    ~KvDialogProject();
    KvDialogProject(const KvDialogProject &) = delete;
    KvDialogProject &operator=(const KvDialogProject &) = delete;

    //! False when the database could not be made.
    bool isReady() const { return m_database.isReady(); }
    const KvTestDatabase &database() const { return m_database; }

    //! A new project named \a name in place of the open one, with \a files (four bytes each)
    //! and \a emptyFiles in its data folder. False when any of it could not be made.
    bool open(const QString &name, const QStringList &files = {},
              const QStringList &emptyFiles = {});
    //! Ends the open project.
    void close();
    //! The open project; open() must have been called.
    const KvTestProject &project() const { return *m_project; }
    QString dataPath() const { return m_project->dataPath(); }
    QString filePath(const QString &name) const { return m_project->filePath(name); }

    QString expand(const QString &text) const;
    QStringList expand(const QStringList &texts) const;

    QString key(const QString &field) const { return m_keyPrefix + field; }
    //! The value the open project holds under the key of \a field; invalid when no row.
    QVariant stored(const QString &field) const;
    //! Stores \a value under the key of \a field, as the dialog stores it.
    bool store(const QString &field, const QVariant &value) const;
    //! Empty when the open project holds each value of \a values (expanded) under the key of
    //! its field, a missing row reading as empty, and no row for a field whose value is "-";
    //! else what differs.
    QString storedMismatch(const QMap<QString, QString> &values) const;

    //! Deletes the jobs handed to the task manager, before their project's folder goes.
    static void deleteJobs();

private:
    QString m_keyPrefix;
    KvTestDatabase m_database;
    std::unique_ptr<KvTestProject> m_project;
};

#endif
