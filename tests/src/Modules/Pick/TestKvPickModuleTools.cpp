#include "KvMenuEntries.h"
#include "KvPickModuleCase.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The module in a program folder of its own whose "modules/pick" holds two test tools, IDs
// 2 and 0, whose file names sort against their IDs.

class TestKvPickModuleTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void ascendingIdsThenASeparator();
    void enabledOnlyWithAProject();
    void languageChangeKeepsTheState();

private:
    std::unique_ptr<KvPickModuleCase> m_case;
};

void TestKvPickModuleTools::initTestCase()
{
    m_case = std::make_unique<KvPickModuleCase>();
    QVERIFY(m_case->isReady());
}

void TestKvPickModuleTools::cleanupTestCase()
{
    m_case.reset();
}

void TestKvPickModuleTools::ascendingIdsThenASeparator()
{
    QCOMPARE(KvMenuEntries::texts(KvPickModuleCase::pickMenu()),
             (QStringList{"Convert", "Remote", "-"}));
}

void TestKvPickModuleTools::enabledOnlyWithAProject()
{
    QMenu *menu = KvPickModuleCase::pickMenu();
    QVERIFY(KvPickModuleCase::allEnabled(menu, false));
    m_case->openProject(QStringLiteral("Tools"));
    QVERIFY(KvPickModuleCase::allEnabled(menu, true));
    KvPickModuleCase::closeProject();
    QVERIFY(KvPickModuleCase::allEnabled(menu, false));
}

void TestKvPickModuleTools::languageChangeKeepsTheState()
{
    QMenu *menu = KvPickModuleCase::pickMenu();
    m_case->openProject(QStringLiteral("Language"));
    const QPointer<QAction> before = menu->actions().value(0);
    m_case->switchLanguage(true);
    const QStringList chinese = KvMenuEntries::texts(menu);
    const bool enabledInChinese = KvPickModuleCase::allEnabled(menu, true);
    m_case->switchLanguage(false);

    QCOMPARE(chinese, (QStringList{"-", "Convert", "Remote"}));
    QVERIFY(enabledInChinese);
    QCOMPARE(KvMenuEntries::texts(menu), (QStringList{"-", "Convert", "Remote"}));
    // The entries were made anew; the old ones are gone. A pointer comparison would not tell:
    // a new entry may take the freed address of an old one.
    QTRY_VERIFY(before.isNull());
    KvPickModuleCase::closeProject();
    QVERIFY(KvPickModuleCase::allEnabled(menu, false));
}

KV_TEST_MAIN(TestKvPickModuleTools)
#include "TestKvPickModuleTools.moc"
