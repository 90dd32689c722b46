/*
 * Blocking GET: each call builds a network manager and an event loop on the calling thread, then
 * waits for the reply or the deadline. It keeps the body only for an error-free 2xx reply. Each
 * object copies its time-out from a process-wide atomic default when it is made, so a later change
 * reaches only new objects.
 */
#include "NetFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<int> processTimeout{NetFetch::DefaultTimeout};

bool isSuccess(const QNetworkReply &reply)
{
    if (reply.error() != QNetworkReply::NoError)
        return false;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    bool ok = false;
    // Without a status attribute, toInt fails and the reply counts as a failure.
    const int code = status.toInt(&ok);
    return ok && code >= 200 && code < 300;
}

} // namespace

NetFetch::NetFetch(QObject *parent)
    : QObject(parent)
    , m_timeout(processTimeout.load())
{
}

NetFetch::~NetFetch() = default;

QString NetFetch::getSync(QUrl url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();

    // The manager is made here rather than in the constructor so that it belongs to the
    // thread that calls, whichever thread made this object.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // At the deadline, abort() ends the reply with an error and emits finished, which quits the
    // loop. isSuccess then rejects the reply.
    connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_timeout);
    // A reply that has already finished will not emit finished again, so waiting on the loop is
    // skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const QString body = isSuccess(*reply) ? QString::fromUtf8(reply->readAll()) : QString();
    delete reply;
    return body;
}

int NetFetch::timeout() const
{
    return m_timeout;
}

void NetFetch::setTimeout(int msecs)
{
    // Negative time-outs become 0.
    m_timeout = qMax(0, msecs);
}

int NetFetch::defaultTimeout()
{
    return processTimeout.load();
}

void NetFetch::setDefaultTimeout(int msecs)
{
    processTimeout.store(qMax(0, msecs));
}
