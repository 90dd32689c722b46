/*
 * Tests how a module page fills its menu with plugin actions and follows the project's open and
 * closed state. Each test gets a fresh menu holding one action owned by the module ("own"), and it
 * starts and ends with the project closed. KvProjectManager's init acts as the first announcement.
 * That announcement fills the menu once: the plugin actions, then a separator. The menu and all
 * its entries are disabled while no project is open. Language changes replace only the plugin
 * actions, and destroying the page removes only those actions.
 */
#include "KvModuleWidget.h"
#include "KvMenuEntries.h"
#include "KvProjectManager.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

//! A page over a menu that the test owns, with one action of the module's own; each
//! rebuild makes \a tools new plugin actions, named by round and index.
class KvTestPage : public KvModuleWidget
{
    Q_OBJECT

public:
    // The menu belongs to the test and not to the page. A null menu makes a page that ignores
    // projects.
    KvTestPage(QMenu *menu, int tools)
        : m_menu(menu)
        , m_tools(tools)
    {
    }

    QMenu *menu() const override { return m_menu; }
    QList<QAction *> pluginActions() const override
    {
        // The round number goes into each action's text, so the menu shows which rebuild made an
        // entry, for example "tool 2.1".
        ++rounds;
        QList<QAction *> actions;
        for (int i = 0; i < m_tools; ++i)
            actions << new QAction(QStringLiteral("tool %1.%2").arg(rounds).arg(i));
        return actions;
    }

    mutable int rounds = 0;

private:
    QMenu *m_menu;
    int m_tools;
};

//! The enabled state of the menu, then of each entry.
QList<bool> states(const QMenu *menu)
{
    // The first element is the menu's own state, so a menu holding n actions gives n + 1 values.
    QList<bool> enabled{menu->isEnabled()};
    for (const QAction *action : menu->actions())
        enabled << action->isEnabled();
    return enabled;
}

QList<bool> all(bool value, int count)
{
    // For example, all(false, 5) matches a menu plus four entries: own, two tools and the
    // separator.
    return QVector<bool>(count, value).toList();
}

KvProjectDefine project(const QString &name)
{
    KvProjectDefine define;
    define.id = 7;
    define.user_id = 1;
    define.name = name;
    return define;
}

} // namespace

class TestKvModuleWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void untouchedBeforeAnyProject();
    void firstAnnouncementFillsAndDisables();
    void followsTheProject();
    void filledOnce();
    void emptyFolderStillGetsSeparator();
    void languageChangeWithoutProject();
    void languageChangeWithProject();
    void pageWithoutMenuIgnoresProjects();
    void destructionDeletesOnlyPluginActions();

private:
    std::unique_ptr<QMenu> m_menu;
    QPointer<QAction> m_own;
};

void TestKvModuleWidget::init()
{
    // Closing first means no project is left open from an earlier test.
    KvProjectManager::instance().closeProject();
    m_menu = std::make_unique<QMenu>(QStringLiteral("Module"));
    m_own = m_menu->addAction(QStringLiteral("own"));
}

void TestKvModuleWidget::cleanup()
{
    KvProjectManager::instance().closeProject();
    m_menu.reset();
}

void TestKvModuleWidget::untouchedBeforeAnyProject()
{
    KvTestPage page(m_menu.get(), 2);
    QCOMPARE(page.rounds, 0);
    QCOMPARE(KvMenuEntries::texts(m_menu.get()), QStringList{"own"});
    // Before any announcement, the page changes neither the menu's entries nor their states. Two
    // values stand for the menu and its one entry.
    QCOMPARE(states(m_menu.get()), all(true, 2));
    QVERIFY(!page.parent());
}

void TestKvModuleWidget::firstAnnouncementFillsAndDisables()
{
    KvTestPage page(m_menu.get(), 2);
    KvProjectManager::instance().init();
    QCOMPARE(page.rounds, 1);
    QCOMPARE(KvMenuEntries::texts(m_menu.get()),
             (QStringList{"own", "tool 1.0", "tool 1.1", "-"}));
    // The module's own entries too.
    QCOMPARE(states(m_menu.get()), all(false, 5));
}

void TestKvModuleWidget::followsTheProject()
{
    KvTestPage page(m_menu.get(), 1);
    KvProjectManager::instance().init();
    KvProjectManager::instance().openProject(project(QStringLiteral("A")));
    QCOMPARE(states(m_menu.get()), all(true, 4));

    // An action the module adds later follows as well.
    m_menu->addAction(QStringLiteral("late"));
    KvProjectManager::instance().closeProject();
    QCOMPARE(states(m_menu.get()), all(false, 5));
    KvProjectManager::instance().openProject(project(QStringLiteral("B")));
    QCOMPARE(states(m_menu.get()), all(true, 5));
}

void TestKvModuleWidget::filledOnce()
{
    KvTestPage page(m_menu.get(), 1);
    KvProjectManager::instance().init();
    KvProjectManager::instance().openProject(project(QStringLiteral("A")));
    KvProjectManager::instance().openProject(project(QStringLiteral("B")));
    KvProjectManager::instance().closeProject();
    // Opening and closing projects after the first fill changes only states; it never fills the
    // menu again.
    QCOMPARE(page.rounds, 1);
    QCOMPARE(KvMenuEntries::texts(m_menu.get()), (QStringList{"own", "tool 1.0", "-"}));
}

void TestKvModuleWidget::emptyFolderStillGetsSeparator()
{
    KvTestPage page(m_menu.get(), 0);
    KvProjectManager::instance().init();
    // The separator is added even when the folder has no plugins.
    QCOMPARE(KvMenuEntries::texts(m_menu.get()), (QStringList{"own", "-"}));
    QCOMPARE(states(m_menu.get()), all(false, 3));
}

void TestKvModuleWidget::languageChangeWithoutProject()
{
    KvTestPage page(m_menu.get(), 2);
    KvProjectManager::instance().init();
    QPointer<QAction> old = m_menu->actions().at(1);

    page.changeLanguage();
    // The old plugin action is deleted. The new ones go after the existing separator, with no
    // second separator added.
    QVERIFY(!old);
    // The new actions follow the separator of the first fill; no second separator.
    QCOMPARE(KvMenuEntries::texts(m_menu.get()),
             (QStringList{"own", "-", "tool 2.0", "tool 2.1"}));
    QCOMPARE(states(m_menu.get()), all(false, 5));
}

void TestKvModuleWidget::languageChangeWithProject()
{
    KvTestPage page(m_menu.get(), 1);
    KvProjectManager::instance().init();
    KvProjectManager::instance().openProject(project(QStringLiteral("A")));
    page.changeLanguage();
    page.changeLanguage();
    // Two changes make round 3. Only the newest action remains, and it is enabled because a
    // project is open.
    QCOMPARE(KvMenuEntries::texts(m_menu.get()), (QStringList{"own", "-", "tool 3.0"}));
    QCOMPARE(states(m_menu.get()), all(true, 4));
}

void TestKvModuleWidget::pageWithoutMenuIgnoresProjects()
{
    KvTestPage page(nullptr, 2);
    KvProjectManager::instance().init();
    KvProjectManager::instance().openProject(project(QStringLiteral("A")));
    // With no menu, the page never builds actions, even on announcements and project changes.
    QCOMPARE(page.rounds, 0);
}

void TestKvModuleWidget::destructionDeletesOnlyPluginActions()
{
    auto page = std::make_unique<KvTestPage>(m_menu.get(), 2);
    KvProjectManager::instance().init();
    QPointer<QAction> first = m_menu->actions().at(1);
    QPointer<QAction> second = m_menu->actions().at(2);
    // An action deleted elsewhere is not deleted again.
    delete second.data();

    page.reset();
    QVERIFY(!first);
    QVERIFY(m_own);
    // Only the plugin actions are removed. The own action and the separator stay in the menu.
    QCOMPARE(KvMenuEntries::texts(m_menu.get()), (QStringList{"own", "-"}));
}

KV_TEST_MAIN(TestKvModuleWidget)
#include "TestKvModuleWidget.moc"
