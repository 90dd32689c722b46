/*
 * Shows the canvases of several plane views stacked in one grid and steers them all from one
 * shared trace slider. The private part keeps one Borrowed entry per view, in display order.
 * borrow() moves a view's canvas into the canvas layout. attach() lends the first free slider row
 * and links every other view's slider to it. detach() and viewDestroyed() undo this when a view
 * leaves or is destroyed. The three defines are kept here once and copied into each view through
 * KvViewProperties.
 */
#include "KvMultiPlaneViewController.h"

#include "ui_KvMultiPlaneViewController.h"

#include "KvBaseDelegateJob.h"
#include "KvCanvas.h"
#include "KvTraceSlider.h"
#include "KvViewProperties.h"
#include "KvViewSnapshot.h"

#include <QImage>
#include <QKeyEvent>
#include <QPointer>

namespace {

// Property names under which the shared defines are read from and written into the views; the
// section view marks the same names as unread.
const char DisplayProperty[] = "DisplayDefine";
const char FitDisplayProperty[] = "FitDisplayDefine";
const char TraceHeaderProperty[] = "TraceHeaderDefine";

//! A view shown here and what it lent. The key only tells the view again once it is gone;
//! it is never used as a pointer.
struct Borrowed
{
    const QObject *key = nullptr;
    // Turns null once the view is gone, which is why views() filters on it and why the address is
    // kept separately in key.
    QPointer<KvPlaneViewController> view;
    QPointer<KvCanvas> canvas;
    //! The slider row, while this view lends it.
    QList<QPointer<QWidget>> sliderItems;
    // True on the one entry whose slider row sits in sliderLayout; attach() lends a row only while
    // that layout is empty, so at most one entry has it.
    bool ownsSlider = false;
    // Kept so that detach() can cut it: a view given back and destroyed later must not reach
    // viewDestroyed().
    QMetaObject::Connection destroyedConnection;
};

} // namespace

// State behind the parallel view. After setUsedViewControllers() the order of used is the
// top-to-bottom order of the canvases.
class KvMultiPlaneViewControllerPrivate
{
public:
    explicit KvMultiPlaneViewControllerPrivate(KvMultiPlaneViewController *owner)
        : owner(owner)
    {
    }

    // Compares addresses only, so it still finds the entry of a view that is being destroyed; -1
    // when absent.
    int indexOf(const QObject *view) const;
    //! The live views, top first.
    QList<KvPlaneViewController *> views() const;
    // The view must not be in used yet; callers check indexOf() first.
    void borrow(KvPlaneViewController *view);
    //! Lends the slider row of the view at \a index when no view lends one, and makes the
    //! other views follow the shared slider. True when the view became the slider's owner.
    bool attach(int index);
    // \a view must still be alive, since its slider and restore operations are called.
    void detach(KvPlaneViewController *view);
    // \a view is only an address here; nothing is called on it.
    void viewDestroyed(QObject *view);
    void followSharedSlider(KvTraceSlider *slider);
    //! The shared defines into \a view, which keeps its polarity.
    void writeDefines(KvPlaneViewController *view);
    void writeDisplayDefine(KvPlaneViewController *view);
    // Needs a shared slider; handleKeyEvent() returns early without one.
    void moveSharedSlider(qint64 step);

    KvMultiPlaneViewController *owner;
    Ui::KvMultiPlaneViewController form;
    // Slider of the entry with ownsSlider; null while no view lends its row.
    QPointer<KvTraceSlider> sharedSlider;
    QList<Borrowed> used;
    // The shared defines, taken from the view that becomes slider owner in attach(), or set
    // through the public setters.
    KvTraceHeaderDefine traceHeaderDefine;
    KvDisplayDefine displayDefine;
    KvFitDisplayDefine fitDisplayDefine;
    //! While the parallel view goes, nothing is lent to it any more.
    bool closing = false;
};

int KvMultiPlaneViewControllerPrivate::indexOf(const QObject *view) const
{
    for (int i = 0; i < used.size(); ++i) {
        if (used.at(i).key == view)
            return i;
    }
    return -1;
}

QList<KvPlaneViewController *> KvMultiPlaneViewControllerPrivate::views() const
{
    QList<KvPlaneViewController *> list;
    for (const Borrowed &entry : used) {
        if (entry.view)
            list << entry.view.data();
    }
    return list;
}

void KvMultiPlaneViewControllerPrivate::borrow(KvPlaneViewController *view)
{
    Borrowed entry;
    entry.key = view;
    entry.view = view;
    entry.canvas = view->canvas();
    QString title;
    // Title example: FBFile "a" and SegyFile "b" give "a | b"; without FBFile only "b".
    if (KvViewProperties::has(view, "FBFile"))
        title = view->property("FBFile").toString() + QStringLiteral(" | ");
    title += view->property("SegyFile").toString();
    // The view may be destroyed at any time, by its job in the task monitor among others.
    entry.destroyedConnection = QObject::connect(view, &QObject::destroyed, owner,
                                                 [this](QObject *gone) { viewDestroyed(gone); });
    // Appended before attach(), which finds the entry by index: size() - 1 is this one.
    used.append(entry);
    if (entry.canvas) {
        entry.canvas->setAxisTitle(QwtPlot::xTop, title);
        // Goes into the row after the ones already in the grid.
        form.canvasLayout->addWidget(entry.canvas, form.canvasLayout->rowCount(), 0);
    }
    // A new slider owner gave its defines to the parallel view, so nothing is written back; any
    // other view receives the shared ones.
    if (!attach(used.size() - 1))
        writeDefines(view);
    // The view's own frame stays hidden while its canvas is shown here; detach() shows it again.
    if (QWidget *frame = view->parentWidget())
        frame->hide();
    // Switched off while borrowed and switched on again in detach().
    if (KvAbstractJob *job = view->delegateJob())
        job->setEnabled(false);
}

bool KvMultiPlaneViewControllerPrivate::attach(int index)
{
    bool becameOwner = false;
    Borrowed &entry = used[index];
    // An empty slider layout means no view lends its row; a destroyed view cannot lend.
    if (form.sliderLayout->count() == 0 && entry.view) {
        KvPlaneViewController *view = entry.view;
        sharedSlider = view->slider();
        const QList<QWidget *> items = view->sliderItems();
        for (int i = 0; i < items.size(); ++i) {
            // A null item leaves its column empty: items {a, null, c} go to columns 0 and 2.
            if (!items.at(i))
                continue;
            form.sliderLayout->addWidget(items.at(i), 0, i);
            entry.sliderItems << items.at(i);
        }
        entry.ownsSlider = true;
        // A define taken from the view keeps its mark: one read in vain is stored by no one.
        for (const char *name : {DisplayProperty, FitDisplayProperty, TraceHeaderProperty}) {
            if (KvViewProperties::has(view, name))
                KvViewProperties::setUnread(owner, name, KvViewProperties::isUnread(view, name));
        }
        if (KvViewProperties::has(view, DisplayProperty))
            displayDefine = KvViewProperties::read<KvDisplayDefine>(view, DisplayProperty);
        if (KvViewProperties::has(view, FitDisplayProperty)) {
            fitDisplayDefine = KvViewProperties::read<KvFitDisplayDefine>(view, FitDisplayProperty);
            // The selection flag is cleared in both the stored copy and the view, as
            // setFitDisplayDefine() also does.
            fitDisplayDefine.errorfb_selection = false;
            KvViewProperties::write(view, FitDisplayProperty, fitDisplayDefine);
        }
        if (KvViewProperties::has(view, TraceHeaderProperty)) {
            traceHeaderDefine =
                KvViewProperties::read<KvTraceHeaderDefine>(view, TraceHeaderProperty);
        }
        becameOwner = true;
    }
    // Every live view is linked again; followSharedSlider() skips the shared slider itself, and
    // Qt::UniqueConnection keeps a repeated attach() from doubling a link.
    for (KvPlaneViewController *view : views())
        followSharedSlider(view->slider());
    return becameOwner;
}

void KvMultiPlaneViewControllerPrivate::followSharedSlider(KvTraceSlider *slider)
{
    if (!sharedSlider || !slider || slider == sharedSlider)
        return;
    QObject::connect(sharedSlider.data(), &QAbstractSlider::valueChanged, slider,
                     &QAbstractSlider::setValue, Qt::UniqueConnection);
    // Brings the follower to the shared position at once instead of waiting for the next change.
    slider->setValue(sharedSlider->value());
}

void KvMultiPlaneViewControllerPrivate::detach(KvPlaneViewController *view)
{
    const int index = indexOf(view);
    if (index < 0)
        return;
    // Taken out of used first, so that views() below no longer contains the leaving view.
    const Borrowed entry = used.takeAt(index);
    QObject::disconnect(entry.destroyedConnection);
    if (entry.canvas)
        form.canvasLayout->removeWidget(entry.canvas);
    KvTraceSlider *slider = view->slider();
    // The slider owner leaves: every follower is cut loose, its row leaves the layout and no
    // slider is shared until attach(0) picks a new owner.
    if (entry.ownsSlider) {
        for (KvPlaneViewController *other : views()) {
            if (sharedSlider && other->slider() && other->slider() != sharedSlider)
                QObject::disconnect(sharedSlider.data(), nullptr, other->slider(), nullptr);
        }
        for (const QPointer<QWidget> &item : entry.sliderItems) {
            if (item)
                form.sliderLayout->removeWidget(item);
        }
        sharedSlider = nullptr;
    } else if (sharedSlider && slider) {
        // A follower leaves: only its own link to the shared slider is cut.
        QObject::disconnect(sharedSlider.data(), nullptr, slider, nullptr);
    }
    if (entry.canvas)
        entry.canvas->setAxisTitle(QwtPlot::xTop, QString());
    // The widgets go back into the view's own layouts, which take them out of the layouts here.
    view->restoreCanvas();
    view->restoreSliderItems();
    if (KvAbstractJob *job = view->delegateJob())
        job->setEnabled(true);
    if (QWidget *frame = view->parentWidget())
        frame->show();
    // While closing, every view leaves in turn, so nothing is re-lent. Otherwise the first
    // remaining view lends its row, and its defines become the shared ones.
    if (!used.isEmpty() && !closing)
        attach(0);
}

void KvMultiPlaneViewControllerPrivate::viewDestroyed(QObject *view)
{
    const int index = indexOf(view);
    if (index < 0)
        return;
    const Borrowed entry = used.takeAt(index);
    // What the view lent has no home to go back to.
    const auto discard = [](QLayout *layout, QWidget *widget) {
        layout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    };
    if (entry.canvas)
        discard(form.canvasLayout, entry.canvas);
    // A follower's slider stayed with the view and is destroyed with it, which ends its link to
    // the shared slider.
    if (!entry.ownsSlider)
        return;
    // Drops every valueChanged link of the shared slider, that is, all followers, before its row
    // is deleted.
    if (sharedSlider)
        QObject::disconnect(sharedSlider.data(), &QAbstractSlider::valueChanged, nullptr, nullptr);
    for (const QPointer<QWidget> &item : entry.sliderItems) {
        if (item)
            discard(form.sliderLayout, item);
    }
    sharedSlider = nullptr;
    if (!used.isEmpty())
        attach(0);
}

void KvMultiPlaneViewControllerPrivate::writeDefines(KvPlaneViewController *view)
{
    writeDisplayDefine(view);
    if (KvViewProperties::has(view, FitDisplayProperty))
        KvViewProperties::write(view, FitDisplayProperty, fitDisplayDefine);
    if (KvViewProperties::has(view, TraceHeaderProperty))
        KvViewProperties::write(view, TraceHeaderProperty, traceHeaderDefine);
}

void KvMultiPlaneViewControllerPrivate::writeDisplayDefine(KvPlaneViewController *view)
{
    if (!KvViewProperties::has(view, DisplayProperty))
        return;
    // Example: the shared define has negative_polarity false and the view's has true; the view
    // gets every shared value but keeps true.
    KvDisplayDefine define = displayDefine;
    define.negative_polarity =
        KvViewProperties::read<KvDisplayDefine>(view, DisplayProperty).negative_polarity;
    KvViewProperties::write(view, DisplayProperty, define);
}

void KvMultiPlaneViewControllerPrivate::moveSharedSlider(qint64 step)
{
    // Wide arithmetic: the count comes from the user's settings and must not overflow.
    const qint64 value = qBound<qint64>(sharedSlider->minimum(), sharedSlider->value() + step,
                                        sharedSlider->maximum());
    // The value lies between the slider's int minimum and maximum, so the conversion keeps it
    // unchanged.
    sharedSlider->setValue(int(value));
}

KvMultiPlaneViewController::KvMultiPlaneViewController()
    : d(new KvMultiPlaneViewControllerPrivate(this))
{
    d->form.setupUi(this);
    // Nothing is set when the delegate job is not a KvBaseDelegateJob.
    if (auto *job = qobject_cast<KvBaseDelegateJob *>(delegateJob())) {
        job->setTaskName(description());
        job->setMultiply(true);
    }
}

KvMultiPlaneViewController::~KvMultiPlaneViewController()
{
    // Goes through the setter, so the error-only flags are cleared too and nothing is written when
    // the define is unchanged.
    KvFitDisplayDefine define = d->fitDisplayDefine;
    define.pick_editable = false;
    setFitDisplayDefine(define);
    // Set before the loop so that detach() does not pass the slider row on to the remaining views.
    d->closing = true;
    // views() returns a copy, so detach() removing entries from used does not disturb the loop.
    for (KvPlaneViewController *view : d->views())
        d->detach(view);
}

QString KvMultiPlaneViewController::description() const
{
    return tr("Parallel View");
}

void KvMultiPlaneViewController::setUsedViewControllers(const QList<KvPlaneViewController *> &views)
{
    // Keeps the first appearance of each view, in the given order.
    QList<KvPlaneViewController *> wanted;
    for (KvPlaneViewController *view : views) {
        if (view && view != this && !wanted.contains(view))
            wanted << view;
    }
    for (KvPlaneViewController *view : qAsConst(wanted)) {
        if (d->indexOf(view) < 0)
            d->borrow(view);
    }
    // A detached slider owner hands the row to the first remaining entry through attach(0).
    for (KvPlaneViewController *view : d->views()) {
        if (!wanted.contains(view))
            d->detach(view);
    }
    // Rebuilds used in the order of wanted; every wanted view has an entry after the borrow loop.
    QList<Borrowed> ordered;
    for (KvPlaneViewController *view : qAsConst(wanted)) {
        const int index = d->indexOf(view);
        if (index >= 0)
            ordered << d->used.at(index);
    }
    d->used = ordered;
    // Puts each canvas at row i, so that the grid follows the new order.
    for (int i = 0; i < d->used.size(); ++i) {
        if (KvCanvas *canvas = d->used.at(i).canvas)
            d->form.canvasLayout->addWidget(canvas, i, 0);
    }
    if (d->sharedSlider)
        d->sharedSlider->setValue(0);
}

QList<KvPlaneViewController *> KvMultiPlaneViewController::usedViewControllers() const
{
    return d->views();
}

int KvMultiPlaneViewController::compareType() const
{
    const QList<KvPlaneViewController *> views = d->views();
    if (views.isEmpty())
        return 0;
    for (const KvPlaneViewController *view : views) {
        if (view->editable())
            return 2;
    }
    return 1;
}

const KvDisplayDefine &KvMultiPlaneViewController::displayDefine() const
{
    return d->displayDefine;
}

const KvFitDisplayDefine &KvMultiPlaneViewController::fitDisplayDefine() const
{
    return d->fitDisplayDefine;
}

const KvTraceHeaderDefine &KvMultiPlaneViewController::traceHeaderDefine() const
{
    return d->traceHeaderDefine;
}

void KvMultiPlaneViewController::setDisplayDefine(const KvDisplayDefine &define)
{
    if (define == d->displayDefine)
        return;
    d->displayDefine = define;
    for (KvPlaneViewController *view : d->views())
        d->writeDisplayDefine(view);
}

void KvMultiPlaneViewController::setFitDisplayDefine(const KvFitDisplayDefine &define)
{
    if (define == d->fitDisplayDefine)
        return;
    d->fitDisplayDefine = define;
    // Cleared after storing, so a later define with these flags set compares unequal and is
    // written again.
    d->fitDisplayDefine.edit_errorfb_only = false;
    d->fitDisplayDefine.errorfb_selection = false;
    for (KvPlaneViewController *view : d->views()) {
        if (KvViewProperties::has(view, FitDisplayProperty))
            KvViewProperties::write(view, FitDisplayProperty, d->fitDisplayDefine);
    }
}

void KvMultiPlaneViewController::setTraceHeaderDefine(const KvTraceHeaderDefine &define)
{
    if (define == d->traceHeaderDefine)
        return;
    d->traceHeaderDefine = define;
    for (KvPlaneViewController *view : d->views()) {
        if (KvViewProperties::has(view, TraceHeaderProperty))
            KvViewProperties::write(view, TraceHeaderProperty, d->traceHeaderDefine);
    }
}

void KvMultiPlaneViewController::captureScreenshot()
{
    // Example: a 600-pixel-high view with a 30-pixel slider layout gives a 570-pixel image of the
    // top part; a taller slider layout gives an image of height 0.
    const int sliderRow = d->form.sliderLayout->contentsRect().height();
    const QSize size(width(), qMax(0, height() - sliderRow));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    render(&image, QPoint(), QRegion(QRect(QPoint(), size)));
    KvViewSnapshot::save(this, image);
}

void KvMultiPlaneViewController::handleKeyEvent(QKeyEvent *event)
{
    // Without a shared slider, even the base handler is skipped.
    if (!d->sharedSlider)
        return;
    KvTraceSlider *bar = d->sharedSlider;
    // A whole screen, without subtracting the overlap as the section view does.
    const int screen = d->displayDefine.trace_number_per_screen;
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Comma:
        bar->setValue(bar->minimum());
        break;
    case Qt::Key_Period:
        bar->setValue(bar->maximum());
        break;
    case Qt::Key_4:
        if (!control)
            break;
        for (KvPlaneViewController *view : d->views()) {
            if (KvViewProperties::has(view, "FBVisible")) {
                KvViewProperties::writeValue(view, "FBVisible",
                                             !view->property("FBVisible").toBool());
            }
        }
        break;
    case Qt::Key_F2:
        d->moveSharedSlider(screen);
        break;
    case Qt::Key_F3:
        // Widened before the negation, as in moveSharedSlider().
        d->moveSharedSlider(-qint64(screen));
        break;
    case Qt::Key_F5:
    case Qt::Key_F6: {
        KvDisplayDefine define = d->displayDefine;
        const float step = event->key() == Qt::Key_F5 ? 0.1f : -0.1f;
        // Example: a gain of 0.05 with F6 gives max(0, -0.05) = 0.
        define.amplitude_gain = qMax(0.0f, define.amplitude_gain + step);
        setDisplayDefine(define);
        break;
    }
    default:
        break;
    }
    // The base handler sees every key, including those handled above.
    KvPlaneViewController::handleKeyEvent(event);
}
