/*
 * Loads the built plugin once the base library has started, then checks the identity string it
 * reports and the action it creates: no parent, icon or data, the text shown, and the dialog its
 * trigger shows.
 */
#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"
#include "KvToolPlugin.h"

#include <QAction>
#include <QTest>

#include "KvTestRegistry.h"

//! The built plugin, loaded from the SEG-Y page's folder as the factories load it.
class TestHeaderAudit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void actionRunsTheDialog();

private:
    KvToolPlugin m_plugin{QStringLiteral("modules/segy/libHeaderAudit.so")};
};

void TestHeaderAudit::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    // A failed load in initTestCase stops every later test here, and the plugin's own error text
    // goes into the report.
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
}

void TestHeaderAudit::identity()
{
    QCOMPARE(m_plugin.identity(), QStringLiteral("HeaderAudit|Header Audit|2|0"));
}

void TestHeaderAudit::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Header Audit"));
    QVERIFY(action->icon().isNull());
    QVERIFY(!action->data().isValid());
    QCOMPARE(KvToolPlugin::dialogShownBy(action),
             QStringLiteral("HeaderAuditDialog|Header Audit"));
    // The action has no parent, so nothing else frees it.
    delete action;
}

KV_TEST_MAIN(TestHeaderAudit)
#include "TestHeaderAudit.moc"
