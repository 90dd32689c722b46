/*
 * Exercises the task monitor dock through the shared task manager: jobs are added to the manager,
 * then the tests read the monitor's list view, context menu and trackers through the monitor
 * driver. makeJob and addJob build test jobs of five kinds, and addJob brings started continuity
 * jobs to a known status before any check runs. cleanup empties the manager after every test. The
 * monitor singleton lives across all tests until the last one destroys it and makes a fresh one.
 * Message-box requests go to a recorder whose preset answer decides the abort tests.
 */
#include "KvBaseDelegateJob.h"
#include "KvBaseUtil.h"
#include "KvMessageBoxRecorder.h"
#include "KvMonitorDriver.h"
#include "KvTaskItemModel.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvTestJobs.h"
#include "ProgressDelegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "KvTestRegistry.h"

namespace Driver = KvMonitorDriver;

namespace {

// Running keeps its counting thread busy at the end of its script, Failed ends with a false
// result, Done runs to completion, and View and MultiplyView are delegate jobs that differ only in
// the multiply flag.
enum JobKind { Running, Done, Failed, View, MultiplyView };

// Returns an unstarted job that the caller must hand to the task manager. Views are
// KvTestDelegateJob objects named "View"; every other kind is a KvCountingContinuityJob named
// "Counter", built from a script adjusted per kind.
KvAbstractJob *makeJob(JobKind kind)
{
    // The default script is the Done case; the switch only changes what differs from it.
    KvJobScript script;
    switch (kind) {
    case Running:
        // Holding at the end keeps the job in Processing, which the running-job tests rely on.
        script.holdAtEnd = true;
        break;
    case Failed:
        script.result = false;
        break;
    case View:
    case MultiplyView: {
        // Views leave the function here, so they never reach the counting-job code below.
        auto *view = new KvTestDelegateJob;
        view->setTaskName(QStringLiteral("View"));
        view->setMultiply(kind == MultiplyView);
        return view;
    }
    case Done:
        break;
    }
    auto *job = new KvCountingContinuityJob(script);
    job->setTaskName(QStringLiteral("Counter"));
    return job;
}

// Adds the job to the task manager and, for continuity jobs, runs it until it works or
// ends. A job that never gets there shows in the checks of the test that added it.
KvAbstractJob *addJob(JobKind kind)
{
    KvAbstractJob *job = makeJob(kind);
    KvTaskManager::instance().addTask(job);
    // Only continuity jobs are started; views stay as added.
    if (auto *counter = qobject_cast<KvCountingContinuityJob *>(job)) {
        counter->start();
        // A running job never ends, so the wait is for its thread to signal that it has entered,
        // for up to 10 s; the other kinds are waited on until they reach a final status.
        if (kind == Running)
            (void)counter->trace.entered.tryAcquire(1, 10000);
        else
            (void)QTest::qWaitFor([counter] {
                // Failed scripts end as Aborted and Done scripts as Finished, so both statuses end
                // the wait.
                return counter->status() == KvAbstractJob::Aborted
                       || counter->status() == KvAbstractJob::Finished;
            }, 10000);
        // Let the queued status changes reach the list.
        QTest::qWait(10);
    }
    return job;
}

} // namespace

// Lets JobKind serve as a QTest data column, as QFETCH needs.
Q_DECLARE_METATYPE(JobKind)

class TestKvTaskMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void isTheTaskMonitorDock();
    void newContinuityJobIsListedAndOpensItsTracker();
    void disabledJobIsHiddenButStaysListed();
    void contextMenuDependsOnTheRowUnderThePointer_data();
    void contextMenuDependsOnTheRowUnderThePointer();
    void abortAnsweredNoChangesNothing();
    void abortAnsweredYesStopsTheCountingThread();
    void clearThisTaskAndRemoveThisWindowDeleteTheSelectedJob_data();
    void clearThisTaskAndRemoveThisWindowDeleteTheSelectedJob();
    void clearAllTasksLeavesRunningJobsAndViews();
    void removeAllWindowsRemovesSingleEnabledViews();
    void removeThisWindowAsksTheViewFirst_data();
    void removeThisWindowAsksTheViewFirst();
    void removeAllWindowsStopsAtTheFirstViewThatStays();
    void taskInformationShowsTheTrackerCentred();
    void commandsWithoutSelectionDoNothing();
    void hasRunningJobCountsContinuityJobsOnly();
    void clickAnnouncesTheSelectedJob();
    void closeIsAnnounced();
    void destroyingTheMonitorDeletesEnabledJobs();

private:
    // Owned here and reset in cleanupTestCase, after the monitor has been deleted.
    std::unique_ptr<QWidget> m_mainWindow;
};

// The KvAbstractJob pointer metatype must be registered before a QSignalSpy can store and convert
// the changeActiveJob arguments in clickAnnouncesTheSelectedJob.
void TestKvTaskMonitor::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    qRegisterMetaType<KvAbstractJob *>();
    KvBaseUtil::init();
    // Stands in for the main window, which trackers attach to.
    m_mainWindow = std::make_unique<QWidget>();
    m_mainWindow->setObjectName(QStringLiteral("KvQuillon"));
    // The 1000 by 800 size is what taskInformationShowsTheTrackerCentred centres the tracker
    // against.
    m_mainWindow->setGeometry(100, 80, 1000, 800);
    m_mainWindow->show();

    KvTaskMonitor *monitor = KvTaskMonitor::instance();
    monitor->resize(640, 320);
    monitor->show();
    // Rows must be laid out and on screen before pointAt positions and mouse clicks can hit them.
    QVERIFY(QTest::qWaitForWindowExposed(monitor));
}

// Deletes whatever a test left, then proves the manager is empty, so every test starts with no
// rows.
void TestKvTaskMonitor::cleanup()
{
    Driver::deleteAllJobs();
    QVERIFY(KvTaskManager::instance().taskList().isEmpty());
}

void TestKvTaskMonitor::cleanupTestCase()
{
    // The monitor goes before the main window.
    delete KvTaskMonitor::instance();
    m_mainWindow.reset();
}

void TestKvTaskMonitor::isTheTaskMonitorDock()
{
    KvTaskMonitor *monitor = KvTaskMonitor::instance();
    // instance() returns the same object on every call.
    QCOMPARE(KvTaskMonitor::instance(), monitor);
    QCOMPARE(monitor->windowTitle(), QStringLiteral("Task Monitor"));
    QTreeView *view = Driver::view();
    QVERIFY(view);
    QVERIFY(qobject_cast<KvTaskItemModel *>(view->model()));
    QVERIFY(dynamic_cast<ProgressDelegate *>(view->itemDelegate()));

    // A LanguageChange event retranslates the title and overwrites whatever title was set before
    // it.
    monitor->setWindowTitle(QStringLiteral("elsewhere"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(monitor, &change);
    QCOMPARE(monitor->windowTitle(), QStringLiteral("Task Monitor"));
}

// Jobs added straight to the manager are not started. Rows follow insertion order, so they land at
// rows 0 and 1. A tracker opens only for the continuity job, as a dialog parented to the main
// window. Column 0 must be at least the name's text width plus 32 pixels.
void TestKvTaskMonitor::newContinuityJobIsListedAndOpensItsTracker()
{
    auto *job = new KvCountingContinuityJob;
    job->setTaskName(QStringLiteral("Convert"));
    KvAbstractJob *view = makeJob(View);

    KvTaskManager::instance().addTask(job);
    KvTaskManager::instance().addTask(view);

    QCOMPARE(Driver::rowOf(job), 0);
    QCOMPARE(Driver::rowOf(view), 1);
    QWidget *tracker = Driver::tracker(QStringLiteral("Convert"));
    QVERIFY(tracker);
    QVERIFY(tracker->isVisible());
    QCOMPARE(tracker->parentWidget(), m_mainWindow.get());
    QVERIFY(tracker->windowFlags() & Qt::Dialog);
    QVERIFY(!Driver::tracker(QStringLiteral("View")));
    QVERIFY(Driver::view()->columnWidth(0)
            >= Driver::view()->fontMetrics().horizontalAdvance(QStringLiteral("Convert")) + 32);

    // A job without a name keeps the tracker's own title.
    KvTaskManager::instance().addTask(new KvCountingContinuityJob);
    // The unnamed job's tracker is found under the default title.
    QVERIFY(Driver::tracker(QStringLiteral("Task Tracker")));
}

// Disabling a job hides its row but leaves it in the manager's list in the same place; enabling it
// shows the row again.
void TestKvTaskMonitor::disabledJobIsHiddenButStaysListed()
{
    KvAbstractJob *kept = addJob(Done);
    KvAbstractJob *hidden = addJob(View);

    hidden->setEnabled(false);
    QVERIFY(Driver::view()->isRowHidden(Driver::rowOf(hidden), QModelIndex()));
    QVERIFY(!Driver::view()->isRowHidden(Driver::rowOf(kept), QModelIndex()));
    QCOMPARE(KvTaskManager::instance().taskList(), (QList<KvAbstractJob *>{kept, hidden}));

    hidden->setEnabled(true);
    QVERIFY(!Driver::view()->isRowHidden(Driver::rowOf(hidden), QModelIndex()));
}

// A running job offers abort, an ended job offers clear, a single view offers removal and a
// multiply view offers nothing. Empty space offers the two global commands whatever job is listed.
void TestKvTaskMonitor::contextMenuDependsOnTheRowUnderThePointer_data()
{
    QTest::addColumn<JobKind>("kind");
    QTest::addColumn<bool>("overTheRow");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("running continuity job")
        << Running << true << QStringList{"Task Information", "Abort this task"};
    QTest::newRow("finished continuity job")
        << Done << true << QStringList{"Task Information", "Clear this task"};
    QTest::newRow("aborted continuity job")
        << Failed << true << QStringList{"Task Information", "Clear this task"};
    QTest::newRow("view") << View << true << QStringList{"Remove this window"};
    QTest::newRow("view shown several times") << MultiplyView << true << QStringList();
    QTest::newRow("empty space")
        << Running << false << QStringList{"Clear all tasks", "Remove all windows"};
}

void TestKvTaskMonitor::contextMenuDependsOnTheRowUnderThePointer()
{
    QFETCH(JobKind, kind);
    QFETCH(bool, overTheRow);
    QFETCH(QStringList, entries);
    KvAbstractJob *job = addJob(kind);
    QVERIFY(Driver::rowOf(job) >= 0);

    // pointAt(nullptr) is a point below every row. Checking the list afterwards shows that opening
    // the menu without choosing an entry deletes nothing.
    QCOMPARE(Driver::contextMenu(Driver::pointAt(overTheRow ? job : nullptr)), entries);
    QCOMPARE(KvTaskManager::instance().taskList(), QList<KvAbstractJob *>{job});
}

// A No answer must still ask exactly once and leave the job running.
void TestKvTaskMonitor::abortAnsweredNoChangesNothing()
{
    KvAbstractJob *job = addJob(Running);
    Driver::select(job);
    KvMessageBoxRecorder boxes;
    boxes.setAnswer(QMessageBox::No);

    Driver::contextMenu(Driver::pointAt(job), QStringLiteral("Abort this task"));

    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(job->status(), KvAbstractJob::Processing);
}

// 100000 steps of 50 µs is about 5 s of counting, so the job is surely mid-count when abort is
// chosen. The first progress signal through the relay proves that counting has started.
void TestKvTaskMonitor::abortAnsweredYesStopsTheCountingThread()
{
    KvJobScript script;
    script.steps = 100000;
    script.stepMicroseconds = 50;
    auto *job = new KvCountingContinuityJob(script);
    job->setTaskName(QStringLiteral("Long count"));
    KvTaskManager::instance().addTask(job);
    KvProgressRelay relay(job);
    QSignalSpy progress(&relay, &KvProgressRelay::progressed);
    job->start();
    QVERIFY(progress.wait(10000));
    Driver::select(job);
    KvMessageBoxRecorder boxes;
    boxes.setAnswer(QMessageBox::Yes);

    Driver::contextMenu(Driver::pointAt(job), QStringLiteral("Abort this task"));

    QCOMPARE(boxes.requests().size(), 1);
    const KvMessageBox::Request box = boxes.last();
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.title, QStringLiteral("Question"));
    QCOMPARE(box.text, QStringLiteral("Are you sure to abort the task?"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(box.defaultButton, QMessageBox::No);
    // terminate() waited for the thread: the final status is already there.
    QCOMPARE(job->status(), KvAbstractJob::Aborted);
    // A dropped trace, a nonzero count and progress under 1 together show that the thread stopped
    // partway.
    QVERIFY(job->trace.dropped);
    QVERIFY(job->trace.counted > 0);
    QVERIFY(job->progress() < 1.0f);
    // The status text in column 1 follows a queued change, so it is polled rather than read once.
    QTRY_COMPARE(Driver::view()->model()->index(Driver::rowOf(job), 1).data().toString(),
                 QStringLiteral("Aborted"));
    // Once aborted, the job offers clear instead of abort.
    QCOMPARE(Driver::contextMenu(Driver::pointAt(job)),
             (QStringList{"Task Information", "Clear this task"}));
}

void TestKvTaskMonitor::clearThisTaskAndRemoveThisWindowDeleteTheSelectedJob_data()
{
    QTest::addColumn<JobKind>("kind");
    QTest::addColumn<QString>("entry");
    QTest::newRow("finished job") << Done << "Clear this task";
    QTest::newRow("view") << View << "Remove this window";
}

// A second finished job shows that only the selected job goes. The QPointer turns null when its
// job is deleted.
void TestKvTaskMonitor::clearThisTaskAndRemoveThisWindowDeleteTheSelectedJob()
{
    QFETCH(JobKind, kind);
    QFETCH(QString, entry);
    KvAbstractJob *other = addJob(Done);
    QPointer<KvAbstractJob> job = addJob(kind);
    Driver::select(job);

    Driver::contextMenu(Driver::pointAt(job), entry);

    QVERIFY(!job);
    QCOMPARE(KvTaskManager::instance().taskList(), QList<KvAbstractJob *>{other});
    QCOMPARE(Driver::view()->model()->rowCount(), 1);
}

// Clear all deletes finished, aborted and never-started jobs, but keeps the running job and the
// view, in order, and the running job stays in Processing.
void TestKvTaskMonitor::clearAllTasksLeavesRunningJobsAndViews()
{
    KvAbstractJob *running = addJob(Running);
    QPointer<KvAbstractJob> done = addJob(Done);
    QPointer<KvAbstractJob> failed = addJob(Failed);
    // Built and added without addJob, so it is never started.
    QPointer<KvAbstractJob> idle = makeJob(Done);
    KvTaskManager::instance().addTask(idle.data());
    KvAbstractJob *view = addJob(View);

    const QStringList entries =
        Driver::contextMenu(Driver::pointAt(nullptr), QStringLiteral("Clear all tasks"));
    // Two entries confirm that the empty-space menu was the one used.
    QCOMPARE(entries.size(), 2);

    QVERIFY(!done && !failed && !idle);
    QCOMPARE(KvTaskManager::instance().taskList(), (QList<KvAbstractJob *>{running, view}));
    QCOMPARE(running->status(), KvAbstractJob::Processing);
}

// Only single, enabled views go; the multiply view, the disabled view and the continuity job stay,
// in their order.
void TestKvTaskMonitor::removeAllWindowsRemovesSingleEnabledViews()
{
    QPointer<KvAbstractJob> single = addJob(View);
    KvAbstractJob *multiply = addJob(MultiplyView);
    KvAbstractJob *disabled = addJob(View);
    disabled->setEnabled(false);
    KvAbstractJob *done = addJob(Done);

    Driver::contextMenu(Driver::pointAt(nullptr), QStringLiteral("Remove all windows"));

    QVERIFY(!single);
    QCOMPARE(KvTaskManager::instance().taskList(),
             (QList<KvAbstractJob *>{multiply, disabled, done}));
}

// The close request's answer decides the outcome: true removes the view and false keeps it. In the
// third row the view deletes itself inside the request and still answers true.
void TestKvTaskMonitor::removeThisWindowAsksTheViewFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("closes") << "close" << true;
    QTest::newRow("stays") << "stay" << false;
    // As a view does whose close takes its job with it.
    QTest::newRow("goes by itself") << "delete" << true;
}

void TestKvTaskMonitor::removeThisWindowAsksTheViewFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, removed);
    QPointer<KvAbstractJob> job = addJob(View);
    auto *view = qobject_cast<KvBaseDelegateJob *>(job.data());
    int asked = 0;
    // asked counts how often the monitor consults the view before removing it.
    view->setCloseRequest([&asked, answer, view] {
        ++asked;
        if (answer == QLatin1String("delete"))
            delete view;
        return answer != QLatin1String("stay");
    });
    Driver::select(job);

    Driver::contextMenu(Driver::pointAt(job), QStringLiteral("Remove this window"));

    // Exactly one request, and a kept view stays in Processing.
    QCOMPARE(asked, 1);
    QCOMPARE(job.isNull(), removed);
    QCOMPARE(KvTaskManager::instance().taskList().size(), removed ? 0 : 1);
    QCOMPARE(Driver::view()->model()->rowCount(), removed ? 0 : 1);
    if (job)
        QCOMPARE(job->status(), KvAbstractJob::Processing);
}

// Views are asked in list order and the finished job is skipped. The first refusal stops the
// command, so "last" is never asked and stays even though it would close.
void TestKvTaskMonitor::removeAllWindowsStopsAtTheFirstViewThatStays()
{
    QStringList asked;
    auto add = [&asked](const QString &name, bool closes) {
        auto *view = qobject_cast<KvBaseDelegateJob *>(addJob(View));
        view->setCloseRequest([&asked, name, closes] {
            asked << name;
            return closes;
        });
        return QPointer<KvAbstractJob>(view);
    };
    QPointer<KvAbstractJob> first = add(QStringLiteral("first"), true);
    KvAbstractJob *done = addJob(Done);
    QPointer<KvAbstractJob> staying = add(QStringLiteral("staying"), false);
    QPointer<KvAbstractJob> last = add(QStringLiteral("last"), true);

    Driver::contextMenu(Driver::pointAt(nullptr), QStringLiteral("Remove all windows"));

    QCOMPARE(asked, (QStringList{"first", "staying"}));
    QVERIFY(!first);
    QCOMPARE(KvTaskManager::instance().taskList(),
             (QList<KvAbstractJob *>{done, staying.data(), last.data()}));
}

// A hidden tracker is shown again, centred on the main window. For a 684 by 332 tracker the offset
// is ((1000 - 684) / 2, (800 - 332) / 2) = (158, 234), mapped to global coordinates.
void TestKvTaskMonitor::taskInformationShowsTheTrackerCentred()
{
    KvAbstractJob *job = addJob(Done);
    QWidget *tracker = Driver::tracker(QStringLiteral("Counter"));
    QVERIFY(tracker);
    tracker->hide();
    Driver::select(job);

    Driver::contextMenu(Driver::pointAt(job), QStringLiteral("Task Information"));

    QVERIFY(tracker->isVisible());
    const QPoint offset((m_mainWindow->width() - tracker->width()) / 2,
                        (m_mainWindow->height() - tracker->height()) / 2);
    QCOMPARE(tracker->pos(), m_mainWindow->mapToGlobal(offset));
}

// Calling the command slots with nothing selected asks nothing, deletes nothing and leaves the job
// running.
void TestKvTaskMonitor::commandsWithoutSelectionDoNothing()
{
    KvAbstractJob *job = addJob(Running);
    Driver::view()->clearSelection();
    KvMessageBoxRecorder boxes;
    KvTaskMonitor *monitor = KvTaskMonitor::instance();

    monitor->terminalJob();
    monitor->deleteJob();
    monitor->showJobInformation();

    QVERIFY(boxes.requests().isEmpty());
    QCOMPARE(KvTaskManager::instance().taskList(), QList<KvAbstractJob *>{job});
    QCOMPARE(job->status(), KvAbstractJob::Processing);
}

// Views and finished jobs never count as running. After terminate() the answer is false at once,
// with no wait.
void TestKvTaskMonitor::hasRunningJobCountsContinuityJobsOnly()
{
    KvTaskMonitor *monitor = KvTaskMonitor::instance();
    addJob(View);
    addJob(Done);
    QVERIFY(!monitor->hasRunningJob());

    KvAbstractJob *running = addJob(Running);
    QVERIFY(monitor->hasRunningJob());

    running->terminate();
    QVERIFY(!monitor->hasRunningJob());
}

// Each click emits changeActiveJob once with the clicked job, in click order.
void TestKvTaskMonitor::clickAnnouncesTheSelectedJob()
{
    KvAbstractJob *first = addJob(View);
    KvAbstractJob *second = addJob(Done);
    QSignalSpy active(KvTaskMonitor::instance(), &KvTaskMonitor::changeActiveJob);

    QTest::mouseClick(Driver::view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Driver::pointAt(second));
    QTest::mouseClick(Driver::view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Driver::pointAt(first));

    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(0).first().value<KvAbstractJob *>(), second);
    QCOMPARE(active.at(1).first().value<KvAbstractJob *>(), first);
}

// The monitor's close signal hides QWidget::close, so the base slot is named explicitly. Closing
// emits the signal once with false, and the monitor is shown again for the tests that follow.
void TestKvTaskMonitor::closeIsAnnounced()
{
    KvTaskMonitor *monitor = KvTaskMonitor::instance();
    QSignalSpy closed(monitor, &KvTaskMonitor::close);
    monitor->QWidget::close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toBool(), false);
    monitor->show();
}

// Destroying the monitor deletes the enabled running job and view but leaves the disabled job in
// the manager.
void TestKvTaskMonitor::destroyingTheMonitorDeletesEnabledJobs()
{
    addJob(Running);
    addJob(View);
    KvAbstractJob *disabled = addJob(Done);
    disabled->setEnabled(false);

    // A picture of the list as the user sees it.
    const QString artifacts = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    // The screenshot is saved only when the folder can be made; if it cannot, the test goes on
    // without it.
    if (QDir().mkpath(artifacts))
        KvTaskMonitor::instance()->grab().save(artifacts + QStringLiteral("/task-monitor.png"));

    delete KvTaskMonitor::instance();

    QCOMPARE(KvTaskManager::instance().taskList(), QList<KvAbstractJob *>{disabled});
    // instance() builds a new monitor after the deletion. It is sized and shown as in
    // initTestCase, so cleanupTestCase has a monitor to delete.
    KvTaskMonitor *fresh = KvTaskMonitor::instance();
    QVERIFY(fresh);
    fresh->resize(640, 320);
    fresh->show();
}

KV_TEST_MAIN(TestKvTaskMonitor)
#include "TestKvTaskMonitor.moc"
