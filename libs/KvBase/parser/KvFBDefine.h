#ifndef KVFBDEFINE_H
#define KVFBDEFINE_H

#include "KvTraceIdHeader.h"

//! One first-break record in memory (the 84-byte file record is read and written by
//! KvFBRecord). status 2 and 3 mark error first breaks. A plain value, copied byte for byte.
struct KVBASE_EXPORT KvFBDefine
{
    KvTraceIdHeader trace_id;
    float source_x = 0;
    float source_y = 0;
    float group_x = 0;
    float group_y = 0;
    float fb_time = 0;
    qint32 status = 0;
    qint16 sr_t = 0;
    qint16 ref_t = 0;
    qint32 fbid = 0;
    float res_one = 0;
    float res_two = 0;

    //! The identities as integers, then every other member in order, floats as floats (a NaN
    //! equals nothing, +0 equals -0).
    bool operator==(const KvFBDefine &other) const;
    bool operator!=(const KvFBDefine &other) const { return !(*this == other); }
};

#endif
