#include "KvTraceIdHeader.h"

#include <cstring>

bool KvTraceIdHeader::operator==(const KvTraceIdHeader &other) const
{
    // Sixteen int32 without padding: equal bytes are equal words.
    return std::memcmp(this, &other, sizeof other) == 0;
}
