/*
 * Checks the singleton KvProjectManager against a fresh database with user 1 logged in. It covers
 * the order of projectAboutToClose and projectChanged as projects open, switch and close, the
 * autosave timer built from the user's settings, how posted events become signals, the relaying of
 * workspace signals, and reading the open project from another thread. The manager outlives each
 * test, so record() attaches logging lambdas that cleanup() disconnects. project() adds a row for
 * user 1 before building its define. managerTimers() lists the dispatcher's timers for the
 * manager, which is how the autosave timer is seen.
 */
#include "KvProjectManager.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimerEvent>

#include "KvTestRegistry.h"

// The view-controller base belongs to the display library; only pointers to it pass through
// the manager, so a stand-in serves here.
class KvAbstractViewController : public QObject
{
    Q_OBJECT
};

namespace {

// Stands in for a page or view that announces its workspaces.
class WorkspaceSource : public QObject
{
    Q_OBJECT

signals:
    void aboutToAddWorkspace(KvAbstractViewController *view);
    void activeWorkspace(KvAbstractViewController *view);
};

} // namespace

class TestKvProjectManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initAnnouncesNoProject();
    void switchingProjectsSignalsInOrder();
    void autosaveTimerRunsEveryInterval();
    void autosaveOffRunsNoTimer();
    void autosaveIntervalIsBounded_data();
    void autosaveIntervalIsBounded();
    void sameNameDoesNothing();
    void invalidOpenAndEmptyCloseEmitNothing();
    void defineEventsBecomeSignals_data();
    void defineEventsBecomeSignals();
    void workspaceSignalsAreRelayed();
    void otherThreadsReadACopy();

private:
    void record();
    KvProjectDefine project(const QString &name);

    QScopedPointer<KvTestDatabase> m_db;
    QStringList m_log;
};

void TestKvProjectManager::initTestCase()
{
    // Registers KvProjectDefine with the meta-type system so that signals carrying it can be
    // queued or recorded.
    qRegisterMetaType<KvProjectDefine>();
}

void TestKvProjectManager::init()
{
    m_db.reset(new KvTestDatabase);
    QVERIFY(m_db->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_db->path()));
    m_log.clear();
}

void TestKvProjectManager::cleanup()
{
    // Drops every connection to this object made by record() or by a test, so no lambda from one
    // test fires in the next.
    disconnect(&KvProjectManager::instance(), nullptr, this, nullptr);
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvProjectManager::record()
{
    KvProjectManager &manager = KvProjectManager::instance();
    connect(&manager, &KvProjectManager::projectAboutToClose, this,
            [this](const KvProjectDefine &p) {
                m_log << QStringLiteral("aboutToClose(%1)").arg(p.name);
            });
    connect(&manager, &KvProjectManager::projectChanged, this, [this](const KvProjectDefine &p) {
        // A closed project arrives as an invalid define and is logged as changed(invalid).
        m_log << (p.isValid() ? QStringLiteral("changed(%1)").arg(p.name)
                              : QStringLiteral("changed(invalid)"));
    });
}

KvProjectDefine TestKvProjectManager::project(const QString &name)
{
    // Adds the row for user 1 and returns a define with the id the database gave it.
    return KvTestDatabase::project(m_db->addProject(1, name), 1, name);
}

static QList<QAbstractEventDispatcher::TimerInfo> managerTimers()
{
    // Asks the current thread's dispatcher, so only timers the manager holds on this thread are
    // listed.
    return QAbstractEventDispatcher::instance()->registeredTimers(&KvProjectManager::instance());
}

void TestKvProjectManager::initAnnouncesNoProject()
{
    record();
    // init() announces the lack of a project once, with no projectAboutToClose.
    KvProjectManager::instance().init();
    QCOMPARE(m_log, QStringList{"changed(invalid)"});
    QCOMPARE(KvProjectManager::instance().projectID(), -1);
}

void TestKvProjectManager::switchingProjectsSignalsInOrder()
{
    const KvProjectDefine a = project(QStringLiteral("A"));
    const KvProjectDefine b = project(QStringLiteral("B"));
    KvProjectManager &manager = KvProjectManager::instance();
    manager.openProject(a);
    const QList<QAbstractEventDispatcher::TimerInfo> timersOfA = managerTimers();
    // Opening a project starts exactly one timer.
    QCOMPARE(timersOfA.size(), 1);

    record();
    manager.openProject(b);
    // Switching closes A first, announces no project, then announces B.
    QCOMPARE(m_log, (QStringList{"aboutToClose(A)", "changed(invalid)", "changed(B)"}));
    QCOMPARE(manager.define(), b);
    QCOMPARE(manager.projectID(), b.id);
    const QList<QAbstractEventDispatcher::TimerInfo> timersOfB = managerTimers();
    // Still one timer: A's was stopped when B's started.
    QCOMPARE(timersOfB.size(), 1);

    manager.closeProject();
    QCOMPARE(m_log.last(), QStringLiteral("changed(invalid)"));
    QVERIFY(managerTimers().isEmpty());
    QVERIFY(!manager.define().isValid());
}

void TestKvProjectManager::autosaveTimerRunsEveryInterval()
{
    KvProjectManager &manager = KvProjectManager::instance();
    manager.openProject(project(QStringLiteral("A")));
    const QList<QAbstractEventDispatcher::TimerInfo> timers = managerTimers();
    QCOMPARE(timers.size(), 1);
    // The fresh user's settings give 600000 ms, ten minutes.
    QCOMPARE(timers.first().interval, 600000);
    // Qt makes a coarse timer of this length a very coarse one; either way not precise.
    QVERIFY(timers.first().timerType != Qt::PreciseTimer);

    QSignalSpy timeout(&manager, &KvProjectManager::timeout);
    // Sends a timer event for that id directly, so timeout is seen without waiting ten minutes.
    QTimerEvent tick(timers.first().timerId);
    QCoreApplication::sendEvent(&manager, &tick);
    QCOMPARE(timeout.count(), 1);
}

void TestKvProjectManager::autosaveOffRunsNoTimer()
{
    QVERIFY(m_db->exec(QStringLiteral("update users set autosave=0, autosave_interval=2")));
    // Logs in again so the changed settings are read; interval 2 must not start a timer while
    // autosave is 0.
    QVERIFY(KvUserDefineNode::instance().login(m_db->path()));
    QVERIFY(!KvUserDefineNode::instance().isAutoSave());
    KvProjectManager::instance().openProject(project(QStringLiteral("A")));
    QVERIFY(managerTimers().isEmpty());
}

void TestKvProjectManager::autosaveIntervalIsBounded_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("milliseconds");
    // Intervals below one minute are raised to 60000 ms.
    QTest::newRow("zero") << 0 << 60000;
    QTest::newRow("negative") << -5 << 60000;
    QTest::newRow("one") << 1 << 60000;
    // 40000 minutes overflows int milliseconds, so the interval is capped at the largest whole
    // number of minutes that fits: 35791 × 60000 = 2147460000, while 35792 minutes would pass
    // 2147483647.
    QTest::newRow("overflowing") << 40000 << 35791 * 60000;
}

void TestKvProjectManager::autosaveIntervalIsBounded()
{
    QFETCH(int, minutes);
    QFETCH(int, milliseconds);
    QVERIFY(m_db->exec(QStringLiteral("update users set autosave=1, autosave_interval=%1")
                           .arg(minutes)));
    // Logs in again so the new settings take effect before the project opens.
    QVERIFY(KvUserDefineNode::instance().login(m_db->path()));
    KvProjectManager::instance().openProject(project(QStringLiteral("A")));
    const QList<QAbstractEventDispatcher::TimerInfo> timers = managerTimers();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first().interval, milliseconds);
}

void TestKvProjectManager::sameNameDoesNothing()
{
    KvProjectManager &manager = KvProjectManager::instance();
    const KvProjectDefine a = project(QStringLiteral("A"));
    manager.openProject(a);
    record();
    KvProjectDefine twin = a;
    twin.id = a.id + 50;
    twin.data_path = QStringLiteral("/other");
    // Same name but a different id and path: the manager treats it as already open and keeps a.
    manager.openProject(twin);
    QVERIFY(m_log.isEmpty());
    QCOMPARE(manager.define(), a);
}

void TestKvProjectManager::invalidOpenAndEmptyCloseEmitNothing()
{
    record();
    KvProjectManager &manager = KvProjectManager::instance();
    manager.closeProject();
    KvProjectDefine invalid;
    invalid.name = QStringLiteral("half");
    invalid.id = 3;
    // A define with only name and id set is not valid, so no project opens and no timer starts.
    manager.openProject(invalid);
    QVERIFY(m_log.isEmpty());
    QVERIFY(managerTimers().isEmpty());
}

void TestKvProjectManager::defineEventsBecomeSignals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("signal");
    // Types 1001 to 1003 have their own signals, while picking, fitting, output and any other type
    // reach customEventNotify with the event itself.
    QTest::newRow("trace header") << 1001 << "traceHeader";
    QTest::newRow("display") << 1002 << "display";
    QTest::newRow("fit display") << 1003 << "fitDisplay";
    QTest::newRow("picking") << 1004 << "custom";
    QTest::newRow("fitting") << 1005 << "custom";
    QTest::newRow("output") << 1006 << "custom";
    // registerEventType() returns a type not yet used, so it serves as a type the manager has no
    // case for.
    QTest::newRow("unknown") << QEvent::registerEventType() << "custom";
}

void TestKvProjectManager::defineEventsBecomeSignals()
{
    QFETCH(int, type);
    QFETCH(QString, signal);
    KvProjectManager &manager = KvProjectManager::instance();
    QStringList seen;
    QList<int> customTypes;
    connect(&manager, &KvProjectManager::traceHeaderDefineChanged, this,
            [&] { seen << "traceHeader"; });
    connect(&manager, &KvProjectManager::displayDefineChanged, this, [&] { seen << "display"; });
    connect(&manager, &KvProjectManager::fitDisplayDefineChanged, this,
            [&] { seen << "fitDisplay"; });
    connect(&manager, &KvProjectManager::customEventNotify, this, [&](QEvent *event) {
        seen << "custom";
        customTypes << event->type();
    });
    // Posted, as any sender may: the manager handles what the loop delivers the same way.
    QCoreApplication::postEvent(&manager, new QEvent(static_cast<QEvent::Type>(type)));
    // Delivers the posted event now, on this thread, before the checks run.
    QCoreApplication::sendPostedEvents(&manager);
    QCOMPARE(seen, QStringList{signal});
    if (signal == QLatin1String("custom"))
        QCOMPARE(customTypes, QList<int>{type});
    // The lambdas hold references to locals of this function, so they must be disconnected before
    // it returns.
    disconnect(&manager, nullptr, this, nullptr);
}

void TestKvProjectManager::workspaceSignalsAreRelayed()
{
    WorkspaceSource source;
    KvProjectManager &manager = KvProjectManager::instance();
    // Signal-to-signal connections: the manager's own signals are emitted as soon as the source
    // emits.
    connect(&source, &WorkspaceSource::aboutToAddWorkspace, &manager,
            &KvProjectManager::aboutToAddWorkspace);
    connect(&source, &WorkspaceSource::activeWorkspace, &manager,
            &KvProjectManager::activeWorkspace);
    QList<KvAbstractViewController *> added;
    QList<KvAbstractViewController *> active;
    connect(&manager, &KvProjectManager::aboutToAddWorkspace, this,
            [&](KvAbstractViewController *v) { added << v; });
    connect(&manager, &KvProjectManager::activeWorkspace, this,
            [&](KvAbstractViewController *v) { active << v; });
    KvAbstractViewController controller;
    KvAbstractViewController *view = &controller;
    emit source.aboutToAddWorkspace(view);
    emit source.activeWorkspace(view);
    // nullptr is relayed like any other pointer.
    emit source.activeWorkspace(nullptr);
    QCOMPARE(added, QList<KvAbstractViewController *>{view});
    QCOMPARE(active, (QList<KvAbstractViewController *>{view, nullptr}));
}

void TestKvProjectManager::otherThreadsReadACopy()
{
    KvProjectDefine a = project(QStringLiteral("A"));
    a.data_path = QStringLiteral("/data/A");
    KvProjectManager::instance().openProject(a);
    KvProjectDefine seen;
    int id = 0;
    // Runs the reads on a new thread while the main thread waits for at most ten seconds.
    QScopedPointer<QThread> thread(QThread::create([&] {
        seen = KvProjectManager::instance().project();
        id = KvProjectManager::instance().projectID();
    }));
    thread->start();
    QVERIFY(thread->wait(10000));
    // The worker sees the same define, including the data_path set before opening.
    QCOMPARE(seen, a);
    QCOMPARE(id, a.id);
}

KV_TEST_MAIN(TestKvProjectManager)
#include "TestKvProjectManager.moc"
