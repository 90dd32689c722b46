/*
 * Keeps a LoopbackHttpServer on a worker thread. A plain QObject moved to that thread is the
 * target of blocking queued calls, so the server is built, queried and deleted there while the
 * caller waits for each step.
 */
#include "KvThreadedHttpServer.h"

#include "LoopbackHttpServer.h"

KvThreadedHttpServer::KvThreadedHttpServer(
    const std::function<void(LoopbackHttpServer &)> &setup)
{
    m_anchor.moveToThread(&m_thread);
    m_thread.start();
    onServerThread([this, &setup] {
        m_server = new LoopbackHttpServer;
        setup(*m_server);
    });
}

KvThreadedHttpServer::~KvThreadedHttpServer()
{
    onServerThread([this] { delete m_server; });
    m_thread.quit();
    m_thread.wait();
}

void KvThreadedHttpServer::onServerThread(const std::function<void()> &work) const
{
    // The caller blocks until work has run on m_thread. Calling this from m_thread itself would
    // deadlock, so setup must not call url or requestCount.
    QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
}

QUrl KvThreadedHttpServer::url(const QString &path) const
{
    QUrl url;
    onServerThread([this, &url, &path] { url = m_server->url(path); });
    return url;
}

int KvThreadedHttpServer::requestCount() const
{
    int count = 0;
    onServerThread([this, &count] { count = m_server->requestCount(); });
    return count;
}
