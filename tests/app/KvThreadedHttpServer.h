#ifndef KVTHREADEDHTTPSERVER_H
#define KVTHREADEDHTTPSERVER_H

#include <QObject>
#include <QThread>
#include <QUrl>

#include <functional>

class LoopbackHttpServer;

//! A LoopbackHttpServer on a thread of its own, so that it answers a child process while
//! the test blocks waiting for that process.
class KvThreadedHttpServer
{
public:
    //! Makes the server on its thread and hands it to \a setup there, before any request.
    explicit KvThreadedHttpServer(const std::function<void(LoopbackHttpServer &)> &setup);
    ~KvThreadedHttpServer();
    KvThreadedHttpServer(const KvThreadedHttpServer &) = delete;
    KvThreadedHttpServer &operator=(const KvThreadedHttpServer &) = delete;

    QUrl url(const QString &path) const;
    //! Requests whose head has arrived so far.
    int requestCount() const;

private:
    //! Runs \a work on the server's thread and waits for it.
    void onServerThread(const std::function<void()> &work) const;

    QThread m_thread;
    mutable QObject m_anchor;
    LoopbackHttpServer *m_server = nullptr;
};

#endif
