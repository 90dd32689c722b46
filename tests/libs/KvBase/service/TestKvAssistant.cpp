/*
 * Drives the KvAssistant singleton with KvFakeAssistant as its viewer program and checks the
 * viewer's log, which records each start with its arguments, every line read and its end. The test
 * functions run in declaration order and share one viewer process and one log. Each therefore
 * expects the line count left by the one before: 2 after the first page, then 3, 5, 7 and 9, and
 * two more when failedStartIsReported closes the viewer. cleanupTestCase relies on that last
 * function leaving the viewer closed.
 */
#include "KvAssistant.h"
#include "KvMessageBoxRecorder.h"
#include "KvPlatform.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvAssistant : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void viewerIsTheInstalledAssistant();
    void languageChangeWithoutViewerStartsNothing();
    void firstPageStartsTheViewer();
    void laterPagesOnlySendTheirLine();
    void languageChangeRestartsOnTheLastPage();
    void viewerClosedByTheUserStartsAgain();
    void failedStartIsReported();

private:
    QStringList log() const;

    // Help folder for the viewer; the fake writes assistant.log in its working folder, and log()
    // reads it from here.
    QTemporaryDir m_folder;
};

namespace {

// Starting the stand-in viewer can take many seconds on a loaded machine.
const int StartTimeout = 30000;
// Each page arrives as a SetSource command line, logged with the fake's "line " prefix.
const QString Prefix = QStringLiteral("line SetSource qthelp://Quillon.helpDoc/doc/");
const QString EnglishStart =
    QStringLiteral("start -collectionFile Quillon.qhc -enableRemoteControl");
const QString ChineseStart =
    QStringLiteral("start -collectionFile Quillon_cn.qhc -enableRemoteControl");

} // namespace

// Returns no lines while the log does not exist, which is the state before any viewer has started.
QStringList TestKvAssistant::log() const
{
    QFile file(m_folder.filePath(QStringLiteral("assistant.log")));
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestKvAssistant::initTestCase()
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    KvAssistant &assistant = KvAssistant::instance();
    // The defaults are checked before the program and folder are replaced, so the later functions
    // never run the installed viewer.
    QCOMPARE(assistant.program(), KvPlatform::assistantProgram());
    QCOMPARE(assistant.helpFolder(), QCoreApplication::applicationDirPath());
    assistant.setProgram(QCoreApplication::applicationDirPath()
                         + QStringLiteral("/KvFakeAssistant"));
    assistant.setHelpFolder(m_folder.path());
}

void TestKvAssistant::cleanupTestCase()
{
    // The viewer is left closed, so nothing outlives the test.
    const int lines = log().size();
    // The viewer is closed when this runs, so showPage starts it and the log grows by three lines:
    // start, the page and end.
    KvAssistant::instance().showPage(QStringLiteral("quit.html"));
    QTRY_COMPARE_WITH_TIMEOUT(log().size(), lines + 3, StartTimeout);
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvAssistant::viewerIsTheInstalledAssistant()
{
    QVERIFY(KvPlatform::assistantProgram().startsWith(QLatin1Char('/')));
}

void TestKvAssistant::languageChangeWithoutViewerStartsNothing()
{
    // With no viewer running, switching language back and forth must not start one; the 100 ms
    // wait gives a viewer started by mistake time to log.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QTest::qWait(100);
    QVERIFY(log().isEmpty());
}

void TestKvAssistant::firstPageStartsTheViewer()
{
    KvAssistant::instance().showPage(QStringLiteral("index.html"));
    QTRY_COMPARE_WITH_TIMEOUT(log(), QStringList({EnglishStart, Prefix + QStringLiteral("index.html")}),
                              StartTimeout);
}

void TestKvAssistant::laterPagesOnlySendTheirLine()
{
    // The running viewer only receives the page line; no second start is logged.
    KvAssistant::instance().showPage(QStringLiteral("3.1 data.html"));
    QTRY_COMPARE_WITH_TIMEOUT(log().size(), 3, StartTimeout);
    QCOMPARE(log().last(), Prefix + QStringLiteral("3.1 data.html"));
}

void TestKvAssistant::languageChangeRestartsOnTheLastPage()
{
    // The restart logs no "end" for the old viewer, only the new start with the Chinese collection
    // and the last page shown.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QTRY_COMPARE_WITH_TIMEOUT(log().size(), 5, StartTimeout);
    QCOMPARE(log().mid(3), QStringList({ChineseStart, Prefix + QStringLiteral("3.1 data.html")}));
}

void TestKvAssistant::viewerClosedByTheUserStartsAgain()
{
    // quit.html makes the viewer end by itself, as a user closing it would.
    KvAssistant::instance().showPage(QStringLiteral("quit.html"));
    QTRY_COMPARE_WITH_TIMEOUT(log().size(), 7, StartTimeout);
    QCOMPARE(log().last(), QStringLiteral("end"));
    // The next page starts a new viewer, still with the Chinese collection.
    KvAssistant::instance().showPage(QStringLiteral("again.html"));
    QTRY_COMPARE_WITH_TIMEOUT(log().size(), 9, StartTimeout);
    QCOMPARE(log().mid(7), QStringList({ChineseStart, Prefix + QStringLiteral("again.html")}));
}

void TestKvAssistant::failedStartIsReported()
{
    KvAssistant &assistant = KvAssistant::instance();
    const QString fake = assistant.program();
    const int running = log().size();
    assistant.showPage(QStringLiteral("quit.html"));
    // Closing the running viewer adds the page line and "end".
    QTRY_COMPARE_WITH_TIMEOUT(log().size(), running + 2, StartTimeout);
    QCOMPARE(log().last(), QStringLiteral("end"));
    const int lines = log().size();
    KvMessageBoxRecorder boxes;
    // A program path that cannot exist makes the start fail; showPage reports it with one critical
    // box with no parent and logs nothing.
    assistant.setProgram(QStringLiteral("/no/such/folder/assistant"));
    assistant.showPage(QStringLiteral("lost.html"));
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QStringLiteral("Quillon Assistant"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Unable to launch Assistant /no/such/folder/assistant"));
    QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.last().parent, static_cast<QWidget *>(nullptr));
    // The fake program is put back so cleanupTestCase can start it.
    assistant.setProgram(fake);
    QCOMPARE(log().size(), lines);
}

KV_TEST_MAIN(TestKvAssistant)
#include "TestKvAssistant.moc"
