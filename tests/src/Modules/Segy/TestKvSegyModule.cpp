/*
 * Drives the SEG-Y module inside a full main window. The plugin is found through KvModuleFactory
 * as ID 0, and the tests check the menu's place and entries, its enabling with a project, the main
 * gadget's buttons, translation, and the View SEGY flow down to sub-windows, tasks and file locks.
 * initTestCase starts the base library, a test database with a login, shared memory and the
 * recorders for message boxes and file dialogs before it makes the window; cleanupTestCase
 * destroys the window first. cleanup closes any project and renews both recorders, so each test
 * starts without a project and with empty recordings. SEG-Y files are written into a temporary
 * folder, which openProject sets as the project's data path.
 */
#include "KvAbstractJob.h"
#include "KvAbstractViewController.h"
#include "KvFileDialogRecorder.h"
#include "KvGeneralFactory.h"
#include "KvMainGadget.h"
#include "KvMdiArea.h"
#include "KvMenuEntries.h"
#include "KvMessageBoxRecorder.h"
#include "KvModuleFactory.h"
#include "KvModulePlugin.h"
#include "KvProgressWatcher.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvShotGather.h"
#include "KvTaskManager.h"
#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLibrary>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

// The built module, loaded by the main window from the build's plugin folder (this suite's
// program folder links to it), as the program loads it.

namespace {

// Texts of the visible actions in menu order, with "-" for each visible separator. Hidden entries
// are left out entirely.
QStringList visibleTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// The SEG-Y module is the plugin with ID 0. loadedFromTheBuildsPluginFolder checks first that it
// was found.
const KvModulePlugin *segyModule()
{
    return KvModuleFactory::instance().findPluginByID(0);
}

// Found by object name rather than by position, since the menu's order is tested separately.
// Returns null when no entry has that name.
QAction *viewSegyAction()
{
    for (QAction *action : segyModule()->menu()->actions()) {
        if (action->objectName() == QLatin1String("actionView_SEGY"))
            return action;
    }
    return nullptr;
}

bool isLocked(const QString &path)
{
    // Canonical paths are compared, so different spellings of the same file match the lock list.
    return KvSharedMemory::instance().stringList().contains(QFileInfo(path).canonicalFilePath());
}

// Keeps duplicates, so count(title) shows how many tasks one view made.
QStringList taskNames()
{
    QStringList names;
    for (const KvAbstractJob *job : KvTaskManager::instance().taskList())
        names << job->taskName();
    return names;
}

} // namespace

class TestKvSegyModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loadedFromTheBuildsPluginFolder();
    void menuBetweenFileAndTools();
    void menuEntriesInOrder();
    void enabledOnlyWithAProject();
    void gadgetButtonsByKey();
    void dialogJoinsTheMainWindow();
    void languageSwitch();
    void viewSegyOpensASubWindow();
    void closedSubWindowFreesTheFile();
    void cancelledIndexLeavesNoView();

private:
    void openProject(const QString &name);
    // The view tests read sub-windows and the active view from this area.
    KvMdiArea *area() const { return m_window->findChild<KvMdiArea *>(); }
    //! A new SEG-Y file without an index in the data folder, and the file dialog's answer.
    QString prepareSegy(const QString &name);

    // Data folder of every project opened here, and home of the written SEG-Y files and their
    // .index files.
    QTemporaryDir m_folder;
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvFileDialogRecorder> m_dialogs;
    // Made last in initTestCase, after the recorders and shared memory, and reset first in
    // cleanupTestCase.
    std::unique_ptr<KvQuillon> m_window;
};

void TestKvSegyModule::initTestCase()
{
    QVERIFY(m_folder.isValid());
    Support::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    KvSharedMemory::init();
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_dialogs = std::make_unique<KvFileDialogRecorder>();
    m_window = std::make_unique<KvQuillon>();
    // Registered so that QSignalSpy can record signals carrying a view controller pointer.
    qRegisterMetaType<KvAbstractViewController *>();
}

void TestKvSegyModule::cleanupTestCase()
{
    m_window.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    m_dialogs.reset();
    m_boxes.reset();
    m_database.reset();
}

void TestKvSegyModule::cleanup()
{
    KvProjectManager::instance().closeProject();
    m_window->hide();
    // One recorder of each at a time: each puts back the handler it found.
    m_dialogs.reset();
    m_boxes.reset();
    // Made again in the same order as in initTestCase.
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_dialogs = std::make_unique<KvFileDialogRecorder>();
}

void TestKvSegyModule::openProject(const QString &name)
{
    KvProjectDefine project = KvTestDatabase::project(m_database->addProject(1, name), 1, name);
    // The data path points at the temporary folder, so the View SEGY dialog opens there and finds
    // the files that prepareSegy writes.
    project.data_path = m_folder.path();
    KvProjectManager::instance().openProject(project);
}

QString TestKvSegyModule::prepareSegy(const QString &name)
{
    const QString file = m_folder.filePath(name);
    // Any index from an earlier run is removed, so opening the file has to build one.
    QFile::remove(file + QStringLiteral(".index"));
    KvShotGather gather;
    gather.fieldLike = true;
    // On a failed write, the empty string is returned and no dialog answer is set; callers check
    // for it.
    if (!gather.segy().write(file))
        return QString();
    // The next file dialog answers with this path, so View SEGY opens the file without user input.
    m_dialogs->setAnswer({file});
    return file;
}

void TestKvSegyModule::loadedFromTheBuildsPluginFolder()
{
    const KvModulePlugin *module = segyModule();
    QVERIFY(module);
    QCOMPARE(QLatin1String(module->metaObject()->className()), QLatin1String("KvSegyModule"));
    QCOMPARE(module->name(), QStringLiteral("SEGY"));
    QCOMPARE(module->moduleID(), 0);
    QVERIFY(!module->toolBarGadget());
    // The QLibrary from the factory is held in a unique_ptr and deleted when the test ends; only
    // its file location is checked.
    std::unique_ptr<QLibrary> library(
        KvModuleFactory::instance().findLibraryByClassName(QStringLiteral("KvSegyModule")));
    QVERIFY(library);
    // KV_BIN_DIR names the build's output folder. Canonical paths on both sides resolve the
    // program folder's link to the same directory.
    const QString built = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/plugins/modules");
    QCOMPARE(QFileInfo(library->fileName()).canonicalPath(), QDir(built).canonicalPath());
}

void TestKvSegyModule::menuBetweenFileAndTools()
{
    // File comes first and the module's SE&GY menu second, with Tools somewhere after it. The
    // entry at 1 must be the module's own menu object.
    const QStringList bar = KvMenuEntries::texts(m_window->menuBar());
    QCOMPARE(bar.value(0), QStringLiteral("&File"));
    QCOMPARE(bar.value(1), QStringLiteral("SE&GY"));
    QVERIFY(bar.indexOf(QStringLiteral("&Tools")) > 1);
    QCOMPARE(m_window->menuBar()->actions().at(1)->menu(), segyModule()->menu());
}

void TestKvSegyModule::menuEntriesInOrder()
{
    QMenu *menu = segyModule()->menu();
    QStringList expected{"actionDefine_Trace_Header", "actionDisplay_Parameters",
                         "actionView_SEGY", "actionFile_Information",
                         "actionBrowse_SEGY_Header", "-"};
    // Then the SEG-Y tools the build holds, by their IDs, and one separator.
    const QStringList tools = KvGeneralFactory::segyInstance().pluginNameList();
    const QList<QAction *> actions = menu->actions();
    // The six fixed entries, one entry per SEG-Y tool, and a closing separator. With n tools that
    // makes 7 + n actions.
    QCOMPARE(actions.size(), expected.size() + tools.size() + 1);
    for (int i = 0; i < tools.size(); ++i)
        QCOMPARE(actions.at(expected.size() + i)->text(), tools.at(i));
    // Tool entries are compared by text, and the fixed ones by object name.
    QCOMPARE(KvMenuEntries::names(menu).mid(0, expected.size()), expected);
    QVERIFY(actions.last()->isSeparator());
    // Of the fixed entries, only three are visible, so the fourth visible text is the separator.
    QCOMPARE(visibleTexts(menu).mid(0, 4),
             (QStringList{"Define Trace Header", "Display Setting", "View SEGY", "-"}));
}

void TestKvSegyModule::enabledOnlyWithAProject()
{
    QMenu *menu = segyModule()->menu();
    // True when the menu, its menu-bar action and every visible entry all match enabled. Hidden
    // entries must stay disabled in both states.
    const auto allEnabled = [menu](bool enabled) {
        if (menu->isEnabled() != enabled || menu->menuAction()->isEnabled() != enabled)
            return false;
        // Qt keeps a hidden action disabled.
        for (const QAction *entry : menu->actions()) {
            if (entry->isEnabled() != (enabled && entry->isVisible()))
                return false;
        }
        return true;
    };
    QVERIFY(allEnabled(false));
    openProject(QStringLiteral("A"));
    QVERIFY(allEnabled(true));
    KvProjectManager::instance().closeProject();
    QVERIFY(allEnabled(false));
}

void TestKvSegyModule::gadgetButtonsByKey()
{
    auto *gadget = m_window->findChild<KvMainGadget *>();
    QVERIFY(gadget);
    auto *layout = gadget->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QStringList buttons;
    // Collects the object names of the tool buttons' default actions in layout order, skipping
    // layout items that are not tool buttons.
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget()))
            buttons << button->defaultAction()->objectName();
    }
    // "View SEGY" (10) and "Display Setting" (20) lead; "Define Trace Header" has no key.
    QCOMPARE(buttons.mid(0, 2),
             (QStringList{"actionView_SEGY", "actionDisplay_Parameters"}));
    QVERIFY(!buttons.contains(QStringLiteral("actionDefine_Trace_Header")));
}

void TestKvSegyModule::dialogJoinsTheMainWindow()
{
    openProject(QStringLiteral("B"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The first menu entry is Define Trace Header, as menuEntriesInOrder checks.
    QAction *define = segyModule()->menu()->actions().first();
    QString shown;
    QWidget *parent = nullptr;
    // The dialog's title and parent are read inside onModal's callback while the modal dialog is
    // open.
    const bool seen = Support::onModal([define] { define->trigger(); },
                                       [&shown, &parent](QWidget *modal) {
                                           shown = modal->windowTitle();
                                           parent = modal->parentWidget();
                                       });
    QVERIFY(seen);
    QCOMPARE(shown, QStringLiteral("Define Trace Header"));
    // Inside the full program, the module parents this dialog to the main window.
    QCOMPARE(parent, m_window.get());
    m_window->hide();
}

void TestKvSegyModule::languageSwitch()
{
    QMenu *menu = segyModule()->menu();
    // The entry count before switching shows that the tools are rebuilt in place rather than added
    // a second time.
    const int size = menu->actions().size();
    m_window->findChild<QAction *>(QStringLiteral("actionChinese"))->trigger();
    // Language changes arrive as posted events. Sending them now applies the new texts before the
    // menu is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QStringList chinese = visibleTexts(menu).mid(0, 3);
    const QString name = segyModule()->name();
    m_window->findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    // The comparisons run only after English is restored, so a failed check does not leave later
    // tests in Chinese.
    QCOMPARE(chinese, (QStringList{"定义道头", "显示设置", "查看SEGY"}));
    QCOMPARE(name, QStringLiteral("SEGY"));
    QCOMPARE(visibleTexts(menu).mid(0, 3),
             (QStringList{"Define Trace Header", "Display Setting", "View SEGY"}));
    // The tools were made again in their places; the first fill's separator moved up.
    QCOMPARE(menu->actions().size(), size);
}

void TestKvSegyModule::viewSegyOpensASubWindow()
{
    openProject(QStringLiteral("View"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QString segy = prepareSegy(QStringLiteral("shot10.sgy"));
    QVERIFY(!segy.isEmpty());
    // Records each progress dialog shown while it exists.
    KvProgressWatcher watcher;

    viewSegyAction()->trigger();

    // Asked over the main window; the missing index was built under a progress dialog there.
    QCOMPARE(m_dialogs->requests().size(), 1);
    QCOMPARE(m_dialogs->last().parent, m_window.get());
    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(watcher.shown().first().parent, m_window.get());
    // A built index has 16 bytes per trace, so 768 bytes mean the written gather had 48 traces.
    QCOMPARE(QFileInfo(segy + QStringLiteral(".index")).size(), qint64(16 * 48));
    const QList<QMdiSubWindow *> windows = area()->subWindowList();
    QCOMPARE(windows.size(), 1);
    // The same title names the sub-window and the view's task.
    const QString title = QStringLiteral("ViewSegy: ") + segy;
    QCOMPARE(windows.first()->windowTitle(), title);
    QVERIFY(windows.first()->isMaximized());
    auto *view = qobject_cast<KvAbstractViewController *>(windows.first()->widget());
    QVERIFY(view);
    QCOMPARE(view->property("SegyFile").toString(), segy);
    QCOMPARE(area()->activeViewController(), view);
    // The view's delegate job is registered with the task manager, exactly once under the view's
    // title.
    QVERIFY(KvTaskManager::instance().taskList().contains(view->delegateJob()));
    QCOMPARE(taskNames().count(title), 1);
    QVERIFY(isLocked(segy));
    QVERIFY(m_boxes->requests().isEmpty());
    // A screenshot of the window is saved as a test artifact, and the save must succeed.
    QVERIFY(m_window->grab().save(Support::artifact(QStringLiteral("segy_module_view.png"))));

    // The same file again: refused, with no second window and no second task.
    viewSegyAction()->trigger();
    // The refusal comes from the lock that the first view still holds.
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("The SEGY file has been opened!"));
    QCOMPARE(area()->subWindowList().size(), 1);
    QCOMPARE(taskNames().count(title), 1);
    QVERIFY(isLocked(segy));
}

void TestKvSegyModule::closedSubWindowFreesTheFile()
{
    openProject(QStringLiteral("Close"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QString segy = prepareSegy(QStringLiteral("shot11.sgy"));
    QVERIFY(!segy.isEmpty());
    viewSegyAction()->trigger();
    QCOMPARE(area()->subWindowList().size(), 1);
    QPointer<QMdiSubWindow> window = area()->subWindowList().first();
    QPointer<QWidget> view = window->widget();

    // Closed as its title bar's button closes it: the frame goes, and the view with it.
    QVERIFY(window->close());
    // Deletions are deferred, and flushing them here lets the QPointers show that both the frame
    // and the view are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QVERIFY(!view);
    QVERIFY(area()->subWindowList().isEmpty());
    QVERIFY(!isLocked(segy));
    // No task under this view's title remains.
    QCOMPARE(taskNames().count(QStringLiteral("ViewSegy: ") + segy), 0);

    // Free again: the kept index is used, without a progress dialog.
    KvProgressWatcher watcher;
    viewSegyAction()->trigger();
    QVERIFY(m_boxes->requests().isEmpty());
    QVERIFY(watcher.shown().isEmpty());
    QCOMPARE(area()->subWindowList().size(), 1);
    QVERIFY(isLocked(segy));
    // Closing the project takes the window and gives the file back.
    KvProjectManager::instance().closeProject();
    // The project's windows are deleted later, so deferred deletions are flushed before the area
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(area()->subWindowList().isEmpty());
    QVERIFY(!isLocked(segy));
}

void TestKvSegyModule::cancelledIndexLeavesNoView()
{
    openProject(QStringLiteral("Cancel"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QString segy = prepareSegy(QStringLiteral("shot12.sgy"));
    QVERIFY(!segy.isEmpty());
    // Task count before the trigger, to show that a cancelled index adds no task.
    const int tasks = KvTaskManager::instance().taskList().size();
    KvProgressWatcher watcher;
    // Cancels the progress dialog as soon as it reports its first value, which stops the index
    // build.
    watcher.cancelOnFirstValue(true);
    // A view is announced through aboutToAddWorkspace, and none may be announced here.
    QSignalSpy views(&KvProjectManager::instance(), &KvProjectManager::aboutToAddWorkspace);

    viewSegyAction()->trigger();

    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(views.count(), 0);
    QVERIFY(area()->subWindowList().isEmpty());
    QCOMPARE(KvTaskManager::instance().taskList().size(), tasks);
    QVERIFY(!isLocked(segy));
    // A cancelled build leaves no partial index file behind.
    QVERIFY(!QFile::exists(segy + QStringLiteral(".index")));
    QVERIFY(m_boxes->requests().isEmpty());
}

KV_TEST_MAIN(TestKvSegyModule)
#include "TestKvSegyModule.moc"
