#include "KvLoginDlg.h"

#include "KvBaseUtil.h"
#include "KvMessageBox.h"
#include "KvQuillon.h"
#include "KvUserDefineNode.h"

#include "ui_KvLoginDlg.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

const char DatabaseName[] = "Quillon.db";
const unsigned int StatusAccepted = 20000000;
const unsigned int StatusRefused = 20000001;

} // namespace

class KvLoginDlgPrivate
{
public:
    explicit KvLoginDlgPrivate(KvLoginDlg *owner)
        : q(owner)
    {
        ui.setupUi(q);
    }

    ~KvLoginDlgPrivate()
    {
        delete mainWindow.data();
    }

    //! The per-user database, copied from the program folder when missing; empty after a
    //! failure (the copy's has been reported).
    static QString userDatabase(const QString &folder);
    void showMainWindow();
    void openMainWindow();

    KvLoginDlg *q;
    Ui::KvLoginDlg ui;
    QPointer<KvQuillon> mainWindow;
};

QString KvLoginDlgPrivate::userDatabase(const QString &folder)
{
    const QString target = QDir(folder).absoluteFilePath(QLatin1String(DatabaseName));
    if (QFileInfo::exists(target))
        return target;
    const QString source = QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QLatin1String(DatabaseName);
    QFile file(source);
    KvBaseUtil::copyFile(file, target);
    if (QFileInfo::exists(target))
        return target;
    KvMessageBox::warning(nullptr, QStringLiteral("Warning"),
                          source + QStringLiteral(" -> ") + target);
    return QString();
}

void KvLoginDlgPrivate::showMainWindow()
{
    const QDesktopWidget *desktop = QApplication::desktop();
    const QRect place = KvLoginDlg::mainWindowGeometry(desktop ? desktop->size() : QSize());
    mainWindow->resize(place.size());
    mainWindow->move(place.topLeft());
    mainWindow->show();
}

void KvLoginDlgPrivate::openMainWindow()
{
    if (mainWindow)
        return;
    mainWindow = new KvQuillon;
    showMainWindow();
    q->close();
}

KvLoginDlg::KvLoginDlg(QWidget *parent)
    : QWidget(parent)
    , d(new KvLoginDlgPrivate(this))
{
}

KvLoginDlg::~KvLoginDlg() = default;

bool KvLoginDlg::login()
{
    const QString folder = KvBaseUtil::localPath();
    if (folder.isEmpty())
        return false;
    const QString database = KvLoginDlgPrivate::userDatabase(folder);
    if (database.isEmpty() || !KvUserDefineNode::instance().login(database))
        return false;
    d->mainWindow = new KvQuillon;
    d->mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    d->showMainWindow();
    close();
    return true;
}

QRect KvLoginDlg::mainWindowGeometry(const QSize &desktop)
{
    const QSize size = desktop.isEmpty() ? QSize(1920, 1080) : desktop;
    // Truncated toward zero, as a conversion to int does.
    return QRect(int(size.width() * 0.2), int(size.height() * 0.2), int(size.width() * 0.6),
                 int(size.height() * 0.6));
}

void KvLoginDlg::on_loginBtn_clicked()
{
    login();
}

void KvLoginDlg::slotVerify(unsigned int status)
{
    if (status == StatusAccepted)
        d->openMainWindow();
    else if (status == StatusRefused)
        KvMessageBox::warning(this, tr("Quillon"), tr("Login failed!"));
}
