#ifndef STANDINSERVICE_H
#define STANDINSERVICE_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

class QJsonObject;
class QTcpSocket;

//! The HTTP service of the stand-in helper: one request per connection, each logged as it
//! arrives, then answered with 200 (404 for other paths) at once, after a delay, or never.
class StandInService : public QTcpServer
{
    Q_OBJECT

public:
    enum class Mode { Answer, Silent, Slow };

    //! Ms after which the Slow mode answers: later than the plugin waits.
    static constexpr int SlowDelay = 700;

    StandInService(Mode mode, const QString &logPath, QObject *parent = nullptr);

    //! Appends one JSON object as one line to the log; false when the log cannot be written.
    static bool appendLog(const QString &logPath, const QJsonObject &entry);

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const QByteArray &head, const QByteArray &body);
    static void answer(QTcpSocket *socket, bool known);

    Mode m_mode;
    QString m_logPath;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

#endif
