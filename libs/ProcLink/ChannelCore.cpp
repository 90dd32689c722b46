/*
 * Matches synchronous sends to their replies by integer id, and sorts incoming lines into replies,
 * call requests and plain messages. sendSync registers a Wait on its own stack under a free id,
 * sends the message tagged with that "applyID" and runs a local event loop. A reply in receive,
 * stopWait, stopAll, peerEnded and the timer all end a wait through endWait, which takes it out of
 * m_waits, records the outcome and quits its loop. Ids whose wait was stopped or timed out are
 * kept in m_abandoned until peerEnded, so they are not reused. carryOut is static and works on
 * whichever registry it is given.
 */
#include "ChannelCore.h"

#include "InvokeRequest.h"
#include "JsonText.h"
#include "ReflectRegistry.h"
#include "Serialize.h"

#include <QDebug>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <exception>

// Lives on sendSync's stack, and m_waits only points at it, so every path that ends a wait must
// take it out of m_waits before sendSync returns.
struct ChannelCore::Wait
{
    QEventLoop loop;
    QTimer timer;
    WaitState state = WaitState::Waiting;
    QString reply;
};

ChannelCore::~ChannelCore()
{
    // Sets the state without endWait, so each sendSync returns at the ChannelGone check without
    // touching this object's members.
    for (Wait *wait : qAsConst(m_waits)) {
        wait->state = WaitState::ChannelGone;
        wait->timer.stop();
        wait->loop.quit();
    }
}

int ChannelCore::timeout() const
{
    return m_timeout;
}

void ChannelCore::setTimeout(int msecs)
{
    m_timeout = msecs;
}

QString ChannelCore::sendSync(const QString &message, const Sender &send)
{
    // freeId gives the lowest id in neither set: with waits {0, 1} and abandoned {2}, the new id
    // is 3.
    const int id = freeId();
    Wait wait;
    m_waits.insert(id, &wait);
    send(Serialize::withId(message, "applyID", id));
    // The send may already have ended the wait; entering the loop then would leave nothing to quit
    // it.
    if (wait.state == WaitState::Waiting) {
        // A negative time-out starts no timer, so the wait lasts until a reply, a stop or the
        // peer's end.
        if (m_timeout >= 0) {
            wait.timer.setSingleShot(true);
            QObject::connect(&wait.timer, &QTimer::timeout, &wait.loop,
                             [this, id] { endWait(id, WaitState::TimedOut); });
            wait.timer.start(m_timeout);
        }
        wait.loop.exec();
    }
    if (wait.state == WaitState::ChannelGone)
        return QString();
    // Still Waiting means no endWait ran, so the wait is removed and abandoned here, and a later
    // reply with this id is dropped.
    if (wait.state == WaitState::Waiting) {
        // The loop was left from outside, as by QCoreApplication::exit.
        m_waits.remove(id);
        m_abandoned.insert(id);
    }
    // Stopped, TimedOut and PeerGone all give an empty string.
    return wait.state == WaitState::Answered ? wait.reply : QString();
}

ChannelCore::Handling ChannelCore::receive(const QString &text)
{
    rapidjson::Document doc;
    if (!JsonText::parseObject(text, doc))
        return Handling::Announce;
    // requestID is checked before command, so a line that carries both is treated as a reply.
    const auto requestId = doc.FindMember("requestID");
    if (requestId != doc.MemberEnd()) {
        if (!requestId->value.IsInt()) {
            qDebug().noquote() << "ProcLink: dropped a reply without a usable requestID:" << text;
            return Handling::Drop;
        }
        const int id = requestId->value.GetInt();
        // A late reply to an abandoned id removes that id from m_abandoned, so the id can be
        // handed out again.
        if (m_waits.contains(id))
            endWait(id, WaitState::Answered, text);
        else if (m_abandoned.remove(id))
            qDebug().noquote() << "ProcLink: dropped the late reply to call" << id;
        else
            qDebug().noquote() << "ProcLink: dropped a reply that no call waits for:" << text;
        return Handling::Drop;
    }
    const auto command = doc.FindMember("command");
    if (command != doc.MemberEnd() && command->value.IsString()
        && JsonText::toString(command->value) == QLatin1String("invokeMethod")) {
        return Handling::Call;
    }
    return Handling::Announce;
}

void ChannelCore::stopWait(int id)
{
    endWait(id, WaitState::Stopped);
}

void ChannelCore::stopAll()
{
    // keys() is a copy taken before endWait changes m_waits; QMap keeps the keys in ascending
    // order.
    for (int id : m_waits.keys())
        endWait(id, WaitState::Stopped);
}

void ChannelCore::peerEnded()
{
    for (int id : m_waits.keys())
        endWait(id, WaitState::PeerGone);
    // PeerGone waits are never added to m_abandoned, and the old entries are cleared because no
    // late reply can come from an ended peer.
    m_abandoned.clear();
}

ChannelCore::CallResult ChannelCore::carryOut(const ReflectRegistry &registry, const QString &text)
{
    CallResult result;
    if (text.isEmpty())
        return result;
    InvokeRequest request;
    try {
        Serialize::decodeRequest(request, text);
    } catch (const std::exception &error) {
        qDebug().noquote() << "ProcLink: dropped a call:" << error.what() << text;
        return result;
    }
    // Decoding succeeded, so the text is a JSON object.
    rapidjson::Document doc;
    // The result is ignored because decodeRequest has already accepted this text.
    JsonText::parseObject(text, doc);
    const auto applyId = doc.FindMember("applyID");
    const bool answer = applyId != doc.MemberEnd();
    if (answer && !applyId->value.IsInt()) {
        qDebug().noquote() << "ProcLink: dropped a call without a usable applyID:" << text;
        return result;
    }

    // An unknown object name skips the call, but the request still counts as carried out and still
    // gets a reply built from request.ret.
    if (QObject *target = registry.find(request.objectName)) {
        const QByteArray member = request.member.toLatin1();
        QMetaObject::invokeMethod(target, member.constData(), Qt::DirectConnection, request.ret,
                                  request.val[0], request.val[1], request.val[2], request.val[3],
                                  request.val[4], request.val[5], request.val[6], request.val[7],
                                  request.val[8], request.val[9]);
    }
    result.carriedOut = true;
    // Without an id nobody waits: the call was sent one way.
    if (answer) {
        QString reply;
        Serialize::encodeReply(request.ret, reply);
        // The reply carries the caller's applyID as its requestID, which the caller's receive
        // matches against its waits.
        result.reply = Serialize::withId(reply, "requestID", applyId->value.GetInt());
    }
    return result;
}

int ChannelCore::freeId() const
{
    int id = 0;
    while (m_waits.contains(id) || m_abandoned.contains(id))
        ++id;
    return id;
}

void ChannelCore::endWait(int id, WaitState state, const QString &reply)
{
    Wait *wait = m_waits.take(id);
    // Unknown ids are ignored, so a second end of the same wait does nothing.
    if (!wait)
        return;
    wait->state = state;
    wait->reply = reply;
    wait->timer.stop();
    if (state == WaitState::Stopped || state == WaitState::TimedOut)
        m_abandoned.insert(id);
    if (state == WaitState::TimedOut)
        qDebug().noquote() << "ProcLink: no reply to call" << id << "within" << m_timeout << "ms";
    wait->loop.quit();
}
