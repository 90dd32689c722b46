/*
 * Tests the general-plugin factories, one per plugin folder, through the plugin libraries built
 * next to the test program. Each factory is reached by a static accessor, and the tests expect
 * each accessor to return the same object on every call, with plugins listed by ascending ID. The
 * shared loads() list lets tests count how often each library was loaded. The test functions share
 * one process, so the singletons and the load list carry over from earlier tests. For that reason
 * the load-count checks expect exactly one load rather than a count per test.
 */
#include "KvGeneralFactory.h"
#include "KvGeneralPlugin.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Reads the names stored under the application property on each call, so a count taken after a
// call also includes any loads that call made.
QStringList loads()
{
    return qApp->property("kvTestPluginLoads").toStringList();
}

using Accessor = const KvGeneralFactory &(*)();

} // namespace

// Registering the function-pointer type lets QTest data columns carry an accessor, so one test
// body can check every folder's factory.
Q_DECLARE_METATYPE(Accessor)

class TestKvGeneralFactory : public QObject
{
    Q_OBJECT

private slots:
    void foldersByID_data();
    void foldersByID();
    void extensions();
    void parentFolderFallback();
    void oneFactoryPerFolder();
    void missingFolder();
};

// Each row pairs a folder's accessor with the names and IDs it should list in ascending ID order.
// For example, extensions has IDs 0, 1 and 3. The edit and fit rows expect nothing.
void TestKvGeneralFactory::foldersByID_data()
{
    QTest::addColumn<Accessor>("factory");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("extensions") << &KvGeneralFactory::instance
                                << QStringList{"Pick Writer", "Pick Stamp", "Journal View"}
                                << QList<int>{0, 1, 3};
    QTest::newRow("modules/segy") << &KvGeneralFactory::segyInstance
                                  << QStringList{"Export", "Summary"} << QList<int>{0, 4};
    QTest::newRow("modules/pick") << &KvGeneralFactory::pickInstance
                                  << QStringList{"Convert"} << QList<int>{0};
    QTest::newRow("modules/edit") << &KvGeneralFactory::editInstance << QStringList()
                                  << QList<int>();
    QTest::newRow("modules/fit") << &KvGeneralFactory::fitInstance << QStringList()
                                 << QList<int>();
}

void TestKvGeneralFactory::foldersByID()
{
    QFETCH(Accessor, factory);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, ids);

    // IDs are collected in list order, so the comparison checks both which plugins are kept and
    // that they are sorted.
    QList<int> found;
    for (const KvGeneralPlugin *plugin : factory().plugins())
        found << plugin->generalID();
    QCOMPARE(found, ids);
    QCOMPARE(factory().pluginNameList(), names);
}

void TestKvGeneralFactory::extensions()
{
    const QList<const KvGeneralPlugin *> plugins = KvGeneralFactory::instance().plugins();
    // Exactly three plugins are kept, even though the folder also holds a module.
    QCOMPARE(plugins.size(), 3);
    // The module in the folder loads, and is left out.
    QVERIFY(loads().contains(QStringLiteral("KvTestModuleStray")));
    QCOMPARE(plugins.at(0)->needProject(), true);
    QCOMPARE(plugins.at(1)->needProject(), false);
    QCOMPARE(plugins.at(2)->needProject(), false);

    // Each call a new action without parent, with the plugin's order key when it has one.
    std::unique_ptr<QAction> first(plugins.at(0)->createAction());
    std::unique_ptr<QAction> second(plugins.at(0)->createAction());
    QVERIFY(first && second && first != second);
    QVERIFY(!first->parent());
    QCOMPARE(first->text(), QStringLiteral("Pick Writer"));
    // The order key of the first plugin travels in the action's data. The third plugin has no key,
    // so its data stays invalid.
    QCOMPARE(first->data(), QVariant(105));
    std::unique_ptr<QAction> unkeyed(plugins.at(2)->createAction());
    QVERIFY(!unkeyed->data().isValid());

    // The action runs its plugin.
    first->trigger();
    // Triggering the action runs the plugin, and the plugin counts its runs in a dynamic property.
    QCOMPARE(plugins.at(0)->property("runs").toInt(), 1);
}

void TestKvGeneralFactory::parentFolderFallback()
{
    const QString program = QCoreApplication::applicationDirPath();
    // Guards the premise: the folder must not exist beside the program, so a successful lookup can
    // only come from the parent directory.
    QVERIFY(!QFileInfo::exists(program + QStringLiteral("/plugins/modules/segy")));
    QDir found;
    QVERIFY(KvPluginFactory::getPluginDir(QStringLiteral("modules/segy"), &found));
    QCOMPARE(found.absolutePath(),
             QDir::cleanPath(program + QStringLiteral("/../plugins/modules/segy")));

    // Asking for the factory twice, and then for its plugins, must still load each library only
    // once.
    KvGeneralFactory::segyInstance();
    KvGeneralFactory::segyInstance().plugins();
    QCOMPARE(loads().count(QStringLiteral("KvTestToolExport")), 1);
    QCOMPARE(loads().count(QStringLiteral("KvTestToolSummary")), 1);
}

void TestKvGeneralFactory::oneFactoryPerFolder()
{
    // Five accessors must give five distinct objects, one per folder.
    const QList<const KvGeneralFactory *> factories{
        &KvGeneralFactory::instance(), &KvGeneralFactory::segyInstance(),
        &KvGeneralFactory::editInstance(), &KvGeneralFactory::pickInstance(),
        &KvGeneralFactory::fitInstance()};
    for (int i = 0; i < factories.size(); ++i) {
        for (int j = i + 1; j < factories.size(); ++j)
            QVERIFY(factories.at(i) != factories.at(j));
    }
    // Repeated calls return the first object, and the writer library was loaded only once over the
    // whole run.
    QCOMPARE(&KvGeneralFactory::segyInstance(), factories.at(1));
    QCOMPARE(&KvGeneralFactory::instance(), factories.at(0));
    QCOMPARE(loads().count(QStringLiteral("KvTestToolWriter")), 1);
}

void TestKvGeneralFactory::missingFolder()
{
    const KvGeneralFactory &edit = KvGeneralFactory::editInstance();
    // A null output directory is accepted, and the lookup still reports that the folder is
    // missing.
    QVERIFY(!KvPluginFactory::getPluginDir(QStringLiteral("modules/edit"), nullptr));
    QVERIFY(edit.plugins().isEmpty());
    QVERIFY(!edit.findPluginByID(0));
    // ID 2 falls in the gap between 1 and 3, so lookup finds nothing instead of a nearby plugin.
    QVERIFY(!KvGeneralFactory::instance().findPluginByID(2));
    QCOMPARE(KvGeneralFactory::instance().findPluginByID(3)->name(),
             QStringLiteral("Journal View"));
}

KV_TEST_MAIN(TestKvGeneralFactory)
#include "TestKvGeneralFactory.moc"
