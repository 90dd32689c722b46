/*
 * Each static factory creates a parentless Fetch and sends the request on the object's own
 * manager. By then the constructor has already started the time-out timer. The caller chains
 * onSuccess and onFailure onto the returned pointer. Whichever of replyFinished and timedOut runs
 * first sets m_handled, calls one handler and schedules deletion, so the other returns at once.
 */
#include "Fetch.h"

#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QUrl>

Fetch::Fetch()
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(Timeout);
    connect(&m_timer, &QTimer::timeout, this, &Fetch::timedOut);
    // Started before the request is sent, so Timeout counts from construction. It fires from the
    // event loop, after the handlers chained onto get, put or post are set.
    m_timer.start();
}

Fetch::~Fetch() = default;

Fetch *Fetch::get(const QByteArray &url)
{
    auto *fetch = new Fetch;
    fetch->watch(fetch->m_manager.get(request(url)));
    return fetch;
}

Fetch *Fetch::put(const QByteArray &url, const QByteArray &body)
{
    auto *fetch = new Fetch;
    fetch->watch(fetch->m_manager.put(jsonRequest(url), body));
    return fetch;
}

Fetch *Fetch::post(const QByteArray &url, const QByteArray &body)
{
    auto *fetch = new Fetch;
    fetch->watch(fetch->m_manager.post(jsonRequest(url), body));
    return fetch;
}

Fetch *Fetch::onSuccess(SuccessHandler handler)
{
    m_success = std::move(handler);
    return this;
}

Fetch *Fetch::onFailure(FailureHandler handler)
{
    m_failure = std::move(handler);
    return this;
}

QNetworkRequest Fetch::request(const QByteArray &url)
{
    return QNetworkRequest(QUrl(QString::fromUtf8(url), QUrl::TolerantMode));
}

QNetworkRequest Fetch::jsonRequest(const QByteArray &url)
{
    QNetworkRequest result = request(url);
    result.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return result;
}

void Fetch::watch(QNetworkReply *reply)
{
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &Fetch::replyFinished);
}

void Fetch::replyFinished()
{
    // The time-out's abort finishes the reply too; that end was handled already.
    if (m_handled)
        return;
    m_handled = true;
    // Stopped so a time-out cannot follow a reply that has already ended.
    m_timer.stop();
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(m_reply->error());
    } else if (m_success) {
        m_success(m_reply);
    }
    // Deferred, because this runs inside the reply's finished signal.
    deleteLater();
}

void Fetch::timedOut()
{
    if (m_handled)
        return;
    m_handled = true;
    m_reply->abort();
    // Failure handlers get TimeoutError whatever error the aborted reply itself records.
    fail(QNetworkReply::TimeoutError);
    deleteLater();
}

void Fetch::fail(QNetworkReply::NetworkError error)
{
    if (m_failure)
        m_failure(error);
}
