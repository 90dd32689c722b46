/*
 * Exercises KvAbstractItemView as a tree of QwtPlot curves. A view keeps a list of child views,
 * passes its visibility down to them, and attaches or detaches its whole subtree together with
 * itself. Once a subtree reaches a plot, the processAttached() hooks run descendants first.
 * watch() records the plot's itemAttached signal so the tests can see the order in which items
 * join and leave. A removed or orphaned child keeps its own plot and visibility.
 */
#include "KvTestRegistry.h"
#include "PlotItemFixtures.h"

#include <QTest>

#include <memory>

namespace {

// Writes "+name" and "-name" for each view the plot gains or loses.
void watch(QwtPlot *plot, QStringList *log)
{
    // The plot is the context object, so the connection goes away with it.
    QObject::connect(plot, &QwtPlot::itemAttached, plot, [log](QwtPlotItem *item, bool on) {
        const auto *view = dynamic_cast<KvAbstractItemView *>(item);
        // Items that are not views are logged with an empty name.
        const QString name = view ? view->name() : QString();
        log->append((on ? QStringLiteral("+") : QStringLiteral("-")) + name);
    });
}

} // namespace

class TestKvAbstractItemView : public QObject
{
    Q_OBJECT

private slots:
    void isAnUntitledNamedCurve();
    void addsAChildOnce();
    void childTakesTheParentsVisibility();
    void attachesTheWholeTreeHooksOfDescendantsFirst();
    void addingToAnAttachedViewAttachesTheSubtree();
    void removedChildStaysAttachedAndVisible();
    void detachesDescendantsFirst();
    void destroyingAViewLeavesItsChildren();
};

void TestKvAbstractItemView::isAnUntitledNamedCurve()
{
    KvAbstractItemView view;
    // A default view is named "itemView", has no title and reports itself as a curve.
    QCOMPARE(view.name(), QStringLiteral("itemView"));
    QVERIFY(view.title().isEmpty());
    QCOMPARE(view.rtti(), int(QwtPlotItem::Rtti_PlotCurve));
    view.setName(QStringLiteral("trace"));
    QCOMPARE(view.name(), QStringLiteral("trace"));
    QVERIFY(view.childList().isEmpty());
}

void TestKvAbstractItemView::addsAChildOnce()
{
    KvAbstractItemView parent;
    KvAbstractItemView child;
    parent.addChild(&child);
    parent.addChild(&child);
    // Duplicate and null children are ignored.
    parent.addChild(nullptr);
    QCOMPARE(parent.childList(), QList<KvAbstractItemView *>{&child});
}

void TestKvAbstractItemView::childTakesTheParentsVisibility()
{
    KvAbstractItemView parent;
    KvAbstractItemView child;
    KvAbstractItemView grandchild;
    child.addChild(&grandchild);
    parent.hide();
    // Adding to a hidden parent hides the child and, through it, the grandchild; showing the
    // parent shows both again.
    parent.addChild(&child);
    QVERIFY(!child.isVisible());
    QVERIFY(!grandchild.isVisible());
    parent.setVisible(true);
    QVERIFY(child.isVisible());
    QVERIFY(grandchild.isVisible());
}

void TestKvAbstractItemView::attachesTheWholeTreeHooksOfDescendantsFirst()
{
    QStringList hooks;
    QStringList plotLog;
    QwtPlot plot;
    watch(&plot, &plotLog);
    LoggingView root(QStringLiteral("root"), &hooks);
    LoggingView child(QStringLiteral("child"), &hooks);
    LoggingView grandchild(QStringLiteral("grandchild"), &hooks);
    LoggingView sibling(QStringLiteral("sibling"), &hooks);
    child.addChild(&grandchild);
    root.addChild(&child);
    root.addChild(&sibling);
    // Adding children to an unattached view runs no hook.
    QVERIFY(hooks.isEmpty());

    root.attach(&plot);
    // The plot gains items parent first, depth-first in child order, while the hooks run the other
    // way: grandchild before child, and every child before root.
    QCOMPARE(plotLog, (QStringList{"+root", "+child", "+grandchild", "+sibling"}));
    QCOMPARE(hooks, (QStringList{"grandchild", "child", "sibling", "root"}));
    QCOMPARE(grandchild.plot(), &plot);
}

void TestKvAbstractItemView::addingToAnAttachedViewAttachesTheSubtree()
{
    QStringList hooks;
    QwtPlot plot;
    LoggingView root(QStringLiteral("root"), &hooks);
    LoggingView child(QStringLiteral("child"), &hooks);
    LoggingView grandchild(QStringLiteral("grandchild"), &hooks);
    child.addChild(&grandchild);
    root.attach(&plot);
    hooks.clear();

    // Adding to an attached view attaches the new subtree and runs only its hooks, descendants
    // first; root's hook does not run again.
    root.addChild(&child);
    QCOMPARE(child.plot(), &plot);
    QCOMPARE(grandchild.plot(), &plot);
    QCOMPARE(hooks, (QStringList{"grandchild", "child"}));
}

void TestKvAbstractItemView::removedChildStaysAttachedAndVisible()
{
    QwtPlot plot;
    KvAbstractItemView parent;
    KvAbstractItemView child;
    parent.attach(&plot);
    parent.addChild(&child);
    // Removal leaves the child on the plot and visible.
    parent.removeChild(&child);
    parent.removeChild(nullptr);
    QVERIFY(parent.childList().isEmpty());
    QCOMPARE(child.plot(), &plot);
    QVERIFY(child.isVisible());

    // No longer a child: the parent's hiding and detaching leave it alone.
    parent.hide();
    parent.detach();
    QVERIFY(child.isVisible());
    QCOMPARE(child.plot(), &plot);
}

void TestKvAbstractItemView::detachesDescendantsFirst()
{
    QStringList hooks;
    QStringList plotLog;
    QwtPlot plot;
    watch(&plot, &plotLog);
    LoggingView root(QStringLiteral("root"), &hooks);
    LoggingView child(QStringLiteral("child"), &hooks);
    LoggingView grandchild(QStringLiteral("grandchild"), &hooks);
    child.addChild(&grandchild);
    root.addChild(&child);
    root.attach(&plot);
    plotLog.clear();
    hooks.clear();

    // Detaching removes descendants before the view itself and runs no processAttached hook.
    root.detach();
    QCOMPARE(plotLog, (QStringList{"-grandchild", "-child", "-root"}));
    QVERIFY(hooks.isEmpty());
    QVERIFY(!grandchild.plot());
    QVERIFY(plot.itemList().isEmpty());
}

void TestKvAbstractItemView::destroyingAViewLeavesItsChildren()
{
    QwtPlot plot;
    KvAbstractItemView child;
    {
        KvAbstractItemView parent;
        parent.addChild(&child);
        parent.attach(&plot);
    }
    // The destroyed parent has left the plot, while its child stays attached as the only item.
    QCOMPARE(child.plot(), &plot);
    QCOMPARE(plot.itemList().size(), 1);
}

KV_TEST_MAIN(TestKvAbstractItemView)
#include "TestKvAbstractItemView.moc"
