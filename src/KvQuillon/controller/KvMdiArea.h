#ifndef KVMDIAREA_H
#define KVMDIAREA_H

#include "KvQuillonGlobal.h"

#include <QMdiArea>
#include <QScopedPointer>

class KvAbstractViewController;
class KvMdiAreaPrivate;

//! The main window's work area: its sub-windows hold the views. It tells which view is on
//! top, tiles the visible sub-windows side by side or one above the other, paints the logo
//! in the middle of its background, and deletes its sub-windows itself when it goes,
//! parallel views first, since they show the canvases of the others. GUI thread only.
class KVQUILLON_EXPORT KvMdiArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit KvMdiArea(QWidget *parent = nullptr);
    ~KvMdiArea() override;

    //! The view of the top sub-window as last announced; null when there is none.
    KvAbstractViewController *activeViewController() const;

    QSize sizeHint() const override;

signals:
    //! The view of the top sub-window changed; null when no sub-window is left or the top
    //! one holds no view.
    void workspaceActivated(KvAbstractViewController *controller);

public slots:
    //! The visible sub-windows side by side, each the area's width divided by their number.
    void tileHorizontally();
    //! The visible sub-windows one above the other.
    void tileVertically();
    //! Finds the view on top again; \a window is not used.
    void slotActiveSubWindowChanged(QMdiSubWindow *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QScopedPointer<KvMdiAreaPrivate> d;
};

#endif
