#ifndef KVFITFBDEFINENODE_H
#define KVFITFBDEFINENODE_H

#include "KvDefineBaseNode.h"
#include "KvFitFBDefine.h"

//! The current project's first-break fitting parameters (table fitfbs). A stored change
//! comes out as KvProjectManager::customEventNotify with an event of eventType().
class KVBASE_EXPORT KvFitFBDefineNode : public KvDefineBaseNode
{
    Q_OBJECT

public:
    KvFitFBDefineNode();

    KvFitFBDefine define();
    bool setDefine(const KvFitFBDefine &define);
    static int eventType();

    bool rebuild() const override;
    QString tableName() const override;

private:
    static const QStringList &columns();
    static QVariantList values(const KvFitFBDefine &define);
};

#endif
