/*
 * Builds small SEG-Y files whose four coordinate words (source x, source y, group x, group y) are
 * known, and recomputes what a shift-and-rotate transform must write into them. threeShots() and
 * define() give an input and its header definition. expected() rebuilds a whole output file from
 * input bytes and Parameters through transformed(). check() estimates the shift and angle from an
 * output, searches whole values near them and accepts the first one that expected() reproduces
 * byte for byte. checkGeometry() tests only distances and turn sense, and every read takes the
 * trace length from the input's binary header.
 */
#include "SeisLockFixture.h"

#include "KvBigEndian.h"

#include <QFile>
#include <QPointF>

#include <cmath>
#include <limits>

namespace SeisLockFixture {

namespace {

// Bytes before the first trace (the text and binary headers); trace n starts at FileHeader + n *
// traceBytes.
const int FileHeader = 3600;
const int Words = 4;

// Reads a big-endian word at byte offset at and sign-extends it from its width, so a 2-byte 0xFFFF
// reads as -1.
qint64 signedWord(const QByteArray &bytes, qint64 at, int width)
{
    const quint64 raw = KvBigEndian::get(bytes, int(at), width);
    return width == 4 ? qint64(qint32(quint32(raw))) : qint64(qint16(quint16(raw)));
}

// Any byte count other than 4 is read and written as 2 bytes, so 0 or 3 both mean 2.
int width(int bytes)
{
    return bytes == 4 ? 4 : 2;
}

// The position is 1-based within the 240-byte trace header. 73 with 4 bytes ends at byte 76 and
// fits; 239 with 4 bytes would end at 242 and does not; position 0 never fits.
bool inHeader(int position, int bytes)
{
    return position >= 1 && position - 1 + width(bytes) <= 240;
}

// Trace length from the binary header: 240 header bytes plus the sample count at offset 3220 times
// the per-sample size of the format code at offset 3224.
int traceBytes(const QByteArray &file)
{
    const int samples = int(KvBigEndian::get(file, 3220, 2));
    return 240 + samples * KvSegyFile::bytesPerSample(int(KvBigEndian::get(file, 3224, 2)));
}

// Counts whole traces after the file header; a trailing partial trace is not counted.
qint64 traceCount(const QByteArray &file)
{
    return (file.size() - FileHeader) / traceBytes(file);
}

//! Word units of a coordinate from one trace's scalar.
struct Units
{
    //! 0: the words are coordinates; > 0 multiplied; < 0 divided by the magnitude.
    qint64 scalar = 0;
    // Example: scalar 100 turns word 5 into 500 units; scalar -100 turns word 500 into 5 units.
    double toUnits(double word) const
    {
        return scalar > 0 ? word * double(scalar) : scalar < 0 ? word / double(-scalar) : word;
    }
    // The inverse of toUnits, left unrounded; nearest() rounds it when a word is written.
    double toWord(double units) const
    {
        return scalar > 0 ? units / double(scalar) : scalar < 0 ? units * double(-scalar) : units;
    }
};

// Reads the scalar of the given trace from entry 14 of the definition. It stays 0, so words are
// taken as they are, when the definition's scalar flag is off or that entry leaves the trace
// header.
Units unitsOf(const QByteArray &input, const KvTraceHeaderDefine &define, qint64 trace)
{
    Units units;
    if (define.scalar_coord_enabled && inHeader(define.pos[14], define.bytes[14]))
        units.scalar = signedWord(input,
                                  FileHeader + trace * traceBytes(input) + define.pos[14] - 1,
                                  width(define.bytes[14]));
    return units;
}

// Definition entries of source x, source y, group x and group y, in the order of Layout's
// positions and bytes.
const int CoordinateWords[Words] = {6, 7, 8, 9};

// Word index 0 to 3 picks source x, source y, group x or group y of the trace; traceLength is
// passed in so callers compute it once.
qint64 wordAt(const QByteArray &file, qint64 trace, int traceLength,
              const KvTraceHeaderDefine &define, int word)
{
    const int w = CoordinateWords[word];
    return signedWord(file, FileHeader + trace * traceLength + define.pos[w] - 1,
                      width(define.bytes[w]));
}

// Integer form of Units::toWord for writing. Division truncates toward zero, so 500050 units at
// scalar 100 are stored as 5000.
qint64 stored(qint64 units, int scalar)
{
    return scalar > 0 ? units / scalar : scalar < 0 ? units * -scalar : units;
}

} // namespace

// Halves go up, also when negative: 2.5 gives 3, and -2.5 gives -2.
qint64 nearest(double value)
{
    return qint64(std::floor(value + 0.5));
}

KvSegyFile threeShots(const Layout &layout, int samples)
{
    KvSegyFile file;
    file.format = 1;
    file.interval = 2000;
    file.text = "C 1 COORDINATE TRANSFORM FIXTURE";
    file.binaryWords = {{3201, 4, 5151}, {3213, 2, 12}};
    const int ffids[] = {7, 3, 9};
    for (int shot = 0; shot < 3; ++shot) {
        // Only the first shot uses layout.scalar, so traces of one file can carry different
        // scalars. The scalar word is written even when scaledWords is off, but the coordinates
        // are then stored unscaled.
        const int scalar = shot == 0 ? layout.scalar : layout.laterScalar;
        const int scaledBy = layout.scaledWords ? scalar : 0;
        const qint64 sx = layout.originX + 10000 * shot;
        const qint64 sy = layout.originY;
        for (int c = 0; c < 12; ++c) {
            const int t = shot * 12 + c;
            // Channel 0 sits 5 steps behind the source and channel 11 six steps ahead; even
            // channels are one step off the line in y.
            const qint64 dx = qint64(c - 5) * layout.step;
            const qint64 dy = c % 2 == 0 ? layout.step : 0;
            const double distance = std::sqrt(double(dx * dx + dy * dy));
            KvSegyTrace trace;
            trace.set(1, 4, 1000 + t).set(5, 4, 31).ffid(ffids[shot]).channel(c + 1);
            // The offset is signed by the x direction. Channel 0 with step 100 is sqrt(500² +
            // 100²) ≈ 509.9, written as -510.
            trace.offset(qint32((dx < 0 ? -1 : 1) * std::llround(distance)));
            trace.elevations(100 + c, 200 + shot, 3).scalar(qint16(scalar));
            // Markers are 0x5a00 plus the byte position. With 2-byte coordinate words they stay in
            // the free halves; with 4-byte words the coordinate writes below overwrite them.
            for (int marker : {75, 79, 83, 87})
                trace.set(marker, 2, 0x5a00 + marker);
            const qint64 units[Words] = {sx, sy, sx + dx, sy + dy};
            for (int i = 0; i < Words; ++i)
                trace.set(layout.positions[i], width(layout.bytes[i]), stored(units[i], scaledBy));
            trace.sourceLineStation(7, 101 + shot).groupLineStation(8, 201 + c);
            // -t at byte 233 differs for every trace.
            trace.set(233, 4, -t);
            QVector<double> values;
            for (int j = 0; j < samples; ++j)
                values << ((11 * t + 5 * j) % 90) - 45;
            trace.withSamples(values);
            file.traces << trace;
        }
    }
    // The far traces copy the first four traces, keeping their samples and other words. They write
    // the coordinates without stored(), whatever the scalar, with each group 32767 off the origin
    // in both x and y.
    if (layout.farGroups) {
        const int far[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        for (int c = 0; c < 4; ++c) {
            KvSegyTrace trace = file.traces.at(c);
            trace.ffid(11).channel(c + 1);
            const qint64 units[Words] = {layout.originX, layout.originY,
                                         layout.originX + 32767 * far[c][0],
                                         layout.originY + 32767 * far[c][1]};
            for (int i = 0; i < Words; ++i)
                trace.set(layout.positions[i], width(layout.bytes[i]), units[i]);
            file.traces << trace;
        }
    }
    return file;
}

// Only the four coordinate entries and the scalar flag are set; every other entry keeps
// KvTraceHeaderDefine's defaults.
KvTraceHeaderDefine define(const Layout &layout, bool scalarOn)
{
    KvTraceHeaderDefine d;
    for (int i = 0; i < Words; ++i) {
        d.pos[CoordinateWords[i]] = layout.positions[i];
        d.bytes[CoordinateWords[i]] = layout.bytes[i];
    }
    d.scalar_coord_enabled = scalarOn;
    return d;
}

namespace {

//! The four words of trace \a t under \a p, in \a words; false when one does not fit.
bool transformed(const QByteArray &input, const KvTraceHeaderDefine &define,
                 const Parameters &p, qint64 t, qint64 words[Words])
{
    const int length = traceBytes(input);
    // The rotation centre comes from trace 0, read with trace 0's scalar, while each trace's own
    // words use that trace's scalar.
    const Units first = unitsOf(input, define, 0);
    const Units units = unitsOf(input, define, t);
    // The first source as the file-format library gives it: single precision.
    const float firstX = float(first.toUnits(double(wordAt(input, 0, length, define, 0))));
    const float firstY = float(first.toUnits(double(wordAt(input, 0, length, define, 1))));
    // The reference is the first source plus the shift, truncated toward zero; 500000 + 250 gives
    // 500250. Only the fraction lost to the truncation is rotated, so the first source moves by
    // the shift alone whatever the angle.
    const double refX = std::trunc(firstX + float(p.shiftX));
    const double refY = std::trunc(firstY + float(p.shiftY));
    // The turn below is counterclockwise for positive angles: at 90 degrees, a point 10 units east
    // of the reference moves to 10 units north of it.
    const double a = p.angle * 3.1415927 / 180.0;
    double v[Words];
    for (int i = 0; i < Words; ++i)
        v[i] = units.toUnits(double(wordAt(input, t, length, define, i)));
    // Steps over the pairs (source x, y) and (group x, y); each pair is shifted, then turned about
    // the reference.
    for (int i = 0; i < Words; i += 2) {
        const double x = v[i] + p.shiftX - refX;
        const double y = v[i + 1] + p.shiftY - refY;
        v[i] = x * std::cos(a) - y * std::sin(a) + refX;
        v[i + 1] = x * std::sin(a) + y * std::cos(a) + refY;
    }
    // Words are converted back with this trace's scalar and rounded by nearest(). A word outside
    // the signed range of its width (-32768 to 32767 for 2 bytes) fails the whole trace, and the
    // remaining words are left unset.
    for (int i = 0; i < Words; ++i) {
        words[i] = nearest(units.toWord(v[i]));
        const qint64 limit = width(define.bytes[CoordinateWords[i]]) == 4 ? 2147483647LL : 32767LL;
        if (words[i] > limit || words[i] < -limit - 1)
            return false;
    }
    return true;
}

// True when trace t of output holds exactly the words transformed() gives, and false when they do
// not fit. The output is read with the input's trace length.
bool agrees(const QByteArray &input, const QByteArray &output,
            const KvTraceHeaderDefine &define, const Parameters &p, qint64 t)
{
    qint64 words[Words];
    if (!transformed(input, define, p, t, words))
        return false;
    for (int i = 0; i < Words; ++i) {
        if (words[i] != wordAt(output, t, traceBytes(input), define, i))
            return false;
    }
    return true;
}

} // namespace

// Empty when any coordinate entry leaves the trace header or any trace fails to fit. Otherwise it
// is a copy of the input cut to whole traces, with only the four coordinate words of each trace
// replaced.
QByteArray expected(const QByteArray &input, const KvTraceHeaderDefine &define,
                    const Parameters &p)
{
    for (int word : CoordinateWords) {
        if (!inHeader(define.pos[word], define.bytes[word]))
            return QByteArray();
    }
    const int length = traceBytes(input);
    const qint64 traces = traceCount(input);
    QByteArray out = input.left(int(FileHeader + traces * length));
    for (qint64 t = 0; t < traces; ++t) {
        qint64 words[Words];
        if (!transformed(input, define, p, t, words))
            return QByteArray();
        for (int i = 0; i < Words; ++i) {
            const int w = CoordinateWords[i];
            KvBigEndian::put(out, int(FileHeader + t * length + define.pos[w] - 1),
                             width(define.bytes[w]), words[i]);
        }
    }
    return out;
}

QString check(const QByteArray &input, const QByteArray &output,
              const KvTraceHeaderDefine &define, Parameters *found)
{
    const int length = traceBytes(input);
    const qint64 traces = traceCount(input);
    // An input without traces, or an output whose size differs from the input's whole traces,
    // fails at once with the output's size.
    if (traces < 1 || output.size() != FileHeader + traces * length)
        return QStringLiteral("size %1").arg(output.size());
    // Each trace's words in the units of its own scalar (the input's, which is copied).
    const auto u = [&](const QByteArray &file, qint64 t, int word) {
        return unitsOf(input, define, t).toUnits(double(wordAt(file, t, length, define, word)));
    };
    // The first source moves by the shift alone; the words round it to their own unit.
    const double approxX = u(output, 0, 0) - u(input, 0, 0);
    const double approxY = u(output, 0, 1) - u(input, 0, 1);
    // The shift search reaches half the first scalar plus one each way, since rounding to words of
    // a positive scalar hides that much. Scalar 100 gives -51..51; scalar 0 or a negative one
    // gives -1..1.
    const qint64 firstScalar = unitsOf(input, define, 0).scalar;
    const qint64 reach = (firstScalar > 0 ? firstScalar / 2 : 0) + 1;
    // The angle from the group farthest from the first source, in words.
    qint64 far = 0;
    double farthest = -1;
    // Picks the trace whose group lies farthest, in words, from trace 0's source; a tie keeps the
    // earlier trace.
    for (qint64 t = 0; t < traces; ++t) {
        const double d = std::hypot(double(wordAt(input, t, length, define, 2)
                                           - wordAt(input, 0, length, define, 0)),
                                    double(wordAt(input, t, length, define, 3)
                                           - wordAt(input, 0, length, define, 1)));
        if (d > farthest) {
            farthest = d;
            far = t;
        }
    }
    const double inX = u(input, far, 2) - u(input, 0, 0);
    const double inY = u(input, far, 3) - u(input, 0, 1);
    const double outX = u(output, far, 2) - u(output, 0, 0);
    const double outY = u(output, far, 3) - u(output, 0, 1);
    // Signed angle from the input's vector to the output's, from atan2 of their cross and dot
    // products; (600, 0) becoming (0, 600) gives 90 degrees.
    const double turned = std::atan2(inX * outY - inY * outX, inX * outX + inY * outY);
    const int estimate = int(nearest(turned * 180.0 / M_PI));
    // Angles within spread degrees of the estimate are tried. A short reach makes the estimate
    // coarser and widens the range: farthest 600 gives 2 + 1 = 3.
    const int spread = 2 + int(std::ceil(180.0 / M_PI / qMax(1.0, farthest)));
    for (qint64 dx = -reach; dx <= reach; ++dx) {
        for (qint64 dy = -reach; dy <= reach; ++dy) {
            for (int da = -spread; da <= spread; ++da) {
                Parameters p;
                p.shiftX = qint32(nearest(approxX) + dx);
                p.shiftY = qint32(nearest(approxY) + dy);
                // The angle is wrapped into 0..359, so estimate -3 with da 0 tries 357, and angle
                // 0 is never accepted. Traces 0 and far are compared before the full expected()
                // file, so most candidates fail early.
                p.angle = ((estimate + da) % 360 + 360) % 360;
                if (p.angle == 0 || !agrees(input, output, define, p, 0)
                    || !agrees(input, output, define, p, far)
                    || expected(input, define, p) != output)
                    continue;
                // The first candidate, in order of dx, then dy, then da, that reproduces the
                // output wins.
                if (found)
                    *found = p;
                return QString();
            }
        }
    }
    return QStringLiteral("no shift and angle near (%1, %2) and %3 degrees give the output")
        .arg(approxX)
        .arg(approxY)
        .arg(estimate);
}

QString checkGeometry(const QByteArray &input, const QByteArray &output,
                      const KvTraceHeaderDefine &define)
{
    const int length = traceBytes(input);
    const qint64 traces = traceCount(input);
    // Word pairs as read, without any scalar: word 0 is the source, word 2 the group.
    const auto point = [&](const QByteArray &file, qint64 t, int word) {
        return QPointF(double(wordAt(file, t, length, define, word)),
                       double(wordAt(file, t, length, define, word + 1)));
    };
    // A point of trace t in coordinate units, read with that trace's own scalar.
    const auto inUnits = [&](const QByteArray &file, qint64 t, int word) {
        const Units units = unitsOf(input, define, t);
        const QPointF words = point(file, t, word);
        return QPointF(units.toUnits(words.x()), units.toUnits(words.y()));
    };
    // One word's size in coordinate units for trace t: 100 for scalar 100, 0.01 for scalar -100, 1
    // for scalar 0.
    const auto unit = [&](qint64 t) { return unitsOf(input, define, t).toUnits(1.0); };
    for (qint64 t = 0; t < traces; ++t) {
        // The source-group distance is compared in raw words, because each trace's scalar is the
        // input's in both files.
        const QPointF a = point(input, t, 2) - point(input, t, 0);
        const QPointF b = point(output, t, 2) - point(output, t, 0);
        const double before = std::hypot(a.x(), a.y());
        const double after = std::hypot(b.x(), b.y());
        // Each of the four words is rounded once.
        if (std::fabs(before - after) > 1.5)
            return QStringLiteral("trace %1: distance %2, not %3").arg(t).arg(after).arg(before);
        if (t == 0)
            continue;
        // The turn from one group to the next, seen from the source, keeps its sense.
        const QPointF e = inUnits(input, t, 2) - inUnits(input, t, 0);
        const QPointF f = inUnits(output, t, 2) - inUnits(output, t, 0);
        // c runs from this trace's source to the previous trace's group, and e to this trace's
        // group; the sign of their cross product gives the turn's sense.
        const QPointF c = inUnits(input, t - 1, 2) - inUnits(input, t, 0);
        const QPointF d = inUnits(output, t - 1, 2) - inUnits(output, t, 0);
        const double crossIn = c.x() * e.y() - c.y() * e.x();
        const double crossOut = d.x() * f.y() - d.y() * f.x();
        // Turns whose cross product lies within slack are nearly straight, so rounding may flip
        // their sign, and they are not checked.
        const double slack = 4.0 * (std::hypot(c.x(), c.y()) + std::hypot(e.x(), e.y()))
                             * qMax(unit(t), unit(t - 1));
        if (std::fabs(crossIn) > slack && (crossIn > 0) != (crossOut > 0))
            return QStringLiteral("trace %1: the turn changed its sense").arg(t);
    }
    // Across traces, each read with its own scalar: the distances from the first source to
    // every source and group, in coordinate units, are kept.
    for (qint64 t = 0; t < traces; ++t) {
        for (int word : {0, 2}) {
            const QPointF a = inUnits(input, t, word) - inUnits(input, 0, 0);
            const QPointF b = inUnits(output, t, word) - inUnits(output, 0, 0);
            const double before = std::hypot(a.x(), a.y());
            const double after = std::hypot(b.x(), b.y());
            // The tolerance is one and a half words at each end, in the units of the scalars of
            // trace t and trace 0.
            if (std::fabs(before - after) > 1.5 * (unit(t) + unit(0)))
                return QStringLiteral("trace %1: %2 from the first source, not %3")
                    .arg(t)
                    .arg(after)
                    .arg(before);
        }
    }
    return QString();
}

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// False when opening fails or fewer bytes are written than were given.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace SeisLockFixture
