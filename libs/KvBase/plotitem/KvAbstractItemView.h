#ifndef KVABSTRACTITEMVIEW_H
#define KVABSTRACTITEMVIEW_H

#include "KvBaseGlobal.h"

#include <QList>
#include <QScopedPointer>

#include <qwt_plot_curve.h>

class KvAbstractItemViewPrivate;

//! The curve that draws a plot item. Views form a tree: child views follow their parent
//! when it is attached to a plot, detached, shown or hidden. A view does not own its
//! children; destroying it leaves them as they are.
class KVBASE_EXPORT KvAbstractItemView : public QwtPlotCurve
{
public:
    //! An untitled curve named \a name, without children.
    explicit KvAbstractItemView(const QString &name = QStringLiteral("itemView"));
    ~KvAbstractItemView() override;

    const QString &name() const;
    void setName(const QString &name);

    const QList<KvAbstractItemView *> &childList() const;

    //! Appends \a child (ignoring null and a child already in the list). The child joins
    //! this view's plot, with its whole subtree, when this view is attached to one, and
    //! takes this view's visibility.
    void addChild(KvAbstractItemView *child);

    //! Takes \a child out of the list; it stays attached and keeps its visibility.
    void removeChild(KvAbstractItemView *child);

    //! Attaches this view, then each child view (with its subtree) to \a plot; then calls
    //! processAttached(), so that every view's hook runs after those of its descendants.
    void attach(QwtPlot *plot);

    //! Detaches the child views (with their subtrees), then this view.
    void detach();

    //! Shows or hides this view and all its descendants.
    void setVisible(bool visible) override;

protected:
    //! Runs after this view and its descendants were attached to a plot; does nothing.
    virtual void processAttached();

private:
    QScopedPointer<KvAbstractItemViewPrivate> d;
};

#endif
