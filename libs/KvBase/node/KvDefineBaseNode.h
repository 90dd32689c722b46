#ifndef KVDEFINEBASENODE_H
#define KVDEFINEBASENODE_H

#include "KvAbstractDefineNode.h"

#include <QStringList>
#include <QVariantList>

//! The base of the six nodes of per-project settings. Each keeps one row per user and
//! project in a table of its own; the row is inserted with the defaults on first use.
//!
//! A concrete node adds `<Record> define()`, `bool setDefine(const <Record>&)` and
//! `static int eventType()`:
//! - define() gives the stored record, or the defaults when nobody is logged in, no project
//!   is open or the row was only just inserted. Safe on any thread.
//! - readDefine() is define() into its argument, false when the database could not be read:
//!   the defaults it gives then are not the project's, and nothing may be stored or built
//!   from them.
//! - setDefine() writes a record that differs from the stored one and then announces it to
//!   KvProjectManager, which emits the matching signal before setDefine returns. False when
//!   the record is unchanged or nothing was written. Call it on the GUI thread.
class KVBASE_EXPORT KvDefineBaseNode : public KvAbstractDefineNode
{
    Q_OBJECT

public:
    KvDefineBaseNode();

    //! Deletes the current user's rows of project \a projectId from the node's table.
    void slotProjectDeleted(int projectId);

    //! Inserts the node's default row for the current user and project; false when nobody
    //! is logged in, no project is open or the insert fails.
    virtual bool rebuild() const = 0;
    //! The node's table.
    virtual QString tableName() const = 0;

    //! The user database file that the nodes read on the calling thread, for the messages
    //! of a read that failed.
    static QString databaseName();

protected:
    //! Makes sure the row of the current user and project exists: 1 when it did, 0 when it
    //! was just inserted, -1 on failure (the count failed, or the row is missing and cannot
    //! be inserted).
    int identify() const;
    //! Posts an event of \a type to KvProjectManager, delivered later by the event loop.
    void postEvent(int type);
    //! Delivers an event of \a type to KvProjectManager at once. From a thread other than
    //! the manager's the event is posted instead, so that its signals stay on its thread.
    void sendEvent(int type);

    //! The values of \a columns in the current row, in their order, when the row already
    //! existed; empty when it was just inserted or cannot be read. \a unread, when given,
    //! tells the empty cases apart: true when the database could not be read (the count or
    //! the select failed, as while another process holds the file), false when the row is
    //! missing, inserted now or not, or nobody is logged in.
    QVariantList readRow(const QStringList &columns, bool *unread = nullptr) const;
    //! Inserts \a values into \a columns, with the current user's and project's ids.
    bool insertRow(const QStringList &columns, const QVariantList &values) const;
    //! Sets \a columns of the current row to \a values and, when a row was written, sends
    //! the event \a type. True only when a row was written.
    bool updateRow(const QStringList &columns, const QVariantList &values, int type);

private:
    enum class Row { Stored, Inserted, NotInserted, Unread };
    //! identify() without folding a failed count into a row that cannot be inserted.
    Row findRow() const;
};

#endif
