#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"

#include <QAction>
#include <QPluginLoader>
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
    QPluginLoader m_loader;
    KvGeneralPlugin *m_plugin = nullptr;
};

void TestHeaderAudit::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_loader.setFileName(qEnvironmentVariable("KV_BIN_DIR")
                         + QStringLiteral("/plugins/modules/segy/libHeaderAudit.so"));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<KvGeneralPlugin *>(m_loader.instance());
    QVERIFY(m_plugin);
}

void TestHeaderAudit::identity()
{
    QCOMPARE(m_loader.metaData().value(QStringLiteral("className")).toString(),
             QStringLiteral("HeaderAudit"));
    QCOMPARE(m_plugin->name(), QStringLiteral("Header Audit"));
    QCOMPARE(m_plugin->generalID(), 2);
    QVERIFY(!m_plugin->needProject());
}

void TestHeaderAudit::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Header Audit"));
    QVERIFY(action->icon().isNull());
    QVERIFY(!action->data().isValid());

    QString shown;
    const bool seen = KvQuillonTestSupport::onModal([action] { action->trigger(); },
                                                    [&shown](QWidget *modal) {
                                                        shown = modal->objectName() + '|'
                                                                + modal->windowTitle();
                                                    });
    QVERIFY(seen);
    QCOMPARE(shown, QStringLiteral("HeaderAuditDialog|Header Audit"));
    delete action;
}

KV_TEST_MAIN(TestHeaderAudit)
#include "TestHeaderAudit.moc"
