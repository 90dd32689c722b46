/*
 * Loads the built PickTable tool plugin once, after starting the base library, then checks its
 * identity string and that the action it creates carries the expected text, data, icon and dialog.
 */
#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"
#include "KvToolPlugin.h"

#include <QAction>
#include <QTest>

#include "KvTestRegistry.h"

//! The built plugin, loaded from the edit page's folder as the factories load it.
class TestPickTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void actionRunsTheDialog();

private:
    KvToolPlugin m_plugin{QStringLiteral("modules/edit/libPickTable.so")};
};

void TestPickTable::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    // If loading fails, the plugin's error text is reported and Qt skips every remaining test.
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
}

void TestPickTable::identity()
{
    QCOMPARE(m_plugin.identity(), QStringLiteral("PickTable|Pick Table|1|0"));
}

void TestPickTable::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    // With no parent, the test owns the action and must delete it itself.
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Pick Table"));
    QCOMPARE(action->data(), QVariant(83));
    // An empty result means the icon matched at size 24.
    QCOMPARE(KvToolPlugin::iconMismatch(action->icon(), QStringLiteral("fbbrowser"), 24),
             QString());
    QCOMPARE(KvToolPlugin::dialogShownBy(action), QStringLiteral("PickTableDialog|Pick Table"));
    delete action;
}

KV_TEST_MAIN(TestPickTable)
#include "TestPickTable.moc"
