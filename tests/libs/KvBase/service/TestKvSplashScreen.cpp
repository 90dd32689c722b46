/*
 * Checks KvSplashScreen in two cases. Built with no arguments, it has no pixmap and is a top-level
 * splash window. Built with a parent, it stays a splash window, and the parent's destruction
 * deletes it.
 */
#include "KvSplashScreen.h"

#include <QPointer>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void emptySplashWindow();
    void parentOwnsIt();
};

void TestKvSplashScreen::emptySplashWindow()
{
    KvSplashScreen splash;
    QVERIFY(splash.pixmap().isNull());
    QVERIFY(splash.isWindow());
    QVERIFY(splash.windowFlags() & Qt::SplashScreen);
}

void TestKvSplashScreen::parentOwnsIt()
{
    QPointer<KvSplashScreen> splash;
    {
        QWidget parent;
        splash = new KvSplashScreen(&parent);
        QCOMPARE(splash->parentWidget(), &parent);
        QVERIFY(splash->isWindow());
        QVERIFY(splash->windowFlags() & Qt::SplashScreen);
    }
    // QPointer clears itself when its object dies, so a null pointer here shows the parent took
    // the splash with it.
    QVERIFY(!splash);
}

KV_TEST_MAIN(TestKvSplashScreen)
#include "TestKvSplashScreen.moc"
