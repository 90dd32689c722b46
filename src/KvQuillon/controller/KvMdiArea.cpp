#include "KvMdiArea.h"

#include "KvMultiPlaneViewController.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>

class KvMdiAreaPrivate
{
public:
    //! The sub-windows in stacking order, bottom first, without the shaded, minimised and
    //! hidden ones.
    QList<QMdiSubWindow *> visibleSubWindows() const;
    //! Gives each visible sub-window \a size and puts it beside (\a sideBySide) or below
    //! the one before, by that one's actual size.
    void tile(const QSize &size, bool sideBySide);

    KvMdiArea *q = nullptr;
    //! Guarded: the view may go before the area has heard of it.
    QPointer<KvAbstractViewController> active;
    //! Whether the last announcement named a view; its going is announced once.
    bool announcedView = false;
    QImage logo;
};

QList<QMdiSubWindow *> KvMdiAreaPrivate::visibleSubWindows() const
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : q->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isShaded() && !window->isMinimized() && !window->isHidden())
            windows << window;
    }
    return windows;
}

void KvMdiAreaPrivate::tile(const QSize &size, bool sideBySide)
{
    QPoint position(0, 0);
    for (QMdiSubWindow *window : visibleSubWindows()) {
        window->showNormal();
        window->setGeometry(QRect(QPoint(0, 0), size));
        window->move(position);
        if (sideBySide)
            position.rx() += window->width();
        else
            position.ry() += window->height();
    }
}

KvMdiArea::KvMdiArea(QWidget *parent)
    : QMdiArea(parent)
    , d(new KvMdiAreaPrivate)
{
    d->q = this;
    d->logo.load(QStringLiteral(":/resource/images/Pellow_logo_200x260_trans.png"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QMdiArea::subWindowActivated, this, &KvMdiArea::slotActiveSubWindowChanged);
}

KvMdiArea::~KvMdiArea()
{
    // Nobody hears of views while they go.
    disconnect(this, &QMdiArea::subWindowActivated, this, &KvMdiArea::slotActiveSubWindowChanged);
    const QList<QMdiSubWindow *> windows = subWindowList(QMdiArea::CreationOrder);
    QList<QPointer<QMdiSubWindow>> others;
    for (QMdiSubWindow *window : windows) {
        if (auto *parallel = qobject_cast<KvMultiPlaneViewController *>(window->widget())) {
            // Before its frame: it gives the views back while its frame is still whole.
            delete parallel;
            delete window;
        } else {
            others << window;
        }
    }
    for (const QPointer<QMdiSubWindow> &window : qAsConst(others))
        delete window.data();
}

KvAbstractViewController *KvMdiArea::activeViewController() const
{
    return d->active.data();
}

QSize KvMdiArea::sizeHint() const
{
    return QSize(800, 600);
}

void KvMdiArea::tileHorizontally()
{
    const int count = d->visibleSubWindows().size();
    if (count > 0)
        d->tile(QSize(width() / count, height()), true);
}

void KvMdiArea::tileVertically()
{
    const int count = d->visibleSubWindows().size();
    if (count > 0)
        d->tile(QSize(width(), height() / count), false);
}

void KvMdiArea::slotActiveSubWindowChanged(QMdiSubWindow *)
{
    const QList<QMdiSubWindow *> windows = subWindowList(QMdiArea::StackingOrder);
    KvAbstractViewController *candidate =
        windows.isEmpty() ? nullptr
                          : qobject_cast<KvAbstractViewController *>(windows.last()->widget());
    if (candidate == d->active.data() && (candidate || !d->announcedView))
        return;
    d->active = candidate;
    d->announcedView = candidate != nullptr;
    emit workspaceActivated(candidate);
}

void KvMdiArea::paintEvent(QPaintEvent *event)
{
    QMdiArea::paintEvent(event);
    if (d->logo.isNull())
        return;
    const QPoint centred((width() - d->logo.width()) / 2, (height() - d->logo.height()) / 2);
    QPainter painter(viewport());
    painter.drawImage(viewport()->mapFrom(this, centred), d->logo);
}
