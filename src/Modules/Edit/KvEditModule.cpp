/*
 * An edit module that makes its page at construction and answers each request for the menu,
 * tool-bar gadget or widget through that page.
 */
#include "KvEditModule.h"

#include "KvEditGadget.h"
#include "KvEditWidget.h"

#include <QPointer>

class KvEditModulePrivate
{
public:
    explicit KvEditModulePrivate(KvEditModule *owner)
        : owner(owner)
        , page(new KvEditWidget)
    {
    }

    KvEditModule *owner;
    // Becomes null if the page is destroyed elsewhere, which is why each accessor checks it first
    // and then gives null or does nothing.
    QPointer<KvEditWidget> page;
};

KvEditModule::KvEditModule()
    : d(new KvEditModulePrivate(this))
{
}

KvEditModule::~KvEditModule() = default;

QString KvEditModule::name() const
{
    return tr("Edit");
}

int KvEditModule::moduleID() const
{
    return 3;
}

QMenu *KvEditModule::menu() const
{
    return d->page ? d->page->menu() : nullptr;
}

void KvEditModule::detachToolBarGadget() const
{
    if (d->page)
        d->page->detachGadget();
}

QWidget *KvEditModule::toolBarGadget() const
{
    return d->page ? d->page->gadget() : nullptr;
}

KvModuleWidget *KvEditModule::widget() const
{
    return d->page;
}
