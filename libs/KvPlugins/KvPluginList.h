#ifndef KVPLUGINLIST_H
#define KVPLUGINLIST_H

#include <QList>
#include <QObject>
#include <QStringList>

#include <algorithm>

//! What the module factory and the general factories share: the plugins of one interface
//! among a folder's instances, ordered by their IDs. Internal to the plugin framework.
template <typename Plugin>
class KvPluginList
{
public:
    //! Keeps the instances whose interface cast answers Plugin's identifier; instances of
    //! another interface or of none are left out without a word.
    explicit KvPluginList(const QList<QObject *> &instances)
    {
        for (QObject *instance : instances) {
            if (const Plugin *plugin = qobject_cast<Plugin *>(instance))
                m_plugins.append(plugin);
        }
        // Equal IDs come in no defined order.
        std::sort(m_plugins.begin(), m_plugins.end(),
                  [](const Plugin *a, const Plugin *b) { return *a < *b; });
    }

    const QList<const Plugin *> &plugins() const { return m_plugins; }

    template <typename Id>
    const Plugin *findByID(int id, Id idOf) const
    {
        for (const Plugin *plugin : m_plugins) {
            if ((plugin->*idOf)() == id)
                return plugin;
        }
        return nullptr;
    }

    QStringList names() const
    {
        QStringList names;
        for (const Plugin *plugin : m_plugins)
            names.append(plugin->name());
        return names;
    }

private:
    QList<const Plugin *> m_plugins;
};

#endif
