/*
 * Qt Test cases for KvSectionViewController, driven through SegyView, a subclass over generated
 * SEG-Y and index files whose start position, slider moves and define-change hooks the tests read
 * back. initTestCase writes two fixtures once. init and cleanup give each test a fresh test
 * database with an open project session and leave no edit library loaded. Tests press keys through
 * handleKeyEvent, set defines or properties, and answer modal dialogs with ChooserAnswer or the
 * file-dialog and message-box recorders. They then check the slider, the canvas, the stored
 * project records and write counts, always making each view after storing the defines it should
 * read, since its constructor reads them.
 */
#include "KvAbstractJob.h"
#include "KvCanvas.h"
#include "KvDisplayDefineNode.h"
#include "KvFFIDSpecifier.h"
#include "KvFileDialogRecorder.h"
#include "KvFitDisplayDefineNode.h"
#include "KvIndexFileParser.h"
#include "KvLibrary.h"
#include "KvLibraryManager.h"
#include "KvMessageBoxRecorder.h"
#include "KvMissingTable.h"
#include "KvProjectManager.h"
#include "KvSectionViewController.h"
#include "KvSegyFile.h"
#include "KvSegyParser.h"
#include "KvTaskManager.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvTraceSlider.h"
#include "KvViewProperties.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVector3D>
#include <QtEndian>

#include <memory>

#include <qwt_scale_div.h>

#include "KvTestRegistry.h"

namespace {

// Name under which KvLibraryManager loads the edit library; cleanup unrefs it until the manager no
// longer returns it.
const QString editLibrary = QStringLiteral("OryxEdit");

//! A SEG-Y view as the modules build one, over a SEG-Y file and its index: the scene is
//! the index parser and the start position that the slider moves.
class SegyView : public KvSectionViewController
{
public:
    SegyView(const QString &segyFile, const QString &indexFile)
        : segy(new KvSegyParser(segyFile, this))
        , index(indexFile.isEmpty() ? nullptr : new KvIndexFileParser(indexFile))
    {
        // Called from this constructor body, where the object is already a SegyView, so prepare()
        // reaches the overrides below; from the base constructor they would not dispatch here.
        prepare();
    }
    // The index parser has no Qt parent, unlike segy, so it is deleted here; delete on a null
    // pointer does nothing.
    ~SegyView() override { delete index; }

    using KvSectionViewController::ffidAt;
    using KvSectionViewController::ffidRange;
    using KvSectionViewController::ffids;
    using KvSectionViewController::holdsEditingLibrary;
    using KvSectionViewController::prepare;
    using KvSectionViewController::releaseEditingLibrary;
    using KvSectionViewController::takeEditingLibrary;

    KvSegyParser *segy;
    KvIndexFileParser *index;
    // Scene start position the view reads through startIdx; set by slider moves, or directly to
    // model a scene that moved on its own.
    int start = 0;
    // Each value the slider reported, in order, so tests can check both the path taken and that no
    // move happened.
    QList<int> moves;
    // Count of display-define hook calls; the fit-display and trace-header counts below are kept
    // the same way, letting tests show that equal defines call no hook.
    int displayHooks = 0;
    int fitDisplayHooks = 0;
    int traceHeaderHooks = 0;

protected:
    KvAuxiliaryFileParser *auxiliaryFileParser() const override { return index; }
    int startIdx() const override { return start; }
    int indexCount() const override { return index ? index->indexCount() : 0; }
    // Counts the call, then runs the base hook, so tests also see its effects, such as the
    // slider's page step following the new define.
    void displayDefineChanged() override
    {
        ++displayHooks;
        KvSectionViewController::displayDefineChanged();
    }
    // Unlike the display hook, these two only count and do not call the base.
    void fitDisplayDefineChanged() override { ++fitDisplayHooks; }
    void traceHeaderDefineChanged() override { ++traceHeaderHooks; }
    // Overrides the slider slot without calling the base: the new value becomes the start position
    // and is logged, so slider moves show up in start without any scene.
    void on_traceSlider_valueChanged(int value) override
    {
        start = value;
        moves << value;
    }
};

//! A file of \a traces traces, ten to a shot (FFIDs 1, 2, ...), and its index: 16 bytes a
//! trace, little-endian FFID, channel, offset and 1-based trace number.
struct Fixture
{
    Fixture(const QDir &dir, int traces)
        : segyFile(dir.filePath(QStringLiteral("line%1.sgy").arg(traces)))
        , indexFile(segyFile + QStringLiteral(".index"))
    {
        // ok stays false if the SEG-Y write fails, and the && on the index write below keeps it
        // false.
        ok = KvSegyFile::regular(1, traces, 50).write(segyFile);
        QByteArray bytes;
        for (int i = 0; i < traces; ++i) {
            // Per trace i the four words are FFID 1 + i/10, channel 1 + i%10, offset 100 * (i%10)
            // and trace number i + 1; for i = 37 that is 4, 8, 700, 38.
            for (qint32 word : {1 + i / 10, 1 + i % 10, 100 * (i % 10), i + 1}) {
                char little[4];
                // Written little-endian whatever the host byte order.
                qToLittleEndian(word, little);
                bytes.append(little, 4);
            }
        }
        QFile file(indexFile);
        // A short write counts as failure, as does an unopened file; the open is skipped once ok
        // is false.
        ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QString segyFile;
    QString indexFile;
    bool ok = false;
};

// Delivers a key press with no modifiers straight to handleKeyEvent, bypassing focus and event
// dispatch; the end-key tests pass the character as well as the key code.
void pressKey(KvSectionViewController &view, int key, const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    view.handleKeyEvent(&event);
}

// Finds a descendant by object name, searching recursively as findChild does by default; returns
// null when none matches, so callers that dereference it expect the widget to exist.
template <typename T>
T *child(const QObject &object, const char *name)
{
    return object.findChild<T *>(QLatin1String(name));
}

//! Answers the next FFID chooser: records its entries, chooses the entry \a index and
//! accepts, or cancels when \a index is -1.
class ChooserAnswer : public QObject
{
public:
    // The chooser is modal and blocks the emitting call, so a 5 ms timer, still serviced by the
    // dialog's event loop, looks for it.
    explicit ChooserAnswer(int index)
        : m_index(index)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    bool shown() const { return m_shown; }
    const QStringList &entries() const { return m_entries; }
    QString title() const { return m_title; }

private:
    void answer()
    {
        // Only a KvFFIDSpecifier as the active modal widget counts; until one is up, each tick
        // returns and polling continues.
        auto *chooser = qobject_cast<KvFFIDSpecifier *>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        // Stopped first so that one answer handles one chooser; a later chooser needs a new
        // ChooserAnswer.
        m_timer.stop();
        m_shown = true;
        m_title = chooser->windowTitle();
        auto *combo = child<QComboBox>(*chooser, "ffids");
        for (int i = 0; i < combo->count(); ++i)
            m_entries << combo->itemText(i);
        // A negative index presses the cancel button and leaves the combo's choice unused.
        if (m_index < 0) {
            child<QPushButton>(*chooser, "pushButton_2")->click();
            return;
        }
        combo->setCurrentIndex(m_index);
        child<QPushButton>(*chooser, "pushButton")->click();
    }

    int m_index;
    QTimer m_timer;
    bool m_shown = false;
    QStringList m_entries;
    QString m_title;
};

// Reads the first bytes of a file, or an empty array if it cannot be opened, which then fails any
// signature compare.
QByteArray fileStart(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// The standard eight-byte PNG file signature, compared with the start of saved screenshots.
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

//! Makes \a define the project's display define (setDefine refuses an equal one).
bool store(const KvDisplayDefine &define)
{
    KvDisplayDefineNode node;
    // Succeeds both when the define is written and when the stored one already equals it, so data
    // rows may use a define that matches the stored record.
    return node.setDefine(define) || node.define() == define;
}

} // namespace

class TestKvSectionViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formHoldsCanvasSliderAndButtons();
    void borrowedWidgetsComeBack();
    void definesComeFromTheOpenProject();
    void noProjectKeepsTheDefaults();
    void propertiesCarryTheDefines();
    void axesRunFromTheDisplayDefine();
    void sliderRange_data();
    void sliderRange();
    void pagingKeysMoveAScreenLessTheOverlap();
    void overlapOfAWholeScreenStaysPut();
    void endKeysAndButtonsReachBothEnds();
    void gainKeysStoreTheDefine();
    void definesReadInVainAreNeverStored();
    void gainNeverGoesBelowZero();
    void equalDefinesChangeAndWriteNothing();
    void newFitDisplayDefineRefreshesTheSlider();
    void newTraceHeaderDefineCallsItsHook();
    void cursorPositionComesFromTheCanvas();
    void ffidLookupsGoThroughTheParser();
    void ffidChooserListsTheShots();
    void ffidChooserJumpsToTheShotsFirstTrace();
    void cancelledChooserLeavesTheSlider();
    void noParserOpensNoChooser();
    void screenshotName_data();
    void screenshotName();
    void screenshotShowsTheCanvas();
    void screenshotCancelledSavesNothing();
    void failedScreenshotIsReported();
    void deletingTheDelegateJobClosesTheView();
    void aViewThatTookNoReferenceLeavesTheLibrary();
    void aViewGivesBackTheReferenceItTook();

private:
    // Reads the project's display define afresh through a new node, so it shows what was written,
    // not what a view holds.
    KvDisplayDefine storedDisplay() const { return KvDisplayDefineNode().define(); }

    // Holds the fixture files for the whole run; the fixtures are built once, the database per
    // test.
    QTemporaryDir m_dir;
    // Recreated in init and dropped in cleanup, so no test sees another's records.
    QScopedPointer<KvTestDatabase> m_db;
    QScopedPointer<Fixture> m_small;
    QScopedPointer<Fixture> m_large;
    // Session id from openSession; -1 means the session failed to open.
    int m_project = -1;
};

void TestKvSectionViewController::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Two fixtures: 250 traces (25 shots) for the small cases and 1000 traces (100 shots) for the
    // rest; the trace count in each file name keeps them apart.
    m_small.reset(new Fixture(QDir(m_dir.path()), 250));
    m_large.reset(new Fixture(QDir(m_dir.path()), 1000));
    QVERIFY(m_small->ok && m_large->ok);
}

void TestKvSectionViewController::init()
{
    m_db.reset(new KvTestDatabase);
    // Opens project alpha so the define nodes read and write its records.
    m_project = m_db->openSession(QStringLiteral("alpha"));
    QVERIFY(m_project != -1);
}

void TestKvSectionViewController::cleanup()
{
    // Ends the session before dropping the database, then unrefs the edit library until the
    // manager no longer has it, since several tests load it.
    KvTestDatabase::endSession();
    m_db.reset();
    while (KvLibrary *library = KvLibraryManager::instance().library(editLibrary))
        library->unref();
}

void TestKvSectionViewController::formHoldsCanvasSliderAndButtons()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    // The expected defaults of a fresh view: name, 821x606 size, no title, Untitled, neither
    // saveable nor editable.
    QCOMPARE(view.objectName(), QStringLiteral("KvSectionViewController"));
    QCOMPARE(view.size(), QSize(821, 606));
    QCOMPARE(view.windowTitle(), QString());
    QCOMPARE(view.canvas(), child<KvCanvas>(view, "plot"));
    QCOMPARE(view.slider(), child<KvTraceSlider>(view, "traceSlider"));
    QCOMPARE(view.slider()->orientation(), Qt::Horizontal);
    auto *toStart = child<QToolButton>(view, "toStartBtn");
    auto *toEnd = child<QToolButton>(view, "toEndBtn");
    QCOMPARE(toStart->text(), QStringLiteral("|<"));
    QCOMPARE(toEnd->text(), QStringLiteral(">|"));
    QVERIFY(toStart->autoRaise() && toEnd->autoRaise());
    QCOMPARE(toStart->maximumWidth(), 32);
    // sliderItems lists the row left to right: start button, slider, end button.
    QCOMPARE(view.sliderItems(),
             (QList<QWidget *>{toStart, view.slider(), toEnd}));
    QCOMPARE(view.description(), QStringLiteral("Untitled"));
    QVERIFY(!view.saveable());
    QVERIFY(!view.editable());
}

void TestKvSectionViewController::borrowedWidgetsComeBack()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    // The parallel view takes the canvas and the slider row into its own layout.
    QWidget parallel;
    auto *layout = new QGridLayout(&parallel);
    layout->addWidget(view.canvas(), 0, 0);
    const QList<QWidget *> items = view.sliderItems();
    for (int i = 0; i < items.size(); ++i)
        layout->addWidget(items.at(i), 1, i);
    // Adding to another layout reparents the canvas, which restoreCanvas must undo.
    QCOMPARE(view.canvas()->parentWidget(), &parallel);

    // Both must put the widgets back at their grid cells, the canvas at 0,0 and the slider row on
    // row 0 under frame_2, and take them from the borrowing layout, which ends empty.
    view.restoreCanvas();
    view.restoreSliderItems();
    auto *canvasLayout = child<QGridLayout>(view, "gridLayout");
    QCOMPARE(canvasLayout->itemAtPosition(0, 0)->widget(), view.canvas());
    auto *sliderLayout = child<QGridLayout>(view, "sliderGridLayout");
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(sliderLayout->itemAtPosition(0, i)->widget(), items.at(i));
        QCOMPARE(items.at(i)->parentWidget(), child<QWidget>(view, "frame_2"));
    }
    QCOMPARE(layout->count(), 0);
}

void TestKvSectionViewController::definesComeFromTheOpenProject()
{
    KvDisplayDefine display;
    display.trace_number_per_screen = 120;
    display.end_time = 1500;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    KvFitDisplayDefine fit;
    fit.pick_style = 2;
    QVERIFY(KvFitDisplayDefineNode().setDefine(fit));
    KvTraceHeaderDefine header;
    header.pos[KvTraceHeaderDefine::Ffid] = 17;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(header));

    SegyView view(m_large->segyFile, m_large->indexFile);
    QCOMPARE(view.displayDefine(), display);
    QCOMPARE(view.fitDisplayDefine(), fit);
    QCOMPARE(view.traceHeaderDefine(), header);
    // The maximum is the trace count less one screen: 1000 - 120 = 880.
    QCOMPARE(view.slider()->maximum(), 880);
}

void TestKvSectionViewController::noProjectKeepsTheDefaults()
{
    KvDisplayDefine display;
    display.trace_number_per_screen = 120;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    // With the project closed the stored 120 traces a screen must be ignored; the default define
    // gives a maximum of 700.
    KvProjectManager::instance().closeProject();

    SegyView view(m_large->segyFile, m_large->indexFile);
    QCOMPARE(view.displayDefine(), KvDisplayDefine());
    QCOMPARE(view.fitDisplayDefine(), KvFitDisplayDefine());
    QCOMPARE(view.traceHeaderDefine(), KvTraceHeaderDefine());
    QCOMPARE(view.slider()->maximum(), 700);
}

void TestKvSectionViewController::propertiesCarryTheDefines()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    KvDisplayDefine display;
    display.amplitude_gain = 3.0f;
    // setProperty goes through the define setter, so the display hook runs once.
    QVERIFY(view.setProperty("DisplayDefine", QVariant::fromValue(display)));
    QCOMPARE(view.property("DisplayDefine").value<KvDisplayDefine>(), display);
    QCOMPARE(view.displayHooks, 1);

    KvFitDisplayDefine fit;
    fit.flatten_out = false;
    QVERIFY(view.setProperty("FitDisplayDefine", QVariant::fromValue(fit)));
    QCOMPARE(view.property("FitDisplayDefine").value<KvFitDisplayDefine>(), fit);

    KvTraceHeaderDefine header;
    header.pos[KvTraceHeaderDefine::Offset] = 41;
    QVERIFY(view.setProperty("TraceHeaderDefine", QVariant::fromValue(header)));
    QCOMPARE(view.property("TraceHeaderDefine").value<KvTraceHeaderDefine>(), header);
    // The property's type name must be the registered define type.
    QCOMPARE(QMetaType::typeName(view.property("TraceHeaderDefine").userType()),
             "KvTraceHeaderDefine");
}

void TestKvSectionViewController::axesRunFromTheDisplayDefine()
{
    KvDisplayDefine display;
    display.start_time = 100;
    display.end_time = 900;
    display.timeline_interval = 100;
    display.trace_number_per_screen = 48;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    SegyView view(m_large->segyFile, m_large->indexFile);

    // Both horizontal axes span trace 1 to trace_number_per_screen.
    for (int axis : {QwtPlot::xTop, QwtPlot::xBottom}) {
        const QwtScaleDiv traces = view.canvas()->axisScaleDiv(axis);
        QCOMPARE(traces.lowerBound(), 1.0);
        QCOMPARE(traces.upperBound(), 48.0);
    }
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight}) {
        // The first bound is drawn at the bottom: time grows downwards.
        const QwtScaleDiv time = view.canvas()->axisScaleDiv(axis);
        QCOMPARE(time.lowerBound(), 900.0);
        QCOMPARE(time.upperBound(), 100.0);
        const QList<double> ticks = time.ticks(QwtScaleDiv::MajorTick);
        // From 100 to 900 at 100 apart there are nine major ticks, ends included.
        QCOMPARE(ticks.size(), 9);
        QCOMPARE(qAbs(ticks.at(1) - ticks.at(0)), 100.0);
    }
}

void TestKvSectionViewController::sliderRange_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("perScreen");
    QTest::addColumn<int>("maximum");
    // With no more traces than a screen the maximum is clamped at 0 rather than going negative, as
    // 250 - 300 would.
    QTest::newRow("fewer traces than a screen") << false << 300 << 0;
    QTest::newRow("exactly a screen") << false << 250 << 0;
    // 249 traces a screen leaves one trace past the first screen: 250 - 249 = 1; likewise 1000 -
    // 300 = 700 and 1000 - 96 = 904.
    QTest::newRow("a screen and one") << false << 249 << 1;
    QTest::newRow("1000 traces") << true << 300 << 700;
    QTest::newRow("1000 traces, 96 a screen") << true << 96 << 904;
}

void TestKvSectionViewController::sliderRange()
{
    QFETCH(bool, large);
    QFETCH(int, perScreen);
    QFETCH(int, maximum);
    KvDisplayDefine display;
    display.trace_number_per_screen = perScreen;
    // store also accepts a define equal to the stored one, which a row's define can be.
    QVERIFY(store(display));
    const Fixture &fixture = large ? *m_large : *m_small;
    SegyView view(fixture.segyFile, fixture.indexFile);
    // Checks the parser saw every trace, so the expected maximum follows from the fixture's count.
    QCOMPARE(view.segy->totalTraces(), large ? 1000 : 250);
    QCOMPARE(view.slider()->minimum(), 0);
    QCOMPARE(view.slider()->maximum(), maximum);
    QCOMPARE(view.slider()->value(), 0);
}

void TestKvSectionViewController::pagingKeysMoveAScreenLessTheOverlap()
{
    KvDisplayDefine display;
    display.overlap_number = 50;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    SegyView view(m_large->segyFile, m_large->indexFile);
    QCOMPARE(view.slider()->maximum(), 700);

    // Each F2 moves forward a screen less the overlap, 300 - 50 = 250: 0, 250, 500, then 750
    // clamped to the 700 maximum; F3 moves back by the same step, 450, 200, then -50 clamped to 0.
    pressKey(view, Qt::Key_F2);
    QCOMPARE(view.start, 250);
    pressKey(view, Qt::Key_F2);
    QCOMPARE(view.start, 500);
    pressKey(view, Qt::Key_F2);
    QCOMPARE(view.start, 700);
    pressKey(view, Qt::Key_F3);
    QCOMPARE(view.start, 450);
    pressKey(view, Qt::Key_F3);
    pressKey(view, Qt::Key_F3);
    QCOMPARE(view.start, 0);
    QCOMPARE(view.moves, (QList<int>{250, 500, 700, 450, 200, 0}));
}

void TestKvSectionViewController::overlapOfAWholeScreenStaysPut()
{
    KvDisplayDefine display;
    display.overlap_number = 300;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    SegyView view(m_large->segyFile, m_large->indexFile);
    // Clearing the log after setValue leaves only moves made by the keys.
    view.slider()->setValue(123);
    view.moves.clear();
    // An overlap of a whole screen makes the step 300 - 300 = 0, so neither key moves the slider
    // and no move is logged.
    pressKey(view, Qt::Key_F2);
    pressKey(view, Qt::Key_F3);
    QCOMPARE(view.slider()->value(), 123);
    QVERIFY(view.moves.isEmpty());
}

void TestKvSectionViewController::endKeysAndButtonsReachBothEnds()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    // Period goes to the last screen start, 700, and comma back to 0; the two buttons do the same.
    pressKey(view, Qt::Key_Period, QStringLiteral("."));
    QCOMPARE(view.start, 700);
    pressKey(view, Qt::Key_Comma, QStringLiteral(","));
    QCOMPARE(view.start, 0);
    child<QToolButton>(view, "toEndBtn")->click();
    QCOMPARE(view.start, 700);
    child<QToolButton>(view, "toStartBtn")->click();
    QCOMPARE(view.start, 0);
    // Other keys do nothing.
    pressKey(view, Qt::Key_F4);
    pressKey(view, Qt::Key_Right);
    // Only the four moves above are logged, and moving calls no display hook.
    QCOMPARE(view.moves, (QList<int>{700, 0, 700, 0}));
    QCOMPARE(view.displayHooks, 0);
}

void TestKvSectionViewController::gainKeysStoreTheDefine()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    // Spies on the project-wide signal that announces a stored display define.
    QSignalSpy announced(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    // F5 raises the gain by 0.1, from 1.0 to 1.1, stores it and announces it once.
    pressKey(view, Qt::Key_F5);
    QCOMPARE(view.displayDefine().amplitude_gain, 1.1f);
    QCOMPARE(view.displayHooks, 1);
    QCOMPARE(storedDisplay().amplitude_gain, 1.1f);
    QCOMPARE(announced.count(), 1);
    pressKey(view, Qt::Key_F6);
    pressKey(view, Qt::Key_F6);
    // Two F6 presses lower it by 0.1 each, 1.1 to 0.9; floats are compared with a tolerance since
    // the sums are inexact.
    QVERIFY(qAbs(view.displayDefine().amplitude_gain - 0.9f) < 1e-6f);
    QVERIFY(qAbs(storedDisplay().amplitude_gain - 0.9f) < 1e-6f);
    QCOMPARE(view.displayHooks, 3);
}

// A view made while the display define cannot be read holds its defaults: a gain key
// stores nothing of them, until the view is given the project's record.
void TestKvSectionViewController::definesReadInVainAreNeverStored()
{
    KvDisplayDefine display;
    display.end_time = 1500;
    display.amplitude_gain = 3.0f;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    std::unique_ptr<SegyView> view;
    {
        // While this guard lives the displays table is missing, so the view's constructor cannot
        // read the display define.
        const KvMissingTable gone(*m_db, QStringLiteral("displays"));
        QVERIFY(gone.isMissing());
        view = std::make_unique<SegyView>(m_large->segyFile, m_large->indexFile);
    }
    // The unread mark is kept per define: only the display define failed.
    QVERIFY(KvViewProperties::isUnread(view.get(), "DisplayDefine"));
    QVERIFY(!KvViewProperties::isUnread(view.get(), "TraceHeaderDefine"));
    QCOMPARE(view->displayDefine(), KvDisplayDefine());
    QSignalSpy announced(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    // The view's own gain moves from the default 1.0 to 1.1, but the stored record and the signal
    // stay untouched.
    pressKey(*view, Qt::Key_F5);
    QCOMPARE(view->displayDefine().amplitude_gain, 1.1f);
    QCOMPARE(storedDisplay(), display);
    QCOMPARE(announced.count(), 0);

    // Clearing the mark and handing over the stored define, gain 3.0, lets the next F5 store 3.1
    // and announce once.
    KvViewProperties::setUnread(view.get(), "DisplayDefine", false);
    view->setDisplayDefine(display);
    pressKey(*view, Qt::Key_F5);
    QVERIFY(qAbs(storedDisplay().amplitude_gain - 3.1f) < 1e-6f);
    QCOMPARE(announced.count(), 1);
}

void TestKvSectionViewController::gainNeverGoesBelowZero()
{
    KvDisplayDefine display;
    display.amplitude_gain = 0.05f;
    display.bulk_step = 2;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    SegyView view(m_large->segyFile, m_large->indexFile);
    // The slider's steps follow the stored define after a change.
    view.slider()->setPageStep(1);

    // 0.05 - 0.1 would be negative, so the gain is clamped to 0, stored, and the hook runs; the
    // page step of 1 set above is replaced by 600 from the define.
    pressKey(view, Qt::Key_F6);
    QCOMPARE(view.displayDefine().amplitude_gain, 0.0f);
    QCOMPARE(storedDisplay().amplitude_gain, 0.0f);
    QCOMPARE(view.displayHooks, 1);
    QCOMPARE(view.slider()->pageStep(), 600);

    // Starts counting writes to the displays table from here.
    m_db->countWrites(QStringLiteral("displays"));
    // At 0 a further F6 leaves the gain unchanged, so no hook runs and nothing is written.
    pressKey(view, Qt::Key_F6);
    QCOMPARE(view.displayDefine().amplitude_gain, 0.0f);
    QCOMPARE(view.displayHooks, 1);
    QCOMPARE(m_db->writes(QStringLiteral("displays")), 0);
}

void TestKvSectionViewController::equalDefinesChangeAndWriteNothing()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    // A start of 40 and a cleared log let the test see any move an equal define might cause.
    view.slider()->setValue(40);
    view.moves.clear();
    // Marks on the canvas that a prepare() would overwrite.
    view.canvas()->setAxisScale(QwtPlot::xTop, 5.0, 6.0);
    view.canvas()->setAxisScale(QwtPlot::yLeft, 7.0, 8.0);
    view.canvas()->updateAxes();
    m_db->countWrites(QStringLiteral("displays"));
    m_db->countWrites(QStringLiteral("fitdisplays"));
    m_db->countWrites(QStringLiteral("traceheaders"));
    QSignalSpy announced(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);

    // Each setter gets an equal copy, and the setProperty route must behave the same.
    view.setDisplayDefine(KvDisplayDefine(view.displayDefine()));
    view.setFitDisplayDefine(KvFitDisplayDefine(view.fitDisplayDefine()));
    view.setTraceHeaderDefine(KvTraceHeaderDefine(view.traceHeaderDefine()));
    QVERIFY(view.setProperty("DisplayDefine", QVariant::fromValue(view.displayDefine())));

    QCOMPARE(view.displayHooks, 0);
    QCOMPARE(view.fitDisplayHooks, 0);
    QCOMPARE(view.traceHeaderHooks, 0);
    // The axes keep the test's marks, so no prepare ran; slider, tables and signal are untouched
    // too.
    view.canvas()->updateAxes();
    QCOMPARE(view.canvas()->axisScaleDiv(QwtPlot::xTop).upperBound(), 6.0);
    QCOMPARE(view.canvas()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 8.0);
    QCOMPARE(view.slider()->value(), 40);
    QVERIFY(view.moves.isEmpty());
    QCOMPARE(m_db->writes(QStringLiteral("displays")), 0);
    QCOMPARE(m_db->writes(QStringLiteral("fitdisplays")), 0);
    QCOMPARE(m_db->writes(QStringLiteral("traceheaders")), 0);
    QCOMPARE(announced.count(), 0);
}

void TestKvSectionViewController::newFitDisplayDefineRefreshesTheSlider()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    m_db->countWrites(QStringLiteral("fitdisplays"));
    // The scene moved on its own (an error-only selection, say): the slider follows.
    view.start = 321;
    KvFitDisplayDefine fit = view.fitDisplayDefine();
    fit.errorfb_selection = true;
    view.setFitDisplayDefine(fit);
    QCOMPARE(view.fitDisplayDefine(), fit);
    QCOMPARE(view.fitDisplayHooks, 1);
    // The slider is set from startIdx, 321, not left at its old 0.
    QCOMPARE(view.slider()->value(), 321);
    // The base hook writes nothing: the fit-display define is the edit gadget's to store.
    QCOMPARE(m_db->writes(QStringLiteral("fitdisplays")), 0);
}

void TestKvSectionViewController::newTraceHeaderDefineCallsItsHook()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    KvTraceHeaderDefine header = view.traceHeaderDefine();
    header.pos[KvTraceHeaderDefine::ChannelNo] = 21;
    view.setTraceHeaderDefine(header);
    QCOMPARE(view.traceHeaderDefine(), header);
    // Only the trace-header hook runs; a trace-header change calls no display hook.
    QCOMPARE(view.traceHeaderHooks, 1);
    QCOMPARE(view.displayHooks, 0);
}

void TestKvSectionViewController::cursorPositionComesFromTheCanvas()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    QSignalSpy positions(&view, &KvAbstractViewController::changedCursorPosition);
    // The canvas's moved signal is forwarded as changedCursorPosition, with the point as x and y
    // and z 0.
    emit view.canvas()->moved(QPointF(12.5, 480.25));
    QCOMPARE(positions.count(), 1);
    QCOMPARE(positions.first().first().value<QVector3D>(), QVector3D(12.5f, 480.25f, 0.0f));
}

void TestKvSectionViewController::ffidLookupsGoThroughTheParser()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    // 1000 traces at ten a shot give FFIDs 1 to 100.
    QCOMPARE(view.ffids().size(), 100);
    QCOMPARE(view.ffids().first(), 1);
    QCOMPARE(view.ffids().last(), 100);
    QCOMPARE(view.ffidRange(), QVector2D(1, 100));
    // ffidAt maps an FFID to its first trace: FFID 37 starts at (37 - 1) * 10 = 360; FFID 500 does
    // not exist, so -1.
    QCOMPARE(view.ffidAt(37), 360);
    QCOMPARE(view.ffidAt(500), -1);

    // Without an index, lookups give an empty list, a zero range and -1, and the slider has no
    // range even though the SEG-Y file has 1000 traces.
    SegyView bare(m_large->segyFile, QString());
    QVERIFY(bare.ffids().isEmpty());
    QCOMPARE(bare.ffidRange(), QVector2D(0, 0));
    QCOMPARE(bare.ffidAt(37), -1);
    QCOMPARE(bare.slider()->maximum(), 0);
}

void TestKvSectionViewController::ffidChooserListsTheShots()
{
    SegyView view(m_small->segyFile, m_small->indexFile);
    ChooserAnswer answer(-1);
    // Emitting the slider's request opens the chooser modally; the polling answer cancels it.
    emit view.slider()->scrollToFFID();
    QVERIFY(answer.shown());
    QCOMPARE(answer.title(), QStringLiteral("To specified FFID"));
    // 25 shots in the 250-trace file; each entry shows the FFID on both sides of >, padded to the
    // width of the largest, here two digits.
    QCOMPARE(answer.entries().size(), 25);
    QCOMPARE(answer.entries().first(), QStringLiteral(" 1 >  1"));
    QCOMPARE(answer.entries().at(9), QStringLiteral("10 > 10"));
    QCOMPARE(answer.entries().last(), QStringLiteral("25 > 25"));
}

void TestKvSectionViewController::ffidChooserJumpsToTheShotsFirstTrace()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    // Entry 41 is FFID 42, whose first trace is 41 * 10 = 410.
    ChooserAnswer answer(41);
    emit view.slider()->scrollToFFID();
    QVERIFY(answer.shown());
    QCOMPARE(answer.entries().at(41), QStringLiteral(" 42 >  42"));
    QCOMPARE(view.start, 410);

    // Past the last screen the slider stops at its maximum.
    ChooserAnswer last(99);
    // FFID 100 starts at trace 990, beyond the 700 maximum, so start stops at 700; the first
    // answer's timer is already stopped, so only last responds.
    emit view.slider()->scrollToFFID();
    QCOMPARE(view.start, 700);
}

void TestKvSectionViewController::cancelledChooserLeavesTheSlider()
{
    SegyView view(m_large->segyFile, m_large->indexFile);
    view.slider()->setValue(77);
    view.moves.clear();
    // A cancel must neither move the slider nor log a move.
    ChooserAnswer answer(-1);
    emit view.slider()->scrollToFFID();
    QVERIFY(answer.shown());
    QCOMPARE(view.start, 77);
    QVERIFY(view.moves.isEmpty());
}

void TestKvSectionViewController::noParserOpensNoChooser()
{
    SegyView view(m_large->segyFile, QString());
    ChooserAnswer answer(0);
    emit view.slider()->scrollToFFID();
    // Waits ten polling periods; with no index parser no chooser appears for the answer to see.
    QTest::qWait(50);
    QVERIFY(!answer.shown());
}

void TestKvSectionViewController::screenshotName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("signature");
    // JPEG start bytes, compared with the saved file the way the PNG signature is.
    const QByteArray jpeg("\xff\xd8\xff", 3);
    QTest::newRow("png") << "shot.png" << "shot.png" << pngSignature;
    QTest::newRow("PNG") << "shot.PNG" << "shot.PNG" << pngSignature;
    QTest::newRow("jpg") << "shot.jpg" << "shot.jpg" << jpeg;
    QTest::newRow("JpG") << "shot.JpG" << "shot.JpG" << jpeg;
    // An extension other than png or jpg, in any case, is kept and .png appended; a name with no
    // extension gets .png.
    QTest::newRow("bmp") << "shot.bmp" << "shot.bmp.png" << pngSignature;
    QTest::newRow("none") << "shot" << "shot.png" << pngSignature;
}

void TestKvSectionViewController::screenshotName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QFETCH(QByteArray, signature);
    const QTemporaryDir folder;
    const QDir dir(folder.path());
    SegyView view(m_large->segyFile, m_large->indexFile);
    view.resize(640, 480);
    view.show();
    // Shown and exposed so the capture has a canvas on screen to grab.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    KvFileDialogRecorder dialogs;
    // The recorder answers the save dialog with this path instead of showing it.
    dialogs.setAnswer({dir.filePath(chosen)});
    view.captureScreenshot();
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.last().kind, KvFileDialog::SaveFile);
    QCOMPARE(dialogs.last().caption, QStringLiteral("Save File"));
    // The dialog opens at the project's data path, with the view as parent.
    QCOMPARE(dialogs.last().directory, KvProjectManager::instance().define().data_path);
    QCOMPARE(dialogs.last().filter, QStringLiteral("Images (*.png *.jpg)"));
    QCOMPARE(dialogs.last().parent, &view);

    QCOMPARE(dir.entryList(QDir::Files), QStringList{saved});
    QCOMPARE(fileStart(dir.filePath(saved), signature.size()), signature);
    const QImage image(dir.filePath(saved));
    // Only the canvas is captured, not the whole view.
    QCOMPARE(image.size(), view.canvas()->size());
}

void TestKvSectionViewController::screenshotShowsTheCanvas()
{
    // The image is kept under the build's artifacts folder for inspection.
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QVERIFY(QDir().mkpath(folder));
    const QString name =
        QDir(folder).absoluteFilePath(QStringLiteral("KvSectionViewController.png"));
    // Removing the old image first means a stale file cannot pass the checks below.
    QFile::remove(name);
    SegyView view(m_large->segyFile, m_large->indexFile);
    view.resize(821, 606);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    KvFileDialogRecorder dialogs;
    dialogs.setAnswer({name});
    view.captureScreenshot();
    const QImage image(name);
    QCOMPARE(image.size(), view.canvas()->size());
    // The white plot area between the time lines, the dark scale texts and ticks beside it.
    const QRect area = view.canvas()->canvas()->geometry();
    // A point one twentieth down the plot area, centred, must be plain white.
    const QPoint between(area.center().x(), area.top() + area.height() / 20);
    QCOMPARE(image.pixelColor(between), QColor(Qt::white));
    int dark = 0;
    // Counts dark pixels left of the plot area, where the left scale draws; more than 50 shows its
    // texts and ticks were captured.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < area.left(); ++x)
            dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    }
    QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
}

void TestKvSectionViewController::screenshotCancelledSavesNothing()
{
    const QTemporaryDir folder;
    SegyView view(m_large->segyFile, m_large->indexFile);
    KvFileDialogRecorder dialogs;
    KvMessageBoxRecorder boxes;
    // No answer is set on the recorder; the test expects one dialog request, no file and no
    // warning.
    view.captureScreenshot();
    QCOMPARE(dialogs.requests().size(), 1);
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(boxes.requests().isEmpty());
}

void TestKvSectionViewController::failedScreenshotIsReported()
{
    const QTemporaryDir folder;
    // The missing subfolder makes the save fail; the warning must name the path with native
    // separators.
    const QString name = QDir(folder.path()).filePath(QStringLiteral("missing/shot.png"));
    SegyView view(m_large->segyFile, m_large->indexFile);
    KvFileDialogRecorder dialogs;
    dialogs.setAnswer({name});
    KvMessageBoxRecorder boxes;
    view.captureScreenshot();
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QVERIFY2(boxes.last().text.contains(QDir::toNativeSeparators(name)),
             qPrintable(boxes.last().text));
    QVERIFY(!QFile::exists(name));
}

void TestKvSectionViewController::deletingTheDelegateJobClosesTheView()
{
    // A heap view tracked by QPointer, which turns null once the view is deleted.
    QPointer<SegyView> view = new SegyView(m_large->segyFile, m_large->indexFile);
    view->show();
    QPointer<KvAbstractJob> job = view->delegateJob();
    KvTaskManager::instance().addTask(job);
    // Deleting the task deletes the job at once; the view goes later, so QTRY_VERIFY keeps
    // processing events until it is gone.
    KvTaskManager::instance().deleteTask(job);
    QVERIFY(job.isNull());
    QTRY_VERIFY(view.isNull());
}

void TestKvSectionViewController::aViewThatTookNoReferenceLeavesTheLibrary()
{
    // The edit page holds the library; a SEG-Y view shows the editable define as well.
    QVERIFY(KvLibraryManager::instance().loadLib(editLibrary));
    KvFitDisplayDefine fit;
    fit.pick_editable = true;
    QVERIFY(KvFitDisplayDefineNode().setDefine(fit));
    {
        SegyView view(m_large->segyFile, m_large->indexFile);
        QVERIFY(view.fitDisplayDefine().pick_editable);
        // pick_editable alone does not make the view take a reference, so the count loadLib set
        // stays 1 after the view is gone.
        QVERIFY(!view.holdsEditingLibrary());
    }
    KvLibrary *library = KvLibraryManager::instance().library(editLibrary);
    QVERIFY(library);
    QCOMPARE(library->loadRelaxed(), 1);
}

void TestKvSectionViewController::aViewGivesBackTheReferenceItTook()
{
    QVERIFY(KvLibraryManager::instance().loadLib(editLibrary));
    KvLibrary *library = KvLibraryManager::instance().library(editLibrary);
    {
        SegyView view(m_large->segyFile, m_large->indexFile);
        // A second take adds no reference: the count goes from 1 to 2 only.
        QVERIFY(view.takeEditingLibrary());
        QVERIFY(view.takeEditingLibrary());
        QCOMPARE(library->loadRelaxed(), 2);
        // Given back for having taken it, whatever the define says by then.
        QVERIFY(!view.fitDisplayDefine().pick_editable);
    }
    // The destructor gave back its one reference.
    QCOMPARE(library->loadRelaxed(), 1);
    {
        SegyView view(m_large->segyFile, m_large->indexFile);
        QVERIFY(view.takeEditingLibrary());
        // An explicit release returns the reference, so the destructor has nothing more to give
        // back.
        view.releaseEditingLibrary();
        QVERIFY(!view.holdsEditingLibrary());
        QCOMPARE(library->loadRelaxed(), 1);
    }
    QCOMPARE(library->loadRelaxed(), 1);
}

KV_TEST_MAIN(TestKvSectionViewController)
#include "TestKvSectionViewController.moc"
