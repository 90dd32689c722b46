/*
 * Drives the add dialog without a screen, answering each file-dialog request from the recorder. It
 * checks which names the dialog keeps, when its OK button is enabled, and what accepting appends
 * to the settings. It also checks the caption, start directory and filter of each browse request.
 * Each browses row is an ordered list of "fb:" or "segy:" steps, each played by queueing its
 * answer and clicking the matching browse button.
 */
#include "KvFileDialogRecorder.h"
#include "KvQuillonTestSupport.h"
#include "PickStampAddDialog.h"
#include "PickStampSettings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "KvTestRegistry.h"

// The add dialog headless: each browse answered by the file-dialog recorder, Cancel as an
// empty answer.

class TestPickStampAddDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void browses_data();
    void browses();
    void requests();
};

void TestPickStampAddDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
}

void TestPickStampAddDialog::browses_data()
{
    //! "fb:<answer>" or "segy:<answer>"; an empty answer is a cancelled browse.
    QTest::addColumn<QStringList>("browses");
    QTest::addColumn<QString>("fbName");
    QTest::addColumn<QString>("segyName");
    QTest::addColumn<bool>("ok");

    QTest::newRow("nothing chosen") << QStringList() << "" << "" << false;
    QTest::newRow("first-break file only") << QStringList{"fb:/d/a.fb"} << "/d/a.fb" << ""
                                           << false;
    QTest::newRow("both") << QStringList{"fb:/d/a.fb", "segy:/d/x.sgy"} << "/d/a.fb"
                          << "/d/x.sgy" << true;
    // Cancelled browses made after both choices leave the names and the enabled OK as they were.
    QTest::newRow("a cancelled second browse keeps the first choice")
        << QStringList{"fb:/d/a.fb", "segy:/d/x.sgy", "segy:", "fb:"} << "/d/a.fb"
        << "/d/x.sgy" << true;
    QTest::newRow("a second choice replaces the first")
        << QStringList{"segy:/d/x.sgy", "fb:/d/a.fb", "segy:/d/y.sgy"} << "/d/a.fb"
        << "/d/y.sgy" << true;
    QTest::newRow("cancelled first browses") << QStringList{"fb:", "segy:"} << "" << ""
                                             << false;
    // A name chosen with backslashes is shown, returned and stored with forward slashes.
    QTest::newRow("backslashes become slashes") << QStringList{"fb:C:\\d\\a.fb", "segy:/d/x.sgy"}
                                                << "C:/d/a.fb" << "/d/x.sgy" << true;
}

void TestPickStampAddDialog::browses()
{
    QFETCH(QStringList, browses);
    QFETCH(QString, fbName);
    QFETCH(QString, segyName);
    QFETCH(bool, ok);
    KvFileDialogRecorder chooser;
    PickStampSettings settings;
    // Preset names show that OK appends one card to the existing lists rather than replacing them.
    settings.fbNames = QStringList{"/d/old.fb"};
    settings.segyNames = QStringList{"/d/old.sgy"};
    PickStampAddDialog dialog(&settings, "/start");
    auto *okButton = dialog.findChild<QPushButton *>("okButton");
    // OK starts disabled and is enabled only once both names are chosen.
    QVERIFY(!okButton->isEnabled());
    for (const QString &browse : qAsConst(browses)) {
        // Everything after the first colon is the answer, so "fb:C:\d\a.fb" keeps its drive colon.
        const QString answer = browse.section(':', 1);
        // An empty answer is queued as no selection, which the dialog receives as a cancelled
        // browse.
        chooser.setAnswer(answer.isEmpty() ? QStringList() : QStringList{answer});
        const bool fb = browse.startsWith("fb:");
        QTest::mouseClick(dialog.findChild<QPushButton *>(fb ? "openFBName" : "openSEGYName"),
                          Qt::LeftButton);
    }
    QCOMPARE(dialog.fbName(), fbName);
    QCOMPARE(dialog.segyName(), segyName);
    QCOMPARE(dialog.findChild<QLineEdit *>("fbName")->text(), fbName);
    QCOMPARE(dialog.findChild<QLineEdit *>("segyName")->text(), segyName);
    QCOMPARE(okButton->isEnabled(), ok);
    // A disabled OK is never clicked, so the settings are checked only for rows where accepting is
    // possible.
    if (!ok)
        return;
    QTest::mouseClick(okButton, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.fbNames, (QStringList{"/d/old.fb", fbName}));
    QCOMPARE(settings.segyNames, (QStringList{"/d/old.sgy", segyName}));
}

void TestPickStampAddDialog::requests()
{
    KvFileDialogRecorder chooser;
    PickStampSettings settings;
    PickStampAddDialog dialog(&settings, "/start");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Job Card"));
    QTest::mouseClick(dialog.findChild<QPushButton *>("openFBName"), Qt::LeftButton);
    // last() is the most recent request the recorder saw, here the one from the first-break
    // browse.
    QCOMPARE(chooser.last().caption, QStringLiteral("Add"));
    QCOMPARE(chooser.last().directory, QStringLiteral("/start"));
    QCOMPARE(chooser.last().filter, QStringLiteral("FB files (*.cal *.fb *.fit)"));
    QTest::mouseClick(dialog.findChild<QPushButton *>("openSEGYName"), Qt::LeftButton);
    QCOMPARE(chooser.last().filter, QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    // Cancel after browses leaves both lists of the empty settings untouched.
    QTest::mouseClick(dialog.findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    QVERIFY(settings.fbNames.isEmpty() && settings.segyNames.isEmpty());
}

KV_TEST_MAIN(TestPickStampAddDialog)
#include "TestPickStampAddDialog.moc"
