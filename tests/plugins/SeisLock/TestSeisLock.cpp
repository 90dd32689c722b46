/*
 * Loads the built SeisLock plugin once, then checks its identity string and the action it creates:
 * the text, data 55, the encrypt icon at 32 pixels, and the dialog it opens.
 */
#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"
#include "KvToolPlugin.h"

#include <QAction>
#include <QTest>

#include "KvTestRegistry.h"

//! The built plugin, loaded from the SEG-Y page's folder as the factories load it.
class TestSeisLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void actionRunsTheDialog();

private:
    KvToolPlugin m_plugin{QStringLiteral("modules/segy/libSeisLock.so")};
};

void TestSeisLock::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
}

void TestSeisLock::identity()
{
    QCOMPARE(m_plugin.identity(), QStringLiteral("SeisLock|Seis Lock|1|0"));
}

void TestSeisLock::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    // The action has no parent, so the test owns it and deletes it at the end.
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Seis Lock"));
    QCOMPARE(action->data(), QVariant(55));
    QCOMPARE(KvToolPlugin::iconMismatch(action->icon(), QStringLiteral("encrypt"), 32),
             QString());
    QCOMPARE(KvToolPlugin::dialogShownBy(action), QStringLiteral("SeisLockDialog|Seis Lock"));
    delete action;
}

KV_TEST_MAIN(TestSeisLock)
#include "TestSeisLock.moc"
