#ifndef TRACEWRITERSUBSET_H
#define TRACEWRITERSUBSET_H

#include "OryxRecords.h"

#include <QVector>

#include <atomic>
#include <functional>
#include <vector>

class QIODevice;

//! The byte work of the SEG-Y subset writer, without the job around it: which traces a
//! subset takes, its index records and its traces. Samples are copied as raw bytes and
//! never decoded. Reads only memory that the caller mapped and checked; writes to any
//! device. No widget, no project: the sanitizer build tests it on its own.
class TraceWriterSubset
{
public:
    //! Output index records written at a time.
    static constexpr int IndexBlockRecords = 1000000;
    //! Bytes of output traces gathered for one write when traces are not decimated. A block
    //! that stays in the caches: one of 512 MiB made a trimmed copy four times slower.
    static constexpr qint64 TraceBlockBytes = 8 << 20;
    //! Selections of at least this many traces write percentage lines.
    static constexpr qint64 LargeSelection = 1000000;
    static constexpr int IndexRecordBytes = 16;

    //! Which shots and offsets a subset takes.
    struct Selection
    {
        bool allShots = true;
        //! Shot sequence numbers from 1.
        int startShotNo = 1;
        int endShotNo = 100;
        int shotIncrement = 1;
        int minOffset = 0;
        int maxOffset = 0;
    };

    enum class SelectResult {
        Selected,
        //! The range starts beyond the last shot: nothing selected.
        StartBeyond,
        //! A shot names records beyond the index: nothing selected.
        BadIndex
    };

    //! What a selection found.
    struct Picked
    {
        //! Shots visited, whether or not a trace of theirs was taken.
        int shots = 0;
        //! Input trace positions (0-based), in output order.
        std::vector<qint32> records;
        //! The range's end cut to the number of shots; 0 when it was not cut.
        int clampedEnd = 0;
    };

    //! Selects the traces of the shots \a runs (FFID runs of the index \a index, which
    //! holds \a indexRecords 16-byte records). \a index is read only when the selection has
    //! an offset limit, and may then be null only for an index without records. Stops
    //! visiting shots when \a stop is raised.
    static SelectResult select(const QVector<ffidIndex> &runs, const char *index,
                               qint64 indexRecords, const Selection &selection, Picked &picked,
                               const std::atomic<bool> &stop);

    //! Writes one index record per selected trace: the input's first three words and the
    //! output trace number from 1, in blocks of IndexBlockRecords. False when a write
    //! failed; true also when \a stop ended it.
    static bool writeIndex(const char *index, const std::vector<qint32> &records,
                           QIODevice &out, const std::atomic<bool> &stop);

    //! How the traces of one input are cut.
    struct Plan
    {
        //! Every step-th sample is kept.
        int step = 1;
        //! The output's sample interval in microseconds.
        int interval = 0;
        //! The chosen interval cannot be reached from the input's.
        bool intervalWarning = false;
        int samples = 0;
        //! The chosen length is beyond the input's traces.
        bool lengthWarning = false;
        //! The longest length the input allows, in ms.
        int maxLengthMs = 0;
        int sampleBytes = 0;
        //! Whether bytes 117-118 of each trace header receive the interval.
        bool decimated() const { return step > 1; }
        int traceBytes() const;
    };

    //! The plan for an input of \a inSamples samples at \a inInterval microseconds, \a
    //! sampleBytes bytes a sample. Resampling to \a outInterval keeps the whole part of the
    //! ratio as step, and the interval then becomes step x input interval; an interval not
    //! above the input's keeps the input's. Trimming to \a outLengthMs keeps that length
    //! and one sample more; a decimated trace keeps at least one sample. The input interval
    //! must be above 0 when either is asked for.
    static Plan plan(int inSamples, int inInterval, int sampleBytes, bool resample,
                     int outInterval, bool trimTrace, int outLengthMs);

    //! Writes the selected traces of the trace area \a area (trace r at r x \a inTraceBytes)
    //! as the plan cuts them, numbered from 1. \a percent receives 10 to 100 for
    //! selections of at least LargeSelection traces. False when a write failed. Ends early,
    //! without a failure, once \a intact (asked before the writes of each TraceBlockBytes
    //! and of the last trace) turns false: the area lost bytes while it was read.
    static bool copyTraces(const char *area, int inTraceBytes, const std::vector<qint32> &records,
                           const Plan &plan, QIODevice &out,
                           const std::function<void(int)> &percent,
                           const std::function<bool()> &intact = {});
};

#endif
