#include "SeisImportSignal.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr double EnergyScale = 30000.0;
constexpr float FullTurn = 6.2831854f;

float floatOf(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int truncated(double value)
{
    if (!(value == value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// The squares of the samples, each a single-precision product, scaled to 1 ... 30001. A
// silent trace has nothing to scale by: its energies are all 1. A sample that is no number
// (or whose square is none), as a damaged IEEE file holds, counts as silent.
std::vector<double> scaledEnergies(const QVector<float> &trace)
{
    const int n = trace.size();
    const float *samples = trace.constData();
    // The squares are at least 0, where floats order as their bit patterns do: integer
    // lanes find the largest one, and no number or infinity becomes 0 on the way.
    std::vector<quint32> squares(static_cast<size_t>(n));
    quint32 *const square = squares.data();
    qint32 largest = 0;
#pragma omp simd reduction(max : largest)
    for (int i = 0; i < n; ++i) {
        const float value = samples[i] * samples[i];
        qint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        bits = (bits & 0x7f800000) == 0x7f800000 ? 0 : bits;
        square[i] = quint32(bits);
        largest = largest > bits ? largest : bits;
    }
    const double scale = largest > 0 ? EnergyScale / double(floatOf(quint32(largest))) : 0.0;
    std::vector<double> energy(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        energy[size_t(i)] = double(floatOf(squares[size_t(i)])) * scale + 1;
    return energy;
}

// The moving mean over `window` values (at least 1), centred with window / 2 values before,
// the edges reflected: one subtraction and one addition a value, always in this order, so
// that every caller gets the same roundings. Only the ends reflect their indexes: the running
// sum is one chain of dependent additions, and a reflection at every step doubled its cost.
template <typename Out>
void movingMean(const double *values, int n, int window, Out *out)
{
    if (n <= 0)
        return;
    window = qMax(window, 1);
    const int half = window / 2;
    auto padded = [&](int k) { return values[SeisImportSignal::reflect(k - half, n)]; };
    double sum = 0;
    for (int k = 0; k < window; ++k)
        sum += padded(k);
    out[0] = Out(sum / window);
    // From here to innerEnd both the value that leaves and the one that enters are inside.
    const int innerBegin = qMin(half + 1, n);
    const int innerEnd = qMax(innerBegin, n - window + half + 1);
    int i = 1;
    for (; i < innerBegin; ++i) {
        sum -= padded(i - 1);
        sum += padded(i + window - 1);
        out[i] = Out(sum / window);
    }
    for (; i < innerEnd; ++i) {
        sum -= values[i - 1 - half];
        sum += values[i + window - 1 - half];
        out[i] = Out(sum / window);
    }
    for (; i < n; ++i) {
        sum -= padded(i - 1);
        sum += padded(i + window - 1);
        out[i] = Out(sum / window);
    }
}

std::vector<double> movingMean(const std::vector<double> &values, int window)
{
    std::vector<double> out(values.size());
    movingMean(values.data(), int(values.size()), window, out.data());
    return out;
}

//! The moving mean of the scaled energies of \a trace, in single precision.
void energyMean(const QVector<float> &trace, int window, QVector<float> &out)
{
    const std::vector<double> energy = scaledEnergies(trace);
    out.resize(trace.size());
    movingMean(energy.data(), trace.size(), window, out.data());
}

SeisImportSignal::GateMeasure measureGate(const QVector<float> &envelope, int start, int end)
{
    SeisImportSignal::GateMeasure measure;
    start = qMax(start, 0);
    end = qMin(end, envelope.size());
    measure.peak = start;
    if (start >= end)
        return measure;
    float lo = envelope.at(start);
    float hi = lo;
    double sum = 0;
    for (int i = start + 1; i < end; ++i) {
        const float value = envelope.at(i);
        lo = qMin(lo, value);
        if (value > hi) {
            hi = value;
            measure.peak = i;
        }
        sum += value;
    }
    measure.minimum = lo;
    measure.maximum = hi;
    measure.mean = float(sum / (end - start));
    measure.ratio = truncated(hi / lo);
    return measure;
}

// The correlation of one wavelet with the trace centred on `centre`: the positive products
// of every second wavelet sample, over twice the wavelet's length.
double correlation(const QVector<float> &trace, const QVector<float> &wavelet, int centre)
{
    const int n = trace.size();
    const int length = wavelet.size();
    const int first = centre - length / 2;
    double acc = 0;
    const bool inside = first >= 0 && first + length <= n;
    for (int j = 0; j < length; j += 2) {
        const int at = inside ? first + j : SeisImportSignal::reflect(first + j, n);
        const float product = wavelet.at(j) * trace.at(at);
        if (product > 0)
            acc += product;
    }
    return acc / (2.0 * length);
}

} // namespace

int SeisImportSignal::reflectOutside(int index, int n)
{
    if (n <= 1)
        return 0;
    const int period = 2 * (n - 1);
    int folded = index % period;
    if (folded < 0)
        folded += period;
    return folded < n ? folded : period - folded;
}

int SeisImportSignal::highestFrequency(int intervalUs)
{
    switch (intervalUs / 1000) {
    case 8:
        return 35;
    case 2:
        return 75;
    case 1:
        return 80;
    default:
        return 45;
    }
}

void SeisImportSignal::buildWaveletBands(WaveletTable &table, int intervalUs)
{
    table.clear();
    if (intervalUs <= 0)
        return;
    const int bands = (highestFrequency(intervalUs) - 10) / 5 + 1;
    for (int band = 0; band < bands; ++band) {
        const int period = int(1000000.0 / bandFrequency(band) / intervalUs);
        const float step = FullTurn / float(period);
        QVector<float> wavelet(2 * period + 1);
        float phase = 0;
        for (float &value : wavelet) {
            value = std::sin(phase);
            phase += step;
        }
        table.append(wavelet);
    }
}

int SeisImportSignal::energyEnvelope(const QVector<float> &trace, QVector<float> &envelope,
                                     int window, float &mean, int &peak, int start, int end)
{
    const GateMeasure measure = gateEnvelope(trace, envelope, window, start, end);
    mean = measure.mean;
    peak = measure.peak;
    return measure.ratio;
}

SeisImportSignal::GateMeasure SeisImportSignal::gateEnvelope(const QVector<float> &trace,
                                                             QVector<float> &envelope,
                                                             int window, int start, int end)
{
    energyMean(trace, window, envelope);
    return measureGate(envelope, start, end);
}

void SeisImportSignal::meanEnvelope(const QVector<float> &values, QVector<float> &out,
                                    int window, float &mean)
{
    const std::vector<double> wide(values.cbegin(), values.cend());
    out.resize(values.size());
    movingMean(wide.data(), values.size(), window, out.data());
    double sum = 0;
    for (float value : out)
        sum += value;
    mean = out.isEmpty() ? 0.0f : float(sum / out.size());
}

void SeisImportSignal::rmsEnvelope(const QVector<float> &trace, QVector<float> &envelope,
                                   int window, float &minimum, float &maximum, float &mean)
{
    const int n = trace.size();
    envelope.resize(n);
    minimum = maximum = mean = 0;
    if (n == 0)
        return;
    window = qMax(window, 1);
    const std::vector<double> energy = scaledEnergies(trace);
    auto at = [&](int k) { return energy[size_t(reflect(k, n))]; };
    const int half = window / 2;
    double sum = 0;
    for (int k = -half; k <= half; ++k)
        sum += at(k);
    envelope[0] = float(std::sqrt(sum / window));
    for (int i = 1; i < n; ++i) {
        sum -= at(i - 1 - half);
        sum += at(i + half);
        envelope[i] = float(std::sqrt(sum / window));
    }
    minimum = maximum = envelope.at(0);
    double total = 0;
    for (int i = 1; i < n; ++i) {
        minimum = qMin(minimum, envelope.at(i));
        maximum = qMax(maximum, envelope.at(i));
        total += envelope.at(i);
    }
    // The first value is left out of the sum but not out of the count.
    mean = float(total / n);
}

void SeisImportSignal::divideByEnvelope(QVector<float> &trace, const QVector<float> &envelope,
                                        float mean)
{
    const float fifth = mean / 5;
    const int n = qMin(trace.size(), envelope.size());
    for (int i = 0; i < n; ++i)
        trace[i] = trace.at(i) / (envelope.at(i) + fifth);
}

bool SeisImportSignal::balanceCanAct(int threshold)
{
    // The envelope is the root of a mean of energies scaled to 1 ... 30001: its largest value
    // is at most sqrt(30001), some 173.2, times its smallest.
    return threshold < 174;
}

bool SeisImportSignal::balanceAmplitude(QVector<float> &trace, int window, int threshold)
{
    if (!balanceCanAct(threshold))
        return false;
    QVector<float> envelope;
    float minimum = 0;
    float maximum = 0;
    float mean = 0;
    rmsEnvelope(trace, envelope, window, minimum, maximum, mean);
    if (trace.isEmpty() || !(maximum / minimum > float(threshold)))
        return false;
    divideByEnvelope(trace, envelope, mean);
    return true;
}

void SeisImportSignal::normalizeTrace(QVector<float> &trace, qint16 start, qint16 end,
                                      float peak)
{
    const int from = qMax<int>(start, 0);
    const int to = qMin<int>(end, trace.size());
    if (from >= to)
        return;
    float largest = std::fabs(trace.at(from));
    for (int i = from + 1; i < to; ++i)
        largest = qMax(largest, std::fabs(trace.at(i)));
    if (largest == 0)
        return;
    const float factor = peak / largest;
    for (float &sample : trace)
        sample *= factor;
}

int SeisImportSignal::dominantFrequency(const QVector<float> &trace, int peak,
                                        const WaveletTable &table)
{
    if (trace.isEmpty())
        return 0;
    double best = 0;
    int frequency = 0;
    for (int band = 0; band < table.size(); ++band) {
        const QVector<float> &wavelet = table.at(band);
        const int half = wavelet.size() / 2;
        double bandBest = 0;
        for (int centre = peak - half; centre < peak + half; centre += 2)
            bandBest = qMax(bandBest, correlation(trace, wavelet, centre));
        if (bandBest > best) {
            best = bandBest;
            frequency = bandFrequency(band);
        }
    }
    return frequency;
}

bool SeisImportSignal::pickByEnergyRatio(const QVector<float> &trace, int window, int start,
                                         int end, int level, int divisor, int dividend,
                                         int &ratio, int &sample)
{
    if (qint64(end) - start < window)
        return false;
    int step = 1;
    if (level >= 151 && divisor != 0)
        step = qMax(1, dividend / divisor);
    const int from = qMax(start - window, 0);
    const int to = int(qMin<qint64>(qint64(end) + window, trace.size()));
    if (to <= from)
        return false;

    std::vector<double> energy;
    energy.reserve(size_t((to - from) / step + 1));
    double total = 0;
    for (int k = from; k < to; k += step) {
        const float square = trace.at(k) * trace.at(k);
        energy.push_back(square);
        total += square;
    }
    const int count = int(energy.size());
    // A thousandth of the mean energy keeps silent stretches from dividing by zero.
    const double floor = total / (count * 1000.0);
    for (double &e : energy)
        e += floor;

    const int w = qMax((window / 2) / step, 1);
    energy = movingMean(energy, 2 * w + 1);
    std::vector<double> ratios(static_cast<size_t>(count), 0.0);
    for (int j = 1; j < count - w; ++j) {
        const double behind = energy[size_t(qMax(j - w, 0))];
        ratios[size_t(j)] = behind > 0 ? energy[size_t(j + w)] / behind : 0.0;
    }
    ratios = movingMean(ratios, 2 * qMax(w / 2, 1) + 1);

    const QVector<double> values(ratios.cbegin(), ratios.cend());
    ratio = truncated(maxOfValues(values));
    sample = indexOfMax(values) * step + from;
    return true;
}

double SeisImportSignal::maxOfValues(const QVector<double> &values)
{
    return values.isEmpty() ? 0.0 : values.at(indexOfMax(values));
}

int SeisImportSignal::indexOfMax(const QVector<double> &values)
{
    int best = 0;
    for (int i = 1; i < values.size(); ++i) {
        if (values.at(i) > values.at(best))
            best = i;
    }
    return best;
}
