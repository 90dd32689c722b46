#include "KvApplication.h"

#include "KvBaseUtilStartup.h"
#include "KvMessageBox.h"
#include "KvPlatform.h"

#include <QDataStream>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>

namespace {

// The token a second instance sends before it gives up; the first instance never reads it.
const qint32 InstanceToken = 123456789;
const int ConnectTimeoutMs = 1000;
const int WriteTimeoutMs = 30000;

bool validInstance = false;

} // namespace

class KvApplicationPrivate
{
    Q_DECLARE_TR_FUNCTIONS(KvApplicationPrivate)

public:
    explicit KvApplicationPrivate(KvApplication *owner);
    ~KvApplicationPrivate();

    bool claimInstance();

    KvApplication *owner;
    //! Empty when the user has no folder of their own for the socket.
    QString folder;
    QString serverName;
    QLocalServer server;

private:
    bool tellRunningInstance();
    void warn(const QString &text);
};

KvApplicationPrivate::KvApplicationPrivate(KvApplication *owner)
    : owner(owner)
    , folder(KvPlatform::runtimeFolder())
{
    // Inside a folder only this user can enter: a name in the shared temporary folder could
    // be taken or answered by another account.
    const QString name = QStringLiteral("Quillon_") + KvBaseUtil::localUser();
    serverName = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

KvApplicationPrivate::~KvApplicationPrivate()
{
    server.close();
}

bool KvApplicationPrivate::claimInstance()
{
    // One arg() call each: a "%1" inside the name or the error text must stay as it is.
    if (folder.isEmpty()) {
        warn(tr("Unable to start daemon(%1): %2.")
                 .arg(serverName, tr("no folder private to this user")));
        return false;
    }
    if (tellRunningInstance()) {
        warn(tr("Only one Pellow instance for each user at the same time!"));
        return false;
    }
    // A socket left by a process that ended without closing it answers nobody.
    QLocalServer::removeServer(serverName);
    if (server.listen(serverName))
        return true;
    warn(tr("Unable to start daemon(%1): %2.").arg(serverName, server.errorString()));
    return false;
}

// Sends the token to a running instance of this user; false when none answers.
bool KvApplicationPrivate::tellRunningInstance()
{
    QLocalSocket connection;
    connection.connectToServer(serverName, QIODevice::ReadWrite);
    if (!connection.waitForConnected(ConnectTimeoutMs))
        return false;
    QByteArray token;
    QDataStream stream(&token, QIODevice::WriteOnly);
    stream.setVersion(12);
    stream << InstanceToken;
    connection.write(token);
    connection.waitForBytesWritten(WriteTimeoutMs);
    connection.flush();
    return true;
}

void KvApplicationPrivate::warn(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("Warning"), text, QMessageBox::Ok,
                    nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowIcon(QIcon(QStringLiteral(":/resource/images/logo.ico")));
    KvMessageBox::exec(box);
}

KvApplication::KvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , d(new KvApplicationPrivate(this))
{
    validInstance = d->claimInstance();
}

KvApplication::~KvApplication() = default;

bool KvApplication::isValid() const
{
    return validInstance;
}
