#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"

#include <QAction>
#include <QPluginLoader>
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
    QPluginLoader m_loader;
    KvGeneralPlugin *m_plugin = nullptr;
};

void TestSeisLock::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_loader.setFileName(qEnvironmentVariable("KV_BIN_DIR")
                         + QStringLiteral("/plugins/modules/segy/libSeisLock.so"));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<KvGeneralPlugin *>(m_loader.instance());
    QVERIFY(m_plugin);
}

void TestSeisLock::identity()
{
    QCOMPARE(m_loader.metaData().value(QStringLiteral("className")).toString(),
             QStringLiteral("SeisLock"));
    QCOMPARE(m_plugin->name(), QStringLiteral("Seis Lock"));
    QCOMPARE(m_plugin->generalID(), 1);
    QVERIFY(!m_plugin->needProject());
}

void TestSeisLock::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Seis Lock"));
    QCOMPARE(action->data(), QVariant(55));
    const QSize size(32, 32);
    for (const auto &mode : {qMakePair(QIcon::Normal, 1), qMakePair(QIcon::Active, 2),
                             qMakePair(QIcon::Disabled, 0)}) {
        const QString file =
            QStringLiteral(":/resource/images/encrypt_%1_32x32.png").arg(mode.second);
        QVERIFY(QFile::exists(file));
        QCOMPARE(KvQuillonTestSupport::iconPicture(action->icon(), size, mode.first, QIcon::Off),
                 KvQuillonTestSupport::pictureAsIcon(file));
    }

    QString shown;
    QVERIFY(KvQuillonTestSupport::onModal([action] { action->trigger(); },
                                          [&shown](QWidget *modal) {
                                              shown = modal->objectName() + '|'
                                                      + modal->windowTitle();
                                          }));
    QCOMPARE(shown, QStringLiteral("SeisLockDialog|Seis Lock"));
    delete action;
}

KV_TEST_MAIN(TestSeisLock)
#include "TestSeisLock.moc"
