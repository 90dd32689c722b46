/*
 * Controller base that owns a plot item's model and keeps its display and first-break display
 * settings. The constructor connects the model's dataChanged to update(), which replots, and
 * modelModified to an overridable hook. The setters pass settings down through childList() before
 * running each controller's hook. addChild and removeChild keep the standard-item rows and the
 * view's child list in step.
 */
#include "KvAbstractItemController.h"

#include "KvAbstractItemModel.h"
#include "KvAbstractItemView.h"
#include "KvDisplayDefine.h"
#include "KvFitDisplayDefine.h"

#include <qwt_plot.h>

class KvAbstractItemControllerPrivate
{
public:
    KvAbstractItemControllerPrivate(KvAbstractItemController *owner, KvAbstractItemModel *model)
        : owner(owner)
        , model(model)
    {
    }

    KvAbstractItemController *owner;
    KvAbstractItemModel *model;
    KvDisplayDefine displayDefine;
    KvFitDisplayDefine fitDisplayDefine;
};

KvAbstractItemController::KvAbstractItemController(KvAbstractItemModel *model,
                                                   const QString &name, QObject *parent)
    : QObject(parent)
    , QStandardItem(name)
    , d(new KvAbstractItemControllerPrivate(this, model))
{
    // A null model is allowed; nothing is connected and itemModel() returns null.
    if (model) {
        connect(model, &KvAbstractItemModel::dataChanged, this, &KvAbstractItemController::update);
        connect(model, &KvAbstractItemModel::modelModified, this,
                &KvAbstractItemController::slotModelModified);
    }
}

KvAbstractItemController::~KvAbstractItemController()
{
    // The controller owns the model, so a model handed to two controllers, or deleted elsewhere,
    // is deleted twice.
    delete d->model;
}

void KvAbstractItemController::refreshTranslation()
{
    // Depth-first, so every descendant is refreshed.
    for (KvAbstractItemController *child : childList())
        child->refreshTranslation();
}

void KvAbstractItemController::addChild(KvAbstractItemController *child)
{
    if (!child || childList().contains(child))
        return;
    appendRow(child);
    // An item that belongs to another parent is refused by the item tree; its view stays
    // where it is too.
    if (child->QStandardItem::parent() != this)
        return;
    // itemView() may be null here, and the child's view may be null too, which the view's addChild
    // ignores.
    if (KvAbstractItemView *view = itemView())
        view->addChild(child->itemView());
}

void KvAbstractItemController::removeChild(KvAbstractItemController *child)
{
    if (!child || !childList().contains(child))
        return;
    // The view goes first because removeRow deletes the child, after which its itemView() can no
    // longer be asked.
    if (KvAbstractItemView *view = itemView())
        view->removeChild(child->itemView());
    // The child's own row, which is its place among the controllers only when every row
    // holds one.
    removeRow(child->QStandardItem::row());
}

QList<KvAbstractItemController *> KvAbstractItemController::childList() const
{
    QList<KvAbstractItemController *> children;
    // Only column 0 is looked at, and rows holding items that are not controllers are skipped.
    for (int row = 0; row < rowCount(); ++row) {
        if (auto *controller = dynamic_cast<KvAbstractItemController *>(child(row, 0)))
            children.append(controller);
    }
    return children;
}

KvAbstractItemModel *KvAbstractItemController::itemModel() const
{
    return d->model;
}

const KvDisplayDefine &KvAbstractItemController::displayDefine() const
{
    return d->displayDefine;
}

const KvFitDisplayDefine &KvAbstractItemController::fitDisplayDefine() const
{
    return d->fitDisplayDefine;
}

void KvAbstractItemController::setDisplayDefine(const KvDisplayDefine &define)
{
    // The early return also stops the walk: when this controller already holds the define,
    // children holding a different one are not reached.
    if (define == d->displayDefine)
        return;
    d->displayDefine = define;
    for (KvAbstractItemController *child : childList())
        child->setDisplayDefine(define);
    // The hook runs after the whole subtree has the new settings.
    displayDefineChanged();
}

void KvAbstractItemController::setFitDisplayDefine(const KvFitDisplayDefine &define)
{
    if (define == d->fitDisplayDefine)
        return;
    d->fitDisplayDefine = define;
    for (KvAbstractItemController *child : childList())
        child->setFitDisplayDefine(define);
    fitDisplayDefineChanged();
}

void KvAbstractItemController::displayDefineChanged()
{
    update();
}

void KvAbstractItemController::fitDisplayDefineChanged()
{
    update();
}

void KvAbstractItemController::timeout()
{
}

void KvAbstractItemController::update()
{
    // Nothing is replotted while there is no view or the view is not attached to a plot.
    KvAbstractItemView *view = itemView();
    if (view && view->plot())
        view->plot()->replot();
}

void KvAbstractItemController::slotIndexChanged()
{
    update();
}

void KvAbstractItemController::slotModelModified()
{
}
