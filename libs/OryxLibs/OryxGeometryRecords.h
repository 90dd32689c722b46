#ifndef ORYXGEOMETRYRECORDS_H
#define ORYXGEOMETRYRECORDS_H

#include "OryxRecords.h"

//! One source (shot) of a geometry file, and of a YDF source table (36 bytes).
//!
//! The geometry writer fills the identity, position and the two marks; the statics, the
//! selected-trace count and the wavelet length are the YDF writer's.
struct sgeo
{
    qint32 ffid = 0;
    qint32 s_line = 0;
    qint32 s_stat = 0;
    float source_x = 0;
    float source_y = 0;
    qint32 s_elev = 0;
    qint16 s_depth = 0; //!< the low 16 bits of the header word
    qint16 sRefSt = 0;
    qint16 sDatSt = 0;
    qint16 winLen = 0;
    qint16 dupFlag = 0;      //!< 1: the FFID already belongs to an earlier run
    qint16 dupTraceFlag = 0; //!< 1: the run has fewer distinct receivers than traces
};

//! One receiver group of a geometry file, and of a YDF receiver table (28 bytes).
struct rgeo
{
    qint32 g_line = 0;
    qint32 g_stat = 0;
    float group_x = 0;
    float group_y = 0;
    qint32 g_elev = 0;
    qint16 rRefSt = 0;
    qint16 rDatSt = 0;
    qint32 reserved = 0; //!< bytes 24-27, 0 as the geometry writer leaves them
};

static_assert(sizeof(sgeo) == 36 && offsetof(sgeo, s_depth) == 24 && offsetof(sgeo, winLen) == 30
                  && offsetof(sgeo, dupFlag) == 32 && offsetof(sgeo, dupTraceFlag) == 34,
              "sgeo must match the 36-byte file record");
static_assert(sizeof(rgeo) == 28 && offsetof(rgeo, g_elev) == 16 && offsetof(rgeo, rRefSt) == 20
                  && offsetof(rgeo, rDatSt) == 22 && offsetof(rgeo, reserved) == 24,
              "rgeo must match the 28-byte file record");

#endif
