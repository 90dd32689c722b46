/*
 * Evaluates plausibility conditions on a decoded trace header. fires tests one value condition,
 * coordinateDistance supplies the distance that the offset check compares against, and differs
 * compares one source value of a trace with the shot's first trace.
 */
#include "OryxHeaderRules.h"

#include <cmath>
#include <cstdlib>

namespace {

// In 64 bits, where the magnitude of the smallest int32 still fits.
qint64 magnitude(qint32 value)
{
    // The smallest int32 has no positive int32 counterpart, so taking its magnitude in 32 bits
    // would overflow.
    return std::llabs(qint64(value));
}

} // namespace

bool OryxHeaderRules::fires(Value rule, const fbRec &rec)
{
    switch (rule) {
    case FfidNotPositive:
        return rec.ffid <= 0;
    case ChannelOutOfRange:
        return rec.channel <= 0 || rec.channel > 10000000;
    case OffsetTooLarge:
        return magnitude(rec.offset) > 100000;
    case GroupElevationTooLarge:
        return magnitude(rec.g_elev) > 10000;
    case SourceElevationTooLarge:
        return magnitude(rec.s_elev) > 10000;
    case DeepWell:
        return rec.s_depth > 50;
    case NegativeDepth:
        return rec.s_depth < 0;
    case NegativeCoordinates:
        return rec.group_x < 0 || rec.group_y < 0 || rec.source_x < 0 || rec.source_y < 0;
    case LargeCoordinates:
        return rec.group_x > 1000000 || rec.source_x > 1000000 || rec.group_y > 10000000
               || rec.source_y > 10000000;
    case SourceLineStation:
        return rec.s_line <= 0 || rec.s_stat <= 0;
    case GroupLineStation:
        return rec.g_line <= 0 || rec.g_stat <= 0;
    case OffsetAgainstCoordinates:
        // Example: a source at (0, 0) and a receiver at (300, 400) give 500. An offset of -503
        // differs by 3 and passes, and 506 differs by 6 and fires.
        return std::llabs(coordinateDistance(rec) - magnitude(rec.offset)) > 5;
    case ValueCount:
        break;
    }
    return false;
}

qint64 OryxHeaderRules::coordinateDistance(const fbRec &rec)
{
    const float dx = rec.source_x - rec.group_x;
    const float dy = rec.source_y - rec.group_y;
    const double d = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
    // Scaled 32-bit words stay far below this; only a broken value could reach it.
    constexpr double Largest = 1e18;
    // Infinite, NaN and huge distances are clamped to 1e18, so the conversion to qint64 is defined
    // and the subtraction in fires cannot overflow.
    return std::isfinite(d) && d < Largest ? qint64(d) : qint64(Largest);
}

bool OryxHeaderRules::differs(SourceValue value, const fbRec &first, const fbRec &rec)
{
    switch (value) {
    case SourceElevation:
        return rec.s_elev != first.s_elev;
    case SourceDepth:
        return rec.s_depth != first.s_depth;
    case SourceX:
        // Truncation toward zero also makes -0.9 and 0.9 agree, since both become 0.
        return std::trunc(rec.source_x) != std::trunc(first.source_x);
    case SourceY:
        return std::trunc(rec.source_y) != std::trunc(first.source_y);
    case SourceLine:
        return rec.s_line != first.s_line;
    case SourceStation:
        return rec.s_stat != first.s_stat;
    case SourceValueCount:
        break;
    }
    return false;
}
