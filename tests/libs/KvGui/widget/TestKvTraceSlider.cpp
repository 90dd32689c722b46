/*
 * Checks KvTraceSlider, a horizontal scroll bar whose steps come from a KvDisplayDefine. The
 * single step is the tuning step, and the page step is the traces per screen times the bulk step.
 * The slider reads a define from the project when built, and setDisplayDefine can replace it
 * later. Its context menu moves the value through the bar's own actions or asks for an FFID.
 * MenuAnswer answers that menu while it is open. Hover events produce tool tips on the arrow
 * areas.
 */
#include "KvDisplayDefine.h"
#include "KvDisplayDefineNode.h"
#include "KvTestDatabase.h"
#include "KvTraceSlider.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QMenu>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "KvTestRegistry.h"

namespace {

//! Answers the next popup menu: records its entries, then takes the entry \a text, or
//! dismisses the menu when \a text is empty.
class MenuAnswer : public QObject
{
public:
    // Start polling at once: the context menu runs its own event loop inside openMenu, so the
    // answer has to come from this timer while the menu is open.
    explicit MenuAnswer(const QString &text)
        : m_text(text)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    bool shown() const { return m_shown; }
    const QStringList &entries() const { return m_entries; }

private:
    void answer()
    {
        // Keeps polling until a popup menu is active; the timer only stops once one is found.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        m_timer.stop();
        m_shown = true;
        QAction *wanted = nullptr;
        for (QAction *action : menu->actions()) {
            // Separators are recorded as "-", so the entry list can be compared with one string
            // list.
            m_entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator() && action->text() == m_text)
                wanted = action;
        }
        if (!wanted) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        // Picks the entry and presses Return, so it is triggered the way a user would trigger it.
        menu->setActiveAction(wanted);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    QString m_text;
    QTimer m_timer;
    bool m_shown = false;
    QStringList m_entries;
};

KvDisplayDefine steps(int perScreen, int bulk, int tuning)
{
    KvDisplayDefine define;
    define.trace_number_per_screen = perScreen;
    define.bulk_step = bulk;
    define.tuning_step = tuning;
    return define;
}

void openMenu(KvTraceSlider &slider, const QPoint &pos)
{
    // sendEvent delivers the event synchronously, so this returns only after the menu is closed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, slider.mapToGlobal(pos));
    QApplication::sendEvent(&slider, &event);
}

QString tipAt(KvTraceSlider &slider, const QPoint &pos)
{
    // The old position (-1, -1) lies outside the bar, so the event reads as the pointer entering
    // pos.
    QHoverEvent event(QEvent::HoverMove, pos, QPoint(-1, -1));
    QApplication::sendEvent(&slider, &event);
    return slider.toolTip();
}

} // namespace

class TestKvTraceSlider : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void noProjectGivesDefaultSteps();
    void stepsComeFromTheProjectsDisplayDefine();
    void newDefineSetsStepsQuietly();
    void emptyRangeShowsNoMenuAndNoTips();
    void menuNamesTheStepsInWords();
    void menuEntriesMoveTheValue_data();
    void menuEntriesMoveTheValue();
    void menuAsksForAnFFID();
    void toHereFollowsThePointClicked();
    void pixelPositionsSpanTheRange();
    void tipsNameTheArrowSteps();
};

void TestKvTraceSlider::cleanup()
{
    KvTestDatabase::endSession();
}

void TestKvTraceSlider::noProjectGivesDefaultSteps()
{
    KvTraceSlider slider;
    QCOMPARE(slider.orientation(), Qt::Horizontal);
    QCOMPARE(slider.singleStep(), 1);
    // With no project session the steps fall back to 1 and 300.
    QCOMPARE(slider.pageStep(), 300);
}

void TestKvTraceSlider::stepsComeFromTheProjectsDisplayDefine()
{
    KvTestDatabase db;
    QVERIFY(db.openSession(QStringLiteral("alpha")) != -1);
    // Stores a define in the session's project, which the slider reads when it is built.
    QVERIFY(KvDisplayDefineNode().setDefine(steps(120, 3, 7)));

    KvTraceSlider slider;
    QCOMPARE(slider.singleStep(), 7);
    // The page step is 120 traces per screen times a bulk step of 3, which gives 360. The single
    // step is the tuning step, 7.
    QCOMPARE(slider.pageStep(), 360);
}

void TestKvTraceSlider::newDefineSetsStepsQuietly()
{
    KvTraceSlider slider;
    slider.setRange(0, 5000);
    QSignalSpy values(&slider, &QScrollBar::valueChanged);
    QSignalSpy ranges(&slider, &QScrollBar::rangeChanged);

    slider.setDisplayDefine(steps(300, 2, 4));
    // 300 traces times 2 gives 600.
    QCOMPARE(slider.pageStep(), 600);
    QCOMPARE(slider.singleStep(), 4);

    // Steps set by hand stay while an equal define comes in.
    slider.setPageStep(10);
    // A define equal to the current one must leave the hand-set page step of 10 alone. Neither the
    // value nor the range may change.
    slider.setDisplayDefine(steps(300, 2, 4));
    QCOMPARE(slider.pageStep(), 10);
    QCOMPARE(values.count(), 0);
    QCOMPARE(ranges.count(), 0);
}

void TestKvTraceSlider::emptyRangeShowsNoMenuAndNoTips()
{
    KvTraceSlider slider;
    slider.resize(400, 20);
    slider.setRange(0, 0);
    MenuAnswer answer(QStringLiteral("To end"));
    openMenu(slider, QPoint(200, 10));
    // Gives the timer time to fire. No popup appears on an empty range, so the answer never sees
    // one.
    QTest::qWait(50);
    QVERIFY(!answer.shown());
    QCOMPARE(tipAt(slider, QPoint(5, 5)), QString());
    QCOMPARE(tipAt(slider, QPoint(395, 5)), QString());
}

void TestKvTraceSlider::menuNamesTheStepsInWords()
{
    KvTraceSlider slider;
    slider.setDisplayDefine(steps(300, 2, 5));
    slider.resize(400, 20);
    slider.setRange(0, 3000);
    MenuAnswer answer{QString()};
    QSignalSpy values(&slider, &QScrollBar::valueChanged);
    openMenu(slider, QPoint(200, 10));
    QVERIFY(answer.shown());
    // The step counts in the texts come from the define: 2 screens from the bulk step and 5 traces
    // from the tuning step.
    const QStringList expected{
        "To here", "-", "2-screen left", "2-screen right", "-", "5-trace left", "5-trace right",
        "-", "To specified ffid", "-", "To start", "To end"};
    QCOMPARE(answer.entries(), expected);
    // Showing the menu alone must not move the value.
    QCOMPARE(values.count(), 0);
}

void TestKvTraceSlider::menuEntriesMoveTheValue_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("expected");
    // Range 0..3000, value 1000, 300 traces a screen, two screens a bulk step, 5 a tuning step.
    QTest::newRow("screens right") << "2-screen right" << 1600;
    QTest::newRow("screens left") << "2-screen left" << 400;
    QTest::newRow("traces right") << "5-trace right" << 1005;
    QTest::newRow("traces left") << "5-trace left" << 995;
    QTest::newRow("start") << "To start" << 0;
    QTest::newRow("end") << "To end" << 3000;
    // An empty text dismisses the menu, so the value stays at 1000.
    QTest::newRow("dismissed") << QString() << 1000;
}

void TestKvTraceSlider::menuEntriesMoveTheValue()
{
    QFETCH(QString, entry);
    QFETCH(int, expected);
    KvTraceSlider slider;
    slider.setDisplayDefine(steps(300, 2, 5));
    slider.resize(400, 20);
    slider.setRange(0, 3000);
    slider.setValue(1000);
    QSignalSpy actions(&slider, &QScrollBar::actionTriggered);

    MenuAnswer answer(entry);
    openMenu(slider, QPoint(200, 10));
    QVERIFY(answer.shown());
    QCOMPARE(slider.value(), expected);
    // Moves go through the bar's own actions, so its usual signals follow.
    QCOMPARE(actions.count(), entry.isEmpty() ? 0 : 1);
}

void TestKvTraceSlider::menuAsksForAnFFID()
{
    KvTraceSlider slider;
    slider.resize(400, 20);
    slider.setRange(0, 3000);
    slider.setValue(700);
    QSignalSpy asks(&slider, &KvTraceSlider::scrollToFFID);
    MenuAnswer answer(QStringLiteral("To specified ffid"));
    openMenu(slider, QPoint(200, 10));
    // The FFID entry only emits scrollToFFID; the value stays at 700.
    QCOMPARE(asks.count(), 1);
    QCOMPARE(slider.value(), 700);
}

void TestKvTraceSlider::toHereFollowsThePointClicked()
{
    KvTraceSlider slider;
    slider.resize(400, 20);
    slider.setRange(0, 3000);
    for (int x : {60, 200, 330}) {
        MenuAnswer answer(QStringLiteral("To here"));
        openMenu(slider, QPoint(x, 10));
        QVERIFY(answer.shown());
        // "To here" moves to the value of the pixel where the menu was opened, and those values
        // rise from left to right.
        QCOMPARE(slider.value(), slider.pixelPosToRangeValue(x));
    }
    QVERIFY(slider.pixelPosToRangeValue(60) < slider.pixelPosToRangeValue(200));
    QVERIFY(slider.pixelPosToRangeValue(200) < slider.pixelPosToRangeValue(330));
}

void TestKvTraceSlider::pixelPositionsSpanTheRange()
{
    KvTraceSlider slider;
    slider.resize(400, 20);
    slider.setRange(100, 3100);
    slider.setPageStep(300);
    // The ends of the bar stand for the ends of the range, and values grow along it
    // (against it from right to left).
    QCOMPARE(slider.pixelPosToRangeValue(0), 100);
    // On a 400-pixel bar, pixel 399 is the last one and maps to the top of the range.
    QCOMPARE(slider.pixelPosToRangeValue(399), 3100);
    const int middle = slider.pixelPosToRangeValue(200);
    QVERIFY(middle > slider.pixelPosToRangeValue(100));
    QVERIFY(middle < slider.pixelPosToRangeValue(300));

    slider.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(slider.pixelPosToRangeValue(0), 3100);
    QCOMPARE(slider.pixelPosToRangeValue(399), 100);
    // Right to left mirrors the mapping: 100 + 3100 − middle = 3200 − middle.
    QCOMPARE(slider.pixelPosToRangeValue(200), 3200 - middle);
}

void TestKvTraceSlider::tipsNameTheArrowSteps()
{
    KvTraceSlider slider;
    slider.setDisplayDefine(steps(300, 1, 3));
    slider.resize(400, 20);
    slider.setRange(0, 1000);
    // Tips appear only over the arrow areas: pixels 0 to 19 for the left one and from 381 for the
    // right one. The step named is the tuning step, 3.
    QCOMPARE(tipAt(slider, QPoint(2, 10)), QStringLiteral("3-trace left"));
    QCOMPARE(tipAt(slider, QPoint(19, 19)), QStringLiteral("3-trace left"));
    QCOMPARE(tipAt(slider, QPoint(200, 10)), QString());
    QCOMPARE(tipAt(slider, QPoint(381, 0)), QStringLiteral("3-trace right"));
    // Pixels 20 and 379 lie just inside the groove and give no tip.
    QCOMPARE(tipAt(slider, QPoint(20, 10)), QString());
    QCOMPARE(tipAt(slider, QPoint(379, 10)), QString());
}

KV_TEST_MAIN(TestKvTraceSlider)
#include "TestKvTraceSlider.moc"
