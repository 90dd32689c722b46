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
    bool setDefine(const KvFitDisplayDefine &define);
    static int eventType();

    bool rebuild() const override;
    QString tableName() const override;

private:
    static const QStringList &columns();
    static QVariantList values(const KvFitDisplayDefine &define);
};

#endif
