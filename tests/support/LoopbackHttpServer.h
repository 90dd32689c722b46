#ifndef LOOPBACKHTTPSERVER_H
#define LOOPBACKHTTPSERVER_H

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QUrl>

//! A minimal HTTP/1.1 server on 127.0.0.1 for tests: it answers each request by its path
//! with a canned response and closes the connection. It runs in the thread that made it,
//! so the client must either spin a local event loop there or run on another thread.
class LoopbackHttpServer : public QTcpServer
{
public:
    //! What the server does with a request.
    enum class Mode {
        Answer, //!< send the response of the path (404 for unknown paths)
        Silent, //!< read the request and never answer
        Hangup, //!< close the connection without a response
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);

    //! Answers \a path with \a status and \a body; \a headers are extra lines such as
    //! "Location: /x", each ending in "\r\n".
    void serve(const QString &path, int status, const QByteArray &body,
               const QByteArray &headers = QByteArray());

    //! Answers \a path with \a bytes exactly as given, head included.
    void serveRaw(const QString &path, const QByteArray &bytes);

    void setMode(Mode mode);

    //! The address of \a path on this server.
    QUrl url(const QString &path = QStringLiteral("/version")) const;

    //! Requests whose head has arrived so far.
    int requestCount() const;
    //! The bytes received so far on the connection of the latest request, head and body.
    QByteArray lastRequest() const;

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    QByteArray response(const QString &path) const;

    QMap<QString, QByteArray> m_responses;
    Mode m_mode = Mode::Answer;
    int m_requests = 0;
    QByteArray m_lastRequest;
};

#endif
