#ifndef KVDISPLAYDEFINENODE_H
#define KVDISPLAYDEFINENODE_H

#include "KvDefineBaseNode.h"
#include "KvDisplayDefine.h"

//! The current project's trace display settings (table displays). A stored change comes
//! out as KvProjectManager::displayDefineChanged. reserved_flag has no column: define()
//! gives it true, and setDefine writes a record that differs only there all the same.
class KVBASE_EXPORT KvDisplayDefineNode : public KvDefineBaseNode
{
    Q_OBJECT

public:
    KvDisplayDefineNode();

    KvDisplayDefine define();
    //! define() into \a define; false when the database could not be read, and \a define
    //! is then the default, which is not the project's.
    bool readDefine(KvDisplayDefine &define);
    //! The line that tells the user a read of readDefine failed, naming the database.
    static QString readFailure();
    bool setDefine(const KvDisplayDefine &define);
    static int eventType();

    bool rebuild() const override;
    QString tableName() const override;

private:
    static const QStringList &columns();
    static QVariantList values(const KvDisplayDefine &define);
};

#endif
