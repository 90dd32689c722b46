#ifndef KVUSERDEFINENODE_H
#define KVUSERDEFINENODE_H

#include "KvBaseGlobal.h"
#include "KvUserDefine.h"

#include <QObject>
#include <QScopedPointer>

class QSqlDatabase;
class KvUserDefineNodePrivate;

//! The user database and the current user. Logging in opens the SQLite file and takes the
//! first row of the users table as the current user; every define node, the projects node
//! and the global and project values then work through db() for that user.
//!
//! Threads: a Qt SQL connection may only be used by the thread that opened it. The thread
//! that called login uses the connection login opened; every other thread gets, from db(),
//! a connection of its own to the same file, opened on its first call and closed when the
//! thread ends (or on its next call after a logout or a new login). So jobs may call db()
//! and the define nodes' define() on their own threads. Writes that announce a change
//! (setDefine of the define nodes) belong to the GUI thread.
class KVBASE_EXPORT KvUserDefineNode : public QObject
{
    Q_OBJECT

public:
    //! The one node, made on first use (in the GUI thread) and destroyed at exit.
    static KvUserDefineNode &instance();

    //! Logs out, then opens the database file \a path as the connection named \a path and
    //! loads the first user. False when the file does not open; true otherwise, also when
    //! the users table is missing or empty (the user id is then -1). Emits hasLogin on
    //! success.
    bool login(const QString &path);
    //! Logs out and returns true; opens nothing.
    bool login(const QString &name, const QString &password);
    //! Closes the connection, forgets the user and emits hasLogout (always).
    void logout();

    //! A copy of the current user; the defaults (id -1) while nobody is logged in.
    KvUserDefine define() const;
    //! Stores \a define as the current user and writes it to the users table. Only the
    //! current user's own row can be written: false, with nothing changed, when \a define
    //! has another id, equals the current user or nobody is logged in. When no row is
    //! written the current user keeps the new values and the result is false.
    bool setDefine(const KvUserDefine &define);

    //! The current user's id, -1 while nobody is logged in. Any thread.
    int userID() const;
    //! The current user's autosave flag and interval in minutes. Any thread.
    bool isAutoSave() const;
    int autoSaveInterval() const;

    //! The connection of the calling thread (see the class comment); invalid while nobody
    //! is logged in. The reference stays good until the calling thread's next call.
    const QSqlDatabase &db() const;
    //! Whether the connection is valid: true from a login until the logout.
    bool isValid() const;

signals:
    void hasLogin();
    void hasLogout();

private:
    KvUserDefineNode();
    ~KvUserDefineNode() override;

    QScopedPointer<KvUserDefineNodePrivate> d;
};

#endif
