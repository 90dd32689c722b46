#ifndef KVBASEUTILSEGY_H
#define KVBASEUTILSEGY_H

#include "KvBaseGlobal.h"

#include <QString>

#include <cstring>

//! Small SEG-Y helpers: sample-format texts, IBM floats, byte reversal, digit counts.
namespace KvBaseUtil {

//! The translated name of a SEG-Y sample format code: codes of 1 or less are IBM floats,
//! codes of 9 or more give an empty text.
KVBASE_EXPORT QString segyFormatInfo(short format);

//! The value of an IBM single-precision number whose 32 bits are given in host byte order.
//! Inline: a screen decodes it for every sample, where a call costs as much as the work.
inline double ibm2num(unsigned int bits)
{
    const bool negative = bits & 0x80000000u;
    const int exponent = int((bits >> 24) & 0x7f);
    const double fraction = double(bits & 0x00ffffffu);
    // fraction / 2^24 * 16^(exponent - 64), exact in double precision: the power of two is
    // built from its bits (2^-280 to 2^228, always a normal double), which costs a fraction
    // of ldexp().
    const quint64 powerBits = quint64(1023 + 4 * (exponent - 64) - 24) << 52;
    double power;
    std::memcpy(&power, &powerBits, sizeof power);
    const double magnitude = fraction * power;
    return negative ? -magnitude : magnitude;
}

KVBASE_EXPORT short swap_int16(short value);
KVBASE_EXPORT int swap_int32(int value);

//! The number of decimal digits of the magnitude of \a value, at least 1.
KVBASE_EXPORT int precision(int value);

} // namespace KvBaseUtil

#endif
