/*
 * Carries the main window's events and menu commands to its private part, d, and through it to
 * d->helper, which each use checks for null. Closing is refused in order: a running modal dialog,
 * the user's answer about running jobs, then the helper's closing of the views; only when all pass
 * does shutDown run. Project dialogs hand their chosen project to d->openProject, and
 * slotProjectChanged switches the project-bound actions on or off.
 */
#include "KvQuillon.h"

#include "KvAboutDialog.h"
#include "KvConsole.h"
#include "KvBaseUtil.h"
#include "KvProjectCreateDlg.h"
#include "KvProjectManageDlg.h"
#include "KvProjectManager.h"
#include "KvTaskMonitor.h"
#include "KvQuillonHelper.h"
#include "KvQuillonPrivate.h"
#include "KvTranslator.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

KvQuillon::KvQuillon(QWidget *parent)
    : QMainWindow(parent)
    , d(new KvQuillonPrivate(this))
{
    d->init();
}

KvQuillon::~KvQuillon()
{
    delete d;
}

void KvQuillon::populate(KvAbstractViewController *controller)
{
    d->resetGadgets(controller);
}

void KvQuillon::keyPressEvent(QKeyEvent *event)
{
    if (d->helper)
        d->helper->handleKeyEvent(event);
    else
        QMainWindow::keyPressEvent(event);
}

void KvQuillon::closeEvent(QCloseEvent *event)
{
    // Evaluated left to right with short-circuiting: the user is asked only when no modal dialog
    // was pending, and views are closed only after a Yes; an ignored event keeps the window open.
    if (d->closeModalRunsFirst() || !d->confirmClose()
        || (d->helper && !d->helper->closeWorkspaces())) {
        event->ignore();
        return;
    }
    d->shutDown();
    QMainWindow::closeEvent(event);
}

void KvQuillon::showEvent(QShowEvent *event)
{
    d->releaseDockHeights();
    QMainWindow::showEvent(event);
}

void KvQuillon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->retranslate();
    QMainWindow::changeEvent(event);
}

void KvQuillon::on_action_New_Project_triggered(bool)
{
    KvProjectCreateDlg dialog;
    // A cancelled dialog changes nothing.
    if (dialog.exec() == QDialog::Accepted)
        d->openProject(dialog.define());
}

void KvQuillon::on_action_Open_Project_triggered(bool)
{
    KvProjectManageDlg dialog(KvProjectManageDlg::OpenMode);
    if (dialog.exec() == QDialog::Accepted)
        d->openProject(dialog.define());
}

void KvQuillon::on_action_Manage_Project_triggered(bool)
{
    if (d->helper)
        d->helper->manageProjects();
}

void KvQuillon::on_action_Close_Project_triggered(bool)
{
    // A view whose unsaved work could not be saved keeps the project open.
    if (d->helper && !d->helper->closeWorkspaces())
        return;
    // Reached only after every view has closed, or when there is no helper.
    KvProjectManager::instance().closeProject();
}

void KvQuillon::on_action_Clear_Menu_triggered(bool)
{
    if (d->helper)
        d->helper->clearRecentProjects();
}

void KvQuillon::on_actionExport_to_Image_triggered(bool)
{
    if (d->helper && d->projectIsOpen())
        d->helper->captureActiveView();
}

void KvQuillon::on_actionExplorer_triggered(bool)
{
    const KvProjectDefine &project = KvProjectManager::instance().define();
    // Without a valid project the current working folder is opened instead.
    const QString folder = project.isValid() ? project.data_path : QDir::currentPath();
    // From a local path, not parsed from text: "#", "?" and "%" in folder names stay names.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void KvQuillon::on_actionLinkWindow_triggered(bool)
{
    // Only a true result, meaning views were chosen and the parallel view shown, closes the docks.
    if (d->helper && d->helper->slotLinkWindow()) {
        d->console->close();
        // The monitor has a signal of that name.
        d->taskMonitor->QDockWidget::close();
    }
}

void KvQuillon::on_actionEnglish_triggered(bool)
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void KvQuillon::on_actionChinese_triggered(bool)
{
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
}

void KvQuillon::on_actionContent_triggered(bool)
{
    QDesktopServices::openUrl(KvBaseUtil::helpUrl(QStringLiteral("o_cover.html")));
}

void KvQuillon::on_actionAbout_Quillon_triggered(bool)
{
    KvAboutDialog dialog(this);
    dialog.exec();
}

void KvQuillon::slotProjectChanged(const KvProjectDefine &project)
{
    // Only whether the project is valid matters here.
    d->updateProjectActions(project.isValid());
}
