/*
 * Loads the JournalView plugin library from the build's extensions folder and checks what the
 * framework reads from it: the class name in its metadata, its display name, general ID 3, its
 * need for a project, and a new action that carries that name but has no parent, icon or data.
 */
#include "KvGeneralPlugin.h"

#include <QAction>
#include <QPluginLoader>
#include <QTest>

#include "KvTestRegistry.h"

// The plugin as the framework finds it in the build's folder of the Tools menu.

class TestJournalView : public QObject
{
    Q_OBJECT

private slots:
    void pluginInTheToolsFolder();
};

void TestJournalView::pluginInTheToolsFolder()
{
    QPluginLoader loader(qEnvironmentVariable("KV_BIN_DIR")
                         + QStringLiteral("/plugins/extensions/libJournalView.so"));
    auto *plugin = qobject_cast<KvGeneralPlugin *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(loader.metaData().value("className").toString(), QStringLiteral("JournalView"));
    QCOMPARE(plugin->name(), QStringLiteral("Journal View"));
    QCOMPARE(plugin->generalID(), 3);
    QVERIFY(plugin->needProject());
    // The action comes back without a parent, so the scoped pointer is the only owner and deletes
    // it at the end.
    QScopedPointer<QAction> action(plugin->createAction());
    QCOMPARE(action->text(), QStringLiteral("Journal View"));
    QVERIFY(action->parent() == nullptr);
    QVERIFY(action->icon().isNull());
    QVERIFY(!action->data().isValid());
}

KV_TEST_MAIN(TestJournalView)
#include "TestJournalView.moc"
