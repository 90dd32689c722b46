#include "KvConsole.h"
#include "KvGeneralFactory.h"
#include "KvGeneralPlugin.h"
#include "KvMainGadget.h"
#include "KvMenuEntries.h"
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
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

// The main window's side of the plugins, with the test plugins of this program folder:
// modules SEGY (0, gadget, keys 10 and 20), Pick (1, no gadget) and Edit (3, gadget, key
// 50); extensions Pick Writer (0, needs a project, key 105), Pick Stamp (1, key 90) and
// Journal View (3, no key); the SEG-Y page's Export (0, key 35) and Summary (4) from the
// parent's plugin folder, the pick page's Convert (0), no edit page tools.

namespace {

//! The tool bar's entries: the widget's object name, "-" for a separator.
QStringList toolBarEntries(QToolBar *bar)
{
    QStringList names;
    for (QAction *action : bar->actions()) {
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (QWidget *widget = bar->widgetForAction(action);
                 widget && !widget->objectName().isEmpty())
            names << widget->objectName();
        else
            names << action->objectName();
    }
    return names;
}

//! The main gadget's buttons, in the layout's order: the keys of their actions.
QList<int> gadgetKeys(const KvMainGadget *gadget)
{
    QList<int> keys;
    auto *layout = gadget->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget()))
            keys << button->defaultAction()->data().toInt();
    }
    return keys;
}

QStringList consoleLines()
{
    QCoreApplication::processEvents();
    auto *text = qobject_cast<QTextEdit *>(KvConsole::instance()->widget());
    return text ? text->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

QStringList importLines()
{
    return consoleLines().filter(QStringLiteral("Import "));
}

const KvModulePlugin *module(int id)
{
    return KvModuleFactory::instance().findPluginByID(id);
}

} // namespace

class TestKvQuillonPrivate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // One window, in this order: the module pages are filled once per process, and the
    // gadgets go with the window.
    void consoleImportLines();
    void menuBarOrder();
    void moduleMenusFilledByTheirPages();
    void toolsMenu();
    void toolBar();
    void gadgetButtons();
    void projectBoundActions();
    void extensionActionRunsItsPlugin();
    void languageSwitchedTwice();
    void gadgetsReset();
    void pictures();
    void gadgetsGoWithTheWindow();

private:
    template <typename T = QAction>
    T *find(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    //! An entry of the Tools menu; the extension actions are nobody's children.
    QAction *tool(const char *name) const
    {
        for (QAction *action : find<QMenu>("menuTool")->actions()) {
            if (action->objectName() == QLatin1String(name))
                return action;
        }
        return nullptr;
    }
    KvMainGadget *mainGadget() const { return m_window->findChild<KvMainGadget *>(); }
    void openProject(const QString &name);
    void choose(const char *language);

    QTemporaryDir m_folder;
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvQuillon> m_window;
};

void TestKvQuillonPrivate::initTestCase()
{
    QVERIFY(m_folder.isValid());
    Support::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_window = std::make_unique<KvQuillon>();
}

void TestKvQuillonPrivate::cleanupTestCase()
{
    m_window.reset();
    KvTestDatabase::endSession();
    m_boxes.reset();
    m_database.reset();
}

void TestKvQuillonPrivate::cleanup()
{
    KvProjectManager::instance().closeProject();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TestKvQuillonPrivate::openProject(const QString &name)
{
    KvProjectDefine project = KvTestDatabase::project(m_database->addProject(1, name), 1, name);
    project.data_path = m_folder.path();
    KvProjectManager::instance().openProject(project);
}

void TestKvQuillonPrivate::choose(const char *language)
{
    find(language)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TestKvQuillonPrivate::consoleImportLines()
{
    // Modules in menu order, then the extensions in the Tools menu's order.
    QCOMPARE(importLines(), (QStringList{"Import module [SEGY] successfully.",
                                         "Import module [Pick] successfully.",
                                         "Import module [Edit] successfully.",
                                         "Import extension [Pick Writer] successfully.",
                                         "Import extension [Pick Stamp] successfully.",
                                         "Import extension [Journal View] successfully."}));
}

void TestKvQuillonPrivate::menuBarOrder()
{
    QCOMPARE(KvMenuEntries::texts(m_window->menuBar()),
             (QStringList{"&File", "SEGY", "Pick", "Edit", "&Tools", "&Window", "&Help"}));
    // The menus stay their modules'.
    QCOMPARE(m_window->menuBar()->actions().at(1)->menu(), module(0)->menu());
    QVERIFY(!m_window->isAncestorOf(module(0)->menu()));
}

void TestKvQuillonPrivate::moduleMenusFilledByTheirPages()
{
    QCOMPARE(KvMenuEntries::names(module(0)->menu()),
             (QStringList{"KvTestModuleSegyAction10", "KvTestModuleSegyAction20",
                          "KvTestToolExport", "KvTestToolSummary", "-"}));
    QCOMPARE(KvMenuEntries::names(module(1)->menu()), (QStringList{"KvTestToolConvert", "-"}));
    QCOMPARE(KvMenuEntries::names(module(3)->menu()),
             (QStringList{"KvTestModuleEditAction50", "-"}));
}

void TestKvQuillonPrivate::toolsMenu()
{
    QCOMPARE(KvMenuEntries::names(find<QMenu>("menuTool")),
             (QStringList{"KvTestToolWriter", "KvTestToolStamp", "KvTestToolJournal", "-",
                          "actionExplorer", "actionExport_to_Image", "-", "menu_Language",
                          "-"}));
    // The window owns its extension actions; the plugins make them without parent.
    QVERIFY(!tool("KvTestToolWriter")->parent());
}

void TestKvQuillonPrivate::toolBar()
{
    // Pick has no gadget, so it adds no separator either.
    QCOMPARE(toolBarEntries(find<QToolBar>("mainToolBar")),
             (QStringList{"KvMainGadget", "-", "KvTestModuleSegyGadget", "-",
                          "KvTestModuleEditGadget", "-", "spacer", "KvMainBillBoard"}));
    QCOMPARE(mainGadget()->parentWidget(), find<QToolBar>("mainToolBar"));
}

void TestKvQuillonPrivate::gadgetButtons()
{
    // Every keyed action of the menus, module pages' tools included, by key; Snapshot and
    // Pick Stamp share 90.
    QCOMPARE(gadgetKeys(mainGadget()), (QList<int>{10, 20, 35, 50, 90, 90, 105, 110}));
    const QList<QToolButton *> buttons = mainGadget()->findChildren<QToolButton *>();
    QStringList at90;
    for (const QToolButton *button : buttons) {
        if (button->defaultAction()->data().toInt() == 90)
            at90 << button->defaultAction()->objectName();
    }
    at90.sort();
    QCOMPARE(at90, (QStringList{"KvTestToolStamp", "actionExport_to_Image"}));
    QCOMPARE(find("actionExplorer")->data(), QVariant(110));
}

void TestKvQuillonPrivate::projectBoundActions()
{
    QAction *writer = tool("KvTestToolWriter");
    QAction *stamp = tool("KvTestToolStamp");
    QMenu *segy = module(0)->menu();
    QVERIFY(!writer->isEnabled());
    QVERIFY(stamp->isEnabled());
    QVERIFY(tool("KvTestToolJournal")->isEnabled());
    QVERIFY(!segy->isEnabled());
    QVERIFY(!segy->actions().first()->isEnabled());

    openProject(QStringLiteral("A"));
    QVERIFY(writer->isEnabled());
    QVERIFY(segy->isEnabled());
    for (const QAction *action : segy->actions())
        QVERIFY(action->isEnabled());

    KvProjectManager::instance().closeProject();
    QVERIFY(!writer->isEnabled());
    QVERIFY(stamp->isEnabled());
    QVERIFY(!segy->isEnabled());
}

void TestKvQuillonPrivate::extensionActionRunsItsPlugin()
{
    const KvGeneralPlugin *journal = KvGeneralFactory::instance().findPluginByID(3);
    const int runs = journal->property("runs").toInt();
    tool("KvTestToolJournal")->trigger();
    QCOMPARE(journal->property("runs").toInt(), runs + 1);
}

void TestKvQuillonPrivate::languageSwitchedTwice()
{
    const QStringList before = KvMenuEntries::names(find<QMenu>("menuTool"));
    QPointer<QAction> oldWriter = tool("KvTestToolWriter");
    QPointer<QAction> oldExport = module(0)->menu()->actions().at(2);
    const int imports = importLines().size();

    choose("actionChinese");
    QCOMPARE(find<QMenu>("menuTool")->title(), QStringLiteral("工具(&T)"));
    choose("actionEnglish");

    // New actions in the same places, one separator below them.
    QVERIFY(!oldWriter);
    QCOMPARE(KvMenuEntries::names(find<QMenu>("menuTool")), before);
    QCOMPARE(KvMenuEntries::texts(m_window->menuBar()),
             (QStringList{"&File", "SEGY", "Pick", "Edit", "&Tools", "&Window", "&Help"}));
    QVERIFY(!tool("KvTestToolWriter")->isEnabled());
    QCOMPARE(importLines().size(), imports);

    // The pages made their tools again, after the separator of their first fill.
    QVERIFY(!oldExport);
    QCOMPARE(KvMenuEntries::names(module(0)->menu()),
             (QStringList{"KvTestModuleSegyAction10", "KvTestModuleSegyAction20", "-",
                          "KvTestToolExport", "KvTestToolSummary"}));
    QVERIFY(!module(0)->menu()->isEnabled());
    QVERIFY(!module(0)->menu()->actions().last()->isEnabled());
    QCOMPARE(gadgetKeys(mainGadget()), (QList<int>{10, 20, 35, 50, 90, 90, 105, 110}));
    QCOMPARE(mainGadget()->findChildren<QToolButton *>().size(), 8);
}

void TestKvQuillonPrivate::gadgetsReset()
{
    QWidget *segy = module(0)->toolBarGadget();
    QWidget *edit = module(3)->toolBarGadget();
    QVERIFY(!module(1)->toolBarGadget());
    // Once while the window was built.
    QCOMPARE(segy->property("resets").toInt(), 1);
    QCOMPARE(edit->property("resets").toInt(), 1);
    m_window->populate(nullptr);
    QCOMPARE(segy->property("resets").toInt(), 2);
    QCOMPARE(edit->property("resets").toInt(), 2);
}

void TestKvQuillonPrivate::pictures()
{
    m_window->resize(1000, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The menu bar, the gadget's button grid and the module gadgets; then the Tools menu.
    QVERIFY(m_window->grab().save(Support::artifact(QStringLiteral("KvQuillon_plugins.png"))));
    QMenu *tools = find<QMenu>("menuTool");
    tools->adjustSize();
    QVERIFY(tools->grab().save(Support::artifact(QStringLiteral("KvQuillon_tools.png"))));
}

void TestKvQuillonPrivate::gadgetsGoWithTheWindow()
{
    QPointer<QWidget> segy = module(0)->toolBarGadget();
    QVERIFY(segy);
    // Every module hears of it first, with or without a gadget.
    m_window.reset();
    QVERIFY(!segy);
    for (int id : {0, 1, 3}) {
        QCOMPARE(module(id)->property("detaches").toInt(), 1);
        QVERIFY(!module(id)->toolBarGadget());
    }
    // The menus stay with their modules.
    QVERIFY(module(0)->menu());

    m_window = std::make_unique<KvQuillon>();
    QCOMPARE(toolBarEntries(find<QToolBar>("mainToolBar")),
             (QStringList{"KvMainGadget", "-", "spacer", "KvMainBillBoard"}));
    QCOMPARE(KvMenuEntries::texts(m_window->menuBar()),
             (QStringList{"&File", "SEGY", "Pick", "Edit", "&Tools", "&Window", "&Help"}));
}

KV_TEST_MAIN(TestKvQuillonPrivate)
#include "TestKvQuillonPrivate.moc"
