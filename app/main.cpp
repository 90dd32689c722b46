// The program's entry: one instance per user, the names that select the settings store,
// the base library, the login step that shows the main window, the event loop, and an
// orderly end. Every failure ends the program with -1.

#include "CheckVersionAsync.h"
#include "CheckVersionShow.h"
#include "KvApplication.h"
#include "KvBaseUtil.h"
#include "KvLibraryFiles.h"
#include "KvLoginDlg.h"
#include "KvSharedMemory.h"
#include "QuillonPlatform.h"

#include <QFont>
#include <QPointer>

namespace {

const int FailureCode = -1;

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("ostrel.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
}

void configureApplication()
{
    // The program's own plugin folder, whatever the working directory is.
    QCoreApplication::addLibraryPath(KvLibraryFiles::programFolder()
                                     + QStringLiteral("/plugins"));
    QFont font = QApplication::font();
    font.setPointSize(10);
    QApplication::setFont(font);
}

void initialise()
{
    KvBaseUtil::init();
    KvSharedMemory::init();
}

//! Compares the offered version with the installed one on a thread of its own; the prompt
//! in the GUI thread asks the user when there is a new one. Both delete themselves.
QPointer<CheckVersionAsync> startUpdateCheck()
{
    auto *check = new CheckVersionAsync(nullptr);
    auto *prompt = new CheckVersionShow(nullptr);
    QObject::connect(check, &QThread::finished, check, &QObject::deleteLater);
    QObject::connect(check, &CheckVersionAsync::Update, prompt, &CheckVersionShow::Update);
    check->start(QThread::InheritPriority);
    return check;
}

void finish()
{
    // Every return path after start-up: no lock of this run outlives it.
    KvSharedMemory::finish();
}

//! Logs in, shows the main window and runs the event loop; its result, or -1 when the
//! login step fails.
int run(KvApplication &app)
{
    int code = FailureCode;
    if (!KvBaseUtil::isInitialized())
        return code;
    auto *login = new KvLoginDlg(nullptr);
    if (login->login()) {
        const QPointer<CheckVersionAsync> check = startUpdateCheck();
        code = app.exec();
        // A check still under way must not outlive what it uses; its fetch has a time-out.
        if (check)
            check->wait();
    }
    // Takes a main window that is still open (the event loop ended some other way) with it.
    delete login;
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QuillonPlatform::ignoreFileSizeSignal();
    KvApplication app(argc, argv);
    if (!app.isValid())
        return FailureCode;
    nameApplication();
    configureApplication();
    initialise();
    const int code = run(app);
    finish();
    return code;
}
