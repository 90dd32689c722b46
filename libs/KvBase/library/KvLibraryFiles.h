#ifndef KVLIBRARYFILES_H
#define KVLIBRARYFILES_H

#include "KvBaseGlobal.h"

#include <QString>

class QFileInfo;

//! Where the program's run-time libraries and plugins may come from, and what they are
//! called. Everything loaded at run time is found from the program's folder, by absolute
//! path, so that neither the working folder nor the system's library search can put in a
//! file of its own.
namespace KvLibraryFiles {

//! The folder of the program, absolute and cleaned; empty while no application object
//! exists.
KVBASE_EXPORT QString programFolder();

//! The name a library file goes by: its base name (up to the first dot) without the
//! system's prefix for libraries, so "libOryxEdit.so" gives "OryxEdit".
KVBASE_EXPORT QString libraryName(const QFileInfo &file);

//! True when the existing file \a path lies in \a folder (in a subfolder of it too, when
//! \a recursive), judged on the canonical paths, so that links cannot lead out.
KVBASE_EXPORT bool isInFolder(const QString &path, const QString &folder, bool recursive);

} // namespace KvLibraryFiles

#endif
