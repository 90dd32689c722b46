#include "KvGeneralFactory.h"
#include "KvMainGadget.h"
#include "KvMessageBoxRecorder.h"
#include "KvModuleFactory.h"
#include "KvModulePlugin.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

// The built module, loaded by the main window from the build's plugin folder (this suite's
// program folder links to it), as the program loads it.

namespace {

QStringList entries(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

QStringList visibleTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

QStringList titles(const QMenuBar *bar)
{
    QStringList names;
    for (const QAction *action : bar->actions())
        names << action->text();
    return names;
}

const KvModulePlugin *segyModule()
{
    return KvModuleFactory::instance().findPluginByID(0);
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

private:
    void openProject(const QString &name);

    QTemporaryDir m_folder;
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvQuillon> m_window;
};

void TestKvSegyModule::initTestCase()
{
    QVERIFY(m_folder.isValid());
    Support::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_window = std::make_unique<KvQuillon>();
}

void TestKvSegyModule::cleanupTestCase()
{
    m_window.reset();
    KvTestDatabase::endSession();
    m_boxes.reset();
    m_database.reset();
}

void TestKvSegyModule::cleanup()
{
    KvProjectManager::instance().closeProject();
}

void TestKvSegyModule::openProject(const QString &name)
{
    KvProjectDefine project = KvTestDatabase::project(m_database->addProject(1, name), 1, name);
    project.data_path = m_folder.path();
    KvProjectManager::instance().openProject(project);
}

void TestKvSegyModule::loadedFromTheBuildsPluginFolder()
{
    const KvModulePlugin *module = segyModule();
    QVERIFY(module);
    QCOMPARE(QLatin1String(module->metaObject()->className()), QLatin1String("KvSegyModule"));
    QCOMPARE(module->name(), QStringLiteral("SEGY"));
    QCOMPARE(module->moduleID(), 0);
    QVERIFY(!module->toolBarGadget());
    std::unique_ptr<QLibrary> library(
        KvModuleFactory::instance().findLibraryByClassName(QStringLiteral("KvSegyModule")));
    QVERIFY(library);
    const QString built = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/plugins/modules");
    QCOMPARE(QFileInfo(library->fileName()).canonicalPath(), QDir(built).canonicalPath());
}

void TestKvSegyModule::menuBetweenFileAndTools()
{
    const QStringList bar = titles(m_window->menuBar());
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
    QCOMPARE(actions.size(), expected.size() + tools.size() + 1);
    for (int i = 0; i < tools.size(); ++i)
        QCOMPARE(actions.at(expected.size() + i)->text(), tools.at(i));
    QCOMPARE(entries(menu).mid(0, expected.size()), expected);
    QVERIFY(actions.last()->isSeparator());
    QCOMPARE(visibleTexts(menu).mid(0, 4),
             (QStringList{"Define Trace Header", "Display Setting", "View SEGY", "-"}));
}

void TestKvSegyModule::enabledOnlyWithAProject()
{
    QMenu *menu = segyModule()->menu();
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
    QAction *define = segyModule()->menu()->actions().first();
    QString shown;
    QWidget *parent = nullptr;
    const bool seen = Support::onModal([define] { define->trigger(); },
                                       [&shown, &parent](QWidget *modal) {
                                           shown = modal->windowTitle();
                                           parent = modal->parentWidget();
                                       });
    QVERIFY(seen);
    QCOMPARE(shown, QStringLiteral("Define Trace Header"));
    QCOMPARE(parent, m_window.get());
    m_window->hide();
}

void TestKvSegyModule::languageSwitch()
{
    QMenu *menu = segyModule()->menu();
    const int size = menu->actions().size();
    m_window->findChild<QAction *>(QStringLiteral("actionChinese"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QStringList chinese = visibleTexts(menu).mid(0, 3);
    const QString name = segyModule()->name();
    m_window->findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(chinese, (QStringList{"定义道头", "显示设置", "查看SEGY"}));
    QCOMPARE(name, QStringLiteral("SEGY"));
    QCOMPARE(visibleTexts(menu).mid(0, 3),
             (QStringList{"Define Trace Header", "Display Setting", "View SEGY"}));
    // The tools were made again in their places; the first fill's separator moved up.
    QCOMPARE(menu->actions().size(), size);
}

KV_TEST_MAIN(TestKvSegyModule)
#include "TestKvSegyModule.moc"
