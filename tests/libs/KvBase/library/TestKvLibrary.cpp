/*
 * Tests KvLibrary's reference count against the real mapping state of libKvTestLibraryOne.so
 * beside the test binary. loadRelaxed reads the count. load() itself adds no reference: after load
 * and two refs the count is 2, and the unref that brings it to 0 unmaps the module. The object
 * then deletes itself later, which QTRY_VERIFY waits for.
 */
#include "KvLibrary.h"
#include "KvTestRegistry.h"
#include "LoadedModules.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using Call = int (*)();

class TestKvLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsUnloadedWithoutReferences();
    void unloadsWhenTheLastReferenceGoes();
    void firstUnrefOfAnUnreferencedLibraryUnloads();

private:
    QString m_path;
};

void TestKvLibrary::initTestCase()
{
    m_path = QCoreApplication::applicationDirPath() + QStringLiteral("/libKvTestLibraryOne.so");
    QVERIFY2(QFile::exists(m_path), qPrintable(m_path));
    // The module must not be mapped before the tests begin, or the mapping checks would prove
    // nothing.
    QVERIFY(!LoadedModules::isMapped(m_path));
}

void TestKvLibrary::startsUnloadedWithoutReferences()
{
    KvLibrary library(m_path);
    QCOMPARE(library.loadRelaxed(), 0);
    QVERIFY(!library.isLoaded());
    QCOMPARE(library.fileName(), m_path);
    QVERIFY(!LoadedModules::isMapped(m_path));
}

void TestKvLibrary::unloadsWhenTheLastReferenceGoes()
{
    QPointer<KvLibrary> library = new KvLibrary(m_path);
    QVERIFY(library->load());
    library->ref();
    library->ref();
    QVERIFY(LoadedModules::isMapped(m_path));
    auto call = reinterpret_cast<Call>(library->resolve("kvTestLibraryCall"));
    QVERIFY(call);
    QCOMPARE(call(), 1);

    library->unref();
    QVERIFY(library);
    QCOMPARE(library->loadRelaxed(), 1);
    QVERIFY(library->isLoaded());
    QVERIFY(LoadedModules::isMapped(m_path));

    // Going from 1 to 0 unmaps the module at once, while the object is deleted later.
    library->unref();
    QVERIFY(!LoadedModules::isMapped(m_path));
    QTRY_VERIFY(library.isNull());
}

void TestKvLibrary::firstUnrefOfAnUnreferencedLibraryUnloads()
{
    QPointer<KvLibrary> library = new KvLibrary(m_path);
    QVERIFY(library->load());
    QVERIFY(LoadedModules::isMapped(m_path));
    // With a count of 0 after load, the first unref already unloads.
    library->unref();
    QVERIFY(!LoadedModules::isMapped(m_path));
    QTRY_VERIFY(library.isNull());
}

KV_TEST_MAIN(TestKvLibrary)
#include "TestKvLibrary.moc"
