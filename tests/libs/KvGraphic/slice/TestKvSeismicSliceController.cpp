/*
 * Tests the seismic slice controller against SEG-Y files written to a temporary folder. A Screen
 * writes the file, opens a parser on it, builds a slice model from trace indexes and a controller
 * over that model, then exposes each column's trace controller and its samples. Many tests copy
 * the samples before a change and check implicit sharing with isSharedWith: still shared means the
 * change only rescaled or redrew and nothing was read again. The ramp pattern lets expected
 * samples be computed for any trace and time. The tests cover index changes, sample codes, time
 * windows, gain, truncation, paging, gain control, decimation, offsets, bad indexes, other parsers
 * and rendered images.
 */
#include "KvDisplayDefine.h"
#include "KvIndexFileParser.h"
#include "KvSectionPlot.h"
#include "KvSegyFile.h"
#include "KvSegyParser.h"
#include "KvSeismicSliceController.h"
#include "KvSliceModel.h"
#include "KvSliceView.h"
#include "KvTestRegistry.h"
#include "KvTraceController.h"
#include "KvTraceModel.h"

#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot_curve.h>
#include <qwt_series_data.h>

#include <cmath>
#include <memory>

namespace {

// Display settings that leave the samples as stored: no gain control.
KvDisplayDefine plainDisplay(int start = 0, int end = 2000)
{
    KvDisplayDefine display;
    display.start_time = start;
    display.end_time = end;
    display.enable_agc = false;
    return display;
}

// A file of traces of n samples at the interval, sample j of trace i being sample(i, j).
KvSegyFile segyFile(int format, int interval, int traces, int n, double (*sample)(int, int))
{
    KvSegyFile file;
    file.format = format;
    file.interval = interval;
    for (int i = 0; i < traces; ++i) {
        KvSegyTrace trace;
        // Four channels to an ffid, so trace 5 gets ffid 101 and channel 2.
        trace.ffid(100 + i / 4).channel(1 + i % 4);
        for (int j = 0; j < n; ++j)
            trace.samples.append(sample(i, j));
        file.traces.append(trace);
    }
    return file;
}

// One screen over a SEG-Y file written to a temporary folder.
class Screen
{
public:
    // The display is set before the parser is attached, and the tests read samples right after
    // construction expecting that display's window and polarity already applied.
    Screen(const KvSegyFile &file, const QVector<int> &indexes, const KvDisplayDefine &display)
    {
        const QString path = dir.filePath(QStringLiteral("screen.sgy"));
        // Nothing can run without the file on disk, so the whole run stops here.
        if (!file.write(path))
            qFatal("cannot write the fixture");
        parser = std::make_unique<KvSegyParser>(path);
        model = new KvSliceModel(indexes);
        slice = std::make_unique<KvSeismicSliceController>(model, QStringLiteral("SeismicSlice"));
        slice->setDisplayDefine(display);
        slice->setParser(parser.get());
    }

    KvTraceController *trace(int column) const
    {
        // The dynamic_cast gives null if the column's child is not a KvTraceController.
        return dynamic_cast<KvTraceController *>(slice->childList().value(column));
    }

    // The reference points into the trace model and can go stale after a change; allSamples stores
    // copies, which share the same arrays until one side changes.
    const QVector<double> &samples(int column) const
    {
        return trace(column)->traceModel()->data();
    }

    QVector<QVector<double>> allSamples() const
    {
        QVector<QVector<double>> out;
        for (int c = 0; c < slice->childList().size(); ++c)
            out.append(samples(c));
        return out;
    }

    // Whether every column still shows the very arrays it showed before: nothing was read.
    bool sharesSamplesWith(const QVector<QVector<double>> &before) const
    {
        for (int c = 0; c < before.size(); ++c) {
            if (!samples(c).isSharedWith(before.at(c)))
                return false;
        }
        // With no columns there is nothing to prove unchanged, so an empty list counts as a read.
        return !before.isEmpty();
    }

    // The whole current display is copied and then written back, so only the field the callback
    // touches changes.
    void setDisplay(void (*change)(KvDisplayDefine &))
    {
        KvDisplayDefine display = slice->displayDefine();
        change(display);
        slice->setDisplayDefine(display);
    }

    // Members are destroyed in reverse order: the controller first, then the parser it was given,
    // and the temporary folder and its file last.
    QTemporaryDir dir;
    std::unique_ptr<KvSegyParser> parser;
    KvSliceModel *model;
    std::unique_ptr<KvSeismicSliceController> slice;
};

double ramp(int i, int j)
{
    // Starts at 10 times (1 + i % 8) and falls by one per sample, repeating every 20 samples:
    // ramp(2, 3) = 30 - 3 = 27, and ramp(1, 0) = 20.
    return 10 * (1 + i % 8) - j % 20;
}

QVector<double> expectedRamp(int trace, int first, int count, int polarity)
{
    QVector<double> out;
    // count samples from first, each multiplied by polarity (+1 or -1).
    for (int j = first; j < first + count; ++j)
        out.append(polarity * ramp(trace, j));
    return out;
}

} // namespace

class TestKvSeismicSliceController : public QObject
{
    Q_OBJECT

private slots:
    void makesOneTraceItemPerColumn();
    void readsEverySampleCode_data();
    void readsEverySampleCode();
    void timeRangeFollowsTheSamplesRead_data();
    void timeRangeFollowsTheSamplesRead();
    void gainChangeRescalesWithoutReading();
    void truncationChangeReadsNothing();
    void pagingReadsTheNewScreenOnly();
    void pagingWritesOverTheFormerScreen();
    void shapingFieldsReadAgain_data();
    void shapingFieldsReadAgain();
    void gainControlWindowFollowsTheInterval();
    void decimationKeepsAUniformNormalisedGrid();
    void resolutionFollowsTheValueRange();
    void offsetsApplyWithOneAColumn();
    void unreadableTracesAreSilent();
    void otherParsersLeaveTheItemsEmpty();
    void rendersFixtureFiles_data();
    void rendersFixtureFiles();
};

void TestKvSeismicSliceController::makesOneTraceItemPerColumn()
{
    Screen screen(KvSegyFile::regular(1, 10, 50), {0, 1, 2}, plainDisplay());
    // The slice view is taken once here, so the later checks show its children following the index
    // changes.
    auto *sliceView = screen.slice->itemView();
    QCOMPARE(screen.slice->childList().size(), 3);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(screen.trace(c)->text(), QStringLiteral("trace_%1").arg(c));
        QCOMPARE(screen.trace(c)->index(), c);
        QCOMPARE(screen.trace(c)->displayDefine(), plainDisplay());
        QCOMPARE(screen.trace(c)->valueRange(), QVector2D(-1, 1));
        QCOMPARE(sliceView->childList().at(c), screen.trace(c)->itemView());
    }
    // Shrinking to one column drops the extra children from both the controller and the view, and
    // the remaining column now reads trace 7.
    screen.model->setIndexes({7});
    QCOMPARE(screen.slice->childList().size(), 1);
    QCOMPARE(sliceView->childList().size(), 1);
    QCOMPARE(screen.samples(0), expectedRamp(7, 0, 50, 1));
    screen.model->setIndexes({7, 8, 9, 3});
    QCOMPARE(screen.slice->childList().size(), 4);
    QCOMPARE(screen.trace(3)->text(), QStringLiteral("trace_3"));
    QCOMPARE(screen.samples(3), expectedRamp(3, 0, 50, 1));
}

void TestKvSeismicSliceController::readsEverySampleCode_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("negative");
    // Sample codes 1, 3, 5 and 8, each with normal and reversed polarity.
    for (int format : {1, 3, 5, 8}) {
        QTest::addRow("code %d", format) << format << false;
        QTest::addRow("code %d, reversed", format) << format << true;
    }
}

void TestKvSeismicSliceController::readsEverySampleCode()
{
    QFETCH(int, format);
    QFETCH(bool, negative);
    KvDisplayDefine display = plainDisplay(5, 30);
    display.negative_polarity = negative;
    Screen screen(KvSegyFile::regular(format, 12, 40), {11, 2, 5}, display);
    const int polarity = negative ? -1 : 1;
    // The 5 to 30 window gives 26 samples from sample 5 on, so both ends of the window are
    // included.
    QCOMPARE(screen.samples(0), expectedRamp(11, 5, 26, polarity));
    QCOMPARE(screen.samples(1), expectedRamp(2, 5, 26, polarity));
    QCOMPARE(screen.samples(2), expectedRamp(5, 5, 26, polarity));
    const KvTraceIdHeader &header = screen.trace(0)->traceModel()->header();
    QCOMPARE(header.trace_no, 12);
    QCOMPARE(header.ffid, 2);
    QCOMPARE(header.channel_no, 2);
    // Gain is left as plainDisplay leaves it, so the scale is exactly 1.
    QCOMPARE(screen.trace(1)->scale(), 1.0f);
}

void TestKvSeismicSliceController::timeRangeFollowsTheSamplesRead_data()
{
    // The interval is in microseconds: 1000 is 1 ms.
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector2D>("range");
    QTest::addColumn<int>("count");
    // 1,000 samples a trace.
    QTest::newRow("1 ms") << 1000 << 100 << 600 << QVector2D(100, 600) << 501;
    // A start before zero is clipped to 0, giving 601 samples up to 600 ms.
    QTest::newRow("start above the trace") << 1000 << -100 << 600 << QVector2D(0, 600) << 601;
    // The end is clipped to the last sample at 999 ms, so all 1,000 samples are kept.
    QTest::newRow("end below the trace") << 1000 << 0 << 2000 << QVector2D(0, 999) << 1000;
    // 100 to 300 ms at 0.5 ms is 200 / 0.5 + 1 = 401 samples.
    QTest::newRow("0.5 ms") << 500 << 100 << 300 << QVector2D(100, 300) << 401;
    // The last of 1,000 samples at 0.5 ms lies at 999 * 0.5 = 499.5 ms.
    QTest::newRow("0.5 ms to the end") << 500 << 0 << 2000 << QVector2D(0, 499.5f) << 1000;
    QTest::newRow("0.25 ms") << 250 << 10 << 20 << QVector2D(10, 20) << 41;
    // Samples lie at 0, 2, 4, ... ms; a 3 to 11 window keeps 2 through 10, five samples.
    QTest::newRow("2 ms, start between samples") << 2000 << 3 << 11 << QVector2D(2, 10) << 5;
    // An empty window gives no samples and a (0, 0) range, whether the start is after the end or
    // past the trace.
    QTest::newRow("start after the end") << 1000 << 500 << 100 << QVector2D(0, 0) << 0;
    QTest::newRow("start below the trace") << 1000 << 1500 << 2000 << QVector2D(0, 0) << 0;
}

void TestKvSeismicSliceController::timeRangeFollowsTheSamplesRead()
{
    QFETCH(int, interval);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QVector2D, range);
    QFETCH(int, count);
    Screen screen(segyFile(5, interval, 2, 1000, ramp), {0, 1}, plainDisplay(start, end));
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(screen.trace(c)->traceModel()->timeRange(), range);
        QCOMPARE(screen.samples(c).size(), count);
    }
    // The first sample of the range is the one at its first time.
    if (count > 0) {
        // Converts the range's first time back to a sample number: in the 2 ms row, 2 * 1000 /
        // 2000 = 1, so the first sample is ramp(1, 1) = 19.
        const int first = int(std::lround(range.x() * 1000 / interval));
        QCOMPARE(screen.samples(1).first(), ramp(1, first));
    }
}

void TestKvSeismicSliceController::gainChangeRescalesWithoutReading()
{
    Screen screen(KvSegyFile::regular(5, 4, 100), {0, 1, 2, 3}, plainDisplay(0, 99));
    const QVector<QVector<double>> before = screen.allSamples();
    // The curve for column 2 is kept so its points can be compared before and after the gain
    // change.
    auto *curve = static_cast<QwtPlotCurve *>(screen.trace(2)->itemView());
    const double x = curve->sample(5).x();
    // Only the gain changes here, so the samples stay shared while every column's scale becomes
    // 0.01.
    screen.setDisplay([](KvDisplayDefine &d) { d.amplitude_gain = 0.01f; });
    QVERIFY(screen.sharesSamplesWith(before));
    for (int c = 0; c < 4; ++c)
        QCOMPARE(screen.trace(c)->scale(), 0.01f);
    QVERIFY(curve->sample(5).x() != x);
    // The expectation puts sample j at curve point j + 2 and column 2's baseline at x = 3, so
    // point 5 is 3 + 0.01 * ramp(2, 3) = 3 + 0.27. The float gain is widened as the controller is
    // expected to widen it.
    QCOMPARE(curve->sample(5).x(), 3 + double(0.01f) * ramp(2, 3));
}

void TestKvSeismicSliceController::truncationChangeReadsNothing()
{
    KvDisplayDefine display = plainDisplay(0, 99);
    display.amplitude_gain = 0.02f;
    Screen screen(KvSegyFile::regular(5, 2, 100), {0, 1}, display);
    const QVector<QVector<double>> before = screen.allSamples();
    auto *curve = static_cast<QwtPlotCurve *>(screen.trace(1)->itemView());
    // Sample 0 of trace 1 is 20: 0.4 columns, within the column either way.
    QCOMPARE(curve->sample(2).x(), 2 + double(0.02f) * 20);
    screen.setDisplay([](KvDisplayDefine &d) { d.amplitude_gain = 0.1f; });
    // At gain 0.1 the value 20 would reach 2 columns, but the swing is capped at one column.
    QCOMPARE(curve->sample(2).x(), 2 + 1.0);
    // Turning truncation off redraws without reading, and the full 2.0 swing shows.
    screen.setDisplay([](KvDisplayDefine &d) { d.truncated = false; });
    QVERIFY(screen.sharesSamplesWith(before));
    QCOMPARE(curve->sample(2).x(), 2 + double(0.1f) * 20);
}

void TestKvSeismicSliceController::pagingReadsTheNewScreenOnly()
{
    Screen screen(KvSegyFile::regular(1, 20, 30), {0, 1, 2, 3, 4}, plainDisplay(0, 29));
    QVector<QVector<double>> before = screen.allSamples();
    // Setting the same indexes again, then update(), must not read the file.
    screen.model->setIndexes({0, 1, 2, 3, 4});
    screen.slice->update();
    QVERIFY(screen.sharesSamplesWith(before));

    // New indexes do read: every column now holds traces 5 to 9.
    screen.model->setIndexes({5, 6, 7, 8, 9});
    QVERIFY(!screen.samples(0).isSharedWith(before.at(0)));
    for (int c = 0; c < 5; ++c)
        QCOMPARE(screen.samples(c), expectedRamp(5 + c, 0, 30, 1));
    before = screen.allSamples();
    screen.slice->update();
    QVERIFY(screen.sharesSamplesWith(before));
}

void TestKvSeismicSliceController::pagingWritesOverTheFormerScreen()
{
    Screen screen(KvSegyFile::regular(1, 20, 30), {0, 1, 2}, plainDisplay(0, 29));
    // The view is built before paging, so the curves exist when the pages change.
    screen.slice->itemView();
    screen.model->setIndexes({3, 4, 5});
    // Returns the array data backing a column's curve, so its buffer address can be compared.
    const auto points = [&screen](int c) {
        const auto *curve = static_cast<const QwtPlotCurve *>(screen.trace(c)->itemView());
        return dynamic_cast<const QwtArraySeriesData<QPointF> *>(curve->data())->samples();
    };
    QVector<const double *> samples;
    QVector<const QPointF *> curves;
    QVector<QVector<QPointF>> shown;
    for (int c = 0; c < 3; ++c) {
        samples.append(screen.samples(c).constData());
        curves.append(points(c).constData());
    }

    screen.model->setIndexes({7, 8, 9});
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(screen.samples(c), expectedRamp(7 + c, 0, 30, 1));
        // The second page is written into the same sample and point buffers as the first, not into
        // new ones.
        QCOMPARE(screen.samples(c).constData(), samples.at(c));
        QCOMPARE(points(c).constData(), curves.at(c));
        QVector<QPointF> fresh;
        screen.trace(c)->curvePoints(fresh);
        // The reused points must equal a fresh computation from the new samples.
        QCOMPARE(points(c), fresh);
        // These copies share each curve's buffer, so the next page must leave their content alone.
        shown.append(points(c));
    }

    // Points someone else still holds are not written over.
    screen.model->setIndexes({0, 1, 2});
    QVector<QPointF> fresh;
    screen.trace(0)->curvePoints(fresh);
    QCOMPARE(points(0), fresh);
    // The held copy keeps the former page's points, so it differs from the new ones.
    QVERIFY(shown.at(0) != fresh);
}

void TestKvSeismicSliceController::shapingFieldsReadAgain_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("start_time") << 0;
    QTest::newRow("end_time") << 1;
    QTest::newRow("negative_polarity") << 2;
    QTest::newRow("enable_agc") << 3;
    QTest::newRow("agc_window_length") << 4;
    QTest::newRow("trace_number_per_screen") << 5;
}

void TestKvSeismicSliceController::shapingFieldsReadAgain()
{
    QFETCH(int, field);
    Screen screen(KvSegyFile::regular(5, 3, 60), {0, 1, 2}, plainDisplay(0, 59));
    const QVector<QVector<double>> before = screen.allSamples();
    KvDisplayDefine display = screen.slice->displayDefine();
    // Each row changes one field that alters which values are read or how they are shaped; each
    // must read every column again.
    switch (field) {
    case 0: display.start_time = 10; break;
    case 1: display.end_time = 40; break;
    case 2: display.negative_polarity = true; break;
    case 3: display.enable_agc = true; break;
    case 4: display.agc_window_length = 100; break;
    default: display.trace_number_per_screen = 3; break;
    }
    screen.slice->setDisplayDefine(display);
    for (int c = 0; c < 3; ++c)
        QVERIFY2(!screen.samples(c).isSharedWith(before.at(c)), qPrintable(QString::number(c)));
}

void TestKvSeismicSliceController::gainControlWindowFollowsTheInterval()
{
    // One waveform in time: a 20 ms sine, ten times louder from 1,000 ms on, sampled at
    // 1 ms and at 0.5 ms. With an 800 ms window, 705 ms sees 100 ms of the loud part.
    const auto wave = [](double ms) {
        return std::sin(2 * M_PI * ms / 20) * (ms < 1000 ? 1.0 : 10.0);
    };
    KvSegyFile at1 = segyFile(5, 1000, 1, 2001, [](int, int) { return 0.0; });
    KvSegyFile atHalf = segyFile(5, 500, 1, 4001, [](int, int) { return 0.0; });
    for (int j = 0; j < 2001; ++j)
        at1.traces[0].samples[j] = wave(j);
    for (int j = 0; j < 4001; ++j)
        atHalf.traces[0].samples[j] = wave(j * 0.5);
    KvDisplayDefine display = plainDisplay(0, 2000);
    display.enable_agc = true;
    display.agc_window_length = 800;
    Screen one(at1, {0}, display);
    Screen half(atHalf, {0}, display);
    // At 1 ms, sample 705 is 705 ms.
    const double quiet = one.samples(0).at(705);
    QCOMPARE(one.trace(0)->traceModel()->timeRange(), QVector2D(0, 2000));
    QCOMPARE(half.trace(0)->traceModel()->timeRange(), QVector2D(0, 2000));
    QVERIFY(quiet > 0.2 && quiet < 0.6);
    // At 0.5 ms the same time is sample 1410; agreement within 2% shows the window is measured in
    // milliseconds, not samples.
    QVERIFY(qAbs(half.samples(0).at(1410) - quiet) < 0.02 * quiet);
    // 1705 ms is sample 1705 at 1 ms and sample 3410 at 0.5 ms.
    QVERIFY(qAbs(half.samples(0).at(3410) - one.samples(0).at(1705)) < 0.02);
}

void TestKvSeismicSliceController::decimationKeepsAUniformNormalisedGrid()
{
    // 23 samples at 2 ms: positions 0, 4, ..., 20 are kept, the last (22) is not on the grid.
    Screen screen(segyFile(5, 2000, 2, 23, [](int i, int j) { return (i + 1) * 0.01 * j; }),
                  {0, 1}, plainDisplay(0, 100));
    // A SEG-Y parser starts the controller at resolution 0, keeping every sample.
    QCOMPARE(screen.slice->resolution(), 0);
    screen.slice->setResolution(2);
    QCOMPARE(screen.slice->resolution(), 2);
    QVector<double> expected;
    // Trace 1's sample j is 0.02 * j, and the expectation halves it: at j = 20 the value 0.4
    // becomes 0.2.
    for (int j = 0; j <= 20; j += 4)
        expected.append((0.02 * j + 1) / 2 - 0.5);
    const QVector<double> &kept = screen.samples(1);
    QCOMPARE(kept.size(), expected.size());
    for (int k = 0; k < kept.size(); ++k)
        QVERIFY(qAbs(kept.at(k) - expected.at(k)) < 1e-6);
    // At resolution 2 the last kept sample is position 20, at 20 * 2 = 40 ms.
    QCOMPARE(screen.trace(1)->traceModel()->timeRange(), QVector2D(0, 40));
    auto *curve = static_cast<QwtPlotCurve *>(screen.trace(1)->itemView());
    // Curve point 3 carries the second kept sample, position 4, at 8 ms.
    QCOMPARE(curve->sample(3).y(), 8.0);

    screen.slice->setResolution(9);
    // Resolution 9 is capped at 5, which keeps only the first of the 23 samples.
    QCOMPARE(screen.slice->resolution(), 5);
    QCOMPARE(screen.samples(0).size(), 1);
    screen.slice->setResolution(0);
    QCOMPARE(screen.samples(0).size(), 23);
    // Back at 0, all 23 samples return and the range ends at 22 * 2 = 44 ms.
    QCOMPARE(screen.trace(0)->traceModel()->timeRange(), QVector2D(0, 44));
}

void TestKvSeismicSliceController::resolutionFollowsTheValueRange()
{
    auto *model = new KvSliceModel({});
    KvSeismicSliceController slice(model, QStringLiteral("SeismicSlice"));
    // With no parser the resolution reads 1.
    QCOMPARE(slice.resolution(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.sgy"));
    QVERIFY(KvSegyFile::regular(1, 2, 10).write(path));
    KvSegyParser parser(path);
    slice.setResolution(3);
    slice.setParser(&parser);
    // Attaching a SEG-Y parser resets an earlier setResolution(3) to 0.
    QCOMPARE(slice.resolution(), 0);
    slice.setResolution(2);
    slice.setDisplayDefine(plainDisplay());
    // A display change also resets the resolution to 0.
    QCOMPARE(slice.resolution(), 0);
}

void TestKvSeismicSliceController::offsetsApplyWithOneAColumn()
{
    Screen screen(KvSegyFile::regular(1, 5, 30), {0, 1, 2}, plainDisplay(0, 29));
    // Two offsets for three columns are stored but not applied: every column keeps offset 0.
    screen.slice->setOffsets({10, 20});
    QCOMPARE(screen.slice->offsets(), (QVector<float>{10, 20}));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(screen.trace(c)->offset(), 0.0f);
    const QVector<QVector<double>> before = screen.allSamples();
    // One offset for each column applies in order and only moves the curves, without reading.
    screen.slice->setOffsets({10, -5, 20});
    QCOMPARE(screen.trace(0)->offset(), 10.0f);
    QCOMPARE(screen.trace(1)->offset(), -5.0f);
    QCOMPARE(screen.trace(2)->offset(), 20.0f);
    QVERIFY(screen.sharesSamplesWith(before));
    auto *curve = static_cast<QwtPlotCurve *>(screen.trace(2)->itemView());
    // Column 2's offset of 20 shows as the y of curve point 1.
    QCOMPARE(curve->sample(1).y(), 20.0);
}

void TestKvSeismicSliceController::unreadableTracesAreSilent()
{
    // Index 3 reads normally. Indexes 4, -1 and 1000 are expected to give silence rather than a
    // failure.
    Screen screen(KvSegyFile::regular(3, 4, 30), {3, 4, -1, 1000}, plainDisplay(0, 29));
    QCOMPARE(screen.samples(0), expectedRamp(3, 0, 30, 1));
    for (int c = 1; c < 4; ++c) {
        // Each silent column still has 30 zeros, the window's length, and an empty header.
        QCOMPARE(screen.samples(c), QVector<double>(30, 0.0));
        QCOMPARE(screen.trace(c)->traceModel()->header(), KvTraceIdHeader());
    }
}

void TestKvSeismicSliceController::otherParsersLeaveTheItemsEmpty()
{
    // The index parser is given a file that is never created.
    KvIndexFileParser index(QStringLiteral("none.index"));
    auto *model = new KvSliceModel({0, 1});
    KvSeismicSliceController slice(model, QStringLiteral("SeismicSlice"));
    slice.setParser(&index);
    // Columns are made from the model even though nothing can be read.
    QCOMPARE(slice.childList().size(), 2);
    QCOMPARE(slice.resolution(), 1);
    auto *trace = dynamic_cast<KvTraceController *>(slice.childList().at(1));
    QVERIFY(trace->traceModel()->data().isEmpty());
    QCOMPARE(static_cast<QwtPlotCurve *>(trace->itemView())->dataSize(), size_t(0));
}

void TestKvSeismicSliceController::rendersFixtureFiles_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("ratio");
    QTest::newRow("IBM float, 1 ms") << 1 << 1000 << 1;
    QTest::newRow("16-bit integer, 1 ms") << 3 << 1000 << 1;
    QTest::newRow("IEEE float, 1 ms") << 5 << 1000 << 1;
    QTest::newRow("8-bit integer, 1 ms") << 8 << 1000 << 1;
    QTest::newRow("IBM float, 0.5 ms") << 1 << 500 << 1;
    QTest::newRow("8-bit integer, 0.5 ms") << 8 << 500 << 1;
    QTest::newRow("IEEE float, 0.25 ms") << 5 << 250 << 1;
    // Two device pixels a pixel: the fill is a polygon, not rows.
    QTest::newRow("16-bit integer, 0.5 ms, polygon") << 3 << 500 << 2;
}

void TestKvSeismicSliceController::rendersFixtureFiles()
{
    QFETCH(int, format);
    QFETCH(int, interval);
    QFETCH(int, ratio);
    // Four traces of 250 ms: +40 at 100-120 ms, -40 at 150-170 ms, silence elsewhere.
    const int samples = 250 * 1000 / interval + 1;
    KvSegyFile file = segyFile(format, interval, 4, samples, [](int, int) { return 0.0; });
    for (KvSegyTrace &trace : file.traces) {
        for (int j = 0; j < samples; ++j) {
            const double ms = j * interval / 1000.0;
            trace.samples[j] = ms >= 100 && ms <= 120 ? 40 : ms >= 150 && ms <= 170 ? -40 : 0;
        }
    }
    KvDisplayDefine display = plainDisplay(0, 250);
    // Gain 0.01 turns the amplitude of 40 into 0.4 columns.
    display.amplitude_gain = 0.01f;
    Screen screen(file, {0, 1, 2, 3}, display);
    // Five columns by 250 ms drawn onto 500 by 500 pixels give 100 pixels a column and 2 pixels a
    // millisecond.
    KvSectionPlot plot(0, 5, 0, 250);
    static_cast<KvSliceView *>(screen.slice->itemView())->attach(&plot);
    const QImage image = plot.render(QSize(500, 500), ratio);
    // The image is saved under a name that records the code, the interval in microseconds and the
    // ratio, so each row writes its own file.
    KvSectionPlot::save(image, QStringLiteral("seismic-slice-code%1-%2us-%3x.png")
                                   .arg(format)
                                   .arg(interval)
                                   .arg(ratio));

    // 100 pixels a column, 2 pixels a millisecond; each positive lobe reaches 40 pixels
    // right of its baseline, each negative one 40 pixels left of it.
    const auto rows = [](int fromMs, int toMs) { return qMakePair(2 * fromMs, 2 * toMs); };
    for (int c = 0; c < 4; ++c) {
        const int base = 100 * (c + 1);
        const auto area = [base](int from, int to, QPair<int, int> r) {
            return QRect(QPoint(base + from, r.first), QPoint(base + to, r.second));
        };
        // Keeps 3 ms and 8 pixels inside each edge of the positive lobe, which must be filled
        // solid.
        const QRect filled = area(8, 32, rows(103, 117));
        QCOMPARE(blackPixels(image, filled), filled.width() * filled.height());
        // The negative lobe is not filled on either side, but its outline near 40 pixels left of
        // the baseline is drawn.
        QCOMPARE(blackPixels(image, area(-32, -8, rows(103, 117))), 0);
        QCOMPARE(blackPixels(image, area(-32, -8, rows(153, 167))), 0);
        QCOMPARE(blackPixels(image, area(8, 32, rows(153, 167))), 0);
        QVERIFY(blackPixels(image, area(-42, -38, rows(153, 167))) > 0);
        // Nothing but the baseline before, between and after the lobes.
        QCOMPARE(blackPixels(image, area(4, 45, rows(0, 97))), 0);
        QCOMPARE(blackPixels(image, area(4, 45, rows(123, 147))), 0);
        QCOMPARE(blackPixels(image, area(-45, -4, rows(173, 249))), 0);
    }
}

KV_TEST_MAIN(TestKvSeismicSliceController)
#include "TestKvSeismicSliceController.moc"
