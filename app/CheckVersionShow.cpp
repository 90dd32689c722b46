#include "CheckVersionShow.h"

#include "KvBaseUtil.h"
#include "KvLibraryFiles.h"
#include "KvMessageBox.h"
#include "QuillonPlatform.h"
#include "StartUpdater.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QWidget>

namespace {

//! Closes the main window as the user would: the jobs question, then the project's close.
//! False when the window stays open.
bool closeMainWindow()
{
    QWidget *window = KvBaseUtil::topWidget();
    if (!window)
        return true;
    // The program ends once the updater has started, or after telling that it did not; not
    // as its last window closes, which would take the error box down with it.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const bool closed = window->close();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    return closed;
}

} // namespace

CheckVersionShow::CheckVersionShow(QObject *parent)
    : QObject(parent)
    , m_programFolder(KvLibraryFiles::programFolder())
{
}

QString CheckVersionShow::programFolder() const
{
    return m_programFolder;
}

void CheckVersionShow::setProgramFolder(const QString &folder)
{
    m_programFolder = folder;
}

void CheckVersionShow::Update(bool isUpdate)
{
    if (isUpdate && askToUpdate())
        update();
    deleteLater();
}

bool CheckVersionShow::askToUpdate()
{
    QMessageBox box(QMessageBox::Question, tr("Update"),
                    tr("There is a new version ready, do you want to update now?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setWindowIcon(QIcon(QStringLiteral(":/resource/images/logo.ico")));
    box.button(QMessageBox::Yes)->setText(tr("OK"));
    box.button(QMessageBox::No)->setText(tr("Cancel"));
    KvMessageBox::exec(box);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void CheckVersionShow::update()
{
    // Looked for while the window is still open, so that a missing updater costs nothing.
    if (!updaterIsPresent(m_programFolder)) {
        reportFailedStart();
        return;
    }
    // Running jobs may keep the window open; then the update waits for another run.
    if (!closeMainWindow())
        return;
    if (startUpdater(m_programFolder) <= QuillonPlatform::ShellSuccessLimit)
        reportFailedStart();
    QCoreApplication::exit(0);
}

void CheckVersionShow::reportFailedStart()
{
    KvMessageBox::information(nullptr, tr("Error"), tr("The updater failed to start!"));
}
