#ifndef KVFITDISPLAYDEFINENODE_H
#define KVFITDISPLAYDEFINENODE_H

#include "KvDefineBaseNode.h"
#include "KvFitDisplayDefine.h"

//! The current project's first-break display and edit settings (table fitdisplays). A
//! stored change comes out as KvProjectManager::fitDisplayDefineChanged.
class KVBASE_EXPORT KvFitDisplayDefineNode : public KvDefineBaseNode
{
    Q_OBJECT

public:
    KvFitDisplayDefineNode();

    KvFitDisplayDefine define();
    //! define() into \a define; false when the database could not be read, and \a define
    //! is then the default, which is not the project's.
    bool readDefine(KvFitDisplayDefine &define);
    //! The line that tells the user a read of readDefine failed, naming the database.
    static QString readFailure();
    bool setDefine(const KvFitDisplayDefine &define);
    static int eventType();

    bool rebuild() const override;
    QString tableName() const override;

private:
    static const QStringList &columns();
    static QVariantList values(const KvFitDisplayDefine &define);
};

#endif
