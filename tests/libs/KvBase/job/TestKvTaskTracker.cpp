/*
 * Tests the tracker window that opens when a continuity job is added: what the job sends appears
 * in the tracker's text edit and is also written to a log file in a folder under the home folder.
 * init gives every test a fresh 50-step reporting job named "Tracked", and cleanup deletes all
 * jobs and removes the log folder, or a plain file standing in its place. Logs are read through
 * onlyLog only after the job has finished or been deleted. Logged lines end in CR LF.
 */
#include "KvBaseUtil.h"
#include "KvMonitorDriver.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvTestJobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTextTable>

#include "KvTestRegistry.h"

namespace Driver = KvMonitorDriver;

namespace {

QString logFolder()
{
    return QDir::homePath() + QStringLiteral("/.quillon/log");
}

// The bytes of the one log file, read after the job that writes it has gone.
QByteArray onlyLog()
{
    // With no folder or several files the result is a marker such as "<0 log files>", so a failed
    // comparison prints something readable.
    const QStringList files = QDir(logFolder()).entryList(QDir::Files);
    if (files.size() != 1)
        return "<" + QByteArray::number(files.size()) + " log files>";
    QFile file(logFolder() + QLatin1Char('/') + files.first());
    // A file that cannot be opened gives "<unreadable>" rather than empty bytes, which a test
    // could mistake for an empty log.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestKvTaskTracker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void isADialogWindowHoldingTheReport();
    void realRunIsShownAndLogged();
    void emptyInfoShowsABlankAndLogsALineEnd();
    void pairsShowABorderlessTableAndLogPaddedLines();
    void oneElementPairListShowsAndLogsNothing();
    void timeStampIsShownAndLogged();
    void withoutLogFileTheReportIsStillShown();
    void goesWhenItsJobGoes();
    void languageChangeRestoresTheTitle();

private:
    // The tracker is looked up by the job's task name.
    QWidget *tracker() const { return Driver::tracker(QStringLiteral("Tracked")); }
    QTextEdit *text() const
    {
        return tracker()->findChild<QTextEdit *>(QStringLiteral("textEdit"));
    }

    // A QPointer, because several tests delete the job themselves and cleanup must not see a
    // dangling pointer.
    QPointer<KvCountingContinuityJob> m_job;
};

void TestKvTaskTracker::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    KvBaseUtil::init();
    // The monitor is created before any job is added.
    KvTaskMonitor::instance();
}

void TestKvTaskTracker::init()
{
    KvJobScript script;
    script.steps = 50;
    // With report set and 50 steps, a real run sends "Counting" and "Counted 50".
    script.report = true;
    m_job = new KvCountingContinuityJob(script);
    m_job->setTaskName(QStringLiteral("Tracked"));
    KvTaskManager::instance().addTask(m_job.data());
    QVERIFY(tracker());
    QVERIFY(text());
}

void TestKvTaskTracker::cleanup()
{
    Driver::deleteAllJobs();
    QDir(logFolder()).removeRecursively();
    // Removes the plain file that withoutLogFileTheReportIsStillShown puts where the folder
    // belongs.
    QFile::remove(logFolder());
}

void TestKvTaskTracker::isADialogWindowHoldingTheReport()
{
    QWidget *window = tracker();
    QVERIFY(window->isVisible());
    QVERIFY(window->windowFlags() & Qt::Dialog);
    QCOMPARE(window->size(), QSize(684, 332));
    auto *layout = window->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->itemAtPosition(0, 0)->widget(), text());
    QVERIFY(text()->toPlainText().isEmpty());
    // No log folder exists before anything has been sent.
    QVERIFY(!QFileInfo::exists(logFolder()));
}

void TestKvTaskTracker::realRunIsShownAndLogged()
{
    m_job->start();
    // The text comes from the counting thread, so it is polled.
    QTRY_COMPARE(text()->toPlainText(), QStringLiteral("Counting\nCounted 50"));
    QTRY_COMPARE(m_job->status(), KvAbstractJob::Finished);
    // Closed on the job's final status, so its bytes are all on disk.
    QTRY_COMPARE(onlyLog(), QByteArray("Counting\r\nCounted 50\r\n"));
}

void TestKvTaskTracker::emptyInfoShowsABlankAndLogsALineEnd()
{
    // An empty line shows as a single space but logs only a line end: " \nnext" on screen,
    // "\r\nnext\r\n" on disk.
    m_job->sendInfo(QString());
    m_job->sendInfo(QStringLiteral("next"));
    QCOMPARE(text()->toPlainText(), QStringLiteral(" \nnext"));
    delete m_job.data();
    QCOMPARE(onlyLog(), QByteArray("\r\nnext\r\n"));
}

void TestKvTaskTracker::pairsShowABorderlessTableAndLogPaddedLines()
{
    // The flat list pairs as name, value, name, value, giving a 2 by 2 borderless table. Names get
    // ": " and are right-aligned; values are left-aligned. In the log, names are padded to the
    // longest: "Traces read: " is 13 characters and "Files: " is 7, so 6 spaces go before "Files".
    m_job->sendPairInfos({QStringLiteral("Files"), QStringLiteral("3"),
                          QStringLiteral("Traces read"), QStringLiteral("1200")});
    m_job->sendInfo(QStringLiteral("after"));

    QTextTable *table = nullptr;
    // Keeps the first child frame that is a table.
    for (QTextFrame *frame : text()->document()->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->format().border(), 0.0);
    const QStringList cells{"Files: ", "3", "Traces read: ", "1200"};
    for (int i = 0; i < 4; ++i) {
        // Cell i sits at row i / 2 and column i % 2.
        const QTextTableCell cell = table->cellAt(i / 2, i % 2);
        const QTextBlock block = cell.firstCursorPosition().block();
        QCOMPARE(block.text(), cells.at(i));
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 i % 2 ? Qt::AlignLeft : Qt::AlignRight);
    }
    QVERIFY(text()->toPlainText().endsWith(QLatin1String("\nafter")));

    delete m_job.data();
    QCOMPARE(onlyLog(), QByteArray("      Files: 3\r\nTraces read: 1200\r\nafter\r\n"));
}

void TestKvTaskTracker::oneElementPairListShowsAndLogsNothing()
{
    // A one-element list and an empty list add nothing. The log file still exists but is empty,
    // because onlyLog returns empty bytes only when exactly one file is there.
    m_job->sendPairInfos({QStringLiteral("Files")});
    m_job->sendPairInfos({});
    QVERIFY(text()->toPlainText().isEmpty());
    delete m_job.data();
    QCOMPARE(onlyLog(), QByteArray());
}

void TestKvTaskTracker::timeStampIsShownAndLogged()
{
    m_job->hitCurrentDateTime();
    const QString shown = text()->toPlainText();
    // A weekday, a month name, the day, a four-digit year and hh:mm:ss; the logged bytes are the
    // shown text in Latin-1 plus CR LF.
    const QRegularExpression stamp(QStringLiteral(
        "^[A-Z][a-z]+day, [A-Z][a-z]+ \\d{1,2}, \\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(stamp.match(shown).hasMatch(), qPrintable(shown));
    delete m_job.data();
    QCOMPARE(onlyLog(), shown.toLatin1() + "\r\n");
}

void TestKvTaskTracker::withoutLogFileTheReportIsStillShown()
{
    // A plain file where the log folder should be.
    QVERIFY(QDir().mkpath(QFileInfo(logFolder()).path()));
    QFile blocker(logFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    m_job->sendInfo(QStringLiteral("shown only"));
    m_job->sendPairInfos({QStringLiteral("a"), QStringLiteral("b")});

    QVERIFY(text()->toPlainText().startsWith(QLatin1String("shown only")));
    // No log handle, yet the text still appears.
    QCOMPARE(m_job->logFileHandle(), nullptr);
}

void TestKvTaskTracker::goesWhenItsJobGoes()
{
    QPointer<QWidget> window = tracker();
    // The tracker is not deleted at once; it goes only when deferred-delete events are processed.
    KvTaskManager::instance().deleteTask(m_job.data());
    QVERIFY(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void TestKvTaskTracker::languageChangeRestoresTheTitle()
{
    QWidget *window = tracker();
    QEvent change(QEvent::LanguageChange);
    // After a LanguageChange event the title reads "Task Tracker" instead of the job's name.
    QCoreApplication::sendEvent(window, &change);
    QCOMPARE(window->windowTitle(), QStringLiteral("Task Tracker"));
}

KV_TEST_MAIN(TestKvTaskTracker)
#include "TestKvTaskTracker.moc"
