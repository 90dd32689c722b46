#ifndef KVOUTPUTDEFINENODE_H
#define KVOUTPUTDEFINENODE_H

#include "KvDefineBaseNode.h"
#include "KvOutputDefine.h"

//! The current project's columns of a first-break export (table outputs): each column's
//! index, then its flag. A stored change comes out as KvProjectManager::customEventNotify
//! with an event of eventType().
class KVBASE_EXPORT KvOutputDefineNode : public KvDefineBaseNode
{
    Q_OBJECT

public:
    KvOutputDefineNode();

    KvOutputDefine define();
    bool setDefine(const KvOutputDefine &define);
    static int eventType();

    bool rebuild() const override;
    QString tableName() const override;

private:
    static const QStringList &columns();
    static QVariantList values(const KvOutputDefine &define);
};

#endif
