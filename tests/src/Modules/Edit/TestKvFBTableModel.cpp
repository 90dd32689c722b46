/*
 * Tests the table model that shows one block of first-break records as 17 fixed columns, with row
 * headers numbered from 1 within the block. One test writes a record field by field to a file,
 * reads it back with KvFBFileParser and checks the type and value shown in each column. The other
 * tests feed KvFBDefine blocks straight to setBlock and check the coordinate formatting, the roles
 * and positions that have no value, and when the model resets. QAbstractItemModelTester watches
 * several of the models for breaches of the item-model contract.
 */
#include "KvFBTableModel.h"

#include "KvFBFileParser.h"
#include "KvFbFile.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

using Block = QVector<KvFBDefine>;

class TestKvFBTableModel : public QObject
{
    Q_OBJECT

private slots:
    void newModel();
    void columnsFromTheFileRecord_data();
    void columnsFromTheFileRecord();
    void coordinates_data();
    void coordinates();
    void noValue_data();
    void noValue();
    void rowsNumberedWithinTheBlock();
    void resets();

private:
    // A record of shot 100 with the given trace number and the FB id one above it, so the two can
    // be told apart in the columns.
    static KvFBDefine record(int trace);
};

KvFBDefine TestKvFBTableModel::record(int trace)
{
    KvFBDefine r;
    r.trace_id.ffid = 100;
    r.trace_id.trace_no = trace;
    r.fbid = trace + 1;
    r.fb_time = 12.5f;
    return r;
}

void TestKvFBTableModel::newModel()
{
    KvFBTableModel model;
    // With the QtTest reporting mode, any breach of the model contract fails the current test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 17);
    const QStringList names{"FB_no",    "ffid",     "channel", "offset",  "FB",     "g_elev",
                            "s_elev",   "s_depth",  "source_x", "source_y", "group_x",
                            "group_y",  "s_line",   "s_stat",  "g_line",  "g_stat", "trace_no"};
    // headerNames and the horizontal DisplayRole header data must agree, name by name.
    QCOMPARE(model.headerNames(), names);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(model.headerData(i, Qt::Horizontal).toString(), names.at(i));
}

void TestKvFBTableModel::columnsFromTheFileRecord_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("shown");
    // Every field in the record below has a distinct value, so a column that reads the wrong field
    // shows up as a wrong value.
    QTest::newRow("FB_no, byte 72") << 0 << QVariant(7001);
    QTest::newRow("ffid") << 1 << QVariant(101);
    QTest::newRow("channel") << 2 << QVariant(-2);
    QTest::newRow("offset") << 3 << QVariant(-350);
    QTest::newRow("FB, a float") << 4 << QVariant(37.25f);
    QTest::newRow("g_elev") << 5 << QVariant(12);
    QTest::newRow("s_elev") << 6 << QVariant(16);
    QTest::newRow("s_depth") << 7 << QVariant(20);
    // The coordinate columns show text with two decimals rather than a number, so 24.5 appears as
    // "24.50".
    QTest::newRow("source_x") << 8 << QVariant(QStringLiteral("24.50"));
    QTest::newRow("source_y") << 9 << QVariant(QStringLiteral("-28.00"));
    QTest::newRow("group_x") << 10 << QVariant(QStringLiteral("32.25"));
    QTest::newRow("group_y") << 11 << QVariant(QStringLiteral("36.00"));
    QTest::newRow("s_line") << 12 << QVariant(40);
    QTest::newRow("s_stat") << 13 << QVariant(44);
    QTest::newRow("g_line") << 14 << QVariant(48);
    QTest::newRow("g_stat") << 15 << QVariant(52);
    QTest::newRow("trace_no as in the file") << 16 << QVariant(1);
}

void TestKvFBTableModel::columnsFromTheFileRecord()
{
    QFETCH(int, column);
    QFETCH(QVariant, shown);
    // One record written field by field, read back by the parser the browser uses.
    KvFbRecord r;
    r.ffid = 101;
    r.channel = -2;
    r.offset = -350;
    r.g_elev = 12;
    r.s_elev = 16;
    r.s_depth = 20;
    r.source_x = 24.5f;
    r.source_y = -28.0f;
    r.group_x = 32.25f;
    r.group_y = 36.0f;
    r.s_line = 40;
    r.s_stat = 44;
    r.g_line = 48;
    r.g_stat = 52;
    r.trace_no = 1;
    r.fb_time = 37.25f;
    r.status = 1;
    r.fbid = 7001;
    KvFbFile file;
    file.records << r;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.fb"));
    QVERIFY(file.write(path));
    KvFBFileParser parser(path);
    Block block;
    // Only a single record is expected back from the parser.
    parser.getFBInfoBlock(0, 1, block);
    QCOMPARE(block.size(), 1);

    KvFBTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setBlock(block);
    const QVariant value = model.index(0, column).data();
    // The types are compared first, because QVariant equality could accept an int 12 where a float
    // or a string was meant.
    QCOMPARE(value.userType(), shown.userType());
    QCOMPARE(value, shown);
}

void TestKvFBTableModel::coordinates_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<QString>("shown");
    QTest::newRow("-5") << -5.0f << "-5.00";
    // The float 12.346 is rounded to two decimals, giving "12.35"; whole values keep their ".00".
    QTest::newRow("12.346") << 12.346f << "12.35";
    QTest::newRow("7") << 7.0f << "7.00";
}

void TestKvFBTableModel::coordinates()
{
    QFETCH(float, x);
    QFETCH(QString, shown);
    KvFBDefine r = record(0);
    r.source_x = x;
    r.source_y = x;
    r.group_x = x;
    r.group_y = x;
    KvFBTableModel model;
    model.setBlock({r});
    // Columns 8 to 11 are source_x, source_y, group_x and group_y, which all hold the same value
    // here.
    for (int column = 8; column <= 11; ++column)
        QCOMPARE(model.index(0, column).data().toString(), shown);
}

void TestKvFBTableModel::noValue_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::newRow("edit role") << int(Qt::EditRole) << 0 << int(Qt::Horizontal);
    // Roles other than DisplayRole return no value, even on valid sections.
    QTest::newRow("tool tip") << int(Qt::ToolTipRole) << 4 << int(Qt::Horizontal);
    QTest::newRow("colour") << int(Qt::ForegroundRole) << 8 << int(Qt::Horizontal);
    // Sections 17 and -1 lie outside the 17 columns, and row 2 lies outside a block of two
    // records.
    QTest::newRow("column 17") << int(Qt::DisplayRole) << 17 << int(Qt::Horizontal);
    QTest::newRow("column -1") << int(Qt::DisplayRole) << -1 << int(Qt::Horizontal);
    QTest::newRow("row beyond the block") << int(Qt::DisplayRole) << 2 << int(Qt::Vertical);
}

void TestKvFBTableModel::noValue()
{
    QFETCH(int, role);
    QFETCH(int, section);
    QFETCH(int, orientation);
    KvFBTableModel model;
    model.setBlock({record(0), record(1)});
    QVERIFY(!model.headerData(section, Qt::Orientation(orientation), role).isValid());
    // Cells are only looked up for the horizontal sections that exist; for the others the header
    // check is enough.
    if (orientation == Qt::Horizontal && section >= 0 && section < 17)
        QVERIFY(!model.index(1, section).data(role).isValid());
    // Row 2 is past the end of the two-record block, so its index is invalid and has no data.
    QVERIFY(!model.index(2, 0).data().isValid());
}

void TestKvFBTableModel::rowsNumberedWithinTheBlock()
{
    KvFBTableModel model;
    model.setBlock({record(499), record(500), record(501)});
    for (int r = 0; r < 3; ++r) {
        // The row headers count 1, 2, 3 within the block, whatever trace numbers the records
        // carry.
        QCOMPARE(model.headerData(r, Qt::Vertical).toInt(), r + 1);
        QCOMPARE(model.index(r, 0).data().toInt(), 500 + r);
        // For records 499 to 501, column 0 reads their FB ids 500 to 502, and column 16 is
        // expected to read 500 to 502 as well.
        QCOMPARE(model.index(r, 16).data().toInt(), 500 + r);
    }
}

void TestKvFBTableModel::resets()
{
    KvFBTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const Block block{record(0), record(1), record(2)};
    model.setBlock(block);
    // An equal copy of the block must not reset the model again, so a single reset is counted.
    model.setBlock(Block(block));
    QCOMPARE(resets.count(), 1);

    Block changed = block;
    // One changed field is enough for a reset, and column 15 (g_stat) shows the new value.
    changed[1].trace_id.group_stat = 77;
    model.setBlock(changed);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.index(1, 15).data().toInt(), 77);

    // An empty block still differs from the current one, so it resets the model to zero rows.
    model.setBlock({});
    QCOMPARE(resets.count(), 3);
    QCOMPARE(model.rowCount(), 0);
}

KV_TEST_MAIN(TestKvFBTableModel)
#include "TestKvFBTableModel.moc"
