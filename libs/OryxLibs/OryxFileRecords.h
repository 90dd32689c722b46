#ifndef ORYXFILERECORDS_H
#define ORYXFILERECORDS_H

#include "OryxRecords.h"

#include <QtGlobal>

#include <cstddef>

// Records of the YDF, compact first-break and Y3D files, copied byte for byte to and from the
// little-endian files. A default record is all zero.

//! The 64-byte header of a YDF trace-data file.
struct ydfHdr
{
    qint32 sources = 0;  //!< records in the source table
    qint32 groups = 0;   //!< records in the receiver table
    qint32 totalTrs = 0; //!< trace headers
    qint16 samRate = 0;  //!< sample interval, microseconds
    qint16 startTime = 0;
    qint16 trSamples = 0;
    qint8 ydCode = 0; //!< 8: 1-byte samples; any other code: 2-byte samples
    qint8 ydfVer = 0; //!< format version; also read as the pick polarity
    qint32 absMinOff = 0;
    qint32 absMaxOff = 0;
    qint16 datum = 0;
    qint16 repVel = 0;
    float stdExp = 0;
    float offMulti = 0;
    float timeMulti = 0;
    qint32 expMinOff = 0;
    qint32 expMaxOff = 0;
    qint32 reservedOne = 0;
    qint32 reservedTwo = 0;
    qint32 reservedThree = 0;
};

//! One trace of a YDF file (24 bytes). Its samples gateStart to gateEnd - 1 are stored; a
//! gateEnd not above gateStart means none are.
struct trHdryd
{
    qint32 souIdx = 0; //!< index of the trace's source record, 0-based
    qint32 grpIdx = 0; //!< index of the trace's receiver record, 0-based
    qint32 offset = 0;
    qint16 gateStart = 0; //!< first stored sample
    qint16 gateEnd = 0;   //!< the sample after the last stored one
    qint16 fbTime = 0;
    qint16 snr = 0;
    qint32 trIdx = 0; //!< 0-based trace number in the SEG-Y file
};

//! One run of consecutive YDF trace headers of one source, 0-based and inclusive.
struct shotNoIndex
{
    qint32 souIdx = 0;
    qint32 first = 0;
    qint32 last = 0;
};

//! One record of a compact first-break file (12 bytes).
struct cfbRec
{
    qint32 trIndex = 0;  //!< 0-based trace index in the SEG-Y file
    qint16 pickTime = 0; //!< whole milliseconds
    qint16 status = 0;
    qint16 srT = 0;
    qint16 refT = 0;
};

//! The 64-byte header of a Y3D volume file.
struct y3dHdr
{
    qint32 tag = 0;
    qint32 xlineSpacing = 0;  //!< 1000 x the distance between neighbouring traces of a line
    qint32 inlineSpacing = 0; //!< 1000 x the distance between neighbouring lines
    qint32 sampleInterval = 0;
    qint32 inlines = 0;
    qint32 xlines = 0;
    qint32 samples = 0;
    qint32 sampleOrder = 0; //!< 0 inline order, 1 crossline order, 2 slice order
    qint32 extra1 = 0;
    qint32 sampleCode = 0; //!< 5: 4-byte float, 3: 2-byte integer, any other: 1-byte integer
    qint32 extra2 = 0;
    qint32 firstFfid = 0;
    qint32 ffidStep = 0;
    qint32 firstChannel = 0;
    qint32 channelStep = 0;
    qint32 reserved = 0;
};

//! The coordinates of one trace of a Y3D volume (12 bytes).
struct cdpCoor
{
    qint32 index = 0; //!< 0-based sequence number in the table
    float x = 0;
    float y = 0;
};

static_assert(sizeof(ydfHdr) == 64 && offsetof(ydfHdr, ydCode) == 18
                  && offsetof(ydfHdr, absMinOff) == 20 && offsetof(ydfHdr, stdExp) == 32
                  && offsetof(ydfHdr, reservedThree) == 60,
              "ydfHdr must match the 64-byte YDF header");
static_assert(sizeof(trHdryd) == 24 && offsetof(trHdryd, gateStart) == 12
                  && offsetof(trHdryd, trIdx) == 20,
              "trHdryd must match the 24-byte YDF trace header");
static_assert(sizeof(shotNoIndex) == 12, "shotNoIndex is three int32");
static_assert(sizeof(cfbRec) == 12 && offsetof(cfbRec, srT) == 8,
              "cfbRec must match the 12-byte compact record");
static_assert(sizeof(y3dHdr) == 64 && offsetof(y3dHdr, sampleCode) == 36
                  && offsetof(y3dHdr, reserved) == 60,
              "y3dHdr must match the 64-byte Y3D header");
static_assert(sizeof(cdpCoor) == 12, "cdpCoor is an int32 and two floats");

#endif
