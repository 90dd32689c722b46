#include "KvGeneralPlugin.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QPluginLoader>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

//! The built plugin, loaded as the factories load it.
class TestSeisImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void action();

private:
    QPluginLoader m_loader;
    KvGeneralPlugin *m_plugin = nullptr;
};

void TestSeisImport::initTestCase()
{
    m_loader.setFileName(qEnvironmentVariable("KV_BIN_DIR")
                         + QStringLiteral("/plugins/modules/pick/libSeisImport.so"));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<KvGeneralPlugin *>(m_loader.instance());
    QVERIFY(m_plugin);
}

void TestSeisImport::identity()
{
    QCOMPARE(m_loader.metaData().value(QStringLiteral("className")).toString(),
             QStringLiteral("SeisImport"));
    QCOMPARE(m_plugin->name(), QStringLiteral("Segy to YDF"));
    QCOMPARE(m_plugin->generalID(), 0);
    QVERIFY(!m_plugin->needProject());
}

void TestSeisImport::action()
{
    std::unique_ptr<QAction> action(m_plugin->createAction());
    QVERIFY(action);
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Segy to YDF"));
    QCOMPARE(action->data(), QVariant(48));
    QCOMPARE(action->icon().availableSizes(QIcon::Normal), QList<QSize>{QSize(32, 32)});
    QCOMPARE(action->icon().availableSizes(QIcon::Disabled), QList<QSize>{QSize(32, 32)});
    for (const char *state : {"0", "1", "2"}) {
        QVERIFY(QFile::exists(QStringLiteral(":/resource/images/seisimport_%1_32x32.png")
                                  .arg(QLatin1String(state))));
    }
    // The window icon of the conversion's error box.
    QVERIFY(!QIcon(QStringLiteral(":/resource/images/logo_16x16.png")).isNull());
}

KV_TEST_MAIN(TestSeisImport)
#include "TestSeisImport.moc"
