/*
 * Checks KvDisplayDefine, a display settings record. The cases cover its defaults, its fixed
 * 48-byte binary form in both directions, how a short form is read, that equality covers every
 * member, and that its event type is registered once. The binary rows are shared by the writing
 * and reading cases, so one table pins the layout both ways. changed() gives a record used for the
 * full row and for the cut form.
 */
#include "KvDisplayDefine.h"

#include <QTest>

#include <functional>
#include <limits>

#include "KvTestRegistry.h"

// Forms written by hand: 4-byte big-endian ints, 1-byte flags, floats as 8-byte doubles.
class TestKvDisplayDefine : public QObject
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
    void eventTypeIsRegisteredOnce();
};

namespace {

// Sets all fourteen members away from their defaults, with negative ints so the rows show
// two's-complement bytes.
KvDisplayDefine changed()
{
    KvDisplayDefine d;
    d.start_time = -5;
    d.end_time = 3000;
    d.timeline_interval = 250;
    d.negative_polarity = true;
    d.enable_agc = false;
    d.agc_window_length = 500;
    d.amplitude_gain = 0.1f;
    d.truncated = false;
    d.trace_number_per_screen = 120;
    d.tuning_step = 2;
    d.bulk_step = 7;
    d.aligning_time = -1;
    d.reserved_flag = false;
    d.overlap_number = 3;
    return d;
}

} // namespace

void TestKvDisplayDefine::defaults()
{
    const KvDisplayDefine d;
    QCOMPARE(d.start_time, 0);
    QCOMPARE(d.end_time, 2000);
    QCOMPARE(d.timeline_interval, 200);
    QCOMPARE(d.negative_polarity, false);
    QCOMPARE(d.enable_agc, true);
    QCOMPARE(d.agc_window_length, 800);
    QCOMPARE(d.amplitude_gain, 1.0f);
    QCOMPARE(d.truncated, true);
    QCOMPARE(d.trace_number_per_screen, 300);
    QCOMPARE(d.tuning_step, 1);
    QCOMPARE(d.bulk_step, 1);
    QCOMPARE(d.aligning_time, 400);
    QCOMPARE(d.reserved_flag, true);
    QCOMPARE(d.overlap_number, 0);
}

void TestKvDisplayDefine::binaryForm_data()
{
    // QTest::addColumn needs KvDisplayDefine declared as a metatype.
    QTest::addColumn<KvDisplayDefine>("define");
    QTest::addColumn<QByteArray>("form");
    //                       start    end      interval neg agc window   gain (double)
    //                       trunc per screen tuning   bulk     aligning reserved overlap
    QTest::newRow("defaults") << KvDisplayDefine()
                              << QByteArray::fromHex("00000000 000007d0 000000c8 00 01 00000320 "
                                                     "3ff0000000000000 01 0000012c 00000001 "
                                                     "00000001 00000190 01 00000000");
    // 0.1f widened to a double keeps the float's bits: 3fb99999a0000000, not ...999a.
    QTest::newRow("every member set") << changed()
                                      << QByteArray::fromHex("fffffffb 00000bb8 000000fa 01 00 000001f4 "
                                                             "3fb99999a0000000 00 00000078 00000002 "
                                                             "00000007 ffffffff 00 00000003");
}

void TestKvDisplayDefine::binaryForm()
{
    QFETCH(KvDisplayDefine, define);
    QFETCH(QByteArray, form);
    // Nine four-byte ints, four one-byte flags and one eight-byte double: 36 + 4 + 8 = 48.
    QCOMPARE(form.size(), 48);
    // Comparing hex strings makes a failing row print both forms readably.
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
}

void TestKvDisplayDefine::formReadsBack_data()
{
    // Reuses the same rows, so reading is checked against the exact bytes writing must produce.
    binaryForm_data();
}

void TestKvDisplayDefine::formReadsBack()
{
    QFETCH(KvDisplayDefine, define);
    QFETCH(QByteArray, form);
    QVERIFY(KvDisplayDefine(form) == define);
}

void TestKvDisplayDefine::shortFormReadsZeros()
{
    // An empty form reads as 48 zero bytes would: every member zero or false, not the defaults.
    QVERIFY(KvDisplayDefine(QByteArray()) == KvDisplayDefine(QByteArray(48, '\0')));
    // Cut inside the gain: the fields before it are read, the rest are zero and false.
    const KvDisplayDefine cut(changed().toByteArray().left(22));
    QCOMPARE(cut.start_time, -5);
    QCOMPARE(cut.agc_window_length, 500);
    QCOMPARE(cut.amplitude_gain, 0.0f);
    QCOMPARE(cut.truncated, false);
    QCOMPARE(cut.trace_number_per_screen, 0);
    QCOMPARE(cut.reserved_flag, false);
    QCOMPARE(cut.overlap_number, 0);
}

void TestKvDisplayDefine::everyMemberCounts()
{
    const QList<std::function<void(KvDisplayDefine &)>> changes = {
        [](KvDisplayDefine &d) { d.start_time = 1; },
        [](KvDisplayDefine &d) { d.end_time = 1; },
        [](KvDisplayDefine &d) { d.timeline_interval = 1; },
        [](KvDisplayDefine &d) { d.negative_polarity = true; },
        [](KvDisplayDefine &d) { d.enable_agc = false; },
        [](KvDisplayDefine &d) { d.agc_window_length = 1; },
        [](KvDisplayDefine &d) { d.amplitude_gain = 2.0f; },
        [](KvDisplayDefine &d) { d.truncated = false; },
        [](KvDisplayDefine &d) { d.trace_number_per_screen = 1; },
        [](KvDisplayDefine &d) { d.tuning_step = 2; },
        [](KvDisplayDefine &d) { d.bulk_step = 2; },
        [](KvDisplayDefine &d) { d.aligning_time = 1; },
        [](KvDisplayDefine &d) { d.reserved_flag = false; },
        [](KvDisplayDefine &d) { d.overlap_number = 1; },
    };
    QVERIFY(KvDisplayDefine() == KvDisplayDefine());
    // Each change alone must make the record unequal to a default one, so a member left out of
    // operator== or operator!= fails here with its index.
    for (int i = 0; i < changes.size(); ++i) {
        KvDisplayDefine d;
        changes[i](d);
        QVERIFY2(d != KvDisplayDefine(), qPrintable(QStringLiteral("member %1").arg(i)));
        // Copying must carry the changed member along.
        const KvDisplayDefine copy = d;
        QVERIFY2(copy == d, qPrintable(QStringLiteral("member %1").arg(i)));
    }
    // A NaN gain compares unequal to itself, so the float is compared by value, not by its bits.
    KvDisplayDefine notANumber;
    notANumber.amplitude_gain = std::numeric_limits<float>::quiet_NaN();
    QVERIFY(notANumber != notANumber);
}

void TestKvDisplayDefine::eventTypeIsRegisteredOnce()
{
    // Asked twice, the number stays 2002; a second registration with the same hint would get
    // another number, so the type is registered once and kept.
    QCOMPARE(KvDisplayDefine::eventType(), 2002);
    QCOMPARE(KvDisplayDefine::eventType(), 2002);
}

KV_TEST_MAIN(TestKvDisplayDefine)
#include "TestKvDisplayDefine.moc"
