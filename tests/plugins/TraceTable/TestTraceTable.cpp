#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPluginLoader>
#include <QTest>
#include <QTimer>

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
    QPluginLoader m_loader;
    KvGeneralPlugin *m_plugin = nullptr;
};

void TestTraceTable::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_loader.setFileName(qEnvironmentVariable("KV_BIN_DIR")
                         + QStringLiteral("/plugins/modules/segy/libTraceTable.so"));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<KvGeneralPlugin *>(m_loader.instance());
    QVERIFY(m_plugin);
}

void TestTraceTable::identity()
{
    QCOMPARE(m_loader.metaData().value(QStringLiteral("className")).toString(),
             QStringLiteral("TraceTable"));
    QCOMPARE(m_plugin->name(), QStringLiteral("Browse SEGY Header"));
    QCOMPARE(m_plugin->generalID(), 3);
    QVERIFY(!m_plugin->needProject());
}

void TestTraceTable::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Browse SEGY Header"));
    QVERIFY(action->icon().isNull());
    QVERIFY(!action->data().isValid());

    QString shown;
    const bool seen = KvQuillonTestSupport::onModal([action] { action->trigger(); },
                                                    [&shown](QWidget *modal) {
                                                        shown = modal->objectName() + '|'
                                                                + modal->windowTitle();
                                                    });
    QVERIFY(seen);
    QCOMPARE(shown, QStringLiteral("TraceTableDialog|Browse Segy Header"));
    delete action;
}

KV_TEST_MAIN(TestTraceTable)
#include "TestTraceTable.moc"
