#ifndef KVPICKFBDEFINENODE_H
#define KVPICKFBDEFINENODE_H

#include "KvDefineBaseNode.h"
#include "KvPickFBDefine.h"

//! The current project's automatic picking parameters (table pickfbs). A stored change
//! comes out as KvProjectManager::customEventNotify with an event of eventType().
class KVBASE_EXPORT KvPickFBDefineNode : public KvDefineBaseNode
{
    Q_OBJECT

public:
    KvPickFBDefineNode();

    KvPickFBDefine define();
    bool setDefine(const KvPickFBDefine &define);
    static int eventType();

    bool rebuild() const override;
    QString tableName() const override;

private:
    static const QStringList &columns();
    static QVariantList values(const KvPickFBDefine &define);
};

#endif
