/*
 * Passes each request for the connection, the user id or the project id on to the KvUserDefineNode
 * and KvProjectManager singletons at call time, and keeps the last define data that
 * slotDefineReady hands in.
 */
#include "KvAbstractDefineNode.h"

#include "KvProjectManager.h"
#include "KvUserDefineNode.h"

KvAbstractDefineNode::KvAbstractDefineNode(QObject *parent)
    : QObject(parent)
{
}

bool KvAbstractDefineNode::require()
{
    return false;
}

const QByteArray &KvAbstractDefineNode::data() const
{
    return m_data;
}

const QSqlDatabase &KvAbstractDefineNode::db() const
{
    return KvUserDefineNode::instance().db();
}

int KvAbstractDefineNode::userID() const
{
    return KvUserDefineNode::instance().userID();
}

int KvAbstractDefineNode::projectID() const
{
    return KvProjectManager::instance().projectID();
}

void KvAbstractDefineNode::slotDefineReady(const QByteArray &data)
{
    // Replaces the data; only the latest delivery is kept.
    m_data = data;
}
