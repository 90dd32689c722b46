#ifndef TRACETABLEINDEX_H
#define TRACETABLEINDEX_H

#include "OryxHeaderDef.h"
#include "OryxRecords.h"

#include <QString>
#include <QVector>

#include <functional>

//! The SEG-Y index "<SEG-Y file>.index" that the trace-header table builds itself, and the
//! shot list it derives from it. No widgets: the dialog shows the progress and the boxes.
//!
//! Index record of trace t (0-based), at byte 16 t: the FFID, channel and offset words of
//! the definition, then t + 1, each a little-endian int32.
class TraceTableIndex
{
public:
    static constexpr int RecordBytes = 16;
    //! Traces read and written at once by the index build.
    static constexpr int BlockTraces = 10000;
    //! Records read at once by the shot list (16 MB).
    static constexpr int BlockRecords = 1000000;

    //! Called with each new percentage up to 100: one point each time the work done reaches
    //! the next hundredth (each item of fewer than 100).
    using Progress = std::function<void(int percent)>;

    enum class Result { Done, SegyNotOpened, IndexNotWritten };

    static QString indexName(const QString &segyName);

    //! The leading header bytes that the build reads: of the FFID, channel and offset words
    //! the one with the greatest position P (the first of equal ones) and its byte count B
    //! give P + B - 1, raised to cover each of the three that lies inside the header, and at
    //! most 240 (a word not wholly inside the header reads 0).
    static int readLength(const OryxHeaderDef &def);

    //! Writes the index of \a traces traces of \a traceBytes bytes from byte 3600 of
    //! \a segyName. Every read and write is checked and the file is replaced only when it
    //! was written whole: on IndexNotWritten no index is left at all.
    static Result build(const QString &segyName, int traceBytes, int traces,
                        const OryxHeaderDef &def, const Progress &progress);

    //! The runs of equal FFIDs of an index file, in file order (first and last 0-based,
    //! inclusive). False when the file cannot be opened or read whole.
    static bool extractShots(const QString &indexName, QVector<ffidIndex> &shots,
                             const Progress &progress);
};

#endif
