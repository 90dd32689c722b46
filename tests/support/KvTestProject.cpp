/*
 * Opens a logged-in project over its own temporary data folder, then stores the wanted
 * trace-header definition through the node, as the define dialog does.
 */
#include "KvTestProject.h"

#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"

KvTestProject::KvTestProject(const KvTestDatabase &database, const QString &name,
                             const KvTraceHeaderDefine &define)
{
    if (!m_folder.isValid())
        return;
    const int id = database.openSession(name, m_folder.path());
    if (id < 0)
        return;
    KvTraceHeaderDefineNode node;
    if (node.define() != define)
        node.setDefine(define);
    // Reading the definition back confirms the store; when it differs, m_id stays -1 and isOpen()
    // is false.
    if (node.define() == define)
        m_id = id;
}

KvTestProject::~KvTestProject()
{
    KvTestDatabase::endSession();
}
