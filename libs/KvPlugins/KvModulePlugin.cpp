/*
 * Default behaviour shared by module plugins: no tool-bar gadget and no page, so changeLanguage()
 * does nothing unless a subclass's widget() returns a page. Plugins order by moduleID().
 */
#include "KvModulePlugin.h"

#include "KvModuleWidget.h"

KvModulePlugin::KvModulePlugin() = default;

KvModulePlugin::~KvModulePlugin() = default;

void KvModulePlugin::detachToolBarGadget() const
{
}

QWidget *KvModulePlugin::toolBarGadget() const
{
    return nullptr;
}

void KvModulePlugin::changeLanguage() const
{
    if (KvModuleWidget *page = widget())
        page->changeLanguage();
}

bool KvModulePlugin::operator<(const KvModulePlugin &other) const
{
    return moduleID() < other.moduleID();
}

KvModuleWidget *KvModulePlugin::widget() const
{
    return nullptr;
}
