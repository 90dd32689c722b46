#ifndef KVPROJECTDEFINENODE_H
#define KVPROJECTDEFINENODE_H

#include "KvAbstractDefineNode.h"
#include "KvProjectDefine.h"

#include <QVector>

//! The current user's projects (table projects). Every lookup and change is limited to the
//! logged-in user: no user sees or changes another user's project. A project's secret key
//! is stored only as a salted hash (see KvSecretKey); records read back carry that stored
//! form in secret_key, and removeProject accepts either it or the key itself.
//!
//! Removing a project emits projectDeleted, which every node connects to
//! KvProjectManager::slotProjectDeleted; the manager then removes the project's rows of the
//! six define tables.
class KVBASE_EXPORT KvProjectDefineNode : public KvAbstractDefineNode
{
    Q_OBJECT

public:
    KvProjectDefineNode();

    //! Inserts a project of the current user with the record's name, data folder,
    //! description and secret key (its id and user_id are not used). The new id, or -1
    //! when nobody is logged in or a statement fails.
    int insertProject(const KvProjectDefine &define);
    //! The current user's project named \a name; an invalid record when there is none.
    KvProjectDefine projectByName(const QString &name);
    //! All of the current user's projects, in the order the database gives them.
    QVector<KvProjectDefine> projects();
    //! projects() into \a list; false, with \a list empty, when the database could not be
    //! read, which is not a user without projects.
    bool readProjects(QVector<KvProjectDefine> &list);
    //! Removes the current user's project whose id, name and secret key match the record.
    //! True when the statement ran, also when nothing matched; projectDeleted is emitted
    //! only when a project was removed.
    bool removeProject(const KvProjectDefine &define);
    //! Stores the data folder and description of the current user's project with the
    //! record's id. True when the statement ran, also when no project matched.
    bool updateProject(const KvProjectDefine &define);

signals:
    void projectDeleted(int projectId);

private:
    KvProjectDefine readProject(const QVariantList &row) const;
};

#endif
