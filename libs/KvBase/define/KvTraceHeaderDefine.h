#ifndef KVTRACEHEADERDEFINE_H
#define KVTRACEHEADERDEFINE_H

#include "KvBaseGlobal.h"

#include <QByteArray>
#include <QMetaType>

//! Where 15 words of the 240-byte SEG-Y trace header lie: for each word its 1-based byte
//! position and its width in bytes (2 or 4), in the fixed word order of Word.
struct KVBASE_EXPORT KvTraceHeaderDefine
{
    //! The words, in the order used by pos, bytes and every trace identity.
    enum Word {
        Ffid, ChannelNo, Offset, GroupElev, SourceElev, SourceDepth, SourceX, SourceY,
        GroupX, GroupY, SourceLine, SourceStat, GroupLine, GroupStat, CoorScalar, WordCount
    };

    KvTraceHeaderDefine() = default;
    //! Reads the 121-byte binary form; a short array leaves 0 and false in the fields it
    //! cannot fill.
    explicit KvTraceHeaderDefine(const QByteArray &form);

    //! Each word's position, then its width, word by word, then the scalar flag.
    QByteArray toByteArray() const;

    //! The custom event type of this record, registered once per process.
    static int eventType();

    bool operator==(const KvTraceHeaderDefine &other) const;
    bool operator!=(const KvTraceHeaderDefine &other) const { return !(*this == other); }

    int bytes[WordCount] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2};
    //! The SEG-Y standard's positions for the first ten words; lines and stations at 181
    //! to 193, the coordinate scalar at 71.
    int pos[WordCount] = {9, 13, 37, 41, 45, 49, 73, 77, 81, 85, 181, 185, 189, 193, 71};
    //! Readers apply the coordinate scalar word to the coordinates.
    bool scalar_coord_enabled = false;
};

Q_DECLARE_METATYPE(KvTraceHeaderDefine)

#endif
