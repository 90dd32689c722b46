#ifndef KVTRACEHEADERDEFINENODE_H
#define KVTRACEHEADERDEFINENODE_H

#include "KvDefineBaseNode.h"
#include "KvTraceHeaderDefine.h"

//! The current project's trace-header definition (table traceheaders): where each of the
//! 15 identifying words lies in a SEG-Y trace header. A stored change comes out as
//! KvProjectManager::traceHeaderDefineChanged.
//!
//! Jobs call define() at the start of their work on their own threads, each with a node of
//! its own; every thread reads through a connection of its own (see KvUserDefineNode), so a
//! read during a write on the GUI thread gives the old or the new definition, whole.
class KVBASE_EXPORT KvTraceHeaderDefineNode : public KvDefineBaseNode
{
    Q_OBJECT

public:
    KvTraceHeaderDefineNode();

    //! The project's definition, or the default one when no project is open, nobody is
    //! logged in or the row cannot be made.
    KvTraceHeaderDefine define();
    //! define() into \a define, telling a database that could not be read from a project
    //! that stores no definition: false when the count or the select failed (another
    //! process holding the file, a damaged file), and \a define is then the default, which
    //! is not the project's; true otherwise, also when the default stands for the reasons
    //! define() gives.
    bool readDefine(KvTraceHeaderDefine &define);
    //! The line that tells the user a read of readDefine failed, naming the database:
    //! "Error: fail to read the trace header definition from the database: %1".
    static QString readFailure();
    bool setDefine(const KvTraceHeaderDefine &define);
    static int eventType();

    bool rebuild() const override;
    QString tableName() const override;

private:
    static const QStringList &columns();
    static QVariantList values(const KvTraceHeaderDefine &define);
};

#endif
