#include "KvAbstractViewController.h"
#include "KvBaseDelegateJob.h"
#include "KvTaskManager.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

//! Records each cursor-status call with the flag it saw.
class RecordingView : public KvAbstractViewController
{
public:
    QList<bool> statuses;

protected:
    void cursorStatusChanged() override { statuses << cursorEnabled(); }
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
    void enterAndLeaveReportTheCursorOnce();
};

void TestKvAbstractViewController::baseOperationsHaveNeutralAnswers()
{
    KvAbstractViewController view;
    QVERIFY(!view.parent());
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
    QVERIFY(job.isNull());
    // The view goes after the current event, not under the caller's feet.
    QVERIFY(!view.isNull());
    QVERIFY(!view->delegateJob());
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
    delete view;
    QVERIFY(job.isNull());
    QCOMPARE(deletions.count(), 1);
    QVERIFY(tasks.taskList().isEmpty());
}

void TestKvAbstractViewController::enterAndLeaveReportTheCursorOnce()
{
    RecordingView view;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&view, &enter);
    QCOMPARE(view.statuses, QList<bool>{true});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QCOMPARE(view.statuses, (QList<bool>{true, false}));
}

KV_TEST_MAIN(TestKvAbstractViewController)
#include "TestKvAbstractViewController.moc"
