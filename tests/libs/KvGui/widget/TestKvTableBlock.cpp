/*
 * Checks KvTableBlock, which keeps a block of rows (start and count) and a bit mask of shown table
 * columns. It saves and restores these under three project keys and builds a menu of checkable
 * column entries for a tool button. The local Dialog wires the block the way a table dialog does:
 * the menu's column, All and None actions call Dialog slots, and those slots call back into the
 * block. Each test runs in a fresh KvTestDatabase session, so project values stored by one test
 * are gone in the next. The restore tests rely on that.
 */
#include "KvTableBlock.h"

#include "KvBaseUtilValues.h"
#include "KvTestDatabase.h"

#include <QActionGroup>
#include <QDialog>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Project keys for the row block's start, its count and the column mask.
const QString StartKey = QStringLiteral("Block_displayStart");
const QString CountKey = QStringLiteral("Block_displayCount");
const QString ListKey = QStringLiteral("Block_displayList");

const QStringList Names{"a", "b", "c", "d", "e"};

//! A table dialog as the browsers build one: its slots call the block.
class Dialog : public QDialog
{
public:
    // The model has 3 rows and one column per name, so each menu entry maps to the view column of
    // the same index.
    Dialog()
        : block(StartKey, CountKey, ListKey)
        , button(new QToolButton(this))
        , view(new QTableView(this))
        , model(3, Names.size())
    {
        view->setModel(&model);
    }

    void build(quint32 mask)
    {
        // Bit i of mask sets whether column i is checked and shown. "All" and "None" are the texts
        // of the two extra entries.
        block.buildMenu(this, button, view, Names, mask, QStringLiteral("All"),
                        QStringLiteral("None"));
        // The three member functions receive the column toggles and the All/None actions.
        block.connectMenu(this, &Dialog::columnChanged, &Dialog::selectAll,
                          &Dialog::deselectAll);
    }
    // Lists the view's visible columns in order, so the visible column set can be compared in one
    // step.
    QList<int> shown() const
    {
        QList<int> columns;
        for (int c = 0; c < model.columnCount(); ++c) {
            if (!view->isColumnHidden(c))
                columns << c;
        }
        return columns;
    }
    QList<QAction *> entries() const { return button->menu()->actions(); }

    // Records each toggled column before the block shows or hides it, so tests can count user
    // toggles.
    void columnChanged(int column)
    {
        changed << column;
        block.showColumn(column);
    }
    void selectAll()
    {
        ++selects;
        block.setAllShown(true);
    }
    void deselectAll()
    {
        ++deselects;
        block.setAllShown(false);
    }

    KvTableBlock block;
    QToolButton *button;
    QTableView *view;
    QStandardItemModel model;
    QList<int> changed;
    int selects = 0;
    int deselects = 0;
};

} // namespace

class TestKvTableBlock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bound_data();
    void bound();
    void restore_data();
    void restore();
    void menu();
    void entriesReachTheDialog();
    void beforeTheMenuNothingIsShownOrStored();
    void saveStoresTheCheckedColumns();

private:
    // Recreated in init and released in cleanup, so each test gets its own session.
    std::unique_ptr<KvTestDatabase> m_db;
};

void TestKvTableBlock::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    // openSession returns -1 on failure.
    QVERIFY(m_db->openSession(QStringLiteral("block")) != -1);
}

void TestKvTableBlock::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvTableBlock::bound_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("boundStart");
    QTest::addColumn<int>("boundCount");
    // start is 1-based. 12300 + 1000 goes past 12345 rows, so the count shrinks to 12345 − 12300 +
    // 1 = 46.
    QTest::newRow("inside") << 500 << 1000 << 12345 << 500 << 1000;
    QTest::newRow("beyond the rows left") << 12300 << 1000 << 12345 << 12300 << 46;
    // A start past the last row moves to the last row, with one row.
    QTest::newRow("start above the rows") << 20000 << 1000 << 12345 << 12345 << 1;
    // Start 0 is raised to 1, and the count of 10 is cut to the 5 rows there are.
    QTest::newRow("start 0") << 0 << 10 << 5 << 1 << 5;
    // A count of -1 is left as it is.
    QTest::newRow("count -1") << 1 << -1 << 5 << 1 << -1;
    // With no rows the start still becomes 1 and the count becomes 0.
    QTest::newRow("no rows") << 7 << 10 << 0 << 1 << 0;
}

void TestKvTableBlock::bound()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, boundStart);
    QFETCH(int, boundCount);
    KvTableBlock block(StartKey, CountKey, ListKey);
    block.setBlock(start, count);
    // setBlock stores the values as given; only bound() clamps them.
    QCOMPARE(block.start(), start);
    QCOMPARE(block.count(), count);
    block.bound(rows);
    QCOMPARE(block.start(), boundStart);
    QCOMPARE(block.count(), boundCount);
}

void TestKvTableBlock::restore_data()
{
    // The values stored before, "-" for none; then what the block reads.
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QString>("presentKey");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<quint32>("mask");
    const QVariant none;
    QTest::newRow("nothing stored") << QVariantList{none, none, none} << CountKey << 1 << 100
                                    << quint32(0x18007);
    QTest::newRow("all three") << QVariantList{5, 300, 6} << CountKey << 5 << 300 << quint32(6);
    // StartKey is present, so the stored values are read. The count and mask were never stored, so
    // they come back as 0.
    QTest::newRow("the start alone, which decides")
        << QVariantList{7, none, none} << StartKey << 7 << 0 << quint32(0);
    // CountKey decides and is missing, so the stored start of 7 is ignored and the defaults win.
    QTest::newRow("the start alone, the count decides")
        << QVariantList{7, none, none} << CountKey << 1 << 100 << quint32(0x18007);
}

void TestKvTableBlock::restore()
{
    QFETCH(QVariantList, stored);
    QFETCH(QString, presentKey);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(quint32, mask);
    const QStringList keys{StartKey, CountKey, ListKey};
    for (int i = 0; i < keys.size(); ++i) {
        // Only real values are written, so a missing value stays absent instead of being stored as
        // an invalid variant.
        if (stored.at(i).isValid())
            QVERIFY(KvBaseUtil::setProjectValue(keys.at(i), stored.at(i)));
    }
    KvTableBlock block(StartKey, CountKey, ListKey);
    QCOMPARE(block.restore(presentKey, 1, 100, 0x18007), mask);
    QCOMPARE(block.start(), start);
    QCOMPARE(block.count(), count);
}

void TestKvTableBlock::menu()
{
    Dialog dialog;
    // 0b10110 sets bits 1, 2 and 4, so entries b, c and e are checked and columns 1, 2 and 4 are
    // shown.
    dialog.build(0b10110);
    const QList<QAction *> entries = dialog.entries();
    // One entry per column, then a separator, "All" and "None".
    QCOMPARE(entries.size(), Names.size() + 3);
    for (int i = 0; i < Names.size(); ++i) {
        QCOMPARE(entries.at(i)->text(), Names.at(i));
        QVERIFY(entries.at(i)->isCheckable());
        QCOMPARE(entries.at(i)->isChecked(), bool((0b10110 >> i) & 1));
        QVERIFY(entries.at(i)->shortcut().isEmpty());
    }
    QVERIFY(entries.at(5)->isSeparator());
    QCOMPARE(entries.at(6)->text(), QStringLiteral("All"));
    QCOMPARE(entries.at(7)->text(), QStringLiteral("None"));
    QVERIFY(!entries.at(6)->isCheckable());
    QCOMPARE(dialog.shown(), (QList<int>{1, 2, 4}));

    QActionGroup *group = dialog.block.itemGroup();
    QVERIFY(group);
    // The column group is owned by the dialog and is not exclusive, so several columns can be
    // checked at once. It holds the column entries only.
    QCOMPARE(group->parent(), &dialog);
    QVERIFY(!group->isExclusive());
    QCOMPARE(group->actions(), entries.mid(0, Names.size()));
    QCOMPARE(dialog.button->menu()->parent(), dialog.button);
    // Building the menu triggers nothing.
    QVERIFY(dialog.changed.isEmpty());
}

void TestKvTableBlock::entriesReachTheDialog()
{
    Dialog dialog;
    // Only column 0 starts shown.
    dialog.build(0b00001);
    const QList<QAction *> entries = dialog.entries();
    // Triggering the entry toggles its check, which reaches columnChanged and shows column 3.
    entries.at(3)->trigger();
    QCOMPARE(dialog.changed, QList<int>{3});
    QCOMPARE(dialog.shown(), (QList<int>{0, 3}));

    // Entries 6 and 7 are All and None.
    entries.at(6)->trigger();
    QCOMPARE(dialog.selects, 1);
    QCOMPARE(dialog.shown(), (QList<int>{0, 1, 2, 3, 4}));
    entries.at(7)->trigger();
    QCOMPARE(dialog.deselects, 1);
    QCOMPARE(dialog.shown(), QList<int>());
    // Checked by code, the column actions trigger nothing.
    QCOMPARE(dialog.changed, QList<int>{3});
}

void TestKvTableBlock::beforeTheMenuNothingIsShownOrStored()
{
    Dialog dialog;
    // Before buildMenu there is no group. The calls below must then change nothing: column 2 stays
    // hidden even after setAllShown(true), and save() writes no key.
    QVERIFY(!dialog.block.itemGroup());
    dialog.view->setColumnHidden(2, true);
    dialog.block.showColumn(2);
    dialog.block.showColumns();
    dialog.block.setAllShown(true);
    QCOMPARE(dialog.shown(), (QList<int>{0, 1, 3, 4}));
    dialog.block.setBlock(4, 9);
    dialog.block.save();
    for (const QString &key : {StartKey, CountKey, ListKey})
        QVERIFY(!KvBaseUtil::hasProjectValue(key));
}

void TestKvTableBlock::saveStoresTheCheckedColumns()
{
    {
        Dialog dialog;
        dialog.build(0b00011);
        // Starting from 0b00011, checking e and unchecking a leaves 0b10010, i.e. columns 1 and 4.
        dialog.entries().at(4)->trigger();
        dialog.entries().at(0)->trigger();
        dialog.block.setBlock(990, 11);
        dialog.block.save();
    }
    QCOMPARE(KvBaseUtil::projectValue(ListKey).toUInt(), 0b10010u);
    QCOMPARE(KvBaseUtil::projectValue(StartKey).toInt(), 990);
    QCOMPARE(KvBaseUtil::projectValue(CountKey).toInt(), 11);

    Dialog again;
    // CountKey is present now, so restore returns the saved mask instead of the default 0 and
    // brings back start 990 and count 11.
    again.build(again.block.restore(CountKey, 1, 100, 0));
    QCOMPARE(again.shown(), (QList<int>{1, 4}));
    QCOMPARE(again.block.start(), 990);
    QCOMPARE(again.block.count(), 11);
}

KV_TEST_MAIN(TestKvTableBlock)
#include "TestKvTableBlock.moc"
