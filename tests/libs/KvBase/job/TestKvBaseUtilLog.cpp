/*
 * Checks KvBaseUtil's job logs: where createLogFile puts its files and how it names them, and the
 * exact bytes written by outputInfo, outputPairInfos, writeLogLine and outputCurrentDateTime. It
 * also checks the debug lines that go with them, how write and close failures are reported, and
 * how exceptionHandle and print behave. Files go under logFolder in the home directory unless a
 * project is open, and cleanup removes that folder after each test, so onlyLogFile finds exactly
 * the file the test made. The helpers collect debug output, install a translator that returns
 * printf directives, and spell out the English long date without QLocale.
 */
#include "KvBaseUtil.h"
#include "KvProjectManager.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTranslator>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Collects the debug output while it lives.
class DebugCollector
{
public:
    DebugCollector()
    {
        // Clears the static list first, so each test sees only its own debug lines.
        lines().clear();
        m_previous = qInstallMessageHandler(&DebugCollector::collect);
    }
    ~DebugCollector() { qInstallMessageHandler(m_previous); }

    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Only debug lines are kept; other message types are dropped while the collector lives.
        if (type == QtDebugMsg)
            lines() << text;
    }

    QtMessageHandler m_previous;
};

// Translates the separator of name/value lines into printf directives.
class PercentTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Only QObject's ':' is translated; for any other text the empty result makes Qt fall back
        // on the source text.
        if (qstrcmp(context, "QObject") == 0 && qstrcmp(source, ":") == 0)
            return QStringLiteral("%s%d%%");
        return QString();
    }
    // A QTranslator that has loaded no file reports itself empty, and this one loads none, so it
    // says otherwise.
    bool isEmpty() const override { return false; }
};

const char *const Days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                            "Sunday"};
const char *const Months[] = {"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"};

// The English long date, spelt out here rather than asked of QLocale.
QByteArray englishLongDate(const QDate &date)
{
    // dayOfWeek counts Monday as 1 and month counts January as 1, hence the -1 into each table.
    return QByteArray(Days[date.dayOfWeek() - 1]) + ", " + Months[date.month() - 1] + ' '
           + QByteArray::number(date.day()) + ", " + QByteArray::number(date.year());
}

QString logFolder()
{
    return QDir::homePath() + QStringLiteral("/.quillon/log");
}

QByteArray closeAndRead(FILE *file, const QString &path)
{
    // Taken back first, so the library no longer holds the pointer once the file is closed.
    KvBaseUtil::takeLogFile(file);
    fclose(file);
    QFile read(path);
    // A file that cannot be read gives a marker text that fails any comparison.
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("<unreadable>");
}

// The one log file of the log folder.
QString onlyLogFile()
{
    const QStringList files = QDir(logFolder()).entryList(QDir::Files);
    // Empty when the folder holds no file or more than one.
    return files.size() == 1 ? logFolder() + QLatin1Char('/') + files.first() : QString();
}

} // namespace

class TestKvBaseUtilLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void createLogFileMakesTheFolderAndNamesTheFile();
    void createLogFileUsesTheOpenProjectsDataFolder();
    void createLogFileFailsWithADebugLine();
    void logFileMatchesTheGoldenBytes();
    void pairNamesArePaddedToTheLongestName_data();
    void pairNamesArePaddedToTheLongestName();
    void pairWidthCountsBytesOfTheLocalEncoding();
    void textsAreNeverFormats();
    void aNullFileGetsNothingButTheDebugLine();
    void debugLinesOnlyWhileInitialised();
    void aFullDiskIsReportedOnceForEachFile();
    void timeStampFollowsTheInterfaceLanguage();
    void exceptionHandleClosesTheListedFilesOnly();
    void endlineIsCarriageReturnLineFeed();
    void printFormatsTheWholeText();
};

void TestKvBaseUtilLog::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    // init turns on the debug lines that several tests collect.
    KvBaseUtil::init();
}

void TestKvBaseUtilLog::cleanup()
{
    QDir(logFolder()).removeRecursively();
    // Also removes a plain file left at the folder's path by createLogFileFailsWithADebugLine.
    QFile::remove(logFolder());
    // Resets the language that timeStampFollowsTheInterfaceLanguage changes.
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvBaseUtilLog::createLogFileMakesTheFolderAndNamesTheFile()
{
    QVERIFY(!QFileInfo::exists(logFolder()));
    const QTime before = QTime::currentTime();
    FILE *file = KvBaseUtil::createLogFile(QStringLiteral("Job"));
    const QTime after = QTime::currentTime();
    QVERIFY(file);

    const QString path = onlyLogFile();
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("/Job_(\\d+)_(\\d{6})\\.txt$")).match(path);
    QVERIFY2(name.hasMatch(), qPrintable(path));
    const QTime stamped = QTime::fromString(name.captured(2), QStringLiteral("hhmmss"));
    QVERIFY(stamped.isValid());
    // The name holds whole seconds, so the lower bound drops the milliseconds: a before of
    // 10:00:00.750 allows a stamp of 10:00:00. If the clock passes midnight, after is smaller than
    // before and the check is skipped.
    const QTime first = before.addMSecs(-before.msec());
    QVERIFY2((stamped >= first && stamped <= after) || after < before, qPrintable(path));
    QCOMPARE(closeAndRead(file, path), QByteArray());
}

void TestKvBaseUtilLog::createLogFileUsesTheOpenProjectsDataFolder()
{
    QTemporaryDir data;
    KvProjectDefine project;
    project.id = 7;
    project.user_id = 1;
    project.name = QStringLiteral("Survey");
    project.data_path = data.path();
    KvProjectManager::instance().openProject(project);

    FILE *file = KvBaseUtil::createLogFile(QStringLiteral("SeisImport"));
    // Closed before the checks, so a failing QVERIFY cannot leave the project open for later
    // tests.
    KvProjectManager::instance().closeProject();
    QVERIFY(file);
    KvBaseUtil::takeLogFile(file);
    fclose(file);

    const QStringList files = QDir(data.path() + QStringLiteral("/log")).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^SeisImport_\\d+_\\d{6}\\.txt$"))
                 .match(files.first()).hasMatch(),
             qPrintable(files.first()));
    // With a project open, the per-user folder must not even be created.
    QVERIFY(!QFileInfo::exists(logFolder()));

    // Closed again: back to the per-user folder.
    FILE *own = KvBaseUtil::createLogFile(QStringLiteral("SeisImport"));
    QVERIFY(own);
    KvBaseUtil::takeLogFile(own);
    fclose(own);
    QCOMPARE(QDir(logFolder()).entryList(QDir::Files).size(), 1);
}

void TestKvBaseUtilLog::createLogFileFailsWithADebugLine()
{
    // A plain file where the folder should be.
    QFile blocker(logFolder());
    // Creates the parent folder so the plain file can take the log folder's place, which makes the
    // log folder impossible to create.
    QVERIFY(QDir().mkpath(QFileInfo(logFolder()).path()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DebugCollector collector;

    QCOMPARE(KvBaseUtil::createLogFile(QStringLiteral("Job")), nullptr);

    // The exact text, trailing blank included.
    QCOMPARE(DebugCollector::lines(), QStringList{QStringLiteral("Open log file failed! ")});
}

void TestKvBaseUtilLog::logFileMatchesTheGoldenBytes()
{
    // Written by hand: the blanks that right-align the names, ": " after each name, and
    // CR LF after every line, the time stamp's included.
    const QByteArray head = "Input files: 2\r\n"
                            "\r\n"
                            "      Input: a.sgy\r\n"
                            "Sample rate: 2 ms\r\n"
                            "  a: x\r\n"
                            "abc: y\r\n";
    // Up to five tries, since the stamp has whole seconds; a try is thrown away when the second
    // changed during outputCurrentDateTime.
    for (int attempt = 0; attempt < 5; ++attempt) {
        FILE *file = KvBaseUtil::createLogFile(QStringLiteral("Golden"));
        QVERIFY(file);
        const QString path = onlyLogFile();
        KvBaseUtil::outputInfo(QStringLiteral("Input files: 2"), file);
        // An empty text still writes its CR LF.
        KvBaseUtil::outputInfo(QString(), file);
        KvBaseUtil::outputPairInfos({QStringLiteral("Input"), QStringLiteral("a.sgy"),
                                     QStringLiteral("Sample rate"), QStringLiteral("2 ms")},
                                    file);
        // The odd last element has no value and writes nothing; names are padded only to 'abc',
        // the longest name of this call.
        KvBaseUtil::outputPairInfos({QStringLiteral("a"), QStringLiteral("x"),
                                     QStringLiteral("abc"), QStringLiteral("y"),
                                     QStringLiteral("unpaired")},
                                    file);
        const QDateTime before = QDateTime::currentDateTime();
        KvBaseUtil::outputCurrentDateTime(file);
        const QDateTime after = QDateTime::currentDateTime();
        const QByteArray bytes = closeAndRead(file, path);
        // Removed so that the next attempt's onlyLogFile finds a single file.
        QFile::remove(path);
        if (before.toSecsSinceEpoch() != after.toSecsSinceEpoch())
            continue;

        const QByteArray stamp = englishLongDate(before.date()) + ' '
                                 + before.time().toString(QStringLiteral("hh:mm:ss")).toLatin1();
        QCOMPARE(bytes, head + stamp + "\r\n");
        QCOMPARE(bytes.right(2).toHex(), QByteArray("0d0a"));
        return;
    }
    QFAIL("the clock moved on during every attempt");
}

void TestKvBaseUtilLog::pairNamesArePaddedToTheLongestName_data()
{
    QTest::addColumn<QStringList>("infos");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Files and Traces read")
        << QStringList{"Files", "3", "Traces read", "1200"}
        << QByteArray("      Files: 3\r\nTraces read: 1200\r\n");
    // A lone element forms no pair and writes nothing; neither does an empty list.
    QTest::newRow("one element") << QStringList{"Files"} << QByteArray();
    QTest::newRow("empty") << QStringList() << QByteArray();
    // Two empty strings still make a line: the name is padded to the two characters of 'ab',
    // followed by ': ' and the empty value.
    QTest::newRow("empty name and value") << QStringList{"", "", "ab", "1"}
                                          << QByteArray("  : \r\nab: 1\r\n");
}

void TestKvBaseUtilLog::pairNamesArePaddedToTheLongestName()
{
    QFETCH(QStringList, infos);
    QFETCH(QByteArray, bytes);
    FILE *file = KvBaseUtil::createLogFile(QStringLiteral("Pairs"));
    QVERIFY(file);
    const QString path = onlyLogFile();
    // Made after createLogFile, so only outputPairInfos is checked for debug lines.
    const DebugCollector collector;

    KvBaseUtil::outputPairInfos(infos, file);

    QCOMPARE(closeAndRead(file, path), bytes);
    QCOMPARE(DebugCollector::lines(), QStringList());
}

void TestKvBaseUtilLog::pairWidthCountsBytesOfTheLocalEncoding()
{
    // 106 is the MIB number of UTF-8.
    if (QTextCodec::codecForLocale()->mibEnum() != 106)
        QSKIP("the local encoding is not UTF-8 here");
    FILE *file = KvBaseUtil::createLogFile(QStringLiteral("Bytes"));
    QVERIFY(file);
    const QString path = onlyLogFile();

    // In UTF-8 "道数" takes six bytes and "Län" four.
    KvBaseUtil::outputPairInfos({QStringLiteral("道数"), QStringLiteral("12"),
                                 QStringLiteral("Län"), QStringLiteral("3")},
                                file);

    // The longest name is six bytes, so 'Län' at four bytes gets two blanks even though it has
    // three characters.
    QCOMPARE(closeAndRead(file, path),
             QByteArray("\xe9\x81\x93\xe6\x95\xb0: 12\r\n"
                        "  L\xc3\xa4n: 3\r\n"));
}

void TestKvBaseUtilLog::textsAreNeverFormats()
{
    // Its translation of ':' is made of printf directives, so any text used as a format would come
    // out garbled.
    PercentTranslator translator;
    QCoreApplication::installTranslator(&translator);
    FILE *file = KvBaseUtil::createLogFile(QStringLiteral("Percent"));
    QVERIFY(file);
    const QString path = onlyLogFile();

    KvBaseUtil::outputInfo(QStringLiteral("100% of %s done %n"), file);
    KvBaseUtil::outputPairInfos({QStringLiteral("a%d"), QStringLiteral("%s")}, file);
    QCoreApplication::removeTranslator(&translator);

    // The second line shows the translated separator written literally between the name and the
    // value, followed by a blank.
    QCOMPARE(closeAndRead(file, path), QByteArray("100% of %s done %n\r\n"
                                                  "a%d%s%d%% %s\r\n"));
}

void TestKvBaseUtilLog::aNullFileGetsNothingButTheDebugLine()
{
    const DebugCollector collector;
    // With no file, the pair lines and writeLogLine print nothing, not even debug lines.
    KvBaseUtil::outputPairInfos({QStringLiteral("a"), QStringLiteral("b")}, nullptr);
    KvBaseUtil::writeLogLine(QStringLiteral("only the file"), nullptr);
    QCOMPARE(DebugCollector::lines(), QStringList());

    // outputInfo still sends its text to the debug output without a file, and no log folder
    // appears.
    KvBaseUtil::outputInfo(QStringLiteral("Cannot remove a.index!!!"), nullptr);
    QCOMPARE(DebugCollector::lines(), QStringList{QStringLiteral("Cannot remove a.index!!!")});
    QVERIFY(!QFileInfo::exists(logFolder()));
}

void TestKvBaseUtilLog::debugLinesOnlyWhileInitialised()
{
    const DebugCollector collector;
    // After finish, neither outputInfo nor print reaches the debug output; the init below brings
    // it back and leaves the library initialised for later tests.
    KvBaseUtil::finish();
    KvBaseUtil::outputInfo(QStringLiteral("quiet"), nullptr);
    KvBaseUtil::print("%s", "quiet");
    KvBaseUtil::init();
    KvBaseUtil::outputInfo(QStringLiteral("heard"), nullptr);
    QCOMPARE(DebugCollector::lines(), QStringList{QStringLiteral("heard")});
}

void TestKvBaseUtilLog::aFullDiskIsReportedOnceForEachFile()
{
    const DebugCollector collector;
    // Buffered: the first writes fail only when the buffer is flushed.
    const QString line(100, QLatin1Char('x'));
    // 2000 lines of 100 characters far exceed a stdio buffer, so the buffer is flushed, and fails,
    // while filling.
    const auto fill = [&](FILE *file) {
        for (int i = 0; i < 2000; ++i)
            KvBaseUtil::writeLogLine(line, file);
        KvBaseUtil::outputPairInfos({QStringLiteral("a"), line}, file);
    };
    // /dev/full accepts the open but fails every write with no space left; where it does not
    // exist, the test is skipped.
    FILE *full = fopen("/dev/full", "wb");
    if (!full)
        QSKIP("no /dev/full here");
    const int descriptor = fileno(full);
    fill(full);
    // Thousands of failed writes produce one line, which names the file by its descriptor because
    // createLogFile did not make it.
    QCOMPARE(DebugCollector::lines(),
             QStringList{QStringLiteral("The job log /proc/self/fd/%1 could not be written: "
                                        "No space left on device.")
                             .arg(descriptor)});
    // The close flushes what is left into the same full disk; said once already.
    QVERIFY(!KvBaseUtil::closeLogFile(full));
    QCOMPARE(DebugCollector::lines().size(), 1);

    // Another file is reported on its own, and a close that only flushes is reported too.
    FILE *second = fopen("/dev/full", "wb");
    QVERIFY(second);
    // A short line stays in the buffer, so nothing has failed yet.
    KvBaseUtil::writeLogLine(QStringLiteral("short"), second);
    QCOMPARE(DebugCollector::lines().size(), 1);
    // The close is the first flush, so its failure is reported as a close failure.
    QVERIFY(!KvBaseUtil::closeLogFile(second));
    QCOMPARE(DebugCollector::lines().size(), 2);
    QVERIFY(DebugCollector::lines().last().contains(QLatin1String("could not be closed")));

    // A named log that closes well says nothing.
    FILE *named = KvBaseUtil::createLogFile(QStringLiteral("Job"));
    QVERIFY(named);
    KvBaseUtil::writeLogLine(QStringLiteral("fine"), named);
    QVERIFY(KvBaseUtil::closeLogFile(named));
    QCOMPARE(DebugCollector::lines().size(), 2);
    // Closing no file counts as success.
    QVERIFY(KvBaseUtil::closeLogFile(nullptr));
}

void TestKvBaseUtilLog::timeStampFollowsTheInterfaceLanguage()
{
    const QRegularExpression english(
        QStringLiteral("^(Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day, [A-Z][a-z]+ \\d{1,2}, \\d{4} "
                       "\\d\\d:\\d\\d:\\d\\d$"));
    // English by default: weekday, month name, day, year and a 24-hour time.
    QVERIFY2(english.match(KvBaseUtil::currentDateTimeText()).hasMatch(),
             qPrintable(KvBaseUtil::currentDateTimeText()));

    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    const QRegularExpression chinese(QStringLiteral(
        "^\\d{4}年\\d{1,2}月\\d{1,2}日星期[一二三四五六日] \\d\\d:\\d\\d:\\d\\d$"));
    // After switching to Chinese, the stamp gives year, month and day, each with its Chinese mark,
    // then the weekday and the time.
    QVERIFY2(chinese.match(KvBaseUtil::currentDateTimeText()).hasMatch(),
             qPrintable(KvBaseUtil::currentDateTimeText()));
}

void TestKvBaseUtilLog::exceptionHandleClosesTheListedFilesOnly()
{
    FILE *taken = KvBaseUtil::createLogFile(QStringLiteral("Taken"));
    FILE *listed = KvBaseUtil::createLogFile(QStringLiteral("Listed"));
    QVERIFY(taken && listed);
    // Sorted by name, so the file starting with Listed comes before the one starting with Taken.
    const QStringList files = QDir(logFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files,
                                                          QDir::Name);
    QCOMPARE(files.size(), 2);
    const QString listedPath = logFolder() + QLatin1Char('/') + files.at(0);
    const QString takenPath = logFolder() + QLatin1Char('/') + files.at(1);
    KvBaseUtil::writeLogLine(QStringLiteral("listed"), listed);
    KvBaseUtil::writeLogLine(QStringLiteral("taken"), taken);
    // Taken files, and a tmpfile that createLogFile never made, are left alone by exceptionHandle.
    KvBaseUtil::takeLogFile(taken);
    FILE *stranger = tmpfile();
    KvBaseUtil::takeLogFile(stranger);

    KvBaseUtil::exceptionHandle();
    // A second call must not close the listed file again.
    KvBaseUtil::exceptionHandle();

    QFile listedFile(listedPath);
    QVERIFY(listedFile.open(QIODevice::ReadOnly));
    // exceptionHandle closed it, so its buffered line has been flushed.
    QCOMPARE(listedFile.readAll(), QByteArray("listed\r\n"));
    // Still open: it can be written and closed by its owner.
    KvBaseUtil::writeLogLine(QStringLiteral("more"), taken);
    fclose(taken);
    fclose(stranger);
    QFile takenFile(takenPath);
    QVERIFY(takenFile.open(QIODevice::ReadOnly));
    QCOMPARE(takenFile.readAll(), QByteArray("taken\r\nmore\r\n"));
}

void TestKvBaseUtilLog::endlineIsCarriageReturnLineFeed()
{
    QCOMPARE(KvBaseUtil::endline(), QString::fromLatin1("\r\n"));
}

void TestKvBaseUtilLog::printFormatsTheWholeText()
{
    const DebugCollector collector;
    // 20 is the length of '1200 traces in a.sgy', so print returns the number of characters
    // written.
    QCOMPARE(KvBaseUtil::print("%d traces in %s", 1200, "a.sgy"), 20);
    const QByteArray longText(1000, 'x');
    // All 1001 characters come back whole, both in the count and in the debug line.
    QCOMPARE(KvBaseUtil::print("%s!", longText.constData()), 1001);
    QCOMPARE(DebugCollector::lines(),
             (QStringList{QStringLiteral("1200 traces in a.sgy"),
                          QString::fromLatin1(longText + '!')}));
}

KV_TEST_MAIN(TestKvBaseUtilLog)
#include "TestKvBaseUtilLog.moc"
