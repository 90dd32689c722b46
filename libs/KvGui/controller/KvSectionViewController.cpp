/*
 * Runs a section view: a plot canvas with a trace slider row whose range follows the scene's
 * record count and the traces per screen. At construction the three defines are read from their
 * settings nodes and marked unread when a read fails. They are changed through setters that call
 * virtual hooks, and only a display define that was read is stored back. prepare() rescales the
 * axes and refreshSlider() recomputes the slider. The canvas and slider items are lent to the
 * parallel view through the KvPlaneViewController overrides and put back by the restore
 * operations.
 */
#include "KvSectionViewController.h"

#include "ui_KvSectionViewController.h"

#include "KvAuxiliaryFileParser.h"
#include "KvBaseUtil.h"
#include "KvDisplayDefineNode.h"
#include "KvFFIDSpecifier.h"
#include "KvFitDisplayDefineNode.h"
#include "KvLibraryReference.h"
#include "KvProjectManager.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvUserDefineNode.h"
#include "KvViewProperties.h"
#include "KvViewSnapshot.h"

#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QVector3D>

class KvSectionViewControllerPrivate
{
public:
    explicit KvSectionViewControllerPrivate(KvSectionViewController *owner)
        : owner(owner)
        , editingLibrary(QStringLiteral("OryxEdit"))
    {
    }

    KvSectionViewController *owner;
    Ui::KvSectionViewController form;
    KvTraceHeaderDefine traceHeaderDefine;
    KvDisplayDefine displayDefine;
    KvFitDisplayDefine fitDisplayDefine;
    //! Held only when this view took it, so that a view never gives back a reference that
    //! the edit page holds.
    KvLibraryReference editingLibrary;
};

KvSectionViewController::KvSectionViewController()
    : d(new KvSectionViewControllerPrivate(this))
{
    d->form.setupUi(this);
    // Without a valid project and user define, the defaults stay and no unread mark is set.
    if (KvProjectManager::instance().define().isValid() && KvUserDefineNode::instance().isValid()) {
        // Defaults that stand in for a failed read are shown, never stored.
        KvViewProperties::setUnread(this, "DisplayDefine",
                                    !KvDisplayDefineNode().readDefine(d->displayDefine));
        KvViewProperties::setUnread(this, "FitDisplayDefine",
                                    !KvFitDisplayDefineNode().readDefine(d->fitDisplayDefine));
        KvViewProperties::setUnread(this, "TraceHeaderDefine",
                                    !KvTraceHeaderDefineNode().readDefine(d->traceHeaderDefine));
    }
    connect(d->form.traceSlider, &KvTraceSlider::scrollToFFID, this,
            &KvSectionViewController::slotScrollToFFID);
    // Empty range until the scene reports a trace count.
    d->form.traceSlider->setRange(0, 0);
    connect(d->form.plot, &KvCanvas::moved, this, &KvSectionViewController::slotMoved);
    connect(d->form.plot, &QWidget::customContextMenuRequested, this,
            &KvSectionViewController::slotCanvasContextMenuEvent);
}

KvSectionViewController::~KvSectionViewController() = default;

const KvDisplayDefine &KvSectionViewController::displayDefine() const
{
    return d->displayDefine;
}

const KvFitDisplayDefine &KvSectionViewController::fitDisplayDefine() const
{
    return d->fitDisplayDefine;
}

const KvTraceHeaderDefine &KvSectionViewController::traceHeaderDefine() const
{
    return d->traceHeaderDefine;
}

void KvSectionViewController::setDisplayDefine(const KvDisplayDefine &define)
{
    if (define == d->displayDefine)
        return;
    d->displayDefine = define;
    // The axes and the slider are redone before the hook stores the define and passes it to the
    // slider.
    prepare();
    displayDefineChanged();
}

void KvSectionViewController::setFitDisplayDefine(const KvFitDisplayDefine &define)
{
    if (define == d->fitDisplayDefine)
        return;
    d->fitDisplayDefine = define;
    refreshSlider();
    fitDisplayDefineChanged();
}

void KvSectionViewController::setTraceHeaderDefine(const KvTraceHeaderDefine &define)
{
    if (define == d->traceHeaderDefine)
        return;
    d->traceHeaderDefine = define;
    traceHeaderDefineChanged();
}

void KvSectionViewController::captureScreenshot()
{
    KvCanvas *plot = d->form.plot;
    QImage image(plot->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    plot->render(&image);

    KvViewSnapshot::save(this, image);
}

void KvSectionViewController::handleKeyEvent(QKeyEvent *event)
{
    KvTraceSlider *bar = d->form.traceSlider;
    // Wide arithmetic: the counts come from the user's settings and must not overflow.
    const qint64 screen = qint64(d->displayDefine.trace_number_per_screen)
                          - d->displayDefine.overlap_number;
    const auto moveBy = [bar](qint64 step) {
        // The target is bounded to the slider range before the conversion back to int.
        bar->setValue(int(qBound<qint64>(bar->minimum(), bar->value() + step, bar->maximum())));
    };
    switch (event->key()) {
    case Qt::Key_Comma:
        bar->setValue(bar->minimum());
        break;
    case Qt::Key_Period:
        bar->setValue(bar->maximum());
        break;
    case Qt::Key_F2:
        moveBy(screen);
        break;
    case Qt::Key_F3:
        moveBy(-screen);
        break;
    case Qt::Key_F5:
        changeGain(0.1f);
        break;
    case Qt::Key_F6:
        changeGain(-0.1f);
        break;
    default:
        break;
    }
    KvPlaneViewController::handleKeyEvent(event);
}

void KvSectionViewController::changeGain(float step)
{
    KvDisplayDefine define = d->displayDefine;
    // The gain never drops below 0: 0.05 - 0.1 gives 0.
    define.amplitude_gain = qMax(0.0f, define.amplitude_gain + step);
    setDisplayDefine(define);
}

KvCanvas *KvSectionViewController::canvas() const
{
    return d->form.plot;
}

void KvSectionViewController::restoreCanvas()
{
    // Back to row 0, column 0 of the view's own grid.
    d->form.gridLayout->addWidget(d->form.plot, 0, 0, 1, 1);
}

KvTraceSlider *KvSectionViewController::slider() const
{
    return d->form.traceSlider;
}

QList<QWidget *> KvSectionViewController::sliderItems() const
{
    // Left to right; restoreSliderItems() uses this order for the columns.
    return {d->form.toStartBtn, d->form.traceSlider, d->form.toEndBtn};
}

void KvSectionViewController::restoreSliderItems()
{
    const QList<QWidget *> items = sliderItems();
    for (int i = 0; i < items.size(); ++i)
        d->form.sliderGridLayout->addWidget(items.at(i), 0, i, Qt::Alignment());
}

void KvSectionViewController::clear()
{
    prepare();
}

int KvSectionViewController::ffidAt(int ffid) const
{
    const KvAuxiliaryFileParser *parser = auxiliaryFileParser();
    // -1 without an index or first-break file parser.
    return parser ? parser->ffidAt(ffid) : -1;
}

QVector<int> KvSectionViewController::ffids() const
{
    const KvAuxiliaryFileParser *parser = auxiliaryFileParser();
    return parser ? parser->ffids() : QVector<int>();
}

QVector2D KvSectionViewController::ffidRange() const
{
    const KvAuxiliaryFileParser *parser = auxiliaryFileParser();
    return parser ? parser->ffidRange() : QVector2D(0, 0);
}

void KvSectionViewController::displayDefineChanged()
{
    // Defaults that stood in for a failed read never reach the settings node.
    if (!KvViewProperties::isUnread(this, "DisplayDefine"))
        KvDisplayDefineNode().setDefine(d->displayDefine);
    d->form.traceSlider->setDisplayDefine(d->displayDefine);
}

void KvSectionViewController::fitDisplayDefineChanged()
{
}

void KvSectionViewController::traceHeaderDefineChanged()
{
}

void KvSectionViewController::slotMoved(const QPointF &pos)
{
    emit changedCursorPosition(QVector3D(float(pos.x()), float(pos.y()), 0.0f));
}

void KvSectionViewController::on_traceSlider_valueChanged(int)
{
}

void KvSectionViewController::slotCanvasContextMenuEvent(const QPoint &)
{
}

void KvSectionViewController::slotIndexChanged(int)
{
}

void KvSectionViewController::slotTraceCountChanged()
{
    refreshSlider();
}

void KvSectionViewController::slotScrollToFFID()
{
    const QVector<int> list = ffids();
    if (list.isEmpty())
        return;
    // The dialog runs its own event loop, so the view may be gone before the choice is applied.
    const QPointer<KvSectionViewController> self(this);
    KvFFIDSpecifier chooser(list, KvBaseUtil::topWidget());
    // The dialog runs its own event loop, in which the view may be closed.
    if (chooser.exec() != QDialog::Accepted || !self)
        return;
    // An unknown FFID gives -1, which the slider bounds to its minimum.
    d->form.traceSlider->setValue(ffidAt(chooser.selectedFFID()));
}

void KvSectionViewController::on_toStartBtn_clicked()
{
    d->form.traceSlider->setValue(d->form.traceSlider->minimum());
}

void KvSectionViewController::on_toEndBtn_clicked()
{
    d->form.traceSlider->setValue(d->form.traceSlider->maximum());
}

void KvSectionViewController::prepare()
{
    KvCanvas *plot = d->form.plot;
    const KvDisplayDefine &define = d->displayDefine;
    for (int axis : {QwtPlot::xTop, QwtPlot::xBottom})
        plot->setAxisScale(axis, 1.0, define.trace_number_per_screen);
    // The first bound is drawn at the bottom: time grows downwards.
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight})
        plot->setAxisScale(axis, define.end_time, define.start_time, define.timeline_interval);
    plot->replot();
    refreshSlider();
}

void KvSectionViewController::refreshSlider()
{
    KvTraceSlider *bar = d->form.traceSlider;
    const int start = startIdx();
    // Example: 250 records at 100 per screen give a last start of 150; 80 records give 0.
    const int last = qMax(indexCount() - d->displayDefine.trace_number_per_screen, 0);
    // Keeps the range change from emitting valueChanged when it moves the value; the previous
    // blocking state is restored.
    const bool blocked = bar->blockSignals(true);
    bar->setRange(0, last);
    bar->blockSignals(blocked);
    // Not blocked: a changed value moves the subclass's scene.
    bar->setValue(start);
}

bool KvSectionViewController::takeEditingLibrary()
{
    // Taking again while holding takes nothing more.
    return d->editingLibrary.take();
}

void KvSectionViewController::releaseEditingLibrary()
{
    // Gives back only a reference this view took; nothing when none is held.
    d->editingLibrary.release();
}

bool KvSectionViewController::holdsEditingLibrary() const
{
    return d->editingLibrary.isHeld();
}

void KvSectionViewController::changeEvent(QEvent *event)
{
    // The form's texts are translated again before the base class sees the event.
    if (event->type() == QEvent::LanguageChange)
        d->form.retranslateUi(this);
    KvPlaneViewController::changeEvent(event);
}
