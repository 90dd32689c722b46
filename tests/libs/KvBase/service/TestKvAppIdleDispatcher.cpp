/*
 * Checks when the application-wide KvAppIdleDispatcher shows its KvElapsedDialog countdown and
 * when it emits timeout. init sets a 300 ms idle interval for each test. cleanup resets the
 * interval to one hour and stops the dispatcher, so it cannot fire into the next test.
 * CountdownAnswerer watches for the modal countdown and either dismisses or closes it, and the
 * tests count how often it appeared and how often timeout was emitted. Input events hold the
 * countdown back or start the watch again, while paint, update and timer events do not.
 */
#include "KvAppIdleDispatcher.h"
#include "KvElapsedDialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "KvTestRegistry.h"

//! Answers each countdown as it appears, by a poll on a timer (timer events do not count
//! as activity).
class CountdownAnswerer : public QObject
{
    Q_OBJECT

public:
    // Dismiss clicks the dialog's button; Close closes the dialog without touching the button.
    enum Answer { Dismiss, Close };

    explicit CountdownAnswerer(Answer answer)
        : m_answer(answer)
    {
        // Polling begins at construction, so the answerer must exist before the dispatcher is
        // started.
        connect(&m_poll, &QTimer::timeout, this, &CountdownAnswerer::poll);
        m_poll.start(20);
    }

    // Number of distinct countdown dialogs answered so far.
    int shown = 0;

private slots:
    void poll()
    {
        auto *dialog = qobject_cast<KvElapsedDialog *>(QApplication::activeModalWidget());
        // The "answered" property marks a dialog already handled, so a dialog still open across
        // several polls counts once.
        if (!dialog || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        ++shown;
        if (m_answer == Dismiss)
            dialog->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        else
            dialog->close();
    }

private:
    QTimer m_poll;
    Answer m_answer;
};

class TestKvAppIdleDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inputKeepsTheCountdownAway();
    void repaintsAndTimersDoNotCount();
    void dismissStartsANewWatch();
    void closingTheCountdownTimesOut();
    void stopHoldsUntilTheNextEvent();
};

void TestKvAppIdleDispatcher::init()
{
    KvAppIdleDispatcher::instance().setIdleInterval(300);
}

void TestKvAppIdleDispatcher::cleanup()
{
    // A one-hour interval keeps the shared instance quiet between tests.
    KvAppIdleDispatcher::instance().setIdleInterval(3600 * 1000);
    KvAppIdleDispatcher::instance().stop();
}

void TestKvAppIdleDispatcher::inputKeepsTheCountdownAway()
{
    CountdownAnswerer answerer(CountdownAnswerer::Close);
    QWidget target;
    // Twelve rounds of 100 ms take about 1.2 s, four times the idle interval, yet an input event
    // every 100 ms leaves no 300 ms gap.
    for (int i = 0; i < 12; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(i, i), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        QTest::qWait(100);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(&target, &key);
    }
    QCOMPARE(answerer.shown, 0);
}

void TestKvAppIdleDispatcher::repaintsAndTimersDoNotCount()
{
    QSignalSpy timeout(&KvAppIdleDispatcher::instance(), &KvAppIdleDispatcher::timeout);
    CountdownAnswerer answerer(CountdownAnswerer::Close);
    QWidget target;
    QTimer repaint;
    // Paint and update requests every 50 ms must not count as activity, or the countdown would
    // never appear.
    connect(&repaint, &QTimer::timeout, &target, [&target] {
        QPaintEvent paint(QRect(0, 0, 1, 1));
        QApplication::sendEvent(&target, &paint);
        QEvent update(QEvent::UpdateRequest);
        QApplication::sendEvent(&target, &update);
    });
    repaint.start(50);
    KvAppIdleDispatcher::instance().start();
    // Closing the countdown leads to exactly one timeout.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, 1, 3000);
    QTRY_COMPARE(timeout.count(), 1);
}

void TestKvAppIdleDispatcher::dismissStartsANewWatch()
{
    QSignalSpy timeout(&KvAppIdleDispatcher::instance(), &KvAppIdleDispatcher::timeout);
    CountdownAnswerer answerer(CountdownAnswerer::Dismiss);
    KvAppIdleDispatcher::instance().start();
    QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, 1, 3000);
    // Dismissed, the watch begins again and the countdown comes back after the next idle
    // time; nothing times out.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, 2, 3000);
    QCOMPARE(timeout.count(), 0);
}

void TestKvAppIdleDispatcher::closingTheCountdownTimesOut()
{
    QSignalSpy timeout(&KvAppIdleDispatcher::instance(), &KvAppIdleDispatcher::timeout);
    CountdownAnswerer answerer(CountdownAnswerer::Close);
    KvAppIdleDispatcher::instance().start();
    QTRY_COMPARE_WITH_TIMEOUT(timeout.count(), 1, 3000);
    // Only one countdown appeared before the timeout.
    QCOMPARE(answerer.shown, 1);
}

void TestKvAppIdleDispatcher::stopHoldsUntilTheNextEvent()
{
    CountdownAnswerer answerer(CountdownAnswerer::Close);
    KvAppIdleDispatcher::instance().start();
    KvAppIdleDispatcher::instance().stop();
    // 800 ms is more than twice the interval, and a stopped dispatcher shows nothing.
    QTest::qWait(800);
    QCOMPARE(answerer.shown, 0);
    QWidget target;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // A single input event starts the watch again, and the countdown follows after the idle
    // interval.
    QApplication::sendEvent(&target, &key);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, 1, 3000);
}

KV_TEST_MAIN(TestKvAppIdleDispatcher)
#include "TestKvAppIdleDispatcher.moc"
