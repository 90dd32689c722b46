#ifndef ORYXHEADERRULES_H
#define ORYXHEADERRULES_H

#include "OryxLibsGlobal.h"
#include "OryxRecords.h"

//! The one table of plausibility conditions on a trace's header values, behind every header
//! check of the system: the bounds of each value, and which source values must agree within
//! a shot. A check keeps its own texts, counts and limits, and decides what a firing
//! condition costs the trace.
namespace OryxHeaderRules {

//! The value conditions, in the order the checks report them. Each holds at its bound.
enum Value {
    FfidNotPositive,          //!< FFID <= 0
    ChannelOutOfRange,        //!< channel <= 0 or > 10,000,000
    OffsetTooLarge,           //!< |offset| > 100,000
    GroupElevationTooLarge,   //!< |receiver elevation| > 10,000
    SourceElevationTooLarge,  //!< |source elevation| > 10,000
    DeepWell,                 //!< source depth > 50
    NegativeDepth,            //!< source depth < 0
    NegativeCoordinates,      //!< receiver x or y, or source x or y, below 0
    LargeCoordinates,         //!< an x above 1,000,000 or a y above 10,000,000
    SourceLineStation,        //!< source line or source station <= 0
    GroupLineStation,         //!< receiver line or receiver station <= 0
    OffsetAgainstCoordinates, //!< | coordinateDistance - |offset| | > 5
    ValueCount
};

//! Whether \a rule fires on the header values of \a rec.
ORYXLIBS_EXPORT bool fires(Value rule, const fbRec &rec);

//! The source-receiver distance in whole metres: the x and y differences in single
//! precision, squared and summed in double precision, the root truncated toward zero.
ORYXLIBS_EXPORT qint64 coordinateDistance(const fbRec &rec);

//! The source values that every trace of a shot shares with the shot's first trace.
enum SourceValue { SourceElevation, SourceDepth, SourceX, SourceY, SourceLine, SourceStation,
                   SourceValueCount };

//! Whether \a rec's value differs from \a first's: the integers, or the coordinates truncated
//! toward zero (so 1000.2 and 1000.9 agree, 1000.9 and 1001.1 do not).
ORYXLIBS_EXPORT bool differs(SourceValue value, const fbRec &first, const fbRec &rec);

} // namespace OryxHeaderRules

#endif
