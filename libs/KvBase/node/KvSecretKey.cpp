/*
 * Turns a project's secret key into a salted PBKDF2-SHA256 stored form and checks a given key
 * against such a form. hash draws a fresh salt from the system generator and joins the scheme, the
 * round count, the Base64 salt and the Base64 hash with '$'. matches takes that string apart,
 * rejects any part that is out of range, derives again with the stored salt and rounds, and
 * compares the bytes.
 */
#include "KvSecretKey.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
// Written into each stored form, so a later change here does not break forms already stored.
const int iterations = 100000;
const int saltBytes = 16;
const int hashBytes = 32;
// Stored forms with more would make a removal hang; ours never have.
const int maxIterations = 10000000;

// Hashes the key's UTF-8 bytes; the output is hashBytes long, the length matches requires.
QByteArray derive(const QString &key, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, key.toUtf8(), salt,
                                              rounds, hashBytes);
}

// Takes the same time wherever the first difference lies.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Differing lengths return at once, so only the length is told early.
    if (a.size() != b.size())
        return false;
    // ORs the XOR of each byte pair: "ab" against "ac" gives 0x62 ^ 0x63 = 0x01, so the result is
    // false.
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString KvSecretKey::hash(const QString &key)
{
    if (key.isEmpty())
        return QString(QLatin1String(""));
    // 16 / 4 = 4 random 32-bit words fill the 16 salt bytes exactly.
    QVector<quint32> words(saltBytes / 4);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char *>(words.constData()), saltBytes);
    // The salt gives 24 Base64 characters and the hash 44; Base64 has no '$', so matches splits
    // the form into exactly 4 parts.
    return QStringList{scheme, QString::number(iterations),
                       QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(key, salt, iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool KvSecretKey::matches(const QString &given, const QString &stored)
{
    // A given string equal to the stored form is accepted as it is.
    if (sameBytes(given.toUtf8(), stored.toUtf8()))
        return true;
    // Past the direct comparison, an empty key opens nothing.
    if (given.isEmpty())
        return false;
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    // Rejects a count that does not parse, or one outside 1 to maxIterations.
    if (!ok || rounds < 1 || rounds > maxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // Checked before deriving, so a malformed form costs no hashing.
    if (salt.isEmpty() || expected.size() != hashBytes)
        return false;
    return sameBytes(derive(given, salt, rounds), expected);
}
