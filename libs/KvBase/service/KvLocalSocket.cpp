/*
 * Each sender builds one frame with frame() and writes it through send(). Incoming bytes gather in
 * pending, where slotReadyRead cuts them into frames by their length field. handle() turns each
 * frame into the signal for its command or define type. A disconnect warns the user and quits the
 * application a second later.
 */
#include "KvLocalSocket.h"

#include "KvMessageBox.h"
#include "KvSplashScreen.h"

#include <QApplication>
#include <QDataStream>
#include <QEventLoop>
#include <QTimer>
#include <QtEndian>

#include <functional>

namespace {

const int WriteTimeoutMs = 30000;

// The command code and the payload, after a length of what follows it.
QByteArray frame(quint32 command, const std::function<void(QDataStream &)> &payload)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the stream format at Qt 4.8, which is version 12, so strings and integers are encoded
    // the same whatever Qt the library is built with.
    out.setVersion(QDataStream::Qt_4_8);
    // A zero placeholder reserves the length field. After the payload it is overwritten at offset
    // 0 with the size less those four bytes, so a command with no payload gets length 4.
    out << qint32(0) << command;
    if (payload)
        payload(out);
    out.device()->seek(0);
    out << qint32(bytes.size() - 4);
    return bytes;
}

void writeRaw(QDataStream &out, const QByteArray &data)
{
    out.writeRawData(data.constData(), data.size());
}

quint32 wordAt(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

} // namespace

class KvLocalSocketPrivate
{
public:
    explicit KvLocalSocketPrivate(KvLocalSocket *owner)
        : q(owner)
    {
    }

    bool send(const QByteArray &bytes);
    //! False when the frame cannot be right.
    bool handle(const QByteArray &frame);
    void emitDefine(quint32 type, const QByteArray &data);

    KvLocalSocket *q;
    // What arrived but does not yet make a whole frame.
    QByteArray pending;
};

bool KvLocalSocketPrivate::send(const QByteArray &bytes)
{
    // A closed socket or a short write fails at once; otherwise success also needs the bytes to be
    // written within the timeout.
    bool written = q->isOpen() && q->write(bytes) == bytes.size();
    if (written)
        written = q->waitForBytesWritten(WriteTimeoutMs);
    q->flush();
    return written;
}

bool KvLocalSocketPrivate::handle(const QByteArray &frame)
{
    // The caller guarantees at least four bytes, the command code; a notification's payload is
    // whatever follows it, possibly nothing.
    const quint32 command = wordAt(frame, 0);
    if (command == KvLocalSocket::Notification) {
        emit q->notificationReady(frame.mid(4));
        return true;
    }
    // Every other frame needs a second word, a status or a define type.
    if (frame.size() < 8)
        return false;
    // Any command besides verification and notification is taken as a define reply, typed by its
    // second word; unknown types emit nothing but still count as well formed.
    if (command == KvLocalSocket::Verification)
        emit q->verifyReady(wordAt(frame, 4));
    else
        emitDefine(wordAt(frame, 4), frame.mid(8));
    return true;
}

void KvLocalSocketPrivate::emitDefine(quint32 type, const QByteArray &data)
{
    switch (type) {
    case KvLocalSocket::UserDefine:
        emit q->userDefineReady(data);
        break;
    case KvLocalSocket::ProjectDefine:
        emit q->projectDefineReady(data);
        break;
    case KvLocalSocket::DisplayDefine:
        emit q->displayDefineReady(data);
        break;
    case KvLocalSocket::FitDisplayDefine:
        emit q->fitDisplayDefineReady(data);
        break;
    case KvLocalSocket::TraceHeaderDefine:
        emit q->traceHeaderDefineReady(data);
        break;
    case KvLocalSocket::PickFBDefine:
        emit q->pickFBDefineReady(data);
        break;
    case KvLocalSocket::FitFBDefine:
        emit q->fitFBDefineReady(data);
        break;
    case KvLocalSocket::OutputDefine:
        emit q->outputDefineReady(data);
        break;
    case KvLocalSocket::ProjectNameList:
        emit q->projectNameListReady(data);
        break;
    default:
        break;
    }
}

KvLocalSocket &KvLocalSocket::instance()
{
    static KvLocalSocket socket;
    return socket;
}

void KvLocalSocket::init()
{
    instance();
}

void KvLocalSocket::finish()
{
}

KvLocalSocket::KvLocalSocket()
    : d(new KvLocalSocketPrivate(this))
{
    auto *splash = new KvSplashScreen(nullptr);
    splash->setPixmap(QPixmap(QStringLiteral(":/resource/images/welcome.png")));
    splash->showMessage(tr("Launching") + QStringLiteral("..."), Qt::AlignLeft, Qt::black);
    splash->show();
    // A local event loop keeps the splash painted and events flowing for one second before
    // construction goes on.
    QEventLoop wait;
    QTimer::singleShot(1000, &wait, &QEventLoop::quit);
    wait.exec();
    splash->deleteLater();

    connect(this, &QIODevice::readyRead, this, &KvLocalSocket::slotReadyRead);
    connect(this, &QAbstractSocket::disconnected, this, &KvLocalSocket::slotDisconnected);
}

KvLocalSocket::~KvLocalSocket()
{
    // Going down is no lost connection: nothing is to be shown or quit any more.
    disconnect(this, nullptr, this, nullptr);
    abort();
}

bool KvLocalSocket::identify(const QString &first, const QString &second)
{
    return d->send(frame(Identify, [&](QDataStream &out) { out << first << second; }));
}

bool KvLocalSocket::createProject(const QByteArray &data)
{
    return d->send(frame(CreateProject, [&](QDataStream &out) { writeRaw(out, data); }));
}

bool KvLocalSocket::require(uint type)
{
    return d->send(frame(Require, [&](QDataStream &out) { out << quint32(type); }));
}

bool KvLocalSocket::postDefine(uint type, const QByteArray &data)
{
    return d->send(frame(PostDefine, [&](QDataStream &out) {
        out << quint32(type);
        writeRaw(out, data);
    }));
}

// The command code is the caller's own, so this sends any command with a single string payload.
bool KvLocalSocket::postProject(uint command, const QString &text)
{
    return d->send(frame(command, [&](QDataStream &out) { out << text; }));
}

void KvLocalSocket::slotReadyRead()
{
    d->pending += readAll();
    // Example: pending holds length 6 plus 6 bytes, so bytes 4 to 9 form the frame and 10 bytes
    // are removed. With only 8 bytes it returns and waits for more.
    while (d->pending.size() >= 4) {
        const qint32 length = qFromBigEndian<qint32>(d->pending.constData());
        // Every frame holds at least its command code; a length beyond any define is no
        // frame of this service.
        if (length < 4 || length > MaximumFrameLength) {
            d->pending.clear();
            abort();
            return;
        }
        if (d->pending.size() - 4 < length)
            return;
        const QByteArray whole = d->pending.mid(4, length);
        d->pending.remove(0, 4 + length);
        // A frame that is too short and is no notification is treated like a bad length: the
        // buffer is dropped and the connection aborted.
        if (!d->handle(whole)) {
            d->pending.clear();
            abort();
            return;
        }
    }
}

void KvLocalSocket::slotDisconnected()
{
    d->pending.clear();
    QWidget *parent = QApplication::topLevelWidgets().value(0);
    KvMessageBox::warning(parent, QStringLiteral("Quillon"),
                          tr("Lost connection. The application will quit right now!"),
                          QMessageBox::Ok);
    QApplication::closeAllWindows();
    // The windows close first; quitting waits one second on the application's event loop.
    QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
}
