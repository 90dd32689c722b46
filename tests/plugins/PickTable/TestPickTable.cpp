#include "KvGeneralPlugin.h"
#include "KvQuillonTestSupport.h"

#include <QAction>
#include <QPluginLoader>
#include <QTest>

#include "KvTestRegistry.h"

//! The built plugin, loaded from the edit page's folder as the factories load it.
class TestPickTable : public QObject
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

void TestPickTable::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_loader.setFileName(qEnvironmentVariable("KV_BIN_DIR")
                         + QStringLiteral("/plugins/modules/edit/libPickTable.so"));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<KvGeneralPlugin *>(m_loader.instance());
    QVERIFY(m_plugin);
}

void TestPickTable::identity()
{
    QCOMPARE(m_loader.metaData().value(QStringLiteral("className")).toString(),
             QStringLiteral("PickTable"));
    QCOMPARE(m_plugin->name(), QStringLiteral("Pick Table"));
    QCOMPARE(m_plugin->generalID(), 1);
    QVERIFY(!m_plugin->needProject());
}

void TestPickTable::actionRunsTheDialog()
{
    QAction *action = m_plugin->createAction();
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Pick Table"));
    QCOMPARE(action->data(), QVariant(83));
    const QSize size(24, 24);
    for (const auto &mode : {qMakePair(QIcon::Normal, 1), qMakePair(QIcon::Active, 2),
                             qMakePair(QIcon::Disabled, 0)}) {
        const QString file =
            QStringLiteral(":/resource/images/fbbrowser_%1_24x24.png").arg(mode.second);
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
    QCOMPARE(shown, QStringLiteral("PickTableDialog|Pick Table"));
    delete action;
}

KV_TEST_MAIN(TestPickTable)
#include "TestPickTable.moc"
