/*
 * A curve with a list of child views it does not own. Attaching, detaching and visibility changes
 * apply to the curve itself and then recursively to each child, so a whole tree follows its root.
 * addChild brings a new child in line with the parent's current plot and visibility; removeChild
 * only drops it from the list.
 */
#include "KvAbstractItemView.h"

class KvAbstractItemViewPrivate
{
public:
    KvAbstractItemViewPrivate(KvAbstractItemView *owner, const QString &name)
        : owner(owner)
        , name(name)
    {
    }

    KvAbstractItemView *owner;
    QList<KvAbstractItemView *> children;
    QString name;
};

KvAbstractItemView::KvAbstractItemView(const QString &name)
    : d(new KvAbstractItemViewPrivate(this, name))
{
}

KvAbstractItemView::~KvAbstractItemView() = default;

const QString &KvAbstractItemView::name() const
{
    return d->name;
}

void KvAbstractItemView::setName(const QString &name)
{
    d->name = name;
}

const QList<KvAbstractItemView *> &KvAbstractItemView::childList() const
{
    return d->children;
}

void KvAbstractItemView::addChild(KvAbstractItemView *child)
{
    if (!child || d->children.contains(child))
        return;
    d->children.append(child);
    // plot() is null while this view is detached; the child is then left where it is.
    if (QwtPlot *current = plot())
        child->attach(current);
    // Visibility is copied whether or not a plot was joined.
    child->setVisible(isVisible());
}

void KvAbstractItemView::removeChild(KvAbstractItemView *child)
{
    // The child's plot and visibility are left as they are.
    if (child)
        d->children.removeAll(child);
}

void KvAbstractItemView::attach(QwtPlot *plot)
{
    QwtPlotItem::attach(plot);
    for (KvAbstractItemView *child : qAsConst(d->children))
        child->attach(plot);
    // The hook runs after the children's own attach calls, and so after their hooks.
    processAttached();
}

void KvAbstractItemView::detach()
{
    // Children are detached before this view.
    for (KvAbstractItemView *child : qAsConst(d->children))
        child->detach();
    QwtPlotItem::detach();
}

void KvAbstractItemView::setVisible(bool visible)
{
    QwtPlotCurve::setVisible(visible);
    for (KvAbstractItemView *child : qAsConst(d->children))
        child->setVisible(visible);
}

void KvAbstractItemView::processAttached()
{
}
