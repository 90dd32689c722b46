#ifndef KVQUILLON_H
#define KVQUILLON_H

#include "KvQuillonGlobal.h"

#include <QMainWindow>

class KvAbstractViewController;
struct KvProjectDefine;

//! The program's one main window: menus, tool bar, the console and task-monitor docks, and
//! the project, language, help and about commands. Its title and its project-bound actions
//! follow the open project. Made by the login step, which lets it delete itself on close.
//! GUI thread only.
class KVQUILLON_EXPORT KvQuillon : public QMainWindow
{
    Q_OBJECT

public:
    explicit KvQuillon(QWidget *parent = nullptr);
    //! Also deletes the docked console and task monitor; the modules take their tool-bar
    //! gadgets back first.
    ~KvQuillon() override;

    //! Resets the module gadgets of the tool bar; called whenever the active view changes
    //! or reports a change. \a controller is not used.
    void populate(KvAbstractViewController *controller);

protected:
    //! Keys go to the active view; without one they are dropped.
    void keyPressEvent(QKeyEvent *event) override;
    //! While a modal dialog runs, closes it first and closes again once its loop has
    //! returned. While a job runs, asks; a Yes stops the jobs and waits for them. Then closes
    //! the project and finishes the base library.
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    // Connected by name to the form's actions.
    //! Creates a project in the New Project dialog and opens it.
    void on_action_New_Project_triggered(bool);
    //! Opens the project chosen in the Open Project dialog.
    void on_action_Open_Project_triggered(bool);
    void on_action_Manage_Project_triggered(bool);
    void on_action_Close_Project_triggered(bool);
    void on_action_Clear_Menu_triggered(bool);
    //! Saves a picture of the active view; only while a project is open.
    void on_actionExport_to_Image_triggered(bool);
    void on_actionExplorer_triggered(bool);
    //! Builds, changes or removes the parallel view; the docks close when it is shown.
    void on_actionLinkWindow_triggered(bool);
    void on_actionEnglish_triggered(bool);
    void on_actionChinese_triggered(bool);
    void on_actionContent_triggered(bool);
    void on_actionAbout_Quillon_triggered(bool);

    void slotProjectChanged(const KvProjectDefine &project);

private:
    class KvQuillonPrivate;
    KvQuillonPrivate *d;
};

#endif
