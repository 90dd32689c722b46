#ifndef KVFBHEADER_H
#define KVFBHEADER_H

#include "KvBaseGlobal.h"

#include <QtGlobal>

//! The 16-byte header of a first-break file: four little-endian int32 in this order.
//!
//! fbNum is what the file's creator wrote; readers count records from the file size.
struct KVBASE_EXPORT KvFBHeader
{
    qint32 fbNum = 0;
    qint32 polarity = 0;
    qint32 minOff = 0;
    qint32 maxOff = 0;

    bool operator==(const KvFBHeader &other) const;
    bool operator!=(const KvFBHeader &other) const { return !(*this == other); }
};

#endif
