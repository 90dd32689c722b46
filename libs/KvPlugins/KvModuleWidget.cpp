/*
 * Keeps a module's page in step with the project manager. The first projectChanged with a menu
 * fills it with freshly made plugin actions and a separator. Every later signal, and every
 * language change, enables or disables the menu and all its entries. The private part owns the
 * plugin actions through guarded pointers.
 */
#include "KvModuleWidget.h"

#include "KvProjectManager.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

class KvModuleWidgetPrivate
{
public:
    explicit KvModuleWidgetPrivate(KvModuleWidget *owner)
        : owner(owner)
    {
    }

    ~KvModuleWidgetPrivate() { deleteActions(); }

    void deleteActions();
    void rebuildActions();
    void setProjectOpen(bool open);

    KvModuleWidget *owner;
    bool populated = false;
    //! Guarded: the main gadget deletes an action that it no longer lists.
    QList<QPointer<QAction>> actions;
};

void KvModuleWidgetPrivate::deleteActions()
{
    // Deleting a null pointer does nothing, so actions already deleted elsewhere are skipped.
    for (const QPointer<QAction> &action : qAsConst(actions))
        delete action.data();
    actions.clear();
}

void KvModuleWidgetPrivate::rebuildActions()
{
    // A deleted action leaves the menu by itself.
    deleteActions();
    // The page takes ownership of every returned action, even when there is no menu to put it in.
    const QList<QAction *> made = owner->pluginActions();
    QMenu *menu = owner->menu();
    for (QAction *action : made) {
        actions.append(action);
        if (menu)
            menu->addAction(action);
    }
}

void KvModuleWidgetPrivate::setProjectOpen(bool open)
{
    QMenu *menu = owner->menu();
    if (!menu)
        return;
    menu->setEnabled(open);
    // Every entry changes state, including the subclass's own entries and the separator, not only
    // the plugin actions.
    const QList<QAction *> entries = menu->actions();
    for (QAction *action : entries)
        action->setEnabled(open);
}

KvModuleWidget::KvModuleWidget()
    : QMainWindow(nullptr)
    , d(new KvModuleWidgetPrivate(this))
{
    connect(&KvProjectManager::instance(), &KvProjectManager::projectChanged, this,
            &KvModuleWidget::slotProjectChanged);
}

KvModuleWidget::~KvModuleWidget() = default;

void KvModuleWidget::changeLanguage()
{
    d->rebuildActions();
    d->setProjectOpen(KvProjectManager::instance().define().isValid());
}

void KvModuleWidget::slotProjectChanged(const KvProjectDefine &define)
{
    QMenu *menu = this->menu();
    if (!menu)
        return;
    // Only the first call with a menu adds the separator. Later calls, and changeLanguage(), only
    // append actions or change their state.
    if (!d->populated) {
        d->rebuildActions();
        menu->addSeparator();
        d->populated = true;
    }
    d->setProjectOpen(define.isValid());
}
