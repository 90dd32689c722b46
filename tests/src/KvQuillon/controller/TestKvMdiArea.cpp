/*
 * Exercises KvMdiArea with real subwindows: tiling geometry, which view controller is announced as
 * active, the centred background logo, and the order of teardown. Each test gets a fresh 900x600
 * area from init, and cleanup destroys it, so no layout or activation carries over between tests.
 * Widgets enter the area through add, which shows each subwindow so the area treats it as visible
 * and activates it. View tests use KvTestSectionView and KvMultiPlaneViewController instances and
 * watch workspaceActivated with a QSignalSpy.
 */
#include "KvCanvas.h"
#include "KvMdiArea.h"
#include "KvMultiPlaneViewController.h"
#include "KvQuillonTestSupport.h"
#include "KvTestSectionView.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Resource image the area paints behind its subwindows; logoStaysCentred compares its pixels with
// a grab of the area.
const QString logoPath = QStringLiteral(":/resource/images/Pellow_logo_200x260_trans.png");

// The path is derived from the name, e.g. "A" gives "/data/A.sgy"; the caller owns the view until
// it is added to the area.
KvTestSectionView *newView(const QString &name)
{
    KvTestSectionView::Options options;
    options.description = name;
    options.segyFile = QStringLiteral("/data/%1.sgy").arg(name);
    return new KvTestSectionView(options);
}

//! The point of the logo drawn with full opacity that lies nearest its middle.
QPoint opaquePoint(const QImage &logo)
{
    const QPoint middle(logo.width() / 2, logo.height() / 2);
    // Each pass scans the row radius pixels below the middle, from radius pixels left of it to
    // radius pixels right, so rows closer to the middle are tried first.
    for (int radius = 0; radius < logo.width() / 2; ++radius) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = middle + QPoint(dx, radius);
            if (qAlpha(logo.pixel(p)) == 255)
                return p;
        }
    }
    // No opaque pixel found; the caller rejects a negative x.
    return QPoint(-1, -1);
}

} // namespace

class TestKvMdiArea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settings();
    void tileSideBySide();
    void tileOneAboveTheOther();
    void tilingLeavesHiddenAndShadedWindows();
    void tilingWithoutVisibleWindowsChangesNothing();
    void topViewIsAnnounced();
    void topWidgetThatIsNoView();
    void lastWindowClosedAnnouncesNullOnce();
    void logoStaysCentred();
    void parallelViewsGoFirst();

private:
    // The area is already shown, so the new subwindow is shown explicitly to become visible and
    // take part in tiling and activation.
    QMdiSubWindow *add(QWidget *widget)
    {
        QMdiSubWindow *window = m_area->addSubWindow(widget);
        window->show();
        return window;
    }

    // Resetting the area deletes every subwindow and the widgets added to it.
    std::unique_ptr<KvMdiArea> m_area;
};

void TestKvMdiArea::init()
{
    KvQuillonTestSupport::startBaseLibrary();
    // Lets QSignalSpy store the controller pointer carried by workspaceActivated and value<> read
    // it back.
    qRegisterMetaType<KvAbstractViewController *>();
    m_area = std::make_unique<KvMdiArea>();
    // 900x600 divides evenly: three windows side by side are 300 wide, four stacked ones 150 tall.
    m_area->resize(900, 600);
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
}

void TestKvMdiArea::cleanup()
{
    m_area.reset();
}

void TestKvMdiArea::settings()
{
    // The hint stays 800x600 although the area was resized to 900x600 in init.
    QCOMPARE(m_area->sizeHint(), QSize(800, 600));
    QCOMPARE(m_area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(m_area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!m_area->activeViewController());
}

void TestKvMdiArea::tileSideBySide()
{
    QList<QMdiSubWindow *> windows;
    for (int i = 0; i < 3; ++i)
        windows << add(new QWidget);
    // Maximizing one window first shows that tiling returns maximized windows to normal.
    windows.last()->showMaximized();
    m_area->tileHorizontally();
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!windows.at(i)->isMaximized());
        // Window i starts at x = 300*i, so the third spans 600 to 899.
        QCOMPARE(windows.at(i)->geometry(), QRect(300 * i, 0, 300, 600));
    }
}

void TestKvMdiArea::tileOneAboveTheOther()
{
    QList<QMdiSubWindow *> windows;
    for (int i = 0; i < 4; ++i)
        windows << add(new QWidget);
    m_area->tileVertically();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(windows.at(i)->geometry(), QRect(0, 150 * i, 900, 150));
}

void TestKvMdiArea::tilingLeavesHiddenAndShadedWindows()
{
    QMdiSubWindow *first = add(new QWidget);
    QMdiSubWindow *hidden = add(new QWidget);
    QMdiSubWindow *shaded = add(new QWidget);
    QMdiSubWindow *last = add(new QWidget);
    hidden->setGeometry(10, 20, 200, 100);
    hidden->hide();
    shaded->showShaded();
    const QRect shadedAt = shaded->geometry();
    m_area->tileHorizontally();
    // Only first and last are tiled, splitting 900 into two halves of 450; the hidden window keeps
    // its geometry and stays hidden, the shaded one keeps its shaded geometry.
    QCOMPARE(first->geometry(), QRect(0, 0, 450, 600));
    QCOMPARE(last->geometry(), QRect(450, 0, 450, 600));
    QCOMPARE(hidden->geometry(), QRect(10, 20, 200, 100));
    QVERIFY(hidden->isHidden());
    QCOMPARE(shaded->geometry(), shadedAt);
}

void TestKvMdiArea::tilingWithoutVisibleWindowsChangesNothing()
{
    QMdiSubWindow *hidden = add(new QWidget);
    hidden->setGeometry(5, 5, 100, 100);
    hidden->hide();
    // With no visible window neither tiling touches any geometry.
    m_area->tileHorizontally();
    m_area->tileVertically();
    QCOMPARE(hidden->geometry(), QRect(5, 5, 100, 100));
}

void TestKvMdiArea::topViewIsAnnounced()
{
    QSignalSpy announced(m_area.get(), &KvMdiArea::workspaceActivated);
    KvTestSectionView *a = newView(QStringLiteral("A"));
    QMdiSubWindow *windowA = add(a);
    KvTestSectionView *b = newView(QStringLiteral("B"));
    QMdiSubWindow *windowB = add(b);
    // Each add activates the new window, so A is announced and then B.
    QCOMPARE(announced.count(), 2);
    QCOMPARE(announced.at(0).at(0).value<KvAbstractViewController *>(), a);
    QCOMPARE(announced.at(1).at(0).value<KvAbstractViewController *>(), b);
    QCOMPARE(m_area->activeViewController(), b);

    // Activating the window on top again announces nothing.
    m_area->setActiveSubWindow(windowB);
    QCOMPARE(announced.count(), 2);
    // Switching to another window announces its controller again.
    m_area->setActiveSubWindow(windowA);
    QCOMPARE(announced.count(), 3);
    QCOMPARE(announced.last().at(0).value<KvAbstractViewController *>(), a);
}

void TestKvMdiArea::topWidgetThatIsNoView()
{
    add(newView(QStringLiteral("A")));
    // The spy starts after view A, so it counts only the announcement caused by the plain widget.
    QSignalSpy announced(m_area.get(), &KvMdiArea::workspaceActivated);
    add(new QWidget);
    QCOMPARE(announced.count(), 1);
    // A top window holding no view is announced as null and clears the active controller.
    QVERIFY(!announced.first().at(0).value<KvAbstractViewController *>());
    QVERIFY(!m_area->activeViewController());
}

void TestKvMdiArea::lastWindowClosedAnnouncesNullOnce()
{
    QMdiSubWindow *window = add(newView(QStringLiteral("A")));
    QSignalSpy announced(m_area.get(), &KvMdiArea::workspaceActivated);
    QVERIFY(window->close());
    // close only schedules deletion; flushing deferred deletes removes the subwindow before the
    // list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_area->subWindowList().isEmpty());
    QCOMPARE(announced.count(), 1);
    QVERIFY(!announced.first().at(0).value<KvAbstractViewController *>());
    // A second null activation repeats nothing, so only changes are announced.
    m_area->slotActiveSubWindowChanged(nullptr);
    QCOMPARE(announced.count(), 1);
}

void TestKvMdiArea::logoStaysCentred()
{
    // Converting to ARGB32 lets qAlpha and pixel values compare like for like with the grabbed
    // image.
    const QImage logo = QImage(logoPath).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!logo.isNull());
    const QPoint inLogo = opaquePoint(logo);
    QVERIFY(inLogo.x() >= 0);
    for (const QSize &size : {QSize(900, 600), QSize(640, 480)}) {
        m_area->resize(size);
        // Lets the resize be processed and repainted before grabbing.
        QTest::qWait(20);
        const QImage shown = m_area->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Top-left of the centred logo; integer division rounds odd differences down.
        const QPoint corner((size.width() - logo.width()) / 2, (size.height() - logo.height()) / 2);
        QCOMPARE(QColor(shown.pixel(corner + inLogo)), QColor(logo.pixel(inLogo)));
        // The background around it is the area's own.
        QVERIFY(shown.pixel(5, 5) != logo.pixel(inLogo));
        // Only the full-size grab is kept as an artifact.
        if (size == QSize(900, 600))
            QVERIFY(shown.save(KvQuillonTestSupport::artifact(QStringLiteral("KvMdiArea_logo.png"))));
    }
}

void TestKvMdiArea::parallelViewsGoFirst()
{
    KvTestSectionView *a = newView(QStringLiteral("A"));
    KvTestSectionView *b = newView(QStringLiteral("B"));
    add(a);
    add(b);
    // The parallel view uses A and B and, added last, ends on top.
    auto *parallel = new KvMultiPlaneViewController;
    parallel->setUsedViewControllers({a, b});
    add(parallel);
    QStringList gone;
    for (QWidget *view : QList<QWidget *>{a, b, parallel}) {
        const QString name = view == parallel ? QStringLiteral("parallel")
                                              : static_cast<KvTestSectionView *>(view)->description();
        // Records the order in which the views are destroyed, by name.
        connect(view, &QObject::destroyed, this, [&gone, name] { gone << name; });
    }
    QPointer<KvCanvas> canvasA = a->canvas();
    bool givenBack = false;
    // At the moment the parallel view dies, A's canvas must still exist, sit inside A again, and
    // A's subwindow must not be hidden.
    connect(parallel, &QObject::destroyed, this,
            [&] { givenBack = canvasA && a->isAncestorOf(canvasA) && !a->parentWidget()->isHidden(); });

    m_area.reset();
    // Destroying the area deletes the parallel view before A and B, although it was added last.
    QCOMPARE(gone, (QStringList{"parallel", "A", "B"}));
    QVERIFY(givenBack);
}

KV_TEST_MAIN(TestKvMdiArea)
#include "TestKvMdiArea.moc"
