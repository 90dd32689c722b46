#ifndef CHANNELCORE_H
#define CHANNELCORE_H

#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

class ReflectRegistry;

//! What both ends of a channel share: synchronous sends whose replies are matched by id, and
//! the handling of incoming calls.
class ChannelCore
{
public:
    //! Writes one message to the peer; must not throw.
    using Sender = std::function<void(const QString &)>;

    enum class Handling {
        Drop,     //!< a reply, or a malformed line: nothing more to do
        Announce, //!< a plain message
        Call,     //!< a call request, to be carried out
    };

    struct CallResult
    {
        bool carriedOut = false; //!< false when the request was dropped
        QString reply;           //!< the reply to send; empty when the caller waits for none
    };

    static constexpr int DefaultTimeout = 30000;

    ChannelCore() = default;
    ChannelCore(const ChannelCore &) = delete;
    ChannelCore &operator=(const ChannelCore &) = delete;
    //! Ends every wait; the waiting sends return without touching the destroyed channel.
    ~ChannelCore();

    int timeout() const;
    void setTimeout(int msecs);

    //! Sends \a message with a fresh "applyID" and runs a local event loop until the reply with
    //! that id comes, the wait is stopped, the peer ends or the time-out passes. Returns the
    //! reply, or an empty string.
    QString sendSync(const QString &message, const Sender &send);

    //! Sorts one incoming message. A reply ends the wait of its call here.
    Handling receive(const QString &text);

    //! Ends the wait of call \a id without a reply.
    void stopWait(int id);

    //! Ends every wait without a reply, in ascending order of id.
    void stopAll();

    //! The peer is gone: every wait fails, and no late reply is to be feared any more.
    void peerEnded();

    //! Carries out one call request on an object of \a registry and builds its reply.
    static CallResult carryOut(const ReflectRegistry &registry, const QString &text);

private:
    enum class WaitState { Waiting, Answered, Stopped, TimedOut, PeerGone, ChannelGone };
    struct Wait;

    int freeId() const;
    void endWait(int id, WaitState state, const QString &reply = QString());

    QMap<int, Wait *> m_waits;
    // Ids whose wait ended before the reply came. They are not handed out again until the
    // peer ends, so that a late reply can never be taken for the answer to a newer call.
    QSet<int> m_abandoned;
    int m_timeout = DefaultTimeout;
};

#endif
