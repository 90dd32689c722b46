/*
 * Loads the RemotePick plugin once for the whole case, with m_log applied before loading so the
 * helper the plugin starts writes to it. initTestCase waits until the helper has logged its start.
 * The slots run in declared order and share the one plugin. The last slot deletes it, and
 * cleanupTestCase deletes whatever is left, which is then null.
 */
#include "KvGeneralPlugin.h"

#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvToolPlugin.h"
#include "KvTranslator.h"
#include "RemotePickCase.h"
#include "StandInLog.h"

#include <QAction>
#include <QDir>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

using namespace RemotePickCase;

class TestRemotePick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void describesItsTool();
    void actionCarriesIconTextAndKey();
    void triggerAsksTheHelperToShowItself();
    void destroyingThePluginEndsTheHelper();

private:
    // Answer mode makes the helper reply at once, so a show request completes and the loading
    // window closes.
    StandInLog m_log{QStringLiteral("answer")};
    QScopedPointer<KvTestDatabase> m_database;
    QTemporaryDir m_dataFolder;
    KvGeneralPlugin *m_plugin = nullptr;
};

void TestRemotePick::initTestCase()
{
    QVERIFY2(portIsFree(), "a helper from elsewhere holds the port");
    KvQuillonTestSupport::startBaseLibrary();
    m_log.apply();
    m_database.reset(new KvTestDatabase);
    // Loaded from the plugin folder of the built program, as the pick page's factory does;
    // its helper is the stand-in beside this program.
    QPluginLoader loader(QStringLiteral(REMOTEPICK_PLUGIN));
    m_plugin = qobject_cast<KvGeneralPlugin *>(loader.instance());
    QVERIFY2(m_plugin, qPrintable(loader.errorString()));
    // Exactly one start line must appear, within up to 20 s on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(m_log.starts().size(), 1, 20000);
}

void TestRemotePick::cleanupTestCase()
{
    delete m_plugin;
    KvTestDatabase::endSession();
}

void TestRemotePick::describesItsTool()
{
    QCOMPARE(m_plugin->name(), QStringLiteral("Remote Pick"));
    QCOMPARE(m_plugin->generalID(), 2);
    QCOMPARE(m_plugin->needProject(), false);
}

void TestRemotePick::actionCarriesIconTextAndKey()
{
    QScopedPointer<QAction> action(m_plugin->createAction());
    // The action has no parent, so the caller owns it; QScopedPointer deletes it.
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Remote Pick"));
    QCOMPARE(action->data(), QVariant(66));
    QCOMPARE(KvToolPlugin::iconMismatch(action->icon(), QStringLiteral("remotepick"), 32),
             QString());
    // A fresh action each call, as the menus are rebuilt after a language change.
    QScopedPointer<QAction> again(m_plugin->createAction());
    QVERIFY(again.data() != action.data());
}

void TestRemotePick::triggerAsksTheHelperToShowItself()
{
    // A project is opened so the helper receives a working folder after the show request.
    QVERIFY(openProject(*m_database, m_dataFolder.path()));
    QScopedPointer<QAction> action(m_plugin->createAction());
    action->trigger();
    QVERIFY(loadingWindow() && loadingWindow()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(m_log.count(QStringLiteral("PUT /workdir")), 1, 10000);
    // The show request goes first; the locale and workdir requests follow it.
    QCOMPARE(m_log.requests().first(), QStringLiteral("POST /show"));
    QVERIFY(m_log.requests().contains(QStringLiteral("GET /locale/en_US")));
    QVERIFY(m_log.body(QStringLiteral("PUT /workdir")).contains("\"workdir\""));
    QTRY_VERIFY(!loadingWindow()->isVisible());
}

void TestRemotePick::destroyingThePluginEndsTheHelper()
{
    delete m_plugin;
    // Nulling the pointer makes the delete in cleanupTestCase do nothing.
    m_plugin = nullptr;
    QVERIFY(!loadingWindow());
    QVERIFY(portIsFree());
}

KV_TEST_MAIN(TestRemotePick)
#include "TestRemotePick.moc"
