/*
 * Makes sure a usable per-user database exists, logs in on it and opens the main window. login()
 * first checks that the per-user folder takes a file, then userDatabase keeps a sound existing
 * file, replaces a damaged one or copies the shipped one; each failure warns and yields an empty
 * path, which stops the login. The private part owns the form and a guarded pointer to the main
 * window, and deletes a window that still exists when it goes. A main window comes either from
 * login() or from slotVerify's accepted status, and openMainWindow makes one only when none
 * exists.
 */
#include "KvLoginDlg.h"

#include "KvBaseUtil.h"
#include "KvMessageBox.h"
#include "KvQuillon.h"
#include "KvUserDefineNode.h"

#include "ui_KvLoginDlg.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>

namespace {

// The same name is used in the per-user folder and beside the executable.
const char DatabaseName[] = "Quillon.db";
// The only status codes slotVerify acts on; any other value is ignored.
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
        // The pointer reads null once the window has deleted itself on close, and deleting null
        // does nothing.
        delete mainWindow.data();
    }

    //! The per-user database, copied from the program folder when missing or damaged; empty
    //! after a failure (which has been reported).
    static QString userDatabase(const QString &folder);
    //! The shipped database copied to \a target; empty, after a warning, when it cannot be.
    static QString copyShipped(const QString &source, const QString &target);
    //! Puts a damaged database aside under a new name, copies the shipped one in its place
    //! and tells the user both names.
    static QString replaceDamaged(const QString &target, const QString &source);
    static bool isWritableFolder(const QString &folder);
    void showMainWindow();
    void openMainWindow();

    KvLoginDlg *q;
    Ui::KvLoginDlg ui;
    QPointer<KvQuillon> mainWindow;
};

QString KvLoginDlgPrivate::userDatabase(const QString &folder)
{
    // The per-user copy is checked against the table list of the shipped file beside the
    // executable.
    const QString target = QDir(folder).absoluteFilePath(QLatin1String(DatabaseName));
    const QString source = QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QLatin1String(DatabaseName);
    if (QFileInfo::exists(target)) {
        if (KvBaseUtil::isUsableDatabase(target, KvBaseUtil::databaseTables(source)))
            return target;
        return replaceDamaged(target, source);
    }
    return copyShipped(source, target);
}

QString KvLoginDlgPrivate::copyShipped(const QString &source, const QString &target)
{
    // Whether the copy worked is judged only by the target existing afterwards.
    QFile file(source);
    KvBaseUtil::copyFile(file, target);
    if (QFileInfo::exists(target))
        return target;
    KvMessageBox::warning(nullptr, QStringLiteral("Warning"),
                          source + QStringLiteral(" -> ") + target);
    return QString();
}

QString KvLoginDlgPrivate::replaceDamaged(const QString &target, const QString &source)
{
    // The suffix is the current time to the second; a name already taken is refused by the exists
    // check below rather than overwritten.
    const QString aside = target + QStringLiteral(".damaged-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // Without a database to put in its place the file stays, and the failed copy is named.
    if (!QFileInfo::exists(source)) {
        KvMessageBox::warning(nullptr, QStringLiteral("Warning"),
                              source + QStringLiteral(" -> ") + target);
        return QString();
    }
    // Kept whole under its new name: what it still holds may be recovered by hand.
    if (QFileInfo::exists(aside) || !QFile::rename(target, aside)) {
        KvMessageBox::warning(nullptr, QObject::tr("Warning"),
                              QObject::tr("The user database %1 is damaged and cannot be "
                                          "renamed to %2.")
                                  .arg(target, aside));
        return QString();
    }
    // The damaged file has already been moved aside, so a failed copy here leaves no database at
    // the target; copyShipped has warned.
    if (copyShipped(source, target).isEmpty())
        return QString();
    KvMessageBox::warning(nullptr, QObject::tr("Warning"),
                          QObject::tr("The user database %1 was damaged. It is kept as %2, and "
                                      "a new one has been put in its place.")
                              .arg(target, aside));
    return target;
}

// An empty path is refused outright; a folder that is missing or read-only makes the probe's open
// fail, and the temporary file is removed when the probe goes out of scope.
bool KvLoginDlgPrivate::isWritableFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/write-probe-XXXXXX"));
    return probe.open();
}

void KvLoginDlgPrivate::showMainWindow()
{
    const QDesktopWidget *desktop = QApplication::desktop();
    // A null desktop gives an empty size, which mainWindowGeometry turns into the 1920 x 1080
    // default.
    const QRect place = KvLoginDlg::mainWindowGeometry(desktop ? desktop->size() : QSize());
    mainWindow->resize(place.size());
    mainWindow->move(place.topLeft());
    mainWindow->show();
}

// Does nothing while a main window exists, so a repeated accepted status opens only one.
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
    // The folder is probed before any copy, so a read-only folder fails with its own warning
    // instead of a failed copy.
    const QString folder = KvBaseUtil::localPath();
    if (!KvLoginDlgPrivate::isWritableFolder(folder)) {
        const QString wanted = QDir::homePath() + QStringLiteral("/.quillon");
        KvMessageBox::warning(nullptr, QObject::tr("Warning"),
                              QObject::tr("The folder %1 cannot be made or written, so the "
                                          "program cannot start.")
                                  .arg(QDir::toNativeSeparators(wanted)));
        return false;
    }
    const QString database = KvLoginDlgPrivate::userDatabase(folder);
    // An empty path was already reported inside userDatabase; a failed login returns false with no
    // further message here.
    if (database.isEmpty() || !KvUserDefineNode::instance().login(database))
        return false;
    d->mainWindow = new KvQuillon;
    // Once the window deletes itself the guarded pointer reads null, so the private part's
    // destructor skips it.
    d->mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    d->showMainWindow();
    close();
    return true;
}

QRect KvLoginDlg::mainWindowGeometry(const QSize &desktop)
{
    // Example: 1366 x 768 gives 273.2, 153.6, 819.6 and 460.8, so the rectangle is 273, 153, 819 x
    // 460.
    const QSize size = desktop.isEmpty() ? QSize(1920, 1080) : desktop;
    // Truncated toward zero, as a conversion to int does.
    return QRect(int(size.width() * 0.2), int(size.height() * 0.2), int(size.width() * 0.6),
                 int(size.height() * 0.6));
}

void KvLoginDlg::on_loginBtn_clicked()
{
    // The result is dropped; on false no window is made and this step stays as it was.
    login();
}

void KvLoginDlg::slotVerify(unsigned int status)
{
    if (status == StatusAccepted)
        d->openMainWindow();
    else if (status == StatusRefused)
        KvMessageBox::warning(this, tr("Quillon"), tr("Login failed!"));
}
