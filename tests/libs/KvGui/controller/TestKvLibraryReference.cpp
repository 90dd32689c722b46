/*
 * Tests KvLibraryReference, a handle that holds at most one reference to a named library in
 * KvLibraryManager. take loads the library or adds a reference, release gives back only the
 * handle's own reference, destruction releases it, and a library that was removed behind the
 * handle's back or never found is not counted as held. uses() reads the library's use count, and
 * cleanup drops references until the library is unloaded so each test starts clean.
 */
#include "KvLibrary.h"
#include "KvLibraryManager.h"
#include "KvLibraryReference.h"

#include <QTest>

#include "KvTestRegistry.h"

namespace {

const QString editLibrary = QStringLiteral("OryxEdit");

//! The use count of the editing library; 0 when it is not loaded.
int uses()
{
    KvLibrary *library = KvLibraryManager::instance().library(editLibrary);
    // library() gives null when the library is not loaded, so the count is 0 then.
    return library ? library->loadRelaxed() : 0;
}

} // namespace

class TestKvLibraryReference : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void takeLoadsAndReleaseUnloads();
    void aHandleTakesAndGivesBackOneReference();
    void anUntakenHandleLeavesOthersReferences();
    void aRemovedLibraryIsNotReleasedAgain();
    void aMissingLibraryIsNotHeld();
};

// Every reference is given back, so that each test starts with the library unloaded.
void TestKvLibraryReference::cleanup()
{
    while (KvLibrary *library = KvLibraryManager::instance().library(editLibrary))
        library->unref();
}

void TestKvLibraryReference::takeLoadsAndReleaseUnloads()
{
    KvLibraryReference reference(editLibrary);
    QCOMPARE(reference.name(), editLibrary);
    QVERIFY(!reference.isHeld());
    QVERIFY(reference.take());
    QVERIFY(reference.isHeld());
    // Taking from the unloaded state loads the library with a single reference.
    QCOMPARE(uses(), 1);
    // A symbol can be resolved, so the library is really loaded.
    QVERIFY(KvLibraryManager::instance().resolveLib(editLibrary, QStringLiteral("editFirstBreak")));

    reference.release();
    QVERIFY(!reference.isHeld());
    // Giving back the only reference unloads the library.
    QVERIFY(!KvLibraryManager::instance().isLoaded(editLibrary));
}

void TestKvLibraryReference::aHandleTakesAndGivesBackOneReference()
{
    // The edit page's own reference.
    QVERIFY(KvLibraryManager::instance().loadLib(editLibrary));
    {
        KvLibraryReference reference(editLibrary);
        QVERIFY(reference.take());
        // A second take adds nothing: the count of 2 is the edit page's reference plus the
        // handle's single one.
        QVERIFY(reference.take());
        QCOMPARE(uses(), 2);
        reference.release();
        QCOMPARE(uses(), 1);
        reference.release();
        // A second release is a no-op and leaves the edit page's reference alone.
        QCOMPARE(uses(), 1);
    }
    QCOMPARE(uses(), 1);

    {
        KvLibraryReference reference(editLibrary);
        QVERIFY(reference.take());
        QCOMPARE(uses(), 2);
    }
    // Leaving the scope releases the handle's reference.
    QCOMPARE(uses(), 1);
}

void TestKvLibraryReference::anUntakenHandleLeavesOthersReferences()
{
    QVERIFY(KvLibraryManager::instance().loadLib(editLibrary));
    {
        KvLibraryReference reference(editLibrary);
        // Releasing a handle that never took a reference touches nothing.
        reference.release();
    }
    QCOMPARE(uses(), 1);
    QVERIFY(KvLibraryManager::instance().isLoaded(editLibrary));
}

void TestKvLibraryReference::aRemovedLibraryIsNotReleasedAgain()
{
    KvLibraryReference reference(editLibrary);
    QVERIFY(reference.take());
    // The edit page's timeout removes the library; the gadget loads it again later.
    KvLibraryManager::instance().removeLib(editLibrary);
    // Once the library is removed, the handle no longer counts itself as holding it.
    QVERIFY(!reference.isHeld());
    QVERIFY(KvLibraryManager::instance().loadLib(editLibrary));
    // The release must not drop the reference of the later, separate load.
    reference.release();
    QCOMPARE(uses(), 1);
}

void TestKvLibraryReference::aMissingLibraryIsNotHeld()
{
    KvLibraryReference reference(QStringLiteral("NoSuchLibrary"));
    // A library that cannot be found cannot be taken.
    QVERIFY(!reference.take());
    QVERIFY(!reference.isHeld());
    // Releasing the unheld handle leaves nothing loaded.
    reference.release();
    QVERIFY(!KvLibraryManager::instance().isLoaded(QStringLiteral("NoSuchLibrary")));
}

KV_TEST_MAIN(TestKvLibraryReference)
#include "TestKvLibraryReference.moc"
