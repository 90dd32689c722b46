#ifndef KVGENERALFACTORY_H
#define KVGENERALFACTORY_H

#include "KvPluginsGlobal.h"

#include "KvPluginFactory.h"

#include <QList>
#include <QScopedPointer>
#include <QStringList>

class KvGeneralPlugin;
class KvGeneralFactoryPrivate;

//! The general plugins of one plugin folder, ordered by their IDs: one factory per folder,
//! each made on first use (in the GUI thread), loading its folder once and living until
//! exit; the plugins live as long. Libraries of another interface in the folder are ignored.
class KVPLUGINS_EXPORT KvGeneralFactory : public KvPluginFactory
{
    Q_OBJECT

public:
    //! "extensions": the main window's Tools menu.
    static const KvGeneralFactory &instance();
    //! "modules/segy": the SEG-Y page.
    static const KvGeneralFactory &segyInstance();
    //! "modules/edit": the first-break edit page.
    static const KvGeneralFactory &editInstance();
    //! "modules/pick": the pick page.
    static const KvGeneralFactory &pickInstance();
    //! "modules/fit".
    static const KvGeneralFactory &fitInstance();

    //! Ascending by generalID().
    QList<const KvGeneralPlugin *> plugins() const;
    //! The first plugin of that ID; null when there is none.
    const KvGeneralPlugin *findPluginByID(int id) const;
    //! The plugins' names, in the order of plugins().
    QStringList pluginNameList() const;

private:
    explicit KvGeneralFactory(const QString &folder = QStringLiteral("extensions"));
    ~KvGeneralFactory() override;

    QScopedPointer<KvGeneralFactoryPrivate> d;
};

#endif
