/*
 * Exercises UpdateProbe: reading a version from an HTTP address or a local JSON file, checking and
 * comparing version strings, resolving an updater path inside a program folder, starting that
 * updater, and checkUpdate, which ties these steps together. Remote answers come from a
 * LoopbackHttpServer, and the NetFetch default timeout is shortened for the whole run and restored
 * at the end. init gives every case a fresh numbered folder, and each updater is a shell script
 * that records its working directory and arguments in a marker file. The updater runs as its own
 * process, so cases that expect a start poll for the marker, and cases that expect none wait
 * briefly before checking that it is absent.
 */
#include "UpdateProbe.h"

#include "LoopbackHttpServer.h"
#include "NetFetch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "KvTestRegistry.h"

namespace {

// A silent server must not hold a test for the ten seconds of the real default.
const int testTimeout = 1000;

void writeFile(const QString &path, const QByteArray &content)
{
    // Creates any missing parent folders first, since several callers write into subfolders that
    // do not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A file that cannot be written makes the case meaningless, so the whole run stops.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A stand-in updater: writes its working directory, then each argument on its own line,
// into \a marker, renamed into place so that the test never reads half a file.
void writeUpdater(const QString &path, const QString &marker)
{
    const QByteArray target = QFile::encodeName(marker);
    // The script needs /bin/sh; printf '%s\n' writes each argument unchanged, so text such as
    // "$HOME; touch x" reaches the marker as it was given.
    writeFile(path, "#!/bin/sh\n"
                    "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + target
                        + ".tmp' && mv '" + target + ".tmp' '" + target + "'\n");
    // Only the owner may read, write and run the script; reportsFailedStart writes a file without
    // the execute permission to get a failed start.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList readMarker(const QString &marker)
{
    QFile file(marker);
    // A marker that does not exist yet reads as an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline, and would also drop an empty
    // argument.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestUpdateProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void remoteVersion_data();
    void remoteVersion();
    void remoteVersionOfSilentServerTimesOut();
    void fileVersion_data();
    void fileVersion();

    void isVersion_data();
    void isVersion();
    void compareVersions_data();
    void compareVersions();
    void isNewerVersion_data();
    void isNewerVersion();

    void checkUpdate_data();
    void checkUpdate();

    void resolveUpdaterPath_data();
    void resolveUpdaterPath();
    void startsUpdaterInItsFolder();
    void refusesUpdaterOutsideFolder_data();
    void refusesUpdaterOutsideFolder();
    void reportsFailedStart_data();
    void reportsFailedStart();

private:
    QString programFolder() const;
    QString marker() const;

    QTemporaryDir m_root;
    // The working directory at the start of the run, used to prove that starting an updater does
    // not move the test process.
    QString m_startDir;
    // Numbers the run folders; init increments it before each row, so programFolder and marker
    // always refer to the current row.
    int m_runs = 0;
};

void TestUpdateProbe::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_startDir = QDir::currentPath();
    // Every fetch in this run uses the short timeout, including the ones checkUpdate makes.
    NetFetch::setDefaultTimeout(testTimeout);
}

void TestUpdateProbe::cleanupTestCase()
{
    NetFetch::setDefaultTimeout(NetFetch::DefaultTimeout);
}

// Every case gets a fresh program folder "<root>/run<n>/app", so markers never carry over.
void TestUpdateProbe::init()
{
    ++m_runs;
    QVERIFY(QDir().mkpath(programFolder()));
}

QString TestUpdateProbe::programFolder() const
{
    return m_root.filePath(QStringLiteral("run%1/app").arg(m_runs));
}

QString TestUpdateProbe::marker() const
{
    return m_root.filePath(QStringLiteral("run%1/marker").arg(m_runs));
}

void TestUpdateProbe::remoteVersion_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    // Every carriage return and line feed is removed wherever it stands, so "1.2\r\n.3" becomes
    // "1.2.3"; blanks and non-version text are returned as they are.
    QTest::newRow("crlf at end") << 200 << QByteArray("1.2.3\r\n") << "1.2.3";
    QTest::newRow("line break inside") << 200 << QByteArray("1.2\r\n.3") << "1.2.3";
    QTest::newRow("lone carriage returns") << 200 << QByteArray("\r1.\r2\r") << "1.2";
    QTest::newRow("blanks are kept") << 200 << QByteArray(" 1.2 \n") << " 1.2 ";
    QTest::newRow("only line breaks") << 200 << QByteArray("\r\n\r\n") << "";
    QTest::newRow("garbage passes as text") << 200 << QByteArray("<html>oops</html>\n")
                                            << "<html>oops</html>";
    // Any status other than 200 yields an empty string, whatever the body says.
    QTest::newRow("not found") << 404 << QByteArray("1.2.3\r\n") << "";
    QTest::newRow("server error") << 500 << QByteArray("9.9.9") << "";
}

void TestUpdateProbe::remoteVersion()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    LoopbackHttpServer server;
    server.serve(QStringLiteral("/version"), status, body);
    QCOMPARE(UpdateProbe::version(server.url()), expected);
}

void TestUpdateProbe::remoteVersionOfSilentServerTimesOut()
{
    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode::Silent);
    // The silent server takes the request but never answers, so version returns an empty string
    // once the timeout runs out; a request count of 1 shows that no retry is made.
    QCOMPARE(UpdateProbe::version(server.url()), QString());
    QCOMPARE(server.requestCount(), 1);
}

void TestUpdateProbe::fileVersion_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    QTest::newRow("beside other members")
        << true << QByteArray(R"({"name": "Pellow", "version": "2.0.1", "build": 17})") << "2.0.1";
    QTest::newRow("byte-order mark") << true << QByteArray("\xEF\xBB\xBF{\"version\":\"1.4\"}")
                                     << "1.4";
    QTest::newRow("utf-8 text") << true << QByteArray("{\"version\":\"1.0-\xC3\x9F\"}")
                                << QString::fromUtf8("1.0-ß");
    QTest::newRow("up to first nul") << true << QByteArray(R"({"version":"1.2\u00003"})") << "1.2";
    // Every failure gives an empty string: a missing or empty file, invalid JSON or UTF-8, a value
    // that is not a string, or an array root.
    QTest::newRow("missing file") << false << QByteArray() << "";
    QTest::newRow("empty file") << true << QByteArray() << "";
    QTest::newRow("not json") << true << QByteArray("version=1.2.3") << "";
    QTest::newRow("cut short") << true << QByteArray(R"({"version":"1.2.3")") << "";
    QTest::newRow("trailing garbage") << true << QByteArray(R"({"version":"1.2.3"} x)") << "";
    QTest::newRow("invalid utf-8") << true << QByteArray("{\"version\":\"1.\xFF\"}") << "";
    QTest::newRow("no member") << true << QByteArray(R"({"release":"1.2.3"})") << "";
    QTest::newRow("nested only") << true << QByteArray(R"({"app":{"version":"1.2.3"}})") << "";
    QTest::newRow("number") << true << QByteArray(R"({"version":1.2})") << "";
    QTest::newRow("array root") << true << QByteArray(R"(["1.2.3"])") << "";
}

void TestUpdateProbe::fileVersion()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    const QString path = programFolder() + QStringLiteral("/version.json");
    if (exists)
        writeFile(path, content);

    // The path overload and the QFile overload are checked on the same file, and the QFile must be
    // left closed afterwards.
    QCOMPARE(UpdateProbe::version(path), expected);
    QFile file(path);
    QCOMPARE(UpdateProbe::version(file), expected);
    QVERIFY(!file.isOpen());
}

void TestUpdateProbe::isVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    // A version is one or more runs of digits joined by single dots; blanks may surround it but
    // not appear inside it, and any letter, sign or stray dot rejects it.
    QTest::newRow("three numbers") << "1.2.3" << true;
    QTest::newRow("one number") << "7" << true;
    QTest::newRow("leading zeros") << "01.002" << true;
    QTest::newRow("blanks around") << " 1.2\t" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("word") << "latest" << false;
    QTest::newRow("html") << "<html>404</html>" << false;
    QTest::newRow("double dot") << "1..2" << false;
    QTest::newRow("leading dot") << ".1" << false;
    QTest::newRow("trailing dot") << "1.2." << false;
    QTest::newRow("suffix") << "1.2-beta" << false;
    QTest::newRow("prefix") << "v1.2" << false;
    QTest::newRow("sign") << "-1.2" << false;
    QTest::newRow("blank inside") << "1. 2" << false;
    QTest::newRow("other digits") << QString::fromUtf8("\xD9\xA1.2") << false;
}

void TestUpdateProbe::isVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(UpdateProbe::isVersion(text), expected);
}

void TestUpdateProbe::compareVersions_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");

    // Parts are compared as numbers from the left, and a missing part counts as 0, so "2.0" equals
    // "2.0.0" and "1.3" is larger than "1.2.3".
    QTest::newRow("same") << "1.2.3" << "1.2.3" << 0;
    QTest::newRow("last number") << "1.2.4" << "1.2.3" << 1;
    QTest::newRow("first number") << "1.9.9" << "2.0.0" << -1;
    QTest::newRow("numbers, not text") << "1.10" << "1.9" << 1;
    QTest::newRow("more digits") << "10.0" << "9.9.9" << 1;
    QTest::newRow("missing numbers are 0") << "2.0" << "2.0.0" << 0;
    QTest::newRow("longer and larger") << "2.0.1" << "2.0" << 1;
    QTest::newRow("shorter and larger") << "1.3" << "1.2.3" << 1;
    QTest::newRow("leading zeros") << "01.02" << "1.2" << 0;
    QTest::newRow("zero against nothing") << "1.0.0.0" << "1" << 0;
    // These parts exceed 64 bits, so the comparison cannot convert them to a fixed-size integer;
    // leading zeros are ignored even past that width.
    QTest::newRow("beyond 64 bits") << "1.99999999999999999999" << "1.99999999999999999998" << 1;
    QTest::newRow("beyond 64 bits, zeros") << "000000000000000000000001" << "1" << 0;
    QTest::newRow("blanks around") << " 1.2 " << "1.2" << 0;
}

void TestUpdateProbe::compareVersions()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);

    // Only the sign of the result is specified, so it is clamped to -1, 0 or 1, and swapping the
    // arguments must flip it.
    QCOMPARE(qBound(-1, UpdateProbe::compareVersions(left, right), 1), expected);
    QCOMPARE(qBound(-1, UpdateProbe::compareVersions(right, left), 1), -expected);
}

void TestUpdateProbe::isNewerVersion_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("expected");

    QTest::newRow("larger") << "1.2.4" << "1.2.3" << true;
    QTest::newRow("equal") << "1.2.3" << "1.2.3" << false;
    QTest::newRow("smaller") << "1.2.2" << "1.2.3" << false;
    QTest::newRow("same digits, older") << "1.3.2" << "2.3.1" << false;
    // "2.0.0" compares equal to "2.0", so it does not count as newer.
    QTest::newRow("equal but longer") << "2.0.0" << "2.0" << false;
    QTest::newRow("numbers, not text") << "1.10" << "1.9" << true;
    // An empty or invalid remote version is never newer, while an empty or invalid local version
    // is older than any valid remote one.
    QTest::newRow("empty remote") << "" << "1.0" << false;
    QTest::newRow("garbage remote") << "<html>" << "1.0" << false;
    QTest::newRow("both empty") << "" << "" << false;
    QTest::newRow("unknown local") << "1.0" << "" << true;
    QTest::newRow("garbage local") << "1.0" << "one" << true;
}

void TestUpdateProbe::isNewerVersion()
{
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QFETCH(bool, expected);
    QCOMPARE(UpdateProbe::isNewerVersion(remote, local), expected);
}

void TestUpdateProbe::checkUpdate_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("localExists");
    QTest::addColumn<bool>("started");

    // Names the value of the silent column for the rows where the server does answer.
    const bool answer = false;
    // The local file always holds 1.2.3, so only a larger remote version or a missing local file
    // starts the updater.
    QTest::newRow("larger") << answer << 200 << QByteArray("1.3.0\r\n") << true << true;
    QTest::newRow("equal") << answer << 200 << QByteArray("1.2.3\r\n") << true << false;
    QTest::newRow("equal, numerically") << answer << 200 << QByteArray("1.2.3.0") << true << false;
    QTest::newRow("smaller") << answer << 200 << QByteArray("1.2.2\r\n") << true << false;
    QTest::newRow("not found") << answer << 404 << QByteArray("9.9.9") << true << false;
    QTest::newRow("garbage") << answer << 200 << QByteArray("<html>busy</html>") << true << false;
    QTest::newRow("empty body") << answer << 200 << QByteArray() << true << false;
    // Even a large version is ignored when the server never replies within the timeout.
    QTest::newRow("never answers") << true << 200
                                   << QByteArray("9.9.9") << true << false;
    QTest::newRow("no local version") << answer << 200 << QByteArray("1.0") << false << true;
}

void TestUpdateProbe::checkUpdate()
{
    QFETCH(bool, silent);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, localExists);
    QFETCH(bool, started);

    LoopbackHttpServer server;
    if (silent)
        server.setMode(LoopbackHttpServer::Mode::Silent);
    server.serve(QStringLiteral("/version"), status, body);
    const QString local = programFolder() + QStringLiteral("/version.json");
    if (localExists)
        writeFile(local, R"({"version": "1.2.3"})");
    writeUpdater(programFolder() + QStringLiteral("/updater/update.sh"), marker());

    QCOMPARE(UpdateProbe::checkUpdate(server.url(), local, programFolder(),
                                      QStringLiteral("/updater/update.sh")),
             started);
    // Exactly one request reaches the server in every row, whatever the answer.
    QCOMPARE(server.requestCount(), 1);
    if (started) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
    } else {
        // Gives an updater that was started by mistake time to write its marker before the
        // marker's absence is checked.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker()));
    }
}

void TestUpdateProbe::resolveUpdaterPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString app = QStringLiteral("/opt/app");
    // The path is always taken relative to the folder, with or without a leading slash, and the
    // joined result is cleaned; "../app/updater.sh" becomes "/opt/app/../app/updater.sh" and then
    // "/opt/app/updater.sh", which is accepted.
    QTest::newRow("leading slash") << app << "/updater.sh" << "/opt/app/updater.sh";
    QTest::newRow("plain name") << app << "updater.sh" << "/opt/app/updater.sh";
    QTest::newRow("subfolder") << app << "./bin/updater.sh" << "/opt/app/bin/updater.sh";
    QTest::newRow("double slash") << app << "//bin//updater.sh" << "/opt/app/bin/updater.sh";
    QTest::newRow("up, still inside") << app << "/bin/../updater.sh" << "/opt/app/updater.sh";
    QTest::newRow("out and back in") << app << "../app/updater.sh" << "/opt/app/updater.sh";
    QTest::newRow("folder with slash") << "/opt/app/" << "updater.sh" << "/opt/app/updater.sh";
    QTest::newRow("folder not clean") << "/opt/x/../app" << "updater.sh" << "/opt/app/updater.sh";
    QTest::newRow("root folder") << "/" << "updater.sh" << "/updater.sh";
    // Any path that resolves outside the folder, or to the folder itself, gives an empty string;
    // "../app2" is refused although "/opt/app2" begins with "/opt/app".
    QTest::newRow("parent") << app << "../updater.sh" << "";
    QTest::newRow("parent after slash") << app << "/../updater.sh" << "";
    QTest::newRow("too many ups") << app << "bin/../../updater.sh" << "";
    QTest::newRow("far up") << app << "/../../../../etc/updater.sh" << "";
    QTest::newRow("sibling with same prefix") << app << "../app2/updater.sh" << "";
    QTest::newRow("the folder itself") << app << "/" << "";
    QTest::newRow("up to the folder") << app << "bin/.." << "";
    QTest::newRow("dot") << app << "." << "";
    // An empty path or an empty folder also gives an empty string.
    QTest::newRow("empty path") << app << "" << "";
    QTest::newRow("empty folder") << "" << "updater.sh" << "";
}

void TestUpdateProbe::resolveUpdaterPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(UpdateProbe::resolveUpdaterPath(folder, path), expected);
}

void TestUpdateProbe::startsUpdaterInItsFolder()
{
    // The folder name contains a blank, and the arguments contain a blank and shell characters, to
    // show that they arrive as separate arguments that are not interpreted.
    const QString folder = programFolder() + QStringLiteral("/updater tools");
    writeUpdater(folder + QStringLiteral("/update.sh"), marker());
    const QStringList arguments{QStringLiteral("--quiet"), QStringLiteral("two words"),
                                QStringLiteral("$HOME; touch x")};

    QVERIFY(UpdateProbe::startUpdateApp(programFolder(), QStringLiteral("/updater tools/update.sh"),
                                        arguments));

    // The test's own working directory must be unchanged after the start.
    QCOMPARE(QDir::currentPath(), m_startDir);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
    const QStringList lines = readMarker(marker());
    // The updater runs in its own folder, not in the program folder, so the first marker line is
    // that folder's canonical path; the remaining lines must equal the arguments in order.
    QCOMPARE(lines.value(0), QFileInfo(folder).canonicalFilePath());
    QCOMPARE(lines.mid(1), arguments);
    // No file x exists, so "$HOME; touch x" was not run by a shell.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/x")));
}

void TestUpdateProbe::refusesUpdaterOutsideFolder_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("parent") << "../update.sh";
    QTest::newRow("parent after slash") << "/../update.sh";
    QTest::newRow("too many ups") << "/bin/../../update.sh";
    QTest::newRow("sibling with same prefix") << "../app2/update.sh";
}

void TestUpdateProbe::refusesUpdaterOutsideFolder()
{
    QFETCH(QString, path);

    // Real programs wait at every place the paths could reach, so a refusal is not
    // merely a failed start.
    const QString run = QFileInfo(programFolder()).absolutePath();
    writeUpdater(run + QStringLiteral("/update.sh"), marker());
    writeUpdater(run + QStringLiteral("/app2/update.sh"), marker());

    // startUpdateApp is called here without arguments.
    QVERIFY(!UpdateProbe::startUpdateApp(programFolder(), path));
    QTest::qWait(100);
    QVERIFY(!QFile::exists(marker()));
}

void TestUpdateProbe::reportsFailedStart_data()
{
    QTest::addColumn<bool>("exists");

    QTest::newRow("missing program") << false;
    QTest::newRow("not executable") << true;
}

void TestUpdateProbe::reportsFailedStart()
{
    QFETCH(bool, exists);

    const QString path = programFolder() + QStringLiteral("/update.sh");
    // writeFile sets no execute permission, so this row tests a program that exists but cannot
    // run.
    if (exists)
        writeFile(path, "#!/bin/sh\ntouch marker\n");
    // A missing program and one that cannot be run must both make startUpdateApp return false.
    QVERIFY(!UpdateProbe::startUpdateApp(programFolder(), QStringLiteral("/update.sh")));
}

KV_TEST_MAIN(TestUpdateProbe)
#include "TestUpdateProbe.moc"
