/*
 * Implements SEG-Y sample-format texts, byte reversal through qbswap and decimal digit counts.
 */
#include "KvBaseUtilSegy.h"

#include <QObject>
#include <QtEndian>


QString KvBaseUtil::segyFormatInfo(short format)
{
    switch (format) {
    case 2:
        return QObject::tr("4-byte, two's complement integer");
    case 3:
        return QObject::tr("2-byte, two's complement integer");
    case 4:
        return QObject::tr("4-byte fixed-point with gain (obsolete)");
    case 5:
        return QObject::tr("4-byte IEEE floating-point");
    case 6:
    case 7:
        return QObject::tr("Not currently used");
    case 8:
        return QObject::tr("1-byte, two's complement integer");
    default:
        // Codes 0 and 1 and every negative code fall here as IBM floats; 9 and above give an empty
        // text.
        return format <= 1 ? QObject::tr("4-byte IBM floating-point") : QString();
    }
}

short KvBaseUtil::swap_int16(short value)
{
    return qbswap(value);
}

int KvBaseUtil::swap_int32(int value)
{
    return qbswap(value);
}

int KvBaseUtil::precision(int value)
{
    // Unsigned, so that the magnitude of the smallest int fits.
    unsigned int magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // Example: 12345 and -12345 both reach 5 after four divisions; 0 stays at 1.
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}
