/*
 * A horizontal scroll bar whose page and single steps come from a display define, with its own
 * context menu and hover tips. contextMenuEvent runs the menu through chooseEntry, which returns
 * the Entry stored in the chosen action's data. A switch then turns that entry into a slider
 * action, a direct value or the scrollToFFID signal. Hover events set a tip over the two arrow
 * squares at the bar's ends. The define is read once at construction and is replaced only by a
 * different one.
 */
#include "KvTraceSlider.h"

#include "KvDisplayDefine.h"
#include "KvDisplayDefineNode.h"

#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionSlider>

class KvTraceSliderPrivate
{
public:
    explicit KvTraceSliderPrivate(KvTraceSlider *owner)
        : owner(owner)
    {
    }

    KvTraceSlider *owner;
    KvDisplayDefine define;
};

KvTraceSlider::KvTraceSlider(QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
    , d(new KvTraceSliderPrivate(this))
{
    // The step tips follow the pointer over the arrow squares.
    setAttribute(Qt::WA_Hover, true);
    d->define = KvDisplayDefineNode().define();
    applySteps();
}

KvTraceSlider::~KvTraceSlider() = default;

void KvTraceSlider::setDisplayDefine(const KvDisplayDefine &define)
{
    if (define == d->define)
        return;
    d->define = define;
    applySteps();
}

void KvTraceSlider::applySteps()
{
    // Restores the earlier blocking state rather than unblocking, so a caller that had already
    // blocked signals stays blocked.
    const bool blocked = blockSignals(true);
    // A bulk step of screens: 200 traces per screen and a bulk step of 2 give a page step of 400.
    setPageStep(d->define.trace_number_per_screen * d->define.bulk_step);
    setSingleStep(d->define.tuning_step);
    blockSignals(blocked);
}

int KvTraceSlider::pixelPosToRangeValue(int pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    int first = 0;
    int last = 0;
    if (orientation() == Qt::Horizontal) {
        first = groove.x();
        // The handle travels only the groove length minus its own length. Example: groove x
        // 16..215, handle width 40, so the span runs from 16 to 176. Position 96 is halfway,
        // giving 500 on a 0..1000 range.
        last = groove.right() - handle.width() + 1;
        // Right-to-left layouts count from the right end, so the direction flag is flipped.
        if (layoutDirection() == Qt::RightToLeft)
            option.upsideDown = !option.upsideDown;
    } else {
        first = groove.y();
        last = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - first, last - first,
                                           option.upsideDown);
}

void KvTraceSlider::contextMenuEvent(QContextMenuEvent *event)
{
    // No menu at all when the range is empty, as there is nothing to scroll.
    if (maximum() == minimum())
        return;
    if (!style()->styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, this)) {
        // The base QWidget handler ignores the event, so it goes to the parent, and QScrollBar's
        // own menu is skipped too.
        QWidget::contextMenuEvent(event);
        return;
    }

    // The menu is gone before its choice is carried out (the FFID jump opens a dialog).
    const int entry = chooseEntry(event->globalPos());
    const int pos = orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
    switch (entry) {
    case ToHere:
        // Puts the handle's leading edge at the clicked point.
        setValue(pixelPosToRangeValue(pos));
        break;
    case ScreenLeft:
        triggerAction(SliderPageStepSub);
        break;
    case ScreenRight:
        triggerAction(SliderPageStepAdd);
        break;
    case TraceLeft:
        triggerAction(SliderSingleStepSub);
        break;
    case TraceRight:
        triggerAction(SliderSingleStepAdd);
        break;
    case ToFFID:
        // The bar does not move here; the view answers the signal.
        emit scrollToFFID();
        break;
    case ToStart:
        triggerAction(SliderToMinimum);
        break;
    case ToEnd:
        triggerAction(SliderToMaximum);
        break;
    // -1, a dismissed menu, does nothing.
    default:
        break;
    }
}

int KvTraceSlider::chooseEntry(const QPoint &globalPos)
{
    QMenu menu(this);
    const auto add = [&menu](const QString &text, Entry entry) {
        // The entry is kept in the action's data and read back after exec.
        menu.addAction(text)->setData(entry);
    };
    add(tr("To here"), ToHere);
    menu.addSeparator();
    // The labels show the current step sizes, e.g. a bulk step of 2 gives "2-screen left".
    add(tr("%1-screen left").arg(d->define.bulk_step), ScreenLeft);
    add(tr("%1-screen right").arg(d->define.bulk_step), ScreenRight);
    menu.addSeparator();
    add(tr("%1-trace left").arg(d->define.tuning_step), TraceLeft);
    add(tr("%1-trace right").arg(d->define.tuning_step), TraceRight);
    menu.addSeparator();
    add(tr("To specified ffid"), ToFFID);
    menu.addSeparator();
    add(tr("To start"), ToStart);
    add(tr("To end"), ToEnd);
    // exec blocks until the menu closes and returns null when it is dismissed.
    const QAction *chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : -1;
}

bool KvTraceSlider::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        // The tip is recomputed on each hover event before the base handles it, so it follows the
        // pointer; an empty tip shows nothing.
        setToolTip(hoverTip(static_cast<QHoverEvent *>(event)->pos()));
        break;
    default:
        break;
    }
    return QScrollBar::event(event);
}

QString KvTraceSlider::hoverTip(const QPoint &pos) const
{
    if (maximum() == minimum())
        return QString();
    // Each arrow square is taken as height by height at an end of the bar: a 400×16 bar has
    // squares at x 0..15 and x 384..399.
    const int side = height();
    if (QRect(0, 0, side, side).contains(pos))
        return tr("%1-trace left").arg(d->define.tuning_step);
    if (QRect(width() - side, 0, side, side).contains(pos))
        return tr("%1-trace right").arg(d->define.tuning_step);
    return QString();
}
