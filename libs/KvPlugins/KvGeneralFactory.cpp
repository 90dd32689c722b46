/*
 * Serves the general plugins of one plugin folder per factory object. Each static accessor keeps a
 * function-local static factory for its folder, created on the first call and destroyed at exit.
 * The constructor hands the instances the base loaded to a KvPluginList, which answers the three
 * queries.
 */
#include "KvGeneralFactory.h"

#include "KvGeneralPlugin.h"
#include "KvPluginList.h"

class KvGeneralFactoryPrivate
{
public:
    explicit KvGeneralFactoryPrivate(const QList<QObject *> &instances)
        : list(instances)
    {
    }

    KvPluginList<KvGeneralPlugin> list;
};

const KvGeneralFactory &KvGeneralFactory::instance()
{
    // Uses the constructor's default folder, "extensions".
    static KvGeneralFactory factory;
    return factory;
}

const KvGeneralFactory &KvGeneralFactory::segyInstance()
{
    static KvGeneralFactory factory(QStringLiteral("modules/segy"));
    return factory;
}

const KvGeneralFactory &KvGeneralFactory::editInstance()
{
    static KvGeneralFactory factory(QStringLiteral("modules/edit"));
    return factory;
}

const KvGeneralFactory &KvGeneralFactory::pickInstance()
{
    static KvGeneralFactory factory(QStringLiteral("modules/pick"));
    return factory;
}

const KvGeneralFactory &KvGeneralFactory::fitInstance()
{
    static KvGeneralFactory factory(QStringLiteral("modules/fit"));
    return factory;
}

KvGeneralFactory::KvGeneralFactory(const QString &folder)
    : KvPluginFactory(folder)
    , d(new KvGeneralFactoryPrivate(factoryPlugins()))
{
}

KvGeneralFactory::~KvGeneralFactory() = default;

QList<const KvGeneralPlugin *> KvGeneralFactory::plugins() const
{
    return d->list.plugins();
}

const KvGeneralPlugin *KvGeneralFactory::findPluginByID(int id) const
{
    // The list is searched with generalID as the key.
    return d->list.findByID(id, &KvGeneralPlugin::generalID);
}

QStringList KvGeneralFactory::pluginNameList() const
{
    return d->list.names();
}
