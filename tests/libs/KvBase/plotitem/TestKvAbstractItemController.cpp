/*
 * Exercises KvAbstractItemController through LoggingController trees, whose logs show the order in
 * which hooks run. Setting a display or fit-display define walks down the tree and fires hooks
 * children first, stopping at any controller that already holds the value. Each controller that
 * changes replots the plot its view is attached to. Further tests cover model signals arriving
 * from another thread, adding and removing children with the view tree kept in step, deleting a
 * controller's model and children along with it, and refreshing translations in row order.
 */
#include "KvAbstractItemModel.h"
#include "KvDisplayDefine.h"
#include "KvFitDisplayDefine.h"
#include "KvTestRegistry.h"
#include "PlotItemFixtures.h"

#include <QPointer>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// root ── a ── a1
//      └─ b ── b1
struct Tree
{
    // Children are handed to their parents by addChild, so only root needs an owner here; deleting
    // root takes the rest with it.
    explicit Tree(QStringList *log)
        : root(new LoggingController(QStringLiteral("root"), log))
        , a(new LoggingController(QStringLiteral("a"), log))
        , a1(new LoggingController(QStringLiteral("a1"), log))
        , b(new LoggingController(QStringLiteral("b"), log))
        , b1(new LoggingController(QStringLiteral("b1"), log))
    {
        root->addChild(a);
        root->addChild(b);
        a->addChild(a1);
        b->addChild(b1);
    }

    std::unique_ptr<LoggingController> root;
    // Non-owning; valid while root lives.
    LoggingController *a;
    LoggingController *a1;
    LoggingController *b;
    LoggingController *b1;
};

KvDisplayDefine changedDisplay()
{
    KvDisplayDefine define;
    define.end_time = 4000;
    return define;
}

KvFitDisplayDefine changedFitDisplay()
{
    KvFitDisplayDefine define;
    define.errorfb_selection = true;
    return define;
}

} // namespace

class TestKvAbstractItemController : public QObject
{
    Q_OBJECT

private slots:
    void pushesChangedDefinesDownChildrenFirst_data();
    void pushesChangedDefinesDownChildrenFirst();
    void keepsEachDefineApart();
    void replotsOnlyAnAttachedView();
    void replotsForEachControllerThatChanged();
    void takesModelSignalsOnItsOwnThread();
    void addsAChildOnce();
    void removesOnlyItsChildAndDeletesIt();
    void ownsItsModelAndChildren();
    void refreshesTranslationsInRowOrder();
};

void TestKvAbstractItemController::pushesChangedDefinesDownChildrenFirst_data()
{
    QTest::addColumn<bool>("fit");
    QTest::newRow("display") << false;
    QTest::newRow("fit display") << true;
}

void TestKvAbstractItemController::pushesChangedDefinesDownChildrenFirst()
{
    QFETCH(bool, fit);
    QStringList log;
    Tree tree(&log);
    // Sets either the display or the fit-display define, as the row chooses, so one test body
    // covers both paths.
    const auto apply = [fit](LoggingController *controller) {
        if (fit)
            controller->setFitDisplayDefine(changedFitDisplay());
        else
            controller->setDisplayDefine(changedDisplay());
    };
    const QString hook = fit ? QStringLiteral(" fit") : QStringLiteral(" display");

    // b already holds the value, so b and its child are passed over.
    apply(tree.b);
    // A child's hook runs before its parent's: b1, then b.
    QCOMPARE(log, (QStringList{"b1" + hook, "b" + hook}));
    log.clear();
    // b1 goes back to the defaults while b keeps the changed value; the log from this is
    // discarded.
    tree.b1->setDisplayDefine(KvDisplayDefine());
    tree.b1->setFitDisplayDefine(KvFitDisplayDefine());
    log.clear();

    // root and a change, but b already matches, so the walk stops at b, and b1 keeps its defaults
    // although they differ.
    apply(tree.root.get());
    QCOMPARE(log, (QStringList{"a1" + hook, "a" + hook, "root" + hook}));
    // Only the define that was set changes on a1; the other one stays at its default.
    QCOMPARE(tree.a1->displayDefine() == changedDisplay(), !fit);
    QCOMPARE(tree.a1->fitDisplayDefine() == changedFitDisplay(), fit);
    QCOMPARE(tree.b1->displayDefine(), KvDisplayDefine());
    QCOMPARE(tree.b1->fitDisplayDefine(), KvFitDisplayDefine());

    log.clear();
    // root now holds the value, so nothing below it is visited and no hook runs.
    apply(tree.root.get());
    QVERIFY(log.isEmpty());
}

void TestKvAbstractItemController::keepsEachDefineApart()
{
    QStringList log;
    LoggingController controller(QStringLiteral("c"), &log);
    QCOMPARE(controller.displayDefine(), KvDisplayDefine());
    QCOMPARE(controller.fitDisplayDefine(), KvFitDisplayDefine());
    controller.setDisplayDefine(changedDisplay());
    QCOMPARE(controller.fitDisplayDefine(), KvFitDisplayDefine());
    controller.setFitDisplayDefine(changedFitDisplay());
    QCOMPARE(controller.displayDefine(), changedDisplay());
    // One hook per setter, each for its own define.
    QCOMPARE(log, (QStringList{"c display", "c fit"}));
}

void TestKvAbstractItemController::replotsOnlyAnAttachedView()
{
    QStringList log;
    CountingPlot plot;
    LoggingController controller(QStringLiteral("c"), &log);
    LoggingController viewless(QStringLiteral("v"), &log, false);

    // Before any attach, update and dataChanged replot nothing, and the controller without a view,
    // whose itemView() is null, accepts them too.
    controller.update();
    viewless.update();
    emit viewless.itemModel()->dataChanged();
    QCOMPARE(plot.replots, 0);

    controller.itemView()->attach(&plot);
    // Of the calls below, only dataChanged and slotIndexChanged replot; modelModified and timeout
    // leave the count alone.
    emit controller.itemModel()->modelModified();
    QCOMPARE(plot.replots, 0);
    emit controller.itemModel()->dataChanged();
    QCOMPARE(plot.replots, 1);
    controller.slotIndexChanged();
    QCOMPARE(plot.replots, 2);
    controller.timeout();
    QCOMPARE(plot.replots, 2);

    // Once detached, the view has no plot, so update replots nothing.
    controller.itemView()->detach();
    controller.update();
    QCOMPARE(plot.replots, 2);
}

void TestKvAbstractItemController::replotsForEachControllerThatChanged()
{
    QStringList log;
    CountingPlot plot;
    Tree tree(&log);
    tree.root->itemView()->attach(&plot);
    tree.root->setDisplayDefine(changedDisplay());
    // All five controllers change, and their views reach the same plot through root's, so the plot
    // replots five times, once per changed controller.
    QCOMPARE(plot.replots, 5);
    tree.root->setDisplayDefine(changedDisplay());
    // With the same value again, no controller changes and nothing replots.
    QCOMPARE(plot.replots, 5);
}

void TestKvAbstractItemController::takesModelSignalsOnItsOwnThread()
{
    QStringList log;
    CountingPlot plot;
    LoggingController controller(QStringLiteral("c"), &log);
    controller.itemView()->attach(&plot);
    // The plot replots once of its own when it is polished; that is over first.
    QCoreApplication::sendPostedEvents();
    const int before = plot.replots;
    std::unique_ptr<QThread> worker(
        QThread::create([&controller] { emit controller.itemModel()->dataChanged(); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    // After the worker has finished, the replot has not happened yet: it is still waiting in the
    // test thread's event queue.
    QCOMPARE(plot.replots, before);
    // QTRY_COMPARE runs the event loop until the queued call delivers the single replot.
    QTRY_COMPARE(plot.replots, before + 1);
}

void TestKvAbstractItemController::addsAChildOnce()
{
    QStringList log;
    LoggingController parent(QStringLiteral("p"), &log);
    auto *child = new LoggingController(QStringLiteral("c"), &log);
    parent.addChild(child);
    // A second add of the same child and a null child are both ignored, and the view tree mirrors
    // the controller tree.
    parent.addChild(child);
    parent.addChild(nullptr);
    QCOMPARE(parent.rowCount(), 1);
    QCOMPARE(parent.childList(), QList<KvAbstractItemController *>{child});
    QCOMPARE(parent.itemView()->childList(), QList<KvAbstractItemView *>{child->itemView()});

    // A controller of another parent stays where it is.
    LoggingController other(QStringLiteral("o"), &log);
    // child already has a parent, so other ignores it.
    other.addChild(child);
    QVERIFY(other.childList().isEmpty());
    QVERIFY(other.itemView()->childList().isEmpty());
    QCOMPARE(parent.childList(), QList<KvAbstractItemController *>{child});
}

void TestKvAbstractItemController::removesOnlyItsChildAndDeletesIt()
{
    QStringList log;
    CountingPlot plot;
    LoggingController parent(QStringLiteral("p"), &log);
    // A plain row before the controllers: a child's row is not its place among them.
    auto *plain = new QStandardItem(QStringLiteral("plain"));
    // Row 0 is the plain item, so the controllers take rows 1 and 2.
    parent.appendRow(plain);
    QPointer<LoggingController> first = new LoggingController(QStringLiteral("first"), &log);
    QPointer<LoggingController> second = new LoggingController(QStringLiteral("second"), &log);
    parent.addChild(first);
    parent.addChild(second);
    QCOMPARE(parent.childList().size(), 2);

    LoggingController stranger(QStringLiteral("s"), &log);
    // Removing a controller that is not a child, or null, changes nothing, so the row count stays
    // at 3.
    parent.removeChild(&stranger);
    parent.removeChild(nullptr);
    QCOMPARE(parent.rowCount(), 3);

    parent.itemView()->attach(&plot);
    // Removal deletes the controller, as the null QPointer shows, and takes out its row and its
    // view while the parent's view is attached; the plain item keeps row 0.
    parent.removeChild(second);
    QVERIFY(second.isNull());
    QVERIFY(first);
    QCOMPARE(parent.rowCount(), 2);
    QCOMPARE(parent.child(0), plain);
    QCOMPARE(parent.childList(), QList<KvAbstractItemController *>{first.data()});
    QCOMPARE(parent.itemView()->childList(), QList<KvAbstractItemView *>{first->itemView()});
}

void TestKvAbstractItemController::ownsItsModelAndChildren()
{
    QStringList log;
    auto parent = std::make_unique<LoggingController>(QStringLiteral("p"), &log);
    QPointer<KvAbstractItemModel> model = parent->itemModel();
    QPointer<LoggingController> child = new LoggingController(QStringLiteral("c"), &log);
    QPointer<KvAbstractItemModel> childModel = child->itemModel();
    parent->addChild(child);
    QVERIFY(model);
    // Deleting the parent deletes its model, its child and the child's model, and each QPointer
    // turns null.
    parent.reset();
    QVERIFY(model.isNull());
    QVERIFY(child.isNull());
    QVERIFY(childModel.isNull());
}

void TestKvAbstractItemController::refreshesTranslationsInRowOrder()
{
    QStringList log;
    Tree tree(&log);
    // Each controller logs before passing the call on, so the order is depth-first, each parent
    // ahead of its children and rows in order: root, a, a1, b, b1.
    tree.root->refreshTranslation();
    QCOMPARE(log, (QStringList{"root translation", "a translation", "a1 translation",
                               "b translation", "b1 translation"}));
}

KV_TEST_MAIN(TestKvAbstractItemController)
#include "TestKvAbstractItemController.moc"
