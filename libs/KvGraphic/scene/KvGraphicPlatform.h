#ifndef KVGRAPHICPLATFORM_H
#define KVGRAPHICPLATFORM_H

#include "KvGraphicGlobal.h"

#include <QString>

//! What the plot-item library needs to know of the operating system, in one place; a port
//! to another system changes only this file.
namespace KvGraphicPlatform {

//! Whether two paths name one file: their canonical forms (links resolved) for files that
//! exist, else their absolute, cleaned forms, compared by the file system's letter-case
//! rule (exact on Linux).
KVGRAPHIC_EXPORT bool isSameFile(const QString &first, const QString &second);

} // namespace KvGraphicPlatform

#endif
