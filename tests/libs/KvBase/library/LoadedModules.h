#ifndef LOADEDMODULES_H
#define LOADEDMODULES_H

#include <QStringList>

//! The files this process has mapped, as the system lists them, to tell whether a library
//! is really in memory.
namespace LoadedModules {

//! The mapped files' paths (a file removed since it was mapped ends in " (deleted)").
QStringList paths();

//! True when the file \a path (compared on its canonical path) is mapped.
bool isMapped(const QString &path);

} // namespace LoadedModules

#endif
