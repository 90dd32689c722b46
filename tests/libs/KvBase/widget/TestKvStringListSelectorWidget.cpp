/*
 * Tests a picker made of an "available" list and a "selected" list, both in multi-selection mode.
 * Button "All" marks every row of both lists, and ">>" and "<<" move the marked strings across.
 * Setters store lists as given, duplicates included. A move removes every copy of each marked
 * string from the source and appends that string once to the target, unless an exactly equal
 * string is already there. Afterwards no row of either list stays marked. The helpers mark rows
 * through the views' selection models and press buttons found by object name.
 */
#include "KvStringListSelectorWidget.h"

#include <QListView>
#include <QPushButton>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvStringListSelectorWidget : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void settersKeepTheStringsAsGiven();
    void move_data();
    void move();
    void allThenSelectMovesEverything();
    void moveClearsTheMarks();
};

namespace {

QListView *list(QWidget &widget, const char *name)
{
    // Gives null when no list view has that name.
    return widget.findChild<QListView *>(QString::fromLatin1(name));
}

void click(QWidget &widget, const char *name)
{
    widget.findChild<QPushButton *>(QString::fromLatin1(name))->click();
}

// Select adds to the current marks without clearing them, so several rows can be marked in turn.
void mark(QListView *view, const QList<int> &rows)
{
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
}

} // namespace

void TestKvStringListSelectorWidget::form()
{
    KvStringListSelectorWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("KvStringListSelectorWidget"));
    QCOMPARE(widget.font().family(), QStringLiteral("MSYH"));
    QCOMPARE(widget.font().pointSize(), 9);
    QCOMPARE(list(widget, "availableList")->selectionMode(), QAbstractItemView::MultiSelection);
    QCOMPARE(list(widget, "selectedList")->selectionMode(), QAbstractItemView::MultiSelection);
    const QStringList texts{
        widget.findChild<QPushButton *>(QStringLiteral("btnAll"))->text(),
        widget.findChild<QPushButton *>(QStringLiteral("btnSelect"))->text(),
        widget.findChild<QPushButton *>(QStringLiteral("btnDeselect"))->text()};
    QCOMPARE(texts, QStringList({"All", ">>", "<<"}));
    QVERIFY(widget.availableStringList().isEmpty());
    QVERIFY(widget.selectedStringList().isEmpty());
}

void TestKvStringListSelectorWidget::settersKeepTheStringsAsGiven()
{
    KvStringListSelectorWidget widget;
    // The duplicate "ffid" is kept; setters do not remove repeats.
    widget.setAvailableStringList({"ffid", "ffid", "offset"});
    widget.setSelectedStringList({"offset"});
    QCOMPARE(widget.availableStringList(), QStringList({"ffid", "ffid", "offset"}));
    QCOMPARE(widget.selectedStringList(), QStringList{"offset"});
}

void TestKvStringListSelectorWidget::move_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QStringList>("sourceAfter");
    QTest::addColumn<QStringList>("targetAfter");
    QTest::newRow("nothing marked")
        << true << QStringList{"a", "b"} << QStringList{"c"} << QList<int>{}
        << QStringList{"a", "b"} << QStringList{"c"};
    // "b" leaves the source but is not added to the target a second time.
    QTest::newRow("string already in the target stays where it was")
        << true << QStringList{"a", "b", "c"} << QStringList{"b", "x"} << QList<int>{1}
        << QStringList{"a", "c"} << QStringList{"b", "x"};
    // Marking only the last "a" removes both copies and adds one "a" to the target.
    QTest::newRow("one marked copy takes every copy along")
        << true << QStringList{"a", "b", "a"} << QStringList{} << QList<int>{2}
        << QStringList{"b"} << QStringList{"a"};
    // "ffid" is added beside "Ffid", because the comparison is case-sensitive.
    QTest::newRow("strings are compared exactly")
        << true << QStringList{"FFID", "ffid"} << QStringList{"Ffid"} << QList<int>{1}
        << QStringList{"FFID"} << QStringList{"Ffid", "ffid"};
    // Rows 0 and 2 ("x" and "z") are appended after "a" in source order, leaving "y" behind.
    QTest::newRow("back from the selected list")
        << false << QStringList{"x", "y", "z"} << QStringList{"a"} << QList<int>{0, 2}
        << QStringList{"y"} << QStringList{"a", "x", "z"};
}

void TestKvStringListSelectorWidget::move()
{
    QFETCH(bool, forward);
    QFETCH(QStringList, source);
    QFETCH(QStringList, target);
    QFETCH(QList<int>, marked);
    QFETCH(QStringList, sourceAfter);
    QFETCH(QStringList, targetAfter);
    KvStringListSelectorWidget widget;
    // The forward case fills the available list as the source; the backward case fills the
    // selected list as the source. So the same rows test both directions.
    if (forward) {
        widget.setAvailableStringList(source);
        widget.setSelectedStringList(target);
        mark(list(widget, "availableList"), marked);
        click(widget, "btnSelect");
        QCOMPARE(widget.availableStringList(), sourceAfter);
        QCOMPARE(widget.selectedStringList(), targetAfter);
    } else {
        widget.setSelectedStringList(source);
        widget.setAvailableStringList(target);
        mark(list(widget, "selectedList"), marked);
        click(widget, "btnDeselect");
        QCOMPARE(widget.selectedStringList(), sourceAfter);
        QCOMPARE(widget.availableStringList(), targetAfter);
    }
}

void TestKvStringListSelectorWidget::allThenSelectMovesEverything()
{
    KvStringListSelectorWidget widget;
    widget.setAvailableStringList({"ffid", "channel", "offset"});
    widget.setSelectedStringList({"trace"});
    click(widget, "btnAll");
    // "All" marks all three available rows and also the one row of the selected list.
    QCOMPARE(list(widget, "availableList")->selectionModel()->selectedRows().size(), 3);
    QCOMPARE(list(widget, "selectedList")->selectionModel()->selectedRows().size(), 1);
    click(widget, "btnSelect");
    QVERIFY(widget.availableStringList().isEmpty());
    // The moved strings follow "trace" in their original order.
    QCOMPARE(widget.selectedStringList(), QStringList({"trace", "ffid", "channel", "offset"}));

    KvStringListSelectorWidget empty;
    click(empty, "btnAll");
    // On empty lists "All" leaves nothing marked.
    QVERIFY(!list(empty, "availableList")->selectionModel()->hasSelection());
}

void TestKvStringListSelectorWidget::moveClearsTheMarks()
{
    KvStringListSelectorWidget widget;
    widget.setAvailableStringList({"a", "b"});
    widget.setSelectedStringList({"c", "d"});
    mark(list(widget, "availableList"), {0});
    // A mark in the target list is cleared by the move as well.
    mark(list(widget, "selectedList"), {1});
    click(widget, "btnSelect");
    QVERIFY(!list(widget, "availableList")->selectionModel()->hasSelection());
    QVERIFY(!list(widget, "selectedList")->selectionModel()->hasSelection());
}

KV_TEST_MAIN(TestKvStringListSelectorWidget)
#include "TestKvStringListSelectorWidget.moc"
