/*
 * Gives the module host the SEG-Y page: the module owns one parentless KvSegyWidget and hands out
 * its menu and widget. A QPointer tracks the page, so a page deleted elsewhere leaves no menu
 * rather than a dangling one.
 */
#include "KvSegyModule.h"

#include "KvSegyWidget.h"

#include <QCoreApplication>
#include <QPointer>

class KvSegyModulePrivate
{
public:
    explicit KvSegyModulePrivate(KvSegyModule *owner)
        : owner(owner)
        , page(new KvSegyWidget)
    {
    }

    KvSegyModule *owner;
    QPointer<KvSegyWidget> page;
};

KvSegyModule::KvSegyModule()
    : d(new KvSegyModulePrivate(this))
{
}

KvSegyModule::~KvSegyModule()
{
    if (QCoreApplication::instance())
        delete d->page.data();
    delete d;
}

QString KvSegyModule::name() const
{
    return tr("SEGY");
}

int KvSegyModule::moduleID() const
{
    return 0;
}

QMenu *KvSegyModule::menu() const
{
    return d->page ? d->page->menu() : nullptr;
}

KvModuleWidget *KvSegyModule::widget() const
{
    return d->page;
}
