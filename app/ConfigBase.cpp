/*
 * Keeps the updater configuration in a map created on first use by a function-local static, so it
 * does not depend on the order of static initialisation. load(path) takes the load lock and hands
 * each UTF-8 line to readLine(), which drops blanks and the comment, splits at "=" and stores the
 * unescaped value; value() reads the map without the lock.
 */
#include "ConfigBase.h"

#include "KvLibraryFiles.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace {

QMap<QString, QString> &values()
{
    static QMap<QString, QString> map;
    return map;
}

QMutex &loadLock()
{
    static QMutex lock;
    return lock;
}

// Any number of factors; what does not read as a number counts as 0.
QString product(const QStringList &factors)
{
    // Worked example: "2*3*4" gives 24 and "1.2*3" prints as "4"; "2*x" gives "0", since "x" reads
    // as 0.
    double result = 1.0;
    for (const QString &factor : factors)
        result *= factor.toDouble();
    return QString::number(result, 'f', 0);
}

QString unescape(QString value)
{
    // Blanks and "#" are already gone from the line, so these escapes are the only way to keep
    // "=", "#" or a blank in a value.
    value.replace(QLatin1String("/equal;"), QLatin1String("="));
    value.replace(QLatin1String("/sign;"), QLatin1String("#"));
    value.replace(QLatin1String("/blank;"), QLatin1String(" "));
    // The line's own end, whichever system wrote the file.
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    // Inserted after the line ends are removed, so this break survives.
    value.replace(QLatin1String("/br;"), QLatin1String("\n"));

    // Even a trailing "*" splits into two parts: "a*" becomes the product of "a" and "", which is
    // "0".
    const QStringList factors = value.split(QLatin1Char('*'));
    if (factors.size() > 1)
        return product(factors);
    value.replace(QLatin1String("/star;"), QLatin1String("*"));
    return value;
}

void readLine(QString line)
{
    line.remove(QLatin1Char(' '));
    const int comment = line.indexOf(QLatin1Char('#'));
    if (comment >= 0)
        line.truncate(comment);
    // "a=b=c" gives three parts and the whole line is skipped, as is a line without "=".
    const QStringList parts = line.split(QLatin1Char('='));
    if (parts.size() != 2)
        return;
    values().insert(parts.at(0), unescape(parts.at(1)));
}

} // namespace

const char *const ConfigBase::FileName = "SkarnUpdaterConfig.txt";

ConfigBase::ConfigBase(QObject *parent)
    : QObject(parent)
{
}

QString ConfigBase::filePath(const QString &programFolder)
{
    return programFolder + QLatin1Char('/') + QLatin1String(FileName);
}

bool ConfigBase::load()
{
    return load(filePath(KvLibraryFiles::programFolder()));
}

bool ConfigBase::load(const QString &path)
{
    // The lock serialises loads only: two threads loading at once cannot interleave their inserts.
    QMutexLocker locker(&loadLock());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (;;) {
        // At the end of the file, or on a read error, this is empty; a blank line still holds its
        // "\n", so it does not stop the loop.
        const QByteArray line = file.readLine();
        if (line.isEmpty())
            break;
        readLine(QString::fromUtf8(line));
    }
    // A read error stops early; only a whole file counts as read.
    return file.atEnd();
}

QString ConfigBase::value(const QString &key)
{
    return values().value(key);
}
