/*
 * Checks that a bare plane view controller lends nothing: it is titled Untitled, has a delegate
 * job but no canvas, slider or slider items, restoring is harmless, and one child remains.
 */
#include "KvPlaneViewController.h"

#include <QTest>

#include "KvTestRegistry.h"

class TestKvPlaneViewController : public QObject
{
    Q_OBJECT

private slots:
    void overridingNothingLendsNoWidgets();
};

void TestKvPlaneViewController::overridingNothingLendsNoWidgets()
{
    KvPlaneViewController view;
    KvAbstractViewController &base = view;
    QCOMPARE(base.description(), QStringLiteral("Untitled"));
    QVERIFY(view.delegateJob());
    QVERIFY(!view.canvas());
    QVERIFY(!view.slider());
    QVERIFY(view.sliderItems().isEmpty());
    view.restoreCanvas();
    view.restoreSliderItems();
    QCOMPARE(view.children().size(), 1);
}

KV_TEST_MAIN(TestKvPlaneViewController)
#include "TestKvPlaneViewController.moc"
