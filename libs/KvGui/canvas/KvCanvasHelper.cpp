/*
 * Builds and wires the mouse tools of a canvas: a tracker, a left-button and a middle-button
 * picker, and a context-menu picker, all parented to the plot's canvas widget. Tracker motion and
 * context-menu requests go straight to the canvas's signals. Picker selections come back through
 * slotSelected and slotRSelected and leave as the canvas's selected signal with button 0 or 1.
 * When one selecting tool starts a selection, slotActivated unparents the other two and reparents
 * every parentless tool when it ends. Editing is switched on by resolving a routine from a loaded
 * library by name.
 */
#include "KvCanvasHelper.h"

#include "KvCanvas.h"
#include "KvContextMenuPicker.h"
#include "KvLibraryManager.h"
#include "KvPicker.h"
#include "KvTracker.h"
#include "OryxEdit.h"

#include <QPolygon>

namespace {

// The library and symbol looked up through KvLibraryManager when editing is switched on.
const QString editLibrary = QStringLiteral("OryxEdit");
const QString editSymbol = QStringLiteral("editFirstBreak");

} // namespace

class KvCanvasHelperPrivate
{
public:
    explicit KvCanvasHelperPrivate(KvCanvasHelper *owner)
        : owner(owner)
    {
    }

    // A parentless tool is also no longer deleted with the canvas widget, which the destructor
    // allows for.
    void detach(QwtPicker *first, QwtPicker *second) const
    {
        first->setParent(nullptr);
        second->setParent(nullptr);
    }

    void switchEditingOff()
    {
        // A tool disabled while off the canvas would keep its event filter there, and the
        // others would stay detached; ending every selection first brings all of them home.
        owner->clearAction();
        leftPicker->setEnabled(false);
        middlePicker->setEnabled(false);
        contextMenuPicker->setEnabled(false);
        canvas->canvas()->setCursor(Qt::ArrowCursor);
    }

    void emitSelected(const QPolygon &polygon, int button) const
    {
        QPolygon copy = polygon;
        // The polygon machine appends a point at the click that ends it, a copy of the last.
        if (pickStyle == 2 && !copy.isEmpty())
            copy.removeLast();
        emit canvas->selected(copy, button);
    }

    KvCanvasHelper *owner;
    KvCanvas *canvas = nullptr;
    KvPicker *leftPicker = nullptr;
    KvPicker *middlePicker = nullptr;
    KvTracker *tracker = nullptr;
    KvContextMenuPicker *contextMenuPicker = nullptr;
    // The three selecting tools, which keep out of each other's selections.
    QwtPicker *tools[3] = {};
    // Starts as click rectangle; the constructor passes it to both pickers, and setPickStyle
    // compares against it.
    int pickStyle = 1;
};

KvCanvasHelper::KvCanvasHelper(KvCanvas *canvas, QObject *parent)
    : QObject(parent)
    , d(new KvCanvasHelperPrivate(this))
{
    d->canvas = canvas;
    // With autoReplot off, attaching or detaching items does not redraw by itself; the canvas
    // repaints only when asked.
    canvas->setAutoReplot(false);
    QWidget *canvasWidget = canvas->canvas();
    d->tracker = new KvTracker(canvasWidget);
    d->leftPicker = new KvPicker(canvasWidget, 0);
    d->middlePicker = new KvPicker(canvasWidget, 1);
    d->contextMenuPicker = new KvContextMenuPicker(canvasWidget);
    // The order of the tools array only matters to the detach choices in slotActivated, which name
    // tools directly.
    d->tools[0] = d->leftPicker;
    d->tools[1] = d->middlePicker;
    d->tools[2] = d->contextMenuPicker;

    d->leftPicker->setPickStyle(d->pickStyle);
    d->middlePicker->setPickStyle(d->pickStyle);
    d->leftPicker->setMousePattern(QwtEventPattern::MouseSelect1, Qt::LeftButton, Qt::NoModifier);
    d->middlePicker->setMousePattern(QwtEventPattern::MouseSelect1, Qt::MiddleButton,
                                     Qt::NoModifier);

    connect(d->tracker, qOverload<const QPointF &>(&QwtPlotPicker::moved), canvas,
            &KvCanvas::moved);
    const auto polygonSelected = qOverload<const QPolygon &>(&QwtPicker::selected);
    connect(d->leftPicker, polygonSelected, this, &KvCanvasHelper::slotSelected);
    connect(d->middlePicker, polygonSelected, this, &KvCanvasHelper::slotRSelected);
    // Every selecting tool reports the start (true) and end (false) of its selections to
    // slotActivated.
    for (QwtPicker *tool : d->tools)
        connect(tool, &QwtPicker::activated, this, &KvCanvasHelper::slotActivated);
    connect(d->contextMenuPicker, &KvContextMenuPicker::customContextMenuRequested, canvas,
            &QWidget::customContextMenuRequested);

    // Runs last because it needs all three selecting tools and the canvas widget already set.
    d->switchEditingOff();
}

// The tools belong to the canvas widget; only one taken off it by a selection that never
// ended is still ours to delete.
KvCanvasHelper::~KvCanvasHelper()
{
    for (QwtPicker *tool : d->tools) {
        // A tool without a parent was unparented by a selection that never ended.
        if (!tool->parent())
            delete tool;
    }
}

bool KvCanvasHelper::enableEdit(bool on)
{
    if (!on) {
        d->switchEditingOff();
        return true;
    }
    const auto editFirstBreak = reinterpret_cast<OryxEditFirstBreakFn>(
        KvLibraryManager::instance().resolveLib(editLibrary, editSymbol));
    // On false, the context-menu picker and the cursor keep their current state.
    if (!editFirstBreak || !editFirstBreak(d->leftPicker, d->middlePicker, true))
        return false;
    d->contextMenuPicker->setEnabled(true);
    d->canvas->canvas()->setCursor(Qt::CrossCursor);
    return true;
}

void KvCanvasHelper::setPickStyle(int style)
{
    if (style == d->pickStyle)
        return;
    d->pickStyle = style;
    d->leftPicker->setPickStyle(style);
    d->middlePicker->setPickStyle(style);
}

void KvCanvasHelper::clearAction()
{
    d->leftPicker->clear();
    d->middlePicker->clear();
    d->contextMenuPicker->clear();
}

void KvCanvasHelper::slotActivated(bool on)
{
    if (!on) {
        // Any end of a selection returns every parentless tool, whichever tool ended.
        QWidget *canvasWidget = d->canvas->canvas();
        for (QwtPicker *tool : d->tools) {
            if (!tool->parentWidget())
                tool->setParent(canvasWidget);
        }
        return;
    }
    // The active tool keeps its place, and the other two are unparented: with the left picker
    // active, the context-menu and middle pickers go.
    if (d->leftPicker->isActive())
        d->detach(d->contextMenuPicker, d->middlePicker);
    else if (d->middlePicker->isActive())
        d->detach(d->contextMenuPicker, d->leftPicker);
    else if (d->contextMenuPicker->isActive())
        d->detach(d->leftPicker, d->middlePicker);
}

void KvCanvasHelper::slotSelected(const QPolygon &polygon)
{
    // Acts only when a KvPicker emitted the call; a direct call has no sender and does nothing.
    if (dynamic_cast<KvPicker *>(sender()))
        d->emitSelected(polygon, 0);
}

void KvCanvasHelper::slotRSelected(const QPolygon &polygon)
{
    if (dynamic_cast<KvPicker *>(sender()))
        d->emitSelected(polygon, 1);
}
