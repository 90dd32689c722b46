#include "OryxEdit.h"

#include "KvOryxEdit.h"

#include <qwt_picker.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

// Made on first use and destroyed with the library, so unloading it leaves nothing behind.
std::unique_ptr<KvOryxEdit> editObject;

void makeEditObject()
{
    if (!editObject)
        editObject.reset(new KvOryxEdit);
}

void enablePicker(QObject *object, bool enable)
{
    if (auto *picker = qobject_cast<QwtPicker *>(object))
        picker->setEnabled(enable);
}

// Strictly greater only: ties keep the earliest index, and a comparison with NaN is false.
int indexOfMaximum(const QVector<double> &window)
{
    int best = 0;
    for (int i = 1; i < window.size(); ++i) {
        if (window[i] > window[best])
            best = i;
    }
    return best;
}

// Half the RMS window in samples; the window is cut to the trace, as the mirrors at both ends
// can stand in for at most a trace's length.
int halfWindow(int samples, int windowMs, int intervalUs)
{
    if (samples <= 0 || windowMs <= 0 || intervalUs <= 0)
        return 0;
    const qint64 window = qMin<qint64>(qint64(windowMs) * 1000 / intervalUs, samples);
    return int(window / 2);
}

// buffer: the trace with its first and last half samples mirrored in front and behind.
void fillMirrored(const float *trace, int samples, int half, float *buffer)
{
    for (int j = 0; j < half; ++j)
        buffer[j] = trace[half - 1 - j];
    std::copy(trace, trace + samples, buffer + half);
    for (int j = 0; j < half; ++j)
        buffer[half + samples + j] = trace[samples - 1 - j];
}

void normaliseTrace(float *trace, int samples, int half, float *buffer)
{
    fillMirrored(trace, samples, half, buffer);
    const int span = 2 * half;
    for (int i = 0; i < samples + span; ++i)
        buffer[i] *= buffer[i];
    for (int k = 0; k < samples; ++k) {
        float sum = 0.0f;
        for (int i = k; i < k + span; ++i)
            sum += buffer[i];
        const float mean = sum / float(span);
        // A dead stretch has no amplitude to scale by; dividing would turn its zeros into NaN.
        if (mean != 0.0f)
            trace[k] /= std::sqrt(mean);
    }
}

} // namespace

extern "C" {

bool editFirstBreak(QObject *first, QObject *second, bool enable)
{
    makeEditObject();
    if (!first || !second)
        return false;
    enablePicker(first, enable);
    enablePicker(second, enable);
    return true;
}

bool findMaxValues(const QVector<QVector2D> *picks, const QVector<QVector<double>> *windows,
                   const QVector<int> *starts, int intervalUs, double *out)
{
    makeEditObject();
    if (!picks || picks->isEmpty() || !windows || !starts || !out || intervalUs <= 0)
        return false;
    const int count = picks->size();
    if (windows->size() != count || starts->size() != count)
        return false;
    QVector<int> indices;
    if (!findMaxValuesRoutine(windows, &indices))
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = (*starts)[i] + double(indices[i]) * intervalUs / 1000.0;
    return true;
}

bool findMaxValuesRoutine(const QVector<QVector<double>> *windows, QVector<int> *indices)
{
    if (!windows || windows->isEmpty() || !indices)
        return false;
    try {
        indices->reserve(indices->size() + windows->size());
    } catch (const std::bad_alloc &) {
        return false;
    }
    for (const QVector<double> &window : *windows)
        indices->append(indexOfMaximum(window));
    return true;
}

void searchPeakValue(float **traces, int count, int samples, int windowMs, int intervalUs)
{
    const int half = halfWindow(samples, windowMs, intervalUs);
    // Under two samples there is no window to measure: leave the traces as they are.
    if (!traces || count <= 0 || half == 0)
        return;
    std::vector<float> buffer;
    try {
        buffer.resize(std::size_t(samples) + 2 * std::size_t(half));
    } catch (const std::bad_alloc &) {
        return;
    }
    for (int t = 0; t < count; ++t) {
        if (traces[t])
            normaliseTrace(traces[t], samples, half, buffer.data());
    }
}

void searchTruePeakValue(float **traces, int count, int samples, int windowMs, int intervalUs)
{
    searchPeakValue(traces, count, samples, windowMs, intervalUs);
}

} // extern "C"
