/*
 * Checks the pick module when the program folder has no "modules/pick": the menu holds only the
 * separator.
 */
#include "KvMenuEntries.h"
#include "KvPickModuleCase.h"

#include <QMenu>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The module in a program folder without "modules/pick".

class TestKvPickModuleEmpty : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheSeparator();
};

void TestKvPickModuleEmpty::onlyTheSeparator()
{
    KvPickModuleCase pick;
    QVERIFY(pick.isReady());
    QCOMPARE(KvMenuEntries::texts(KvPickModuleCase::pickMenu()), QStringList{"-"});
    pick.openProject(QStringLiteral("Empty"));
    // With no tools, the separator is the menu's only entry, so it alone must be enabled once the
    // project is open.
    QVERIFY(KvPickModuleCase::allEnabled(KvPickModuleCase::pickMenu(), true));
    KvPickModuleCase::closeProject();
}

KV_TEST_MAIN(TestKvPickModuleEmpty)
#include "TestKvPickModuleEmpty.moc"
