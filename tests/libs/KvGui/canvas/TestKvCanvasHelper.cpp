/*
 * Drives KvCanvas's editing tools with synthetic mouse events: two KvPicker instances that select
 * with the left and the middle button, a context-menu picker and a tracker, all found among the
 * canvas widget's children. Editing can only be switched on, through enablePicking(true), after
 * the editing library has been loaded through KvLibraryManager. init builds a fresh, shown 640 by
 * 480 canvas with a 0 to 300 bottom axis and a 2000 to 0 left axis, and cleanup destroys it and
 * drops library references until none is left, so each test starts with editing off and the
 * library unloaded. The select helper turns a pick style into its gesture; tests then read the
 * selected signal's polygon and picker id, 0 for left and 1 for middle, and the
 * customContextMenuRequested signal.
 */
#include "KvCanvas.h"
#include "KvContextMenuPicker.h"
#include "KvLibrary.h"
#include "KvLibraryManager.h"
#include "KvMouse.h"
#include "KvPicker.h"
#include "KvTestRegistry.h"
#include "KvTracker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <qwt_picker_machine.h>
#include <qwt_scale_map.h>

#include <memory>

namespace {

// initTestCase expects this library as lib plus this name plus .so beside the test executable.
const QString editLibrary = QStringLiteral("OryxEdit");

// Each pointer stays null until toolsOf finds the tool; init requires all four.
struct Tools
{
    KvPicker *left = nullptr;
    KvPicker *middle = nullptr;
    KvContextMenuPicker *menu = nullptr;
    KvTracker *tracker = nullptr;
};

// The tools on the canvas widget; the pickers are told apart by their selecting button.
// Only the context-menu picker has a meta-object of its own, so the others are cast.
Tools toolsOf(KvCanvas &canvas)
{
    Tools tools;
    for (QObject *child : canvas.canvas()->children()) {
        if (auto *picker = dynamic_cast<KvPicker *>(child)) {
            // Every picker whose first select button is not the left one is stored as the middle
            // picker; if several match, the last one found is kept.
            const Qt::MouseButton button =
                picker->mousePattern()[QwtEventPattern::MouseSelect1].button;
            (button == Qt::LeftButton ? tools.left : tools.middle) = picker;
        } else if (auto *tracker = dynamic_cast<KvTracker *>(child)) {
            tools.tracker = tracker;
        } else if (auto *menu = qobject_cast<KvContextMenuPicker *>(child)) {
            tools.menu = menu;
        }
    }
    return tools;
}

// The gesture of a pick style with one button through the given points: a drag for style
// 0, two clicks for style 1, and for style 2 a click at every point, ended by a right click.
void select(QWidget *canvas, int style, Qt::MouseButton button, const QVector<QPoint> &points)
{
    // Each style uses first() and last(), so points must not be empty.
    switch (style) {
    case 0:
        // Style 0 presses at the first point, moves through the rest with the button held and
        // releases at the last; for {a, b, c} that is press a, move b, move c, release c.
        KvMouse::press(canvas, points.first(), button);
        for (const QPoint &pos : points.mid(1))
            KvMouse::move(canvas, pos, button);
        KvMouse::release(canvas, points.last(), button);
        break;
    case 1:
        // Style 1 uses only the first and the last point; any points between them are ignored.
        KvMouse::click(canvas, points.first(), button);
        KvMouse::move(canvas, points.last());
        KvMouse::click(canvas, points.last(), button);
        break;
    default:
        // Every style other than 0 and 1 clicks each point in turn, and the right click at the
        // last point ends the polygon.
        for (const QPoint &pos : points) {
            KvMouse::move(canvas, pos);
            KvMouse::click(canvas, pos, button);
        }
        KvMouse::click(canvas, points.last(), Qt::RightButton);
        break;
    }
}

QPolygon line(const QPoint &from, const QPoint &to)
{
    // The two-point polygon that drag and two-click selections are expected to yield.
    return QPolygon(QVector<QPoint>{from, to});
}

} // namespace

// Declaring the metatype lets Qt::MouseButton be a column of QTest data.
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestKvCanvasHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsWithEditingOff();
    void editingStaysOffWithoutTheLibrary();
    void editingFollowsTheLibrary();
    void selectionGivesThePolygonOfEachStyle_data();
    void selectionGivesThePolygonOfEachStyle();
    void contextMenuIsRequestedOnlyWhileEditing();
    void oneSelectionAtATime();
    void theCurrentStyleKeepsTheMachines();
    void switchingOffEndsASelectionInProgress();
    void clearActionAbortsTheSelection();
    void trackerReportsTheCursorWhileEditingIsOff();
    void destroyingTheCanvasMidSelectionFreesItsTools();

private:
    // Loads the library, taking a reference that cleanup gives back, then switches editing on; if
    // loading fails, enablePicking is not called at all.
    bool switchEditingOn();

    // Held by unique_ptr so cleanup, or a test, can destroy the canvas at a chosen moment.
    std::unique_ptr<KvCanvas> canvas;
    // Not owned here; the pointers refer to tools of the current canvas and are refilled by init
    // for each new one.
    Tools tools;
};

void TestKvCanvasHelper::initTestCase()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/lib")
                         + editLibrary + QStringLiteral(".so");
    QVERIFY2(QFile::exists(file), qPrintable(file));
}

void TestKvCanvasHelper::init()
{
    // Any earlier canvas has already been destroyed by cleanup.
    canvas.reset(new KvCanvas);
    canvas->setAxisScale(QwtPlot::xBottom, 0.0, 300.0);
    canvas->setAxisScale(QwtPlot::yLeft, 2000.0, 0.0);
    canvas->resize(640, 480);
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    // Replotting after exposure puts the scales just set into effect before any tool or scale map
    // is used.
    canvas->replot();
    tools = toolsOf(*canvas);
    QVERIFY(tools.left && tools.middle && tools.menu && tools.tracker);
}

// Every reference is given back, so that each test starts with the library unloaded.
void TestKvCanvasHelper::cleanup()
{
    canvas.reset();
    // library() returns null once the manager no longer holds the library, which ends the loop.
    while (KvLibrary *library = KvLibraryManager::instance().library(editLibrary))
        library->unref();
}

bool TestKvCanvasHelper::switchEditingOn()
{
    return KvLibraryManager::instance().loadLib(editLibrary) && canvas->enablePicking(true);
}

void TestKvCanvasHelper::startsWithEditingOff()
{
    QVERIFY(!tools.left->isEnabled());
    QVERIFY(!tools.middle->isEnabled());
    QVERIFY(!tools.menu->isEnabled());
    // Only the tracker works while editing is off.
    QVERIFY(tools.tracker->isEnabled());
    QCOMPARE(canvas->canvas()->cursor().shape(), Qt::ArrowCursor);
    for (const KvPicker *picker : {tools.left, tools.middle}) {
        // The click-rectangle machine is the one for style 1, so style 1 is where a new canvas
        // starts.
        QVERIFY(dynamic_cast<const QwtPickerClickRectMachine *>(picker->stateMachine()));
        // The selection needs no modifier key.
        QCOMPARE(picker->mousePattern()[QwtEventPattern::MouseSelect1].modifiers,
                 Qt::KeyboardModifiers(Qt::NoModifier));
    }
    // Switching off what is off is no failure and keeps the arrow.
    QVERIFY(canvas->enablePicking(false));
    QCOMPARE(canvas->canvas()->cursor().shape(), Qt::ArrowCursor);
}

void TestKvCanvasHelper::editingStaysOffWithoutTheLibrary()
{
    // cleanup of the previous test left the library unloaded.
    QVERIFY(!KvLibraryManager::instance().isLoaded(editLibrary));
    // Without the library, switching on reports failure and changes nothing.
    QVERIFY(!canvas->enablePicking(true));
    QVERIFY(!tools.left->isEnabled());
    QVERIFY(!tools.middle->isEnabled());
    QVERIFY(!tools.menu->isEnabled());
    QCOMPARE(canvas->canvas()->cursor().shape(), Qt::ArrowCursor);

    // Nothing is picked, deleted or offered.
    QSignalSpy selected(canvas.get(), &KvCanvas::selected);
    QSignalSpy menu(canvas.get(), &QWidget::customContextMenuRequested);
    // Every style is tried with both buttons, and none may emit a selection.
    for (int style : {0, 1, 2}) {
        canvas->setPickStyle(style);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton})
            select(canvas->canvas(), style, button, {QPoint(50, 60), QPoint(300, 200)});
    }
    // A right click while editing is off must not ask for the menu either.
    KvMouse::click(canvas->canvas(), QPoint(100, 100), Qt::RightButton);
    QVERIFY(selected.isEmpty());
    QVERIFY(menu.isEmpty());
}

void TestKvCanvasHelper::editingFollowsTheLibrary()
{
    QVERIFY(switchEditingOn());
    QVERIFY(tools.left->isEnabled());
    QVERIFY(tools.middle->isEnabled());
    QVERIFY(tools.menu->isEnabled());
    // The cross cursor marks editing as on; the arrow comes back when it is off.
    QCOMPARE(canvas->canvas()->cursor().shape(), Qt::CrossCursor);

    QVERIFY(canvas->enablePicking(false));
    QVERIFY(!tools.left->isEnabled());
    QVERIFY(!tools.middle->isEnabled());
    QVERIFY(!tools.menu->isEnabled());
    QVERIFY(tools.tracker->isEnabled());
    QCOMPARE(canvas->canvas()->cursor().shape(), Qt::ArrowCursor);

    // Once the library is gone, editing cannot be switched on again.
    while (KvLibrary *library = KvLibraryManager::instance().library(editLibrary))
        library->unref();
    // Even with a canvas that was editing before, switching on fails once the library is gone.
    QVERIFY(!canvas->enablePicking(true));
    QVERIFY(!tools.left->isEnabled());
    QCOMPARE(canvas->canvas()->cursor().shape(), Qt::ArrowCursor);
}

void TestKvCanvasHelper::selectionGivesThePolygonOfEachStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QVector<QPoint>>("points");
    QTest::addColumn<QPolygon>("polygon");
    QTest::addColumn<int>("id");

    // The middle point of the drag is expected to leave no trace in the result, which holds only
    // the first and the last point.
    const QVector<QPoint> drag{{40, 50}, {120, 90}, {400, 300}};
    const QVector<QPoint> corners{{60, 400}, {500, 80}};
    const QVector<QPoint> polygon{{30, 40}, {200, 260}, {450, 120}};
    const QPolygon dragged = line(drag.first(), drag.last());
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        const bool left = button == Qt::LeftButton;
        // The id in the selected signal tells the left picker, 0, from the middle one, 1.
        const int id = left ? 0 : 1;
        const char *name = left ? "left" : "middle";
        QTest::addRow("drag line, %s", name) << 0 << button << drag << dragged << id;
        QTest::addRow("click rectangle, %s", name)
            << 1 << button << corners << QPolygon(corners) << id;
        // The machine's four points lose the copy that the ending click added.
        QTest::addRow("polygon, %s", name) << 2 << button << polygon << QPolygon(polygon) << id;
    }
}

void TestKvCanvasHelper::selectionGivesThePolygonOfEachStyle()
{
    QFETCH(int, style);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QVector<QPoint>, points);
    QFETCH(QPolygon, polygon);
    QFETCH(int, id);
    QVERIFY(switchEditingOn());
    canvas->setPickStyle(style);
    QSignalSpy selected(canvas.get(), &KvCanvas::selected);
    QSignalSpy menu(canvas.get(), &QWidget::customContextMenuRequested);
    select(canvas->canvas(), style, button, points);
    QCOMPARE(selected.size(), 1);
    // The first argument of the signal is the polygon and the second is the picker id.
    QCOMPARE(selected.first().at(0).value<QPolygon>(), polygon);
    QCOMPARE(selected.first().at(1).toInt(), id);
    // The right click that ends a polygon belongs to the polygon, not to the menu.
    QVERIFY(menu.isEmpty());
}

void TestKvCanvasHelper::contextMenuIsRequestedOnlyWhileEditing()
{
    QSignalSpy menu(canvas.get(), &QWidget::customContextMenuRequested);
    // With the default policy, Qt does not emit customContextMenuRequested on its own, so any
    // signal seen here comes from the menu picker.
    QCOMPARE(canvas->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCursor::setPos(canvas->canvas()->mapToGlobal(QPoint(7, 9)));
    // The signal should carry the cursor's screen position, read back here, not the point that was
    // clicked.
    const QPoint cursor = QCursor::pos();
    const QPoint clicked(200, 150);

    KvMouse::click(canvas->canvas(), clicked, Qt::RightButton);
    // Editing is off, so the right click asks for nothing.
    QVERIFY(menu.isEmpty());

    QVERIFY(switchEditingOn());
    KvMouse::click(canvas->canvas(), clicked, Qt::RightButton);
    QCOMPARE(menu.size(), 1);
    QCOMPARE(menu.first().first().toPoint(), cursor);

    QVERIFY(canvas->enablePicking(false));
    KvMouse::click(canvas->canvas(), clicked, Qt::RightButton);
    // After editing is switched off, the count stays at one.
    QCOMPARE(menu.size(), 1);
}

void TestKvCanvasHelper::oneSelectionAtATime()
{
    QVERIFY(switchEditingOn());
    QSignalSpy selected(canvas.get(), &KvCanvas::selected);
    QSignalSpy menu(canvas.get(), &QWidget::customContextMenuRequested);
    QWidget *widget = canvas->canvas();

    // A left click in the default style 1 starts a left selection.
    KvMouse::click(widget, QPoint(50, 50));
    QVERIFY(tools.left->isActive());
    // While the left selection runs, a middle click must not start the middle picker and a right
    // click must not ask for the menu.
    KvMouse::click(widget, QPoint(80, 80), Qt::MiddleButton);
    KvMouse::click(widget, QPoint(90, 90), Qt::RightButton);
    QVERIFY(!tools.middle->isActive());
    QVERIFY(menu.isEmpty());
    KvMouse::move(widget, QPoint(300, 200));
    KvMouse::click(widget, QPoint(300, 200));
    QCOMPARE(selected.size(), 1);
    // Only the first and the last left click form the result; the ignored clicks add no points.
    QCOMPARE(selected.first().at(0).value<QPolygon>(), line(QPoint(50, 50), QPoint(300, 200)));
    QCOMPARE(selected.first().at(1).toInt(), 0);

    // The same holds the other way round, and afterwards every tool reacts again.
    KvMouse::click(widget, QPoint(60, 70), Qt::MiddleButton);
    QVERIFY(tools.middle->isActive());
    KvMouse::click(widget, QPoint(90, 90));
    QVERIFY(!tools.left->isActive());
    KvMouse::move(widget, QPoint(400, 100));
    KvMouse::click(widget, QPoint(400, 100), Qt::MiddleButton);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.last().at(0).value<QPolygon>(), line(QPoint(60, 70), QPoint(400, 100)));
    QCOMPARE(selected.last().at(1).toInt(), 1);
    // With no selection running, the right click asks for the menu again.
    KvMouse::click(widget, QPoint(90, 90), Qt::RightButton);
    QCOMPARE(menu.size(), 1);
    // A complete left selection works again after the middle one.
    select(widget, 1, Qt::LeftButton, {QPoint(10, 20), QPoint(30, 40)});
    QCOMPARE(selected.size(), 3);
}

void TestKvCanvasHelper::theCurrentStyleKeepsTheMachines()
{
    QVERIFY(switchEditingOn());
    const QwtPickerMachine *left = tools.left->stateMachine();
    const QwtPickerMachine *middle = tools.middle->stateMachine();
    QSignalSpy selected(canvas.get(), &KvCanvas::selected);

    // A selection in progress survives the current style being set again.
    KvMouse::click(canvas->canvas(), QPoint(50, 50));
    // Setting the style already in use keeps both machines, compared by pointer, and the half-made
    // selection.
    canvas->setPickStyle(1);
    QCOMPARE(tools.left->stateMachine(), left);
    QCOMPARE(tools.middle->stateMachine(), middle);
    QVERIFY(tools.left->isActive());
    KvMouse::move(canvas->canvas(), QPoint(100, 120));
    KvMouse::click(canvas->canvas(), QPoint(100, 120));
    QCOMPARE(selected.size(), 1);

    canvas->setPickStyle(0);
    // A different style replaces the machines of both pickers, here with drag-line machines.
    QVERIFY(dynamic_cast<const QwtPickerDragLineMachine *>(tools.left->stateMachine()));
    QVERIFY(dynamic_cast<const QwtPickerDragLineMachine *>(tools.middle->stateMachine()));
}

void TestKvCanvasHelper::switchingOffEndsASelectionInProgress()
{
    QVERIFY(switchEditingOn());
    QSignalSpy selected(canvas.get(), &KvCanvas::selected);
    QSignalSpy menu(canvas.get(), &QWidget::customContextMenuRequested);
    QWidget *widget = canvas->canvas();

    // Editing ends half-way through a left selection, then comes back.
    KvMouse::click(widget, QPoint(50, 50));
    QVERIFY(tools.left->isActive());
    QVERIFY(canvas->enablePicking(false));
    // Switching off drops the left selection that was in progress.
    QVERIFY(!tools.left->isActive());
    QVERIFY(canvas->enablePicking(true));

    // Once editing is back on, a fresh middle selection completes; the dropped left one does not
    // resume.
    select(widget, 1, Qt::MiddleButton, {QPoint(70, 80), QPoint(200, 210)});
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.last().at(1).toInt(), 1);
    KvMouse::click(widget, QPoint(90, 90), Qt::RightButton);
    QCOMPARE(menu.size(), 1);
    select(widget, 1, Qt::LeftButton, {QPoint(300, 40), QPoint(310, 400)});
    QCOMPARE(selected.size(), 2);
    // The left picker starts anew, and its result holds only the new points.
    QCOMPARE(selected.last().at(0).value<QPolygon>(), line(QPoint(300, 40), QPoint(310, 400)));
}

void TestKvCanvasHelper::clearActionAbortsTheSelection()
{
    QVERIFY(switchEditingOn());
    // Style 2 builds a polygon until a right click, so two clicks leave it open.
    canvas->setPickStyle(2);
    QSignalSpy selected(canvas.get(), &KvCanvas::selected);
    QWidget *widget = canvas->canvas();
    KvMouse::click(widget, QPoint(20, 20));
    KvMouse::move(widget, QPoint(60, 60));
    KvMouse::click(widget, QPoint(60, 60));
    canvas->clearAction();
    // clearAction ends the open selection without emitting it.
    QVERIFY(!tools.left->isActive());
    QVERIFY(selected.isEmpty());

    select(widget, 2, Qt::LeftButton, {QPoint(100, 100), QPoint(150, 300)});
    QCOMPARE(selected.size(), 1);
    // The next polygon holds only its own two points; nothing of the aborted one is kept.
    QCOMPARE(selected.first().at(0).value<QPolygon>(), line(QPoint(100, 100), QPoint(150, 300)));
}

void TestKvCanvasHelper::trackerReportsTheCursorWhileEditingIsOff()
{
    QSignalSpy moved(canvas.get(), &KvCanvas::moved);
    QWidget *widget = canvas->canvas();
    // The cursor enters the canvas first, then one move yields exactly one moved signal.
    KvMouse::enter(widget, QPoint(5, 5));
    KvMouse::move(widget, QPoint(320, 240));
    QCOMPARE(moved.size(), 1);
    // The expected point is the canvas pixel mapped back through the bottom and left scale maps.
    const QPointF expected(canvas->canvasMap(QwtPlot::xBottom).invTransform(320),
                           canvas->canvasMap(QwtPlot::yLeft).invTransform(240));
    QCOMPARE(moved.first().first().toPointF(), expected);
    // The result must fall inside the left axis's 0 to 2000 range, showing that the scales took
    // effect.
    QVERIFY(expected.y() > 0.0 && expected.y() < 2000.0);
}

void TestKvCanvasHelper::destroyingTheCanvasMidSelectionFreesItsTools()
{
    QVERIFY(switchEditingOn());
    // QPointer turns null when its object is deleted, which is how freeing is detected.
    const QPointer<KvPicker> middle = tools.middle;
    const QPointer<KvContextMenuPicker> menu = tools.menu;
    KvMouse::click(canvas->canvas(), QPoint(50, 50));
    QVERIFY(tools.left->isActive());
    // While editing, the middle picker has no QObject parent, so only the canvas itself can delete
    // it.
    QVERIFY(!middle->parent());
    canvas.reset();
    QVERIFY(middle.isNull());
    QVERIFY(menu.isNull());
}

KV_TEST_MAIN(TestKvCanvasHelper)
#include "TestKvCanvasHelper.moc"
