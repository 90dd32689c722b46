/*
 * Checks how ConfigBase reads a KEY=value text file and where the program looks for that file and
 * for its version file. Each data row's lines are appended to a fresh temporary file that first
 * sets the row's key to "before". The file is loaded and the key's value is compared. A row that
 * expects "before" therefore shows a line that was ignored.
 */
#include "CheckVersionAsync.h"
#include "ConfigBase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestConfigBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void lines_data();
    void lines();
    void missingFileLeavesValues();
    void fileInProgramFolder();

private:
    QString write(const QByteArray &content);

    QTemporaryDir m_dir;
    // Counter behind the file names, so each write goes to a new file: config1.txt, config2.txt
    // and so on.
    int m_files = 0;
};

void TestConfigBase::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestConfigBase::write(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("config%1.txt").arg(++m_files));
    QFile file(path);
    // An empty path signals a file that could not be opened or was only partly written; callers
    // verify it is non-empty before loading.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestConfigBase::lines_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Each file first sets the key to "before": a line that does not count leaves that.
    QTest::newRow("blanks and comment dropped")
        << QByteArray("APP_PATH = /bin/updater.exe   # the updater") << "APP_PATH"
        << "/bin/updater.exe";
    QTest::newRow("blank and sign") << QByteArray("TITLE=Update/blank;now/sign;1") << "TITLE"
                                    << "Update now#1";
    QTest::newRow("line break") << QByteArray("LINE=a/br;b") << "LINE" << "a\nb";
    // A second '=' makes the whole line ignored, so the key keeps "before"; the /equal; escape on
    // the next row is how an '=' gets into a value.
    QTest::newRow("second equals sign") << QByteArray("EQ=a=b") << "EQ" << "before";
    QTest::newRow("escaped equals sign") << QByteArray("EQ=a/equal;b") << "EQ" << "a=b";
    // A value with '*' is read as a product. An empty factor, or one that is not a number such as
    // an escaped star, turns the whole value into 0, while 2.5*2 gives 5.
    QTest::newRow("empty last factor") << QByteArray("SIZE=2*3*") << "SIZE" << "0";
    QTest::newRow("escaped star") << QByteArray("STAR=/star;") << "STAR" << "*";
    QTest::newRow("escaped star as factor") << QByteArray("MIX=2*/star;") << "MIX" << "0";
    QTest::newRow("fractional factor") << QByteArray("SIZE=2.5*2") << "SIZE" << "5";
    QTest::newRow("plain number") << QByteArray("K=7") << "K" << "7";
    QTest::newRow("key given twice") << QByteArray("K=1\nK=2") << "K" << "2";
    QTest::newRow("local version path")
        << QByteArray("LOCAL_VERSION_PATH=./version.json") << "LOCAL_VERSION_PATH"
        << "./version.json";

    QTest::newRow("product of three") << QByteArray("SIZE=2*3*4") << "SIZE" << "24";
    // 0.5*3 is 1.5, which comes out as 2.
    QTest::newRow("rounded product") << QByteArray("SIZE=0.5*3") << "SIZE" << "2";
    QTest::newRow("comment line") << QByteArray("#K=1") << "K" << "before";
    // '#' starts a comment with or without a blank before it. A '#' written as /sign; survives, so
    // the escape is replaced only after the comment is cut.
    QTest::newRow("comment without blank") << QByteArray("K=1#2") << "K" << "1";
    QTest::newRow("sign escape kept from comment") << QByteArray("K=a/sign;b#c") << "K"
                                                   << "a#b";
    QTest::newRow("no equals sign") << QByteArray("K") << "K" << "before";
    QTest::newRow("empty value") << QByteArray("K=") << "K" << "";
    // Escapes apply to values only: the key is looked up exactly as written.
    QTest::newRow("keys take no escapes") << QByteArray("A/blank;B=1") << "A/blank;B" << "1";
    QTest::newRow("tabs stay") << QByteArray("K=a\tb") << "K" << "a\tb";
    // The carriage return before each line feed must not end up in the value.
    QTest::newRow("windows line ends") << QByteArray("K=1\r\nJ=2\r\n") << "K" << "1";
    QTest::newRow("utf-8") << QByteArray("K=\xe5\x9c\xb0\xe9\x9c\x87") << "K"
                           << QString::fromUtf8("\xe5\x9c\xb0\xe9\x9c\x87");
}

void TestConfigBase::lines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // The "before" line comes first so that a skipped line leaves a known value, and a line that
    // counts must replace it.
    const QString path = write(key.toUtf8() + "=before\n" + lines);
    QVERIFY(!path.isEmpty());
    QVERIFY(ConfigBase::load(path));
    QCOMPARE(ConfigBase::value(key), expected);

    // Only this row also checks that a relative local version path is resolved against the given
    // program folder: "./version.json" with "/opt/pellow" gives "/opt/pellow/version.json".
    if (key == QLatin1String("LOCAL_VERSION_PATH")) {
        QCOMPARE(CheckVersionAsync::localVersionPath(ConfigBase::value(key),
                                                     QStringLiteral("/opt/pellow")),
                 QStringLiteral("/opt/pellow/version.json"));
    }
}

void TestConfigBase::missingFileLeavesValues()
{
    QVERIFY(ConfigBase::load(write("KEPT=1\n")));
    // Loading a file that does not exist reports failure and keeps what the previous load set; a
    // key never set reads as empty.
    QVERIFY(!ConfigBase::load(m_dir.filePath(QStringLiteral("missing.txt"))));
    QCOMPARE(ConfigBase::value(QStringLiteral("KEPT")), QStringLiteral("1"));
    QVERIFY(ConfigBase::value(QStringLiteral("NEVER_SET")).isEmpty());
}

void TestConfigBase::fileInProgramFolder()
{
    // The config file is looked for under a fixed name directly in the program folder.
    QCOMPARE(ConfigBase::filePath(QStringLiteral("/opt/pellow")),
             QStringLiteral("/opt/pellow/SkarnUpdaterConfig.txt"));
}

KV_TEST_MAIN(TestConfigBase)
#include "TestConfigBase.moc"
