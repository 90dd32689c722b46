/*
 * Tests KvMainGadget, whose outer grid holds an inner grid named "gridLayout". setActions fills
 * that inner grid with one tool button per action. The helper grid() reads the inner grid back as
 * cells, the default action of each button and the number of labels. The tests fix the placement
 * pattern and show that a new call replaces the buttons. An empty list deletes nothing. An action
 * the gadget has shown and a later list leaves out is deleted, which removes it from other menus
 * too. An action deleted elsewhere is tolerated, and clearButtons empties the grid but keeps the
 * list the gadget remembers.
 */
#include "KvMainGadget.h"
#include "KvQuillonTestSupport.h"
#include "KvTranslator.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

#include "KvTestRegistry.h"

namespace {

using Cells = QList<QPair<int, int>>;

//! What the inner grid holds: (row, column) of each item, and the default action of each
//! button, in the layout's order.
struct Grid
{
    // Item positions as (row, column), in the layout's own order.
    Cells cells;
    // One entry per tool button, its default action, in the same order as the cells.
    QList<QAction *> actions;
    // Items that are labels and not buttons.
    int labels = 0;
};

// Returns an empty Grid when the gadget has no inner layout, so a missing layout shows up as a
// mismatch, not a crash.
Grid grid(const KvMainGadget &gadget)
{
    Grid found;
    auto *layout = gadget.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    for (int i = 0; layout && i < layout->count(); ++i) {
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        // Only row and column are kept; the spans are read and dropped.
        layout->getItemPosition(i, &row, &column, &rows, &columns);
        found.cells << qMakePair(row, column);
        QWidget *widget = layout->itemAt(i)->widget();
        if (auto *button = qobject_cast<QToolButton *>(widget))
            found.actions << button->defaultAction();
        else if (qobject_cast<QLabel *>(widget))
            ++found.labels;
    }
    return found;
}

//! Actions that the test owns, unless the gadget deletes them.
QList<QAction *> makeActions(int count, QObject *parent)
{
    QList<QAction *> actions;
    for (int i = 0; i < count; ++i)
        actions << new QAction(QStringLiteral("action %1").arg(i), parent);
    return actions;
}

} // namespace

// QFETCH of a Cells column needs the type registered with the meta-type system.
Q_DECLARE_METATYPE(Cells)

class TestKvMainGadget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void form();
    void buttonGrid_data();
    void buttonGrid();
    void buttons();
    void emptyListDeletesNothing();
    void droppedActionIsDeleted();
    void actionDeletedElsewhere();
    void clearButtonsKeepsTheList();
    void titleTranslated();
};

// titleTranslated switches to Chinese, and the translator is shared, so every test ends in
// English.
void TestKvMainGadget::cleanup()
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvMainGadget::form()
{
    QWidget parent;
    KvMainGadget gadget(&parent);
    QCOMPARE(gadget.parentWidget(), &parent);
    QCOMPARE(gadget.objectName(), QStringLiteral("KvMainGadget"));
    QCOMPARE(gadget.size(), QSize(94, 16));
    QCOMPARE(gadget.windowTitle(), QStringLiteral("Form"));

    auto *outer = qobject_cast<QGridLayout *>(gadget.layout());
    QVERIFY(outer);
    QCOMPARE(outer->objectName(), QStringLiteral("gridLayout_2"));
    QCOMPARE(outer->spacing(), 0);
    QCOMPARE(outer->contentsMargins(), QMargins());
    auto *inner = gadget.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(inner);
    QCOMPARE(outer->itemAtPosition(0, 0)->layout(), inner);
    // The inner grid is empty until setActions runs.
    QCOMPARE(inner->count(), 0);
}

void TestKvMainGadget::buttonGrid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("labels");

    // Column 0 stays empty; a single button keeps the grid two rows high with a label.
    QTest::newRow("one") << 1 << Cells{{0, 1}, {1, 0}} << 1;
    QTest::newRow("two") << 2 << Cells{{0, 1}, {1, 1}} << 0;
    // Item i goes to row i % 2, column 1 + i / 2, so the fifth action, i = 4, lands at (0, 3).
    QTest::newRow("five") << 5 << Cells{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}} << 0;
}

void TestKvMainGadget::buttonGrid()
{
    QFETCH(int, count);
    QFETCH(Cells, cells);
    QFETCH(int, labels);

    QObject owner;
    const QList<QAction *> actions = makeActions(count, &owner);
    KvMainGadget gadget;
    // setActions reports success with true.
    QVERIFY(gadget.setActions(actions));
    const Grid found = grid(gadget);
    QCOMPARE(found.cells, cells);
    QCOMPARE(found.actions, actions);
    QCOMPARE(found.labels, labels);

    // A second call replaces the buttons instead of adding to them.
    QVERIFY(gadget.setActions(actions));
    QCOMPARE(grid(gadget).cells, cells);
}

void TestKvMainGadget::buttons()
{
    QObject owner;
    KvMainGadget gadget;
    gadget.setActions(makeActions(3, &owner));
    // findChildren counts every tool button under the gadget, so exactly 3 also shows that no
    // stray buttons remain.
    const QList<QToolButton *> buttons = gadget.findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 3);
    for (const QToolButton *button : buttons) {
        QVERIFY(button->autoRaise());
        QCOMPARE(button->minimumSize(), QSize(32, 32));
        QCOMPARE(button->maximumSize(), QSize(32, 32));
        QCOMPARE(button->iconSize(), QSize(24, 24));
        QCOMPARE(button->text(), button->defaultAction()->text());
    }
}

void TestKvMainGadget::emptyListDeletesNothing()
{
    QObject owner;
    const QList<QAction *> actions = makeActions(3, &owner);
    QPointer<QAction> first = actions.first();
    KvMainGadget gadget;
    gadget.setActions(actions);

    // The empty call returns true and clears the grid, but deletes none of the 3 actions.
    QVERIFY(gadget.setActions({}));
    QCOMPARE(grid(gadget).cells, Cells());
    QVERIFY(first);
    QCOMPARE(owner.children().size(), 3);
    // The empty call forgot nothing either: dropping an action later still deletes it.
    gadget.setActions(actions.mid(1));
    // The first action was remembered from the first call and is left out now, so it is deleted.
    QVERIFY(!first);
}

void TestKvMainGadget::droppedActionIsDeleted()
{
    QObject owner;
    const QList<QAction *> actions = makeActions(3, &owner);
    QMenu menu;
    // The menu shares the actions; deleting one takes it out of the menu as well, which the
    // comparison below checks.
    menu.addActions(actions);
    QPointer<QAction> dropped = actions.at(1);
    KvMainGadget gadget;
    gadget.setActions(actions);

    gadget.setActions({actions.at(0), actions.at(2)});
    QVERIFY(!dropped);
    QCOMPARE(menu.actions(), (QList<QAction *>{actions.at(0), actions.at(2)}));
    QCOMPARE(grid(gadget).actions, (QList<QAction *>{actions.at(0), actions.at(2)}));

    // Actions never shown before are not the gadget's to delete.
    auto *fresh = new QAction(QStringLiteral("fresh"), &owner);
    QPointer<QAction> kept = fresh;
    gadget.setActions({actions.at(0), actions.at(2), fresh});
    gadget.setActions({actions.at(0)});
    QVERIFY(!kept);
    // Three actions plus fresh make four. actions.at(1) went earlier, and actions.at(2) and fresh
    // go in the last call, leaving only actions.at(0) under owner.
    QCOMPARE(owner.children().size(), 1);
}

void TestKvMainGadget::actionDeletedElsewhere()
{
    QObject owner;
    const QList<QAction *> actions = makeActions(2, &owner);
    KvMainGadget gadget;
    gadget.setActions(actions);
    // The gadget still holds this action in its list; the next call must skip the deleted pointer
    // instead of touching it.
    delete actions.at(0);

    auto *next = new QAction(QStringLiteral("next"), &owner);
    QVERIFY(gadget.setActions({actions.at(1), next}));
    QCOMPARE(grid(gadget).actions, (QList<QAction *>{actions.at(1), next}));
    // actions.at(1) and next are the two children left.
    QCOMPARE(owner.children().size(), 2);
}

void TestKvMainGadget::clearButtonsKeepsTheList()
{
    QObject owner;
    const QList<QAction *> actions = makeActions(2, &owner);
    QPointer<QAction> second = actions.at(1);
    KvMainGadget gadget;
    gadget.setActions(actions);
    // clearButtons removes the buttons only. The list stays remembered, so leaving the second
    // action out later still deletes it.
    gadget.clearButtons();
    QCOMPARE(grid(gadget).cells, Cells());
    QVERIFY(second);
    gadget.setActions({actions.at(0)});
    QVERIFY(!second);
}

void TestKvMainGadget::titleTranslated()
{
    // The base library supplies the translations.
    KvQuillonTestSupport::startBaseLibrary();
    KvMainGadget gadget;
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    // Delivers the posted language change so the title can be read at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(gadget.windowTitle(), QStringLiteral("窗体"));
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(gadget.windowTitle(), QStringLiteral("Form"));
}

KV_TEST_MAIN(TestKvMainGadget)
#include "TestKvMainGadget.moc"
