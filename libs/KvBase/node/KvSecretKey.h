#ifndef KVSECRETKEY_H
#define KVSECRETKEY_H

#include "KvBaseGlobal.h"

#include <QString>

//! The stored form of a project's secret key: a salted PBKDF2-SHA256 hash, so that the
//! key itself is never kept in the user database.
namespace KvSecretKey {

//! The stored form of \a key, with a fresh random salt: "pbkdf2-sha256$<iterations>$<salt>$
//! <hash>" (salt and hash in Base64). An empty key stays empty.
KVBASE_EXPORT QString hash(const QString &key);

//! Whether \a given opens a project whose stored form is \a stored: either \a given is that
//! stored form itself (a record read back from the table), or it is the key the stored
//! form was made from. An empty key opens only an empty stored form.
KVBASE_EXPORT bool matches(const QString &given, const QString &stored);

} // namespace KvSecretKey

#endif
