#ifndef KVBASEUTILLOG_H
#define KVBASEUTILLOG_H

#include "KvBaseGlobal.h"

#include <QString>
#include <QStringList>

#include <cstdio>

//! Job log files: "<data folder>/log/<name>_<random>_<hhmmss>.txt", in the local 8-bit
//! encoding, each line ended by "\r\n". Files are created, taken back and closed on one
//! thread at a time (the GUI thread); the writers touch only the file they are given, and
//! every writer accepts a null file. A write that fails is reported once for each file, in
//! the debug output while the library is initialised; the writer then carries on.
namespace KvBaseUtil {

//! Creates the log folder when missing and opens a new, empty log file named after \a name
//! in the open project's data folder, or in the per-user folder while no project is open.
//! The file is listed as open until takeLogFile. Null, with the debug line
//! "Open log file failed! ", when it cannot be made.
KVBASE_EXPORT FILE *createLogFile(const QString &name);

//! Unlists every occurrence of \a file; the caller then closes it with fclose.
KVBASE_EXPORT void takeLogFile(FILE *file);

//! Unlists and closes \a file (null is accepted). False when the close failed, which is
//! reported like a failed write.
KVBASE_EXPORT bool closeLogFile(FILE *file);

//! An information line: to the debug output while the library is initialised, and to
//! \a file when it is not null. The file is not flushed.
KVBASE_EXPORT void outputInfo(const QString &text, FILE *file);

//! Name/value lines (name, value, name, value, ...; an unpaired last name is left out),
//! written to \a file only: each name right-aligned to the longest name of the group,
//! counted in bytes, then the translated ":", a blank and the value.
KVBASE_EXPORT void outputPairInfos(const QStringList &infos, FILE *file);

//! A time stamp line (currentDateTimeText) through outputInfo.
KVBASE_EXPORT void outputCurrentDateTime(FILE *file);

//! Writes \a line and the line end to \a file only; nothing when the file is null.
KVBASE_EXPORT void writeLogLine(const QString &line, FILE *file);

//! Today's date in the interface language's long date format, a blank, and the time as
//! "hh:mm:ss".
KVBASE_EXPORT QString currentDateTimeText();

//! Closes and unlists every listed log file, for the moment the process goes down after a
//! failure. Their owners must not write or close them afterwards.
KVBASE_EXPORT void exceptionHandle();

//! The line end of log files: "\r\n".
KVBASE_EXPORT QString endline();

//! Formats printf-style and writes the text to the debug output while the library is
//! initialised (the whole text, however long). Returns the number of characters
//! formatted, or -1 when formatting failed.
KVBASE_EXPORT int print(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

} // namespace KvBaseUtil

#endif
