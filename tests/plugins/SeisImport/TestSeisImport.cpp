/*
 * Loads the built SeisImport plugin once for the suite. It checks the plugin's identity string and
 * the action the plugin creates: its text, its data value, and its 32×32 normal and disabled
 * icons. It also checks that the three state images and the error box's window icon are in the
 * resources.
 */
#include "KvGeneralPlugin.h"
#include "KvToolPlugin.h"

#include <QAction>
#include <QFile>
#include <QIcon>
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
    KvToolPlugin m_plugin{QStringLiteral("modules/pick/libSeisImport.so")};
};

void TestSeisImport::initTestCase()
{
    // A failure here stops the suite's other tests, with the plugin's error string as the message.
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
}

void TestSeisImport::identity()
{
    QCOMPARE(m_plugin.identity(), QStringLiteral("SeisImport|Segy to YDF|0|0"));
}

void TestSeisImport::action()
{
    // The action has no parent, so the unique_ptr is its only owner and deletes it when the test
    // ends.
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
