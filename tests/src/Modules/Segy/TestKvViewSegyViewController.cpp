/*
 * Tests the SEG-Y view controller against a generated file of three shots and its index, which are
 * written once into a temporary directory and shared by every test. Each test opens its view
 * through openView, which stores the display define for the project and takes the shared-memory
 * lock on the file before constructing the controller. Tests drive the view through its slider,
 * the canvas moved signal, synthetic mouse and key events and pushed defines, then catch the
 * information line with a QSignalSpy on outputInfo. Each caught line is compared with lineOf,
 * which is built from the same helpers that wrote the trace headers. init and cleanup give each
 * test its own database session and shared-memory segment, so locks do not carry over between
 * tests.
 */
#include "KvViewSegyViewController.h"

#include "KvAbstractJob.h"
#include "KvCanvas.h"
#include "KvDisplayDefineNode.h"
#include "KvLittleEndian.h"
#include "KvMouse.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvSharedMemory.h"
#include "KvShotGather.h"
#include "KvTestDatabase.h"
#include "KvTraceSlider.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot_canvas.h>
#include <qwt_scale_widget.h>

#include <cmath>
#include <limits>
#include <memory>

#include "KvTestRegistry.h"

namespace {

// Three shots of 12, 10 and 8 traces: 30 traces in all.
const int ShotTraces[] = {12, 10, 8};
// Must equal the sum of ShotTraces (12 + 10 + 8); the slider maxima and the last-screen cases are
// derived from it.
const int Traces = 30;
const int PerScreen = 8;
const int StartTime = 0;
const int EndTime = 400;
// A word at no position of the default trace-header define.
const int SpareWord = 21;

// The per-shot header values that shotOf derives for a trace; the other words come from the
// per-trace helpers below.
struct Shot
{
    int ffid;
    int channel;
    int sourceElevation;
};

// FFID, channel and source elevation of trace i (0-based), from the shot sizes.
Shot shotOf(int trace)
{
    // Index of the first trace of shot s; for trace 14 the loop passes shot 0 (first becomes 12),
    // and 14 < 22 gives FFID 102, channel 3 and elevation -12.
    int first = 0;
    for (int s = 0; s < 3; ++s) {
        if (trace < first + ShotTraces[s])
            return {101 + s, trace - first + 1, s == 1 ? -12 : 500 + s};
        first += ShotTraces[s];
    }
    // Reached only for a trace at or past 30, giving a zeroed Shot.
    return {};
}

// The words of trace i; offsets run negative on the near side of each shot.
int offsetOf(int trace) { return 25 * shotOf(trace).channel - 150; }
// Each of these words differs from trace to trace, so a line naming the wrong trace cannot match
// by chance.
int groupElevationOf(int trace) { return 300 + trace; }
int groupLineOf(int trace) { return 7000 + shotOf(trace).ffid; }
int groupStationOf(int trace) { return 2000 + trace; }
int spareOf(int trace) { return 4000 + trace; }

// Writes spareOf(i) at SpareWord, where a later test moves the FFID. The phase shift by i in the
// samples keeps each trace distinct, while the source and group words are the same on every trace.
KvSegyFile threeShots()
{
    KvSegyFile file;
    file.format = 5;
    file.interval = 2000;
    for (int i = 0; i < Traces; ++i) {
        const Shot shot = shotOf(i);
        KvSegyTrace trace;
        trace.ffid(shot.ffid).channel(shot.channel).offset(offsetOf(i));
        trace.elevations(groupElevationOf(i), shot.sourceElevation, 9);
        trace.source(111, 222).group(333, 444);
        trace.sourceLineStation(55, 66).groupLineStation(groupLineOf(i), groupStationOf(i));
        trace.set(SpareWord, 4, spareOf(i));
        QVector<double> samples(100);
        for (int j = 0; j < samples.size(); ++j)
            samples[j] = std::sin(0.3 * j + i);
        trace.withSamples(samples);
        file.traces.append(trace);
    }
    return file;
}

// The index as the generator writes it: FFID, channel, offset, 1-based trace number, each
// a little-endian int32.
QByteArray threeShotIndex()
{
    // Sixteen bytes a trace, so 480 bytes for the 30 traces.
    QByteArray bytes;
    for (int i = 0; i < Traces; ++i) {
        KvLittleEndian::append(bytes, 4, shotOf(i).ffid);
        KvLittleEndian::append(bytes, 4, shotOf(i).channel);
        KvLittleEndian::append(bytes, 4, offsetOf(i));
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    return bytes;
}

// The information line of trace i (0-based) at time ms, spelt out by hand.
QString lineOf(int trace, int time, int ffid = 0)
{
    // A non-zero ffid replaces the shot's FFID, for when the header define reads that word from
    // somewhere else; 0 keeps the shot's own value.
    const Shot shot = shotOf(trace);
    return QStringLiteral("trace_no: %1  ffid: %2  channel: %3  offset: %4  "
                          "source_elevation: %5  group_elevation: %6  group_line: %7  "
                          "group_station: %8  time(ms): %9")
        .arg(trace + 1)
        .arg(ffid ? ffid : shot.ffid)
        .arg(shot.channel)
        .arg(offsetOf(trace))
        .arg(shot.sourceElevation)
        .arg(groupElevationOf(trace))
        .arg(groupLineOf(trace))
        .arg(groupStationOf(trace))
        .arg(time);
}

// timeline_interval is fixed at 100 for every screen the tests build.
KvDisplayDefine screenOf(int perScreen, int start = StartTime, int end = EndTime)
{
    KvDisplayDefine display;
    display.trace_number_per_screen = perScreen;
    display.start_time = start;
    display.end_time = end;
    display.timeline_interval = 100;
    return display;
}

// Truncate lets a second run overwrite the file; a short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

// A pixel counts as dark only when each of its three channels is below 80.
bool isDark(QRgb pixel)
{
    return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Both bounds are inclusive, as QRect's bottom() and right() are; image.valid skips the points of
// a rectangle that fall outside the image instead of reading them.
int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += image.valid(x, y) && isDark(image.pixel(x, y)) ? 1 : 0;
    }
    return dark;
}

} // namespace

class TestKvViewSegyViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void identity();
    void sliderMaximum_data();
    void sliderMaximum();
    void pointerOverATraceShowsItsHeader();
    void cursorColumnAndTime_data();
    void cursorColumnAndTime();
    void pagingShowsTheNextTraces_data();
    void pagingShowsTheNextTraces();
    void definesPushedInReachTheScene();
    void clearLeavesNothingShown();
    void lockIsHeldWhileTheViewLives();
    void shotGatherPicture();

private:
    //! A view of the three shots with \a display stored for the project; its file locked,
    //! as "View SEGY" leaves it.
    std::unique_ptr<KvViewSegyViewController> openView(const KvDisplayDefine &display);
    // Compares canonical paths, so the test and the lock list must name the same file even if one
    // of them spells it differently.
    bool isLocked() const
    {
        return KvSharedMemory::instance().stringList().contains(
            QFileInfo(m_segy).canonicalFilePath());
    }

    // Holds both generated files for the whole run; the directory goes away with the test object.
    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    QString m_segy;
    QString m_index;
};

// The files are written once here; the tests only read them, so no test may change them.
void TestKvViewSegyViewController::initTestCase()
{
    QVERIFY(m_files.isValid());
    KvQuillonTestSupport::startBaseLibrary();
    m_segy = m_files.filePath(QStringLiteral("three shots.sgy"));
    m_index = m_segy + QStringLiteral(".index");
    QVERIFY(threeShots().write(m_segy));
    QVERIFY(writeFile(m_index, threeShotIndex()));
}

void TestKvViewSegyViewController::init()
{
    // A fresh session a test; openSession returning -1 means it could not be opened.
    m_db = std::make_unique<KvTestDatabase>();
    QVERIFY(m_db->openSession(QStringLiteral("view")) != -1);
    // A new shared-memory segment each test, so the lock list starts empty.
    KvSharedMemory::init();
}

void TestKvViewSegyViewController::cleanup()
{
    // The session is ended and shared memory finished before the database object is destroyed.
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    m_db.reset();
}

std::unique_ptr<KvViewSegyViewController>
TestKvViewSegyViewController::openView(const KvDisplayDefine &display)
{
    // Stored before construction, so the new controller finds this define for the project.
    KvDisplayDefineNode().setDefine(display);
    // Returns null when the file is already locked, which lockIsHeldWhileTheViewLives depends on.
    if (!KvSharedMemory::instance().tryLockFile(m_segy))
        return nullptr;
    return std::make_unique<KvViewSegyViewController>(m_segy, m_index);
}

// SegyFile is readable but not writable: setProperty must fail and leave the file unchanged.
void TestKvViewSegyViewController::identity()
{
    auto view = openView(screenOf(PerScreen));
    QVERIFY(view);
    QCOMPARE(view->property("SegyFile").toString(), m_segy);
    const QMetaObject *meta = view->metaObject();
    const QMetaProperty file = meta->property(meta->indexOfProperty("SegyFile"));
    QVERIFY(file.isReadable());
    QVERIFY(!file.isWritable());
    QVERIFY(!view->setProperty("SegyFile", QStringLiteral("other.sgy")));
    QCOMPARE(view->segyFile(), m_segy);

    QCOMPARE(view->description(), QStringLiteral("ViewSegy: ") + m_segy);
    KvAbstractJob *job = view->delegateJob();
    QVERIFY(job);
    QCOMPARE(job->taskName(), view->description());
    // The index is the view's own business, not a file the task works on.
    QCOMPARE(job->usedFiles(), QStringList{m_segy});
    QVERIFY(!view->saveable());
    QVERIFY(!view->editable());
    QCOMPARE(view->displayDefine(), screenOf(PerScreen));
}

// The maximum is the trace count less a screen's worth, floored at 0: 30 - 8 = 22, 30 - 29 = 1,
// and 0 for 30 or for 300.
void TestKvViewSegyViewController::sliderMaximum_data()
{
    QTest::addColumn<int>("perScreen");
    QTest::addColumn<int>("maximum");
    QTest::newRow("a shot a screen") << PerScreen << Traces - PerScreen;
    QTest::newRow("one trace short of all") << Traces - 1 << 1;
    QTest::newRow("all on one screen") << Traces << 0;
    QTest::newRow("the default 300") << 300 << 0;
}

void TestKvViewSegyViewController::sliderMaximum()
{
    QFETCH(int, perScreen);
    QFETCH(int, maximum);
    auto view = openView(screenOf(perScreen));
    QVERIFY(view);
    QCOMPARE(view->slider()->minimum(), 0);
    QCOMPARE(view->slider()->maximum(), maximum);
    QCOMPARE(view->slider()->value(), 0);
    // Columns run over the screen, time downwards from start to end.
    const QwtScaleDiv columns = view->canvas()->axisScaleDiv(QwtPlot::xTop);
    QCOMPARE(columns.lowerBound(), 1.0);
    QCOMPARE(columns.upperBound(), double(perScreen));
    const QwtScaleDiv time = view->canvas()->axisScaleDiv(QwtPlot::yLeft);
    // The time axis runs from EndTime down to StartTime, so time grows downwards on screen.
    QCOMPARE(time.lowerBound(), double(EndTime));
    QCOMPARE(time.upperBound(), double(StartTime));
}

void TestKvViewSegyViewController::pointerOverATraceShowsItsHeader()
{
    auto view = openView(screenOf(PerScreen));
    QVERIFY(view);
    // A real window with a size, so that plot coordinates map to actual pixels.
    view->resize(900, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QSignalSpy lines(view.get(), &KvAbstractViewController::outputInfo);
    QSignalSpy positions(view.get(), &KvAbstractViewController::changedCursorPosition);

    // Over the middle of the second shot's third trace, at 120 ms.
    view->slider()->setValue(12);
    // Paging emits a line of its own, which is dropped so that only the pointer's line is counted.
    lines.clear();
    KvCanvas *plot = view->canvas();
    // With the slider at 12, column 3 shows trace 12 + 3 - 1 = 14 (0-based), trace_no 15, channel
    // 3 of shot 102.
    const QPoint pixel(qRound(plot->transform(QwtPlot::xBottom, 3.0)),
                       qRound(plot->transform(QwtPlot::yLeft, 120.0)));
    // The pointer enters the canvas before it moves, as a real mouse would.
    KvMouse::enter(plot->canvas(), QPoint(1, 1));
    KvMouse::move(plot->canvas(), pixel);

    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.first().first().toString(), lineOf(14, 120));
    QCOMPARE(lines.first().first().toString(),
             QStringLiteral("trace_no: 15  ffid: 102  channel: 3  offset: -75  "
                            "source_elevation: -12  group_elevation: 314  group_line: 7102  "
                            "group_station: 2014  time(ms): 120"));
    QCOMPARE(positions.count(), 1);
    const QVector3D at = positions.first().first().value<QVector3D>();
    // Loose tolerances, since the pixel was rounded before it was mapped back to plot coordinates.
    QVERIFY(std::abs(at.x() - 3.0f) < 0.5f);
    QVERIFY(std::abs(at.y() - 120.0f) < 2.0f);
    QCOMPARE(at.z(), 0.0f);
}

void TestKvViewSegyViewController::cursorColumnAndTime_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("trace");
    QTest::addColumn<int>("time");
    // The screen from the second shot on: columns 1 .. 8 show traces 12 .. 19.
    QTest::newRow("3.49: column 3") << 3.49 << 200.0 << 14 << 200;
    QTest::newRow("3.5: column 4") << 3.5 << 200.0 << 15 << 200;
    QTest::newRow("0.49: left of the first") << 0.49 << 200.0 << 12 << 200;
    QTest::newRow("negative, truncated toward 0") << -0.7 << 200.0 << 12 << 200;
    QTest::newRow("far left") << -1e12 << 200.0 << 12 << 200;
    QTest::newRow("last column") << 8.2 << 200.0 << 19 << 200;
    QTest::newRow("beyond the last column") << 40.0 << 200.0 << 19 << 200;
    QTest::newRow("far right") << 1e12 << 200.0 << 19 << 200;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 200.0 << 12
                                  << 200;
    QTest::newRow("time 99.49") << 2.0 << 99.49 << 13 << 99;
    QTest::newRow("time 99.5") << 2.0 << 99.5 << 13 << 100;
    QTest::newRow("above start_time") << 2.0 << -30.0 << 13 << StartTime;
    QTest::newRow("below end_time") << 2.0 << 401.0 << 13 << EndTime;
    QTest::newRow("far below end_time") << 2.0 << 1e15 << 13 << EndTime;
}

void TestKvViewSegyViewController::cursorColumnAndTime()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, trace);
    QFETCH(int, time);
    auto view = openView(screenOf(PerScreen));
    QVERIFY(view);
    view->slider()->setValue(12);
    QSignalSpy lines(view.get(), &KvAbstractViewController::outputInfo);
    // Emitting the canvas signal directly skips pixel conversion, so x and y arrive exactly as
    // given.
    emit view->canvas()->moved(QPointF(x, y));
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.first().first().toString(), lineOf(trace, time));
}

void TestKvViewSegyViewController::pagingShowsTheNextTraces_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("time");
    // A value past the maximum of 22 is clamped. The paging line carries start_time as its time,
    // and the negative start_time case expects 0 there.
    QTest::newRow("second screen") << 0 << EndTime << PerScreen << PerScreen << 0;
    QTest::newRow("second shot") << 0 << EndTime << 12 << 12 << 0;
    QTest::newRow("last screen") << 0 << EndTime << 22 << 22 << 0;
    QTest::newRow("beyond the end") << 0 << EndTime << 500 << 22 << 0;
    QTest::newRow("later start_time") << 100 << EndTime << 3 << 3 << 100;
    QTest::newRow("negative start_time") << -100 << EndTime << 3 << 3 << 0;
}

void TestKvViewSegyViewController::pagingShowsTheNextTraces()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, value);
    QFETCH(int, first);
    QFETCH(int, time);
    auto view = openView(screenOf(PerScreen, start, end));
    QVERIFY(view);
    QSignalSpy lines(view.get(), &KvAbstractViewController::outputInfo);
    view->slider()->setValue(value);
    // The slider itself holds the clamped value, e.g. 500 becomes 22.
    QCOMPARE(view->slider()->value(), first);
    // The line names the first trace shown.
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.first().first().toString(), lineOf(first, time));
    // The screen holds the traces from there on.
    for (int column = 1; column <= PerScreen; ++column) {
        // Clearing before each move makes first() the line for that column alone.
        lines.clear();
        emit view->canvas()->moved(QPointF(column, 250.0));
        QCOMPARE(lines.first().first().toString(), lineOf(first + column - 1, 250));
    }
    // Back on the first screen, column 1 must name trace 0; last() is used because earlier lines
    // are still in the spy.
    view->slider()->setValue(0);
    emit view->canvas()->moved(QPointF(1.0, 250.0));
    QCOMPARE(lines.last().first().toString(), lineOf(0, 250));
}

void TestKvViewSegyViewController::definesPushedInReachTheScene()
{
    auto view = openView(screenOf(PerScreen));
    QVERIFY(view);
    QSignalSpy lines(view.get(), &KvAbstractViewController::outputInfo);

    // More traces a screen, a shorter time: the slider, the columns and the time bound follow.
    const KvDisplayDefine wider = screenOf(12, 50, 300);
    view->setDisplayDefine(wider);
    QCOMPARE(view->displayDefine(), wider);
    // Twelve a screen leaves 30 - 12 = 18 as the maximum.
    QCOMPARE(view->slider()->maximum(), Traces - 12);
    // A time of 1000 is clamped to the new end time of 300, and a time of 0 to the new start time
    // of 50.
    emit view->canvas()->moved(QPointF(12.0, 1000.0));
    QCOMPARE(lines.last().first().toString(), lineOf(11, 300));
    emit view->canvas()->moved(QPointF(12.0, 0.0));
    QCOMPARE(lines.last().first().toString(), lineOf(11, 50));
    // On the last screen, column 12 shows trace 18 + 12 - 1 = 29, the final trace.
    view->slider()->setValue(Traces - 12);
    emit view->canvas()->moved(QPointF(12.0, 200.0));
    QCOMPARE(lines.last().first().toString(), lineOf(Traces - 1, 200));
    // Stored for the project as well.
    QCOMPARE(KvDisplayDefineNode().define(), wider);

    // The header words are read where the new trace-header define puts them.
    KvTraceHeaderDefine header = view->traceHeaderDefine();
    // FFID is read from SpareWord instead; with the slider still at 18, column 2 is trace 19, so
    // the line must show spareOf(19) = 4019 as its FFID.
    header.pos[KvTraceHeaderDefine::Ffid] = SpareWord;
    view->setTraceHeaderDefine(header);
    emit view->canvas()->moved(QPointF(2.0, 200.0));
    QCOMPARE(lines.last().first().toString(),
             lineOf(Traces - 11, 200, spareOf(Traces - 11)));
}

void TestKvViewSegyViewController::clearLeavesNothingShown()
{
    auto view = openView(screenOf(PerScreen));
    QVERIFY(view);
    view->slider()->setValue(12);
    view->resize(900, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Grid items are counted before clearing, so the check below can tell grids apart from the
    // scene's own items.
    const int grids = view->canvas()->itemList(QwtPlotItem::Rtti_PlotGrid).size();
    QVERIFY(view->canvas()->itemList().size() > grids);

    view->clear();
    // Nothing of the scene is left on the canvas to be drawn.
    QCOMPARE(view->canvas()->itemList().size(), grids);
    QCOMPARE(view->slider()->minimum(), 0);
    QCOMPARE(view->slider()->maximum(), 0);
    QCOMPARE(view->slider()->value(), 0);
    QVERIFY(!view->grab().isNull());

    QSignalSpy lines(view.get(), &KvAbstractViewController::outputInfo);
    // One line from the canvas signal and one from the mouse; after clear, both are expected to be
    // empty strings.
    emit view->canvas()->moved(QPointF(2.0, 100.0));
    KvMouse::enter(view->canvas()->canvas(), QPoint(1, 1));
    KvMouse::move(view->canvas()->canvas(), QPoint(40, 40));
    QCOMPARE(lines.count(), 2);
    QCOMPARE(lines.at(0).first().toString(), QString());
    QCOMPARE(lines.at(1).first().toString(), QString());
    // With a maximum of 0 the slider cannot move off 0.
    view->slider()->setValue(5);
    QCOMPARE(view->slider()->value(), 0);
    // These keys must not fail on a cleared view; none of them may emit a line.
    for (int key : {Qt::Key_Period, Qt::Key_F2, Qt::Key_F3, Qt::Key_Comma}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        view->handleKeyEvent(&press);
    }
    // A new define after clear leaves the maximum at 0.
    view->setDisplayDefine(screenOf(4));
    QCOMPARE(view->slider()->maximum(), 0);
    view->clear();
    // Still 2: the keys, the define and the second clear emit no line.
    QCOMPARE(lines.count(), 2);
    // The view still names its file, and still holds it.
    QCOMPARE(view->description(), QStringLiteral("ViewSegy: ") + m_segy);
    QVERIFY(isLocked());
}

void TestKvViewSegyViewController::lockIsHeldWhileTheViewLives()
{
    auto view = openView(screenOf(PerScreen));
    QVERIFY(view);
    // The lock taken by openView is held while the view lives, so a second attempt must fail.
    QVERIFY(isLocked());
    QVERIFY(!KvSharedMemory::instance().tryLockFile(m_segy));
    // The window closing deletes it later; the lock is given back with it.
    QPointer<KvViewSegyViewController> watched(view.release());
    watched->deleteLater();
    // QTRY_VERIFY spins the event loop, which is what lets the deferred delete run.
    QTRY_VERIFY(!watched);
    QVERIFY(!isLocked());
    // Another view may open the file now.
    view = openView(screenOf(PerScreen));
    QVERIFY(view);
    // Destroying the view directly gives the lock back too.
    view.reset();
    QVERIFY(!isLocked());
}

void TestKvViewSegyViewController::shotGatherPicture()
{
    KvShotGather gather;
    gather.traces = 72;
    gather.samples = 1100;
    gather.fieldLike = true;
    const QString segy = m_files.filePath(QStringLiteral("shot.sgy"));
    QVERIFY(gather.segy().write(segy));
    QVERIFY(writeFile(segy + QStringLiteral(".index"), gather.index()));
    // Without gain control, so that the quiet time before the first arrival stays quiet.
    KvDisplayDefine display = screenOf(gather.traces, 0, 1100);
    // Gain control is off, so trace amplitudes reach the picture scaled only by amplitude_gain.
    display.enable_agc = false;
    display.amplitude_gain = 1.5f;
    KvDisplayDefineNode().setDefine(display);
    // The view is built by hand here, so the lock that openView would take is taken explicitly.
    QVERIFY(KvSharedMemory::instance().tryLockFile(segy));
    KvViewSegyViewController view(segy, segy + QStringLiteral(".index"));
    view.resize(1400, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.grab().toImage();
    const QString picture =
        KvQuillonTestSupport::artifact(QStringLiteral("KvViewSegyViewController_shot.png"));
    QVERIFY2(image.save(picture), qPrintable(picture));

    // The two axes carry their labels, and the wiggles and fills darken the trace area.
    KvCanvas *plot = view.canvas();
    QVERIFY(plot->axisWidget(QwtPlot::xTop)->isVisible());
    QVERIFY(plot->axisWidget(QwtPlot::yLeft)->isVisible());
    const QPoint origin = plot->canvas()->mapTo(&view, QPoint(0, 0));
    const QRect area(origin, plot->canvas()->size());
    // At least 2% of the canvas area must be dark.
    QVERIFY(darkPixels(image, area) > area.width() * area.height() / 50);
    // The first arrival's fill lies right of its trace at its time, while the quiet time
    // before it is almost blank.
    const auto pixelAt = [&](double column, double time) {
        return origin
               + QPoint(qRound(plot->transform(QwtPlot::xBottom, column)),
                        qRound(plot->transform(QwtPlot::yLeft, time)));
    };
    const int trace = 20;
    // Column trace + 1 shows 0-based trace 20, at the time gather.arrival gives for it.
    const QPoint peak = pixelAt(trace + 1, gather.arrival(trace));
    // The pixel width of one column, at least 2, so the rectangles below are never empty.
    const int width = qMax(2, qRound(plot->transform(QwtPlot::xBottom, 2.0)
                                     - plot->transform(QwtPlot::xBottom, 1.0)));
    // A band 5 pixels tall centred on the arrival, starting one pixel right of the trace line so
    // the line itself is not counted.
    const int fill = darkPixels(image, QRect(peak.x() + 1, peak.y() - 2, width - 1, 5));
    const QPoint quiet = pixelAt(trace + 1, gather.arrival(trace) / 2);
    const int before = darkPixels(image, QRect(quiet.x() + 1, quiet.y() - 2, width - 1, 5));
    // More than two rows' worth of the band must be dark; e.g. a 17-pixel band holds 85 pixels and
    // needs more than 34 dark ones.
    QVERIFY2(fill > 2 * (width - 1), qPrintable(QString::number(fill)));
    // At half the arrival time the same band must have under a quarter of the dark pixels found at
    // the arrival.
    QVERIFY2(before < fill / 4, qPrintable(QString::number(before)));
}

KV_TEST_MAIN(TestKvViewSegyViewController)
#include "TestKvViewSegyViewController.moc"
