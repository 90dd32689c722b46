#include "KvBigEndian.h"

#include <cmath>
#include <cstring>

namespace KvBigEndian {

quint32 ibmWord(double value)
{
    const quint32 sign = std::signbit(value) ? 0x80000000u : 0u;
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return sign;
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent); // magnitude = f * 2^binaryExponent, f in [0.5, 1)
    // Smallest hexadecimal exponent with magnitude < 16^e; then the fraction is in [1/16, 1).
    const int e = binaryExponent > 0 ? (binaryExponent + 3) / 4 : -((-binaryExponent) / 4);
    // Below 16^-65 the exponent has no room: such a value is 0; beyond 16^63, the largest.
    if (e + 64 < 0)
        return sign;
    if (e + 64 > 127)
        return sign | 0x7fffffffu;
    const double fraction = std::ldexp(magnitude, -4 * e);
    const quint32 bits = quint32(std::floor(std::ldexp(fraction, 24)));
    return sign | (quint32(e + 64) << 24) | bits;
}

quint32 ieeeWord(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace KvBigEndian
