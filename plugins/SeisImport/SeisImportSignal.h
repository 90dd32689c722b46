#ifndef SEISIMPORTSIGNAL_H
#define SEISIMPORTSIGNAL_H

#include <QVector>
#include <QtGlobal>

//! The signal kernels of the conversion on one decoded trace: smoothed energies and their
//! ratios (the SNR value, 1 to 30001), amplitude balancing and normalising, the dominant
//! frequency by sine wavelets and an energy-ratio pick. Windows, gates and peaks are sample
//! indexes at the input interval, gate ends exclusive; intervals are in microseconds.
class SeisImportSignal
{
public:
    //! One sine wavelet a frequency band: 10, 15, 20, ... Hz.
    using WaveletTable = QVector<QVector<float>>;

    //! The smoothed energy inside a gate: the SNR value trunc(largest / smallest), the
    //! smallest and largest, the first sample of the largest, and the mean.
    struct GateMeasure
    {
        int ratio = 1;
        float minimum = 1;
        float maximum = 1;
        int peak = 0;
        float mean = 0;
    };

    //! The frequency of band \a band.
    static int bandFrequency(int band) { return 10 + 5 * band; }
    //! The highest band's frequency for the whole milliseconds of \a intervalUs: 35 Hz at 8 ms,
    //! 45 at 4, 75 at 2, 80 at 1, 45 for any other (below 1 ms too).
    static int highestFrequency(int intervalUs);
    //! Two periods and one sample of each band's sine, a period trunc(10^6 / f / intervalUs)
    //! samples.
    static void buildWaveletBands(WaveletTable &table, int intervalUs);

    //! Fills \a envelope with the moving mean over \a window samples of the trace's energies
    //! scaled to 1 ... 30001 (all 1 for a silent trace), and returns the SNR value of the
    //! gate [start, end) with its mean and peak. The gate's first sample counts in the mean's
    //! divisor, not in its sum. An empty gate measures 1 with mean 0.
    static int energyEnvelope(const QVector<float> &trace, QVector<float> &envelope, int window,
                              float &mean, int &peak, int start, int end);
    //! The same kernel with the gate's smallest and largest values as well.
    static GateMeasure gateEnvelope(const QVector<float> &trace, QVector<float> &envelope,
                                    int window, int start, int end);
    //! The moving mean of \a values over \a window values with reflected edges, and the mean
    //! of the result.
    static void meanEnvelope(const QVector<float> &values, QVector<float> &out, int window,
                             float &mean);
    //! The moving RMS of the scaled energies over \a window samples, its smallest and largest
    //! value, and its mean: the sum of all but the first value over all of them.
    static void rmsEnvelope(const QVector<float> &trace, QVector<float> &envelope, int window,
                            float &minimum, float &maximum, float &mean);
    //! Divides every sample by its envelope value plus a fifth of \a mean.
    static void divideByEnvelope(QVector<float> &trace, const QVector<float> &envelope,
                                 float mean);
    //! Whether an envelope can vary more than \a threshold times, so that balancing can act.
    static bool balanceCanAct(int threshold);
    //! Balances the trace by its RMS envelope when the envelope's largest / smallest value is
    //! above \a threshold; true when it did.
    static bool balanceAmplitude(QVector<float> &trace, int window, int threshold);
    //! Scales the whole trace so that the largest magnitude in [start, end) becomes \a peak;
    //! a window that is empty or silent leaves the trace as it is.
    static void normalizeTrace(QVector<float> &trace, qint16 start, qint16 end, float peak);

    //! The band whose wavelet correlates best (positive products, every second lag and
    //! wavelet sample) with the trace around \a peak, as its frequency; 0 when none does.
    static int dominantFrequency(const QVector<float> &trace, int peak,
                                 const WaveletTable &table);

    //! An energy-ratio pick in [start, end): false when the gate is shorter than the window.
    //! Decimates by dividend / divisor samples from \a level 151 on; gives the largest
    //! smoothed ratio, truncated, and its sample.
    static bool pickByEnergyRatio(const QVector<float> &trace, int window, int start, int end,
                                  int level, int divisor, int dividend, int &ratio, int &sample);
    //! The largest value (0 for none) and the index of its first occurrence (0 for none).
    static double maxOfValues(const QVector<double> &values);
    static int indexOfMax(const QVector<double> &values);

    //! \a index reflected into [0, n) about the first and last element, which are not
    //! repeated, as often as it takes.
    static int reflect(int index, int n)
    {
        return index >= 0 && index < n ? index : reflectOutside(index, n);
    }

private:
    static int reflectOutside(int index, int n);
};

#endif
