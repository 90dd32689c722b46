/*
 * Keeps the help server's address in the default QSettings store and builds help page addresses
 * from it; reads and writes both strip surrounding spaces and closing slashes, so the stored
 * address joins the page path with exactly one slash.
 */
#include "KvBaseUtilHelp.h"

#include <QObject>
#include <QSettings>

namespace {

const QString ServerKey = QStringLiteral("Quillon_HelpServer");
const QString DefaultServer = QStringLiteral("http://127.0.0.1:8080");

QString withoutClosingSlashes(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

QString KvBaseUtil::helpServer()
{
    const QString stored = withoutClosingSlashes(QSettings().value(ServerKey).toString().trimmed());
    return stored.isEmpty() ? DefaultServer : stored;
}

void KvBaseUtil::setHelpServer(const QString &address)
{
    const QString cleaned = withoutClosingSlashes(address.trimmed());
    QSettings settings;
    if (cleaned.isEmpty())
        settings.remove(ServerKey);
    else
        settings.setValue(ServerKey, cleaned);
}

QString KvBaseUtil::helpBaseAddress()
{
    // The path goes through tr(), so a translation can point at another language's folder.
    return QObject::tr("%1/OryxHelpWeb/onlinehelp/en/").arg(helpServer());
}

QUrl KvBaseUtil::helpUrl(const QString &page)
{
    const QString name = page.isEmpty() ? QStringLiteral("o_cover.html") : page;
    return QUrl(helpBaseAddress() + name, QUrl::TolerantMode);
}
