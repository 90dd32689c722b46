#ifndef SEISLOCKTRANSFORM_H
#define SEISLOCKTRANSFORM_H

#include "OryxHeaderDef.h"

#include <QtGlobal>

#include <atomic>
#include <functional>

class QIODevice;

//! The coordinate transform of one SEG-Y file, without files or project: a shift, then a
//! rotation about the first source moved by that shift, applied to the source and group
//! coordinates of trace headers in memory. Results are rounded to the nearest integer, halves
//! toward positive infinity, and must fit their words.
class SeisLockTransform
{
public:
    //! How the stored words of one trace relate to coordinates, by that trace's scalar.
    enum class Mode {
        //! The words are coordinates (no scalar, or a scalar of 0).
        Plain,
        //! Coordinates are the words times the scalar.
        Multiplied,
        //! Coordinates are the words divided by the scalar's magnitude.
        Divided
    };

    //! The largest shift drawn, in coordinate units, either way.
    static constexpr qint32 ShiftRange = 1000000;
    //! Bytes of one block read and written at once.
    static constexpr qint64 BlockBytes = qint64(1) << 30;
    //! Bytes of one read and one write within a block.
    static constexpr qint64 PieceBytes = qint64(8) << 20;
    //! Traces from which a file reports its progress.
    static constexpr qint64 LargeFile = 1000000;

    SeisLockTransform() = default;
    //! The transform that shifts by (shiftX, shiftY) and turns by \a angleDegrees about the
    //! first source (sourceX, sourceY) moved by the shift: the sum in single precision,
    //! truncated toward zero. \a fits is false when that point is beyond the int32 range.
    SeisLockTransform(qint32 shiftX, qint32 shiftY, qint32 angleDegrees, float sourceX,
                      float sourceY, bool &fits);

    qint32 refX() const { return m_refX; }
    qint32 refY() const { return m_refY; }
    qint32 shiftX() const { return m_shiftX; }
    qint32 shiftY() const { return m_shiftY; }
    qint32 angleDegrees() const { return m_angleDegrees; }
    double angleRadians() const { return m_angleRadians; }

    //! One pair of coordinates, shifted and rotated in place.
    void transformPair(double &x, double &y) const;
    //! One pair of words that a positive \a scalar multiplies.
    void transformPairMultiplied(qint32 scalar, double &x, double &y) const;
    //! One pair of words that the magnitude of a negative \a scalar divides.
    void transformPairDivided(qint32 scalar, double &x, double &y) const;

    //! The mode of a file: the scalar applies only where the flag is 1 and it is not 0.
    static Mode mode(int scalarFlag, qint32 scalar);

    //! The nearest integer, halves toward positive infinity (2.5: 3, -2.5: -2, -2.6: -3).
    //! False for a value without an int64 near it.
    static bool roundStored(double value, qint64 &rounded);

    //! Whether the four coordinate words lie inside the 240-byte header.
    static bool coordinatesInHeader(const OryxHeaderDef &def);

    //! Transforms the coordinates of \a count traces of \a traceBytes bytes each, read and
    //! written at the definition's widths, each trace by the mode of its own scalar word,
    //! until \a stop is raised. False, with the block partly changed, when a result does not
    //! fit its word.
    bool transformTraces(char *traces, qint64 count, int traceBytes, const OryxHeaderDef &def,
                         const std::atomic<bool> &stop) const;

    //! How copyTraces ended.
    enum class CopyEnd { Done, Stopped, ReadFailed, WriteFailed, DoesNotFit };

    //! Copies \a traces traces of \a traceBytes from the current position of \a input to
    //! \a output with their coordinates transformed, in blocks of at most BlockBytes, each
    //! read and written once, in order, in pieces of at most PieceBytes. \a afterBlock gets
    //! the traces done after each block. Stops between pieces and traces when \a stop is
    //! raised, before the piece is written.
    CopyEnd copyTraces(QIODevice &input, QIODevice &output, qint64 traces, int traceBytes,
                       const OryxHeaderDef &def, const std::atomic<bool> &stop,
                       const std::function<void(qint64 done)> &afterBlock) const;

    //! Whole traces of \a traceBytes that one block holds (at least 1).
    static qint64 tracesPerBlock(int traceBytes);
    //! The percentage that a large file reports after \a done of \a total traces: the
    //! whole tenths done, times 10.
    static int percentAfter(qint64 done, qint64 total);

private:
    void transformUnits(double &x, double &y) const;

    qint32 m_refX = 0;
    qint32 m_refY = 0;
    qint32 m_shiftX = 0;
    qint32 m_shiftY = 0;
    qint32 m_angleDegrees = 0;
    double m_angleRadians = 0.0;
    double m_cos = 1.0;
    double m_sin = 0.0;
};

#endif
