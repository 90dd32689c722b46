/*
 * Tests the sixteen-row column table and how a list of keys marks rows as selected. Keys are read
 * as row numbers, so "05" and "5" are the same key. Selection follows row order, not key order,
 * and a repeated key counts once. Keys outside 0 to 15 or not numeric are dropped. Only an empty
 * list falls back to the default rows 1 to 3.
 */
#include "PickWriterColumn.h"

#include <QTest>

#include "KvTestRegistry.h"

// The column table and how a key list selects its rows.

class TestPickWriterColumn : public QObject
{
    Q_OBJECT

private slots:
    void rowsInOrder();
    void keysSelect_data();
    void keysSelect();
};

void TestPickWriterColumn::rowsInOrder()
{
    const QVector<PickWriterColumn> table = PickWriterColumn::table();
    QCOMPARE(table.size(), 16);
    QStringList ids, names, shortNames;
    QVector<int> widths;
    for (const PickWriterColumn &column : table) {
        ids << column.id;
        names << column.name;
        shortNames << column.shortName;
        widths << column.width;
    }
    QCOMPARE(ids, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                               "12", "13", "14", "15"}));
    QCOMPARE(names, (QStringList{"fb_no", "ffid", "channel_no", "fb_time", "offset",
                                 "group_elev", "source_elev", "source_depth", "source_x",
                                 "source_y", "group_x", "group_y", "source_line",
                                 "source_stat", "group_line", "group_stat"}));
    QCOMPARE(shortNames, (QStringList{"fb_no", "ffid", "channel", "fb_time", "offset",
                                      "g_elev", "s_elev", "s_depth", "source_x", "source_y",
                                      "group_x", "group_y", "s_line", "s_stat", "g_line",
                                      "g_stat"}));
    // These widths must match `Widths` in `PickWriterExpected`, or the job tests' expected texts
    // drift from the writer.
    QCOMPARE(widths, (QVector<int>{11, 11, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 11, 11, 11, 11}));
}

void TestPickWriterColumn::keysSelect_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVector<int>>("rows");
    // Only an empty list gets the defaults; the last row shows that a list of unknown keys selects
    // nothing.
    QTest::newRow("none: the default three") << QStringList() << QVector<int>{1, 2, 3};
    QTest::newRow("exactly the chosen, in row order")
        << QStringList{"13", "01"} << QVector<int>{1, 13};
    QTest::newRow("without ffid") << QStringList{"02", "03"} << QVector<int>{2, 3};
    QTest::newRow("twice counts once") << QStringList{"05", "5", "05"} << QVector<int>{5};
    QTest::newRow("key 0 is the record number") << QStringList{"00", "15"}
                                                << QVector<int>{0, 15};
    // "x" and "" are not read as 0, since row 0 stays unselected here.
    QTest::newRow("keys beyond the table ignored")
        << QStringList{"16", "-1", "x", "", "07"} << QVector<int>{7};
    QTest::newRow("only unknown keys: nothing") << QStringList{"99"} << QVector<int>{};
}

void TestPickWriterColumn::keysSelect()
{
    QFETCH(QStringList, keys);
    QFETCH(QVector<int>, rows);
    QVector<int> selected;
    const QVector<PickWriterColumn> table = PickWriterColumn::table(keys);
    // Collects the indices of selected rows, which comes out ascending, so the expected vectors
    // are in row order.
    for (int row = 0; row < table.size(); ++row) {
        if (table.at(row).selected)
            selected << row;
    }
    QCOMPARE(selected, rows);
}

KV_TEST_MAIN(TestPickWriterColumn)
#include "TestPickWriterColumn.moc"
