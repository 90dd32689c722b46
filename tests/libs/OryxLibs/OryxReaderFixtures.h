#ifndef ORYXREADERFIXTURES_H
#define ORYXREADERFIXTURES_H

#include "KvFbFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

//! What the suites of the library's readers of the system's own files share.
namespace OryxReaderFixtures {

//! Closes \a file, writes \a bytes to \a path in its place and opens it there in \a mode, as
//! a tool opens the file that it hands to a reader; false when any step fails.
bool writeAndOpen(QFile &file, const QString &path, const QByteArray &bytes,
                  QIODevice::OpenMode mode = QIODevice::ReadOnly);

//! A first-break record whose fields up to the status all differ, as the first-break and the
//! calibrated readers take them alike; each suite adds its own view of bytes 68-83.
KvFbRecord firstBreakRecord();

} // namespace OryxReaderFixtures

#endif
