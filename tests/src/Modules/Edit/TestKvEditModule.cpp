/*
 * Loads the edit module plugin into a real KvQuillon main window and checks how it is placed:
 * where its menu sits in the menu bar, which entries it shows, where its gadget sits in the tool
 * bar, that none of its page's actions land on the main gadget, and that the gadget goes away with
 * the window. One database, login and window are shared by the whole case from initTestCase, so
 * the slots depend on their declaration order, and the last one destroys the window.
 */
#include "KvMainGadget.h"
#include "KvModuleFactory.h"
#include "KvModulePlugin.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "KvTestRegistry.h"

// The built module, loaded by the real main window from the build's plugin folder (this
// suite's program folder links to it), as the program loads it.

namespace {

// Looks the plugin up by ID 3 on every call; gives null if no such plugin was loaded.
const KvModulePlugin *editModule()
{
    return KvModuleFactory::instance().findPluginByID(3);
}

} // namespace

class TestKvEditModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadedFromTheBuildsPluginFolder();
    void menuAfterSegyBeforeTools();
    void visibleEntriesInOrder();
    void gadgetInTheToolBar();
    void noPageActionOnTheMainGadget();
    //! Last: it destroys the window.
    void windowGoneLeavesTheGadgetDetached();

private:
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvQuillon> m_window;
};

// The login and shared memory are set up before the window is built, so plugins load with them in
// place.
void TestKvEditModule::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    KvSharedMemory::init();
    m_window = std::make_unique<KvQuillon>();
}

// Reverse of initTestCase; the window may already be gone after the last slot.
void TestKvEditModule::cleanupTestCase()
{
    m_window.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    m_database.reset();
}

void TestKvEditModule::loadedFromTheBuildsPluginFolder()
{
    const KvModulePlugin *module = editModule();
    QVERIFY(module);
    QCOMPARE(QLatin1String(module->metaObject()->className()), QLatin1String("KvEditModule"));
    QCOMPARE(module->name(), QStringLiteral("Edit"));
    // The plugin keeps its classes to itself: known by name only.
    QCOMPARE(QLatin1String(module->toolBarGadget()->metaObject()->className()),
             QLatin1String("KvEditGadget"));
    std::unique_ptr<QLibrary> library(
        KvModuleFactory::instance().findLibraryByClassName(QStringLiteral("KvEditModule")));
    QVERIFY(library);
    const QString built = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/plugins/modules");
    // Canonical paths resolve the program folder's link, so the library must come from
    // KV_BIN_DIR/plugins/modules itself.
    QCOMPARE(QFileInfo(library->fileName()).canonicalPath(), QDir(built).canonicalPath());
}

void TestKvEditModule::menuAfterSegyBeforeTools()
{
    QStringList bar;
    for (const QAction *action : m_window->menuBar()->actions())
        bar << action->text();
    const int edit = bar.indexOf(QStringLiteral("&Edit"));
    QVERIFY2(edit > bar.indexOf(QStringLiteral("SE&GY")), qPrintable(bar.join(' ')));
    // Without this check a missing SEGY menu (index -1) would let the first comparison pass
    // whenever Edit exists.
    QVERIFY(bar.indexOf(QStringLiteral("SE&GY")) >= 0);
    QVERIFY(edit < bar.indexOf(QStringLiteral("&Tools")));
    QCOMPARE(m_window->menuBar()->actions().at(edit)->menu(), editModule()->menu());
}

void TestKvEditModule::visibleEntriesInOrder()
{
    QStringList shown;
    // Hidden actions are skipped and separators are listed as "-".
    for (const QAction *action : editModule()->menu()->actions()) {
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // The build's one tool of "modules/edit" comes before the separator the page adds.
    QCOMPARE(shown, (QStringList{"Edit FB", "-", "Save FB", "Save FB As...", "-", "Pick Table",
                                 "-"}));
}

void TestKvEditModule::gadgetInTheToolBar()
{
    QWidget *gadget = editModule()->toolBarGadget();
    auto *bar = qobject_cast<QToolBar *>(gadget->parentWidget());
    QVERIFY(bar);
    const QList<QAction *> items = bar->actions();
    int index = -1;
    // The last button showing the gadget is kept; it must not be first, and the item before it
    // must be a separator.
    for (int i = 0; i < items.size(); ++i) {
        if (bar->widgetForAction(items.at(i)) == gadget)
            index = i;
    }
    QVERIFY(index > 0);
    QVERIFY(items.at(index - 1)->isSeparator());
}

void TestKvEditModule::noPageActionOnTheMainGadget()
{
    auto *gadget = m_window->findChild<KvMainGadget *>();
    QVERIFY(gadget);
    QWidget *page = editModule()->menu()->parentWidget();
    // Actions parented to the menu's parent widget belong to the page; none may be the default
    // action of a main-gadget tool button.
    for (const QToolButton *button : gadget->findChildren<QToolButton *>()) {
        if (QAction *action = button->defaultAction())
            QVERIFY2(action->parent() != page, qPrintable(action->objectName()));
    }
}

void TestKvEditModule::windowGoneLeavesTheGadgetDetached()
{
    // The QPointer becomes null once the gadget is destroyed with the window, and the module then
    // reports no tool-bar gadget.
    QPointer<QWidget> gadget = editModule()->toolBarGadget();
    QVERIFY(gadget);
    m_window.reset();
    QVERIFY(!editModule()->toolBarGadget());
    QVERIFY(!gadget);
}

KV_TEST_MAIN(TestKvEditModule)
#include "TestKvEditModule.moc"
