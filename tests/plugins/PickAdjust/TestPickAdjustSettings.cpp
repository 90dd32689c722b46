/*
 * Checks how PickAdjustSettings derives SEG-Y and calibration names from first-break names. Each
 * row sets the customized string and two equal first-break names, then calls composeSegyFiles()
 * and composeOutputFiles(). It compares both derived lists with the expected names.
 */
#include "PickAdjustSettings.h"

#include <QTest>

#include "KvTestRegistry.h"

class TestPickAdjustSettings : public QObject
{
    Q_OBJECT

private slots:
    void derivedNames_data();
    void derivedNames();
};

void TestPickAdjustSettings::derivedNames_data()
{
    QTest::addColumn<QString>("cfb");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("segy");
    QTest::addColumn<QString>("cal");
    QTest::newRow("sgy") << "D:/line7.sgy.cfb" << "" << "D:/line7.sgy" << "D:/line7.sgy.cal";
    QTest::newRow("custom string without blanks")
        << "D:/line7.sgy.cfb" << "v 2" << "D:/line7.sgy" << "D:/line7.sgy_v2.cal";
    QTest::newRow("blanks only") << "D:/line7.sgy.cfb" << "   " << "D:/line7.sgy"
                                 << "D:/line7.sgy.cal";
    QTest::newRow("SEGY in the middle")
        << "D:/line7.SEGY_pick.cfb" << "" << "D:/line7.SEGY" << "D:/line7.SEGY_pick.cal";
    QTest::newRow("upper case") << "/d/x.SGY.cfb" << "" << "/d/x.SGY" << "/d/x.SGY.cal";
    // With ".sgy" twice, the SEG-Y name ends at the first ".sgy", while the calibration name keeps
    // the whole stem.
    QTest::newRow("sgy twice") << "/d/a.sgy.b.sgy.cfb" << "" << "/d/a.sgy" << "/d/a.sgy.b.sgy.cal";
    QTest::newRow("sgy before segy") << "/d/a.segy.b.sgy.cfb" << "" << "/d/a.segy.b.sgy"
                                     << "/d/a.segy.b.sgy.cal";
    QTest::newRow("neither") << "/d/line7.cfb" << "" << "" << "/d/line7.cal";
    // A name shorter than the suffix yields no SEG-Y name, and the calibration name is built only
    // from the customized string: "_x.cal".
    QTest::newRow("shorter than the suffix") << "ab" << "x" << "" << "_x.cal";
}

void TestPickAdjustSettings::derivedNames()
{
    QFETCH(QString, cfb);
    QFETCH(QString, custom);
    QFETCH(QString, segy);
    QFETCH(QString, cal);
    PickAdjustSettings settings;
    settings.customizedStr = custom;
    // Two equal names check that every entry of the list is derived, not just the first.
    settings.cfbNames = QStringList{cfb, cfb};
    settings.composeSegyFiles();
    settings.composeOutputFiles();
    QCOMPARE(settings.segyNames, (QStringList{segy, segy}));
    QCOMPARE(settings.calNames, (QStringList{cal, cal}));
}

KV_TEST_MAIN(TestPickAdjustSettings)
#include "TestPickAdjustSettings.moc"
