/*
 * Gets version strings, from a URL through a blocking NetFetch or from a JSON file, and compares
 * them. versionParts validates and splits a version; compareVersions then compares the parts as
 * digit strings. isNewerVersion decides whether checkUpdate goes on to startUpdateApp.
 * startUpdateApp launches the updater only at a path that resolveUpdaterPath keeps inside the
 * program folder, as a detached process.
 */
#include "UpdateProbe.h"

#include "NetFetch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QVector>

#include <rapidjson/document.h>
#include <rapidjson/pointer.h>

namespace {

// Parts are kept as digit strings, so numbers of any length compare without overflow.
QVector<QStringRef> versionParts(const QString &text)
{
    // " 1.2 " is accepted. "1..2", "1.", "v1" and "" all give an empty list, which callers take as
    // not a version.
    const QStringRef trimmed = QStringRef(&text).trimmed();
    if (trimmed.isEmpty())
        return {};
    const QVector<QStringRef> parts = trimmed.split(QLatin1Char('.'));
    for (const QStringRef &part : parts) {
        if (part.isEmpty())
            return {};
        // Only ASCII digits are allowed, so signs and other scripts' digits are refused.
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        }
    }
    return parts;
}

// "007" becomes "7" and "000" becomes "", so any two spellings of zero compare equal.
QStringRef withoutLeadingZeros(const QStringRef &number)
{
    int first = 0;
    while (first < number.size() && number.at(first) == QLatin1Char('0'))
        ++first;
    return number.mid(first);
}

int compareNumbers(const QStringRef &left, const QStringRef &right)
{
    const QStringRef a = withoutLeadingZeros(left);
    const QStringRef b = withoutLeadingZeros(right);
    // Once leading zeros are gone, the longer digit string is the larger number: "10" against "9"
    // gives 1.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // At equal length, character order is numeric order; the result is clamped to -1, 0 or 1.
    return qBound(-1, a.compare(b), 1);
}

} // namespace

UpdateProbe::UpdateProbe(QObject *parent)
    : QObject(parent)
{
}

QString UpdateProbe::version(const QUrl &url)
{
    // The fetcher has no parent and lives on the stack; getSync blocks this thread.
    NetFetch fetch(nullptr);
    QString text = fetch.getSync(url);
    // A served "1.2\r\n" becomes "1.2".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString UpdateProbe::version(QFile &file)
{
    // An unset path is common (no configuration) and would only make QFile complain.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray content = file.readAll();
    file.close();

    // Windows editors like to start UTF-8 files with a byte-order mark.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(content.constData(),
                                                           static_cast<size_t>(content.size()));
    if (document.HasParseError())
        return QString();
    const rapidjson::Value *value = rapidjson::Pointer("/version").Get(document);
    if (!value || !value->IsString())
        return QString();
    return QString::fromUtf8(value->GetString());
}

QString UpdateProbe::version(const QString &path)
{
    QFile file(path);
    return version(file);
}

bool UpdateProbe::isVersion(const QString &text)
{
    return !versionParts(text).isEmpty();
}

int UpdateProbe::compareVersions(const QString &left, const QString &right)
{
    const QVector<QStringRef> a = versionParts(left);
    const QVector<QStringRef> b = versionParts(right);
    const QString zero(QLatin1Char('0'));
    // A shorter version is padded with "0": "2.0" against "2.0.0" compares "0" with "0" in the
    // third place and gives 0.
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QStringRef x = i < a.size() ? a.at(i) : QStringRef(&zero);
        const QStringRef y = i < b.size() ? b.at(i) : QStringRef(&zero);
        if (const int order = compareNumbers(x, y))
            return order;
    }
    return 0;
}

bool UpdateProbe::isNewerVersion(const QString &remote, const QString &local)
{
    // A remote value that is not a version never counts as newer, so a failed fetch, which gives
    // empty text, starts nothing.
    if (!isVersion(remote))
        return false;
    return !isVersion(local) || compareVersions(remote, local) > 0;
}

bool UpdateProbe::checkUpdate(const QUrl &url, const QString &localPath,
                              const QString &programFolder, const QString &updaterPath)
{
    // An empty localPath reads as an unknown local version, so any valid remote version then
    // counts as newer.
    if (!isNewerVersion(version(url), version(localPath)))
        return false;
    return startUpdateApp(programFolder, updaterPath);
}

QString UpdateProbe::resolveUpdaterPath(const QString &programFolder, const QString &updaterPath)
{
    if (programFolder.isEmpty() || updaterPath.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    // Joined with a separator, so that an absolute-looking value stays under the folder.
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + updaterPath);
    // cleanPath strips a trailing slash except on the root, so only a root folder already ends
    // with "/". For folder "/opt/app", "/bin/up" gives "/opt/app/bin/up", while "../x" gives
    // "/opt/x" and is refused.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // The size check catches the root folder itself: folder "/" with updater "." cleans to "/",
    // which equals the prefix.
    if (!path.startsWith(prefix) || path.size() == prefix.size())
        return QString();
    return path;
}

bool UpdateProbe::startUpdateApp(const QString &programFolder, const QString &updaterPath,
                                 const QStringList &arguments)
{
    const QString program = resolveUpdaterPath(programFolder, updaterPath);
    if (program.isEmpty())
        return false;
    // The working directory is the updater's own folder, not the current directory of this
    // process.
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}
