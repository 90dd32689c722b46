/*
 * Checks KvFitFBDefine. The cases cover defaults, a 44-byte binary form that leaves out err_upper,
 * zero-filling of short forms, and equality over all nine members. They also cover the label and
 * value pairs made for display and a single event type registration.
 */
#include "KvFitFBDefine.h"

#include <QTest>

#include <functional>

#include "KvTestRegistry.h"

class TestKvFitFBDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void binaryForm_data();
    void binaryForm();
    void formLeavesOutTheUpperErrorLimit();
    void shortFormReadsZeros();
    void everyMemberCounts();
    void keyValuesForDisplay();
    void eventTypeIsRegisteredOnce();
};

void TestKvFitFBDefine::defaults()
{
    const KvFitFBDefine d;
    QCOMPARE(d.grid_x, 50);
    QCOMPARE(d.grid_y, 50);
    QCOMPARE(d.iter_num, 16);
    QCOMPARE(d.con_index, 1.0f);
    QCOMPARE(d.err_index, 6.0f);
    QCOMPARE(d.err_lower, 30);
    QCOMPARE(d.err_upper, 0);
    QCOMPARE(d.lvl_velocity, 1000);
    QCOMPARE(d.grpline_th, 100.0f);
}

void TestKvFitFBDefine::binaryForm_data()
{
    QTest::addColumn<KvFitFBDefine>("define");
    QTest::addColumn<QByteArray>("form");
    //                          grid_x   grid_y   iter     con_index (double) err_index (double)
    //                          err_lower velocity grpline_th (double)
    QTest::newRow("defaults") << KvFitFBDefine()
                              << QByteArray::fromHex("00000032 00000032 00000010 3ff0000000000000 "
                                                     "4018000000000000 0000001e 000003e8 "
                                                     "4059000000000000");
    // Every written member differs from its default; err_upper stays 0 since the form has no place
    // for it.
    KvFitFBDefine d;
    d.grid_x = 25;
    d.grid_y = 75;
    d.iter_num = 3;
    d.con_index = 0.6f;
    d.err_index = -3.75f;
    d.err_lower = 12;
    d.lvl_velocity = 1800;
    d.grpline_th = 0.1f;
    QTest::newRow("every member set")
        << d
        << QByteArray::fromHex("00000019 0000004b 00000003 3fe3333340000000 c00e000000000000 "
                               "0000000c 00000708 3fb99999a0000000");
}

void TestKvFitFBDefine::binaryForm()
{
    QFETCH(KvFitFBDefine, define);
    QFETCH(QByteArray, form);
    // Five ints and three doubles: 20 + 24 = 44, with no bytes for err_upper.
    QCOMPARE(form.size(), 44);
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
    // The rows keep err_upper at 0, so reading back gives an equal record.
    QVERIFY(KvFitFBDefine(form) == define);
}

void TestKvFitFBDefine::formLeavesOutTheUpperErrorLimit()
{
    KvFitFBDefine d;
    d.err_upper = 7;
    // Written with err_upper 7, it reads back as 0. Equality still compares err_upper, yet both
    // records write the same bytes.
    const KvFitFBDefine back(d.toByteArray());
    QCOMPARE(back.err_upper, 0);
    QVERIFY(back != d);
    QCOMPARE(back.toByteArray(), d.toByteArray());
}

void TestKvFitFBDefine::shortFormReadsZeros()
{
    // Braces, not parentheses: with parentheses this line would declare a function.
    const KvFitFBDefine empty{QByteArray()};
    QCOMPARE(empty.grid_x, 0);
    QCOMPARE(empty.con_index, 0.0f);
    QCOMPARE(empty.grpline_th, 0.0f);
    // The first 36 bytes run through lvl_velocity; the last 4 of the 40 are half of grpline_th,
    // which therefore reads as 0.
    const KvFitFBDefine cut(KvFitFBDefine().toByteArray().left(40));
    QCOMPARE(cut.lvl_velocity, 1000);
    QCOMPARE(cut.grpline_th, 0.0f);
}

void TestKvFitFBDefine::everyMemberCounts()
{
    const QList<std::function<void(KvFitFBDefine &)>> changes = {
        [](KvFitFBDefine &d) { d.grid_x = 1; },      [](KvFitFBDefine &d) { d.grid_y = 1; },
        [](KvFitFBDefine &d) { d.iter_num = 1; },    [](KvFitFBDefine &d) { d.con_index = 2; },
        [](KvFitFBDefine &d) { d.err_index = 2; },   [](KvFitFBDefine &d) { d.err_lower = 1; },
        [](KvFitFBDefine &d) { d.err_upper = 1; },   [](KvFitFBDefine &d) { d.lvl_velocity = 1; },
        [](KvFitFBDefine &d) { d.grpline_th = 1; },
    };
    for (int i = 0; i < changes.size(); ++i) {
        KvFitFBDefine d;
        changes[i](d);
        QVERIFY2(d != KvFitFBDefine(), qPrintable(QStringLiteral("member %1").arg(i)));
    }
}

void TestKvFitFBDefine::keyValuesForDisplay()
{
    // One pair for each written member, in form order; err_upper has no label.
    const QList<QPair<QString, QVariant>> pairs = KvFitFBDefine().makeKeyValues();
    const QStringList labels = {
        QStringLiteral("Inline Grid Interval"), QStringLiteral("Xline Grid Interval"),
        QStringLiteral("Max. Iteration Number"), QStringLiteral("Convergence Rate"),
        QStringLiteral("Mean Error Criterion"), QStringLiteral("Lower Error Limit"),
        QStringLiteral("LVL Velocity"), QStringLiteral("Gline Selection")};
    QCOMPARE(pairs.size(), labels.size());
    for (int i = 0; i < pairs.size(); ++i)
        QCOMPARE(pairs[i].first, labels[i]);
    // Float members stay Float in the QVariant instead of widening to double as in the binary
    // form.
    QCOMPARE(pairs[3].second.userType(), int(QMetaType::Float));
    QCOMPARE(pairs[3].second.toFloat(), 1.0f);
    QCOMPARE(pairs[0].second.userType(), int(QMetaType::Int));
    QCOMPARE(pairs[6].second.toInt(), 1000);
}

void TestKvFitFBDefine::eventTypeIsRegisteredOnce()
{
    QCOMPARE(KvFitFBDefine::eventType(), 2005);
    QCOMPARE(KvFitFBDefine::eventType(), 2005);
}

KV_TEST_MAIN(TestKvFitFBDefine)
#include "TestKvFitFBDefine.moc"
