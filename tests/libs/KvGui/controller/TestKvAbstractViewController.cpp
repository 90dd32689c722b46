/*
 * Tests KvAbstractViewController: the neutral answers of its base operations, the
 * KvBaseDelegateJob it owns, the link between view and job through KvTaskManager in both
 * directions, closing through the job's requestClose both inside an MDI sub-window and alone, and
 * the cursorStatusChanged calls made on enter and leave. Two local subclasses override protected
 * hooks only to record what the base class does.
 */
#include "KvAbstractViewController.h"
#include "KvBaseDelegateJob.h"
#include "KvTaskManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

//! Records each cursor-status call with the flag it saw.
class RecordingView : public KvAbstractViewController
{
public:
    // One entry for each call, holding cursorEnabled() as seen during that call.
    QList<bool> statuses;

protected:
    void cursorStatusChanged() override { statuses << cursorEnabled(); }
};

//! Counts its closes and refuses them while \a stays.
class ClosingView : public KvAbstractViewController
{
public:
    bool stays = false;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        // Refusing the event keeps the view open while stays is set.
        event->setAccepted(!stays);
    }
};

} // namespace

class TestKvAbstractViewController : public QObject
{
    Q_OBJECT

private slots:
    void baseOperationsHaveNeutralAnswers();
    void ownsAProcessingDelegateJob();
    void deletingTheJobThroughTheTaskManagerClosesTheView();
    void destroyingTheViewDeletesItsJob();
    void closeRequestClosesTheSubWindow_data();
    void closeRequestClosesTheSubWindow();
    void enterAndLeaveReportTheCursorOnce();
};

void TestKvAbstractViewController::baseOperationsHaveNeutralAnswers()
{
    KvAbstractViewController view;
    QVERIFY(!view.parent());
    // A view without a description of its own reports this default.
    QCOMPARE(view.description(), QStringLiteral("Untitled"));
    QVERIFY(!view.saveable());
    QVERIFY(!view.editable());
    QCOMPARE(view.minimumSizeHint(), QSize(0, 0));
    QVERIFY(!view.cursorDisplay());
    view.setCursorDisplay(true);
    QVERIFY(view.cursorDisplay());
}

void TestKvAbstractViewController::ownsAProcessingDelegateJob()
{
    KvAbstractViewController view;
    auto *job = qobject_cast<KvBaseDelegateJob *>(view.delegateJob());
    QVERIFY(job);
    QCOMPARE(job->parent(), &view);
    // The job reports that it is processing for as long as the view exists.
    QCOMPARE(job->status(), KvAbstractJob::Processing);
    QVERIFY(!job->isMultiply());
}

void TestKvAbstractViewController::deletingTheJobThroughTheTaskManagerClosesTheView()
{
    QPointer<KvAbstractViewController> view = new KvAbstractViewController;
    view->show();
    QPointer<KvAbstractJob> job = view->delegateJob();
    KvTaskManager &tasks = KvTaskManager::instance();
    tasks.addTask(job);
    QVERIFY(tasks.taskList().contains(job.data()));

    tasks.deleteTask(job);
    // Deleting the task through the manager deletes the job at once.
    QVERIFY(job.isNull());
    // The view goes after the current event, not under the caller's feet.
    QVERIFY(!view.isNull());
    // The view holds no job from then on.
    QVERIFY(!view->delegateJob());
    // QTRY_VERIFY runs the event loop until the view's deferred deletion has taken place.
    QTRY_VERIFY(view.isNull());
    QVERIFY(tasks.taskList().isEmpty());
}

void TestKvAbstractViewController::destroyingTheViewDeletesItsJob()
{
    auto *view = new KvAbstractViewController;
    QPointer<KvAbstractJob> job = view->delegateJob();
    KvTaskManager &tasks = KvTaskManager::instance();
    tasks.addTask(job);
    QSignalSpy deletions(&tasks, &KvTaskManager::taskDelete);
    // Deleting the view deletes its child job, and the manager announces exactly one removal.
    delete view;
    QVERIFY(job.isNull());
    QCOMPARE(deletions.count(), 1);
    QVERIFY(tasks.taskList().isEmpty());
}

void TestKvAbstractViewController::closeRequestClosesTheSubWindow_data()
{
    QTest::addColumn<bool>("inSubWindow");
    QTest::addColumn<bool>("stays");
    QTest::newRow("sub-window") << true << false;
    QTest::newRow("sub-window, refused") << true << true;
    QTest::newRow("alone") << false << false;
    QTest::newRow("alone, refused") << false << true;
}

void TestKvAbstractViewController::closeRequestClosesTheSubWindow()
{
    QFETCH(bool, inSubWindow);
    QFETCH(bool, stays);
    QMdiArea area;
    QPointer<ClosingView> view = new ClosingView;
    view->stays = stays;
    QPointer<QMdiSubWindow> window;
    // The sub-window wraps the view; without it the view is a window of its own.
    if (inSubWindow)
        window = area.addSubWindow(view);
    area.show();
    view->show();
    auto *job = qobject_cast<KvBaseDelegateJob *>(view->delegateJob());

    // requestClose reports whether the view accepted the close.
    QCOMPARE(job->requestClose(), !stays);

    // The close event reaches the view exactly once in every row.
    QCOMPARE(view->closes, 1);
    QCOMPARE(view->isVisible(), stays);
    if (window) {
        // A closed sub-window goes with its view, as by its close button.
        if (stays)
            QVERIFY(window->isVisible());
        else
            QTRY_VERIFY(!window && !view);
    }
    // If the view is already gone the QPointer yields null and the delete does nothing.
    delete view;
}

void TestKvAbstractViewController::enterAndLeaveReportTheCursorOnce()
{
    RecordingView view;
    QEvent enter(QEvent::Enter);
    // sendEvent delivers the event at once, so the record can be checked right after.
    QApplication::sendEvent(&view, &enter);
    QCOMPARE(view.statuses, QList<bool>{true});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    // Enter reports the cursor as on and leave as off, one call each.
    QCOMPARE(view.statuses, (QList<bool>{true, false}));
}

KV_TEST_MAIN(TestKvAbstractViewController)
#include "TestKvAbstractViewController.moc"
