/*
 * Applies a shift and rotation to SEG-Y trace coordinates. The constructor fixes the reference
 * point from the first source plus the shift. transformTraces reads each trace's four coordinate
 * words and scalar, converts the words to coordinate units according to the scalar's mode, applies
 * transformUnits, converts back, rounds and range-checks. copyTraces streams traces from one
 * device to another through a single piece-sized buffer, calling transformTraces on each piece and
 * reporting progress after each block.
 */
#include "SeisLockTransform.h"

#include <QIODevice>

#include <cmath>
#include <limits>
#include <memory>

namespace {

bool fitsWord(qint64 value, int bytes)
{
    // A 4-byte word takes the int32 range; any other width takes the int16 range.
    if (OryxHeaderDef::wordWidth(bytes) == 4)
        return value >= std::numeric_limits<qint32>::min()
               && value <= std::numeric_limits<qint32>::max();
    return value >= std::numeric_limits<qint16>::min()
           && value <= std::numeric_limits<qint16>::max();
}

bool truncatedToInt32(float value, qint32 &out)
{
    // 2^31 is exact in a float; anything from there on has no int32.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
        return false;
    // The conversion truncates toward zero: 12.9 gives 12 and -12.9 gives -12.
    out = qint32(value);
    return true;
}

} // namespace

SeisLockTransform::SeisLockTransform(qint32 shiftX, qint32 shiftY, qint32 angleDegrees,
                                     float sourceX, float sourceY, bool &fits)
    : m_shiftX(shiftX)
    , m_shiftY(shiftY)
    , m_angleDegrees(angleDegrees)
    , m_angleRadians(angleDegrees * 3.1415927 / 180.0)
    , m_cos(std::cos(m_angleRadians))
    , m_sin(std::sin(m_angleRadians))
{
    // The sum is rounded to a float: above 16777216 consecutive floats are 2 or more apart, so
    // large coordinates can move by a few units before truncation.
    const float x = sourceX + float(shiftX);
    const float y = sourceY + float(shiftY);
    fits = truncatedToInt32(x, m_refX) && truncatedToInt32(y, m_refY);
}

void SeisLockTransform::transformUnits(double &x, double &y) const
{
    // This shifts, then turns counterclockwise about the reference point. For example, with shift
    // (100, -50), angle 90 and first source (1000, 2000), the reference is (1100, 1950). The point
    // (1010, 2000) then becomes about (1100, 1960).
    const double dx = x + m_shiftX - m_refX;
    const double dy = y + m_shiftY - m_refY;
    x = dx * m_cos - dy * m_sin + m_refX;
    y = dx * m_sin + dy * m_cos + m_refY;
}

void SeisLockTransform::transformPair(double &x, double &y) const
{
    transformUnits(x, y);
}

void SeisLockTransform::transformPairMultiplied(qint32 scalar, double &x, double &y) const
{
    const double s = scalar;
    // Words are converted to coordinates so the shift acts in coordinate units. For example,
    // scalar 100 turns word 12345 into 1234500, and the result is divided back afterwards.
    x *= s;
    y *= s;
    transformUnits(x, y);
    x /= s;
    y /= s;
}

void SeisLockTransform::transformPairDivided(qint32 scalar, double &x, double &y) const
{
    // The magnitude is used, so scalar -100 turns word 123456 into 1234.56 before the transform.
    const double s = std::fabs(double(scalar));
    x /= s;
    y /= s;
    transformUnits(x, y);
    x *= s;
    y *= s;
}

SeisLockTransform::Mode SeisLockTransform::mode(int scalarFlag, qint32 scalar)
{
    // A scalar of 0 means none, as the file-format library reads coordinates.
    if (scalarFlag != 1 || scalar == 0)
        return Mode::Plain;
    return scalar > 0 ? Mode::Multiplied : Mode::Divided;
}

bool SeisLockTransform::roundStored(double value, qint64 &rounded)
{
    // The limit stays below 2^63 (about 9.22e18), so the conversions to qint64 below are defined.
    constexpr double Limit = 4.0e18;
    if (!std::isfinite(value) || value > Limit || value < -Limit)
        return false;
    if (value >= 0) {
        rounded = qint64(value + 0.5);
        return true;
    }
    // Shifted to a positive value first, so that -2.5 goes up to -2 as 2.5 goes to 3.
    const qint64 k = qint64(value - 1.0);
    rounded = qint64(value - double(k) + 0.5) + k;
    return true;
}

bool SeisLockTransform::coordinatesInHeader(const OryxHeaderDef &def)
{
    for (OryxHeaderDef::Word word : {OryxHeaderDef::SourceX, OryxHeaderDef::SourceY,
                                     OryxHeaderDef::GroupX, OryxHeaderDef::GroupY}) {
        if (!OryxHeaderDef::inHeader(def.position(word), def.bytes(word)))
            return false;
    }
    return true;
}

bool SeisLockTransform::transformTraces(char *traces, qint64 count, int traceBytes,
                                        const OryxHeaderDef &def,
                                        const std::atomic<bool> &stop) const
{
    using W = OryxHeaderDef;
    const W::Word words[] = {W::SourceX, W::SourceY, W::GroupX, W::GroupY};
    int position[4];
    int bytes[4];
    for (int i = 0; i < 4; ++i) {
        position[i] = def.position(words[i]);
        bytes[i] = def.bytes(words[i]);
    }
    const int scalarPosition = def.position(W::CoorScalar);
    const int scalarBytes = def.bytes(W::CoorScalar);
    // Stop is checked before each trace, so a raised stop leaves the remaining traces untouched
    // and returns true.
    for (qint64 k = 0; k < count && !stop; ++k) {
        char *header = traces + k * traceBytes;
        // Traces of one file may store their coordinates with different scalars.
        const qint32 scalar = W::readWord(header, scalarPosition, scalarBytes);
        const Mode mode = SeisLockTransform::mode(def.scalarFlag(), scalar);
        double v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = W::readWord(header, position[i], bytes[i]);
        for (int pair = 0; pair < 4; pair += 2) {
            switch (mode) {
            case Mode::Plain:
                transformPair(v[pair], v[pair + 1]);
                break;
            case Mode::Multiplied:
                transformPairMultiplied(scalar, v[pair], v[pair + 1]);
                break;
            case Mode::Divided:
                transformPairDivided(scalar, v[pair], v[pair + 1]);
                break;
            }
        }
        // The first value that cannot be rounded, does not fit or fails to write returns false.
        // Earlier words of that trace are already rewritten.
        for (int i = 0; i < 4; ++i) {
            qint64 rounded = 0;
            if (!roundStored(v[i], rounded) || !fitsWord(rounded, bytes[i])
                || !W::writeWord(header, position[i], bytes[i], qint32(rounded)))
                return false;
        }
    }
    return true;
}

SeisLockTransform::CopyEnd
SeisLockTransform::copyTraces(QIODevice &input, QIODevice &output, qint64 traces, int traceBytes,
                              const OryxHeaderDef &def, const std::atomic<bool> &stop,
                              const std::function<void(qint64 done)> &afterBlock) const
{
    const qint64 perBlock = tracesPerBlock(traceBytes);
    // A block goes through one buffer of at most PieceBytes, piece by piece, in order: the
    // file is still read and written once, without the cost of a fresh 1 GiB buffer.
    const qint64 perPiece = qMin(perBlock, qMax<qint64>(1, PieceBytes / qMax(1, traceBytes)));
    // The buffer holds at most one piece. For zero traces it is empty and neither loop runs.
    const std::unique_ptr<char[]> buffer(new char[size_t(qMin(traces, perPiece) * traceBytes)]);
    for (qint64 start = 0; start < traces; start += perBlock) {
        const qint64 blockEnd = qMin(traces, start + perBlock);
        for (qint64 first = start; first < blockEnd; first += perPiece) {
            // Stop is checked before each read and again before each write, so a transformed but
            // unwritten piece is never written.
            if (stop)
                return CopyEnd::Stopped;
            const qint64 count = qMin(perPiece, blockEnd - first);
            const qint64 bytes = count * traceBytes;
            if (input.read(buffer.get(), bytes) != bytes)
                return CopyEnd::ReadFailed;
            if (!transformTraces(buffer.get(), count, traceBytes, def, stop))
                return CopyEnd::DoesNotFit;
            if (stop)
                return CopyEnd::Stopped;
            if (output.write(buffer.get(), bytes) != bytes)
                return CopyEnd::WriteFailed;
        }
        // Progress is reported once per block, with the absolute count done so far.
        if (afterBlock)
            afterBlock(blockEnd);
    }
    return stop ? CopyEnd::Stopped : CopyEnd::Done;
}

qint64 SeisLockTransform::tracesPerBlock(int traceBytes)
{
    // A non-positive trace size falls back to one trace per block, and the division is not
    // performed.
    return traceBytes > 0 ? qMax<qint64>(1, BlockBytes / traceBytes) : 1;
}

int SeisLockTransform::percentAfter(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    // Only whole tenths count. For example, 3999999 done of 4000000 gives 90.
    return int(double(done) * 10.0 / double(total)) * 10;
}
