/*
 * Checks KvUserDefine's defaults, its binary form through toByteArray and the QByteArray
 * constructor, how that constructor treats cut input, and that operator!= sees every member. The
 * defaults hold empty strings, while the filled row sets address to a null QString, so both kinds
 * of string pass through the binary form.
 */
#include "KvUserDefine.h"

#include <QTest>

#include <functional>

#include "KvTestRegistry.h"

class TestKvUserDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreEmptyNotNull();
    void binaryForm_data();
    void binaryForm();
    void shortFormReadsZeros();
    void everyMemberCounts();
};

void TestKvUserDefine::defaultsAreEmptyNotNull()
{
    const KvUserDefine d;
    QCOMPARE(d.id, -1);
    QCOMPARE(d.sex, 0);
    QCOMPARE(d.autosave, true);
    QCOMPARE(d.autosave_interval, 10);
    // Null and empty are checked separately because QString's == would not tell them apart.
    for (const QString &text : {d.name, d.truename, d.mobilephone, d.address}) {
        QVERIFY(text.isEmpty());
        QVERIFY(!text.isNull());
    }
    // creation_time stays null until it is set.
    QVERIFY(d.creation_time.isNull());
}

void TestKvUserDefine::binaryForm_data()
{
    QTest::addColumn<KvUserDefine>("define");
    QTest::addColumn<QByteArray>("form");
    // id name truename sex mobilephone address autosave interval creation_time
    QTest::newRow("defaults") << KvUserDefine()
                              << QByteArray::fromHex("ffffffff 00000000 00000000 00000000 00000000 "
                                                     "00000000 01 0000000a 00000000 ffffffff ff");
    KvUserDefine d;
    d.id = 1;
    d.name = QStringLiteral("li");
    d.truename = QStringLiteral("李四");
    d.sex = 1;
    // A null string among the default empty ones, so the row covers both kinds.
    d.address = QString();
    d.autosave = false;
    d.autosave_interval = 15;
    // Milliseconds and Qt::UTC are set so the byte comparison also covers the sub-second part and
    // the time spec.
    d.creation_time = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    QTest::newRow("filled") << d
                            << QByteArray::fromHex("00000001 00000004 006c0069 00000004 674e56db "
                                                   "00000001 00000000 ffffffff 00 0000000f "
                                                   "002584e3 00a8888e 02");
}

void TestKvUserDefine::binaryForm()
{
    QFETCH(KvUserDefine, define);
    QFETCH(QByteArray, form);
    // The bytes are the strict check: QString equality lets a null string pass for an empty one,
    // but the written form would differ.
    QCOMPARE(define.toByteArray().toHex(), form.toHex());
    QVERIFY(KvUserDefine(form) == define);
}

void TestKvUserDefine::shortFormReadsZeros()
{
    // From no bytes, id reads 0 and autosave false instead of the defaults -1 and true, so nothing
    // is kept from a default object.
    const KvUserDefine empty{QByteArray()};
    QCOMPARE(empty.id, 0);
    QCOMPARE(empty.autosave, false);
    QCOMPARE(empty.autosave_interval, 0);
    QVERIFY(empty.name.isEmpty());
    // Cut inside the true name: the name before it stays, everything after is empty or 0.
    KvUserDefine d;
    d.name = QStringLiteral("li");
    d.truename = QStringLiteral("李四");
    d.sex = 2;
    // Sex is set to 2 so that reading 0 proves the field after the cut was not read.
    const KvUserDefine cut(d.toByteArray().left(18));
    QCOMPARE(cut.name, QStringLiteral("li"));
    QVERIFY(cut.truename.isEmpty());
    QCOMPARE(cut.sex, 0);
}

void TestKvUserDefine::everyMemberCounts()
{
    // One change per member, each applied to a fresh default; a member left out of operator!=
    // fails with its index.
    const QList<std::function<void(KvUserDefine &)>> changes = {
        [](KvUserDefine &d) { d.id = 1; },
        [](KvUserDefine &d) { d.name = QStringLiteral("x"); },
        [](KvUserDefine &d) { d.truename = QStringLiteral("x"); },
        [](KvUserDefine &d) { d.sex = 1; },
        [](KvUserDefine &d) { d.mobilephone = QStringLiteral("x"); },
        [](KvUserDefine &d) { d.address = QStringLiteral("x"); },
        [](KvUserDefine &d) { d.autosave = false; },
        [](KvUserDefine &d) { d.autosave_interval = 1; },
        [](KvUserDefine &d) { d.creation_time = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC); },
    };
    for (int i = 0; i < changes.size(); ++i) {
        KvUserDefine d;
        changes[i](d);
        QVERIFY2(d != KvUserDefine(), qPrintable(QStringLiteral("member %1").arg(i)));
    }
}

KV_TEST_MAIN(TestKvUserDefine)
#include "TestKvUserDefine.moc"
