/*
 * Checks how help addresses are built from a server setting and the current language. initTestCase
 * sets the names QSettings uses and points the translator at the translations below KV_BIN_DIR.
 * cleanup clears the server and returns to English, so each case starts from the default server.
 * The server is trimmed of blanks and closing slashes and stored in QSettings; an empty value
 * restores the default. Every address is built from the server, a fixed help path, a language
 * folder and the page.
 */
#include "KvBaseUtilHelp.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvBaseUtilHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void defaultServerOpensTheEnglishCover();
    void serverIsASetting_data();
    void serverIsASetting();
    void chineseCatalogueTurnsToTheChineseFolder();
};

void TestKvBaseUtilHelp::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

void TestKvBaseUtilHelp::cleanup()
{
    // An empty server restores the default and removes the stored key, as serverIsASetting shows.
    KvBaseUtil::setHelpServer(QString());
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvBaseUtilHelp::defaultServerOpensTheEnglishCover()
{
    QCOMPARE(KvBaseUtil::helpServer(), QStringLiteral("http://127.0.0.1:8080"));
    QCOMPARE(KvBaseUtil::helpBaseAddress(),
             QStringLiteral("http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/"));
    // An empty page name opens the cover page.
    QCOMPARE(KvBaseUtil::helpUrl(QString()),
             QUrl("http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/o_cover.html"));
    QCOMPARE(KvBaseUtil::helpUrl(QStringLiteral("3.1.html")),
             QUrl("http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/3.1.html"));
}

void TestKvBaseUtilHelp::serverIsASetting_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    QTest::newRow("host and port") << "http://help.example:9000" << "http://help.example:9000";
    QTest::newRow("closing slashes") << "http://10.0.0.2:80//" << "http://10.0.0.2:80";
    QTest::newRow("blanks") << "  https://help.example  " << "https://help.example";
    QTest::newRow("empty restores the default") << "" << "http://127.0.0.1:8080";
}

void TestKvBaseUtilHelp::serverIsASetting()
{
    QFETCH(QString, address);
    QFETCH(QString, server);
    // A server is stored first, so the empty row shows that clearing removes a stored value, not
    // merely that none was set.
    KvBaseUtil::setHelpServer(QStringLiteral("http://earlier:1"));
    KvBaseUtil::setHelpServer(address);
    QCOMPARE(KvBaseUtil::helpServer(), server);
    QCOMPARE(KvBaseUtil::helpUrl(QStringLiteral("a.html")),
             QUrl(server + QStringLiteral("/OryxHelpWeb/onlinehelp/en/a.html")));
    // Only a non-blank address is persisted; a blank one leaves no key behind.
    if (!address.trimmed().isEmpty())
        QCOMPARE(QSettings().value(QStringLiteral("Quillon_HelpServer")).toString(), server);
    else
        QVERIFY(!QSettings().contains(QStringLiteral("Quillon_HelpServer")));
}

void TestKvBaseUtilHelp::chineseCatalogueTurnsToTheChineseFolder()
{
    KvBaseUtil::setHelpServer(QStringLiteral("http://help.example:9000"));
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QCOMPARE(KvBaseUtil::helpUrl(QStringLiteral("o_cover.html")),
             QUrl("http://help.example:9000/OryxHelpWeb/onlinehelp/cn/o_cover.html"));
    // The base address follows the language at each call: switching back to English changes it
    // without setting the server again.
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QCOMPARE(KvBaseUtil::helpBaseAddress(),
             QStringLiteral("http://help.example:9000/OryxHelpWeb/onlinehelp/en/"));
}

KV_TEST_MAIN(TestKvBaseUtilHelp)
#include "TestKvBaseUtilHelp.moc"
