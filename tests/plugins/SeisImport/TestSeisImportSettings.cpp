/*
 * Tests SeisImportSettings: its default fields, the .ydf output name it builds from a SEG-Y path,
 * how it fills ydfNames from segyNames, and the static helpers that turn indexes into intervals,
 * tags, codes and precision text. The outputName rows set the offsets, the code index and the
 * custom string, then check the name for a given path and interval tag. composeOutputFiles reads
 * segyNames and samRateIndex, so both are set before each call, and every call replaces ydfNames.
 */
#include "SeisImportSettings.h"

#include <QTest>

#include "KvTestRegistry.h"

// The output names of the conversion and the tags they are made of.
class TestSeisImportSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void outputName_data();
    void outputName();
    void composeOutputFiles();
    void tags();
};

// The defaults of 0 and 3500 are why names from default settings carry _o0-3500.
void TestSeisImportSettings::defaults()
{
    const SeisImportSettings s;
    QCOMPARE(s.minOffset, 0);
    QCOMPARE(s.maxOffset, 3500);
    QCOMPARE(s.samRateIndex, 0);
    QCOMPARE(s.ydCodeIndex, 0);
    QVERIFY(s.customizedStr.isEmpty() && s.segyNames.isEmpty() && s.ydfNames.isEmpty());
    QVERIFY(!s.setEncryption && !s.outFullLength && !s.checkHeaderFully);
}

void TestSeisImportSettings::outputName_data()
{
    QTest::addColumn<int>("minOffset");
    QTest::addColumn<int>("maxOffset");
    QTest::addColumn<int>("ydCodeIndex");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("segy");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");

    // A name is the whole path, then _o<min>-<max>, then the interval tag, then _1byte or _2byte,
    // then _ and the custom string with its blanks removed (only when something is left), then
    // .ydf.
    QTest::newRow("defaults") << 0 << 3500 << 0 << "" << "/d/line7.sgy" << "_8ms"
                              << "/d/line7.sgy_o0-3500_8ms_1byte.ydf";
    QTest::newRow("both 0: no offset part") << 0 << 0 << 0 << "" << "/d/a.segy" << "_8ms"
                                            << "/d/a.segy_8ms_1byte.ydf";
    // A maximum of 0 drops the offset part even when the minimum is 100.
    QTest::newRow("maximum 0 hides the minimum") << 100 << 0 << 0 << "" << "/d/a.sgy" << "_2ms"
                                                 << "/d/a.sgy_2ms_1byte.ydf";
    QTest::newRow("blanks only add nothing") << 0 << 3500 << 0 << "   " << "/d/a.sgy" << "_8ms"
                                             << "/d/a.sgy_o0-3500_8ms_1byte.ydf";
    QTest::newRow("a b adds _ab") << 0 << 3500 << 0 << "a b" << "/d/a.sgy" << "_8ms"
                                  << "/d/a.sgy_o0-3500_8ms_1byte_ab.ydf";
    // Code index 1 gives _2byte, while 0 and 7 both give _1byte.
    QTest::newRow("1 ms, 2-byte") << 0 << 3500 << 1 << "" << "/d/a.sgy" << "_1ms"
                                  << "/d/a.sgy_o0-3500_1ms_2byte.ydf";
    QTest::newRow("raised interval, 2-byte, custom")
        << 0 << 3500 << 1 << " a b" << "D:/s/line1.sgy" << "_4ms"
        << "D:/s/line1.sgy_o0-3500_4ms_2byte_ab.ydf";
    // With an empty tag, the offset part runs straight into the byte part.
    QTest::newRow("no interval tag") << 500 << 2500 << 7 << "x" << "/d/a.sgy" << ""
                                     << "/d/a.sgy_o500-2500_1byte_x.ydf";
}

void TestSeisImportSettings::outputName()
{
    QFETCH(int, minOffset);
    QFETCH(int, maxOffset);
    QFETCH(int, ydCodeIndex);
    QFETCH(QString, custom);
    QFETCH(QString, segy);
    QFETCH(QString, tag);
    SeisImportSettings s;
    s.minOffset = minOffset;
    s.maxOffset = maxOffset;
    s.ydCodeIndex = ydCodeIndex;
    s.customizedStr = custom;
    // QTEST compares the result with the name column of the current row.
    QTEST(s.outputName(segy, tag), "name");
}

void TestSeisImportSettings::composeOutputFiles()
{
    SeisImportSettings s;
    // With no SEG-Y names, an old list is cleared and not kept.
    s.ydfNames = QStringList{"stale"};
    s.composeOutputFiles();
    QVERIFY(s.ydfNames.isEmpty());

    s.segyNames = QStringList{"/d/b.sgy", "/d/a.sgy"};
    s.samRateIndex = 2;
    s.composeOutputFiles();
    // The names follow the order of segyNames, b before a, not sorted; index 2 gives 2 ms.
    QCOMPARE(s.ydfNames, (QStringList{"/d/b.sgy_o0-3500_2ms_1byte.ydf",
                                      "/d/a.sgy_o0-3500_2ms_1byte.ydf"}));
    // Any other index is 8 ms.
    s.samRateIndex = -1;
    s.composeOutputFiles();
    QCOMPARE(s.ydfNames.first(), QStringLiteral("/d/b.sgy_o0-3500_8ms_1byte.ydf"));
}

void TestSeisImportSettings::tags()
{
    QCOMPARE(SeisImportSettings::chosenInterval(0), 8);
    QCOMPARE(SeisImportSettings::chosenInterval(1), 4);
    QCOMPARE(SeisImportSettings::chosenInterval(2), 2);
    QCOMPARE(SeisImportSettings::chosenInterval(3), 1);
    QCOMPARE(SeisImportSettings::chosenInterval(4), 8);
    // Intervals 3 and 10, which chosenInterval never returns above, get no tag.
    QCOMPARE(SeisImportSettings::intervalTag(3), QString());
    QCOMPARE(SeisImportSettings::intervalTag(10), QString());
    QCOMPARE(SeisImportSettings::intervalTag(4), QStringLiteral("_4ms"));
    // Only index 1 maps to 3 and to the 2-byte text; 0, 2 and 5 fall back.
    QCOMPARE(SeisImportSettings::ydfCode(1), 3);
    QCOMPARE(SeisImportSettings::ydfCode(0), 8);
    QCOMPARE(SeisImportSettings::ydfCode(2), 8);
    QCOMPARE(SeisImportSettings::precisionText(1), QStringLiteral("2-byte integer"));
    QCOMPARE(SeisImportSettings::precisionText(5), QStringLiteral("1-byte integer"));
    // A string of blanks and a null string both clean to an empty QString.
    QCOMPARE(SeisImportSettings::cleanCustomString(QStringLiteral("  ")), QString());
    QCOMPARE(SeisImportSettings::cleanCustomString(QString()), QString());
}

KV_TEST_MAIN(TestSeisImportSettings)
#include "TestSeisImportSettings.moc"
