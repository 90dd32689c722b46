#ifndef KVBASEUTILHELP_H
#define KVBASEUTILHELP_H

#include "KvBaseGlobal.h"

#include <QString>
#include <QUrl>

//! The online help: pages on a help web server, opened in the desktop's browser.
namespace KvBaseUtil {

//! The help server's address (scheme, host and port), kept in the settings store under
//! "Quillon_HelpServer"; "http://127.0.0.1:8080" until set. Never ends with "/".
KVBASE_EXPORT QString helpServer();
//! Stores \a address as the help server's address; an empty text brings back the default.
KVBASE_EXPORT void setHelpServer(const QString &address);

//! The address of the help folder of the interface language: the server followed by the
//! translated "/OryxHelpWeb/onlinehelp/en/", which the Chinese catalogue turns into ".../cn/".
KVBASE_EXPORT QString helpBaseAddress();
//! The address of help page \a page ("o_cover.html" when empty), parsed tolerantly.
KVBASE_EXPORT QUrl helpUrl(const QString &page);

} // namespace KvBaseUtil

#endif
