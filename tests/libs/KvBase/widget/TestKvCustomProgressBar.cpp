/*
 * Checks that KvCustomProgressBar puts its caption and a space before the text a plain
 * QProgressBar shows for the same range, value and format. With an empty caption, the two texts
 * must match exactly.
 */
#include "KvCustomProgressBar.h"

#include <QTest>

#include "KvTestRegistry.h"

class TestKvCustomProgressBar : public QObject
{
    Q_OBJECT

private slots:
    void captionGoesBeforeThePercentage_data();
    void captionGoesBeforeThePercentage();
};

void TestKvCustomProgressBar::captionGoesBeforeThePercentage_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("caption") << "Loading" << "%p%" << "Loading 42%";
    QTest::newRow("no caption") << "" << "%p%" << "42%";
    QTest::newRow("own format") << "Reading" << "%v of %m" << "Reading 42 of 100";
}

void TestKvCustomProgressBar::captionGoesBeforeThePercentage()
{
    QFETCH(QString, caption);
    QFETCH(QString, format);
    QFETCH(QString, text);
    KvCustomProgressBar bar;
    QProgressBar plain;
    // Both bars get range 0 to 100, value 42 and the row's format; for example, %v of %m becomes
    // 42 of 100.
    for (QProgressBar *each : {static_cast<QProgressBar *>(&bar), &plain}) {
        each->setRange(0, 100);
        each->setValue(42);
        each->setFormat(format);
    }
    bar.setText(caption);
    QCOMPARE(bar.text(), text);
    if (caption.isEmpty())
        QCOMPARE(bar.text(), plain.text());
}

KV_TEST_MAIN(TestKvCustomProgressBar)
#include "TestKvCustomProgressBar.moc"
