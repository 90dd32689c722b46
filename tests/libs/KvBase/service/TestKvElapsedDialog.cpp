/*
 * Checks the KvElapsedDialog form and its countdown. The label starts with a text naming 10
 * minutes and 10 seconds. Each tick of about one second switches it to the 60-minute text with one
 * second fewer. At 0 the dialog closes as rejected, while the Dismiss button accepts it.
 */
#include "KvElapsedDialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "KvTestRegistry.h"

class TestKvElapsedDialog : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void dismissAccepts();
    void countdownRunsOutAfterTenSeconds();
};

namespace {

const QString FirstText =
    QStringLiteral("The application is idle for about 10 minuetes. It will quit in 10 seconds.");

// Label text after a tick, for the given seconds left.
QString countdownText(int seconds)
{
    return QStringLiteral("The application is idle for about 60 minuetes. It will quit in %1 "
                          "seconds.")
        .arg(seconds);
}

} // namespace

void TestKvElapsedDialog::form()
{
    KvElapsedDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("KvElapsedDialog"));
    QCOMPARE(dialog.size(), QSize(444, 65));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Warning"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), FirstText);
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->text(),
             QStringLiteral("Dismiss"));
}

void TestKvElapsedDialog::dismissAccepts()
{
    KvElapsedDialog dialog;
    // At 1.2 s one tick has run, so the label should read 9 seconds when the button accepts the
    // dialog.
    QTimer::singleShot(1200, &dialog, [&dialog] {
        dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // One tick passed before the click.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), countdownText(9));
}

void TestKvElapsedDialog::countdownRunsOutAfterTenSeconds()
{
    KvElapsedDialog dialog;
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
    QStringList seen{label->text()};
    QTimer watch;
    // Records each distinct label text; polling every 100 ms is fast enough to see every
    // one-second step.
    connect(&watch, &QTimer::timeout, &dialog, [&] {
        if (seen.last() != label->text())
            seen << label->text();
    });
    watch.start(100);
    // Restarting the tick keeps the seconds left.
    QTimer::singleShot(500, &dialog, [&dialog] { dialog.setElapsedTime(99); });
    QElapsedTimer clock;
    clock.start();

    QCOMPARE(dialog.exec(), int(QDialog::Rejected));

    const qint64 elapsed = clock.elapsed();
    // Ten one-second ticks end the dialog; the bounds allow for timer slack, and the restart at
    // 500 ms must not push the end past 13 s.
    QVERIFY2(elapsed >= 9500 && elapsed < 13000, qPrintable(QString::number(elapsed)));
    // The last text is set as the dialog closes; the watch may or may not see it.
    if (seen.last() == countdownText(0))
        seen.removeLast();
    // Expected texts: the first text, then 9 down to 1.
    QStringList expected{FirstText};
    for (int seconds = 9; seconds > 0; --seconds)
        expected << countdownText(seconds);
    QCOMPARE(seen, expected);
    QCOMPARE(label->text(), countdownText(0));
}

KV_TEST_MAIN(TestKvElapsedDialog)
#include "TestKvElapsedDialog.moc"
