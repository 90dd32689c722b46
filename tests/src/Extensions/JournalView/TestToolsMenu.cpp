/*
 * Checks the Tools menu and the tool-bar gadget of the main window that one KvPickModuleCase
 * builds for all tests over the build's plugins. The menu is found by its object name and its
 * entries by their exact text. The tests follow which entries are enabled while a project is
 * opened and then closed. They read the gadget's tool buttons from its grid layout in layout
 * order, each with its action's text and the integer stored in the action's data.
 */
#include "KvMainGadget.h"
#include "KvMenuEntries.h"
#include "KvPickModuleCase.h"
#include "KvQuillon.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "KvTestRegistry.h"

// The Tools menu and the tool-bar gadget of the real main window over the build's plugin
// folder.

namespace {

QMenu *toolsMenu(KvQuillon *window)
{
    return window->findChild<QMenu *>(QStringLiteral("menuTool"));
}

// Returns the first top-level action of the Tools menu whose text matches exactly, or null when
// there is none; submenus are not searched.
QAction *entry(KvQuillon *window, const QString &text)
{
    for (QAction *action : toolsMenu(window)->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestToolsMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void extensionsFirstInIdOrder();
    void journalViewOnlyWithAProject();
    void gadgetShowsTheWritersAt105And125();

private:
    std::unique_ptr<KvPickModuleCase> m_case;
};

// One case, and so one main window, serves every test; cleanupTestCase releases it after the last
// one.
void TestToolsMenu::initTestCase()
{
    m_case = std::make_unique<KvPickModuleCase>();
    QVERIFY(m_case->isReady());
}

void TestToolsMenu::cleanupTestCase()
{
    m_case.reset();
}

void TestToolsMenu::extensionsFirstInIdOrder()
{
    const QStringList entries = KvMenuEntries::texts(toolsMenu(m_case->window()));
    // The first five texts must be exactly these, in this order; later entries are not checked.
    QCOMPARE(entries.mid(0, 5),
             (QStringList{"Pick Writer to Text", "Pick Writer to SEGY Header",
                          "Offset-FB ScatterView", "Journal View", "-"}));
}

// Pick Writer to Text is enabled with or without a project. Journal View and Pick Writer to SEGY
// Header are enabled only while a project is open and turn off again when it closes.
void TestToolsMenu::journalViewOnlyWithAProject()
{
    QAction *journal = entry(m_case->window(), QStringLiteral("Journal View"));
    QAction *writer = entry(m_case->window(), QStringLiteral("Pick Writer to Text"));
    QAction *stamp = entry(m_case->window(), QStringLiteral("Pick Writer to SEGY Header"));
    QVERIFY(journal && writer && stamp);
    QVERIFY(!journal->isEnabled());
    QVERIFY(!stamp->isEnabled());
    QVERIFY(writer->isEnabled());
    m_case->openProject(QStringLiteral("Tools"));
    QVERIFY(journal->isEnabled());
    QVERIFY(stamp->isEnabled());
    QVERIFY(writer->isEnabled());
    KvPickModuleCase::closeProject();
    QVERIFY(!journal->isEnabled());
    QVERIFY(!stamp->isEnabled());
}

void TestToolsMenu::gadgetShowsTheWritersAt105And125()
{
    auto *gadget = m_case->window()->findChild<KvMainGadget *>();
    QVERIFY(gadget);
    auto *layout = gadget->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(layout);
    QStringList texts;
    QList<int> keys;
    QList<QToolButton *> buttons;
    // Only tool buttons among the layout items count; each key is the default action's data
    // converted to int.
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget())) {
            buttons << button;
            texts << button->defaultAction()->text();
            keys << button->defaultAction()->data().toInt();
        }
    }
    const int writer = texts.indexOf(QStringLiteral("Pick Writer to Text"));
    QVERIFY2(writer >= 0, qPrintable(texts.join('|')));
    QCOMPARE(keys.at(writer), 105);
    const int stamp = texts.indexOf(QStringLiteral("Pick Writer to SEGY Header"));
    QVERIFY2(stamp >= 0, qPrintable(texts.join('|')));
    QCOMPARE(keys.at(stamp), 125);
    // No project is open here: the button follows its action.
    QVERIFY(!buttons.at(stamp)->isEnabled());
    // The keys must already be in ascending order as the layout holds them, and Journal View must
    // have no button at all.
    QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    QVERIFY(!texts.contains(QStringLiteral("Journal View")));
}

KV_TEST_MAIN(TestToolsMenu)
#include "TestToolsMenu.moc"
