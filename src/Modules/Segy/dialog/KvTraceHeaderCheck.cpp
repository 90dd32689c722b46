/*
 * Judges how plausible each trace header word is over a preview of traces. addTrace formats each
 * header into a row of text and tests that trace alone, and finish then compares neighbouring
 * rows. Each word has one flag that starts set and that require can only clear, so a word keeps
 * its flag only if every test on every trace passed. Call addTrace for each previewed trace before
 * finish, because finish reads the stored rows.
 */
#include "KvTraceHeaderCheck.h"

#include "KvBaseUtil.h"


#include <cmath>
#include <cstdlib>

using Word = KvTraceHeaderDefine::Word;

namespace {

const qint64 MaxOffset = 100000;
const float OffsetTolerance = 3.0f;
const qint64 MaxElevation = 10000;
const qint32 MaxSourceDepth = 300;
const qint32 MaxChannel = 1000000;
const float MaxX = 1000000.0f;
const float MaxY = 10000000.0f;

qint64 magnitude(qint32 value)
{
    // The value is widened to 64 bits before the absolute value is taken, so the lowest qint32
    // does not overflow.
    return std::llabs(qint64(value));
}

bool inRange(float value, float upper)
{
    return value >= 0.0f && value < upper;
}

} // namespace

KvTraceHeaderCheck::KvTraceHeaderCheck(const KvTraceHeaderDefine &define)
    : m_scalarEnabled(define.scalar_coord_enabled)
    , m_flags(KvTraceHeaderDefine::WordCount, true)
{
    // One position cannot hold both elevations.
    if (define.pos[KvTraceHeaderDefine::GroupElev] == define.pos[KvTraceHeaderDefine::SourceElev]) {
        m_flags.clearBit(KvTraceHeaderDefine::GroupElev);
        m_flags.clearBit(KvTraceHeaderDefine::SourceElev);
    }
}

// A disabled scalar returns the default Scale. A positive scalar multiplies and a negative one
// divides, so −100 gives a factor of 0.01, while a zero scalar keeps the default factor.
KvTraceHeaderCheck::Scale KvTraceHeaderCheck::coordinateScale(bool enabled, qint32 scalar)
{
    Scale scale;
    if (!enabled)
        return scale;
    scale.scaled = true;
    scale.decimals = KvBaseUtil::precision(scalar);
    if (scalar > 0)
        scale.factor = float(scalar);
    else if (scalar < 0)
        scale.factor = 1.0f / float(magnitude(scalar));
    return scale;
}

void KvTraceHeaderCheck::addTrace(const KvTraceIdHeader &header)
{
    const Scale scale = coordinateScale(m_scalarEnabled, header.coor_scalar);
    const auto number = [](qint32 value) { return QString::number(value); };
    const auto coordinate = [&scale, &number](qint32 value) {
        return scale.scaled ? QString::number(double(float(value) * scale.factor), 'f',
                                              scale.decimals)
                            : number(value);
    };
    // The row holds 15 columns, from ffid to coor_scalar. shown indexes a row by Word, so the Word
    // values must follow this order.
    m_rows.append(QStringList{number(header.ffid), number(header.channel_no),
                              number(header.offset), number(header.group_elev),
                              number(header.source_elev), number(header.source_depth),
                              coordinate(header.source_x), coordinate(header.source_y),
                              coordinate(header.group_x), coordinate(header.group_y),
                              number(header.source_line), number(header.source_stat),
                              number(header.group_line), number(header.group_stat),
                              number(header.coor_scalar)});
    checkTrace(header, scale.factor);
}

void KvTraceHeaderCheck::checkTrace(const KvTraceIdHeader &header, float factor)
{
    const float sourceX = float(header.source_x) * factor;
    const float sourceY = float(header.source_y) * factor;
    const float groupX = float(header.group_x) * factor;
    const float groupY = float(header.group_y) * factor;
    // The offset must lie within 3 units of the straight source–group distance of the scaled
    // coordinates. For example, source (0, 0) and group (300, 400) are 500 apart, so an offset of
    // 502 passes and 504 fails.
    const float distance = std::hypot(sourceX - groupX, sourceY - groupY);
    const qint64 offset = magnitude(header.offset);

    require(KvTraceHeaderDefine::Ffid, header.ffid > 0);
    require(KvTraceHeaderDefine::ChannelNo,
            header.channel_no > 0 && header.channel_no < MaxChannel);
    require(KvTraceHeaderDefine::Offset,
            offset < MaxOffset && std::fabs(distance - float(offset)) <= OffsetTolerance);
    require(KvTraceHeaderDefine::GroupElev, magnitude(header.group_elev) < MaxElevation);
    require(KvTraceHeaderDefine::SourceElev, magnitude(header.source_elev) < MaxElevation);
    require(KvTraceHeaderDefine::SourceDepth,
            header.source_depth >= 0 && header.source_depth < MaxSourceDepth);
    require(KvTraceHeaderDefine::SourceX, inRange(sourceX, MaxX));
    require(KvTraceHeaderDefine::SourceY, inRange(sourceY, MaxY));
    require(KvTraceHeaderDefine::GroupX, inRange(groupX, MaxX));
    require(KvTraceHeaderDefine::GroupY, inRange(groupY, MaxY));
    require(KvTraceHeaderDefine::SourceLine, header.source_line > 0);
    require(KvTraceHeaderDefine::SourceStat, header.source_stat > 0);
    require(KvTraceHeaderDefine::GroupLine, header.group_line > 0);
    require(KvTraceHeaderDefine::GroupStat, header.group_stat > 0);
}

void KvTraceHeaderCheck::finish()
{
    // Without rows there is nothing to compare, and every flag stays as addTrace left it.
    if (m_rows.isEmpty())
        return;
    // Within one shot the source stays and the channels differ; a preview across shots
    // therefore flags these words.
    static const Word sourceWords[] = {
        KvTraceHeaderDefine::SourceX,     KvTraceHeaderDefine::SourceY,
        KvTraceHeaderDefine::SourceElev,  KvTraceHeaderDefine::SourceDepth,
        KvTraceHeaderDefine::SourceLine,  KvTraceHeaderDefine::SourceStat,
        KvTraceHeaderDefine::CoorScalar};
    // A single row never enters the loop, so offsetVaries stays false and the offset word is
    // cleared.
    bool offsetVaries = false;
    for (int row = 1; row < m_rows.size(); ++row) {
        const auto same
            = [this, row](Word word) { return shown(row - 1, word) == shown(row, word); };
        const bool sameShot = same(KvTraceHeaderDefine::Ffid);
        // Across consecutive rows, the channel stays flagged only if each pair shares the FFID and
        // differs in channel. Each source word stays flagged only if each pair shares both the
        // FFID and that word.
        require(KvTraceHeaderDefine::ChannelNo, sameShot && !same(KvTraceHeaderDefine::ChannelNo));
        for (Word word : sourceWords)
            require(word, sameShot && same(word));
        // Each row's offset is compared with the first row's, not with its neighbour's.
        if (shown(row, KvTraceHeaderDefine::Offset) != shown(0, KvTraceHeaderDefine::Offset))
            offsetVaries = true;
    }
    // One offset for every trace is a word that holds no offset.
    require(KvTraceHeaderDefine::Offset, offsetVaries);
}

void KvTraceHeaderCheck::require(Word word, bool passes)
{
    if (!passes)
        m_flags.clearBit(word);
}

double KvTraceHeaderCheck::shown(int row, Word word) const
{
    // Values are compared as shown, so scaled coordinates are compared after rounding to their
    // decimals, and a text that is not a number reads as 0.
    return m_rows.at(row).at(word).toDouble();
}
