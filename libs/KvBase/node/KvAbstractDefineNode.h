#ifndef KVABSTRACTDEFINENODE_H
#define KVABSTRACTDEFINENODE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QObject>

class QSqlDatabase;

//! The base of every define node: a small object that reads and writes one kind of record
//! in the user database for the current user and project. Make a node when needed, call
//! it, drop it; it caches nothing, and every call takes the connection, the user id and
//! the project id afresh.
class KVBASE_EXPORT KvAbstractDefineNode : public QObject
{
    Q_OBJECT

public:
    explicit KvAbstractDefineNode(QObject *parent = nullptr);

    //! Returns false; no node asks for its define from elsewhere.
    virtual bool require();

signals:
    //! Part of the interface for define data that arrives from elsewhere; not emitted here.
    void defineReady();

protected:
    //! The last define data handed to the node; empty at first.
    const QByteArray &data() const;
    //! The calling thread's connection of KvUserDefineNode.
    const QSqlDatabase &db() const;
    //! The logged-in user's id, -1 when nobody is logged in.
    int userID() const;
    //! The open project's id, -1 when none is open.
    int projectID() const;

private slots:
    void slotDefineReady(const QByteArray &data);

private:
    QByteArray m_data;
};

#endif
