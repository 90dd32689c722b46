/*
 * Child end of the channel. A single ProcessSlot runs a listener on its own thread that reads
 * standard input and hands each line back through listenerGet, where ChannelCore sorts it into a
 * reply, a call or a plain message. Messages go out as framed lines on stdout, and synchronous
 * sends use the same static writer. When the reader thread finishes, input has ended: every wait
 * fails, and later synchronous sends return empty at once. Calls from the parent run on the
 * objects of a registry that belongs to this process alone.
 */
#include "ProcessSlot.h"

#include "ChannelCore.h"
#include "InvokeRequest.h"
#include "ProcessSlotListener.h"
#include "ReflectRegistry.h"
#include "Serialize.h"

#include <QDebug>
#include <QPointer>
#include <QThread>

#include <cstdio>

namespace {

// The child's own registry, apart from the parent's.
ReflectRegistry &registry()
{
    static ReflectRegistry objects;
    return objects;
}

// False when the request was dropped.
bool carryOutCall(const QString &text)
{
    const ChannelCore::CallResult call = ChannelCore::carryOut(registry(), text);
    if (!call.carriedOut)
        return false;
    // A reply is written only when the request carried an applyID.
    if (!call.reply.isEmpty())
        ProcessSlot::sendInfo(call.reply);
    return true;
}

} // namespace

class ProcessSlotPrivate
{
public:
    QPointer<QThread> thread;
    ProcessSlotListener listener;
    ChannelCore core;
    bool inputEnded = false;
};

ProcessSlot *ProcessSlot::m_instance = nullptr;

ProcessSlot *ProcessSlot::instance()
{
    // Created on first use with no parent. The destructor clears m_instance, so a later call makes
    // a new one.
    if (!m_instance)
        m_instance = new ProcessSlot;
    return m_instance;
}

ProcessSlot::ProcessSlot(QObject *parent)
    : QObject(parent)
    , d(new ProcessSlotPrivate)
{
    static_assert(DefaultTimeout == ChannelCore::DefaultTimeout, "one default time-out");
    // The thread has no parent and deletes itself once it has finished, which also clears the
    // QPointer in d.
    auto *thread = new QThread;
    d->thread = thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &ProcessSlot::onInputEnded);

    ProcessSlotListener *listener = &d->listener;
    // The thread ends with the input, so that nothing spins or waits on a closed pipe.
    connect(this, &ProcessSlot::listen, listener, [listener] {
        listener->onListen();
        QThread::currentThread()->quit();
    });
    connect(listener, &ProcessSlotListener::listenerGet, this, &ProcessSlot::onListenerGet);
    // The listener is moved before listen is emitted, so the signal is queued to the reader thread
    // and does not block the constructor.
    listener->moveToThread(thread);
    thread->start(QThread::InheritPriority);
    emit listen();
}

ProcessSlot::~ProcessSlot()
{
    if (d->thread && d->thread->isRunning()) {
        // The reader blocks on standard input and cannot be asked to stop.
        d->thread->terminate();
        d->thread->wait();
    }
    if (m_instance == this)
        m_instance = nullptr;
}

void ProcessSlot::sendInfo(const QString &msg)
{
    const QByteArray line = Serialize::frame(msg);
    // The flush sends each line to the parent at once instead of leaving it in the stdout buffer.
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

int ProcessSlot::timeout() const
{
    return d->core.timeout();
}

void ProcessSlot::setTimeout(int msecs)
{
    d->core.setTimeout(msecs);
}

QString ProcessSlot::sendInfoSync(const QString &msg)
{
    // Once input has ended no reply can arrive, so this returns at once instead of waiting for the
    // time-out.
    if (d->inputEnded)
        return QString();
    return d->core.sendSync(msg, &ProcessSlot::sendInfo);
}

bool ProcessSlot::invokeMethod(const QString &objectName, const QString &member,
                               QGenericReturnArgument ret, QGenericArgument val0,
                               QGenericArgument val1, QGenericArgument val2, QGenericArgument val3,
                               QGenericArgument val4, QGenericArgument val5, QGenericArgument val6,
                               QGenericArgument val7, QGenericArgument val8, QGenericArgument val9)
{
    const InvokeRequest request(objectName, member, ret, val0, val1, val2, val3, val4, val5, val6,
                                val7, val8, val9);
    QString text;
    if (!Serialize::encodeRequest(request, text)) {
        qWarning().noquote() << "ProcessSlot: cannot send" << member << "of" << objectName
                             << "- a value has no form in the protocol";
        return false;
    }
    return Serialize::decodeReply(ret, sendInfoSync(text));
}

void ProcessSlot::onInvokeMethod(const QString &text)
{
    carryOutCall(text);
}

void ProcessSlot::stopWaitSendInfo(int id)
{
    d->core.stopWait(id);
}

void ProcessSlot::registerReflect(QObject *object)
{
    registry().add(object);
}

void ProcessSlot::cancleReflect(QObject *object)
{
    registry().remove(object);
}

void ProcessSlot::onListenerGet(QString msg)
{
    switch (d->core.receive(msg)) {
    case ChannelCore::Handling::Drop:
        return;
    case ChannelCore::Handling::Call: {
        // A called method may run local event loops, in which this object can be destroyed.
        QPointer<ProcessSlot> self(this);
        // A dropped request is not emitted. If this object was destroyed during the call, its
        // members are not touched.
        if (!carryOutCall(msg) || !self)
            return;
        break;
    }
    case ChannelCore::Handling::Announce:
        break;
    }
    // Plain messages, and calls after they have been carried out, reach the listeners.
    emit readyRead(msg);
}

void ProcessSlot::onInputEnded()
{
    // No reply can come any more.
    d->inputEnded = true;
    d->core.peerEnded();
}
