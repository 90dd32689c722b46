/*
 * Tests the scene controller that joins a SEG-Y file with an auxiliary file, an index file or a
 * first-break file, chosen by suffix. The Scene fixture writes both files into a temporary folder,
 * and open() builds the controller, applies display and fit settings and calls update; child 0 is
 * then the seismic slice and, for first-break files only, child 1 the first-break slice. Tests
 * pick through picking() with plot points and a mode, then check parser, marks and, after
 * saveAuxiliaryFile, the bytes on disk, the shared lock table and recorded message boxes.
 */
#include "KvCanvas.h"
#include "KvDisplayDefine.h"
#include "KvFBController.h"
#include "KvFBFileParser.h"
#include "KvFBModel.h"
#include "KvFBSliceController.h"
#include "KvFBView.h"
#include "KvFileSizeLimit.h"
#include "KvFitDisplayDefine.h"
#include "KvIndexFileParser.h"
#include "KvLibraryManager.h"
#include "KvMessageBoxRecorder.h"
#include "KvMouse.h"
#include "KvSceneController.h"
#include "KvSceneModel.h"
#include "KvSegyParser.h"
#include "KvSeismicSliceController.h"
#include "KvSharedMemory.h"
#include "KvSliceModel.h"
#include "KvTestRegistry.h"
#include "KvTraceIdHeader.h"
#include "SceneFixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot_canvas.h>

#include <memory>

namespace {

// init loads this library before each test; withoutTheLibraryNothingChanges removes it to show
// that edits depend on it.
const QString EditingLibrary = QStringLiteral("OryxEdit");

// Display settings that show the samples as stored.
KvDisplayDefine plainDisplay(int perScreen, int endTime = 1000)
{
    // Other fields keep KvDisplayDefine's defaults, such as aligning_time and negative_polarity,
    // which some tests set on the returned copy.
    KvDisplayDefine display;
    display.start_time = 0;
    display.end_time = endTime;
    display.enable_agc = false;
    display.trace_number_per_screen = perScreen;
    return display;
}

// First-break options that leave the shown times as stored.
KvFitDisplayDefine plainFit()
{
    // Only the LVL and flatten options are cleared; display_fittingfb_time and errorfb_selection
    // keep their defaults.
    KvFitDisplayDefine fit;
    fit.lvl_delay_time = false;
    fit.flatten_out = false;
    return fit;
}

// The path as the lock table lists it: folders resolved, file name as given.
QString listedForm(const QString &path)
{
    // QDir::canonicalPath resolves links and dots in the folder and returns an empty string for a
    // folder that does not exist, leaving just "/" and the name.
    const QFileInfo info(path);
    return QDir(info.absolutePath()).canonicalPath() + QLatin1Char('/') + info.fileName();
}

bool isLocked(const QString &path)
{
    return KvSharedMemory::instance().stringList().contains(listedForm(path));
}

bool isLockedName(const QString &tail)
{
    // Matches by suffix, so "/copy.fb" is found under any folder, including one whose path could
    // not be resolved.
    for (const QString &listed : KvSharedMemory::instance().stringList()) {
        if (listed.endsWith(tail))
            return true;
    }
    return false;
}

// Another process of the user that holds the lock of a path until it is destroyed.
class LockHolder
{
public:
    explicit LockHolder(const QString &path)
    {
        // Forwarding stderr lets the probe's errors appear in the test log while its stdout is
        // kept for holds().
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KvLockProbe"),
                        {QStringLiteral("--hold"), QStringLiteral("--release"), path});
    }

    ~LockHolder()
    {
        // Closes the probe's input, waits up to 30 s for it to exit, then kills it so a stuck
        // probe cannot hang the run.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }

    //! Waits until the probe has tried the lock; true when it took it.
    bool holds()
    {
        const QDeadlineTimer deadline(30000);
        // Reads output until "ready" arrives, the 30 s deadline passes, or the process has stopped
        // with nothing more to read.
        while (!m_output.contains("ready\n") && !deadline.hasExpired()) {
            // waitForReadyRead fails both on a timeout and on exit; only a stopped process ends
            // the loop early.
            if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning)
                break;
            m_output += m_process.readAll();
        }
        // Taking the lock needs both lines; a probe that died or never reported counts as not
        // holding it.
        return m_output.contains("shared=1\n") && m_output.contains("lock=1\n");
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QVector<QPointF>(list));
}

// A SEG-Y file and an auxiliary file in a temporary folder, and a scene over them.
class Scene
{
public:
    Scene(const KvSegyFile &segy, const QByteArray &auxiliary, const QString &auxiliaryName)
    {
        segyPath = dir.filePath(QStringLiteral("shot.sgy"));
        auxiliaryPath = dir.filePath(auxiliaryName);
        // A failed write stops the run, since every test reads these files.
        if (!segy.write(segyPath) || !writeFile(auxiliaryPath, auxiliary))
            qFatal("cannot write the fixture");
        // original keeps the auxiliary bytes as written, for later byte-for-byte comparisons with
        // the disk.
        original = auxiliary;
    }

    // The scene, given the settings and shown from start.
    KvSceneController *open(const KvDisplayDefine &display, const KvFitDisplayDefine &fit)
    {
        // Each call replaces any earlier scene; the model gets both paths, and the settings go in
        // before update() so the first screen is built with them.
        scene = std::make_unique<KvSceneController>(new KvSceneModel(segyPath, auxiliaryPath),
                                                    QStringLiteral("ViewSegy"));
        scene->setDisplayDefine(display);
        scene->setFitDisplayDefine(fit);
        scene->update();
        return scene.get();
    }

    KvSeismicSliceController *seismic() const
    {
        // QList::value gives nullptr when the scene has fewer children, so firstBreaks() is null
        // over an index file or no auxiliary file.
        return dynamic_cast<KvSeismicSliceController *>(scene->childList().value(0));
    }
    KvFBSliceController *firstBreaks() const
    {
        return dynamic_cast<KvFBSliceController *>(scene->childList().value(1));
    }
    KvFBFileParser *fbParser() const
    {
        // qobject_cast yields null when the auxiliary parser is of another kind or absent.
        return qobject_cast<KvFBFileParser *>(scene->auxiliaryFileParser());
    }
    KvFBController *mark(int column) const
    {
        return dynamic_cast<KvFBController *>(firstBreaks()->childList().value(column));
    }
    KvFBDefine record(int index) const
    {
        KvFBDefine out;
        // The return value of getFirstBreakInfo is dropped, so a failed read leaves out as it was.
        fbParser()->getFirstBreakInfo(index, out);
        return out;
    }
    QByteArray stored() const { return readFile(auxiliaryPath); }

    void click(double column, double time, int mode = 0)
    {
        // A click is a polygon of the same point twice. Mode 0 picks; the tests also use mode 1 to
        // delete crossed columns and mode 3 to delete the whole screen.
        scene->picking(points({QPointF(column, time), QPointF(column, time)}), mode);
    }

    QTemporaryDir dir;
    QString segyPath;
    QString auxiliaryPath;
    QByteArray original;
    // Declared last so the scene is destroyed before dir removes the files it refers to.
    std::unique_ptr<KvSceneController> scene;
};

// Records of the shot gather whose first breaks lie `late` ms after the arrivals, as a hasty
// pick would, with the given statuses (0 where none is given).
KvFbFile sloppyPicks(const KvShotGather &gather, double late, const QVector<qint32> &statuses = {})
{
    KvFbFile file = gather.firstBreaks();
    for (int i = 0; i < file.records.size(); ++i) {
        // A late of 6 stores each time 6 ms after the trace's arrival, so a pick that snaps to the
        // arrival is told apart from the stored value.
        file.records[i].fb_time = float(gather.arrival(i) + late);
        // QVector::value gives 0 past the end, so a short list sets only the first records.
        file.records[i].status = statuses.value(i, 0);
    }
    return file;
}

// A trace of zeros with the given values at the given sample indexes.
KvSegyTrace spikes(int samples, const QVector<QPair<int, double>> &values)
{
    KvSegyTrace trace;
    // Example: spikes(300, {{100, 0.5}}) is 300 zeros with 0.5 at index 100.
    trace.samples = QVector<double>(samples, 0.0);
    for (const auto &value : values)
        trace.samples[value.first] = value.second;
    return trace;
}

// A SEG-Y file of `count` short traces, channel i + 1 on trace i.
KvSegyFile shortTraces(int count, int samples = 4)
{
    KvSegyFile file;
    file.format = 5;
    for (int i = 0; i < count; ++i) {
        KvSegyTrace trace;
        // Trace i gets ffid 100 + i / 10 and channel i + 1, e.g. trace 12 is ffid 101, channel 13;
        // every sample is 0.5.
        trace.ffid(100 + i / 10).channel(i + 1);
        trace.samples = QVector<double>(samples, 0.5);
        file.traces.append(trace);
    }
    return file;
}

// Example: sequence(1, 3) is {1, 2, 3}, the one-based trace numbers of an index file that lists
// every trace in order.
QVector<int> sequence(int first, int count)
{
    QVector<int> out;
    for (int i = 0; i < count; ++i)
        out.append(first + i);
    return out;
}

} // namespace

class TestKvSceneController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void choosesTheParserBySuffix_data();
    void choosesTheParserBySuffix();
    void detectsFittedTimes_data();
    void detectsFittedTimes();
    void showsTheListedTraces();
    void clampsTheStartIndex_data();
    void clampsTheStartIndex();
    void appliesTheDisplayOptions_data();
    void appliesTheDisplayOptions();
    void errorOnlyListCarriesTheStartOver();
    void hidesMarksButNotFittedTimes();
    void clickSnapsToThePeak_data();
    void clickSnapsToThePeak();
    void snapsOnTheDisplayedPolarity();
    void pickedTimesAreFileTimes();
    void zeroLengthSegmentPicksAtItsOwnPoint();
    void dragPicksEveryCrossedColumn();
    void laterCrossingWins();
    void deletesCrossedColumns();
    void deleteAllSetsStatusThreeAndTimeZero();
    void withoutTheLibraryNothingChanges();
    void savesInPlace_data();
    void savesInPlace();
    void saveAsMovesTheLock();
    void saveAsToAHeldNameIsRefused_data();
    void saveAsToAHeldNameIsRefused();
    void failedExportKeepsNameLockAndEdits();
    void failedSaveKeepsTheEdits();
    void saveIntoACutFileKeepsTheEdits_data();
    void saveIntoACutFileKeepsTheEdits();
    void asksBeforeExit_data();
    void asksBeforeExit();
    void exitOverAnIndexFileAsksNothing();
    void eitherDestructionOrderIsClean_data();
    void eitherDestructionOrderIsClean();
    void mouseClickOnTheCanvasPicks();
    void drawsAShotGatherWithItsFirstBreaks();
};

void TestKvSceneController::initTestCase()
{
    // The lock tests depend on the shared lock table, so without it the whole class stops here.
    QVERIFY(KvSharedMemory::instance().isShared());
}

void TestKvSceneController::init()
{
    // Loaded again before each test because withoutTheLibraryNothingChanges removes it.
    KvLibraryManager &libraries = KvLibraryManager::instance();
    if (!libraries.isLoaded(EditingLibrary))
        QVERIFY(libraries.loadLib(EditingLibrary));
}

void TestKvSceneController::choosesTheParserBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind"); // 0 none, 1 index, 2 first breaks

    QTest::newRow("index") << "shot.sgy.index" << 1;
    QTest::newRow("fb") << "shot.fb" << 2;
    // Suffixes match without regard to letter case, and fit and Cal open as first breaks like fb.
    QTest::newRow("FB") << "shot.FB" << 2;
    QTest::newRow("fit") << "shot.fit" << 2;
    QTest::newRow("Cal") << "shot.Cal" << 2;
    QTest::newRow("txt") << "shot.txt" << 0;
    QTest::newRow("no suffix") << "shot" << 0;
}

void TestKvSceneController::choosesTheParserBySuffix()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    const KvShotGather gather;
    // Rows other than first breaks get index bytes, also for names that end up with no parser.
    const QByteArray bytes = kind == 2 ? gather.firstBreaks().bytes() : gather.index();
    Scene files(gather.segy(), bytes, name);
    KvSceneController *scene = files.open(plainDisplay(20), plainFit());

    // The SEG-Y parser reads every trace whatever the auxiliary file is.
    QCOMPARE(scene->parser()->totalTraces(), gather.traces);
    KvAuxiliaryFileParser *parser = scene->auxiliaryFileParser();
    QCOMPARE(qobject_cast<KvIndexFileParser *>(parser) != nullptr, kind == 1);
    QCOMPARE(qobject_cast<KvFBFileParser *>(parser) != nullptr, kind == 2);
    QCOMPARE(parser == nullptr, kind == 0);

    const QList<KvAbstractItemController *> children = scene->childList();
    // The first-break slice, the second child, exists only over a first-break file.
    QCOMPARE(children.size(), kind == 2 ? 2 : 1);
    QCOMPARE(children.at(0)->text(), QStringLiteral("SeismicSlice"));
    QCOMPARE(scene->itemView()->title().text(), QStringLiteral("scene"));
    QCOMPARE(scene->fbVisible(), kind == 2);
    if (kind == 2) {
        QCOMPARE(children.at(1)->text(), QStringLiteral("FirstBreakSlice"));
        QCOMPARE(files.firstBreaks()->childList().size(), 20);
        // Over a first-break file, screen position 7 maps to record 7, as the file lists every
        // trace.
        QCOMPARE(scene->fbIdxAt(7), 7);
    }
    // Without an auxiliary file there are no indexes: traceIdxAt gives -1 and the seismic slice
    // has no columns.
    QCOMPARE(scene->indexCount(), kind == 0 ? 0 : gather.traces);
    QCOMPARE(scene->traceIdxAt(3), kind == 0 ? -1 : 3);
    QCOMPARE(files.seismic()->childList().size(), kind == 0 ? 0 : 20);
    if (kind != 2)
        QCOMPARE(scene->fbIdxAt(3), -1);
}

void TestKvSceneController::detectsFittedTimes_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("zeroAt");   // record whose time word is 0; -1 none
    QTest::addColumn<bool>("lvlWord"); // which word is 0 there
    QTest::addColumn<int>("type");

    // Each row clears one word of one record. A zero in record 0 or 4 gives type 0, while one in
    // record 5 is not read and the file still counts as fitted.
    QTest::newRow("all five carry both") << 8 << -1 << true << 1;
    QTest::newRow("first without LVL") << 8 << 0 << true << 0;
    QTest::newRow("fifth without flatten") << 8 << 4 << false << 0;
    QTest::newRow("sixth is not read") << 8 << 5 << true << 1;
    // Three records all carrying both words still count as fitted; an empty file does not.
    QTest::newRow("three records") << 3 << -1 << true << 1;
    QTest::newRow("no record") << 0 << -1 << true << 0;
}

void TestKvSceneController::detectsFittedTimes()
{
    QFETCH(int, records);
    QFETCH(int, zeroAt);
    QFETCH(bool, lvlWord);
    QFETCH(int, type);
    KvFbFile file = KvFbFile::regular(records, 10);
    // sr_t is the LVL word and ref_t the flatten word, as appliesTheDisplayOptions also uses them.
    if (zeroAt >= 0)
        (lvlWord ? file.records[zeroAt].sr_t : file.records[zeroAt].ref_t) = 0;
    Scene files(shortTraces(10), file.bytes(), QStringLiteral("shot.fb"));
    files.open(plainDisplay(10), plainFit());
    QCOMPARE(int(files.firstBreaks()->firstBreakType()), type);
}

void TestKvSceneController::showsTheListedTraces()
{
    // Trace numbers count from 1, so 5, 3, 9, 1 become trace indexes 4, 2, 8, 0 on the first
    // screen of 4.
    const QVector<int> numbers{5, 3, 9, 1, 10, 2};
    Scene files(shortTraces(10), indexBytes(numbers), QStringLiteral("shot.sgy.index"));
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    QCOMPARE(files.seismic()->sliceModel()->indexes(), (QVector<int>{4, 2, 8, 0}));
    // Positions outside the screen are clamped: -5 gives the first column's 4 and 99 the last
    // column's 0.
    QCOMPARE(scene->traceIdxAt(-5), 4);
    QCOMPARE(scene->traceIdxAt(2), 8);
    QCOMPARE(scene->traceIdxAt(99), 0);
    KvTraceIdHeader header;
    QVERIFY(scene->getTraceHeaderAt(scene->traceIdxAt(2), header));
    // Trace index 8 was written by shortTraces with channel 9.
    QCOMPARE(header.channel_no, 9);

    // From entry 3 only 3 entries remain, 1, 10 and 2, so the screen is short: 0, 9, 1.
    scene->setStartIdx(3);
    QCOMPARE(files.seismic()->sliceModel()->indexes(), (QVector<int>{0, 9, 1}));
    QCOMPARE(files.seismic()->childList().size(), 3);
}

void TestKvSceneController::clampsTheStartIndex_data()
{
    QTest::addColumn<bool>("firstBreaks");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("afterDataChange");

    // set is the start right after setStartIdx, afterDataChange the start after a reload. Example:
    // 5000 among 1000 records becomes 999 at once; a first-break reload then moves it to 1000 −
    // 300 = 700, the start of the last full screen of 300, while an index reload keeps 999.
    QTest::newRow("index, beyond the end") << false << 1000 << 5000 << 999 << 999;
    QTest::newRow("first breaks, beyond the end") << true << 1000 << 5000 << 999 << 700;
    QTest::newRow("first breaks, within") << true << 1000 << 650 << 650 << 650;
    QTest::newRow("below 0") << true << 1000 << -3 << 0 << 0;
    // A start of 250 among 100 records is kept as given, and a first-break reload sets it back to
    // 0.
    QTest::newRow("first breaks, short file") << true << 100 << 250 << 250 << 0;
    QTest::newRow("index, short file") << false << 100 << 250 << 250 << 250;
}

void TestKvSceneController::clampsTheStartIndex()
{
    QFETCH(bool, firstBreaks);
    QFETCH(int, records);
    QFETCH(int, requested);
    QFETCH(int, set);
    QFETCH(int, afterDataChange);
    const QByteArray bytes = firstBreaks ? KvFbFile::regular(records, 10).bytes()
                                         : indexBytes(sequence(1, records));
    Scene files(shortTraces(records), bytes,
                firstBreaks ? QStringLiteral("shot.fb") : QStringLiteral("shot.sgy.index"));
    KvSceneController *scene = files.open(plainDisplay(300), plainFit());
    QSignalSpy counts(scene, &KvSceneController::traceCountChanged);
    QSignalSpy starts(scene, &KvSceneController::specifyStartIndex);

    scene->setStartIdx(requested);
    QCOMPARE(scene->startIdx(), set);
    // traceIdxAt(0) is -1 when the start lies past the records, e.g. 250 in a file of 100.
    QCOMPARE(scene->traceIdxAt(0), set < records ? set : -1);
    // setStartIdx emits neither signal, even when it clamps.
    QCOMPARE(counts.count() + starts.count(), 0);

    // notifyChanged on the first-break parser or slotIndexChanged on the scene both trigger a
    // reload.
    if (firstBreaks)
        scene->auxiliaryFileParser()->notifyChanged();
    else
        scene->slotIndexChanged();
    QCOMPARE(scene->startIdx(), afterDataChange);
    // Only the first-break reload announces a new count and a new start, once each.
    QCOMPARE(counts.count(), firstBreaks ? 1 : 0);
    QCOMPARE(starts.count(), firstBreaks ? 1 : 0);
    if (firstBreaks) {
        QCOMPARE(starts.first().first().toInt(), afterDataChange);
        QCOMPARE(scene->traceIdxAt(0), afterDataChange);
        QCOMPARE(scene->fbIdxAt(0), afterDataChange);
    }
}

void TestKvSceneController::appliesTheDisplayOptions_data()
{
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<bool>("lvl");
    QTest::addColumn<bool>("flatten");
    QTest::addColumn<bool>("fittedMarks");

    QTest::newRow("LVL and flatten-out") << true << true << true << true;
    QTest::newRow("LVL only") << true << true << false << false;
    QTest::newRow("flatten-out only") << true << false << true << true;
    QTest::newRow("neither") << true << false << false << false;
    QTest::newRow("file without fitted times") << false << true << true << true;
}

// LVL correction lifts a trace by its LVL delay, flatten-out puts its flatten time at the
// aligning time; traces and first breaks move together.
void TestKvSceneController::appliesTheDisplayOptions()
{
    QFETCH(bool, fitted);
    QFETCH(bool, lvl);
    QFETCH(bool, flatten);
    QFETCH(bool, fittedMarks);
    KvFbFile file = KvFbFile::regular(12, 12);
    for (int i = 0; i < 12; ++i) {
        file.records[i].sr_t = qint16(10 + i);
        // Record 0's flatten word is 0 when not fitted, which makes detection report a file
        // without fitted times.
        file.records[i].ref_t = qint16(fitted || i > 0 ? -40 + 3 * i : 0);
    }
    Scene files(shortTraces(12), file.bytes(), QStringLiteral("shot.fb"));
    KvDisplayDefine display = plainDisplay(5);
    display.aligning_time = 400;
    KvFitDisplayDefine fit = plainFit();
    fit.lvl_delay_time = lvl;
    fit.flatten_out = flatten;
    fit.display_fittingfb_time = fittedMarks;
    KvSceneController *scene = files.open(display, fit);
    // Start 4 with 5 per screen shows records 4 to 8.
    scene->setStartIdx(4);

    QVector<float> expected;
    // Over a file without fitted times neither option applies, so the expected offsets stay an
    // empty list.
    for (int record = 4; record < 9 && fitted; ++record) {
        const float lvlWord = lvl ? float(10 + record) : 0.0f;
        const float flattenWord = flatten ? float(-40 + 3 * record) : 0.0f;
        // Example, LVL and flatten on, record 4: -14 - (-28) + 400 = 414 ms.
        expected.append(-lvlWord - flattenWord + (flatten ? 400.0f : 0.0f));
    }
    QCOMPARE(files.seismic()->offsets(), expected);
    QCOMPARE(files.firstBreaks()->offsets(), expected);
    // The fitted-time marks show only over a fitted file and only when asked for.
    QCOMPARE(files.firstBreaks()->displayFittingFBTime(), fitted && fittedMarks);
    if (fitted)
        QCOMPARE(files.mark(2)->offset(), expected.at(2));
    else
        QCOMPARE(files.mark(2)->offset(), 0.0f);

    // A new aligning time moves the flattened screen at once.
    display.aligning_time = 250;
    scene->setDisplayDefine(display);
    // Only flattened offsets depend on the aligning time: moving it from 400 to 250 lowers each by
    // 150.
    for (float &offset : expected)
        offset -= flatten ? 150.0f : 0.0f;
    QCOMPARE(files.seismic()->offsets(), expected);
    QCOMPARE(files.firstBreaks()->offsets(), expected);
}

void TestKvSceneController::errorOnlyListCarriesTheStartOver()
{
    // Every tenth record, from record 3 on, is erroneous: 100 of 1000.
    KvFbFile file = KvFbFile::regular(1000, 10);
    // Records 3, 13, …, 993 get status 2, so entry k of the error list is record 10k + 3.
    for (int i = 0; i < 1000; ++i)
        file.records[i].status = i % 10 == 3 ? 2 : 0;
    Scene files(shortTraces(1000), file.bytes(), QStringLiteral("shot.fb"));
    KvFitDisplayDefine fit = plainFit();
    KvSceneController *scene = files.open(plainDisplay(20), fit);
    // Start 500 in the full list; the spies begin afterwards so only the switch is counted.
    scene->setStartIdx(500);
    QSignalSpy starts(scene, &KvSceneController::specifyStartIndex);
    QSignalSpy counts(scene, &KvSceneController::traceCountChanged);

    fit.errorfb_selection = true;
    scene->setFitDisplayDefine(fit);
    // 50 error records lie before record 500.
    QCOMPARE(scene->startIdx(), 50);
    QCOMPARE(scene->indexCount(), 100);
    // Entry 50 of the error list is record 10 × 50 + 3 = 503, the next one 513.
    QCOMPARE(scene->fbIdxAt(0), 503);
    QCOMPARE(scene->traceIdxAt(1), 513);
    // traceCountChanged may fire more than once during the switch, but at least once.
    QVERIFY(counts.count() >= 1);
    QCOMPARE(starts.last().first().toInt(), 50);

    // Entry 95 of the error list is record 953; switching the list off starts the full list at
    // that record.
    scene->setStartIdx(95);
    fit.errorfb_selection = false;
    scene->setFitDisplayDefine(fit);
    QCOMPARE(scene->startIdx(), 953);
    QCOMPARE(scene->indexCount(), 1000);
    QCOMPARE(scene->fbIdxAt(0), 953);
    QCOMPARE(starts.last().first().toInt(), 953);
}

void TestKvSceneController::hidesMarksButNotFittedTimes()
{
    KvFbFile file = KvFbFile::regular(6, 6);
    // Every record erroneous, so each column has a fitted-time mark to watch.
    for (KvFbRecord &r : file.records)
        r.status = 2;
    Scene files(shortTraces(6), file.bytes(), QStringLiteral("shot.fb"));
    KvFitDisplayDefine fit;
    fit.display_fittingfb_time = true;
    KvSceneController *scene = files.open(plainDisplay(6), fit);
    QVERIFY(scene->fbVisible());

    // Hiding first breaks hides each mark's view but leaves every fitted-time curve visible.
    scene->setFBVisible(false);
    QVERIFY(!scene->fbVisible());
    for (int column = 0; column < 6; ++column) {
        auto *view = dynamic_cast<KvFBView *>(files.mark(column)->itemView());
        QVERIFY(!view->isVisible());
        QVERIFY(view->fittingTimeCurve()->isVisible());
    }
    scene->setFBVisible(true);
    QVERIFY(files.mark(5)->itemView()->isVisible());
}

void TestKvSceneController::clickSnapsToThePeak_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("late");

    QTest::newRow("1 ms, after the peak") << 1000 << 3 << 3.7;
    QTest::newRow("1 ms, before the peak") << 1000 << 7 << -4.2;
    QTest::newRow("2 ms") << 2000 << 5 << 2.9;
    QTest::newRow("0.5 ms") << 500 << 1 << 3.7;
    QTest::newRow("0.25 ms") << 250 << 3 << -2.6;
    QTest::newRow("3 ms, off the millisecond grid") << 3000 << 4 << 3.7;
}

// The stored time is the time of the largest sample near the click, also between whole
// milliseconds; it reaches the file's bytes on save.
void TestKvSceneController::clickSnapsToThePeak()
{
    QFETCH(int, intervalUs);
    QFETCH(int, column);
    QFETCH(double, late);
    KvShotGather gather;
    gather.traces = 10;
    gather.intervalUs = intervalUs;
    // 400 ms of trace at every interval, e.g. 400000 / 250 = 1600 samples.
    gather.samples = 400000 / intervalUs;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(10, 400), plainFit());

    // Column c shows trace c − 1, so a click at x 3.3 picks trace 2.
    const int trace = column - 1;
    const double peak = gather.arrival(trace);
    files.click(column + 0.3, peak + late);
    // The stored time is the arrival, not the click at peak + late, and the mark shows the same
    // value.
    QCOMPARE(files.record(trace).fb_time, float(peak));
    QCOMPARE(files.record(trace).status, 1);
    QCOMPARE(files.mark(trace)->fbModel()->define().fb_time, float(peak));
    QVERIFY(files.fbParser()->hasChanged());

    // An empty name saves to the file the scene opened.
    QVERIFY(scene->saveAuxiliaryFile(QString()));
    const QByteArray bytes = files.stored();
    QCOMPARE(storedTime(bytes, trace), float(peak));
    QCOMPARE(storedStatus(bytes, trace), 1);
    // Every other byte is as it was.
    const int at = 16 + 84 * trace + 60;
    // Time and status take 8 bytes; for trace 2 those are bytes 244 to 251, and everything before
    // and after must match.
    QCOMPARE(bytes.left(at), files.original.left(at));
    QCOMPARE(bytes.mid(at + 8), files.original.mid(at + 8));
}

void TestKvSceneController::snapsOnTheDisplayedPolarity()
{
    KvSegyFile segy;
    segy.format = 5;
    // A peak of 0.5 at 100 ms and a trough of -1 at 104 ms.
    segy.traces = {spikes(300, {{100, 0.5}, {104, -1.0}}), spikes(300, {})};
    KvFbFile fb = KvFbFile::regular(2, 2);
    Scene files(segy, fb.bytes(), QStringLiteral("shot.fb"));
    KvDisplayDefine display = plainDisplay(2, 300);
    KvSceneController *scene = files.open(display, plainFit());
    // A click at 102.4 ms, between a peak of 0.5 and a trough of -1: plain display snaps to the
    // peak at 100 ms, and reversed polarity to the trough at 104 ms, which is larger once the sign
    // is flipped.
    files.click(1, 102.4);
    QCOMPARE(files.record(0).fb_time, 100.0f);

    display.negative_polarity = true;
    scene->setDisplayDefine(display);
    files.click(1, 102.4);
    QCOMPARE(files.record(0).fb_time, 104.0f);
}

// The first breaks of a file with fitted times are drawn shifted; a pick on the drawn trace
// stores the time of the file.
void TestKvSceneController::pickedTimesAreFileTimes()
{
    KvShotGather gather;
    gather.traces = 6;
    KvFbFile fb = sloppyPicks(gather, 5.0);
    for (KvFbRecord &r : fb.records) {
        r.sr_t = 20;
        r.ref_t = 30;
    }
    Scene files(gather.segy(), fb.bytes(), QStringLiteral("shot.fb"));
    KvDisplayDefine display = plainDisplay(6);
    display.aligning_time = 400;
    KvFitDisplayDefine fit;
    fit.lvl_delay_time = true;
    fit.flatten_out = true;
    files.open(display, fit);
    // Offset = aligning time − LVL word − flatten word, 400 − 20 − 30 = 350 ms, the same sum
    // appliesTheDisplayOptions expects.
    const float shift = 400 - 20 - 30;
    QCOMPARE(files.firstBreaks()->offsets(), QVector<float>(6, shift));

    // The click is made on the drawn arrival, 350 ms lower and 2.2 ms late; the stored time is the
    // arrival in file time.
    files.click(4, gather.arrival(3) + shift + 2.2);
    QCOMPARE(files.record(3).fb_time, float(gather.arrival(3)));
    QCOMPARE(files.record(3).status, 1);
}

// A click that ends a polygon picks where it was made, not at the polygon's start.
void TestKvSceneController::zeroLengthSegmentPicksAtItsOwnPoint()
{
    KvShotGather gather;
    gather.traces = 6;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(6), plainFit());
    const double peak = gather.arrival(2);
    // The first segment lies between columns 3 and 4 and crosses neither.
    scene->picking(points({QPointF(3.2, 300.0), QPointF(3.4, peak - 2.0),
                             QPointF(3.4, peak - 2.0)}),
                   0);
    // The closing point at x 3.4 picks trace 2 at its own time, and no other trace changes status.
    QCOMPARE(files.record(2).fb_time, float(peak));
    for (int other : {0, 1, 3, 4, 5})
        QCOMPARE(files.record(other).status, 0);
}

void TestKvSceneController::dragPicksEveryCrossedColumn()
{
    KvShotGather gather;
    gather.traces = 24;
    Scene files(gather.segy(), sloppyPicks(gather, 7.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(24), plainFit());
    // Along the first arrivals, 2 ms late, from left of the first column to right of the last.
    const double slope = 12.5;
    // From x 0.5 to 24.5 the line rises 12.5 ms per column: 24 × 12.5 = 300 ms, the difference
    // between to and from.
    const QPointF from(0.5, gather.arrival(0) + 2.0 - slope / 2);
    const QPointF to(24.5, gather.arrival(0) + 2.0 + slope * 23.5);
    scene->picking(points({from, to}), 0);
    for (int trace = 0; trace < 24; ++trace) {
        QCOMPARE(files.record(trace).fb_time, float(gather.arrival(trace)));
        QCOMPARE(files.record(trace).status, 1);
    }
}

void TestKvSceneController::laterCrossingWins()
{
    KvShotGather gather;
    gather.traces = 8;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(8), plainFit());
    // Across columns 3 to 5 near the arrivals, back at 400 ms where the traces are flat,
    // and closed.
    const QPointF start(2.5, gather.arrival(2) + 1.0);
    const QPolygonF polygon = points({start, QPointF(5.5, gather.arrival(4) + 1.0),
                                      QPointF(5.5, 400.0), QPointF(2.5, 400.0), start});
    // Columns 3 to 5 are crossed twice, once near the arrivals and again at 400 ms; the second
    // crossing sets their times.
    scene->picking(polygon, 0);
    // A flat window snaps to its first sample: 400 - 8 - 1 ms.
    for (int trace : {2, 3, 4})
        QCOMPARE(files.record(trace).fb_time, 391.0f);
    // Columns 2 and 6 lie outside x 2.5 to 5.5 and keep status 0.
    QCOMPARE(files.record(1).status, 0);
    QCOMPARE(files.record(5).status, 0);
}

void TestKvSceneController::deletesCrossedColumns()
{
    KvShotGather gather;
    gather.traces = 8;
    Scene files(gather.segy(), sloppyPicks(gather, 0.0, {0, 1, 2, 1, 4, 0, 0, 0}).bytes(),
                QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(8), plainFit());
    // Mode 1 over x 2.5 to 5.5 crosses traces 2, 3 and 4: traces 2 and 3 become status 3 at 0 ms,
    // and trace 4 of status 4 stays.
    scene->picking(points({QPointF(2.5, 50.0), QPointF(5.5, 80.0)}), 1);
    for (int trace : {2, 3})
        QCOMPARE((QPair<int, float>(files.record(trace).status, files.record(trace).fb_time)),
                 (QPair<int, float>(3, 0.0f)));
    QCOMPARE(files.record(4).status, 4);
    // The uncrossed traces keep their times, which equal the arrivals since late is 0.
    for (int trace : {0, 1, 5, 6, 7})
        QCOMPARE(files.record(trace).fb_time, float(gather.arrival(trace)));
}

// Every changeable first break of the screen, and only of the screen, is deleted.
void TestKvSceneController::deleteAllSetsStatusThreeAndTimeZero()
{
    KvShotGather gather;
    gather.traces = 12;
    const QVector<qint32> statuses{0, 1, 2, 3, 4, 0, 1, 2, 4, 0, 1, 2};
    Scene files(gather.segy(), sloppyPicks(gather, 0.0, statuses).bytes(),
                QStringLiteral("shot.fb"));
    const int perScreen = 8;
    KvSceneController *scene = files.open(plainDisplay(perScreen), plainFit());
    scene->setStartIdx(2);
    // Mode 3 at start 2 with 8 per screen deletes records 2 to 9, except records 4 and 8 of status
    // 4.
    scene->picking(points({QPointF(0, 0), QPointF(perScreen, 0)}), 3);

    // Checking the saved bytes also covers records 0, 1, 10 and 11 off the screen, which must keep
    // their statuses and arrival times.
    QVERIFY(scene->saveAuxiliaryFile(QString()));
    const QByteArray bytes = files.stored();
    for (int record = 0; record < 12; ++record) {
        const bool shown = record >= 2 && record < 2 + perScreen;
        const bool deleted = shown && statuses.at(record) != 4;
        QCOMPARE(storedStatus(bytes, record), deleted ? 3 : statuses.at(record));
        QCOMPARE(storedTime(bytes, record), deleted ? 0.0f : float(gather.arrival(record)));
    }
}

void TestKvSceneController::withoutTheLibraryNothingChanges()
{
    // Unloaded for this test only; init loads it again before the next.
    KvLibraryManager::instance().removeLib(EditingLibrary);
    KvShotGather gather;
    gather.traces = 6;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(6), plainFit());
    files.click(2, gather.arrival(1) + 2.0);
    scene->picking(points({QPointF(2.5, 50.0), QPointF(5.5, 80.0)}), 1);
    // Pick, delete and delete-all all leave both the parser and the marks untouched.
    scene->picking(points({QPointF(0, 0), QPointF(6, 0)}), 3);

    QVERIFY(!files.fbParser()->hasChanged());
    for (int trace = 0; trace < 6; ++trace) {
        QCOMPARE(files.mark(trace)->fbModel()->define().status, 0);
        QCOMPARE(files.record(trace).fb_time, float(gather.arrival(trace) + 6.0));
    }
    // Saving with nothing changed still succeeds and leaves the bytes as they were.
    QVERIFY(scene->saveAuxiliaryFile(QString()));
    QCOMPARE(files.stored(), files.original);
}

void TestKvSceneController::savesInPlace_data()
{
    QTest::addColumn<QString>("spelling"); // %1 the file's folder
    QTest::addColumn<bool>("inPlace");

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("the same path") << "%1/shot.fb" << true;
    QTest::newRow("another spelling") << "%1/./sub/../shot.fb" << true;
    QTest::newRow("a link to it") << "%1/link.fb" << true;
    // Linux file names differ by letter case: another file.
    QTest::newRow("other letter case") << "%1/SHOT.fb" << false;
}

void TestKvSceneController::savesInPlace()
{
    QFETCH(QString, spelling);
    QFETCH(bool, inPlace);
    KvShotGather gather;
    gather.traces = 4;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    QVERIFY(QDir(files.dir.path()).mkdir(QStringLiteral("sub")));
    // The link lets the "a link to it" row name the same file by a second path.
    QVERIFY(QFile::link(files.auxiliaryPath, files.dir.filePath(QStringLiteral("link.fb"))));
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    QSignalSpy renamed(scene, &KvSceneController::changeAuxiliaryFile);
    files.click(2, gather.arrival(1) + 2.0);

    // Empty spellings stay empty; the others get the folder filled in.
    const QString path = spelling.isEmpty() ? spelling : spelling.arg(files.dir.path());
    QVERIFY(scene->saveAuxiliaryFile(path));
    const QByteArray written = inPlace ? files.stored() : readFile(path);
    QCOMPARE(storedTime(written, 1), float(gather.arrival(1)));
    QCOMPARE(storedStatus(written, 1), 1);
    // changeAuxiliaryFile fires only when the save moves the parser to another file.
    QCOMPARE(renamed.count(), inPlace ? 0 : 1);
    QVERIFY(!files.fbParser()->hasChanged());
    if (!inPlace) {
        QCOMPARE(files.stored(), files.original);
        // Saving elsewhere moves the parser to the new file and leaves the original as it was; the
        // lock on the new path is then released by the test.
        QCOMPARE(files.fbParser()->fileName(), path);
        KvSharedMemory::instance().releaseFile(path);
    }
}

void TestKvSceneController::saveAsMovesTheLock()
{
    KvShotGather gather;
    gather.traces = 4;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSharedMemory &locks = KvSharedMemory::instance();
    // The view's lock of the file it opened.
    QVERIFY(locks.tryLockFile(files.auxiliaryPath));
    // The scene opens after the lock is taken, as a view that already holds its file would.
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    QSignalSpy renamed(scene, &KvSceneController::changeAuxiliaryFile);
    files.click(3, gather.arrival(2) - 1.5);

    const QString target = files.dir.filePath(QStringLiteral("checked.fb"));
    QVERIFY(scene->saveAuxiliaryFile(target));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().first().toString(), target);
    QCOMPARE(files.fbParser()->fileName(), target);
    QVERIFY(!files.fbParser()->hasChanged());
    // The old file keeps its bytes and, below, loses its lock.
    QCOMPARE(files.stored(), files.original);
    const QByteArray copy = readFile(target);
    QCOMPARE(storedTime(copy, 2), float(gather.arrival(2)));
    // The copy has the original's size: a whole file, not just the changed record.
    QCOMPARE(copy.size(), files.original.size());
    QVERIFY(isLocked(target));
    QVERIFY(!isLocked(files.auxiliaryPath));
    locks.releaseFile(target);
}

void TestKvSceneController::saveAsToAHeldNameIsRefused_data()
{
    QTest::addColumn<bool>("otherProcess");
    QTest::newRow("another process") << true;
    QTest::newRow("another view") << false;
}

void TestKvSceneController::saveAsToAHeldNameIsRefused()
{
    QFETCH(bool, otherProcess);
    KvShotGather gather;
    gather.traces = 4;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSharedMemory &locks = KvSharedMemory::instance();
    QVERIFY(locks.tryLockFile(files.auxiliaryPath));
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    QSignalSpy renamed(scene, &KvSceneController::changeAuxiliaryFile);
    files.click(2, gather.arrival(1) + 2.0);

    const QString target = files.dir.filePath(QStringLiteral("taken.fb"));
    // The target is held either by a separate process or by an entry this process adds to its own
    // lock table.
    std::unique_ptr<LockHolder> holder;
    if (otherProcess) {
        holder = std::make_unique<LockHolder>(target);
        QVERIFY(holder->holds());
    } else {
        QVERIFY(locks.tryLockFile(target));
    }
    KvMessageBoxRecorder boxes;
    // The refused save writes nothing, keeps the parser on its file with its edits, and shows one
    // warning naming the target.
    QVERIFY(!scene->saveAuxiliaryFile(target));

    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(boxes.last().title, QStringLiteral("Save First Breaks"));
    QVERIFY2(boxes.last().text.contains(QStringLiteral("taken.fb is in use")),
             qPrintable(boxes.last().text));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(files.stored(), files.original);
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(files.fbParser()->fileName(), files.auxiliaryPath);
    QVERIFY(files.fbParser()->hasChanged());
    QVERIFY(isLocked(files.auxiliaryPath));
    // The holder's lock is not ours to give back.
    QVERIFY(isLocked(target));

    // Once the holder lets go, the same save succeeds.
    if (otherProcess)
        holder.reset();
    else
        locks.releaseFile(target);
    QVERIFY(scene->saveAuxiliaryFile(target));
    QCOMPARE(storedTime(readFile(target), 1), float(gather.arrival(1)));
    locks.releaseFile(target);
}

void TestKvSceneController::failedExportKeepsNameLockAndEdits()
{
    KvShotGather gather;
    gather.traces = 4;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSharedMemory &locks = KvSharedMemory::instance();
    QVERIFY(locks.tryLockFile(files.auxiliaryPath));
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    QSignalSpy renamed(scene, &KvSceneController::changeAuxiliaryFile);
    files.click(2, gather.arrival(1) + 2.0);

    // The folder "missing" does not exist, so writing the copy fails.
    const QString target = files.dir.filePath(QStringLiteral("missing/copy.fb"));
    KvMessageBoxRecorder boxes;
    QVERIFY(!scene->saveAuxiliaryFile(target));
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QVERIFY2(boxes.last().text.contains(QStringLiteral("missing/copy.fb")),
             qPrintable(boxes.last().text));
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(files.fbParser()->fileName(), files.auxiliaryPath);
    QVERIFY(files.fbParser()->hasChanged());
    QCOMPARE(files.record(1).fb_time, float(gather.arrival(1)));
    QVERIFY(isLocked(files.auxiliaryPath));
    // No lock is left on the failed name in any folder.
    QVERIFY(!isLockedName(QStringLiteral("/copy.fb")));
    QCOMPARE(files.stored(), files.original);

    // The edits are still there to be saved.
    QVERIFY(scene->saveAuxiliaryFile(QString()));
    QCOMPARE(storedTime(files.stored(), 1), float(gather.arrival(1)));
    locks.releaseFile(files.auxiliaryPath);
}

void TestKvSceneController::failedSaveKeepsTheEdits()
{
    KvShotGather gather;
    gather.traces = 4;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    files.click(2, gather.arrival(1) + 2.0);
    KvMessageBoxRecorder boxes;
    {
        // The 16-byte limit lasts only for this block, so the second save runs without it.
        const KvFileSizeLimit limit(16);
        QVERIFY(limit.isSet());
        QVERIFY(!scene->saveAuxiliaryFile(QString()));
    }
    // One critical box naming the file, which keeps its original bytes while the edit stays in
    // parser and mark.
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QVERIFY(boxes.last().text.contains(QStringLiteral("shot.fb")));
    QCOMPARE(files.stored(), files.original);
    QVERIFY(files.fbParser()->hasChanged());
    QCOMPARE(files.record(1).fb_time, float(gather.arrival(1)));
    QCOMPARE(files.mark(1)->fbModel()->define().status, 1);

    QVERIFY(scene->saveAuxiliaryFile(QString()));
    QCOMPARE(storedTime(files.stored(), 1), float(gather.arrival(1)));
    // The second, successful save adds no box.
    QCOMPARE(boxes.requests().size(), 1);
}

void TestKvSceneController::saveIntoACutFileKeepsTheEdits_data()
{
    // Another program cuts the file of 4 records to 2 while the view shows all 4, before or
    // after the first edit made the working copy; then all 4 are picked.
    QTest::addColumn<bool>("editedBefore");
    QTest::addColumn<int>("kept"); // the picks that the working copy holds
    QTest::newRow("cut before any edit") << false << 2;
    QTest::newRow("cut after the first edit") << true << 4;
}

void TestKvSceneController::saveIntoACutFileKeepsTheEdits()
{
    QFETCH(bool, editedBefore);
    QFETCH(int, kept);
    KvShotGather gather;
    gather.traces = 4;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    if (editedBefore)
        files.click(0.5, gather.arrival(0) - 1.0);
    // The file is cut to 16 + 2 × 84 = 184 bytes behind the scene's back.
    QVERIFY(QFile::resize(files.auxiliaryPath, 16 + 2 * 84));
    const QByteArray cut = files.stored();
    for (int trace = 0; trace < 4; ++trace)
        files.click(trace + 0.5, gather.arrival(trace) + 2.0);

    KvMessageBoxRecorder boxes;
    QVERIFY(!scene->saveAuxiliaryFile(QString()));
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QStringLiteral("Save First Breaks"));
    // The in-place save notices the shorter file, refuses to write and says so in one critical
    // box.
    QCOMPARE(boxes.last().text,
             QStringLiteral("The file: %1 holds 2 first breaks now, fewer than the 4 that the "
                            "edits reach: another program may have changed it.\nNothing was "
                            "written; the changes that the view shows are kept.")
                 .arg(files.auxiliaryPath));
    // The cut file is left exactly as cut by the failed save.
    QCOMPARE(files.stored(), cut);
    QVERIFY(files.fbParser()->hasChanged());
    for (int trace = 0; trace < 4; ++trace)
        QCOMPARE(files.mark(trace)->fbModel()->define().status, trace < kept ? 1 : 0);

    // Saved under another name, every kept pick is there.
    const QString target = files.dir.filePath(QStringLiteral("whole.fb"));
    QVERIFY(scene->saveAuxiliaryFile(target));
    const QByteArray copy = readFile(target);
    // The copy holds only the kept records: 16 + 84 × 4 = 352 bytes, or 184 bytes for 2.
    QCOMPARE(copy.size(), 16 + 84 * kept);
    for (int trace = 0; trace < kept; ++trace) {
        QCOMPARE(storedStatus(copy, trace), 1);
        QCOMPARE(storedTime(copy, trace), float(gather.arrival(trace)));
    }
    QCOMPARE(boxes.requests().size(), 1);
    KvSharedMemory::instance().releaseFile(target);
}

void TestKvSceneController::asksBeforeExit_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    // "save fails" answers Save while writing is limited, so the save fails and the scene must
    // stay open.
    QTest::newRow("unchanged") << false << int(QMessageBox::Save) << false << true << false;
    QTest::newRow("save") << true << int(QMessageBox::Save) << false << true << true;
    QTest::newRow("discard") << true << int(QMessageBox::Discard) << false << true << false;
    QTest::newRow("save fails") << true << int(QMessageBox::Save) << true << false << false;
}

void TestKvSceneController::asksBeforeExit()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, writeFails);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    KvShotGather gather;
    gather.traces = 4;
    Scene files(gather.segy(), sloppyPicks(gather, 6.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(4), plainFit());
    if (edited)
        files.click(2, gather.arrival(1) + 2.0);

    QWidget parent;
    KvMessageBoxRecorder boxes;
    boxes.setAnswer(QMessageBox::StandardButton(answer));
    bool result;
    {
        std::unique_ptr<KvFileSizeLimit> limit;
        if (writeFails) {
            limit = std::make_unique<KvFileSizeLimit>(16);
            QVERIFY(limit->isSet());
        }
        // The limit, when set, covers only this call, so a later doAtExit can write.
        result = scene->doAtExit(&parent);
    }
    QCOMPARE(result, closes);
    // No box when unchanged; otherwise the question, plus a critical box when writing fails.
    QCOMPARE(boxes.requests().size(), !edited ? 0 : writeFails ? 2 : 1);
    if (edited) {
        const KvMessageBox::Request &question = boxes.requests().first();
        QCOMPARE(question.title, QStringLiteral("Before Exit"));
        QCOMPARE(question.text, QStringLiteral("The file: %1 has been modified.\nDo you want to "
                                               "save your changes?")
                                    .arg(files.auxiliaryPath));
        QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Discard);
        QCOMPARE(question.defaultButton, QMessageBox::Save);
        QCOMPARE(question.parent, &parent);
    }
    if (writeFails) {
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().title, QStringLiteral("Before Exit"));
    }
    // Closing drops the auxiliary parser; a refused close keeps it.
    QCOMPARE(scene->auxiliaryFileParser() == nullptr, closes);
    const QByteArray bytes = files.stored();
    QCOMPARE(bytes == files.original, !written);
    if (written)
        QCOMPARE(storedTime(bytes, 1), float(gather.arrival(1)));
    if (!closes) {
        // Still open with its edits: the next try can save them.
        QVERIFY(files.fbParser()->hasChanged());
        boxes.setAnswer(QMessageBox::Save);
        QVERIFY(scene->doAtExit(&parent));
        QCOMPARE(storedTime(files.stored(), 1), float(gather.arrival(1)));
    }
    // After the scene closes, whether on the first or the second try, no indexes remain.
    QCOMPARE(scene->indexCount(), 0);
}

void TestKvSceneController::exitOverAnIndexFileAsksNothing()
{
    KvShotGather gather;
    Scene files(gather.segy(), gather.index(), QStringLiteral("shot.sgy.index"));
    KvSceneController *scene = files.open(plainDisplay(10), plainFit());
    KvMessageBoxRecorder boxes;
    // Saving over an index file succeeds without writing anything, and exit asks nothing, even
    // with a null parent.
    QVERIFY(scene->saveAuxiliaryFile(QString()));
    QVERIFY(scene->doAtExit(nullptr));
    QVERIFY(boxes.requests().isEmpty());
    QCOMPARE(scene->auxiliaryFileParser(), nullptr);
    QCOMPARE(scene->indexCount(), 0);
    QCOMPARE(files.stored(), files.original);
}

void TestKvSceneController::eitherDestructionOrderIsClean_data()
{
    QTest::addColumn<bool>("canvasFirst");
    QTest::newRow("canvas first") << true;
    QTest::newRow("scene first") << false;
}

// The scene owns every view it attaches, the fitted-time marks included; the canvas deletes
// none of them. Run under AddressSanitizer, a second delete would show.
void TestKvSceneController::eitherDestructionOrderIsClean()
{
    QFETCH(bool, canvasFirst);
    KvShotGather gather;
    gather.traces = 12;
    // Every record erroneous with both fitted words set, so each column also carries a fitted-time
    // mark.
    KvFbFile fb = sloppyPicks(gather, 0.0, QVector<qint32>(12, 2));
    for (KvFbRecord &r : fb.records) {
        r.sr_t = 5;
        r.ref_t = 7;
    }
    Scene files(gather.segy(), fb.bytes(), QStringLiteral("shot.fb"));
    auto canvas = std::make_unique<KvCanvas>();
    KvFitDisplayDefine fit;
    fit.display_fittingfb_time = true;
    KvSceneController *scene = files.open(plainDisplay(12), fit);
    scene->itemView()->attach(canvas.get());
    // Expected count: 1 + 3 + 3 × 12 = 40 items.
    const int items = canvas->itemList().size();
    // The grid, the scene and slice views, and per column a trace, a mark and a fitted mark.
    QCOMPARE(items, 1 + 3 + 3 * 12);

    // Canvas first: the scene's view is left without a plot, and the scene must still be able to
    // move and update before it goes.
    if (canvasFirst) {
        canvas.reset();
        QCOMPARE(scene->itemView()->plot(), nullptr);
        scene->setStartIdx(1);
        scene->update();
        files.scene.reset();
    } else {
        // Scene first: only the grid remains on the canvas, and a replot must touch no freed item.
        files.scene.reset();
        QCOMPARE(canvas->itemList().size(), 1);
        canvas->replot();
        canvas.reset();
    }
}

// Pixels from the canvas's left picker reach the scene in plot coordinates, as a view passes
// them on.
void TestKvSceneController::mouseClickOnTheCanvasPicks()
{
    KvShotGather gather;
    gather.traces = 10;
    Scene files(gather.segy(), sloppyPicks(gather, 8.0).bytes(), QStringLiteral("shot.fb"));
    KvSceneController *scene = files.open(plainDisplay(10, 200), plainFit());
    KvCanvas canvas;
    for (int axis : {QwtPlot::xTop, QwtPlot::xBottom})
        canvas.setAxisScale(axis, 1.0, 10.0);
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight})
        canvas.setAxisScale(axis, 200.0, 0.0);
    canvas.resize(800, 600);
    scene->itemView()->attach(&canvas);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.replot();
    // The slot converts the picked pixels on xBottom and yLeft and passes the signal's button
    // value on as the picking mode.
    QVERIFY(canvas.enablePicking(true));
    connect(&canvas, &KvCanvas::selected, scene, [&](const QPolygon &pixels, int button) {
        QPolygonF plot;
        for (const QPoint &p : pixels)
            plot << QPointF(canvas.invTransform(QwtPlot::xBottom, p.x()),
                            canvas.invTransform(QwtPlot::yLeft, p.y()));
        scene->picking(plot, button);
    });

    const int trace = 5;
    // The pixel for trace 5 lies at x 6.3 and 4 ms after the arrival, within reach of the snap.
    const QPoint pixel(qRound(canvas.transform(QwtPlot::xBottom, trace + 1 + 0.3)),
                       qRound(canvas.transform(QwtPlot::yLeft, gather.arrival(trace) + 4.0)));
    // The click-rectangle selection: a click where it starts and one where it ends.
    KvMouse::click(canvas.canvas(), pixel);
    // Picks trace 5 at its arrival and leaves trace 6 alone.
    KvMouse::click(canvas.canvas(), pixel);
    QCOMPARE(files.record(trace).fb_time, float(gather.arrival(trace)));
    QCOMPARE(files.record(trace).status, 1);
    QCOMPARE(files.record(trace + 1).status, 0);

    KvMouse::click(canvas.canvas(), pixel, Qt::MiddleButton);
    // Two middle-button clicks delete: status 3 at 0 ms.
    KvMouse::click(canvas.canvas(), pixel, Qt::MiddleButton);
    QCOMPARE(files.record(trace).status, 3);
    QCOMPARE(files.record(trace).fb_time, 0.0f);
    canvas.enablePicking(false);
}

void TestKvSceneController::drawsAShotGatherWithItsFirstBreaks()
{
    KvShotGather gather;
    gather.fieldLike = true;
    QVector<qint32> statuses(gather.traces, 0);
    statuses[9] = statuses[30] = 2;
    statuses[17] = 4;
    statuses[40] = statuses[41] = 1;
    KvFbFile fb = sloppyPicks(gather, 0.0, statuses);
    // Records 9 and 30 are erroneous and moved off their arrivals, 17 has status 4, and 40 and 41
    // are picked.
    fb.records[9].fb_time += 40.0f;
    fb.records[30].fb_time -= 25.0f;
    Scene files(gather.segy(), fb.bytes(), QStringLiteral("shot.fb"));
    KvDisplayDefine display = plainDisplay(gather.traces, 700);
    display.amplitude_gain = 1.5f;
    KvSceneController *scene = files.open(display, plainFit());

    KvCanvas canvas;
    for (int axis : {QwtPlot::xTop, QwtPlot::xBottom})
        canvas.setAxisScale(axis, 1.0, gather.traces);
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight})
        canvas.setAxisScale(axis, 700.0, 0.0, 100.0);
    canvas.resize(1200, 800);
    scene->itemView()->attach(&canvas);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.replot();
    const QImage image = canvas.grab().toImage();
    // The grab is written beside KV_BIN_DIR for inspection; a failed write fails the test with the
    // path.
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("KvSceneController_shot.png"));
    QVERIFY2(image.save(file), qPrintable(file));

    // Each mark sits on its trace at its time, in the colour of its status.
    const QPoint origin = canvas.canvas()->geometry().topLeft();
    // canvas.transform gives coordinates within the plot canvas, so origin shifts them into the
    // grabbed widget's image.
    const auto colourNear = [&](int trace, double time, QRgb colour) {
        const QPoint centre = origin
                              + QPoint(qRound(canvas.transform(QwtPlot::xBottom, trace + 1)),
                                       qRound(canvas.transform(QwtPlot::yLeft, time)));
        int count = 0;
        // 13×13 pixels around the centre; image.valid skips any pixel that falls outside the
        // image.
        for (int y = centre.y() - 6; y <= centre.y() + 6; ++y) {
            for (int x = centre.x() - 6; x <= centre.x() + 6; ++x)
                count += image.valid(x, y) && image.pixel(x, y) == colour ? 1 : 0;
        }
        return count;
    };
    for (int trace : {3, 20, 33, 45})
        QVERIFY2(colourNear(trace, gather.arrival(trace), qRgb(0, 255, 0)) >= 4,
                 qPrintable(QString::number(trace)));
    QVERIFY(colourNear(9, gather.arrival(9) + 40.0, qRgb(255, 0, 0)) >= 4);
    QVERIFY(colourNear(40, gather.arrival(40), qRgb(150, 0, 255)) >= 4);
    // At 600 ms on trace 12 no green pixel may show.
    QCOMPARE(colourNear(12, 600.0, qRgb(0, 255, 0)), 0);
}

KV_TEST_MAIN(TestKvSceneController)
#include "TestKvSceneController.moc"
