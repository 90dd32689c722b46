/*
 * Tests ToolListEdits on a ToolFileTable built over a QTableView, checking what each list handler
 * leaves in a shared Record. init gives every test a fresh table and edits bound to
 * m_record.inputs. The compose hook rebuilds outputs from the inputs and logs "compose"; the show
 * hook logs "show" and refreshes the table, so row counts follow the inputs. Most tests first call
 * added() to bring the count, derived list and table in line with the inputs, then clear calls so
 * that only the hooks of the handler under test are compared.
 */
#include "ToolFileTable.h"
#include "ToolListEdits.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// What a tool dialog's list handlers do to its record after the list changed, on a file
// table of its own: the count, the derived lists, and the order of compose and show.

namespace {

//! A dialog's record and what its hooks were asked to do, in order.
struct Record
{
    // The list that both the file table and the edits read and change.
    QStringList inputs;
    // Rebuilt by the compose hook and emptied by clear() as a derived list.
    QStringList outputs;
    // Written by the edits through Hooks::count.
    int count = 0;
    // Hook names in the order the hooks ran.
    QStringList calls;
};

} // namespace

class TestToolListEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addedCountsTheList();
    void removeRowsTakesFirstEqualEntries();
    void clearEmptiesEveryListWithoutComposing();
    void sortAlternatesAndSkipsAnEmptyList();
    void withoutRepeatedRows_data();
    void withoutRepeatedRows();
    void recordWithoutCount();

private:
    // Index of row r in column 0 of the table's model, as a selection would hand it over.
    QModelIndex row(int r) const { return m_table->model()->index(r, 0); }
    // Rebuilds the table from m_record.inputs under the title "Files"; the predicate answers false
    // for every row.
    void refresh() { m_table->refresh(QStringLiteral("Files"), [](int) { return false; }); }

    // Owns the view, and through it the table, which is the view's child.
    std::unique_ptr<QTableView> m_view;
    ToolFileTable *m_table = nullptr;
    Record m_record;
    std::unique_ptr<ToolListEdits> m_edits;
};

void TestToolListEdits::init()
{
    m_view = std::make_unique<QTableView>();
    // Every test starts with empty lists, a count of 0 and no calls.
    m_record = Record();
    // The table shows m_record.inputs and is deleted with the view.
    m_table = new ToolFileTable(m_view.get(), &m_record.inputs, {}, m_view.get());
    ToolListEdits::Hooks hooks;
    hooks.count = &m_record.count;
    hooks.derived = {&m_record.outputs};
    // Each input maps to its output by suffix, e.g. "/d/a.sgy" gives "/d/a.sgy_out", so a test can
    // tell whether compose ran after the inputs changed.
    hooks.compose = [this] {
        m_record.calls << "compose";
        m_record.outputs.clear();
        for (const QString &input : qAsConst(m_record.inputs))
            m_record.outputs << input + "_out";
    };
    hooks.show = [this] {
        m_record.calls << "show";
        // Refreshing here keeps the table's row count equal to the input count after each handler.
        refresh();
    };
    m_edits = std::make_unique<ToolListEdits>(m_table, &m_record.inputs, hooks);
}

void TestToolListEdits::cleanup()
{
    // The edits hold the table pointer, so they go first; resetting the view deletes the table.
    m_edits.reset();
    m_view.reset();
}

void TestToolListEdits::addedCountsTheList()
{
    m_record.inputs = QStringList{"/d/b.sgy", "/d/a.sgy"};
    // A stale count of 7 shows that added() sets the count to the list size, 2, and does not add
    // to it.
    m_record.count = 7;
    m_edits->added();
    QCOMPARE(m_record.count, 2);
    QCOMPARE(m_record.outputs, (QStringList{"/d/b.sgy_out", "/d/a.sgy_out"}));
    QCOMPARE(m_record.calls, (QStringList{"compose", "show"}));
    QCOMPARE(m_table->model()->rowCount(), 2);
}

void TestToolListEdits::removeRowsTakesFirstEqualEntries()
{
    // "/d/a.sgy" is at rows 0 and 3, so the test can tell which copy a removal takes.
    m_record.inputs = QStringList{"/d/a.sgy", "/d/b.sgy", "/d/c.sgy", "/d/a.sgy"};
    m_edits->added();
    m_record.calls.clear();
    QLineEdit countField;
    // Rows 3 and 1, row 3 named twice as a selection of several columns would name it.
    const QModelIndexList rows = ToolListEdits::withoutRepeatedRows({row(3), row(3), row(1)});
    // Row 3 holds "/d/a.sgy", but the first equal entry, row 0, is removed; with row 1
    // ("/d/b.sgy") also gone, "/d/c.sgy" and the later "/d/a.sgy" remain.
    m_edits->removeRows(rows, &countField);
    QCOMPARE(m_record.inputs, (QStringList{"/d/c.sgy", "/d/a.sgy"}));
    QCOMPARE(m_record.count, 2);
    // The count field shows the new count as text.
    QCOMPARE(countField.text(), QStringLiteral("2"));
    QCOMPARE(m_record.outputs, (QStringList{"/d/c.sgy_out", "/d/a.sgy_out"}));
    QCOMPARE(m_record.calls, (QStringList{"compose", "show"}));

    // Nothing chosen: the count stays, the record is still shown again.
    m_record.calls.clear();
    m_edits->removeRows({}, &countField);
    QCOMPARE(m_record.count, 2);
    QCOMPARE(m_record.calls, (QStringList{"compose", "show"}));
}

void TestToolListEdits::clearEmptiesEveryListWithoutComposing()
{
    m_record.inputs = QStringList{"/d/a.sgy", "/d/b.sgy"};
    m_edits->added();
    m_record.calls.clear();
    // clear() empties the inputs and each derived list, sets the count to 0 and calls only show.
    m_edits->clear();
    QVERIFY(m_record.inputs.isEmpty());
    QVERIFY(m_record.outputs.isEmpty());
    QCOMPARE(m_record.count, 0);
    QCOMPARE(m_record.calls, QStringList{"show"});
    QCOMPARE(m_table->model()->rowCount(), 0);
}

void TestToolListEdits::sortAlternatesAndSkipsAnEmptyList()
{
    // The table is refreshed on an empty list first, so sorting finds it in a valid state with no
    // rows.
    refresh();
    m_edits->sort();
    QVERIFY(m_record.calls.isEmpty());

    m_record.inputs = QStringList{"/d/b.sgy", "/d/C.sgy", "/d/a.sgy"};
    m_edits->added();
    m_record.calls.clear();
    m_edits->sort();
    // The first sort is ascending and case-sensitive: "C" comes before the lowercase names.
    QCOMPARE(m_record.inputs, (QStringList{"/d/C.sgy", "/d/a.sgy", "/d/b.sgy"}));
    QCOMPARE(m_record.outputs.first(), QStringLiteral("/d/C.sgy_out"));
    QCOMPARE(m_record.calls, (QStringList{"compose", "show"}));
    QCOMPARE(m_record.count, 3);
    // A second sort on the same list reverses the order.
    m_edits->sort();
    QCOMPARE(m_record.inputs, (QStringList{"/d/b.sgy", "/d/a.sgy", "/d/C.sgy"}));
}

void TestToolListEdits::withoutRepeatedRows_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("none") << QList<int>() << QList<int>();
    QTest::newRow("distinct") << QList<int>{2, 0, 1} << QList<int>{2, 0, 1};
    // Adjacent repeats collapse to one entry.
    QTest::newRow("runs of a row") << QList<int>{0, 0, 1, 1, 1} << QList<int>{0, 1};
    // Only the row kept last counts: a row named again later stays.
    QTest::newRow("a row again later") << QList<int>{0, 1, 0} << QList<int>{0, 1, 0};
}

void TestToolListEdits::withoutRepeatedRows()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, kept);
    // Three rows, so indexes 0 to 2 in the data are valid.
    m_record.inputs = QStringList{"/d/a.sgy", "/d/b.sgy", "/d/c.sgy"};
    refresh();
    QModelIndexList indexes;
    for (int r : qAsConst(rows))
        indexes << row(r);
    QList<int> result;
    for (const QModelIndex &index : ToolListEdits::withoutRepeatedRows(indexes))
        result << index.row();
    QCOMPARE(result, kept);
}

void TestToolListEdits::recordWithoutCount()
{
    // These edits get their own lists; Hooks::count and Hooks::compose are left unset.
    QStringList inputs{"/d/a.cfb", "/d/b.cfb"};
    QStringList segys{"/d/a.sgy", "/d/b.sgy"};
    QStringList cals{"/d/a.cal", "/d/b.cal"};
    int shown = 0;
    ToolListEdits::Hooks hooks;
    hooks.derived = {&segys, &cals};
    hooks.show = [&shown] { ++shown; };
    ToolListEdits edits(m_table, &inputs, hooks);
    edits.added();
    // With no count hook and no count field, this still calls show, which is the second call.
    edits.rowsRemoved(1, nullptr);
    QCOMPARE(shown, 2);
    edits.clear();
    // clear() empties both derived lists as well as the inputs.
    QVERIFY(inputs.isEmpty() && segys.isEmpty() && cals.isEmpty());
    QCOMPARE(shown, 3);
}

KV_TEST_MAIN(TestToolListEdits)
#include "TestToolListEdits.moc"
