/*
 * Tests the section scene, a model whose rows may hold scene controllers. It forwards the start
 * index, index count, auxiliary parser, defines and translation refreshes to the scene, and gives
 * neutral answers when no row holds one. The local View holds a Scene and forwards the section
 * view's hooks to it. Its build method appends a controller, passes on the view's display define,
 * shows the scene and prepares the view. initTestCase writes one 12-trace shot gather and its
 * index once for all tests, and CountingScene counts refreshes and start-index connections.
 */
#include "KvSectionScene.h"

#include "KvAbstractItemView.h"
#include "KvCanvas.h"
#include "KvIndexFileParser.h"
#include "KvSceneController.h"
#include "KvSceneModel.h"
#include "KvSectionViewController.h"
#include "KvSegyParser.h"
#include "KvShotGather.h"
#include "KvTraceIdHeader.h"
#include "KvTraceSlider.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include "KvTestRegistry.h"

namespace {

// The trace count of the generated gather. The index file holds 16 bytes per trace, and the slider
// maximum is this count less one screen, for example 12 - 5 = 7.
const int Traces = 12;

//! A scene whose translation refreshes are counted.
class CountingScene : public KvSceneController
{
public:
    CountingScene(const QString &segyFile, const QString &indexFile)
        : KvSceneController(new KvSceneModel(segyFile, indexFile), QStringLiteral("counted"))
    {
    }
    // Counts each call but still runs the base refresh.
    void refreshTranslation() override
    {
        ++refreshes;
        KvSceneController::refreshTranslation();
    }
    // The number of connections to specifyStartIndex, used to show that showing the scene wired
    // the view exactly once.
    int startIndexListeners() const { return receivers(SIGNAL(specifyStartIndex(int))); }
    int refreshes = 0;
};

//! The private model of a view: its cursor text names the cell it was asked for.
class Scene : public KvSectionScene
{
public:
    using KvSectionScene::KvSectionScene;
    using KvSectionScene::statusText;

    // Echoes the column and time it receives, so the cursorTextAt rows can show how a point was
    // rounded.
    QString cursorText(int column, int time) const override
    {
        return QStringLiteral("%1,%2").arg(column).arg(time);
    }
};

//! A section view that forwards to its scene as the module views do.
class View : public KvSectionViewController
{
public:
    View()
        : scene(this)
    {
    }

    // The controller gets the view's display define before showScene and prepare, so the first
    // screen and the slider range use that define.
    void build(KvSceneController *controller)
    {
        scene.appendRow(controller);
        controller->setDisplayDefine(displayDefine());
        scene.showScene();
        prepare();
    }

    Scene scene;

protected:
    // Each hook reads through to the scene, so with no scene the parser is null and both counts
    // are zero.
    KvAuxiliaryFileParser *auxiliaryFileParser() const override
    {
        return scene.auxiliaryFileParser();
    }
    int startIdx() const override { return scene.startIdx(); }
    int indexCount() const override { return scene.indexCount(); }
    // Slider moves page the scene, as pagingMovesTheScene checks with the value 2.
    void on_traceSlider_valueChanged(int value) override { scene.setStartIdx(value); }
};

// A display define that sets only the screen width in traces and the time window.
KvDisplayDefine screen(int traces, int startTime, int endTime)
{
    KvDisplayDefine define;
    define.trace_number_per_screen = traces;
    define.start_time = startTime;
    define.end_time = endTime;
    return define;
}

} // namespace

class TestKvSectionScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void withoutSceneEverythingIsNeutral();
    void showSceneDrawsTheFirstScreenAndWiresTheView();
    void pagingMovesTheScene();
    void definesReachTheScene();
    void statusText_data();
    void statusText();
    void cursorTextAt_data();
    void cursorTextAt();
    void everyRowIsTranslatedAgain();

private:
    CountingScene *newScene() const { return new CountingScene(m_segy, m_index); }

    QTemporaryDir m_dir;
    QString m_segy;
    QString m_index;
};

void TestKvSectionScene::initTestCase()
{
    QVERIFY(m_dir.isValid());
    KvShotGather gather;
    gather.traces = Traces;
    gather.samples = 200;
    m_segy = m_dir.filePath(QStringLiteral("shot.sgy"));
    m_index = m_segy + QStringLiteral(".index");
    QVERIFY(gather.segy().write(m_segy));
    QFile index(m_index);
    QVERIFY(index.open(QIODevice::WriteOnly));
    // 16 bytes for each of the 12 traces gives 192 bytes.
    QCOMPARE(index.write(gather.index()), qint64(16 * Traces));
}

void TestKvSectionScene::withoutSceneEverythingIsNeutral()
{
    View view;
    const int canvasItems = view.canvas()->itemList().size();
    Scene &scene = view.scene;
    QVERIFY(!scene.scene());
    QVERIFY(!scene.auxiliaryFileParser());
    QCOMPARE(scene.startIdx(), 0);
    QCOMPARE(scene.indexCount(), 0);
    // setStartIdx answers false when there is no scene to move.
    QVERIFY(!scene.setStartIdx(3));
    // These calls must do nothing without a scene: the canvas item count checked below stays the
    // same.
    scene.showScene();
    scene.setDisplayDefine(screen(5, 0, 100));
    scene.setTraceHeaderDefine(KvTraceHeaderDefine());
    scene.refreshTranslation();
    QVERIFY(scene.statusText(QStringLiteral("x: "), 1, KvTraceIdHeader(), 0).isEmpty());
    QCOMPARE(view.canvas()->itemList().size(), canvasItems);

    // A row that holds no scene is no scene either.
    scene.appendRow(new QStandardItem(QStringLiteral("not a scene")));
    QVERIFY(!scene.scene());
    QCOMPARE(scene.indexCount(), 0);
    QVERIFY(!scene.setStartIdx(3));
}

void TestKvSectionScene::showSceneDrawsTheFirstScreenAndWiresTheView()
{
    View view;
    const int canvasItems = view.canvas()->itemList().size();
    view.setDisplayDefine(screen(5, 0, 200));
    CountingScene *controller = newScene();
    view.build(controller);
    QCOMPARE(view.scene.scene(), controller);
    // Showing the scene adds the controller's item view to the view's canvas.
    QVERIFY(view.canvas()->itemList().contains(controller->itemView()));
    QVERIFY(view.scene.auxiliaryFileParser());
    QCOMPARE(view.scene.auxiliaryFileParser(), controller->auxiliaryFileParser());
    QCOMPARE(view.scene.indexCount(), Traces);
    QCOMPARE(view.scene.startIdx(), 0);
    // The slider's maximum is 12 traces less a 5-trace screen, which is 7.
    QCOMPARE(view.slider()->maximum(), Traces - 5);

    // The scene's announcements reach the view's slots.
    view.slider()->setRange(0, 0);
    emit controller->traceCountChanged();
    QCOMPARE(view.slider()->maximum(), Traces - 5);
    QCOMPARE(controller->startIndexListeners(), 1);

    // Cleared, the view answers as without scene.
    view.scene.removeRows(0, view.scene.rowCount());
    QVERIFY(!view.scene.scene());
    QCOMPARE(view.scene.indexCount(), 0);
    QCOMPARE(view.canvas()->itemList().size(), canvasItems);
}

void TestKvSectionScene::pagingMovesTheScene()
{
    View view;
    view.setDisplayDefine(screen(5, 0, 200));
    KvSceneController *controller = newScene();
    view.build(controller);
    QVERIFY(view.scene.setStartIdx(4));
    QCOMPARE(controller->startIdx(), 4);
    QCOMPARE(view.scene.startIdx(), 4);
    // The scene keeps its start below the last record.
    QVERIFY(view.scene.setStartIdx(1000));
    QCOMPARE(view.scene.startIdx(), Traces - 1);
    view.slider()->setValue(2);
    QCOMPARE(view.scene.startIdx(), 2);
}

void TestKvSectionScene::definesReachTheScene()
{
    View view;
    KvSceneController *controller = newScene();
    view.build(controller);
    view.scene.setDisplayDefine(screen(7, 10, 90));
    QCOMPARE(controller->displayDefine(), screen(7, 10, 90));

    KvTraceHeaderDefine define;
    define.pos[KvTraceHeaderDefine::Ffid] = 13;
    // The define differs before the call, so the equality after it proves the scene passed it to
    // the parser.
    QVERIFY(!(controller->parser()->traceHeaderDefine() == define));
    view.scene.setTraceHeaderDefine(define);
    QVERIFY(controller->parser()->traceHeaderDefine() == define);
}

void TestKvSectionScene::statusText_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("shownTime");
    QTest::newRow("inside") << 55 << 55;
    // Times outside the screen's 10 to 90 ms window are shown clamped to its edges.
    QTest::newRow("above the start time") << -30 << 10;
    QTest::newRow("below the end time") << 5000 << 90;
    QTest::newRow("at the end time") << 90 << 90;
}

void TestKvSectionScene::statusText()
{
    QFETCH(int, time);
    QFETCH(int, shownTime);
    View view;
    KvSceneController *controller = newScene();
    view.build(controller);
    view.scene.setDisplayDefine(screen(5, 10, 90));
    KvTraceIdHeader id;
    id.ffid = 101;
    id.channel_no = 7;
    id.offset = -175;
    id.source_elev = 12;
    id.group_elev = -3;
    id.group_line = 2;
    id.group_stat = 1044;
    id.source_line = 99; // not shown
    // The shown fields appear in a fixed order with two spaces between them, and the column number
    // comes after the given prefix.
    QCOMPARE(view.scene.statusText(QStringLiteral("first: "), -4, id, time),
             QStringLiteral("first: -4  ffid: 101  channel: 7  offset: -175  "
                            "source_elevation: 12  group_elevation: -3  group_line: 2  "
                            "group_station: 1044  time(ms): %1")
                 .arg(shownTime));
}

void TestKvSectionScene::cursorTextAt_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("cell");
    // The cells match adding a half and truncating: 3.49 gives 3, 3.5 gives 4, -0.7 gives 0, -1.6
    // gives -1. NaN gives 0, and huge or infinite values are capped at plus or minus 1000000000.
    QTest::newRow("below a half") << 3.49 << 10.2 << "3,10";
    QTest::newRow("a half") << 3.5 << 10.5 << "4,11";
    QTest::newRow("negative, truncated toward zero") << -0.7 << -1.6 << "0,-1";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2.0 << "0,2";
    QTest::newRow("far off") << 1e300 << -std::numeric_limits<double>::infinity()
                             << "1000000000,-1000000000";
}

void TestKvSectionScene::cursorTextAt()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, cell);
    View view;
    // No scene is needed here: the conversion works on the point alone, and the text comes from
    // Scene::cursorText.
    QCOMPARE(view.scene.cursorTextAt(QPointF(x, y)), cell);
}

void TestKvSectionScene::everyRowIsTranslatedAgain()
{
    View view;
    auto *first = new CountingScene(m_segy, m_index);
    auto *second = new CountingScene(m_segy, m_index);
    view.scene.appendRow(first);
    // A non-scene row in between is skipped, while both scene rows are refreshed once each.
    view.scene.appendRow(new QStandardItem(QStringLiteral("not a scene")));
    view.scene.appendRow(second);
    view.scene.refreshTranslation();
    QCOMPARE(first->refreshes, 1);
    QCOMPARE(second->refreshes, 1);
}

KV_TEST_MAIN(TestKvSectionScene)
#include "TestKvSectionScene.moc"
