/*
 * Tests KvPluginFactory against test plugin libraries kept in plugins/<name> folders found from
 * the test program's folder upwards. The tests cover finding the folder, load order, which files
 * are skipped, adding single libraries, cloning a plugin into a private copy of its module, and
 * finding a library by class name. The helpers read results back in four ways: the class names of
 * the returned QObjects, an application property that the tests expect to list each plugin load in
 * order, an invokable nextCall on each plugin, and the list of mapped modules. init clears that
 * property first, and each test owns its factory, so every plugin's lifetime ends with its test.
 */
#include "KvPluginFactory.h"
#include "KvTestRegistry.h"
#include "LoadedModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The factories of the plugin framework derive from the base; so does the tests' one.
class Factory : public KvPluginFactory
{
public:
    // Only forwards the folder name; the using declaration below makes factoryPlugins public so
    // the tests can call it.
    explicit Factory(const QString &name)
        : KvPluginFactory(name)
    {
    }
    using KvPluginFactory::factoryPlugins;
};

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString parentFolder()
{
    // cleanPath folds the "..", so the result compares equal to the absolutePath that getPluginDir
    // leaves in the QDir.
    return QDir::cleanPath(programFolder() + QStringLiteral("/.."));
}

QString grandparentFolder()
{
    return QDir::cleanPath(programFolder() + QStringLiteral("/../.."));
}

QStringList classNames(const QList<QObject *> &plugins)
{
    QStringList names;
    for (const QObject *plugin : plugins)
        names.append(QString::fromLatin1(plugin->metaObject()->className()));
    // Sorted, so comparisons ignore the order the factory returns plugins in; load order is
    // checked through loads() instead.
    names.sort();
    return names;
}

QObject *pluginOfClass(const QList<QObject *> &plugins, const char *name)
{
    // Exact, case-sensitive match on the class name; the first match wins, and nullptr comes back
    // when none matches.
    const auto it = std::find_if(plugins.begin(), plugins.end(), [name](QObject *plugin) {
        return qstrcmp(plugin->metaObject()->className(), name) == 0;
    });
    return it == plugins.end() ? nullptr : *it;
}

QStringList loads()
{
    return qApp->property("kvTestPluginLoads").toStringList();
}

int nextCall(QObject *plugin)
{
    // Stays -1 when the call fails, for example on an object without an invokable nextCall.
    int value = -1;
    QMetaObject::invokeMethod(plugin, "nextCall", Qt::DirectConnection, Q_RETURN_ARG(int, value));
    return value;
}

// The mapped file whose name is \a fileName, or empty.
QString mappedFile(const QString &fileName)
{
    // Compares only the file name part, so the first mapped module with that name is returned
    // whatever its folder.
    for (const QString &path : LoadedModules::paths()) {
        if (QFileInfo(path).fileName() == fileName)
            return path;
    }
    return QString();
}

// Already in sorted order, so it serves both as the expected load order and as the sorted class
// list.
const QStringList parentPlugins{QStringLiteral("KvTestPluginAlpha"),
                                QStringLiteral("KvTestPluginBeta"),
                                QStringLiteral("KvTestPluginCharlie")};

} // namespace

class TestKvPluginFactory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void findsThePluginFolder_data();
    void findsThePluginFolder();
    void loadsAFolderInNameOrderWithoutDebugBuilds();
    void prefersTheProgramFolder();
    void givesNothingForAMissingFolder();
    void forgetsDestroyedPluginsAndLoadsAgain();
    void deletesItsPluginsWithItself();
    void addsLibrariesOfTheProgramFoldersOnly_data();
    void addsLibrariesOfTheProgramFoldersOnly();
    void forgetsAnAddedPluginDestroyedElsewhere();
    void clonesIntoAPrivateFolder();
    void clonesOnlyRegisteredPlugins();
    void findsALibraryByClassName();
};

void TestKvPluginFactory::init()
{
    // Without this reset, loads() would also count the plugins loaded by earlier tests.
    qApp->setProperty("kvTestPluginLoads", QVariant());
}

void TestKvPluginFactory::findsThePluginFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("program folder")
        << "kvtest-near" << programFolder() + QStringLiteral("/plugins/kvtest-near");
    QTest::newRow("parent") << "kvtest-parent"
                            << parentFolder() + QStringLiteral("/plugins/kvtest-parent");
    QTest::newRow("grandparent") << "kvtest-grand"
                                 << grandparentFolder() + QStringLiteral("/plugins/kvtest-grand");
    // No folder is expected, so getPluginDir must return false and leave the QDir alone.
    QTest::newRow("none") << "kvtest-none" << QString();
}

void TestKvPluginFactory::findsThePluginFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // A sentinel path that shows whether a failed search left the QDir as it was.
    QDir folder(QStringLiteral("/untouched"));
    QCOMPARE(KvPluginFactory::getPluginDir(name, &folder), !expected.isEmpty());
    QCOMPARE(folder.absolutePath(), expected.isEmpty() ? QStringLiteral("/untouched") : expected);
}

void TestKvPluginFactory::loadsAFolderInNameOrderWithoutDebugBuilds()
{
    // The folder also holds KvTestPluginAlphad, KvTestPluginOld and a plain library.
    Factory factory(QStringLiteral("kvtest-parent"));
    // The folder is loaded by the constructor, before factoryPlugins is first called.
    QCOMPARE(loads(), parentPlugins);
    QCOMPARE(classNames(factory.factoryPlugins()), parentPlugins);
    // Asking for the plugins again loads nothing more.
    QCOMPARE(loads(), parentPlugins);
}

void TestKvPluginFactory::prefersTheProgramFolder()
{
    // The search stops at the first folder found, so only the program folder's plugins are listed.
    Factory factory(QStringLiteral("kvtest-near"));
    QCOMPARE(classNames(factory.factoryPlugins()),
             QStringList{QStringLiteral("KvTestPluginGamma")});
}

void TestKvPluginFactory::givesNothingForAMissingFolder()
{
    Factory factory(QStringLiteral("kvtest-none"));
    QVERIFY(factory.factoryPlugins().isEmpty());
    QVERIFY(!factory.findLibraryByClassName(QStringLiteral("KvTestPluginAlpha")));
}

void TestKvPluginFactory::forgetsDestroyedPluginsAndLoadsAgain()
{
    Factory factory(QStringLiteral("kvtest-parent"));
    QList<QObject *> plugins = factory.factoryPlugins();
    // The plugin is deleted behind the factory's back; the factory must drop it and must not
    // reload it.
    delete pluginOfClass(plugins, "KvTestPluginBeta");
    QCOMPARE(classNames(factory.factoryPlugins()),
             (QStringList{QStringLiteral("KvTestPluginAlpha"),
                          QStringLiteral("KvTestPluginCharlie")}));
    QCOMPARE(loads(), parentPlugins);

    // Once every plugin is gone, the next call loads the whole folder again, which doubles the
    // load list.
    qDeleteAll(factory.factoryPlugins());
    QCOMPARE(classNames(factory.factoryPlugins()), parentPlugins);
    QCOMPARE(loads(), parentPlugins + parentPlugins);
}

void TestKvPluginFactory::deletesItsPluginsWithItself()
{
    auto factory = std::make_unique<Factory>(QStringLiteral("kvtest-parent"));
    // QPointer nulls itself when its object is destroyed, which lets the test see the deletions.
    QList<QPointer<QObject>> plugins;
    for (QObject *plugin : factory->factoryPlugins())
        plugins.append(plugin);
    QCOMPARE(plugins.size(), 3);
    // Destroying the factory must delete each plugin it still holds.
    factory.reset();
    for (const QPointer<QObject> &plugin : plugins)
        QVERIFY(plugin.isNull());
}

void TestKvPluginFactory::addsLibrariesOfTheProgramFoldersOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("added");
    QTest::newRow("name in the program folder") << "KvTestPluginDelta" << "KvTestPluginDelta";
    QTest::newRow("name in a folder beside it") << "KvTestPluginEcho" << "KvTestPluginEcho";
    // A bare file name resolves the same way as a bare class name.
    QTest::newRow("file name") << "libKvTestPluginDelta.so" << "KvTestPluginDelta";
    QTest::newRow("path from the program folder")
        << "plugins/kvtest-near/libKvTestPluginGamma.so" << "KvTestPluginGamma";
    QTest::newRow("path into a parent's plugin folder")
        << parentFolder() + "/plugins/kvtest-parent/libKvTestPluginAlpha.so" << "KvTestPluginAlpha";
    QTest::newRow("missing") << "KvTestPluginNone" << QString();
    QTest::newRow("plain library")
        << parentFolder() + "/plugins/kvtest-parent/libKvTestPlainLibrary.so" << QString();
    // Qt's own plugins are found by the loader's search, and outside the program's folders.
    QTest::newRow("loader's search") << "platforms/qoffscreen" << QString();
    QTest::newRow("outside")
        << QLibraryInfo::location(QLibraryInfo::PluginsPath) + "/platforms/libqoffscreen.so"
        << QString();
    // Enough ".." steps to climb to the root and then into Qt's plugin folder; this still leaves
    // the program's folders and must be refused.
    QTest::newRow("relative path leading out")
        << "../../../../../../../../.." + QLibraryInfo::location(QLibraryInfo::PluginsPath)
               + "/platforms/libqoffscreen.so"
        << QString();
}

void TestKvPluginFactory::addsLibrariesOfTheProgramFoldersOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, added);
    // A working folder elsewhere shows that relative paths are taken from the program's.
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    Factory factory(QStringLiteral("kvtest-none"));
    const bool result = factory.addLibrary(name);
    // Restored before any check, because a failing QCOMPARE returns at once and would leave the
    // working folder changed.
    QDir::setCurrent(previous);
    QCOMPARE(result, !added.isEmpty());
    const QStringList expected = added.isEmpty() ? QStringList() : QStringList{added};
    QCOMPARE(classNames(factory.factoryPlugins()), expected);
}

void TestKvPluginFactory::forgetsAnAddedPluginDestroyedElsewhere()
{
    auto factory = std::make_unique<Factory>(QStringLiteral("kvtest-near"));
    QVERIFY(factory->addLibrary(QStringLiteral("KvTestPluginDelta")));
    QObject *delta = pluginOfClass(factory->factoryPlugins(), "KvTestPluginDelta");
    QVERIFY(delta);
    // Deleted outside the factory, while the factory still owned it.
    delete delta;
    QCOMPARE(classNames(factory->factoryPlugins()),
             QStringList{QStringLiteral("KvTestPluginGamma")});
    // The stale address no longer matches any plugin the factory holds, so cloning is refused.
    QVERIFY(!factory->clonePlugin(delta));
    // Destroying the factory must delete only Gamma, not the Delta already gone.
    factory.reset();
}

void TestKvPluginFactory::clonesIntoAPrivateFolder()
{
    auto factory = std::make_unique<Factory>(QStringLiteral("kvtest-parent"));
    QObject *alpha = pluginOfClass(factory->factoryPlugins(), "KvTestPluginAlpha");
    QVERIFY(alpha);
    const int before = nextCall(alpha);
    // The original has already counted at least once, so its counter starts above zero.
    QVERIFY(before > 0);

    QPointer<QObject> first = factory->clonePlugin(alpha);
    QPointer<QObject> second = factory->clonePlugin(alpha);
    QVERIFY(first && second);
    QVERIFY(first != second && first != alpha && second != alpha);
    QCOMPARE(first->metaObject()->className(), "KvTestPluginAlpha");
    // Each clone is a module of its own, with its own static data.
    QCOMPARE(nextCall(first), 1);
    QCOMPARE(nextCall(first), 2);
    QCOMPARE(nextCall(second), 1);
    QCOMPARE(nextCall(alpha), before + 1);
    // Clones are not added to the factory's plugin list.
    QCOMPARE(classNames(factory->factoryPlugins()), parentPlugins);

    // Copies are named after the source file with -0 and -1 appended, in the order the clones were
    // made.
    const QString firstCopy = mappedFile(QStringLiteral("libKvTestPluginAlpha.so-0"));
    const QString secondCopy = mappedFile(QStringLiteral("libKvTestPluginAlpha.so-1"));
    QVERIFY2(!firstCopy.isEmpty() && !secondCopy.isEmpty(),
             qPrintable(LoadedModules::paths().join('\n')));
    const QFileInfo folder(QFileInfo(firstCopy).absolutePath());
    QCOMPARE(QFileInfo(secondCopy).absolutePath(), folder.absoluteFilePath());
    QVERIFY(folder.absoluteFilePath() != QDir(QDir::tempPath()).canonicalPath());
    // In Qt's permission flags, 0x0077 covers the group and other bits, so the folder must grant
    // nothing to anyone but its owner.
    QCOMPARE(folder.permissions() & 0x0077, QFile::Permissions());
    QCOMPARE(folder.ownerId(), QFileInfo(QDir::homePath()).ownerId());
    QVERIFY(QFile::exists(firstCopy) && QFile::exists(secondCopy));

    delete first.data();
    // Deleting a clone removes its copied file at once.
    QVERIFY(!QFile::exists(firstCopy));
    QVERIFY(QFile::exists(secondCopy));

    // The factory destroys the clones still alive, then their copies and the private folder.
    factory.reset();
    QVERIFY(second.isNull());
    QVERIFY(!QFile::exists(secondCopy));
    QVERIFY(!QFileInfo::exists(folder.absoluteFilePath()));
}

void TestKvPluginFactory::clonesOnlyRegisteredPlugins()
{
    Factory factory(QStringLiteral("kvtest-parent"));
    QObject stranger;
    // Only plugins the factory itself loaded can be cloned; a foreign object and nullptr are both
    // refused.
    QVERIFY(!factory.clonePlugin(&stranger));
    QVERIFY(!factory.clonePlugin(nullptr));
}

void TestKvPluginFactory::findsALibraryByClassName()
{
    Factory factory(QStringLiteral("kvtest-parent"));
    // The caller owns the returned QLibrary.
    std::unique_ptr<QLibrary> library(
        factory.findLibraryByClassName(QStringLiteral("kvtestpluginbeta")));
    QVERIFY(library);
    QVERIFY(library->isLoaded());
    const QString beta = parentFolder() + "/plugins/kvtest-parent/libKvTestPluginBeta.so";
    // Canonical paths make the comparison independent of links and ".." in either spelling.
    QCOMPARE(QFileInfo(library->fileName()).canonicalFilePath(),
             QFileInfo(beta).canonicalFilePath());
    // The Alphad file is present but skipped when the folder loads, so it is not found either.
    QVERIFY(!factory.findLibraryByClassName(QStringLiteral("KvTestPluginAlphad")));
    QVERIFY(!factory.findLibraryByClassName(QStringLiteral("KvTestPluginNone")));
}

KV_TEST_MAIN(TestKvPluginFactory)
#include "TestKvPluginFactory.moc"
