/*
 * Works like the general factory for the single "modules" folder. One function-local static is
 * made on the first call. Its constructor passes the loaded instances to a KvPluginList, which
 * serves the plugins, the lookups by moduleID and the names.
 */
#include "KvModuleFactory.h"

#include "KvModulePlugin.h"
#include "KvPluginList.h"

class KvModuleFactoryPrivate
{
public:
    explicit KvModuleFactoryPrivate(const QList<QObject *> &instances)
        : list(instances)
    {
    }

    KvPluginList<KvModulePlugin> list;
};

const KvModuleFactory &KvModuleFactory::instance()
{
    static KvModuleFactory factory;
    return factory;
}

KvModuleFactory::KvModuleFactory()
    : KvPluginFactory(QStringLiteral("modules"))
    , d(new KvModuleFactoryPrivate(factoryPlugins()))
{
}

KvModuleFactory::~KvModuleFactory() = default;

QList<const KvModulePlugin *> KvModuleFactory::plugins() const
{
    return d->list.plugins();
}

const KvModulePlugin *KvModuleFactory::findPluginByID(int id) const
{
    // The list is searched with moduleID as the key.
    return d->list.findByID(id, &KvModulePlugin::moduleID);
}

QStringList KvModuleFactory::pluginNameList() const
{
    return d->list.names();
}
