/*
 * Checks KvProjectDefine. The defaults have ids of -1 and texts that are empty but not null, and
 * isValid has its own rule. The binary form of ints, strings and a date-time keeps null and empty
 * strings apart. The cases also cover reading an empty form, equality over all seven members and a
 * single event type registration.
 */
#include "KvProjectDefine.h"

#include <QTest>

#include <functional>

#include "KvTestRegistry.h"

class TestKvProjectDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreEmptyNotNull();
    void isValid_data();
    void isValid();
    void binaryForm_data();
    void binaryForm();
    void nullAndEmptyTextsReadBackAsWritten();
    void emptyFormGivesIdsZero();
    void everyMemberCounts();
    void eventTypeIsRegisteredOnce();
};

namespace {
// A fixed UTC moment with non-zero milliseconds, so the form checks the day, the milliseconds and
// the time spec.
const QDateTime Created(QDate(2020, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
}

void TestKvProjectDefine::defaultsAreEmptyNotNull()
{
    const KvProjectDefine d;
    QCOMPARE(d.id, -1);
    QCOMPARE(d.user_id, -1);
    for (const QString &text : {d.name, d.data_path, d.description, d.secret_key}) {
        QVERIFY(text.isEmpty());
        QVERIFY(!text.isNull());
    }
    // A default date-time is null, not the current time.
    QVERIFY(d.creation_time.isNull());
}

void TestKvProjectDefine::isValid_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("userId");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default") << -1 << -1 << false;
    QTest::newRow("no user") << 5 << -1 << false;
    QTest::newRow("no id") << -1 << 3 << false;
    // Zero ids are valid; a -1 in either id makes the record invalid.
    QTest::newRow("both zero") << 0 << 0 << true;
}

void TestKvProjectDefine::isValid()
{
    QFETCH(int, id);
    QFETCH(int, userId);
    QFETCH(bool, valid);
    KvProjectDefine d;
    d.id = id;
    d.user_id = userId;
    QCOMPARE(d.isValid(), valid);
}

void TestKvProjectDefine::binaryForm_data()
{
    QTest::addColumn<KvProjectDefine>("define");
    QTest::addColumn<QByteArray>("form");
    // Strings: byte count, then UTF-16 big-endian; ffffffff for a null string. The date and
    // time at stream version 12: Julian day (4 bytes), milliseconds of the day, time spec.
    //                           id       name     user_id  data_path description secret_key
    //                           creation_time: null (day 0, time ffffffff, local ff)
    QTest::newRow("defaults") << KvProjectDefine()
                              << QByteArray::fromHex("ffffffff 00000000 ffffffff 00000000 00000000 "
                                                     "00000000 00000000 ffffffff ff");
    KvProjectDefine d;
    d.id = 5;
    d.name = QStringLiteral("ab");
    d.user_id = 2;
    // A character beyond ASCII shows that each character is written as two bytes.
    d.data_path = QStringLiteral("/d/测");
    d.description = QString();
    // Empty but not null, beside a null description, so one row shows both string forms.
    d.secret_key = QStringLiteral("");
    d.creation_time = Created;
    QTest::newRow("filled") << d
                            << QByteArray::fromHex("00000005 00000004 00610062 00000002 "
                                                   "00000008 002f0064002f6d4b ffffffff 00000000 "
                                                   "002584e3 00a8888e 02");
}

void TestKvProjectDefine::binaryForm()
{
    QFETCH(KvProjectDefine, define);
    QFETCH(QByteArray, form);
    // No size check, since the strings make the length vary.
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
    QVERIFY(KvProjectDefine(form) == define);
}

void TestKvProjectDefine::nullAndEmptyTextsReadBackAsWritten()
{
    KvProjectDefine d;
    d.name = QString();
    const KvProjectDefine back(d.toByteArray());
    QVERIFY(back.name.isNull());
    QVERIFY(!back.data_path.isNull());
    // The default null date-time survives the round trip as null.
    QCOMPARE(back.creation_time, QDateTime());
}

void TestKvProjectDefine::emptyFormGivesIdsZero()
{
    // Braces again avoid a function declaration.
    const KvProjectDefine d{QByteArray()};
    QCOMPARE(d.id, 0);
    QCOMPARE(d.user_id, 0);
    // Reading nothing gives 0 for both ids, and 0 passes isValid, so an empty form yields a valid
    // record.
    QVERIFY(d.isValid());
    QVERIFY(d.name.isEmpty());
    QVERIFY(!d.creation_time.isValid());
}

void TestKvProjectDefine::everyMemberCounts()
{
    const QList<std::function<void(KvProjectDefine &)>> changes = {
        [](KvProjectDefine &d) { d.id = 1; },
        [](KvProjectDefine &d) { d.name = QStringLiteral("x"); },
        [](KvProjectDefine &d) { d.user_id = 1; },
        [](KvProjectDefine &d) { d.data_path = QStringLiteral("x"); },
        [](KvProjectDefine &d) { d.description = QStringLiteral("x"); },
        [](KvProjectDefine &d) { d.secret_key = QStringLiteral("x"); },
        [](KvProjectDefine &d) { d.creation_time = Created; },
    };
    for (int i = 0; i < changes.size(); ++i) {
        KvProjectDefine d;
        changes[i](d);
        // Each change alone must break equality, creation_time included.
        QVERIFY2(d != KvProjectDefine(), qPrintable(QStringLiteral("member %1").arg(i)));
    }
}

void TestKvProjectDefine::eventTypeIsRegisteredOnce()
{
    QCOMPARE(KvProjectDefine::eventType(), 2000);
    QCOMPARE(KvProjectDefine::eventType(), 2000);
}

KV_TEST_MAIN(TestKvProjectDefine)
#include "TestKvProjectDefine.moc"
