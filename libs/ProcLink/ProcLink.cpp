#include "ProcLink.h"

#include "ChannelCore.h"
#include "InvokeRequest.h"
#include "ReflectRegistry.h"
#include "Serialize.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QQueue>

#include <stdexcept>

namespace {

ReflectRegistry &registry()
{
    static ReflectRegistry objects;
    return objects;
}

[[noreturn]] void raise(const QString &text)
{
    throw std::runtime_error(text.toUtf8().toStdString());
}

} // namespace

class ProcLinkPrivate
{
public:
    bool running() const { return process && process->state() != QProcess::NotRunning; }

    // Writes while the child starts as well: QProcess passes the bytes on once it runs.
    void write(const QString &message)
    {
        if (running())
            process->write(Serialize::frame(message));
    }

    QString processPath;
    QStringList arguments;
    QPointer<QProcess> process;
    bool ownsProcess = false;
    ChannelCore core;
    QQueue<QString> lines;
    bool dispatchPosted = false;
};

ProcLink::ProcLink(const QString &path, QObject *parent)
    : ProcLink(parent)
{
    d->processPath = path;
}

ProcLink::ProcLink(QObject *parent)
    : QObject(parent)
    , d(new ProcLinkPrivate)
{
    static_assert(DefaultTimeout == ChannelCore::DefaultTimeout, "one default time-out");
}

ProcLink::ProcLink(QProcess *process, QObject *parent)
    : ProcLink(parent)
{
    d->process = process;
}

ProcLink::~ProcLink()
{
    if (!d->process)
        return;
    disconnect(d->process, nullptr, this, nullptr);
    if (d->ownsProcess) {
        if (d->process->state() != QProcess::NotRunning) {
            d->process->kill();
            d->process->waitForFinished();
        }
        delete d->process;
    }
}

QProcess *ProcLink::getProcess() const
{
    return d->process;
}

QString ProcLink::getProcessPath() const
{
    return d->processPath;
}

void ProcLink::setProcessPath(const QString &path)
{
    d->processPath = path;
}

QStringList ProcLink::arguments() const
{
    return d->arguments;
}

void ProcLink::setArguments(const QStringList &arguments)
{
    d->arguments = arguments;
}

int ProcLink::timeout() const
{
    return d->core.timeout();
}

void ProcLink::setTimeout(int msecs)
{
    d->core.setTimeout(msecs);
}

QProcess *ProcLink::start()
{
    if (d->processPath.isEmpty())
        raise(tr("ProcessPath is empty!"));
    if (!QFileInfo(d->processPath).isFile())
        raise(tr("Cannot found the process %1!").arg(d->processPath));
    if (!d->process) {
        d->process = new QProcess(this);
        d->ownsProcess = true;
        // Forwarded, so that the child's diagnostics neither pile up unread nor get lost.
        d->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    QProcess *process = d->process;
    connect(process, &QProcess::readyRead, this, &ProcLink::onReadyRead, Qt::UniqueConnection);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &ProcLink::onFinished, Qt::UniqueConnection);
    connect(process, &QProcess::errorOccurred, this, &ProcLink::onErrorOccurred,
            Qt::UniqueConnection);
    // Program and arguments apart: a path with blanks names one program.
    process->start(d->processPath, d->arguments, QIODevice::ReadWrite);
    return process;
}

QProcess *ProcLink::start(const QString &path)
{
    d->processPath = path;
    return start();
}

void ProcLink::sendInfo(const QString &msg)
{
    if (!d->process)
        raise(tr("Process is NULL"));
    d->write(msg);
}

QString ProcLink::sendInfoSync(const QString &msg)
{
    if (!d->running())
        return QString();
    ProcLinkPrivate *priv = d.get();
    return d->core.sendSync(msg, [priv](const QString &line) { priv->write(line); });
}

bool ProcLink::invokeMethod(const QString &objectName, const QString &member,
                            QGenericReturnArgument ret, QGenericArgument val0, QGenericArgument val1,
                            QGenericArgument val2, QGenericArgument val3, QGenericArgument val4,
                            QGenericArgument val5, QGenericArgument val6, QGenericArgument val7,
                            QGenericArgument val8, QGenericArgument val9)
{
    const InvokeRequest request(objectName, member, ret, val0, val1, val2, val3, val4, val5, val6,
                                val7, val8, val9);
    QString text;
    if (!Serialize::encodeRequest(request, text)) {
        qWarning().noquote() << "ProcLink: cannot send" << member
                             << "of" << objectName << "- a value has no form in the protocol";
        return false;
    }
    // This channel may be gone once the call returns: touch nothing of it below.
    return Serialize::decodeReply(ret, sendInfoSync(text));
}

void ProcLink::onInvokeMethod(const QString &text)
{
    carryOutCall(text);
}

void ProcLink::stopWaitSendInfo(int id)
{
    d->core.stopWait(id);
}

void ProcLink::stopWaitSendInfo()
{
    d->core.stopAll();
}

void ProcLink::registerReflect(QObject *object)
{
    registry().add(object);
}

void ProcLink::cancleReflect(QObject *object)
{
    registry().remove(object);
}

void ProcLink::onReadyRead()
{
    takeLines();
    // QProcess does not emit readyRead() again while a slot of it runs. A call carried out
    // here may wait for the child, so the lines are handled after this slot has returned.
    if (!d->lines.isEmpty() && !d->dispatchPosted) {
        d->dispatchPosted = true;
        QMetaObject::invokeMethod(this, [this] { dispatchLines(); }, Qt::QueuedConnection);
    }
}

void ProcLink::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // The child's last lines, a reply among them perhaps, come before its end.
    QPointer<ProcLink> self(this);
    takeLines();
    dispatchLines();
    if (!self)
        return;
    d->core.peerEnded();
    emit finished(exitCode, exitStatus);
}

void ProcLink::onErrorOccurred(QProcess::ProcessError error)
{
    // A program that never ran gives no finished(), yet no reply can come either.
    if (error == QProcess::FailedToStart)
        d->core.peerEnded();
}

void ProcLink::takeLines()
{
    while (d->process && d->process->canReadLine()) {
        const QString text = Serialize::unframe(d->process->readLine());
        if (!text.isEmpty())
            d->lines.enqueue(text);
    }
}

void ProcLink::dispatchLines()
{
    d->dispatchPosted = false;
    // Handling a line may run local event loops, which handle later lines and can destroy
    // this channel.
    QPointer<ProcLink> self(this);
    while (self && !d->lines.isEmpty())
        dispatch(d->lines.dequeue());
}

void ProcLink::dispatch(const QString &text)
{
    switch (d->core.receive(text)) {
    case ChannelCore::Handling::Drop:
        return;
    case ChannelCore::Handling::Call:
        if (!carryOutCall(text))
            return;
        break;
    case ChannelCore::Handling::Announce:
        break;
    }
    emit readyRead(text);
}

// False when the request was dropped or the channel went away during the call.
bool ProcLink::carryOutCall(const QString &text)
{
    QPointer<ProcLink> self(this);
    const ChannelCore::CallResult call = ChannelCore::carryOut(registry(), text);
    if (!self || !call.carriedOut)
        return false;
    if (!call.reply.isEmpty())
        d->write(call.reply);
    return true;
}
