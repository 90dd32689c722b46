#ifndef KVLOCALSOCKET_H
#define KVLOCALSOCKET_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QScopedPointer>
#include <QTcpSocket>

class KvLocalSocketPrivate;

//! The client of a service that holds a user's define records and projects. Frames in both
//! directions are a big-endian int32 length of what follows, an int32 command code and a
//! payload (Qt data stream, version 12). The client does not connect by itself: the host
//! calls connectToHost. Losing the connection ends the application after a warning; so
//! does a frame whose length cannot be right, on which the client drops the connection.
//! GUI thread only.
class KVBASE_EXPORT KvLocalSocket : public QTcpSocket
{
    Q_OBJECT

public:
    enum Command : quint32 {
        Identify = 10000000,
        CreateProject = 10000002,
        Verification = 10000007,
        Notification = 10000008,
        Require = 10000009,
        PostDefine = 10000010
    };

    enum DefineType : quint32 {
        UserDefine = 12000000,
        ProjectDefine = 12000001,
        DisplayDefine = 12000002,
        FitDisplayDefine = 12000003,
        TraceHeaderDefine = 12000004,
        PickFBDefine = 12000005,
        FitFBDefine = 12000006,
        OutputDefine = 12000007,
        ProjectNameList = 12000008
    };

    //! The largest frame accepted from the service, length field excluded. Defines and
    //! notifications are small; a larger length is taken for a broken peer.
    static const qint32 MaximumFrameLength = 16 * 1024 * 1024;

    //! The one client; made on first use, which shows the splash screen for a second.
    static KvLocalSocket &instance();
    static void init();
    static void finish();

    ~KvLocalSocket() override;

    //! Each sender writes one frame and waits up to 30 s until it is written; false when
    //! the socket refuses it or the time runs out.
    bool identify(const QString &first, const QString &second);
    bool createProject(const QByteArray &data);
    bool require(uint type);
    bool postDefine(uint type, const QByteArray &data);
    bool postProject(uint command, const QString &text);

signals:
    //! Declared for hosts; the client never emits it.
    void respond(QString text);
    void verifyReady(uint status);
    void notificationReady(QByteArray data);
    void userDefineReady(QByteArray data);
    void projectDefineReady(QByteArray data);
    void displayDefineReady(QByteArray data);
    void fitDisplayDefineReady(QByteArray data);
    void traceHeaderDefineReady(QByteArray data);
    void pickFBDefineReady(QByteArray data);
    void fitFBDefineReady(QByteArray data);
    void outputDefineReady(QByteArray data);
    void projectNameListReady(QByteArray data);

private slots:
    void slotReadyRead();
    void slotDisconnected();

private:
    KvLocalSocket();

    QScopedPointer<KvLocalSocketPrivate> d;
};

#endif
