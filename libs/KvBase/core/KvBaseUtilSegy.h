#ifndef KVBASEUTILSEGY_H
#define KVBASEUTILSEGY_H

#include "KvBaseGlobal.h"

#include <QString>

//! Small SEG-Y helpers: sample-format texts, IBM floats, byte reversal, digit counts.
namespace KvBaseUtil {

//! The translated name of a SEG-Y sample format code: codes of 1 or less are IBM floats,
//! codes of 9 or more give an empty text.
KVBASE_EXPORT QString segyFormatInfo(short format);

//! The value of an IBM single-precision number whose 32 bits are given in host byte order.
KVBASE_EXPORT double ibm2num(unsigned int bits);

KVBASE_EXPORT short swap_int16(short value);
KVBASE_EXPORT int swap_int32(int value);

//! The number of decimal digits of the magnitude of \a value, at least 1.
KVBASE_EXPORT int precision(int value);

} // namespace KvBaseUtil

#endif
