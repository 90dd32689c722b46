#ifndef KVABSTRACTITEMCONTROLLER_H
#define KVABSTRACTITEMCONTROLLER_H

#include "KvBaseGlobal.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QStandardItem>

class KvAbstractItemControllerPrivate;
class KvAbstractItemModel;
class KvAbstractItemView;
struct KvDisplayDefine;
struct KvFitDisplayDefine;

//! Ties a plot item's model to its view. Controllers form a tree of standard items whose
//! rows are the child controllers; a controller owns its model and its child controllers.
//! It keeps the display and first-break display settings, passes changed settings down its
//! tree (children first, then its own hook) and replots when the model's data change.
class KVBASE_EXPORT KvAbstractItemController : public QObject, public QStandardItem
{
    Q_OBJECT

public:
    //! A controller named \a name over \a model, which it takes over; both settings at
    //! their defaults.
    KvAbstractItemController(KvAbstractItemModel *model, const QString &name,
                             QObject *parent = nullptr);
    ~KvAbstractItemController() override;

    //! The view that draws this item; every controller supplies one (or null).
    virtual KvAbstractItemView *itemView() = 0;

    //! Lets the texts of the item follow a changed language; passes it on to the children.
    virtual void refreshTranslation();

    //! Appends \a child as a new row (ignoring null and a child already there) and adds its
    //! view to this controller's view.
    void addChild(KvAbstractItemController *child);

    //! Takes the view of \a child out of this controller's view and removes its row, which
    //! deletes the child. Nothing happens for a controller that is not a child.
    void removeChild(KvAbstractItemController *child);

    //! The child controllers in row order.
    QList<KvAbstractItemController *> childList() const;

    KvAbstractItemModel *itemModel() const;

    const KvDisplayDefine &displayDefine() const;
    const KvFitDisplayDefine &fitDisplayDefine() const;

    //! Stores \a define when it differs from the stored one, passes it to every child, and
    //! then calls displayDefineChanged(); an equal define changes nothing anywhere.
    void setDisplayDefine(const KvDisplayDefine &define);

    //! The same for the first-break display settings, with fitDisplayDefineChanged().
    void setFitDisplayDefine(const KvFitDisplayDefine &define);

protected:
    //! Runs after a changed display define reached this controller and its children;
    //! calls update().
    virtual void displayDefineChanged();

    //! Runs after a changed first-break display define reached this controller and its
    //! children; calls update().
    virtual void fitDisplayDefineChanged();

public slots:
    virtual void timeout();

    //! Replots the plot that shows this controller's view, if it is shown on one.
    virtual void update();

    virtual void slotIndexChanged();

    //! Reacts to modelModified(); does nothing.
    virtual void slotModelModified();

private:
    QScopedPointer<KvAbstractItemControllerPrivate> d;
};

#endif
