/*
 * Tests the module factory against the plugin libraries built into the plugins/modules and
 * plugins/extensions folders. The metadata checks read each library's embedded IID and class name
 * without loading it. The other tests check which libraries the factory loads and which it keeps.
 * Libraries with another interface are loaded and then dropped, while debug twins are skipped
 * before loading. Kept modules are ordered by moduleID whatever the order of the files. Lookup by
 * ID only finds kept modules.
 */
#include "KvGeneralPlugin.h"
#include "KvModuleFactory.h"
#include "KvModulePlugin.h"
#include "KvPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QLibrary>
#include <QMenu>
#include <QPluginLoader>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

QStringList loads()
{
    return qApp->property("kvTestPluginLoads").toStringList();
}

// Builds the path below the program's plugins folder, with the platform's file name for the
// library. For example, name KvTestModuleSegy in folder modules becomes plugins/modules/ followed
// by that platform file name.
QString pluginFile(const QString &folder, const QString &name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/") + folder
           + QLatin1Char('/') + KvPlatform::libraryFileName(name);
}

} // namespace

class TestKvModuleFactory : public QObject
{
    Q_OBJECT

private slots:
    void pluginsHaveMetadata_data();
    void pluginsHaveMetadata();
    void modulesByID();
    void otherInterfacesAndDebugBuildsLeftOut();
    void oneFactoryLoadingOnce();
    void findByID_data();
    void findByID();
};

// One row per kind of library the factory meets: a module, a debug twin, a general plugin placed
// among modules, a library with a foreign interface, and an extension.
void TestKvModuleFactory::pluginsHaveMetadata_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("iid");
    QTest::addColumn<QString>("className");

    const QString module(QStringLiteral(KvModulePlugin_iid));
    const QString general(QStringLiteral(KvGeneralPlugin_iid));
    QTest::newRow("module") << pluginFile("modules", "KvTestModuleSegy") << module
                            << "KvTestModuleSegy";
    QTest::newRow("debug twin") << pluginFile("modules", "KvTestModuleSegyd") << module
                                << "KvTestModuleSegyd";
    QTest::newRow("general plugin among modules")
        << pluginFile("modules", "KvTestToolStray") << general << "KvTestToolStray";
    QTest::newRow("foreign interface")
        << pluginFile("modules", "KvTestForeign") << "example.ostrel.KvTestForeign"
        << "KvTestForeign";
    QTest::newRow("extension") << pluginFile("extensions", "KvTestToolWriter") << general
                               << "KvTestToolWriter";
}

void TestKvModuleFactory::pluginsHaveMetadata()
{
    QFETCH(QString, file);
    QFETCH(QString, iid);
    QFETCH(QString, className);

    // Read without loading the library.
    QVERIFY2(QLibrary::isLibrary(file) && QFile::exists(file), qPrintable(file));
    // QPluginLoader::metaData reads the embedded JSON without loading the library, so these checks
    // leave the load list untouched.
    const QJsonObject meta = QPluginLoader(file).metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), iid);
    QCOMPARE(meta.value(QStringLiteral("className")).toString(), className);
}

void TestKvModuleFactory::modulesByID()
{
    // The files sort Edit (3), Pick (1), SEGY (0); the list goes by ID.
    const QList<const KvModulePlugin *> plugins = KvModuleFactory::instance().plugins();
    QList<int> ids;
    for (const KvModulePlugin *plugin : plugins)
        ids << plugin->moduleID();
    // The files sort as Edit, Pick, SEGY, but the expected IDs 0, 1, 3 prove that the factory
    // sorts by ID.
    QCOMPARE(ids, (QList<int>{0, 1, 3}));
    QCOMPARE(KvModuleFactory::instance().pluginNameList(),
             (QStringList{"SEGY", "Pick", "Edit"}));
    for (const KvModulePlugin *plugin : plugins) {
        QVERIFY(plugin->menu());
        // Each kept module has a menu whose title equals the module name.
        QCOMPARE(plugin->menu()->title(), plugin->name());
    }
    // Only the SEGY module offers a toolbar gadget.
    QVERIFY(plugins.at(0)->toolBarGadget());
    QVERIFY(!plugins.at(1)->toolBarGadget());
}

void TestKvModuleFactory::otherInterfacesAndDebugBuildsLeftOut()
{
    KvModuleFactory::instance();
    const QStringList loaded = loads();
    // The general plugin and the foreign one load, but the factory does not keep them; the
    // debug twin is not even loaded.
    QVERIFY(loaded.contains(QStringLiteral("KvTestToolStray")));
    QVERIFY(loaded.contains(QStringLiteral("KvTestForeign")));
    // The twin with the d suffix is never loaded, while the stray and foreign libraries are loaded
    // and then dropped.
    QVERIFY(!loaded.contains(QStringLiteral("KvTestModuleSegyd")));
    QStringList kept;
    for (const KvModulePlugin *plugin : KvModuleFactory::instance().plugins())
        kept << plugin->objectName();
    QCOMPARE(kept, (QStringList{"KvTestModuleSegy", "KvTestModulePick", "KvTestModuleEdit"}));
}

void TestKvModuleFactory::oneFactoryLoadingOnce()
{
    const KvModuleFactory *first = &KvModuleFactory::instance();
    QCOMPARE(&KvModuleFactory::instance(), first);
    // One load of the SEGY library over the whole run shows the factory loads only once, however
    // often instance() is called.
    QCOMPARE(loads().count(QStringLiteral("KvTestModuleSegy")), 1);
    QCOMPARE(first->plugins(), KvModuleFactory::instance().plugins());
}

void TestKvModuleFactory::findByID_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << 0 << "SEGY";
    QTest::newRow("last") << 3 << "Edit";
    // The debug twin's ID, and one nobody has.
    QTest::newRow("2") << 2 << QString();
    QTest::newRow("7") << 7 << QString();
}

void TestKvModuleFactory::findByID()
{
    QFETCH(int, id);
    QFETCH(QString, name);

    const KvModulePlugin *plugin = KvModuleFactory::instance().findPluginByID(id);
    // A null result is mapped to an empty name, so one column covers both found and missing IDs.
    QCOMPARE(plugin ? plugin->name() : QString(), name);
}

KV_TEST_MAIN(TestKvModuleFactory)
#include "TestKvModuleFactory.moc"
