#ifndef SEISIMPORTPLATFORM_H
#define SEISIMPORTPLATFORM_H

#include <QtGlobal>

class QFileDevice;

//! What the conversion needs of the operating system beyond Qt, in one place; implemented
//! for Linux.
namespace SeisImportPlatform {

//! Starts writing the \a length bytes of the open file \a file from \a offset, as far as
//! they are written to it, to the disk, and returns without waiting for them, so that a
//! later sync of the whole file finds less to do. Writes the device's own buffer to the file
//! first. False when the file has no handle or the system refuses; nothing is lost then, the
//! data are only written later.
bool startWriteBack(QFileDevice &file, qint64 offset, qint64 length);

//! Reads up to \a size bytes of the open file \a file from \a offset into \a data without
//! moving the file's position, so that several threads read one file at once. The bytes
//! read, fewer only at the end of the file; -1 when the file has no handle or a read fails.
qint64 readAt(QFileDevice &file, qint64 offset, char *data, qint64 size);

} // namespace SeisImportPlatform

#endif
