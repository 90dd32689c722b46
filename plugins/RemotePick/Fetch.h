#ifndef FETCH_H
#define FETCH_H

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>

#include <functional>

//! One HTTP request with a short time-out, made by get, put or post and handled once: on
//! the first of the reply's end and the time-out, exactly one of the two handlers (when
//! set) is called, and the object then deletes itself. It has no parent and its own network
//! manager, which uses no proxy.
class Fetch : public QObject
{
    Q_OBJECT

public:
    using SuccessHandler = std::function<void(QNetworkReply *)>;
    using FailureHandler = std::function<void(QNetworkReply::NetworkError)>;

    //! From the object's creation to the reply's end, in milliseconds.
    static constexpr int Timeout = 500;

    //! \a url is UTF-8 and read leniently. A put or post sends \a body as "application/json".
    static Fetch *get(const QByteArray &url);
    static Fetch *put(const QByteArray &url, const QByteArray &body);
    static Fetch *post(const QByteArray &url, const QByteArray &body);

    //! Called with the reply when it ended without a network error within the time-out.
    Fetch *onSuccess(SuccessHandler handler);
    //! Called with the reply's error, or with QNetworkReply::TimeoutError when the time-out
    //! came first (the request is then aborted).
    Fetch *onFailure(FailureHandler handler);

private:
    Fetch();
    ~Fetch() override;

    static QNetworkRequest request(const QByteArray &url);
    static QNetworkRequest jsonRequest(const QByteArray &url);
    void watch(QNetworkReply *reply);
    void replyFinished();
    void timedOut();
    void fail(QNetworkReply::NetworkError error);

    QNetworkAccessManager m_manager;
    QTimer m_timer;
    QNetworkReply *m_reply = nullptr;
    SuccessHandler m_success;
    FailureHandler m_failure;
    bool m_handled = false;
};

#endif
