#ifndef ORYXEDIT_H
#define ORYXEDIT_H

// Routines of the first-break editing library. No deliverable links the library: callers load
// it by name and resolve these plain, unmangled names; the pointer types below match them.
//
// Sample intervals are whole microseconds, so that 250 and 500 us data are neither rounded to
// whole milliseconds nor divided by zero.

#include "OryxEditGlobal.h"

#include <QVector>
#include <QVector2D>

class QObject;

extern "C" {

//! Switches the pickers among first and second (QwtPicker objects) on or off, first before
//! second; other objects are left alone. False, with nothing switched, when either is null.
ORYXEDIT_EXPORT bool editFirstBreak(QObject *first, QObject *second, bool enable);

//! For each pick i, writes out[i] = starts[i] + index of the largest value of windows[i] times
//! intervalUs / 1000.0: the time in ms of the window's maximum. picks, windows and starts hold one
//! entry per pick (only the length of picks is read), and out has room for one value per pick.
//! False, with nothing written, for empty or null input, sequences of different lengths or an
//! interval of 0 us or less.
ORYXEDIT_EXPORT bool findMaxValues(const QVector<QVector2D> *picks,
                                   const QVector<QVector<double>> *windows,
                                   const QVector<int> *starts, int intervalUs, double *out);

//! Appends, for each window in order, the index of its largest value to indices. Ties keep the
//! earliest index, a NaN never becomes the maximum (but one at index 0 stays it), and a window
//! of fewer than two values gives 0. False, with indices untouched, when windows is empty or
//! either pointer is null.
ORYXEDIT_EXPORT bool findMaxValuesRoutine(const QVector<QVector<double>> *windows,
                                          QVector<int> *indices);

//! Divides each sample of count traces of samples floats, in place, by the RMS of the samples
//! around it in a window of windowMs ms (from half a window before it to one sample short of
//! half a window after it), the trace mirrored at its ends. A window longer than the trace is
//! cut to the trace. Leaves the traces unchanged when the window holds fewer than two samples
//! and leaves a sample whose window is all zeros as it is.
ORYXEDIT_EXPORT void searchPeakValue(float **traces, int count, int samples, int windowMs,
                                     int intervalUs);

//! The same routine as searchPeakValue, under its second name.
ORYXEDIT_EXPORT void searchTruePeakValue(float **traces, int count, int samples, int windowMs,
                                         int intervalUs);

} // extern "C"

using OryxEditFirstBreakFn = bool (*)(QObject *, QObject *, bool);
using OryxFindMaxValuesFn = bool (*)(const QVector<QVector2D> *, const QVector<QVector<double>> *,
                                     const QVector<int> *, int, double *);
using OryxFindMaxValuesRoutineFn = bool (*)(const QVector<QVector<double>> *, QVector<int> *);
using OryxSearchPeakValueFn = void (*)(float **, int, int, int, int);

#endif
