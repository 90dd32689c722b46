#ifndef KVONLINEHELP_H
#define KVONLINEHELP_H

#include "KvQuillonGlobal.h"

#include <QString>
#include <QUrl>

//! Addresses of the online help. The help server's scheme, host and port are a setting
//! (key "Quillon_HelpServer" of the settings store); the pages' folder follows the
//! interface language through the translation catalogue.
namespace KvOnlineHelp {

//! The start page of the help.
extern KVQUILLON_EXPORT const char StartPage[];

//! The settings key of the help server.
extern KVQUILLON_EXPORT const char ServerKey[];

//! The help server, such as "http://127.0.0.1:8080", without a closing slash.
KVQUILLON_EXPORT QString server();

//! The address of \a page on the help server, in the current interface language.
KVQUILLON_EXPORT QUrl pageUrl(const QString &page);

} // namespace KvOnlineHelp

#endif
