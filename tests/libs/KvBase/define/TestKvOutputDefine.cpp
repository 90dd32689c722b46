/*
 * Checks KvOutputDefine, a choice of output attributes per column: each column has an index and a
 * selected flag. The form writes 5 bytes per column, 75 in all. The cases also cover the attribute
 * names, their mapper and a single event type registration.
 */
#include "KvOutputDefine.h"

#include <QTest>

#include "KvTestRegistry.h"

class TestKvOutputDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void binaryForm_data();
    void binaryForm();
    void shortFormReadsZeros();
    void everyColumnCounts();
    void attributeNames();
    void eventTypeIsRegisteredOnce();
};

void TestKvOutputDefine::defaults()
{
    const KvOutputDefine d;
    for (int i = 0; i < KvOutputDefine::ColumnCount; ++i) {
        QCOMPARE(d.selected[i], false);
        QCOMPARE(d.index[i], 0);
    }
}

void TestKvOutputDefine::binaryForm_data()
{
    QTest::addColumn<KvOutputDefine>("define");
    QTest::addColumn<QByteArray>("form");
    // A default record writes 75 zero bytes: every index 0 and every flag false.
    QTest::newRow("defaults") << KvOutputDefine() << QByteArray(75, '\0');
    KvOutputDefine d;
    d.index[0] = 3;
    d.selected[0] = true;
    d.index[7] = -1;
    d.selected[7] = true;
    d.index[14] = 0x102;
    d.selected[14] = true;
    // Column 9 is selected with index 0, so the flag shows up on its own.
    d.selected[9] = true;
    // Each column's index, then its flag.
    QTest::newRow("some columns") << d
                                  << QByteArray::fromHex("00000003 01  00000000 00  00000000 00 "
                                                         "00000000 00  00000000 00  00000000 00 "
                                                         "00000000 00  ffffffff 01  00000000 00 "
                                                         "00000000 01  00000000 00  00000000 00 "
                                                         "00000000 00  00000000 00  00000102 01");
}

void TestKvOutputDefine::binaryForm()
{
    QFETCH(KvOutputDefine, define);
    QFETCH(QByteArray, form);
    // Fifteen columns at 4 + 1 bytes each.
    QCOMPARE(form.size(), 75);
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
    QVERIFY(KvOutputDefine(form) == define);
}

void TestKvOutputDefine::shortFormReadsZeros()
{
    KvOutputDefine d;
    d.index[1] = 9;
    d.selected[1] = true;
    d.selected[2] = true;
    // Nine bytes cover column 0 and the index of column 1, so column 1's flag and all later ones
    // read false though they were set.
    const KvOutputDefine cut(d.toByteArray().left(9));
    QCOMPARE(cut.index[1], 9);
    QCOMPARE(cut.selected[1], false);
    QCOMPARE(cut.selected[2], false);
}

void TestKvOutputDefine::everyColumnCounts()
{
    // Flag and index are changed separately, so equality must compare both arrays across every
    // column.
    for (int i = 0; i < KvOutputDefine::ColumnCount; ++i) {
        KvOutputDefine flag;
        flag.selected[i] = true;
        KvOutputDefine position;
        position.index[i] = 1;
        QVERIFY2(flag != KvOutputDefine(), qPrintable(QStringLiteral("flag %1").arg(i)));
        QVERIFY2(position != KvOutputDefine(), qPrintable(QStringLiteral("index %1").arg(i)));
    }
}

void TestKvOutputDefine::attributeNames()
{
    const QStringList names = {"ffid",    "channel", "offset", "FB",     "source_x",
                               "source_y", "group_x", "group_y", "s_elev", "g_elev",
                               "s_depth", "s_line",  "s_stat", "g_line", "g_stat"};
    // Fifteen names, one per column, in the order of the form.
    QCOMPARE(KvOutputDefine::attrNameList(), names);
    const QMap<QString, QString> mapper = KvOutputDefine::attrNameMapper();
    // The mapper sends each name to itself.
    QCOMPARE(mapper.size(), 15);
    for (const QString &name : names)
        QCOMPARE(mapper.value(name), name);
}

void TestKvOutputDefine::eventTypeIsRegisteredOnce()
{
    QCOMPARE(KvOutputDefine::eventType(), 2006);
    QCOMPARE(KvOutputDefine::eventType(), 2006);
}

KV_TEST_MAIN(TestKvOutputDefine)
#include "TestKvOutputDefine.moc"
