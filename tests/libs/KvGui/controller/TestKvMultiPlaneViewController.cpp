/*
 * Tests the parallel view controller. It takes a list of plane views and moves their canvases into
 * one grid in list order. It lends the first view's slider row to the whole set and gives every
 * widget back when the list changes or the controller is destroyed. Each test builds framed test
 * views, passes them through setUsedViewControllers, then checks layout cells, start positions
 * driven by the slider, shared display and fit defines, key handling and the compare type. init
 * gives each test a fresh database session plus recorders for file dialogs and message boxes, and
 * cleanup tears them down again.
 */
#include "KvBaseDelegateJob.h"
#include "KvCanvas.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvMultiPlaneViewController.h"
#include "KvTaskManager.h"
#include "KvTestDatabase.h"
#include "KvTestSectionView.h"
#include "KvTraceSlider.h"
#include "KvViewProperties.h"

#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include <qwt_text.h>

#include "KvTestRegistry.h"

namespace {

//! A view in a frame of its own, as the main window shows it in a sub-window.
struct Framed
{
    // Adding the view to the frame's layout reparents it to the frame, so the frame's destruction
    // deletes the view too, unless the view was deleted first.
    explicit Framed(const KvTestSectionView::Options &options)
        : frame(new QWidget)
        , view(new KvTestSectionView(options))
    {
        auto *layout = new QVBoxLayout(frame.get());
        layout->addWidget(view);
        frame->resize(500, 300);
    }

    // The owning handle: when it goes out of scope at the end of a test, the frame and the view
    // inside it go with it.
    std::unique_ptr<QWidget> frame;
    // A guarded pointer, so a view that is deleted on its own reads as null, as
    // destroyedViewLeaves and viewRemovedThroughItsJobLeaves rely on.
    QPointer<KvTestSectionView> view;
};

// The name becomes both the description and the path /data/<name>.sgy, which is the text the
// top-axis title checks expect.
KvTestSectionView::Options segy(const QString &name, int traces = 600)
{
    KvTestSectionView::Options options;
    options.description = name;
    options.segyFile = QStringLiteral("/data/%1.sgy").arg(name);
    options.traces = traces;
    return options;
}

// Adds a /data/<name>.fb file and turns editing on. Such a view shows more curves than a plain
// one, and counts towards compare type 2.
KvTestSectionView::Options firstBreaks(const QString &name)
{
    KvTestSectionView::Options options = segy(name);
    options.fbFile = QStringLiteral("/data/%1.fb").arg(name);
    options.editable = true;
    return options;
}

// Calls handleKeyEvent directly, without focus or the event loop, so the controller need not be
// shown for key tests.
void press(KvAbstractViewController &view, int key, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    view.handleKeyEvent(&event);
}

// The parallel view writes each borrowed canvas's file names here, and clears the title when it
// gives the canvas back.
QString topTitle(KvCanvas *canvas)
{
    return canvas->axisTitle(QwtPlot::xTop).text();
}

// findChild searches recursively by default, so this reaches grid layouts nested inside a view's
// form as well as the controller's own.
QGridLayout *layout(const QWidget &widget, const char *name)
{
    return widget.findChild<QGridLayout *>(QLatin1String(name));
}

//! Where \a widget stands in \a grid: (row, column), or (-1, -1) when it is not in it.
QPair<int, int> cell(QGridLayout *grid, QWidget *widget)
{
    const int index = grid->indexOf(widget);
    if (index < 0)
        return {-1, -1};
    int row = 0, column = 0, rows = 0, columns = 0;
    // Only row and column are returned; the spans are ignored.
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    return {row, column};
}

} // namespace

class TestKvMultiPlaneViewController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyParallelView();
    void canvasesBorrowedAndGivenBackIntact();
    void firstViewLendsSliderAndDefines();
    void definesTakenFromAViewKeepItsUnreadMarks();
    void oneSliderDrivesAll();
    void keysMoveTheSharedSlider();
    void gainKeysKeepEachPolarity();
    void removingTheFirstHandsTheSliderOn();
    void sameListTwiceOnlyResetsTheSlider();
    void listOrderIsDisplayOrder();
    void fitDisplayDefineLosesTheErrorOnlyFlags();
    void compareType_data();
    void compareType();
    void closingSwitchesEditingOff();
    void ctrl4TogglesFirstBreaks();
    void destroyedViewLeaves_data();
    void destroyedViewLeaves();
    void viewRemovedThroughItsJobLeaves();
    void keysWithoutViewsAreIgnored();
    void screenshotLeavesOutTheSliderRow();

private:
    // Created fresh in init and dropped in cleanup, so no session or recorded request carries over
    // between tests.
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvFileDialogRecorder> m_files;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

void TestKvMultiPlaneViewController::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    // QVERIFY stops the test here if openSession answers -1.
    QVERIFY(m_db->openSession(QStringLiteral("parallel")) != -1);
    m_files = std::make_unique<KvFileDialogRecorder>();
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestKvMultiPlaneViewController::cleanup()
{
    // The recorders go first; the session is then ended through the static call while the database
    // object still exists, and only after that is the object destroyed.
    m_boxes.reset();
    m_files.reset();
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvMultiPlaneViewController::emptyParallelView()
{
    // A fresh controller has no views, no canvas and no slider, holds default defines and compare
    // type 0, and its multiply job is named after its description.
    KvMultiPlaneViewController parallel;
    QCOMPARE(parallel.objectName(), QStringLiteral("KvMultiPlaneViewController"));
    QCOMPARE(parallel.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(parallel.description(), QStringLiteral("Parallel View"));
    auto *job = qobject_cast<KvBaseDelegateJob *>(parallel.delegateJob());
    QVERIFY(job);
    QCOMPARE(job->taskName(), QStringLiteral("Parallel View"));
    QVERIFY(job->isMultiply());
    QCOMPARE(parallel.property("CompareType"), QVariant(0));
    QVERIFY(parallel.usedViewControllers().isEmpty());
    QVERIFY(!parallel.canvas());
    QVERIFY(!parallel.slider());
    QCOMPARE(layout(parallel, "canvasLayout")->contentsMargins(), QMargins(6, 6, 6, 6));
    QCOMPARE(parallel.displayDefine(), KvDisplayDefine());
    QCOMPARE(parallel.fitDisplayDefine(), KvFitDisplayDefine());
}

void TestKvMultiPlaneViewController::canvasesBorrowedAndGivenBackIntact()
{
    // Both frames are shown, so the later checks can prove the frames are hidden while lent and
    // visible again after the return.
    Framed a(segy(QStringLiteral("A")));
    Framed b(firstBreaks(QStringLiteral("B")));
    a.frame->show();
    b.frame->show();
    KvCanvas *canvasA = a.view->canvas();
    KvCanvas *canvasB = b.view->canvas();
    const QList<QWidget *> rowA = a.view->sliderItems();
    const int curvesA = a.view->shownCurves();
    const int curvesB = b.view->shownCurves();
    // B has more curves because of its first-break marks; both counts are compared again after the
    // return, to show nothing was lost on the way.
    QVERIFY(curvesA > 0 && curvesB > curvesA);

    {
        // Scoped so the destructor runs before the checks below; that destructor is what gives the
        // widgets back.
        KvMultiPlaneViewController parallel;
        parallel.resize(800, 600);
        parallel.show();
        parallel.setUsedViewControllers({a.view, b.view});

        QCOMPARE(parallel.usedViewControllers(),
                 (QList<KvPlaneViewController *>{a.view, b.view}));
        QGridLayout *canvases = layout(parallel, "canvasLayout");
        // The canvases stack in one column in list order: A at row 0, B at row 1.
        QCOMPARE(cell(canvases, canvasA), qMakePair(0, 0));
        QCOMPARE(cell(canvases, canvasB), qMakePair(1, 0));
        QCOMPARE(canvasA->parentWidget(), &parallel);
        // The first view lends its whole slider row; the second keeps its own.
        QGridLayout *sliderRow = layout(parallel, "sliderLayout");
        for (int i = 0; i < rowA.size(); ++i)
            QCOMPARE(cell(sliderRow, rowA.at(i)), qMakePair(0, i));
        // Three items in the shared row, and B's slider is not among them: it stays inside B's own
        // frame, as the next line checks.
        QCOMPARE(sliderRow->count(), 3);
        QCOMPARE(b.view->slider()->parentWidget()->window(), b.frame.get());
        // Titles: the first-break file before the SEG-Y file, when the view has one.
        QCOMPARE(topTitle(canvasA), QStringLiteral("/data/A.sgy"));
        QCOMPARE(topTitle(canvasB), QStringLiteral("/data/B.fb | /data/B.sgy"));
        // While they are lent, the views' frames are hidden and their delegate jobs disabled.
        QVERIFY(a.frame->isHidden() && b.frame->isHidden());
        QVERIFY(!a.view->delegateJob()->isEnabled());
        QVERIFY(!b.view->delegateJob()->isEnabled());
        // Waits until the window is exposed, so the visibility check on the moved canvases
        // reflects a real show.
        QVERIFY(QTest::qWaitForWindowExposed(&parallel));
        QVERIFY(canvasA->isVisible() && canvasB->isVisible());
    }

    // Given back whole: the same widgets in their own places, with what they showed.
    QCOMPARE(canvasA->parentWidget(), a.view->findChild<QWidget *>(QStringLiteral("frame")));
    QCOMPARE(cell(layout(*a.view, "gridLayout"), canvasA), qMakePair(0, 0));
    QCOMPARE(cell(layout(*b.view, "gridLayout"), canvasB), qMakePair(0, 0));
    for (int i = 0; i < rowA.size(); ++i)
        QCOMPARE(cell(layout(*a.view, "sliderGridLayout"), rowA.at(i)), qMakePair(0, i));
    QVERIFY(topTitle(canvasA).isEmpty());
    QVERIFY(topTitle(canvasB).isEmpty());
    QCOMPARE(a.view->shownCurves(), curvesA);
    QCOMPARE(b.view->shownCurves(), curvesB);
    QVERIFY(a.view->delegateJob()->isEnabled());
    QVERIFY(b.view->delegateJob()->isEnabled());
    QVERIFY(a.frame->isVisible() && b.frame->isVisible());
    // A zero wait lets pending events run before the visibility of the returned widgets is
    // checked; column 1 of the row is where the slider stands in the other tests.
    QTest::qWait(0);
    QVERIFY(canvasA->isVisible() && rowA.at(1)->isVisible());
}

void TestKvMultiPlaneViewController::firstViewLendsSliderAndDefines()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    // A's display and fit defines become the controller's. errorfb_selection is cleared on
    // adoption, and that cleared copy is written back to A and passed to B.
    KvDisplayDefine first;
    first.trace_number_per_screen = 120;
    first.amplitude_gain = 2.5f;
    // A sets 120 traces per screen and a gain of 2.5, so the adopted define is clearly distinct
    // from the default.
    a.view->setDisplayDefine(first);
    KvFitDisplayDefine fit;
    fit.errorfb_selection = true;
    fit.pick_sensitivity = 9;
    a.view->setFitDisplayDefine(fit);
    KvDisplayDefine second;
    second.negative_polarity = true;
    // B's only own setting is negative polarity, which survives the shared define it receives.
    b.view->setDisplayDefine(second);

    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});

    QCOMPARE(parallel.displayDefine(), first);
    KvFitDisplayDefine adopted = fit;
    adopted.errorfb_selection = false;
    QCOMPARE(parallel.fitDisplayDefine(), adopted);
    // The cleared record goes back into the view it came from.
    QCOMPARE(a.view->fitDisplayDefine(), adopted);
    // The second view takes the shared settings with its own polarity.
    KvDisplayDefine expected = first;
    expected.negative_polarity = true;
    QCOMPARE(b.view->displayDefine(), expected);
    QCOMPARE(b.view->fitDisplayDefine(), adopted);
    // The same define can also be read through the DisplayDefine property.
    QCOMPARE(parallel.property("DisplayDefine").value<KvDisplayDefine>(), first);
}

// Defaults that stood in for a failed read stay marked in the parallel view, so that the
// main window never stores them from there.
void TestKvMultiPlaneViewController::definesTakenFromAViewKeepItsUnreadMarks()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    // Marks A's trace header define and B's display define as unread. The controller then reports
    // only the marks of whichever view lends its defines.
    KvViewProperties::setUnread(a.view, "TraceHeaderDefine", true);
    KvViewProperties::setUnread(b.view, "DisplayDefine", true);

    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});
    QVERIFY(KvViewProperties::isUnread(&parallel, "TraceHeaderDefine"));
    QVERIFY(!KvViewProperties::isUnread(&parallel, "DisplayDefine"));
    QVERIFY(!KvViewProperties::isUnread(&parallel, "FitDisplayDefine"));
    // The slider and its defines pass to B: so do B's marks.
    parallel.setUsedViewControllers({b.view});
    QVERIFY(!KvViewProperties::isUnread(&parallel, "TraceHeaderDefine"));
    QVERIFY(KvViewProperties::isUnread(&parallel, "DisplayDefine"));
}

void TestKvMultiPlaneViewController::oneSliderDrivesAll()
{
    // Trace counts of 900, 600 and 1200 show that each follower is clamped on its own.
    Framed a(segy(QStringLiteral("A"), 900));
    Framed b(segy(QStringLiteral("B"), 600));
    Framed c(segy(QStringLiteral("C"), 1200));
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view, c.view});

    KvTraceSlider *shared = a.view->slider();
    // Moving A's slider to 250 sets the start of every view, including A's own.
    shared->setValue(250);
    QCOMPARE(a.view->start(), 250);
    QCOMPARE(b.view->start(), 250);
    QCOMPARE(c.view->start(), 250);
    // Each follower stops at the end of its own file.
    shared->setValue(600);
    // At 600, B with 600 traces stops at 300, while C with 1200 traces reaches 600.
    QCOMPARE(b.view->start(), 300);
    QCOMPARE(c.view->start(), 600);
    // The followers do not drive the shared slider.
    b.view->slider()->setValue(10);
    QCOMPARE(a.view->start(), 600);
}

void TestKvMultiPlaneViewController::keysMoveTheSharedSlider()
{
    Framed a(segy(QStringLiteral("A"), 1000));
    Framed b(segy(QStringLiteral("B"), 1000));
    KvDisplayDefine define;
    // A's screen is 200 traces with an overlap of 50. In the parallel view, F2 steps forward by
    // the full 200 and F3 steps back by the same amount.
    define.trace_number_per_screen = 200;
    define.overlap_number = 50;
    a.view->setDisplayDefine(define);
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});

    // Whole screens, without the overlap that a single view subtracts.
    press(parallel, Qt::Key_F2);
    QCOMPARE(b.view->start(), 200);
    // F2 then F3 goes from 200 to 400 and back to 200.
    press(parallel, Qt::Key_F2);
    press(parallel, Qt::Key_F3);
    QCOMPARE(b.view->start(), 200);
    // Period jumps to the last screen: 1000 traces less 200 per screen gives 800, for both views.
    press(parallel, Qt::Key_Period);
    QCOMPARE(a.view->start(), 800);
    QCOMPARE(b.view->start(), 800);
    // At the last screen, F2 moves no further.
    press(parallel, Qt::Key_F2);
    QCOMPARE(a.view->start(), 800);
    // Comma jumps back to the first trace.
    press(parallel, Qt::Key_Comma);
    QCOMPARE(b.view->start(), 0);
}

void TestKvMultiPlaneViewController::gainKeysKeepEachPolarity()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    KvDisplayDefine reversed;
    reversed.negative_polarity = true;
    b.view->setDisplayDefine(reversed);
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});

    // One F5 press sets the shared gain to 1.1 and writes it into both views' defines, while each
    // view keeps its own polarity flag.
    press(parallel, Qt::Key_F5);
    QCOMPARE(parallel.displayDefine().amplitude_gain, 1.1f);
    QCOMPARE(a.view->displayDefine().amplitude_gain, 1.1f);
    QCOMPARE(b.view->displayDefine().amplitude_gain, 1.1f);
    QVERIFY(!a.view->displayDefine().negative_polarity);
    QVERIFY(b.view->displayDefine().negative_polarity);
    // Fifteen F6 presses end at exactly 0, so the gain does not go below zero.
    for (int i = 0; i < 15; ++i)
        press(parallel, Qt::Key_F6);
    QCOMPARE(parallel.displayDefine().amplitude_gain, 0.0f);
    QCOMPARE(b.view->displayDefine().amplitude_gain, 0.0f);
}

void TestKvMultiPlaneViewController::removingTheFirstHandsTheSliderOn()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    Framed c(segy(QStringLiteral("C")));
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view, c.view});
    // Dropping A makes B the first view. B's slider moves into the shared row at column 1, while
    // A's slider goes back to A's own layout, A's frame is shown again and A's job is re-enabled.
    parallel.setUsedViewControllers({b.view, c.view});

    QGridLayout *sliderRow = layout(parallel, "sliderLayout");
    QCOMPARE(cell(sliderRow, b.view->slider()), qMakePair(0, 1));
    // The row still holds three items after the swap, so A's items were taken out as B's went in.
    QCOMPARE(sliderRow->count(), 3);
    QCOMPARE(cell(layout(*a.view, "sliderGridLayout"), a.view->slider()), qMakePair(0, 1));
    QVERIFY(!a.frame->isHidden());
    QVERIFY(a.view->delegateJob()->isEnabled());

    // B now leads: C follows it to 120, while A, no longer in the list, stays at 0.
    b.view->slider()->setValue(120);
    QCOMPARE(c.view->start(), 120);
    QCOMPARE(a.view->start(), 0);
    // The view that left follows no more, and drives nothing either.
    a.view->slider()->setValue(40);
    QCOMPARE(c.view->start(), 120);
    QCOMPARE(b.view->start(), 120);
}

void TestKvMultiPlaneViewController::sameListTwiceOnlyResetsTheSlider()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});
    a.view->slider()->setValue(77);
    // Watches A's job, so any disable-and-enable cycle caused by the repeated call would show up
    // as a signal.
    QSignalSpy enabled(a.view->delegateJob(), &KvAbstractJob::enableChanged);

    // Passing the same list again only sets every start back to 0. No enableChanged signal is
    // emitted, and the canvases keep their cells.
    parallel.setUsedViewControllers({a.view, b.view});
    QCOMPARE(a.view->start(), 0);
    QCOMPARE(b.view->start(), 0);
    QCOMPARE(enabled.count(), 0);
    QCOMPARE(cell(layout(parallel, "canvasLayout"), b.view->canvas()), qMakePair(1, 0));
    // Still one connection to each follower.
    QSignalSpy moved(b.view->slider(), &QAbstractSlider::valueChanged);
    // A single valueChanged on B shows that the repeated call did not connect the leader to B a
    // second time.
    a.view->slider()->setValue(5);
    QCOMPARE(moved.count(), 1);
}

void TestKvMultiPlaneViewController::listOrderIsDisplayOrder()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    Framed c(segy(QStringLiteral("C")));
    KvMultiPlaneViewController parallel;
    // Nulls, repeats and the controller itself are dropped, keeping the first occurrence: {C,
    // null, A, C, parallel} becomes {C, A}.
    parallel.setUsedViewControllers({c.view, nullptr, a.view, c.view, &parallel});
    QCOMPARE(parallel.usedViewControllers(), (QList<KvPlaneViewController *>{c.view, a.view}));

    // A new list rearranges the canvases into its order: B, A, C.
    parallel.setUsedViewControllers({b.view, a.view, c.view});
    QCOMPARE(parallel.usedViewControllers(),
             (QList<KvPlaneViewController *>{b.view, a.view, c.view}));
    QGridLayout *canvases = layout(parallel, "canvasLayout");
    QCOMPARE(cell(canvases, b.view->canvas()), qMakePair(0, 0));
    QCOMPARE(cell(canvases, a.view->canvas()), qMakePair(1, 0));
    QCOMPARE(cell(canvases, c.view->canvas()), qMakePair(2, 0));
    // C came first and still lends the slider.
    QCOMPARE(cell(layout(parallel, "sliderLayout"), c.view->slider()), qMakePair(0, 1));
}

void TestKvMultiPlaneViewController::fitDisplayDefineLosesTheErrorOnlyFlags()
{
    Framed a(firstBreaks(QStringLiteral("A")));
    Framed b(firstBreaks(QStringLiteral("B")));
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});

    KvFitDisplayDefine fit;
    fit.pick_editable = true;
    fit.edit_errorfb_only = true;
    fit.errorfb_selection = true;
    // Setting the property strips edit_errorfb_only and errorfb_selection, keeps pick_editable,
    // and passes the result to both views.
    parallel.setProperty("FitDisplayDefine", QVariant::fromValue(fit));
    fit.edit_errorfb_only = false;
    fit.errorfb_selection = false;
    QCOMPARE(parallel.fitDisplayDefine(), fit);
    QCOMPARE(a.view->fitDisplayDefine(), fit);
    QCOMPARE(b.view->fitDisplayDefine(), fit);

    KvTraceHeaderDefine header;
    header.pos[KvTraceHeaderDefine::Ffid] = 17;
    // A trace header define set on the controller reaches each view unchanged.
    parallel.setProperty("TraceHeaderDefine", QVariant::fromValue(header));
    QCOMPARE(a.view->traceHeaderDefine(), header);
    QCOMPARE(b.view->traceHeaderDefine(), header);
}

void TestKvMultiPlaneViewController::compareType_data()
{
    QTest::addColumn<QList<bool>>("editable");
    QTest::addColumn<int>("expected");
    // With no views the compare type is 0, with only plain SEG-Y views it is 1, and a single
    // editable view is enough for 2.
    QTest::newRow("none") << QList<bool>{} << 0;
    QTest::newRow("SEG-Y views") << QList<bool>{false, false} << 1;
    QTest::newRow("first-break views") << QList<bool>{true, true} << 2;
    QTest::newRow("one editable") << QList<bool>{false, true} << 2;
}

void TestKvMultiPlaneViewController::compareType()
{
    QFETCH(QList<bool>, editable);
    QFETCH(int, expected);
    std::vector<std::unique_ptr<Framed>> views;
    QList<KvPlaneViewController *> list;
    // Builds one framed view per row entry, all over the same file V, differing only in the
    // editable flag.
    for (bool edits : editable) {
        KvTestSectionView::Options options = segy(QStringLiteral("V"));
        options.editable = edits;
        views.push_back(std::make_unique<Framed>(options));
        list << views.back()->view;
    }
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers(list);
    QCOMPARE(parallel.compareType(), expected);
    // The compare type can also be read as the CompareType property.
    QCOMPARE(parallel.property("CompareType"), QVariant(expected));
}

void TestKvMultiPlaneViewController::closingSwitchesEditingOff()
{
    Framed a(firstBreaks(QStringLiteral("A")));
    Framed b(firstBreaks(QStringLiteral("B")));
    auto parallel = std::make_unique<KvMultiPlaneViewController>();
    parallel->setUsedViewControllers({a.view, b.view});
    // Starts from the controller's current fit define, so only pick_editable changes.
    KvFitDisplayDefine fit = parallel->fitDisplayDefine();
    fit.pick_editable = true;
    parallel->setFitDisplayDefine(fit);
    QVERIFY(b.view->fitDisplayDefine().pick_editable);

    // Destroying the controller switches pick_editable off in every view it held.
    parallel.reset();
    QVERIFY(!a.view->fitDisplayDefine().pick_editable);
    QVERIFY(!b.view->fitDisplayDefine().pick_editable);
}

void TestKvMultiPlaneViewController::ctrl4TogglesFirstBreaks()
{
    Framed a(firstBreaks(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});
    const int withMarks = a.view->shownCurves();

    // Ctrl+4 hides A's first breaks, which removes one curve. B has no first-break file, so it
    // never gets an FBVisible property.
    press(parallel, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(a.view->property("FBVisible"), QVariant(false));
    QCOMPARE(a.view->shownCurves(), withMarks - 1);
    QVERIFY(!b.view->property("FBVisible").isValid());
    // Without Ctrl the key is not ours.
    press(parallel, Qt::Key_4);
    QCOMPARE(a.view->property("FBVisible"), QVariant(false));
    // A second Ctrl+4 shows the first breaks again.
    press(parallel, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(a.view->property("FBVisible"), QVariant(true));
}

void TestKvMultiPlaneViewController::destroyedViewLeaves_data()
{
    QTest::addColumn<int>("gone");
    // Row 0 deletes the view that lends the slider; row 1 deletes a follower.
    QTest::newRow("the slider's owner") << 0;
    QTest::newRow("a follower") << 1;
}

void TestKvMultiPlaneViewController::destroyedViewLeaves()
{
    QFETCH(int, gone);
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    Framed c(segy(QStringLiteral("C")));
    QList<Framed *> framed{&a, &b, &c};
    auto parallel = std::make_unique<KvMultiPlaneViewController>();
    parallel->setUsedViewControllers({a.view, b.view, c.view});
    QPointer<KvCanvas> lentCanvas = framed.at(gone)->view->canvas();
    QPointer<KvTraceSlider> lentSlider = framed.at(gone)->view->slider();

    // Deleting a lent view directly removes it from the controller's list at once. Its canvas is
    // only checked after the posted deferred deletes have run.
    delete framed.at(gone)->view.data();
    QList<KvPlaneViewController *> left;
    for (Framed *view : framed) {
        if (view->view)
            left << view->view;
    }
    QCOMPARE(parallel->usedViewControllers(), left);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!lentCanvas);
    // Only the survivors' two canvases remain in the grid.
    QCOMPARE(layout(*parallel, "canvasLayout")->count(), 2);
    // The lent slider is destroyed along with its owner. A follower's slider was never lent, so it
    // is not checked.
    if (gone == 0)
        QVERIFY(!lentSlider);

    // The first view left lends the slider and drives the other.
    KvTraceSlider *shared = left.first()->slider();
    QCOMPARE(cell(layout(*parallel, "sliderLayout"), shared), qMakePair(0, 1));
    shared->setValue(33);
    QCOMPARE(static_cast<KvTestSectionView *>(left.last())->start(), 33);
    // Keys, a repeated list and destruction must all work with the survivors; afterwards the last
    // survivor's canvas is back in C's own frame.
    press(*parallel, Qt::Key_Period);
    parallel->setUsedViewControllers(left);
    parallel.reset();
    QCOMPARE(left.last()->canvas()->parentWidget()->window(), framed.at(2)->frame.get());
}

void TestKvMultiPlaneViewController::viewRemovedThroughItsJobLeaves()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(segy(QStringLiteral("B")));
    KvTaskManager::instance().addTask(a.view->delegateJob());
    KvTaskManager::instance().addTask(b.view->delegateJob());
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});

    // The task monitor's "Remove this window" on a lent view.
    KvTaskManager::instance().deleteTask(b.view->delegateJob());
    // deleteTask removes the view through a deferred deletion, and flushing it here turns the
    // guarded pointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!b.view);
    QCOMPARE(parallel.usedViewControllers(), QList<KvPlaneViewController *>{a.view});
    // With one plain view left, the compare type is 1, and F5 still reaches that view.
    QCOMPARE(parallel.compareType(), 1);
    press(parallel, Qt::Key_F5);
    QCOMPARE(a.view->displayDefine().amplitude_gain, 1.1f);
    KvTaskManager::instance().deleteTask(a.view->delegateJob());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With no view left, the type is 0, the slider row is empty, and a further F5 press changes
    // nothing.
    QCOMPARE(parallel.compareType(), 0);
    QCOMPARE(layout(parallel, "sliderLayout")->count(), 0);
    press(parallel, Qt::Key_F5);
}

void TestKvMultiPlaneViewController::keysWithoutViewsAreIgnored()
{
    KvMultiPlaneViewController parallel;
    // With no views, F5 leaves the define at its default, and F2 has nothing to move.
    press(parallel, Qt::Key_F5);
    QCOMPARE(parallel.displayDefine(), KvDisplayDefine());
    press(parallel, Qt::Key_F2);
}

void TestKvMultiPlaneViewController::screenshotLeavesOutTheSliderRow()
{
    Framed a(segy(QStringLiteral("A")));
    Framed b(firstBreaks(QStringLiteral("B")));
    KvMultiPlaneViewController parallel;
    parallel.setUsedViewControllers({a.view, b.view});
    parallel.resize(900, 700);
    parallel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parallel));

    QTemporaryDir dir;
    const QString name = QDir(dir.path()).filePath(QStringLiteral("parallel"));
    // The recorder answers the save dialog with a name that has no extension; the image is then
    // found under that name plus .png.
    m_files->setAnswer({name});
    parallel.captureScreenshot();
    QCOMPARE(m_files->last().caption, QStringLiteral("Save File"));
    QCOMPARE(m_files->last().filter, QStringLiteral("Images (*.png *.jpg)"));
    QImage saved(name + QStringLiteral(".png"));
    QVERIFY(!saved.isNull());
    const int sliderRow = layout(parallel, "sliderLayout")->contentsRect().height();
    QVERIFY(sliderRow > 0);
    // The image has the controller's full width and its height less the slider row, so the row is
    // left out of the capture.
    QCOMPARE(saved.size(), QSize(parallel.width(), parallel.height() - sliderRow));
    // No message box was requested, so saving reported no error.
    QVERIFY(m_boxes->requests().isEmpty());
}

KV_TEST_MAIN(TestKvMultiPlaneViewController)
#include "TestKvMultiPlaneViewController.moc"
