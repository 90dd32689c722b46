/*
 * Tests the KvLibraryManager singleton, which loads lib<name>.so from the program's folder, keeps
 * one KvLibrary per given name with a reference count, resolves symbols in it and forgets it when
 * the count reaches 0. The test libraries export kvTestLibraryCall, which returns a per-module
 * call count, so a 1 shows a fresh load. cleanup gives back every reference and resets the
 * manager, then checks that the module is unmapped.
 */
#include "KvLibrary.h"
#include "KvLibraryManager.h"
#include "KvTestRegistry.h"
#include "LoadedModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

using Call = int (*)();

namespace {

const QString one = QStringLiteral("KvTestLibraryOne");
// Removed and reset libraries stay in memory for the rest of the process, so those tests
// use a library of their own.
const QString two = QStringLiteral("KvTestLibraryTwo");

QString programFile(const QString &name)
{
    // For example, "KvTestLibraryOne" becomes <program folder>/libKvTestLibraryOne.so.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lib") + name
           + QStringLiteral(".so");
}

int callOf(KvLibraryManager &manager, const QString &name)
{
    const QFunctionPointer symbol = manager.resolveLib(name, QStringLiteral("kvTestLibraryCall"));
    auto call = reinterpret_cast<Call>(symbol);
    // -1 marks an unresolved symbol; it cannot be confused with a call count, which is at least 1.
    return call ? call() : -1;
}

} // namespace

class TestKvLibraryManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void countsLoadsAndUnloadsAtZero();
    void forgetsALibraryWhenItUnloads();
    void resolvesSymbolsByName();
    void failsOnAMissingLibrary();
    void loadsOnlyFromTheProgramFolder_data();
    void loadsOnlyFromTheProgramFolder();
    void takesTheBaseNameOfTheGivenName();
    void unloadLibGivesBackOneReference();
    void removeLibForgetsButKeepsTheModule();
    void resetForgetsEveryLibrary();
    void loadsTheEditingLibraryByName();
    void countsLoadsFromManyThreads();

private:
    // The manager's state outlives each test, which is why cleanup empties it.
    KvLibraryManager &manager = KvLibraryManager::instance();
};

void TestKvLibraryManager::initTestCase()
{
    for (const QString &name : {one, two, QStringLiteral("OryxEdit")})
        QVERIFY2(QFile::exists(programFile(name)), qPrintable(programFile(name)));
}

// Every reference is given back, so that the modules are really unloaded between tests.
void TestKvLibraryManager::cleanup()
{
    const QStringList names{one, QStringLiteral("sub/KvTestLibraryOne.x"),
                            QStringLiteral("OryxEdit")};
    for (const QString &name : names) {
        // library() returns null once the last reference is gone, which ends the loop.
        while (KvLibrary *library = manager.library(name))
            library->unref();
    }
    manager.reset();
    QVERIFY(!LoadedModules::isMapped(programFile(one)));
}

void TestKvLibraryManager::countsLoadsAndUnloadsAtZero()
{
    // Each loadLib adds one reference: two calls give 2, one unref leaves 1 with the module still
    // mapped, and the next unref forgets and unmaps it.
    QVERIFY(manager.loadLib(one));
    QVERIFY(manager.loadLib(one));
    KvLibrary *library = manager.library(one);
    QVERIFY(library);
    QVERIFY(manager.isLoaded(one));
    QCOMPARE(library->loadRelaxed(), 2);
    QCOMPARE(library->fileName(), programFile(one));
    QVERIFY(LoadedModules::isMapped(programFile(one)));
    QCOMPARE(callOf(manager, one), 1);

    library->unref();
    QCOMPARE(manager.library(one), library);
    QCOMPARE(library->loadRelaxed(), 1);
    QVERIFY(LoadedModules::isMapped(programFile(one)));

    library->unref();
    QVERIFY(!manager.isLoaded(one));
    QVERIFY(!manager.library(one));
    QVERIFY(!manager.resolveLib(one, QStringLiteral("kvTestLibraryCall")));
    QVERIFY(!LoadedModules::isMapped(programFile(one)));

    // Loaded afresh: the module's own count starts again.
    QVERIFY(manager.loadLib(one));
    QCOMPARE(manager.library(one)->loadRelaxed(), 1);
    QCOMPARE(callOf(manager, one), 1);
}

// In the program, unref runs inside the event loop, where the library object outlives the
// unref: the manager must not hand it out or resolve in it meanwhile.
void TestKvLibraryManager::forgetsALibraryWhenItUnloads()
{
    QVERIFY(manager.loadLib(one));
    QPointer<KvLibrary> library = manager.library(one);
    bool alive = false;
    bool forgotten = false;
    QEventLoop loop;
    // Running inside the event loop keeps the object alive after its last unref, yet the manager
    // must already answer null for both lookups.
    QTimer::singleShot(0, &loop, [&] {
        library->unref();
        alive = !library.isNull();
        forgotten = !manager.library(one)
                    && !manager.resolveLib(one, QStringLiteral("kvTestLibraryCall"));
        loop.quit();
    });
    loop.exec();
    QVERIFY(alive);
    QVERIFY(forgotten);
    QVERIFY(!LoadedModules::isMapped(programFile(one)));
    QTRY_VERIFY(library.isNull());
}

void TestKvLibraryManager::resolvesSymbolsByName()
{
    // Nothing resolves before a load. Calls 1 and 2 then come from the same module.
    QVERIFY(!manager.resolveLib(one, QStringLiteral("kvTestLibraryCall")));
    QVERIFY(manager.loadLib(one));
    QCOMPARE(callOf(manager, one), 1);
    QCOMPARE(callOf(manager, one), 2);
    QVERIFY(!manager.resolveLib(one, QStringLiteral("kvTestNoSuchSymbol")));
    QVERIFY(!manager.resolveLib(QStringLiteral("KvTestNeverLoaded"),
                                QStringLiteral("kvTestLibraryCall")));
}

void TestKvLibraryManager::failsOnAMissingLibrary()
{
    QVERIFY(!manager.loadLib(QStringLiteral("KvTestNoSuchLibrary")));
    QVERIFY(!manager.library(QStringLiteral("KvTestNoSuchLibrary")));
    // An empty name fails too.
    QVERIFY(!manager.loadLib(QString()));
}

void TestKvLibraryManager::loadsOnlyFromTheProgramFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inWorkingFolder");
    // Found by the system's library search, but not in the program's folder.
    QTest::newRow("system library") << QStringLiteral("qwt-qt5") << false;
    QTest::newRow("working folder") << QStringLiteral("KvTestWorkingFolder") << true;
}

void TestKvLibraryManager::loadsOnlyFromTheProgramFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, inWorkingFolder);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString previous = QDir::currentPath();
    const QString planted = work.filePath(QStringLiteral("lib") + name + QStringLiteral(".so"));
    if (inWorkingFolder) {
        QVERIFY(QFile::copy(programFile(one), planted));
        QVERIFY(QDir::setCurrent(work.path()));
    }
    const bool loaded = manager.loadLib(name);
    // The working folder is restored before any check that could leave the test early.
    QDir::setCurrent(previous);
    QVERIFY(!loaded);
    QVERIFY(!manager.library(name));
    QVERIFY(!LoadedModules::isMapped(planted));
}

void TestKvLibraryManager::takesTheBaseNameOfTheGivenName()
{
    // The folder and suffix are dropped, so libKvTestLibraryOne.so is loaded. The entry is kept
    // under the given name, so isLoaded(one) stays false.
    const QString name = QStringLiteral("sub/KvTestLibraryOne.x");
    QVERIFY(manager.loadLib(name));
    QVERIFY(manager.isLoaded(name));
    QVERIFY(!manager.isLoaded(one));
    QCOMPARE(manager.library(name)->fileName(), programFile(one));
    QCOMPARE(callOf(manager, name), 1);
}

void TestKvLibraryManager::unloadLibGivesBackOneReference()
{
    QVERIFY(manager.loadLib(one));
    QVERIFY(manager.loadLib(one));
    // Each unloadLib gives back one reference, so the second call unloads. The third call is made
    // after the name has been forgotten.
    manager.unloadLib(one);
    QCOMPARE(manager.library(one)->loadRelaxed(), 1);
    manager.unloadLib(one);
    QVERIFY(!manager.isLoaded(one));
    QVERIFY(!LoadedModules::isMapped(programFile(one)));
    manager.unloadLib(one);
}

void TestKvLibraryManager::removeLibForgetsButKeepsTheModule()
{
    QVERIFY(manager.loadLib(two));
    const int first = callOf(manager, two);
    QVERIFY(first > 0);
    // removeLib forgets the name but leaves the module mapped. A reload then gets a new object
    // with count 1, while the module's own counter continues at first + 1.
    manager.removeLib(two);
    QVERIFY(!manager.library(two));
    QVERIFY(!manager.resolveLib(two, QStringLiteral("kvTestLibraryCall")));
    QVERIFY(LoadedModules::isMapped(programFile(two)));

    // A new object, satisfied from the module still in memory: its count goes on.
    QVERIFY(manager.loadLib(two));
    QCOMPARE(manager.library(two)->loadRelaxed(), 1);
    QCOMPARE(callOf(manager, two), first + 1);
    manager.removeLib(QStringLiteral("KvTestNeverLoaded"));
}

void TestKvLibraryManager::resetForgetsEveryLibrary()
{
    QVERIFY(manager.loadLib(two));
    // A different path with the same base name is a separate entry. reset deletes the objects at
    // once, without the event loop, and forgets both names.
    QVERIFY(manager.loadLib(QStringLiteral("other/KvTestLibraryTwo")));
    QPointer<KvLibrary> library = manager.library(two);
    manager.reset();
    QVERIFY(library.isNull());
    QVERIFY(!manager.isLoaded(two));
    QVERIFY(!manager.isLoaded(QStringLiteral("other/KvTestLibraryTwo")));
}

void TestKvLibraryManager::loadsTheEditingLibraryByName()
{
    const QString name = QStringLiteral("OryxEdit");
    QVERIFY(manager.loadLib(name));
    QVERIFY(manager.loadLib(name));
    QCOMPARE(manager.library(name)->loadRelaxed(), 2);
    // Both symbols must resolve while loaded and fail after the last unref.
    QVERIFY(manager.resolveLib(name, QStringLiteral("editFirstBreak")));
    QVERIFY(manager.resolveLib(name, QStringLiteral("findMaxValues")));
    manager.library(name)->unref();
    QVERIFY(manager.isLoaded(name));
    manager.library(name)->unref();
    QVERIFY(!manager.isLoaded(name));
    QVERIFY(!manager.resolveLib(name, QStringLiteral("editFirstBreak")));
    QVERIFY(!LoadedModules::isMapped(programFile(name)));
}

void TestKvLibraryManager::countsLoadsFromManyThreads()
{
    // 8 threads times 250 loads must leave exactly 2000 references, and every iteration must
    // resolve and see the library loaded; cleanup then gives all 2000 back.
    const int threads = 8;
    const int loads = 250;
    std::vector<std::unique_ptr<QThread>> workers;
    QAtomicInt resolved;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(QThread::create([&] {
            for (int i = 0; i < loads; ++i) {
                manager.loadLib(one);
                if (manager.resolveLib(one, QStringLiteral("kvTestLibraryCall"))
                    && manager.isLoaded(one))
                    resolved.ref();
            }
        }));
        workers.back()->start();
    }
    for (auto &worker : workers)
        QVERIFY(worker->wait(60000));
    QCOMPARE(resolved.loadRelaxed(), threads * loads);
    QCOMPARE(manager.library(one)->loadRelaxed(), threads * loads);
}

KV_TEST_MAIN(TestKvLibraryManager)
#include "TestKvLibraryManager.moc"
