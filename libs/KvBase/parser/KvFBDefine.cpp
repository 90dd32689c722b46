/*
 * Compares two first-break records member by member, the identity through KvTraceIdHeader's own
 * operator== and the floats as floats.
 */
#include "KvFBDefine.h"

bool KvFBDefine::operator==(const KvFBDefine &other) const
{
    return trace_id == other.trace_id && source_x == other.source_x
           && source_y == other.source_y && group_x == other.group_x && group_y == other.group_y
           && fb_time == other.fb_time && status == other.status && sr_t == other.sr_t
           && ref_t == other.ref_t && fbid == other.fbid && res_one == other.res_one
           && res_two == other.res_two;
}
