/*
 * Checks KvFitDisplayDefine in the same way. The cases cover defaults, a 14-byte binary form
 * written and read, zero-filling of a short form, equality over all eight members, and how its
 * event type copes with a hint already taken.
 */
#include "KvFitDisplayDefine.h"

#include <QEvent>
#include <QTest>

#include <functional>

#include "KvTestRegistry.h"

class TestKvFitDisplayDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void binaryForm_data();
    void binaryForm();
    void formReadsBack_data();
    void formReadsBack();
    void shortFormReadsZeros();
    void everyMemberCounts();
    void eventTypeAvoidsATakenHint();
};

namespace {

// Leaves flatten_out and display_fittingfb_time at their defaults; the other six members differ
// from theirs.
KvFitDisplayDefine changed()
{
    KvFitDisplayDefine d;
    d.pick_style = 2;
    d.pick_sensitivity = -300;
    d.pick_editable = true;
    d.edit_errorfb_only = true;
    d.lvl_delay_time = false;
    d.flatten_out = true;
    d.display_fittingfb_time = false;
    d.errorfb_selection = true;
    return d;
}

} // namespace

void TestKvFitDisplayDefine::defaults()
{
    const KvFitDisplayDefine d;
    QCOMPARE(d.pick_style, 0);
    QCOMPARE(d.pick_sensitivity, 16);
    QCOMPARE(d.pick_editable, false);
    QCOMPARE(d.edit_errorfb_only, false);
    QCOMPARE(d.lvl_delay_time, true);
    QCOMPARE(d.flatten_out, true);
    QCOMPARE(d.display_fittingfb_time, false);
    QCOMPARE(d.errorfb_selection, false);
}

void TestKvFitDisplayDefine::binaryForm_data()
{
    QTest::addColumn<KvFitDisplayDefine>("define");
    QTest::addColumn<QByteArray>("form");
    //                          style    sensitivity editable errorfb lvl flatten fitting selection
    QTest::newRow("defaults") << KvFitDisplayDefine()
                              << QByteArray::fromHex("00000000 00000010 00 00 01 01 00 00");
    QTest::newRow("every member set") << changed()
                                      << QByteArray::fromHex("00000002 fffffed4 01 01 00 01 00 01");
}

void TestKvFitDisplayDefine::binaryForm()
{
    QFETCH(KvFitDisplayDefine, define);
    QFETCH(QByteArray, form);
    // Two four-byte ints and six one-byte flags: 8 + 6 = 14.
    QCOMPARE(form.size(), 14);
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
}

void TestKvFitDisplayDefine::formReadsBack_data()
{
    binaryForm_data();
}

void TestKvFitDisplayDefine::formReadsBack()
{
    QFETCH(KvFitDisplayDefine, define);
    QFETCH(QByteArray, form);
    QVERIFY(KvFitDisplayDefine(form) == define);
}

void TestKvFitDisplayDefine::shortFormReadsZeros()
{
    // Nine bytes hold the two ints and the first flag; flatten_out was true in changed() but reads
    // false, showing the zero-fill.
    const KvFitDisplayDefine cut(changed().toByteArray().left(9));
    QCOMPARE(cut.pick_style, 2);
    QCOMPARE(cut.pick_sensitivity, -300);
    QCOMPARE(cut.pick_editable, true);
    QCOMPARE(cut.edit_errorfb_only, false);
    QCOMPARE(cut.lvl_delay_time, false);
    QCOMPARE(cut.flatten_out, false);
    // An empty form equals fourteen zero bytes, not the defaults.
    QVERIFY(KvFitDisplayDefine(QByteArray()) == KvFitDisplayDefine(QByteArray(14, '\0')));
}

void TestKvFitDisplayDefine::everyMemberCounts()
{
    const QList<std::function<void(KvFitDisplayDefine &)>> changes = {
        [](KvFitDisplayDefine &d) { d.pick_style = 1; },
        [](KvFitDisplayDefine &d) { d.pick_sensitivity = 1; },
        [](KvFitDisplayDefine &d) { d.pick_editable = true; },
        [](KvFitDisplayDefine &d) { d.edit_errorfb_only = true; },
        [](KvFitDisplayDefine &d) { d.lvl_delay_time = false; },
        [](KvFitDisplayDefine &d) { d.flatten_out = false; },
        [](KvFitDisplayDefine &d) { d.display_fittingfb_time = true; },
        [](KvFitDisplayDefine &d) { d.errorfb_selection = true; },
    };
    QVERIFY(KvFitDisplayDefine() == KvFitDisplayDefine());
    for (int i = 0; i < changes.size(); ++i) {
        KvFitDisplayDefine d;
        changes[i](d);
        // Each single change must break equality, so every member takes part in the comparison.
        QVERIFY2(d != KvFitDisplayDefine(), qPrintable(QStringLiteral("member %1").arg(i)));
    }
}

void TestKvFitDisplayDefine::eventTypeAvoidsATakenHint()
{
    // Another part of the process took the hint first: the record gets another number,
    // the same one every time.
    QCOMPARE(QEvent::registerEventType(2003), 2003);
    // The hint is now refused by Qt, so the record must take whatever free number registration
    // hands back.
    const int type = KvFitDisplayDefine::eventType();
    QVERIFY(type != 2003);
    // Any registered type lies in Qt's user range.
    QVERIFY(type >= QEvent::User && type <= QEvent::MaxUser);
    // The second call returns the first number, so the type is kept after the first registration.
    QCOMPARE(KvFitDisplayDefine::eventType(), type);
}

KV_TEST_MAIN(TestKvFitDisplayDefine)
#include "TestKvFitDisplayDefine.moc"
