#ifndef KVBASEUTILINDEX_H
#define KVBASEUTILINDEX_H

#include "KvBaseGlobal.h"

#include <QString>

class QWidget;

//! The SEG-Y index file of a SEG-Y file, made under a progress dialog.
namespace KvBaseUtil {

//! Writes \a indexFile for \a segyFile through a KvSegyIndexGenerator under a modal progress
//! dialog over \a parent that the user can cancel. An existing index file is overwritten only
//! after the user said Yes to "File %1 already exists. Do you want to overwrite it?" (never
//! while the library is not initialised, when no question can be asked).
//!
//! True when the index was written whole. False, silently, when the SEG-Y file does not exist,
//! the user declined or cancelled (a partial index is removed); false with a warning box when
//! the index could not be written (no index is left then), or when the project's trace-header
//! definition could not be read from the database (the index file, if any, is left as it
//! was). GUI thread.
KVBASE_EXPORT bool generateSegyIndex(const QString &segyFile, const QString &indexFile,
                                     QWidget *parent);

} // namespace KvBaseUtil

#endif
