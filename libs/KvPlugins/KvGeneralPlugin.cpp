/*
 * Default behaviour of the plugin base: no project is needed, the top widget comes from
 * KvBaseUtil, and plugins are ordered by generalID.
 */
#include "KvGeneralPlugin.h"

#include "KvBaseUtil.h"

KvGeneralPlugin::KvGeneralPlugin() = default;

KvGeneralPlugin::~KvGeneralPlugin() = default;

bool KvGeneralPlugin::needProject() const
{
    return false;
}

QWidget *KvGeneralPlugin::topWidget()
{
    return KvBaseUtil::topWidget();
}

bool KvGeneralPlugin::operator<(const KvGeneralPlugin &other) const
{
    return generalID() < other.generalID();
}
