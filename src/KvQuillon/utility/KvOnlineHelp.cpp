/*
 * Builds online help addresses from a help server read from the settings store, with a default
 * when none is stored, and a folder path taken from the translation catalogue.
 */
#include "KvOnlineHelp.h"

#include <QObject>
#include <QSettings>

namespace {

const char DefaultServer[] = "http://127.0.0.1:8080";

} // namespace

const char KvOnlineHelp::StartPage[] = "o_cover.html";
const char KvOnlineHelp::ServerKey[] = "Quillon_HelpServer";

QString KvOnlineHelp::server()
{
    QString address = QSettings().value(QLatin1String(ServerKey), QLatin1String(DefaultServer))
                          .toString()
                          .trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QUrl KvOnlineHelp::pageUrl(const QString &page)
{
    // The Chinese catalogue gives the same folder with "cn" in place of "en".
    const QString folder = QObject::tr("%1/OryxHelpWeb/onlinehelp/en/").arg(server());
    // Tolerant mode lets QUrl correct common slips such as unescaped spaces in the page name.
    return QUrl(folder + page, QUrl::TolerantMode);
}
