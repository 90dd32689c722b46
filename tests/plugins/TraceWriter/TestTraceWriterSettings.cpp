/*
 * Unit tests of TraceWriterSettings as a plain value, with no program run: its defaults, its copy
 * behaviour, the mapping from interval index to output interval, and the output names that
 * composeOutputFiles derives from the input names and the custom text.
 */
#include "TraceWriterSettings.h"

#include <QTest>

#include "KvTestRegistry.h"

// The options record: its defaults, its copies, the output interval table and the output
// names.
class TestTraceWriterSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndCopies();
    void outputInterval_data();
    void outputInterval();
    void outputNames_data();
    void outputNames();
    void noFilesNoOutputs();
};

void TestTraceWriterSettings::defaultsAndCopies()
{
    TraceWriterSettings settings;
    QCOMPARE(settings.fileNum, 0);
    QVERIFY(settings.inputFileNames.isEmpty());
    QVERIFY(settings.outputFileNames.isEmpty());
    QCOMPARE(settings.customizedStr, QStringLiteral("oneSam"));
    QCOMPARE(settings.outLength, 0);
    QCOMPARE(settings.minOffset, 0);
    QCOMPARE(settings.maxOffset, 0);
    QVERIFY(settings.allShots);
    QCOMPARE(settings.startShotNo, 1);
    QCOMPARE(settings.endShotNo, 100);
    QCOMPARE(settings.shotIncrement, 1);
    QVERIFY(settings.trimTrace);
    QVERIFY(!settings.resample);
    QCOMPARE(settings.outIntIndex, 2);

    settings.inputFileNames << QStringLiteral("/d/a.sgy");
    settings.fileNum = 1;
    // The original is then reset and changed, so these checks show that the copy keeps its own
    // list and values.
    const TraceWriterSettings copy = settings;
    settings = TraceWriterSettings();
    settings.outLength = 500;
    QCOMPARE(copy.inputFileNames, QStringList{QStringLiteral("/d/a.sgy")});
    QCOMPARE(copy.fileNum, 1);
    QCOMPARE(copy.outLength, 0);
}

void TestTraceWriterSettings::outputInterval_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("interval");
    // Indices 0 to 4 double from 1000 us to 16000 us.
    QTest::newRow("0") << 0 << 1000;
    QTest::newRow("1") << 1 << 2000;
    QTest::newRow("2") << 2 << 4000;
    QTest::newRow("3") << 3 << 8000;
    QTest::newRow("4") << 4 << 16000;
    // Any other index, such as 5, 7 or -1, gives 4000 us, the same value as the default index 2.
    QTest::newRow("5") << 5 << 4000;
    QTest::newRow("7") << 7 << 4000;
    QTest::newRow("-1") << -1 << 4000;
}

void TestTraceWriterSettings::outputInterval()
{
    QFETCH(int, index);
    QTEST(TraceWriterSettings::outputInterval(index), "interval");
}

void TestTraceWriterSettings::outputNames_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("output");
    // The output name is the input name plus _ and the custom text, placed before the extension.
    QTest::newRow("sgy") << "/data/line1.sgy" << "oneSam" << "/data/line1_oneSam.sgy";
    QTest::newRow("SEGY keeps its case") << "D:/x/A.SEGY" << "oneSam" << "D:/x/A_oneSam.SEGY";
    QTest::newRow("SGY keeps its case") << "D:/s/line7.SGY" << "oneSam"
                                        << "D:/s/line7_oneSam.SGY";
    // Blanks are stripped from the custom text, so " a b " becomes ab.
    QTest::newRow("blanks removed") << "/d/a.sgy" << " a b " << "/d/a_ab.sgy";
    // With nothing left after stripping, no underscore is added and the output name equals the
    // input name.
    QTest::newRow("blanks only") << "/d/a.sgy" << "   " << "/d/a.sgy";
    // The text goes in before the last dot even when the extension is not a SEG-Y one.
    QTest::newRow("five characters of another name") << "/d/line.dat1" << "x" << "/d/line_x.dat1";
}

void TestTraceWriterSettings::outputNames()
{
    QFETCH(QString, input);
    QFETCH(QString, custom);
    TraceWriterSettings settings;
    settings.inputFileNames << input;
    // Each test sets fileNum together with the list.
    settings.fileNum = 1;
    settings.customizedStr = custom;
    settings.composeOutputFiles();
    QFETCH(QString, output);
    QCOMPARE(settings.outputFileNames, QStringList{output});
}

void TestTraceWriterSettings::noFilesNoOutputs()
{
    // fileNum stays 0, so composing with no inputs must drop the stale output name rather than
    // keep it.
    TraceWriterSettings settings;
    settings.outputFileNames << QStringLiteral("stale");
    settings.composeOutputFiles();
    QVERIFY(settings.outputFileNames.isEmpty());
}

KV_TEST_MAIN(TestTraceWriterSettings)
#include "TestTraceWriterSettings.moc"
