#ifndef SEISLOCKFIXTURE_H
#define SEISLOCKFIXTURE_H

#include "KvSegyFile.h"
#include "KvTraceHeaderDefine.h"

#include <QByteArray>
#include <QString>
#include <QVector>

//! The inputs of the coordinate transform writer's tests, and a checker that recomputes
//! every output word with formulas and rounding of its own, from reads of its own.
namespace SeisLockFixture {

//! Where the four coordinate words lie and how the file scales them.
struct Layout
{
    //! Positions and byte counts of source x, source y, group x, group y.
    int positions[4] = {73, 77, 81, 85};
    int bytes[4] = {4, 4, 4, 4};
    //! The scalar word (71-72) of the first shot's traces and of the later shots' traces.
    int scalar = 0;
    int laterScalar = 0;
    //! Whether the words hold the coordinates as the scalar word says; else as they are.
    bool scaledWords = true;
    //! Spacing of the groups along the line, in coordinate units.
    int step = 100;
    //! The first source, in coordinate units.
    qint64 originX = 500000;
    qint64 originY = 4000000;
    //! A fourth shot (FFID 11) of 4 traces at the first source whose groups lie diagonally
    //! off it at the largest 16-bit word: no turn keeps them all in 16 bits.
    bool farGroups = false;
};

//! 3 shots (FFIDs 7, 3 and 9) of 12 traces of \a samples IBM samples: sources at the origin
//! moved by 10000 coordinate units in x a shot, groups at -5 to 6 steps along x and one step in y
//! for every second channel, offsets matching, sound lines, stations and elevations. Bytes
//! 75-76, 79-80, 83-84 and 87-88 hold markers where 2-byte words leave them free.
KvSegyFile threeShots(const Layout &layout, int samples = 50);

//! The project definition of \a layout: the standard words, the coordinates where \a layout
//! puts them, and the scalar flag.
KvTraceHeaderDefine define(const Layout &layout, bool scalarOn);

//! Shift and angle of one transform.
struct Parameters
{
    qint32 shiftX = 0;
    qint32 shiftY = 0;
    qint32 angle = 0;
    bool operator==(const Parameters &o) const
    {
        return shiftX == o.shiftX && shiftY == o.shiftY && angle == o.angle;
    }
};

//! The output that \a parameters give for \a input under \a define: every byte the input's
//! but the four coordinate words, recomputed. Empty when a result does not fit its word.
QByteArray expected(const QByteArray &input, const KvTraceHeaderDefine &define,
                    const Parameters &parameters);

//! Finds the shift and angle that turn \a input into \a output (the first source moves by
//! the shift alone, the angle is a whole degree) and checks the whole output against
//! expected(). Empty when it agrees, with \a found set; else what differs.
QString check(const QByteArray &input, const QByteArray &output,
              const KvTraceHeaderDefine &define, Parameters *found = nullptr);

//! Empty when the source-group distance of every trace, in the units of its own scalar,
//! is the input's within rounding, turns keep their sense, and the distance of every source
//! and group from the first source, each trace read with its own scalar, is kept; else what
//! differs.
QString checkGeometry(const QByteArray &input, const QByteArray &output,
                      const KvTraceHeaderDefine &define);

//! The nearest integer, halves up, by floor: the checker's own rounding.
qint64 nearest(double value);

QByteArray readAll(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);

} // namespace SeisLockFixture

#endif
