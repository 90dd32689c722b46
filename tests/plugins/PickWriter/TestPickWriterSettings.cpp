/*
 * Checks the default values of PickWriterSettings and how composeOutputNames builds txtNames from
 * fbNames and customizedStr. Each expected output is the input path, then "_" and the custom
 * string with its blanks removed when anything is left, then ".txt".
 */
#include "PickWriterSettings.h"

#include <QTest>

#include "KvTestRegistry.h"

// The output names the dialog composes for the job.

class TestPickWriterSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void outputNames_data();
    void outputNames();
};

void TestPickWriterSettings::defaults()
{
    const PickWriterSettings settings;
    QVERIFY(settings.initStation);
    QVERIFY(!settings.zeroFB);
    QVERIFY(settings.unixText);
    QCOMPARE(settings.nullFB, -9999);
    QVERIFY(settings.customizedStr.isEmpty());
    QVERIFY(settings.fbNames.isEmpty());
    QVERIFY(settings.txtNames.isEmpty());
}

void TestPickWriterSettings::outputNames_data()
{
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    // These two inputs are shared by the first three rows, so those rows differ only in the custom
    // string.
    const QStringList two{"/data/line1.fb", "/data/b.cal"};
    QTest::newRow("no custom string") << "" << two
                                      << QStringList{"/data/line1.fb.txt", "/data/b.cal.txt"};
    // Expects the same names as the empty string: a custom string of blanks alone adds no "_"
    // suffix.
    QTest::newRow("blanks only") << "   " << two
                                 << QStringList{"/data/line1.fb.txt", "/data/b.cal.txt"};
    // Traced: "v 2" loses its blank to become "v2", so "/data/line1.fb" becomes "/data/line1.fb" +
    // "_v2" + ".txt".
    QTest::newRow("blanks removed") << "v 2" << two
                                    << QStringList{"/data/line1.fb_v2.txt",
                                                   "/data/b.cal_v2.txt"};
    QTest::newRow("a b") << "a b" << QStringList{"/x/y.fit"} << QStringList{"/x/y.fit_ab.txt"};
    // A custom string with no input files must still give an empty list.
    QTest::newRow("no files") << "v" << QStringList() << QStringList();
}

void TestPickWriterSettings::outputNames()
{
    QFETCH(QString, custom);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    PickWriterSettings settings;
    settings.customizedStr = custom;
    settings.fbNames = inputs;
    // Seeding txtNames with "stale" proves that composeOutputNames replaces the list rather than
    // appending to it. The "no files" row shows that it also empties the list.
    settings.txtNames = QStringList{"stale"};
    settings.composeOutputNames();
    QCOMPARE(settings.txtNames, outputs);
}

KV_TEST_MAIN(TestPickWriterSettings)
#include "TestPickWriterSettings.moc"
