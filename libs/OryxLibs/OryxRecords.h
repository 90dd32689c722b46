#ifndef ORYXRECORDS_H
#define ORYXRECORDS_H

#include <QtGlobal>

#include <cstddef>

// The records below are copied byte for byte to and from little-endian files.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "file records assume a little-endian host");

//! One first-break record (84 bytes) as the library reads it; a default record is all zero.
struct fbRec
{
    qint32 ffid = 0;
    qint32 channel = 0;
    qint32 offset = 0;
    qint32 g_elev = 0;
    qint32 s_elev = 0;
    qint32 s_depth = 0;
    float source_x = 0;
    float source_y = 0;
    float group_x = 0;
    float group_y = 0;
    qint32 s_line = 0;
    qint32 s_stat = 0;
    qint32 g_line = 0;
    qint32 g_stat = 0;
    qint32 trace_no = 0; //!< 1-based trace number in the SEG-Y file
    float pick_t = 0;
    qint32 status = 0;
    float model_t = 0;
    qint32 reserved = 0; //!< bytes 72-75, not interpreted here
    float sr_t = 0;
    float ref_t = 0;
};

//! The same 84 bytes as a calibrated first-break file holds them; a default record is all zero.
struct calRec
{
    qint32 ffid = 0;
    qint32 channel = 0;
    qint32 offset = 0;
    qint32 g_elev = 0;
    qint32 s_elev = 0;
    qint32 s_depth = 0;
    float source_x = 0;
    float source_y = 0;
    float group_x = 0;
    float group_y = 0;
    qint32 s_line = 0;
    qint32 s_stat = 0;
    qint32 g_line = 0;
    qint32 g_stat = 0;
    qint32 trace_no = 0;
    float pick_t = 0;
    qint32 status = 0;
    qint16 sr_t = 0;
    qint16 ref_t = 0;
    qint32 reserved = 0; //!< bytes 72-75, not interpreted here
    qint32 res_one = 0;
    qint32 res_two = 0;
};

//! One FFID run: consecutive traces (or records) of one FFID, 0-based and inclusive.
struct ffidIndex
{
    qint32 ffid = 0;
    qint32 first = 0;
    qint32 last = 0;
};

//! One receiver as the conversion needs it: line, station, scaled coordinates, elevation.
struct recHeader
{
    qint32 g_line = 0;
    qint32 g_stat = 0;
    float group_x = 0;
    float group_y = 0;
    qint32 g_elev = 0;
};

static_assert(sizeof(fbRec) == 84 && offsetof(fbRec, trace_no) == 56
                  && offsetof(fbRec, model_t) == 68 && offsetof(fbRec, sr_t) == 76
                  && offsetof(fbRec, ref_t) == 80,
              "fbRec must match the 84-byte file record");
static_assert(sizeof(calRec) == 84 && offsetof(calRec, sr_t) == 68 && offsetof(calRec, ref_t) == 70
                  && offsetof(calRec, res_one) == 76 && offsetof(calRec, res_two) == 80,
              "calRec must match the 84-byte file record");
static_assert(sizeof(ffidIndex) == 12, "ffidIndex is three int32");
static_assert(sizeof(recHeader) == 20, "recHeader is five 4-byte fields");

#endif
