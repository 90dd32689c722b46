/*
 * Checks KvPickFBDefine. The cases cover defaults, a 48-byte binary form of eight ints followed by
 * two floats written as doubles, and an empty form read as zeros. They also cover equality over
 * all ten members, display pairs and a single event type registration.
 */
#include "KvPickFBDefine.h"

#include <QTest>

#include <functional>

#include "KvTestRegistry.h"

class TestKvPickFBDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void binaryForm_data();
    void binaryForm();
    void emptyFormReadsZeros();
    void everyMemberCounts();
    void keyValuesForDisplay();
    void eventTypeIsRegisteredOnce();
};

void TestKvPickFBDefine::defaults()
{
    const KvPickFBDefine d;
    QCOMPARE(d.polarity, 1);
    QCOMPARE(d.prol, 3000);
    QCOMPARE(d.qwin, 100);
    QCOMPARE(d.bwin, 200);
    QCOMPARE(d.shots, 0);
    QCOMPARE(d.shot_step, 1);
    QCOMPARE(d.minoff, 500);
    QCOMPARE(d.maxoff, 1500);
    QCOMPARE(d.amp_th, 0.6f);
    QCOMPARE(d.snr_th, 10.0f);
}

void TestKvPickFBDefine::binaryForm_data()
{
    QTest::addColumn<KvPickFBDefine>("define");
    QTest::addColumn<QByteArray>("form");
    // polarity prol qwin bwin shots step minoff maxoff, amp_th and snr_th as doubles; the
    // float 0.6 widens to 3fe3333340000000.
    QTest::newRow("defaults") << KvPickFBDefine()
                              << QByteArray::fromHex("00000001 00000bb8 00000064 000000c8 00000000 "
                                                     "00000001 000001f4 000005dc 3fe3333340000000 "
                                                     "4024000000000000");
    // Every member differs from its default; polarity -1 shows the sign bytes.
    KvPickFBDefine d;
    d.polarity = -1;
    d.prol = 2000;
    d.qwin = 50;
    d.bwin = 80;
    d.shots = 120;
    d.shot_step = 4;
    d.minoff = 10;
    d.maxoff = 900;
    d.amp_th = 2.5f;
    d.snr_th = 0.1f;
    QTest::newRow("every member set")
        << d
        << QByteArray::fromHex("ffffffff 000007d0 00000032 00000050 00000078 00000004 0000000a "
                               "00000384 4004000000000000 3fb99999a0000000");
}

void TestKvPickFBDefine::binaryForm()
{
    QFETCH(KvPickFBDefine, define);
    QFETCH(QByteArray, form);
    // 8 × 4 + 2 × 8 = 48.
    QCOMPARE(form.size(), 48);
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
    QVERIFY(KvPickFBDefine(form) == define);
}

void TestKvPickFBDefine::emptyFormReadsZeros()
{
    // Braces keep this a variable definition rather than a function declaration.
    const KvPickFBDefine d{QByteArray()};
    // Every int reads 0 from an empty form, even polarity and shot_step, whose defaults are 1.
    for (int value : {d.polarity, d.prol, d.qwin, d.bwin, d.shots, d.shot_step, d.minoff, d.maxoff})
        QCOMPARE(value, 0);
    QCOMPARE(d.amp_th, 0.0f);
    QCOMPARE(d.snr_th, 0.0f);
}

void TestKvPickFBDefine::everyMemberCounts()
{
    // Each change moves one member off its default, e.g. polarity 1 to 0 and shots 0 to 1.
    const QList<std::function<void(KvPickFBDefine &)>> changes = {
        [](KvPickFBDefine &d) { d.polarity = 0; },  [](KvPickFBDefine &d) { d.prol = 0; },
        [](KvPickFBDefine &d) { d.qwin = 0; },      [](KvPickFBDefine &d) { d.bwin = 0; },
        [](KvPickFBDefine &d) { d.shots = 1; },     [](KvPickFBDefine &d) { d.shot_step = 0; },
        [](KvPickFBDefine &d) { d.minoff = 0; },    [](KvPickFBDefine &d) { d.maxoff = 0; },
        [](KvPickFBDefine &d) { d.amp_th = 0; },    [](KvPickFBDefine &d) { d.snr_th = 0; },
    };
    for (int i = 0; i < changes.size(); ++i) {
        KvPickFBDefine d;
        changes[i](d);
        QVERIFY2(d != KvPickFBDefine(), qPrintable(QStringLiteral("member %1").arg(i)));
    }
}

void TestKvPickFBDefine::keyValuesForDisplay()
{
    const QList<QPair<QString, QVariant>> pairs = KvPickFBDefine().makeKeyValues();
    // One pair for each member, polarity first and snr_th last.
    QCOMPARE(pairs.size(), 10);
    QCOMPARE(pairs.first().first, QStringLiteral("Picking Polarity"));
    QCOMPARE(pairs.first().second, QVariant(1));
    QCOMPARE(pairs[8].first, QStringLiteral("Amplitude Threshold"));
    // The amplitude threshold stays a Float in the QVariant.
    QCOMPARE(pairs[8].second.userType(), int(QMetaType::Float));
    QCOMPARE(pairs[8].second.toFloat(), 0.6f);
    QCOMPARE(pairs.last().first, QStringLiteral("SNR Threshold"));
}

void TestKvPickFBDefine::eventTypeIsRegisteredOnce()
{
    QCOMPARE(KvPickFBDefine::eventType(), 2004);
    QCOMPARE(KvPickFBDefine::eventType(), 2004);
}

KV_TEST_MAIN(TestKvPickFBDefine)
#include "TestKvPickFBDefine.moc"
