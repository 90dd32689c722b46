#ifndef KVPLUGINFACTORY_H
#define KVPLUGINFACTORY_H

#include "KvBaseGlobal.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>

class QDir;
class QLibrary;
class KvPluginFactoryPrivate;

//! The base of the plugin factories. A factory is given a plugin folder name ("modules",
//! "extensions", "modules/segy", ...), finds "plugins/<name>" beside the program, loads
//! every plugin library in it once and keeps the plugin instances. Derived factories take
//! factoryPlugins(), keep the instances of their interface and order them.
//!
//! The factory owns the instances: it forgets those destroyed elsewhere and deletes the
//! others with itself.
class KVBASE_EXPORT KvPluginFactory : public QObject
{
    Q_OBJECT

public:
    ~KvPluginFactory() override;

    //! Finds the plugin folder \a name: "<dir>/plugins/<name>" for the program's folder,
    //! then its parent, then the parent's parent; the first that exists is stored in
    //! \a folder. False, with \a folder left as it was, when none exists.
    static bool getPluginDir(const QString &name, QDir *folder);

    //! Loads one more plugin and keeps its instance. \a name is a library name ("SeisImport"
    //! stands for "libSeisImport.so"), looked for in the program's folder and then in each
    //! folder beside it, or a path in or below the program's folder (a relative path is
    //! taken from there) or in the plugin folders of the parent folders. Anything else is
    //! refused. False when nothing is found or the file gives no plugin instance.
    bool addLibrary(const QString &name);

    //! A second, independent instance of the registered \a plugin, loaded from a copy of its
    //! file in a folder of this user's alone, so that it has its own module and static
    //! data. The copy is removed when the instance is destroyed. Null when \a plugin is not
    //! registered or the copy cannot be made, checked or loaded.
    QObject *clonePlugin(const QObject *plugin) const;

    //! A loaded library on the file of the plugin whose class is named \a className
    //! (case ignored); null when there is none. The caller owns the library.
    QLibrary *findLibraryByClassName(const QString &className) const;

protected:
    //! Stores the folder name \a name and loads the folder's plugins.
    explicit KvPluginFactory(const QString &name);

    //! The registered plugin instances, in no meaningful order. A factory left without
    //! instances (a folder missing or empty, every instance destroyed) loads its folder again.
    QList<QObject *> factoryPlugins();

private slots:
    void removePlugin(QObject *plugin);
    void removeClonedPlugin(QObject *plugin);

private:
    friend class KvPluginFactoryPrivate;
    QScopedPointer<KvPluginFactoryPrivate> d;
};

#endif
