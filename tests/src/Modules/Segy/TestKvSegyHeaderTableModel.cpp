/*
 * Checks the table model that shows parsed SEG-Y trace headers: one row per header in the block
 * given to setHeaders, and seventeen columns named by headerNames. Each test builds rows with
 * row(), fills a new model, and reads cells and header data back. Most tests run under
 * QAbstractItemModelTester, so every reset is also checked against Qt's model rules. The
 * data-driven pairs cells/cells_data and noValue/noValue_data list a column with the value it must
 * show, or a role and section that must show nothing.
 */
#include "KvSegyHeaderTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

using Row = KvSegyHeaderParser::SegyHeader;
using Rows = QVector<Row>;

class TestKvSegyHeaderTableModel : public QObject
{
    Q_OBJECT

private slots:
    void newModel();
    void cells_data();
    void cells();
    void noValue_data();
    void noValue();
    void rowsNumberedWithinTheBlock();
    void resets();

private:
    static Row row(int trace);
};

// Fields that vary with trace show where each column comes from. For trace 7, trace_no is 7, ffid
// 107, channel 8 (7 % 24 + 1) and offset -243 (-250 + 7). The rest are fixed, with zeros in
// group_y and group_line to check how a zero is shown.
Row TestKvSegyHeaderTableModel::row(int trace)
{
    Row r;
    r.trace_no = trace;
    r.ffid = 100 + trace;
    r.channel_no = trace % 24 + 1;
    r.offset = -250 + trace;
    r.group_elev = 31;
    r.source_elev = 32;
    r.source_depth = 3;
    r.source_x = 1234;
    r.source_y = -5;
    r.group_x = 7;
    r.group_y = 0;
    r.source_line = 11;
    r.source_stat = 12;
    r.group_line = 0;
    r.group_stat = 14;
    r.custom_one = -15;
    r.custom_two = 16;
    return r;
}

void TestKvSegyHeaderTableModel::newModel()
{
    KvSegyHeaderTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 17);
    const QStringList names{"trace_no", "ffid",     "channel",  "offset",  "g_elev",
                            "s_elev",   "s_depth",  "source_x", "source_y", "group_x",
                            "group_y",  "s_line",   "s_stat",   "g_line",  "g_stat",
                            "cust.header1", "cust.header2"};
    QCOMPARE(model.headerNames(), names);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(model.headerData(i, Qt::Horizontal).toString(), names.at(i));
}

// Expected display values for row(7). Integer fields come back as int QVariants, and the
// coordinate fields in columns 7 to 10 as strings with two decimals. group_line in column 13 stays
// an integer even at 0, so the type matters as much as the value.
void TestKvSegyHeaderTableModel::cells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("trace_no") << 0 << QVariant(7);
    QTest::newRow("offset") << 3 << QVariant(-243);
    QTest::newRow("source_x 1234") << 7 << QVariant(QStringLiteral("1234.00"));
    QTest::newRow("source_y -5") << 8 << QVariant(QStringLiteral("-5.00"));
    QTest::newRow("group_x 7") << 9 << QVariant(QStringLiteral("7.00"));
    QTest::newRow("group_y 0") << 10 << QVariant(QStringLiteral("0.00"));
    QTest::newRow("g_line 0, an integer") << 13 << QVariant(0);
    QTest::newRow("cust.header1") << 15 << QVariant(-15);
    QTest::newRow("cust.header2") << 16 << QVariant(16);
}

void TestKvSegyHeaderTableModel::cells()
{
    QFETCH(int, column);
    QFETCH(QVariant, shown);
    KvSegyHeaderTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setHeaders({row(7)});
    const QVariant value = model.index(0, column).data();
    // The type is compared first, so a cell with the right text but the wrong type still fails.
    QCOMPARE(value.userType(), shown.userType());
    QCOMPARE(value, shown);
}

void TestKvSegyHeaderTableModel::noValue_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::newRow("edit role") << int(Qt::EditRole) << 0 << int(Qt::Horizontal);
    QTest::newRow("tool tip") << int(Qt::ToolTipRole) << 3 << int(Qt::Horizontal);
    QTest::newRow("alignment") << int(Qt::TextAlignmentRole) << 7 << int(Qt::Horizontal);
    QTest::newRow("column 17") << int(Qt::DisplayRole) << 17 << int(Qt::Horizontal);
    QTest::newRow("column -1") << int(Qt::DisplayRole) << -1 << int(Qt::Horizontal);
    // Vertical section 2 lies past the two-row block, whose vertical headers are sections 0 and 1.
    QTest::newRow("row beyond the block") << int(Qt::DisplayRole) << 2 << int(Qt::Vertical);
}

void TestKvSegyHeaderTableModel::noValue()
{
    QFETCH(int, role);
    QFETCH(int, section);
    QFETCH(int, orientation);
    KvSegyHeaderTableModel model;
    model.setHeaders({row(1), row(2)});
    // Every row of noValue_data must give an invalid header value for its section, orientation and
    // role.
    QVERIFY(!model.headerData(section, Qt::Orientation(orientation), role).isValid());
    // Cells are asked only for real columns, because a column of -1 or 17 gives no valid index at
    // all.
    if (orientation == Qt::Horizontal && section >= 0 && section < 17)
        QVERIFY(!model.index(1, section).data(role).isValid());
    // Row 2 is past the two-row block, so even the display role gives nothing.
    QVERIFY(!model.index(2, 0).data().isValid());
}

void TestKvSegyHeaderTableModel::rowsNumberedWithinTheBlock()
{
    KvSegyHeaderTableModel model;
    model.setHeaders({row(990), row(991), row(992)});
    for (int r = 0; r < 3; ++r) {
        // Vertical headers count from 1 within the block, not from the trace numbers. Rows of
        // traces 990, 991 and 992 are headed 1, 2 and 3, while column 0 shows 990, 991 and 992.
        QCOMPARE(model.headerData(r, Qt::Vertical).toInt(), r + 1);
        QCOMPARE(model.index(r, 0).data().toInt(), 990 + r);
    }
}

void TestKvSegyHeaderTableModel::resets()
{
    KvSegyHeaderTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const Rows block{row(1), row(2), row(3)};
    model.setHeaders(block);
    // An equal block given again, even as a separate copy, does not reset the model, so only the
    // first setHeaders counts.
    model.setHeaders(Rows(block));
    QCOMPARE(resets.count(), 1);

    Rows changed = block;
    // A change to a single field in the last row is enough to cause a reset, and the new value
    // shows in column 16.
    changed[2].custom_two = 99;
    model.setHeaders(changed);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.index(2, 16).data().toInt(), 99);

    // An empty block differs from the current one, so it resets the model and leaves no rows.
    model.setHeaders({});
    QCOMPARE(resets.count(), 3);
    QCOMPARE(model.rowCount(), 0);
}

KV_TEST_MAIN(TestKvSegyHeaderTableModel)
#include "TestKvSegyHeaderTableModel.moc"
