#ifndef KVTRACEIDHEADER_H
#define KVTRACEIDHEADER_H

#include "KvBaseGlobal.h"

#include <QtGlobal>

//! The identity of one trace: the 15 words of KvTraceHeaderDefine in its word order, then the
//! trace number.
//!
//! trace_no is 1-based when the identity comes from a SEG-Y file (KvSegyParser) and the 0-based
//! SEG-Y trace index when it comes from a first-break or SEG-Y index file, whose stored 1-based
//! numbers the parsers lower by one. In a first-break record the four coordinate words hold the
//! bit patterns of the record's float coordinates. A plain value, copied byte for byte.
struct KVBASE_EXPORT KvTraceIdHeader
{
    qint32 ffid = 0;
    qint32 channel_no = 0;
    qint32 offset = 0;
    qint32 group_elev = 0;
    qint32 source_elev = 0;
    qint32 source_depth = 0;
    qint32 source_x = 0;
    qint32 source_y = 0;
    qint32 group_x = 0;
    qint32 group_y = 0;
    qint32 source_line = 0;
    qint32 source_stat = 0;
    qint32 group_line = 0;
    qint32 group_stat = 0;
    qint32 coor_scalar = 0;
    qint32 trace_no = 0;

    bool operator==(const KvTraceIdHeader &other) const;
    bool operator!=(const KvTraceIdHeader &other) const { return !(*this == other); }
};

static_assert(sizeof(KvTraceIdHeader) == 16 * sizeof(qint32), "sixteen int32, no padding");

#endif
