#ifndef KVMODULEFACTORY_H
#define KVMODULEFACTORY_H

#include "KvPluginsGlobal.h"

#include "KvPluginFactory.h"

#include <QList>
#include <QScopedPointer>
#include <QStringList>

class KvModulePlugin;
class KvModuleFactoryPrivate;

//! The module plugins of the folder "plugins/modules", ordered by their IDs. Made on first
//! use (in the GUI thread), loads its folder once and lives until exit; the plugins live as
//! long. Libraries of another interface in the folder are ignored.
class KVPLUGINS_EXPORT KvModuleFactory : public KvPluginFactory
{
    Q_OBJECT

public:
    static const KvModuleFactory &instance();

    //! Ascending by moduleID().
    QList<const KvModulePlugin *> plugins() const;
    //! The first plugin of that ID; null when there is none.
    const KvModulePlugin *findPluginByID(int id) const;
    //! The plugins' names, in the order of plugins().
    QStringList pluginNameList() const;

private:
    KvModuleFactory();
    ~KvModuleFactory() override;

    QScopedPointer<KvModuleFactoryPrivate> d;
};

#endif
