/*
 * Checks the library's process-wide setup and its file helpers through Qt Test slots, which run in
 * the order they are declared. initTestCase sets the organisation and application names that a
 * default QSettings uses, and saves HOME. cleanup restores HOME and drops the stored language
 * after every slot, so each case can point HOME at a temporary folder without affecting the next
 * one. The thread-count rows run init in a child process and read its report back, because this
 * process has already been initialised.
 */
#include "KvBaseUtil.h"
#include "KvStartProbeRun.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <omp.h>

#include "KvTestRegistry.h"

class TestKvBaseUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Runs first: the process has not been initialised yet.
    void initPreparesTheLibrary();
    void initAppliesTheStoredLanguage_data();
    void initAppliesTheStoredLanguage();
    void finishClearsTheFlag();
    void initUsesHalfTheProcessors_data();
    void initUsesHalfTheProcessors();
    void localPathIsMadeOnceAndReused();
    void localPathIsEmptyWhenItCannotBeMade();
    void localUserIsTheLastPartOfHome_data();
    void localUserIsTheLastPartOfHome();
    void cleanTempWithoutTempFolderDoesNothing();
    void copyFileMakesTheCopyWritable();
    void copyFileKeepsAnExistingTarget();
    void versionHasOneInTheTopByte();

private:
    static QString tempFolder();
    static void writeFile(const QString &path, const QByteArray &content = "x");

    // HOME as it was when the test case started. qgetenv gives an empty array when HOME is unset,
    // and cleanup then writes that empty value back.
    QByteArray m_home;
};

void TestKvBaseUtil::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    m_home = qgetenv("HOME");
}

void TestKvBaseUtil::cleanup()
{
    qputenv("HOME", m_home);
    // Removing the key makes init fall back to English in the next case, instead of reusing the
    // language that a data row stored.
    QSettings().remove(QStringLiteral("Quillon_LanguageType"));
}

QString TestKvBaseUtil::tempFolder()
{
    // The folder the tests expect init and cleanTemp to scan. It follows HOME, so it moves
    // whenever a case changes HOME.
    return QDir::homePath() + QStringLiteral("/.quillon/temp");
}

void TestKvBaseUtil::writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A failing QVERIFY here only returns from this helper. The calling case carries on, but it is
    // already marked failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestKvBaseUtil::initPreparesTheLibrary()
{
    QVERIFY(!KvBaseUtil::isInitialized());
    QCOMPARE(QMetaType::type("KvDisplayDefine"), int(QMetaType::UnknownType));

    const QString temp = tempFolder();
    // Lays out each kind of entry that init's clean-up has to tell apart. Plain files wtemp.17 and
    // wtempXYZ must go. A name differing only in case, a name with the prefix further in, a
    // directory with a file inside, and a symlink to a file outside the temp folder must all stay.
    QVERIFY(QDir().mkpath(temp + QStringLiteral("/wtemp.folder")));
    for (const char *name : {"wtemp.17", "wtempXYZ", "old_wtemp.1", "Wtemp.2", "wtemp.folder/wtemp.3"})
        writeFile(temp + QLatin1Char('/') + QLatin1String(name));
    const QString outside = QDir::homePath() + QStringLiteral("/kept");
    writeFile(outside);
    QVERIFY(QFile::link(outside, temp + QStringLiteral("/wtemp.link")));
    // Read before init, which lowers the OpenMP thread limit in this process. With 8 threads the
    // check expects 4; with 1 it expects 1.
    const int processors = omp_get_max_threads();

    KvBaseUtil::init();

    QVERIFY(KvBaseUtil::isInitialized());
    QCOMPARE(omp_get_max_threads(), qMax(1, processors / 2));
    for (const char *name : {"KvDisplayDefine", "KvFitDisplayDefine", "KvTraceHeaderDefine"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    QCOMPARE(KvTranslator::instance().languageType(), KvTranslator::English);

    // System makes the listing include the symlink. Name sorting is case-sensitive, so Wtemp.2
    // sorts before the lowercase names.
    const QStringList left = QDir(temp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name);
    // Only the two plain files starting with the lowercase prefix are gone. The directory, the
    // file inside it, the link and the link's target remain.
    QCOMPARE(left, (QStringList{QStringLiteral("Wtemp.2"), QStringLiteral("old_wtemp.1"),
                                QStringLiteral("wtemp.folder"), QStringLiteral("wtemp.link")}));
    QVERIFY(QFile::exists(temp + QStringLiteral("/wtemp.folder/wtemp.3")));
    QVERIFY(QFile::exists(outside));
}

void TestKvBaseUtil::initAppliesTheStoredLanguage_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << QVariant(1u) << int(KvTranslator::Chinese);
    QTest::newRow("English") << QVariant(0u) << int(KvTranslator::English);
    // Values that name no known language, whether out of range or not numeric, leave English.
    QTest::newRow("unknown value") << QVariant(7u) << int(KvTranslator::English);
    QTest::newRow("not a number") << QVariant(QStringLiteral("zh")) << int(KvTranslator::English);
}

void TestKvBaseUtil::initAppliesTheStoredLanguage()
{
    QFETCH(QVariant, stored);
    QFETCH(int, language);
    // Starts from the other language, so the comparison fails if init never applied the stored
    // value.
    KvTranslator::instance().setLanguageType(language == KvTranslator::Chinese ? KvTranslator::English
                                                                              : KvTranslator::Chinese);
    QSettings().setValue(QStringLiteral("Quillon_LanguageType"), stored);

    KvBaseUtil::init();

    QCOMPARE(int(KvTranslator::instance().languageType()), language);
}

void TestKvBaseUtil::finishClearsTheFlag()
{
    KvBaseUtil::init();
    // finish turns isInitialized back to false even straight after init.
    KvBaseUtil::finish();
    QVERIFY(!KvBaseUtil::isInitialized());
}

void TestKvBaseUtil::initUsesHalfTheProcessors_data()
{
    QTest::addColumn<QString>("processors");
    QTest::addColumn<QString>("threads");
    // Halving rounds down and never goes below one: 1 gives 0, which is raised to 1; 3 gives 1; 16
    // gives 8.
    QTest::newRow("1") << "1" << "1";
    QTest::newRow("2") << "2" << "1";
    QTest::newRow("3") << "3" << "1";
    QTest::newRow("8") << "8" << "4";
    QTest::newRow("16") << "16" << "8";
}

void TestKvBaseUtil::initUsesHalfTheProcessors()
{
    QFETCH(QString, processors);
    QFETCH(QString, threads);
    // The child starts with OMP_NUM_THREADS set, so its OpenMP runtime sees exactly that many
    // threads before its own init halves them.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMP_NUM_THREADS"), processors);

    KvStartProbeRun start({QStringLiteral("--init")}, env);
    QVERIFY(start.waitForEnd());
    QCOMPARE(start.exitCode(), 0);
    // The probe reports, under the key threads and as text, the thread count it saw after init.
    QCOMPARE(start.value(QStringLiteral("threads")), threads);
}

void TestKvBaseUtil::localPathIsMadeOnceAndReused()
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString expected = QDir(home.path()).absoluteFilePath(QStringLiteral(".quillon"));

    // The first call creates the hidden folder under the fresh home. The second call must return
    // the same path. QTemporaryDir removes everything afterwards.
    QCOMPARE(KvBaseUtil::localPath(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(KvBaseUtil::localPath(), expected);
}

void TestKvBaseUtil::localPathIsEmptyWhenItCannotBeMade()
{
    QTemporaryDir place;
    // HOME points at a regular file, so no folder can be created below it.
    const QString notAFolder = place.filePath(QStringLiteral("file"));
    writeFile(notAFolder);
    qputenv("HOME", QFile::encodeName(notAFolder));

    // An empty path is the failure result. cleanTemp is then called to show that it returns in
    // that state.
    QCOMPARE(KvBaseUtil::localPath(), QString());
    KvBaseUtil::cleanTemp();
}

void TestKvBaseUtil::localUserIsTheLastPartOfHome_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("user");
    QTest::newRow("plain") << "/home/alice" << "alice";
    // A closing slash is ignored, so the user is the last non-empty part of the path.
    QTest::newRow("closing slash") << "/home/bob/" << "bob";
    QTest::newRow("deep") << "/srv/users/field-crew.7" << "field-crew.7";
}

void TestKvBaseUtil::localUserIsTheLastPartOfHome()
{
    QFETCH(QString, home);
    QFETCH(QString, user);
    qputenv("HOME", QFile::encodeName(home));
    QCOMPARE(KvBaseUtil::localUser(), user);
}

void TestKvBaseUtil::cleanTempWithoutTempFolderDoesNothing()
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    KvBaseUtil::cleanTemp();
    // cleanTemp must not create the temp folder when it is missing.
    QVERIFY(!QFileInfo::exists(tempFolder()));
}

void TestKvBaseUtil::copyFileMakesTheCopyWritable()
{
    QTemporaryDir place;
    const QString source = place.filePath(QStringLiteral("Quillon.db"));
    writeFile(source, "schema");
    // The source is read-only for everyone, so a copy that kept its mode would be read-only too.
    QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString target = place.filePath(QStringLiteral("copy.db"));

    QFile file(source);
    KvBaseUtil::copyFile(file, target);

    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("schema"));
    // Masked to Qt's four permission groups, 0x6600 is ReadOwner, WriteOwner, ReadUser and
    // WriteUser, with nothing for group or others.
    QCOMPARE(int(copy.permissions() & 0x7777), 0x6600);
}

void TestKvBaseUtil::copyFileKeepsAnExistingTarget()
{
    QTemporaryDir place;
    const QString source = place.filePath(QStringLiteral("new"));
    const QString target = place.filePath(QStringLiteral("old"));
    writeFile(source, "new");
    writeFile(target, "old");

    QFile file(source);
    KvBaseUtil::copyFile(file, target);

    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // copyFile leaves an existing target as it was instead of overwriting it.
    QCOMPARE(kept.readAll(), QByteArray("old"));
}

void TestKvBaseUtil::versionHasOneInTheTopByte()
{
    // 16777216 is 1 << 24: a 1 in the top byte of a 32-bit value and zero in the three bytes below
    // it.
    QCOMPARE(KvBaseUtil::version(), 16777216u);
}

KV_TEST_MAIN(TestKvBaseUtil)
#include "TestKvBaseUtil.moc"
