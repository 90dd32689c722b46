/*
 * Loads the built TraceTable tool plugin once, before any test runs, then checks the identity
 * string it reports and the action it creates. initTestCase must run first because it starts the
 * base library and loads m_plugin, and the other two tests call straight into m_plugin. A failed
 * load reports the plugin's own error string.
 */
#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"
#include "KvToolPlugin.h"

#include <QAction>
#include <QTest>

#include "KvTestRegistry.h"

//! The built plugin, loaded from the SEG-Y page's folder as the factories load it.
class TestTraceTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void actionRunsTheDialog();

private:
    KvToolPlugin m_plugin{QStringLiteral("modules/segy/libTraceTable.so")};
};

void TestTraceTable::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
}

void TestTraceTable::identity()
{
    QCOMPARE(m_plugin.identity(), QStringLiteral("TraceTable|Browse SEGY Header|3|0"));
}

void TestTraceTable::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    // The action comes back without a parent, so nothing else owns it and the test must delete it
    // itself.
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Browse SEGY Header"));
    QVERIFY(action->icon().isNull());
    QVERIFY(!action->data().isValid());
    // The dialog class and its window title are checked through the action, without opening the
    // dialog.
    QCOMPARE(KvToolPlugin::dialogShownBy(action),
             QStringLiteral("TraceTableDialog|Browse Segy Header"));
    delete action;
}

KV_TEST_MAIN(TestTraceTable)
#include "TestTraceTable.moc"
