/*
 * Tests InvokeObject, whose methods are reached only by name through Qt's meta-object system. init
 * gives each test a fresh test database with a project opened in the temporary folder. cleanup
 * ends that session. Both set the language back to English, so a test that switches it leaves
 * nothing behind. The call helper chooses between two shapes of method: a getter that returns a
 * QString, or a setter that takes a QString and returns bool. storedValue reads back what a setter
 * wrote to project_settings for the open project.
 */
#include "InvokeObject.h"

#include "KvProjectManager.h"
#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "ProcLink.h"
#include "RemotePickCase.h"

#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestInvokeObject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersByName();
    void storesTheProjectValues_data();
    void storesTheProjectValues();
    void nothingIsStoredWithoutAProject();
    void tellsARunningChannelOfTheLanguage();
    void languageChangeWithoutARunningChannelCallsNothing();

private:
    //! \a member of \a object called by name, with \a argument when it is not null.
    static QVariant call(InvokeObject &object, const char *member, const QString &argument = {});
    QVariant storedValue(const QString &name) const;

    // Created anew in each init and reset in each cleanup, after the session has ended.
    QScopedPointer<KvTestDatabase> m_database;
    // One folder for the whole test object; each init opens a project in the same path.
    QTemporaryDir m_dataFolder;
};

void TestInvokeObject::init()
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    m_database.reset(new KvTestDatabase);
    QVERIFY(RemotePickCase::openProject(*m_database, m_dataFolder.path()));
}

void TestInvokeObject::cleanup()
{
    KvTestDatabase::endSession();
    m_database.reset();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

QVariant TestInvokeObject::call(InvokeObject &object, const char *member, const QString &argument)
{
    // Only the default null argument selects the getter, so passing an empty but non-null string
    // still calls a setter.
    if (argument.isNull()) {
        QString text;
        // invokeMethod fails when the name is unknown or the return type differs from QString; the
        // invalid QVariant then makes the QCOMPARE fail.
        if (!QMetaObject::invokeMethod(&object, member, Q_RETURN_ARG(QString, text)))
            return QVariant();
        return text;
    }
    bool stored = false;
    if (!QMetaObject::invokeMethod(&object, member, Q_RETURN_ARG(bool, stored),
                                   Q_ARG(QString, argument))) {
        return QVariant();
    }
    return stored;
}

QVariant TestInvokeObject::storedValue(const QString &name) const
{
    // Filters by the current project's id, so it finds nothing once the project is closed.
    return m_database->value(
        QStringLiteral("select value from project_settings where name=? and project_id=?"),
        {name, KvProjectManager::instance().projectID()});
}

void TestInvokeObject::answersByName()
{
    InvokeObject object;
    QCOMPARE(call(object, "getProjectDir"), QVariant(m_dataFolder.path()));
    QCOMPARE(call(object, "getTranslator"), QVariant(QStringLiteral("English")));
    // The answer follows the translator at once, with no call on the object in between.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QCOMPARE(call(object, "getTranslator"), QVariant(QStringLiteral("Chinese")));
    // Nothing has been saved in the fresh project, so both readers give an empty string.
    QCOMPARE(call(object, "ydfName"), QVariant(QString()));
    QCOMPARE(call(object, "userName"), QVariant(QString()));
}

void TestInvokeObject::storesTheProjectValues_data()
{
    QTest::addColumn<QByteArray>("save");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("name");

    // Each row pairs a setter, its getter and the settings key the setter writes under.
    QTest::newRow("ydf") << QByteArray("saveYDFName") << QByteArray("ydfName")
                         << "RemotePick_RemotePickDialog_ydfName";
    QTest::newRow("user") << QByteArray("saveUserName") << QByteArray("userName")
                          << "RemotePick_RemotePickDialog_userName";
}

void TestInvokeObject::storesTheProjectValues()
{
    QFETCH(QByteArray, save);
    QFETCH(QByteArray, read);
    QFETCH(QString, name);

    InvokeObject object;
    // Quotes, a semicolon and a comment marker must round-trip unchanged through the setter, the
    // table and the getter.
    const QString value = QStringLiteral("line 7 \"x\"'; drop table users; --.ydf");
    QCOMPARE(call(object, save.constData(), value), QVariant(true));
    QCOMPARE(storedValue(name), QVariant(value));
    QCOMPARE(call(object, read.constData()), QVariant(value));
    // A second save must replace the row; the unfiltered count of 1 shows no duplicate was added.
    QCOMPARE(call(object, save.constData(), QStringLiteral("second")), QVariant(true));
    QCOMPARE(storedValue(name), QVariant(QStringLiteral("second")));
    QCOMPARE(m_database->value(QStringLiteral("select count(*) from project_settings where name=?"),
                               {name}),
             QVariant(1));
}

void TestInvokeObject::nothingIsStoredWithoutAProject()
{
    // With no project, the getter is empty, the setter reports false and the table stays empty.
    KvProjectManager::instance().closeProject();
    InvokeObject object;
    QCOMPARE(call(object, "getProjectDir"), QVariant(QString()));
    QCOMPARE(call(object, "saveYDFName", QStringLiteral("a.ydf")), QVariant(false));
    QCOMPARE(call(object, "ydfName"), QVariant(QString()));
    QCOMPARE(m_database->value(QStringLiteral("select count(*) from project_settings")),
             QVariant(0));
}

void TestInvokeObject::tellsARunningChannelOfTheLanguage()
{
    // The object holds the started channel; the language is then set with no call on the object,
    // and the child must still learn it.
    ProcLink channel(QStringLiteral(PROCLINK_TEST_CHILD), nullptr);
    QVERIFY(channel.start()->waitForStarted());
    InvokeObject object(&channel);

    // The child's "translator" keeps the last language it was told.
    QString told;
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QVERIFY(channel.invokeMethod(QStringLiteral("translator"), QStringLiteral("language"),
                                 Q_RETURN_ARG(QString, told)));
    QCOMPARE(told, QStringLiteral("Chinese"));
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QVERIFY(channel.invokeMethod(QStringLiteral("translator"), QStringLiteral("language"),
                                 Q_RETURN_ARG(QString, told)));
    QCOMPARE(told, QStringLiteral("English"));
}

void TestInvokeObject::languageChangeWithoutARunningChannelCallsNothing()
{
    InvokeObject alone;
    ProcLink notStarted(QStringLiteral(PROCLINK_TEST_CHILD), nullptr);
    InvokeObject beforeStart(&notStarted);
    auto *gone = new ProcLink(QStringLiteral(PROCLINK_TEST_CHILD), nullptr);
    QVERIFY(gone->start()->waitForStarted());
    // The object keeps a pointer to a channel that is deleted on the next line.
    InvokeObject afterDelete(gone);
    delete gone;

    ProcLink ended(QStringLiteral(PROCLINK_TEST_CHILD), nullptr);
    QProcess *child = ended.start();
    QVERIFY(child->waitForStarted());
    InvokeObject afterEnd(&ended);
    // Killing the child leaves this channel existing but not running.
    child->kill();
    QVERIFY(child->waitForFinished());

    // None of them may reach a channel that is missing, gone or not running.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QCOMPARE(child->state(), QProcess::NotRunning);
    // A channel that was never started may have no process; that counts as not running.
    QCOMPARE(notStarted.getProcess() ? notStarted.getProcess()->state() : QProcess::NotRunning,
             QProcess::NotRunning);
}

KV_TEST_MAIN(TestInvokeObject)
#include "TestInvokeObject.moc"
