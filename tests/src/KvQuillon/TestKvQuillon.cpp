/*
 * Tests the main window. Before each test the base library is started, a test database is made
 * with user 1 logged in, message boxes are recorded, and an unshown KvQuillon is built. The tests
 * check the form: menus, toolbar, icons, docks and settings. They check project-bound actions, the
 * data folder and help pages, which open as URLs caught by KvUrlCatcher instead of launched. The
 * largest group covers closing. A running job triggers a question, and a close that arrives while
 * a modal dialog runs is held until that dialog's loop returns. For those tests closingWindow
 * hands the window to a QPointer and lets it delete itself, as the login step does. Project
 * dialogs are driven through Support::onModal, and language switches go through choose().
 */
#include "KvBaseUtil.h"
#include "KvConsole.h"
#include "KvContinuityJob.h"
#include "KvIconFiles.h"
#include "KvMainBillBoard.h"
#include "KvMainGadget.h"
#include "KvMdiArea.h"
#include "KvMenuEntries.h"
#include "KvMessageBoxRecorder.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <functional>
#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

namespace {

//! A job that works until it is stopped, as a long conversion does.
class KvHeldJob : public KvContinuityJob
{
    Q_OBJECT

public:
    // The name the job reports for its log.
    QString logName() const override { return QStringLiteral("Held"); }

    // Released once doWork begins, so startHeldJob can wait until the job really runs on its
    // thread.
    QSemaphore entered;
    // Set on the job's thread and read on the main thread, hence atomic.
    std::atomic<bool> ended{false};

protected:
    // Polls the stop flag every 2 ms and returns true once asked to stop. It records that it
    // ended, so a test can see that the job finished before the project closed.
    bool doWork(const std::atomic<bool> &stop) override
    {
        entered.release();
        while (!stop)
            QThread::msleep(2);
        ended = true;
        return true;
    }
};

//! Counts the language changes that reach a widget.
class KvLanguageCounter : public QObject
{
public:
    int changes = 0;

protected:
    // Returns false, so the change still reaches the widget; this only counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        return false;
    }
};

//! A dialog that will not be closed, only answered.
class KvStubbornDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    // Ignoring the close event makes close() on the dialog fail. The dialog stays until it is
    // answered by accept or reject.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

//! A modal dialog of Qt's own kinds, made over \a parent as the program's callers make them.
std::unique_ptr<QDialog> makeModal(const QString &kind, QWidget *parent)
{
    if (kind == QLatin1String("message box")) {
        return std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Question"),
                                             QStringLiteral("Go on?"),
                                             QMessageBox::Yes | QMessageBox::No, parent);
    }
    if (kind == QLatin1String("progress dialog")) {
        return std::make_unique<QProgressDialog>(QStringLiteral("Working"),
                                                 QStringLiteral("Cancel"), 0, 100, parent);
    }
    if (kind == QLatin1String("file dialog")) {
        auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Open File"));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        return dialog;
    }
    return std::make_unique<QDialog>(parent);
}

//! Runs \a work from an event loop of its own, as the program's loop runs every command, so
//! that the modal dialogs it opens run loops nested in that one.
void fromEventLoop(const std::function<void()> &work)
{
    // The single-shot timer fires once the loop runs, so work runs inside it; quit() then lets
    // exec() return. The lambda captures loop by reference, which is valid because exec() does not
    // return before quit.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        work();
        loop.quit();
    });
    loop.exec();
}

// Object names of the direct QMenu children, in the order of children(), which is not the order
// the menus appear in.
QStringList childMenus(const QObject *parent)
{
    QStringList names;
    for (const QObject *child : parent->children()) {
        if (qobject_cast<const QMenu *>(child))
            names << child->objectName();
    }
    return names;
}

} // namespace

class TestKvQuillon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formObjects();
    void menuEntries_data();
    void menuEntries();
    void toolBarWithoutPlugins();
    void actionSettings();
    void iconModes_data();
    void iconModes();
    void docksAtTheBottom();
    void dockHeightsFreeAfterFirstShow();
    void projectBoundActions();
    void dataFolderUrl();
    void dataFolderWithoutProject();
    void helpContentOpensTheStartPage_data();
    void helpContentOpensTheStartPage();
    void closeWithoutJobs();
    void closeQuestionAnsweredNo();
    void closeQuestionAnsweredYes();
    void exitClosesWindow();
    void closeOverAModalWaitsForItsLoop_data();
    void closeOverAModalWaitsForItsLoop();
    void closeOverNestedModals();
    void modalOpenedAfterTheClosedOneIsClosedToo();
    void modalThatRefusesKeepsTheWindowOpen();
    void closeOverAModalStillAsksForRunningJobs();
    void newProjectIsOpened();
    void newProjectCancelled();
    void chosenProjectIsOpened();
    void languageSwitch();
    void sameLanguageChangesNothing();
    void screenshot();

private:
    // Looks an object up among all the window's descendants by name, a QAction unless another type
    // is given; null when none matches.
    template <typename T = QAction>
    T *find(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    // Adds a project for user 1 to the test database, gives it folder as its data path, opens it
    // through the project manager and returns its define.
    KvProjectDefine openProject(const QString &name, const QString &folder);
    //! Triggers a language action and delivers the language change that Qt posts.
    void choose(const char *language);
    KvHeldJob *startHeldJob();
    //! The window as the login step leaves it: shown, and deleted when it closes.
    QPointer<KvQuillon> closingWindow();
    //! True when \a window is open with its project.
    static bool whole(const QPointer<KvQuillon> &window);

    // Parent folder for the project data paths of every test; initTestCase checks that it was
    // created.
    QTemporaryDir m_folder;
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvQuillon> m_window;
    // Null once the handed-off window has deleted itself, so the delete in cleanup does nothing
    // then.
    QPointer<KvQuillon> m_closing;
};

void TestKvQuillon::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

// The user is logged in to the test database before the window is built.
void TestKvQuillon::init()
{
    Support::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_window = std::make_unique<KvQuillon>();
}

void TestKvQuillon::cleanup()
{
    // The window goes while the database session and the recorder still exist. m_closing is a
    // QPointer, so deleting it is harmless whether or not the window already deleted itself.
    m_window.reset();
    delete m_closing;
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    KvTestDatabase::endSession();
    m_boxes.reset();
    m_database.reset();
    // An empty server string is set again, so the next help test starts from the default server.
    KvBaseUtil::setHelpServer(QString());
}

KvProjectDefine TestKvQuillon::openProject(const QString &name, const QString &folder)
{
    // The project is registered under user 1 with the given name; only the data path is changed
    // before it is opened.
    KvProjectDefine project = KvTestDatabase::project(m_database->addProject(1, name), 1, name);
    project.data_path = folder;
    KvProjectManager::instance().openProject(project);
    return project;
}

void TestKvQuillon::choose(const char *language)
{
    // Qt posts the language change; sending posted events here delivers it before choose()
    // returns.
    find(language)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

KvHeldJob *TestKvQuillon::startHeldJob()
{
    auto *job = new KvHeldJob;
    job->setTaskName(QStringLiteral("Held"));
    KvTaskManager::instance().addTask(job);
    job->start();
    // Waits up to 10 seconds for doWork to start and returns null on timeout, which callers check
    // with QVERIFY.
    if (!job->entered.tryAcquire(1, 10000))
        return nullptr;
    return job;
}

QPointer<KvQuillon> TestKvQuillon::closingWindow()
{
    // The window leaves the unique_ptr, so deleting itself on close cannot cause a second delete
    // in cleanup.
    m_closing = m_window.release();
    m_closing->setAttribute(Qt::WA_DeleteOnClose);
    m_closing->show();
    return m_closing;
}

bool TestKvQuillon::whole(const QPointer<KvQuillon> &window)
{
    // A window that refused to close is still alive and visible, and the project manager still
    // holds a valid project.
    return window && window->isVisible() && KvProjectManager::instance().define().isValid();
}

void TestKvQuillon::formObjects()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("KvQuillon"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Pellow"));
    QCOMPARE(m_window->focusPolicy(), Qt::NoFocus);
    QVERIFY(!m_window->windowIcon().isNull());
    QCOMPARE(m_window->font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(m_window->font().pointSize(), 10);

    // The bar shows File, Tools, Window, Help; its own children stand in the form's order.
    QStringList titles;
    for (const QAction *action : m_window->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"&File", "&Tools", "&Window", "&Help"}));
    QCOMPARE(childMenus(m_window->menuBar()),
             (QStringList{"menu_File", "menu_Help", "menuTool", "menu_Window"}));
    // The helper finds the recent-project menu by walking these names.
    QCOMPARE(childMenus(find<QMenu>("menu_File")), QStringList{"menuRecently_Projects"});
    QCOMPARE(childMenus(find<QMenu>("menuTool")), QStringList{"menu_Language"});

    auto *toolBar = find<QToolBar>("mainToolBar");
    QVERIFY(toolBar);
    QCOMPARE(toolBar->windowTitle(), QStringLiteral("ToolBar"));
    QVERIFY(!toolBar->isMovable());
    QCOMPARE(toolBar->iconSize(), QSize(24, 24));
    QCOMPARE(m_window->toolBarArea(toolBar), Qt::TopToolBarArea);
    QCOMPARE(m_window->statusBar()->objectName(), QStringLiteral("statusBar"));
    // The helper puts the work area in the form's place.
    QVERIFY(qobject_cast<KvMdiArea *>(m_window->centralWidget()));
}

void TestKvQuillon::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("File") << "menu_File" << "&File"
                          << QStringList{"action_New_Project", "action_Open_Project",
                                         "action_Manage_Project", "action_Close_Project", "-",
                                         "menuRecently_Projects", "-", "actionE_xit"};
    QTest::newRow("Open Recent") << "menuRecently_Projects" << "Open Recent"
                                 << QStringList{"-", "action_Clear_Menu"};
    QTest::newRow("Tools") << "menuTool" << "&Tools"
                           << QStringList{"actionExplorer", "actionExport_to_Image", "-",
                                          "menu_Language", "-"};
    QTest::newRow("Language") << "menu_Language" << "&Language"
                              << QStringList{"actionEnglish", "actionChinese"};
    // The docks' toggles follow the form's entries.
    QTest::newRow("Window") << "menu_Window" << "&Window"
                            << QStringList{"actionLinkWindow", "-", "actionTile",
                                           "actionTileVertically", "actionTileHorizontally",
                                           "actionCascade", "-", "console", "monitor"};
    QTest::newRow("Help") << "menu_Help" << "&Help"
                          << QStringList{"actionContent", "-", "actionAbout_Quillon"};
}

void TestKvQuillon::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, expected);

    auto *found = m_window->findChild<QMenu *>(menu);
    QVERIFY(found);
    QCOMPARE(found->title(), title);
    // The names line up with the menu's actions one to one, so the two dock toggles can be renamed
    // by index to the fixed words used in the expected rows.
    QStringList names = KvMenuEntries::names(found);
    const QList<QAction *> actions = found->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions.at(i) == KvConsole::instance()->toggleViewAction())
            names[i] = QStringLiteral("console");
        else if (actions.at(i) == KvTaskMonitor::instance()->toggleViewAction())
            names[i] = QStringLiteral("monitor");
    }
    QCOMPARE(names, expected);
}

void TestKvQuillon::toolBarWithoutPlugins()
{
    // This program folder has no plugins: the main gadget with the window's own keyed
    // actions, one separator, then the helper's spacer and bill board.
    auto *bar = find<QToolBar>("mainToolBar");
    const QList<QAction *> items = bar->actions();
    // Exactly four items: gadget, separator, spacer and bill board.
    QCOMPARE(items.size(), 4);
    auto *gadget = m_window->findChild<KvMainGadget *>();
    QVERIFY(gadget);
    QCOMPARE(bar->widgetForAction(items.at(0)), gadget);
    QVERIFY(items.at(1)->isSeparator());
    QCOMPARE(items.at(2)->objectName(), QStringLiteral("spacer"));
    // The spacer is an empty widget with no children.
    QVERIFY(bar->widgetForAction(items.at(2))->children().isEmpty());
    auto *board = qobject_cast<KvMainBillBoard *>(bar->widgetForAction(items.at(3)));
    QVERIFY(board);
    // The bill board stays disabled while no project is open.
    QVERIFY(!board->isEnabled());
    QList<QAction *> shown;
    for (const QToolButton *button : gadget->findChildren<QToolButton *>())
        shown << button->defaultAction();
    // The gadget shows Snapshot before Open Project Data Folder.
    QCOMPARE(shown, (QList<QAction *>{find("actionExport_to_Image"), find("actionExplorer")}));
    QCOMPARE(find("actionExport_to_Image")->data(), QVariant(90));
    QCOMPARE(find("actionExplorer")->data(), QVariant(110));
}

void TestKvQuillon::actionSettings()
{
    QCOMPARE(find("actionE_xit")->shortcut(), QKeySequence(QStringLiteral("Alt+Q")));
    QCOMPARE(find("actionContent")->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(find("actionExplorer")->text(), QStringLiteral("Open Project Data Folder"));
    QCOMPARE(find("actionExport_to_Image")->text(), QStringLiteral("Snapshot"));
    QCOMPARE(find("actionChinese")->text(), QStringLiteral("简体中文"));
    QCOMPARE(find("actionAbout_Quillon")->text(), QStringLiteral("About Pellow"));
    QCOMPARE(find("actionContent")->text(), QStringLiteral("Pellow Help"));

    const QList<QAction *> actions
        = m_window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction *action : actions) {
        if (action->objectName().startsWith(QLatin1String("action")))
            QCOMPARE(action->font().family(), QStringLiteral("Segoe UI"));
    }
    QCOMPARE(find<QMenu>("menuRecently_Projects")->font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(find<QMenu>("menu_Language")->font().family(), QStringLiteral("Arial"));
    QCOMPARE(find<QMenu>("menu_Language")->font().pointSize(), 10);

    // One language at a time, the current one checked.
    QAction *english = find("actionEnglish");
    QAction *chinese = find("actionChinese");
    QVERIFY(english->isCheckable() && chinese->isCheckable());
    QVERIFY(english->isChecked());
    QVERIFY(!chinese->isChecked());
    QVERIFY(english->actionGroup() && english->actionGroup() == chinese->actionGroup());
    QVERIFY(english->actionGroup()->isExclusive());
}

// The file pattern takes a digit through %1; iconModes loads variants 0, 1 and 2.
void TestKvQuillon::iconModes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("image");

    QTest::newRow("Open Project Data Folder")
        << "actionExplorer" << ":/resource/images/Open_folder_%1_24X24.png";
    QTest::newRow("Snapshot")
        << "actionExport_to_Image" << ":/resource/images/camera_%1_24x24.png";
}

void TestKvQuillon::iconModes()
{
    QFETCH(QString, action);
    QFETCH(QString, image);

    const QIcon icon = m_window->findChild<QAction *>(action)->icon();
    const auto picture = [&](QIcon::Mode mode, QIcon::State state) {
        return KvIconFiles::picture(icon, QSize(24, 24), mode, state);
    };
    const auto file = [&](int digit) { return KvIconFiles::filePicture(image.arg(digit)); };
    // The three files must differ, or the mode comparisons below would prove nothing.
    QVERIFY(!file(0).isNull() && file(0) != file(1) && file(1) != file(2));
    // Normal uses variant 1, and Active and Selected use variant 2, in both states; Disabled in
    // the Off state uses variant 0.
    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        QCOMPARE(picture(QIcon::Normal, state), file(1));
        QCOMPARE(picture(QIcon::Active, state), file(2));
        QCOMPARE(picture(QIcon::Selected, state), file(2));
    }
    QCOMPARE(picture(QIcon::Disabled, QIcon::Off), file(0));
}

void TestKvQuillon::docksAtTheBottom()
{
    KvConsole *console = KvConsole::instance();
    KvTaskMonitor *monitor = KvTaskMonitor::instance();
    QCOMPARE(console->parent(), m_window.get());
    QCOMPARE(monitor->parent(), m_window.get());
    QCOMPARE(m_window->dockWidgetArea(console), Qt::BottomDockWidgetArea);
    QCOMPARE(m_window->dockWidgetArea(monitor), Qt::BottomDockWidgetArea);
    QCOMPARE(console->maximumHeight(), 120);
    QCOMPARE(monitor->maximumHeight(), 120);

    // At the first show the console stays hidden and the task monitor is visible, with their
    // toggle actions checked to match.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!console->isVisible());
    QVERIFY(monitor->isVisible());
    QVERIFY(!console->toggleViewAction()->isChecked());
    QVERIFY(monitor->toggleViewAction()->isChecked());
}

void TestKvQuillon::dockHeightsFreeAfterFirstShow()
{
    KvConsole *console = KvConsole::instance();
    m_window->show();
    // Showing the window lifts the 120-pixel limit of both docks to QWIDGETSIZE_MAX.
    QCOMPARE(console->maximumHeight(), QWIDGETSIZE_MAX);
    QCOMPARE(KvTaskMonitor::instance()->maximumHeight(), QWIDGETSIZE_MAX);

    // A height the user chose stays through hiding and showing.
    console->setMaximumHeight(300);
    m_window->hide();
    m_window->show();
    QCOMPARE(console->maximumHeight(), 300);

    // Every window lifts its own limit at its first show.
    m_window = std::make_unique<KvQuillon>();
    // Building a window sets the shared console back to 120 until that window is shown.
    QCOMPARE(KvConsole::instance()->maximumHeight(), 120);
    m_window->show();
    QCOMPARE(KvConsole::instance()->maximumHeight(), QWIDGETSIZE_MAX);
}

void TestKvQuillon::projectBoundActions()
{
    QAction *closeProject = find("action_Close_Project");
    QVERIFY(!closeProject->isEnabled());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Pellow"));

    const QString folder = m_folder.filePath(QStringLiteral("line7"));
    openProject(QStringLiteral("Line 7"), folder);
    QVERIFY(closeProject->isEnabled());
    // While a project is open, the title is its name, " - ", then its data folder.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Line 7 - ") + folder);

    closeProject->trigger();
    QVERIFY(!KvProjectManager::instance().define().isValid());
    QVERIFY(!closeProject->isEnabled());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Pellow"));
}

void TestKvQuillon::dataFolderUrl()
{
    // Characters that mean something in a URL are part of the folder's name.
    const QString folder = m_folder.filePath(QStringLiteral("line 7#a?b%20c"));
    QVERIFY(QDir().mkpath(folder));
    openProject(QStringLiteral("Line 7"), folder);

    KvUrlCatcher catcher(QStringLiteral("file"));
    // The action opens the folder as a file URL. toLocalFile must return the folder unchanged,
    // "#", "?" and "%20" included.
    find("actionExplorer")->trigger();
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toLocalFile(), folder);
}

void TestKvQuillon::dataFolderWithoutProject()
{
    KvUrlCatcher catcher(QStringLiteral("file"));
    find("actionExplorer")->trigger();
    QCOMPARE(catcher.urls.size(), 1);
    // Without a project the current working directory is opened.
    QCOMPARE(catcher.urls.first().toLocalFile(), QDir::currentPath());
}

// The start page comes from a help server. With none set the default local one is used, and the
// language picks the en or cn folder of the page.
void TestKvQuillon::helpContentOpensTheStartPage_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default") << QString() << false
                             << "http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/o_cover.html";
    QTest::newRow("Chinese") << QString() << true
                             << "http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/cn/o_cover.html";
    QTest::newRow("set") << "http://help.example:9000" << false
                         << "http://help.example:9000/OryxHelpWeb/onlinehelp/en/o_cover.html";
}

void TestKvQuillon::helpContentOpensTheStartPage()
{
    QFETCH(QString, server);
    QFETCH(bool, chinese);
    QFETCH(QString, expected);

    // An empty server string leaves the default in place.
    if (!server.isEmpty())
        KvBaseUtil::setHelpServer(server);
    if (chinese)
        choose("actionChinese");
    KvUrlCatcher catcher(QStringLiteral("http"));
    find("actionContent")->trigger();
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(expected)});
}

// With no job running, closing asks nothing. It emits projectAboutToClose once, closes the project
// and finishes the base library.
void TestKvQuillon::closeWithoutJobs()
{
    openProject(QStringLiteral("A"), m_folder.path());
    QSignalSpy aboutToClose(&KvProjectManager::instance(), &KvProjectManager::projectAboutToClose);
    m_window->show();

    QVERIFY(m_window->close());
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(aboutToClose.count(), 1);
    QVERIFY(!KvProjectManager::instance().define().isValid());
    QVERIFY(!KvBaseUtil::isInitialized());
}

void TestKvQuillon::closeQuestionAnsweredNo()
{
    openProject(QStringLiteral("A"), m_folder.path());
    m_window->show();
    KvHeldJob *job = startHeldJob();
    QVERIFY(job);
    // The job runs on its own thread; QTRY_VERIFY waits until the monitor counts it as running.
    QTRY_VERIFY(KvTaskMonitor::instance()->hasRunningJob());

    m_boxes->setAnswer(QMessageBox::No);
    QVERIFY(!m_window->close());
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text, QStringLiteral("There are some jobs active, still want to close?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QCOMPARE(box.parent, m_window.get());

    // Nothing changed: the window, the project, the library and the job go on.
    QVERIFY(m_window->isVisible());
    QVERIFY(KvProjectManager::instance().define().isValid());
    QVERIFY(KvBaseUtil::isInitialized());
    QCOMPARE(job->status(), KvAbstractJob::Processing);

    // Enter takes the default button, No.
    m_boxes->setAnswer(QMessageBox::NoButton);
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
}

void TestKvQuillon::closeQuestionAnsweredYes()
{
    openProject(QStringLiteral("A"), m_folder.path());
    m_window->show();
    KvHeldJob *job = startHeldJob();
    QVERIFY(job);
    QTRY_VERIFY(KvTaskMonitor::instance()->hasRunningJob());

    // The job reads the project on its thread: it has ended before the project closes.
    bool endedBeforeClose = false;
    // The listener goes with this test: later tests close projects too.
    QObject listener;
    // The listener object scopes the connection to this test. When projectAboutToClose is emitted,
    // it records whether the job had already ended.
    connect(&KvProjectManager::instance(), &KvProjectManager::projectAboutToClose, &listener,
            [&] { endedBeforeClose = job->ended; });
    m_boxes->setAnswer(QMessageBox::Yes);
    QVERIFY(m_window->close());
    QCOMPARE(m_boxes->requests().size(), 1);
    QVERIFY(endedBeforeClose);
    // Answering Yes stops the job, which ends up Aborted, and then closes the project and finishes
    // the library.
    QCOMPARE(job->status(), KvAbstractJob::Aborted);
    QVERIFY(!KvProjectManager::instance().define().isValid());
    QVERIFY(!KvBaseUtil::isInitialized());
}

void TestKvQuillon::exitClosesWindow()
{
    m_window->show();
    // Exit closes the window and finishes the base library like a direct close.
    find("actionE_xit")->trigger();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!KvBaseUtil::isInitialized());
}

void TestKvQuillon::closeOverAModalWaitsForItsLoop_data()
{
    // The kind of modal dialog open when the window is closed, and whether the close came to
    // the window alone (a direct close) or to all windows, as a session ending closes them:
    // Qt then closes the modal dialog itself before the window, while its loop still runs.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("allWindows");
    for (const char *kind : {"dialog", "message box", "progress dialog", "file dialog",
                             "about box"}) {
        // One row per kind of modal, each closed by a direct close of the window.
        QTest::addRow("%s", kind) << kind << false;
    }
    QTest::newRow("dialog, all windows closed") << "dialog" << true;
    QTest::newRow("about box, all windows closed") << "about box" << true;
}

// A close that reaches the window while a modal dialog's loop runs is refused at first, and the
// modal is hidden. The window and its project are still whole after that loop returns. Only then
// does the window close and delete itself, closing the project and finishing the library.
void TestKvQuillon::closeOverAModalWaitsForItsLoop()
{
    QFETCH(QString, kind);
    QFETCH(bool, allWindows);
    openProject(QStringLiteral("A"), m_folder.path());
    const QPointer<KvQuillon> window = closingWindow();

    bool refused = false;
    bool modalShown = true;
    bool wholeAfterItsLoop = false;
    fromEventLoop([&] {
        // The first timer to fire runs inside the modal dialog's loop.
        QTimer::singleShot(0, window, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (allWindows)
                QApplication::closeAllWindows();
            else
                window->close();
            refused = whole(window);
            modalShown = modal && modal->isVisible();
        });
        if (kind == QLatin1String("about box")) {
            // The about box is the window's own modal and is opened through its action; the window
            // deletes it after its loop.
            window->findChild<QAction *>(QStringLiteral("actionAbout_Quillon"))->trigger();
        } else {
            const std::unique_ptr<QDialog> modal = makeModal(kind, window);
            modal->exec();
        }
        // The dialog's loop has returned and its maker has deleted it.
        wholeAfterItsLoop = whole(window);
    });
    QVERIFY(refused);
    QVERIFY(!modalShown);
    QVERIFY(wholeAfterItsLoop);
    // The held close happens later from the event loop; QTRY_VERIFY waits for the window's
    // deferred deletion.
    QTRY_VERIFY(!window);
    QVERIFY(!KvProjectManager::instance().define().isValid());
    QVERIFY(!KvBaseUtil::isInitialized());
}

// An outer dialog and a file dialog over it are both running when the window is closed. The close
// first ends the file dialog. The outer one stays up until the inner loop returns and is then
// rejected. The window closes only after both loops have returned.
void TestKvQuillon::closeOverNestedModals()
{
    openProject(QStringLiteral("A"), m_folder.path());
    const QPointer<KvQuillon> window = closingWindow();
    bool refused = false;
    bool outerShownAfterInner = false;
    bool wholeAfterInner = false;
    bool wholeAfterOuter = false;
    int outerResult = -1;
    fromEventLoop([&] {
        QDialog outer(window);
        // From the outer dialog's loop a file dialog opens over it, as a browse button does.
        QTimer::singleShot(0, &outer, [&] {
            QFileDialog inner(window, QStringLiteral("Open File"));
            inner.setOption(QFileDialog::DontUseNativeDialog);
            QTimer::singleShot(0, &inner, [&] { refused = !window->close(); });
            inner.exec();
            outerShownAfterInner = outer.isVisible();
            wholeAfterInner = whole(window);
        });
        outerResult = outer.exec();
        wholeAfterOuter = whole(window);
    });
    // The top one first; the one below once the top one's loop has returned; then the window.
    QVERIFY(refused);
    QVERIFY(outerShownAfterInner);
    QVERIFY(wholeAfterInner);
    QCOMPARE(outerResult, int(QDialog::Rejected));
    QVERIFY(wholeAfterOuter);
    QTRY_VERIFY(!window);
    QVERIFY(!KvProjectManager::instance().define().isValid());
}

// After the closed dialog's loop returns, its maker opens another modal box over the window. That
// box must be closed too, without waiting. The 10-second timer fires only if it was left open, and
// it then marks leftOpen and dismisses the box.
void TestKvQuillon::modalOpenedAfterTheClosedOneIsClosedToo()
{
    openProject(QStringLiteral("A"), m_folder.path());
    const QPointer<KvQuillon> window = closingWindow();
    bool refused = false;
    bool leftOpen = false;
    bool wholeAfterNext = false;
    fromEventLoop([&] {
        {
            QDialog first(window);
            QTimer::singleShot(0, &first, [&] { refused = !window->close(); });
            first.exec();
        }
        // Its maker goes on with another modal box, as a cancelled step reports itself.
        QMessageBox next(QMessageBox::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Cancelled."), QMessageBox::Ok, window);
        QTimer::singleShot(10000, &next, [&] {
            leftOpen = true;
            next.done(QMessageBox::Ok);
        });
        next.exec();
        wholeAfterNext = whole(window);
    });
    QVERIFY(refused);
    QVERIFY(!leftOpen);
    QVERIFY(wholeAfterNext);
    QTRY_VERIFY(!window);
}

// The dialog ignores its close event, so closing the window is refused and the dialog stays up
// until it is accepted.
void TestKvQuillon::modalThatRefusesKeepsTheWindowOpen()
{
    openProject(QStringLiteral("A"), m_folder.path());
    const QPointer<KvQuillon> window = closingWindow();
    bool refused = false;
    bool dialogShown = false;
    fromEventLoop([&] {
        KvStubbornDialog dialog(window);
        QTimer::singleShot(0, &dialog, [&] {
            refused = !window->close();
            dialogShown = dialog.isVisible();
            dialog.accept();
        });
        dialog.exec();
    });
    QVERIFY(refused);
    QVERIFY(dialogShown);
    // As for the window manager's close: nothing waits to close the window later.
    QTest::qWait(200);
    QVERIFY(whole(window));
    QVERIFY(KvBaseUtil::isInitialized());
}

// The close arrives over a dialog while a job runs. No question is asked while the dialog's loop
// runs, yet the dialog is still hidden. The question comes once the loop has returned, and the
// recorded answer No keeps the window, the project and the job.
void TestKvQuillon::closeOverAModalStillAsksForRunningJobs()
{
    openProject(QStringLiteral("A"), m_folder.path());
    const QPointer<KvQuillon> window = closingWindow();
    KvHeldJob *job = startHeldJob();
    QVERIFY(job);
    QTRY_VERIFY(KvTaskMonitor::instance()->hasRunningJob());
    m_boxes->setAnswer(QMessageBox::No);

    int askedOverTheDialog = -1;
    bool dialogShown = true;
    fromEventLoop([&] {
        QDialog dialog(window);
        QTimer::singleShot(0, &dialog, [&] {
            window->close();
            askedOverTheDialog = m_boxes->requests().size();
            dialogShown = dialog.isVisible();
            dialog.reject();
        });
        dialog.exec();
    });
    QCOMPARE(askedOverTheDialog, 0);
    QVERIFY(!dialogShown);
    // Asked once the dialog's loop has returned; No keeps the window and the job.
    QTRY_COMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("There are some jobs active, still want to close?"));
    // The pause lets a close that might still be pending run before the window is checked.
    QTest::qWait(50);
    QVERIFY(whole(window));
    QCOMPARE(job->status(), KvAbstractJob::Processing);
}

// The new-project dialog has no parent. Filling in the name and data path and pressing OK opens
// the project, with the id the database gave it and the matching window title.
void TestKvQuillon::newProjectIsOpened()
{
    const bool shown = Support::onModal([&] { find("action_New_Project")->trigger(); },
                                        [&](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("KvProjectCreateDlg"));
        QVERIFY(!modal->parent());
        modal->findChild<QLineEdit *>("txtProjectName")->setText(QStringLiteral("Line 9"));
        modal->findChild<QLineEdit *>("txtDataPath")->setText(m_folder.path());
        modal->findChild<QPushButton *>("btnOk")->click();
    });
    QVERIFY(shown);
    const KvProjectDefine &project = KvProjectManager::instance().define();
    QVERIFY(project.isValid());
    QCOMPARE(project.name, QStringLiteral("Line 9"));
    QCOMPARE(project.id, m_database->value("select id from projects where name='Line 9'").toInt());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Line 9 - ") + m_folder.path());
    QVERIFY(find("action_Close_Project")->isEnabled());
}

// The check only types a name and leaves the dialog, so onModal closes it; no project is opened or
// stored.
void TestKvQuillon::newProjectCancelled()
{
    QVERIFY(Support::onModal([&] { find("action_New_Project")->trigger(); },
                             [&](QWidget *modal) {
        modal->findChild<QLineEdit *>("txtProjectName")->setText(QStringLiteral("Line 9"));
    }));
    QVERIFY(!KvProjectManager::instance().define().isValid());
    QCOMPARE(m_database->value("select count(*) from projects").toInt(), 0);
}

// Projects A and B exist and A is open. The list must hold one row, and choosing it and pressing
// OK opens B.
void TestKvQuillon::chosenProjectIsOpened()
{
    const int id = m_database->addProject(1, QStringLiteral("B"));
    m_database->exec("update projects set data_path=? where id=?", {m_folder.path(), id});
    openProject(QStringLiteral("A"), m_folder.path());
    const bool shown = Support::onModal([&] { find("action_Open_Project")->trigger(); },
                                        [&](QWidget *modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("Open Project"));
        auto *list = modal->findChild<QListView *>("projectList");
        QCOMPARE(list->model()->rowCount(), 1);
        list->setCurrentIndex(list->model()->index(0, 0));
        modal->findChild<QPushButton *>("btnOk")->click();
    });
    QVERIFY(shown);
    QCOMPARE(KvProjectManager::instance().define().id, id);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("B - ") + m_folder.path());
}

// Switching to Chinese checks the exclusive language actions, translates menus, actions and the
// console title, and keeps the project title. Closing the project restores the plain title and
// disables Close Project, and switching back restores English.
void TestKvQuillon::languageSwitch()
{
    const QString folder = m_folder.filePath(QStringLiteral("a"));
    openProject(QStringLiteral("A"), folder);
    m_window->show();

    choose("actionChinese");
    QCOMPARE(KvTranslator::instance().languageType(), KvTranslator::Chinese);
    QVERIFY(find("actionChinese")->isChecked());
    QVERIFY(!find("actionEnglish")->isChecked());
    QCOMPARE(find<QMenu>("menu_File")->title(), QStringLiteral("文件(&F)"));
    QCOMPARE(find<QMenu>("menuTool")->title(), QStringLiteral("工具(&T)"));
    QCOMPARE(find<QMenu>("menu_Window")->title(), QStringLiteral("窗口(&W)"));
    QCOMPARE(find<QMenu>("menu_Help")->title(), QStringLiteral("帮助(&H)"));
    QCOMPARE(find("actionExplorer")->text(), QStringLiteral("打开项目数据文件夹"));
    QCOMPARE(KvConsole::instance()->windowTitle(), QStringLiteral("控制台"));
    // The project part of the title is no text to translate.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("A - ") + folder);
    QVERIFY(find("action_Close_Project")->isEnabled());

    KvProjectManager::instance().closeProject();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Pellow"));
    QVERIFY(!find("action_Close_Project")->isEnabled());

    choose("actionEnglish");
    QCOMPARE(find<QMenu>("menu_File")->title(), QStringLiteral("&File"));
    QCOMPARE(KvConsole::instance()->windowTitle(), QStringLiteral("Console"));
}

// Choosing the language already set delivers no language change to the window. Choosing Chinese
// delivers some, and choosing it again adds none.
void TestKvQuillon::sameLanguageChangesNothing()
{
    KvLanguageCounter counter;
    m_window->installEventFilter(&counter);
    choose("actionEnglish");
    QCOMPARE(counter.changes, 0);
    choose("actionChinese");
    QVERIFY(counter.changes > 0);
    const int changes = counter.changes;
    choose("actionChinese");
    QCOMPARE(counter.changes, changes);
}

// The window is set to 1152 by 648 with both docks shown side by side, 560 and 592 wide. The
// project folder has Chinese characters in its name. One debug line and one warning line are
// written before the grab. The 50 ms waits let pending painting finish before each of the two
// pictures is saved.
void TestKvQuillon::screenshot()
{
    const QString folder = m_folder.filePath(QStringLiteral("测线 7"));
    openProject(QStringLiteral("Line 7"), folder);
    m_window->resize(1152, 648);
    m_window->show();
    KvConsole::instance()->show();
    m_window->resizeDocks({KvConsole::instance(), KvTaskMonitor::instance()}, {560, 592},
                          Qt::Horizontal);
    qDebug().noquote() << QStringLiteral("Project data folder: ") + folder;
    qWarning().noquote() << QStringLiteral("数据文件夹: ") + folder;
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::qWait(50);
    QVERIFY(m_window->grab().save(Support::artifact(QStringLiteral("KvQuillon.png"))));

    // The second picture shows the same window after switching to Chinese.
    choose("actionChinese");
    QTest::qWait(50);
    QVERIFY(m_window->grab().save(Support::artifact(QStringLiteral("KvQuillon_cn.png"))));
}

KV_TEST_MAIN(TestKvQuillon)
#include "TestKvQuillon.moc"
