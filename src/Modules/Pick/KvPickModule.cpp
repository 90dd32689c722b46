/*
 * Gives the module host the pick page: the module owns one parentless KvPickWidget and hands out
 * its menu and widget. A QPointer tracks the page, so a page deleted elsewhere leaves no menu
 * rather than a dangling one.
 */
#include "KvPickModule.h"

#include "KvPickWidget.h"

#include <QCoreApplication>
#include <QPointer>

class KvPickModulePrivate
{
public:
    explicit KvPickModulePrivate(KvPickModule *owner)
        : owner(owner)
        , page(new KvPickWidget)
    {
    }

    KvPickModule *owner;
    QPointer<KvPickWidget> page;
};

KvPickModule::KvPickModule()
    : d(new KvPickModulePrivate(this))
{
}

KvPickModule::~KvPickModule()
{
    if (QCoreApplication::instance())
        delete d->page.data();
    delete d;
}

QString KvPickModule::name() const
{
    return tr("Pick");
}

int KvPickModule::moduleID() const
{
    return 1;
}

QMenu *KvPickModule::menu() const
{
    return d->page ? d->page->menu() : nullptr;
}

KvModuleWidget *KvPickModule::widget() const
{
    return d->page;
}
