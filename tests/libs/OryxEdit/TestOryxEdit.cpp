/*
 * Loads the OryxEdit library at run time and checks each of its five exported routines through
 * resolved function pointers. The routines covered are picker switching in editFirstBreak, the
 * search for each window's maximum and its conversion to pick times, and the in-place RMS
 * normalisation of traces. initTestCase must succeed first, since every test calls the pointers
 * that loadLibrary fills in, and unloadAndReload fills them in again after unloading. The
 * normalisation is checked against rmsReference, computed independently here, and describeMismatch
 * turns the first differing sample into the failure message.
 */
#include "KvTestRegistry.h"
#include "OryxEdit.h"

#include <QDir>
#include <QLibrary>
#include <QTest>
#include <QWidget>

#include <qwt_picker.h>
#include <qwt_plot.h>
#include <qwt_plot_picker.h>

#include <cmath>
#include <limits>
#include <memory>

using Windows = QVector<QVector<double>>;

namespace {

// Used in data rows to probe how NaN, whose comparisons are all false, and ties at infinity decide
// the chosen index.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// The RMS normalisation written another way: each index of the window is mirrored back into
// the trace instead of being read from a padded copy. Sums are in double.
QVector<float> rmsReference(const QVector<float> &trace, int half)
{
    const int n = trace.size();
    // Mirrors without repeating the edge sample: -1 maps to 0, -2 to 1 and n to n-1. This holds
    // only while half is at most n, which searchPeakValue_data keeps by capping half at samples /
    // 2.
    const auto at = [&](int i) -> double {
        if (i < 0)
            i = -1 - i;
        else if (i >= n)
            i = 2 * n - 1 - i;
        return trace[i];
    };
    QVector<float> result(n);
    for (int k = 0; k < n; ++k) {
        double sum = 0.0;
        // The window holds 2*half samples, from k-half up to k+half-1, so it reaches one sample
        // further before k than after. For half 2 and k 0 it reads indices -2..1, mirrored to 1,
        // 0, 0, 1.
        for (int i = k - half; i < k + half; ++i)
            sum += at(i) * at(i);
        // A zero sum leaves the sample as it is instead of dividing by zero, so a dead stretch
        // stays 0. Otherwise the sample is divided by the window's RMS, sqrt(sum / (2*half)): for
        // the trace 1..6 at k 0, 10 / 4 gives 1.5811, and 1 / 1.5811 gives 0.6325.
        result[k] = sum == 0.0 ? trace[k] : float(trace[k] / std::sqrt(sum / (2 * half)));
    }
    return result;
}

// A test trace whose swing grows with k, so windows at different places have different RMS values.
// The 0.05 offset makes sample 0 nonzero as well.
QVector<float> wavelet(int samples)
{
    QVector<float> trace(samples);
    for (int k = 0; k < samples; ++k)
        trace[k] = float(std::sin(0.7 * k) * (1.0 + 0.3 * k) + 0.05);
    return trace;
}

// A trace muted before its first arrival: the dead stretch must stay zero, not turn into NaN.
QVector<float> mutedWavelet(int samples)
{
    QVector<float> trace = wavelet(samples);
    // Zeros the first samples/2 values. Windows lying wholly in that stretch sum to 0, which takes
    // the zero-sum branch of the normalisation.
    std::fill(trace.begin(), trace.begin() + samples / 2, 0.0f);
    return trace;
}

// Empty when both vectors have the same size and every sample matches. Otherwise it is a message
// naming the first difference, with nine significant digits.
QByteArray describeMismatch(const QVector<float> &actual, const QVector<float> &expected)
{
    if (actual.size() != expected.size())
        return QByteArray("sizes differ: ") + QByteArray::number(actual.size()) + " and "
               + QByteArray::number(expected.size());
    for (int k = 0; k < actual.size(); ++k) {
        // qFuzzyCompare is relative and fails when one side is exactly zero, so two exact zeros
        // are accepted separately; muted samples depend on this.
        if (!qFuzzyCompare(actual[k], expected[k]) && !(actual[k] == 0.0f && expected[k] == 0.0f))
            return QByteArray("sample ") + QByteArray::number(k) + ": "
                   + QByteArray::number(actual[k], 'g', 9) + " expected "
                   + QByteArray::number(expected[k], 'g', 9);
    }
    return QByteArray();
}

} // namespace

// Each test calls the library through function pointers held here rather than through linked
// symbols, so the library can be unloaded and loaded again within one run.
class TestOryxEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void editFirstBreak_data();
    void editFirstBreak();

    void findMaxValuesRoutine_data();
    void findMaxValuesRoutine();
    void findMaxValuesRoutineKeepsWindowOrder();
    void findMaxValuesRoutineRejectsNoWindows();

    void findMaxValues_data();
    void findMaxValues();
    void findMaxValuesWritesOneTimePerPick();
    void findMaxValuesRejects_data();
    void findMaxValuesRejects();

    void searchPeakValueByHand_data();
    void searchPeakValueByHand();
    void searchPeakValue_data();
    void searchPeakValue();
    void searchPeakValueLeavesTraces_data();
    void searchPeakValueLeavesTraces();
    void searchPeakValueSkipsNullTraces();
    void searchTruePeakValueIsTheSameRoutine();

    void unloadAndReload();

private:
    bool loadLibrary();

    // Kept for the whole run, since the resolved pointers are valid only while it stays loaded.
    QLibrary m_library;
    OryxEditFirstBreakFn m_editFirstBreak = nullptr;
    OryxFindMaxValuesFn m_findMaxValues = nullptr;
    OryxFindMaxValuesRoutineFn m_findMaxValuesRoutine = nullptr;
    OryxSearchPeakValueFn m_searchPeakValue = nullptr;
    // Resolved from its own export but with the same signature as searchPeakValue;
    // searchTruePeakValueIsTheSameRoutine compares the two.
    OryxSearchPeakValueFn m_searchTruePeakValue = nullptr;
};

// Loaded from the program folder by its plain name, the way the program's library manager
// loads it; every routine is resolved by its export name.
bool TestOryxEdit::loadLibrary()
{
    // QLibrary adds the platform's library prefix and suffix when the name carries none.
    m_library.setFileName(QDir(qEnvironmentVariable("KV_BIN_DIR")).filePath("OryxEdit"));
    if (!m_library.load())
        return false;
    m_editFirstBreak = reinterpret_cast<OryxEditFirstBreakFn>(m_library.resolve("editFirstBreak"));
    m_findMaxValues = reinterpret_cast<OryxFindMaxValuesFn>(m_library.resolve("findMaxValues"));
    m_findMaxValuesRoutine =
        reinterpret_cast<OryxFindMaxValuesRoutineFn>(m_library.resolve("findMaxValuesRoutine"));
    m_searchPeakValue = reinterpret_cast<OryxSearchPeakValueFn>(m_library.resolve("searchPeakValue"));
    m_searchTruePeakValue =
        reinterpret_cast<OryxSearchPeakValueFn>(m_library.resolve("searchTruePeakValue"));
    // resolve gives null for a missing export, so one absent routine fails the whole load, and
    // initTestCase then reports the library's error string.
    return m_editFirstBreak && m_findMaxValues && m_findMaxValuesRoutine && m_searchPeakValue
           && m_searchTruePeakValue;
}

void TestOryxEdit::initTestCase()
{
    // Checked first so that an unset variable gives this message rather than a load failure from
    // the current directory.
    QVERIFY2(!qEnvironmentVariableIsEmpty("KV_BIN_DIR"), "KV_BIN_DIR names the program folder");
    QVERIFY2(loadLibrary(), qPrintable(m_library.errorString()));
}

// Indices into the objects array built in editFirstBreak, so the order here must match that array.
enum ObjectKind { Null, PickerA, PickerB, PlainObject, PlainWidget };

// Columns are the two objects passed, the state asked for, the expected return and whether each
// picker ends in that state. When either object is null, the rows expect false and no picker
// moves. Otherwise they expect true, with each argument that is a picker switched and any other
// object ignored. A picker passed twice leaves B as it was.
void TestOryxEdit::editFirstBreak_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("switchesA");
    QTest::addColumn<bool>("switchesB");

    QTest::newRow("null first, picker second") << int(Null) << int(PickerB) << true << false << false << false;
    QTest::newRow("picker first, null second") << int(PickerA) << int(Null) << true << false << false << false;
    QTest::newRow("both null") << int(Null) << int(Null) << false << false << false << false;
    QTest::newRow("two pickers on") << int(PickerA) << int(PickerB) << true << true << true << true;
    QTest::newRow("two pickers off") << int(PickerA) << int(PickerB) << false << true << true << true;
    QTest::newRow("neither is a picker") << int(PlainObject) << int(PlainWidget) << true << true << false << false;
    QTest::newRow("plain object, picker") << int(PlainObject) << int(PickerB) << true << true << false << true;
    QTest::newRow("picker, plain widget") << int(PickerA) << int(PlainWidget) << false << true << true << false;
    QTest::newRow("one picker twice, on") << int(PickerA) << int(PickerA) << true << true << true << false;
    QTest::newRow("one picker twice, off") << int(PickerA) << int(PickerA) << false << true << true << false;
}

void TestOryxEdit::editFirstBreak()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, enable);
    QFETCH(bool, result);
    QFETCH(bool, switchesA);
    QFETCH(bool, switchesB);

    // B sits on a plot canvas, as the canvas's pickers do, so a derived picker is covered too.
    QWidget widget;
    QwtPlot plot;
    QwtPicker pickerA(&widget);
    QwtPlotPicker pickerB(plot.canvas());
    QObject plainObject;
    // Each picker starts in the opposite state, so a switch shows as a change and an untouched
    // picker keeps !enable.
    pickerA.setEnabled(!enable);
    pickerB.setEnabled(!enable);
    QObject *const objects[] = {nullptr, &pickerA, &pickerB, &plainObject, &widget};

    // In the null rows this covers the early return, and the picker checks then show that neither
    // picker moved.
    QCOMPARE(m_editFirstBreak(objects[first], objects[second], enable), result);
    QCOMPARE(pickerA.isEnabled(), switchesA ? enable : !enable);
    QCOMPARE(pickerB.isEnabled(), switchesB ? enable : !enable);
}

void TestOryxEdit::findMaxValuesRoutine_data()
{
    // The expected indices follow a strict greater-than scan from index 0. Ties keep the first,
    // and a NaN at 0 is never replaced because no comparison with it is true. A later NaN is
    // passed over, and an empty window still yields 0.
    QTest::addColumn<QVector<double>>("window");
    QTest::addColumn<int>("index");

    QTest::newRow("tie keeps the earliest") << QVector<double>{1, 3, 3, 2} << 1;
    QTest::newRow("empty") << QVector<double>{} << 0;
    QTest::newRow("one value") << QVector<double>{-4} << 0;
    QTest::newRow("NaN first stays") << QVector<double>{NaN, 5} << 0;
    QTest::newRow("NaN between is skipped") << QVector<double>{4, NaN, 6} << 2;
    QTest::newRow("NaN before a smaller value") << QVector<double>{4, NaN, 3} << 0;
    QTest::newRow("all NaN") << QVector<double>{NaN, NaN, NaN} << 0;
    QTest::newRow("negative values") << QVector<double>{-5, -2, -9} << 1;
    // -1e300 is larger than minus infinity, so the index moves to 1.
    QTest::newRow("minus infinity first") << QVector<double>{-Inf, -1e300} << 1;
    QTest::newRow("infinity tie") << QVector<double>{1, Inf, Inf} << 1;
    QTest::newRow("maximum last") << QVector<double>{0, 1, 2, 3} << 3;
}

void TestOryxEdit::findMaxValuesRoutine()
{
    QFETCH(QVector<double>, window);
    QFETCH(int, index);

    const Windows windows{window};
    // Starts non-empty so the check shows that the routine appends one index per window rather
    // than replacing the vector.
    QVector<int> indices{42};
    QVERIFY(m_findMaxValuesRoutine(&windows, &indices));
    QCOMPARE(indices, (QVector<int>{42, index}));
}

void TestOryxEdit::findMaxValuesRoutineKeepsWindowOrder()
{
    // Four windows in one call give four indices in window order, with the empty window included
    // as 0.
    const Windows windows{{1, 3, 3, 2}, {}, {NaN, 5}, {4, NaN, 6}};
    QVector<int> indices;
    QVERIFY(m_findMaxValuesRoutine(&windows, &indices));
    QCOMPARE(indices, (QVector<int>{1, 0, 0, 2}));
}

void TestOryxEdit::findMaxValuesRoutineRejectsNoWindows()
{
    const Windows none;
    const Windows some{{1, 2}};
    QVector<int> indices{7};
    // An empty list and either null pointer all fail, and the vector keeps its 7, so nothing is
    // appended on failure.
    QVERIFY(!m_findMaxValuesRoutine(&none, &indices));
    QVERIFY(!m_findMaxValuesRoutine(nullptr, &indices));
    QVERIFY(!m_findMaxValuesRoutine(&some, nullptr));
    QCOMPARE(indices, QVector<int>{7});
}

void TestOryxEdit::findMaxValues_data()
{
    // Rows give the sample interval in microseconds, the window's start time in milliseconds, the
    // window and the expected pick time, start + index * interval / 1000. At 250 us, a maximum at
    // 3 from 100 gives 100 + 3 * 0.25 = 100.75.
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("start");
    QTest::addColumn<QVector<double>>("window");
    QTest::addColumn<double>("time");

    for (const int us : {250, 500, 1000, 2000}) {
        const double ms = us / 1000.0;
        const QByteArray at = " at " + QByteArray::number(us) + " us";
        QTest::newRow(("maximum at 3 from 100" + at).constData()) << us << 100 << QVector<double>{0, 1, 2, 9, 3} << 100 + 3 * ms;
        QTest::newRow(("tie from 10" + at).constData()) << us << 10 << QVector<double>{1, 3, 3, 2} << 10 + ms;
        // A NaN first keeps index 0, and an empty window also gives 0, so both come out as the
        // start time.
        QTest::newRow(("NaN first from 40" + at).constData()) << us << 40 << QVector<double>{NaN, 5, 7, 1} << 40.0;
        QTest::newRow(("NaN between from 0" + at).constData()) << us << 0 << QVector<double>{4, NaN, 6, 2} << 2 * ms;
        QTest::newRow(("negative samples from 500" + at).constData()) << us << 500 << QVector<double>{-3, -1, -2} << 500 + ms;
        QTest::newRow(("empty window from 55" + at).constData()) << us << 55 << QVector<double>{} << 55.0;
    }

    // Index times microseconds passes 2^31 here; the time must still come out right.
    QVector<double> longWindow(1200000, 0.0);
    // Only the last sample is 1, so the maximum is at 1199999. Times 2000 us that is 2399998000,
    // and divided by 1000 it gives 2399998 ms from start 0.
    longWindow.last() = 1.0;
    QTest::newRow("late maximum of a long window at 2000 us") << 2000 << 0 << longWindow << 2399998.0;
}

void TestOryxEdit::findMaxValues()
{
    QFETCH(int, intervalUs);
    QFETCH(int, start);
    QFETCH(QVector<double>, window);
    QFETCH(double, time);

    // One pick whose second component equals the start. The time written comes from starts, as
    // findMaxValuesWritesOneTimePerPick shows with a pick and a start that differ.
    const QVector<QVector2D> picks{{1.0f, float(start)}};
    const Windows windows{window};
    const QVector<int> starts{start};
    double out = -1.0;
    // out starts at -1, so a routine that succeeds without writing fails the comparison.
    QVERIFY(m_findMaxValues(&picks, &windows, &starts, intervalUs, &out));
    QCOMPARE(out, time);
}

void TestOryxEdit::findMaxValuesWritesOneTimePerPick()
{
    // The second pick says 104 but its start is 96, and the written time follows the start.
    const QVector<QVector2D> picks{{1, 100}, {2, 104}, {3, 0}};
    const Windows windows{{0, 1, 2, 9, 3}, {NaN, 1}, {5, 6, 7}};
    const QVector<int> starts{100, 96, 0};
    double out[4] = {-1, -1, -1, -1};
    // At 500 us, index 3 from 100 gives 101.5, the NaN-first window gives index 0 and so 96, and
    // index 2 from 0 gives 1.0.
    QVERIFY(m_findMaxValues(&picks, &windows, &starts, 500, out));
    QCOMPARE(out[0], 101.5);
    QCOMPARE(out[1], 96.0);
    QCOMPARE(out[2], 1.0);
    // The fourth slot keeps -1, so exactly one time is written per pick and nothing past them.
    QCOMPARE(out[3], -1.0);
}

// Every row must fail. The causes are a null pointer, an empty list, fewer or more windows than
// picks, fewer starts than picks, or an interval that is not above zero.
void TestOryxEdit::findMaxValuesRejects_data()
{
    QTest::addColumn<int>("picks");
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<bool>("nullOut");

    QTest::newRow("no picks") << 0 << 2 << 2 << 1000 << false;
    QTest::newRow("no windows") << 2 << 0 << 2 << 1000 << false;
    QTest::newRow("null out") << 2 << 2 << 2 << 1000 << true;
    QTest::newRow("fewer windows than picks") << 3 << 2 << 3 << 1000 << false;
    QTest::newRow("fewer starts than picks") << 3 << 3 << 2 << 1000 << false;
    QTest::newRow("more windows than picks") << 2 << 3 << 2 << 1000 << false;
    QTest::newRow("zero interval") << 2 << 2 << 2 << 0 << false;
    QTest::newRow("negative interval") << 2 << 2 << 2 << -250 << false;
    QTest::newRow("null picks") << -1 << 2 << 2 << 1000 << false;
    QTest::newRow("null windows") << 2 << -1 << 2 << 1000 << false;
    QTest::newRow("null starts") << 2 << 2 << -1 << 1000 << false;
}

// Counts of -1 stand for a null pointer.
void TestOryxEdit::findMaxValuesRejects()
{
    QFETCH(int, picks);
    QFETCH(int, windows);
    QFETCH(int, starts);
    QFETCH(int, intervalUs);
    QFETCH(bool, nullOut);

    // The lists are filled with valid entries, so each row fails only through the one count, null
    // pointer or interval it changes.
    const QVector<QVector2D> pickList(qMax(picks, 0), QVector2D(1, 10));
    const Windows windowList(qMax(windows, 0), QVector<double>{1, 2, 3});
    const QVector<int> startList(qMax(starts, 0), 10);
    // Three slots cover the largest pick count in the rows, and -7 in each shows that a rejected
    // call writes nothing.
    double out[3] = {-7, -7, -7};

    QVERIFY(!m_findMaxValues(picks < 0 ? nullptr : &pickList, windows < 0 ? nullptr : &windowList,
                             starts < 0 ? nullptr : &startList, intervalUs,
                             nullOut ? nullptr : out));
    QCOMPARE(out[0], -7.0);
    QCOMPARE(out[1], -7.0);
    QCOMPARE(out[2], -7.0);
}

// Each row's window is four samples at its interval, so the expected values below hold for all of
// them.
void TestOryxEdit::searchPeakValueByHand_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("windowMs");

    // Four samples at every interval: half a window of 2, t[0] standing in for t[-1] and t[1]
    // for t[-2], t[5] for t[6]. Sub-millisecond intervals must not round to 0 ms.
    QTest::newRow("1 ms at 250 us") << 250 << 1;
    QTest::newRow("2 ms at 500 us") << 500 << 2;
    QTest::newRow("4 ms at 1000 us") << 1000 << 4;
    QTest::newRow("8 ms at 2000 us") << 2000 << 8;
}

void TestOryxEdit::searchPeakValueByHand()
{
    QFETCH(int, intervalUs);
    QFETCH(int, windowMs);

    // Six samples, 1..6, small enough to trace by hand. The results are read back from the trace
    // itself, which the routine changes in place.
    QVector<float> trace{1, 2, 3, 4, 5, 6};
    float *traces[] = {trace.data()};
    m_searchPeakValue(traces, 1, trace.size(), windowMs, intervalUs);

    // Sample k over the RMS of k-2 .. k+1: sums of squares 10, 15, 30, 54, 86, 113.
    const QVector<float> expected{0.6324555f, 1.0327956f, 1.0954451f,
                                  1.0886621f, 1.0783277f, 1.1288650f};
    const QByteArray mismatch = describeMismatch(trace, expected);
    QVERIFY2(mismatch.isEmpty(), mismatch.constData());
}

// half is the expected count of samples on each side: window / interval samples, integer-divided
// by 2 and capped at samples / 2. For 10 ms at 2000 us that is 5 samples and half 2. For 100 ms at
// 250 us it is 400 samples, capped at 12 / 2 = 6.
void TestOryxEdit::searchPeakValue_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("windowMs");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("half");

    QTest::newRow("4 ms at 250 us") << 250 << 4 << 40 << 8;
    QTest::newRow("4 ms at 500 us") << 500 << 4 << 40 << 4;
    QTest::newRow("4 ms at 1000 us") << 1000 << 4 << 40 << 2;
    QTest::newRow("4 ms at 2000 us") << 2000 << 4 << 40 << 1;
    QTest::newRow("1 ms at 500 us") << 500 << 1 << 40 << 1;
    QTest::newRow("odd window, 10 ms at 2000 us") << 2000 << 10 << 40 << 2;
    QTest::newRow("3 ms at 1500 us") << 1500 << 3 << 40 << 1;
    QTest::newRow("window over the trace at 250 us") << 250 << 100 << 12 << 6;
    QTest::newRow("window over the trace at 500 us") << 500 << 100 << 12 << 6;
    QTest::newRow("window over the trace at 1000 us") << 1000 << 100 << 12 << 6;
    QTest::newRow("odd trace under the window at 2000 us") << 2000 << 50 << 7 << 3;
}

// Both traces go through one call, so the second also shows that nothing carries over from
// the first through the shared scratch space.
void TestOryxEdit::searchPeakValue()
{
    QFETCH(int, intervalUs);
    QFETCH(int, windowMs);
    QFETCH(int, samples);
    QFETCH(int, half);

    // A live trace and a muted one, with originals keeping the input for the reference.
    const QVector<float> originals[] = {wavelet(samples), mutedWavelet(samples)};
    QVector<float> traces[] = {originals[0], originals[1]};
    // data() on a non-const QVector detaches it from the shared copy, so the routine's writes do
    // not reach originals.
    float *pointers[] = {traces[0].data(), traces[1].data()};
    m_searchPeakValue(pointers, 2, samples, windowMs, intervalUs);

    for (int t = 0; t < 2; ++t) {
        const QByteArray mismatch = describeMismatch(traces[t], rmsReference(originals[t], half));
        QVERIFY2(mismatch.isEmpty(), ("trace " + QByteArray::number(t) + ", " + mismatch).constData());
        // Besides matching the reference, no sample may be NaN or infinite, as dividing by a zero
        // RMS in the muted half would make it.
        for (float value : traces[t])
            QVERIFY(std::isfinite(value));
    }
}

// Rows in which the trace must come back unchanged. They cover an interval or window not above
// zero, and a one-sample window (1 ms at 1000 us, or 3 ms at 2000 us where 1.5 samples becomes 1)
// giving half 0. They also cover a trace count of zero or less, a one-sample trace and an all-zero
// trace at each interval.
void TestOryxEdit::searchPeakValueLeavesTraces_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("windowMs");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<float>>("trace");

    const QVector<float> signal = wavelet(20);
    QTest::newRow("zero interval") << 0 << 4 << 1 << signal;
    QTest::newRow("negative interval") << -250 << 4 << 1 << signal;
    QTest::newRow("zero window") << 1000 << 0 << 1 << signal;
    QTest::newRow("negative window") << 1000 << -4 << 1 << signal;
    QTest::newRow("one-sample window at 1000 us") << 1000 << 1 << 1 << signal;
    QTest::newRow("one-sample window at 2000 us") << 2000 << 3 << 1 << signal;
    QTest::newRow("no traces") << 1000 << 4 << 0 << signal;
    QTest::newRow("negative count") << 1000 << 4 << -1 << signal;
    QTest::newRow("one-sample trace") << 250 << 4 << 1 << QVector<float>{3.5f};
    for (const int us : {250, 500, 1000, 2000})
        QTest::newRow(("dead trace at " + QByteArray::number(us) + " us").constData())
            << us << 8 << 1 << QVector<float>(20, 0.0f);
}

void TestOryxEdit::searchPeakValueLeavesTraces()
{
    QFETCH(int, intervalUs);
    QFETCH(int, windowMs);
    QFETCH(int, count);
    QFETCH(QVector<float>, trace);

    QVector<float> changed = trace;
    float *traces[] = {changed.data()};
    // In the count rows the pointer array still names a valid trace, so an unchanged trace shows
    // that the count alone stops the work.
    m_searchPeakValue(traces, count, changed.size(), windowMs, intervalUs);
    QCOMPARE(changed, trace);
}

void TestOryxEdit::searchPeakValueSkipsNullTraces()
{
    const QVector<float> original = wavelet(24);
    QVector<float> first = original;
    QVector<float> last = original;
    // A null entry between two traces must be passed over, and the trace after it must still be
    // normalised.
    float *traces[] = {first.data(), nullptr, last.data()};
    m_searchPeakValue(traces, 3, original.size(), 2, 500);
    // A null pointer array must return without touching anything; the checks below show each trace
    // was normalised exactly once.
    m_searchPeakValue(nullptr, 3, original.size(), 2, 500);

    // 2 ms at 500 us is four samples, so half is 2.
    const QVector<float> expected = rmsReference(original, 2);
    QVERIFY(describeMismatch(first, expected).isEmpty());
    QVERIFY(describeMismatch(last, expected).isEmpty());
}

void TestOryxEdit::searchTruePeakValueIsTheSameRoutine()
{
    QVector<float> a = mutedWavelet(32);
    QVector<float> b = a;
    float *pa[] = {a.data()};
    float *pb[] = {b.data()};
    m_searchPeakValue(pa, 1, a.size(), 3, 250);
    m_searchTruePeakValue(pb, 1, b.size(), 3, 250);
    QCOMPARE(b, a);
    // Also checks that the trace changed, so equal results cannot come from two routines that both
    // did nothing; 3 ms at 250 us gives half 6.
    QVERIFY(a != mutedWavelet(32));
}

// The library manager unloads the library when editing times out and loads it again later.
void TestOryxEdit::unloadAndReload()
{
    QWidget widget;
    QwtPicker picker(&widget);
    // Disables the picker through the first load's pointer before the library is unloaded.
    QVERIFY(m_editFirstBreak(&picker, &picker, false));
    QVERIFY2(m_library.unload(), qPrintable(m_library.errorString()));
    QVERIFY(!m_library.isLoaded());

    // Reloads and resolves every pointer again, so the old pointers are not used after the unload.
    QVERIFY2(loadLibrary(), qPrintable(m_library.errorString()));
    QVERIFY(m_editFirstBreak(&picker, &picker, true));
    // Only the pointer from the new load could have switched the picker back on.
    QVERIFY(picker.isEnabled());
}

KV_TEST_MAIN(TestOryxEdit)
#include "TestOryxEdit.moc"
