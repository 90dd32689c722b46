/*
 * Checks KvSecretKey's hash and matches. hash turns a key into a stored form of four '$'-separated
 * parts: scheme name, iteration count, base64 salt and base64 hash. matches checks a given key
 * against such a form. The data-driven rows feed stored forms that are wrong in one way or
 * another, and every one must be refused, while the row with a stored text outside that form
 * expects a plain text match.
 */
#include "KvSecretKey.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvSecretKey : public QObject
{
    Q_OBJECT

private slots:
    void emptyKeyStaysEmpty();
    void storedFormIsSaltedAndHidesTheKey();
    void knownVectorMatches();
    void matching_data();
    void matching();
};

void TestKvSecretKey::emptyKeyStaysEmpty()
{
    // An empty key hashes to an empty string, so a project without a key stores "" and a later
    // check of "" against "" holds.
    const QString stored = KvSecretKey::hash(QString());
    QVERIFY(stored.isEmpty());
    // The result must be an empty QString, not a null one, which callers can tell apart.
    QVERIFY(!stored.isNull());
    QVERIFY(KvSecretKey::matches(QString(), QStringLiteral("")));
}

void TestKvSecretKey::storedFormIsSaltedAndHidesTheKey()
{
    const QString one = KvSecretKey::hash(QStringLiteral("field-7"));
    const QString two = KvSecretKey::hash(QStringLiteral("field-7"));
    // Two hashes of the same key differ, so each call uses a salt of its own.
    QVERIFY(one != two);
    QVERIFY(!one.contains(QStringLiteral("field-7")));
    const QStringList parts = one.split(QLatin1Char('$'));
    // Example of the expected shape: "pbkdf2-sha256", a count of at least 100000, a salt that
    // decodes to 16 bytes and a hash that decodes to 32 bytes.
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts[0], QStringLiteral("pbkdf2-sha256"));
    QVERIFY(parts[1].toInt() >= 100000);
    QCOMPARE(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    QCOMPARE(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    QVERIFY(KvSecretKey::matches(QStringLiteral("field-7"), one));
    QVERIFY(KvSecretKey::matches(QStringLiteral("field-7"), two));
    // The stored text given back as the key matches itself as text, but another salted form of the
    // same key does not.
    QVERIFY(KvSecretKey::matches(one, one));
    QVERIFY(!KvSecretKey::matches(two, one));
}

// PBKDF2-HMAC-SHA256 of "passwd" with salt "salt" and one iteration (RFC 7914, section 11),
// its first 32 bytes.
void TestKvSecretKey::knownVectorMatches()
{
    const QByteArray hash = QByteArray::fromHex(
        "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    // The stored form is built by hand with a count of 1, so matches must derive from the salt and
    // count written in the text; a key one letter off must fail.
    const QString stored = QStringLiteral("pbkdf2-sha256$1$%1$%2")
                               .arg(QString::fromLatin1(QByteArray("salt").toBase64()),
                                    QString::fromLatin1(hash.toBase64()));
    QVERIFY(KvSecretKey::matches(QStringLiteral("passwd"), stored));
    QVERIFY(!KvSecretKey::matches(QStringLiteral("passwe"), stored));
}

void TestKvSecretKey::matching_data()
{
    // The rows reuse the salt and hash of the one-iteration vector, so each bad row differs from a
    // matching form only where its name says.
    const QString salt = QString::fromLatin1(QByteArray("salt").toBase64());
    const QString hash = QString::fromLatin1(QByteArray::fromHex(
        "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc").toBase64());
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");
    QTest::newRow("empty key, keyed project")
        << "" << QStringLiteral("pbkdf2-sha256$1$%1$%2").arg(salt, hash) << false;
    QTest::newRow("key, open project") << "passwd" << "" << false;
    QTest::newRow("other scheme") << "passwd"
                                  << QStringLiteral("pbkdf2-sha1$1$%1$%2").arg(salt, hash) << false;
    // A count of 0 and one of 2000000000 must both be refused, so matches checks the count against
    // a range before deriving anything.
    QTest::newRow("zero iterations")
        << "passwd" << QStringLiteral("pbkdf2-sha256$0$%1$%2").arg(salt, hash) << false;
    QTest::newRow("too many iterations")
        << "passwd" << QStringLiteral("pbkdf2-sha256$2000000000$%1$%2").arg(salt, hash) << false;
    QTest::newRow("no number") << "passwd"
                               << QStringLiteral("pbkdf2-sha256$x$%1$%2").arg(salt, hash) << false;
    QTest::newRow("short hash") << "passwd" << QStringLiteral("pbkdf2-sha256$1$%1$AAAA").arg(salt)
                                << false;
    // An empty salt part still gives four parts but must be refused.
    QTest::newRow("no salt") << "passwd" << QStringLiteral("pbkdf2-sha256$1$$%1").arg(hash)
                             << false;
    // The trailing '$' makes a fifth, empty part, which must make the whole form fail.
    QTest::newRow("extra part") << "passwd"
                                << QStringLiteral("pbkdf2-sha256$1$%1$%2$").arg(salt, hash)
                                << false;
    // A stored value outside the scheme's form is compared with the given key as plain text.
    QTest::newRow("a stored text in the clear") << "plain" << "plain" << true;
}

void TestKvSecretKey::matching()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    QCOMPARE(KvSecretKey::matches(given, stored), matches);
}

KV_TEST_MAIN(TestKvSecretKey)
#include "TestKvSecretKey.moc"
