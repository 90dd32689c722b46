/*
 * Two headers are equal when all four stored words match.
 */
#include "KvFBHeader.h"

bool KvFBHeader::operator==(const KvFBHeader &other) const
{
    return fbNum == other.fbNum && polarity == other.polarity && minOff == other.minOff
           && maxOff == other.maxOff;
}
