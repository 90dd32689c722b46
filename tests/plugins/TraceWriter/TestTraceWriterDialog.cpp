/*
 * Drives TraceWriterDialog, the Export SEGY dialog, inside a test project whose stored settings
 * KvDialogProject seeds and reads back. Each row of cases stores values, makes input files and
 * replays its steps on widgets found by object name. It then checks the file table, red rows,
 * button states, the custom string, the first output name, any message box raised by OK and the
 * values stored afterwards. File choosers and message boxes are answered by recorders and never
 * shown. form checks the dialog's initial widgets, and okStartsTheJob runs a real export and
 * checks its output file and index against the input.
 */
#include "KvAbstractJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "TraceWriterDialog.h"
#include "TraceWriterFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The dialog's cases as one table, with the stored values read back through plain SQL.
// Paths are written with "@" for the project's data folder. Steps:
//   add:<path>|<path>   the file chooser's answer to Add
//   select:<row>,...    rows selected in the table, each added to the selection
//   delete, clear, reset, sort   the buttons and a click on the table's header
//   custom:<text>       the custom string typed
//   spin:<name>=<n>     a spin box's value
//   click:<name>        a check box or radio button clicked
//   ok, cancel          the last step

using namespace KvDialogTable;

namespace {

using Values = QMap<QString, QString>;

} // namespace

class TestTraceWriterDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void cases_data();
    void cases();
    void form();
    void okStartsTheJob();

private:
    // Created once in initTestCase; each test opens a case in it by name.
    std::unique_ptr<KvDialogProject> m_cases;
};

void TestTraceWriterDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("TraceWriter_TraceWriterDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestTraceWriterDialog::cleanupTestCase()
{
    m_cases.reset();
}

void TestTraceWriterDialog::cleanup()
{
    // Removes jobs a test started, so a case expecting no task begins with an empty task list.
    KvDialogProject::deleteJobs();
}

void TestTraceWriterDialog::cases_data()
{
    QTest::addColumn<Values>("before");      // stored before the dialog opens
    QTest::addColumn<QStringList>("files");  // made in the data folder, not empty
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("list");   // the table's rows at the end
    QTest::addColumn<QList<int>>("red");
    // Reads as the enabled states of clearButton and okButton: c1o0 has Clear enabled and OK
    // disabled.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("custom");     // the custom string shown, "!" before it: pink
    QTest::addColumn<QString>("output");     // the first output shown
    QTest::addColumn<QString>("box");        // "<title>|<text>" of the box; empty: none
    QTest::addColumn<Values>("after");       // stored at the end; "-": no row

    const QStringList abc{"a.sgy", "b.sgy", "c.sgy", "d.sgy", "e.sgy"};
    const Values none;
    // Nothing stored and a cancel: no row is written, and the custom string defaults to oneSam.
    QTest::newRow("first open: the defaults, nothing stored")
        << none << QStringList{} << QStringList{"cancel"} << QStringList{} << QList<int>{}
        << "c0o0" << "oneSam" << "" << ""
        << Values{{"customizedStr", "-"}, {"fileNum", "-"}, {"inputFileNames", "-"}};
    // An empty stored string shows as Exp, while the store keeps it empty after cancel.
    QTest::newRow("a stored empty custom string is shown as Exp")
        << Values{{"customizedStr", ""}} << QStringList{} << QStringList{"cancel"}
        << QStringList{} << QList<int>{} << "c0o0" << "Exp" << "" << ""
        << Values{{"customizedStr", ""}};
    // OK with a blank custom string shows the box and keeps the dialog open, yet the values are
    // stored.
    QTest::newRow("blanks only: pink, the box, stored all the same")
        << none << abc << QStringList{"add:@a.sgy", "custom:   ", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "!   " << "@a.sgy"
        << "Export SEGY|Error: the custom string for output names cannot be empty."
        << Values{{"customizedStr", "   "}, {"fileNum", "1"}, {"inputFileNames", "@a.sgy"}};
    // Output names put _ and the custom string before the extension: @a.sgy becomes @a_oneSam.sgy.
    QTest::newRow("offsets 0 and 500 are taken")
        << none << abc << QStringList{"add:@a.sgy", "spin:maxoff=500", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "oneSam" << "@a_oneSam.sgy" << ""
        << Values{{"minOffset", "0"}, {"maxOffset", "500"}, {"customizedStr", "oneSam"}};
    // The maximum offset must be strictly greater: equal values are rejected, and the rejected
    // values are still stored.
    QTest::newRow("offsets 500 and 500 fail")
        << none << abc << QStringList{"add:@a.sgy", "spin:minoff=500", "spin:maxoff=500", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "oneSam" << "@a_oneSam.sgy"
        << "Export SEGY|Error: the maximum offset must be bigger than the minimum."
        << Values{{"minOffset", "500"}, {"maxOffset", "500"}};
    QTest::newRow("offsets 500 and 0 fail")
        << none << abc << QStringList{"add:@a.sgy", "spin:minoff=500", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "oneSam" << "@a_oneSam.sgy"
        << "Export SEGY|Error: the maximum offset must be bigger than the minimum."
        << Values{{"minOffset", "500"}, {"maxOffset", "0"}};
    QTest::newRow("shots 10 to 10 are taken")
        << none << abc
        << QStringList{"add:@a.sgy", "click:partShots", "spin:startShotNo=10",
                       "spin:endShotNo=10", "spin:shotInc=3", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "oneSam" << "@a_oneSam.sgy" << ""
        << Values{{"allShots", "0"}, {"startShotNo", "10"}, {"endShotNo", "10"},
                  {"shotIncrement", "3"}};
    // The shot range is checked even after All is chosen again, so allShots is stored as 1 along
    // with the bad range.
    QTest::newRow("shots 11 to 10 fail, also with all")
        << none << abc
        << QStringList{"add:@a.sgy", "click:partShots", "spin:endShotNo=10",
                       "spin:startShotNo=11", "click:allShots", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "oneSam" << "@a_oneSam.sgy"
        << "Export SEGY|Error: the end shot number must be equal to, or bigger than the start one."
        << Values{{"allShots", "1"}, {"startShotNo", "11"}, {"endShotNo", "10"}};
    // Paths differing only in letter case count as one file, so the second add is dropped; the
    // missing file is red and OK stays disabled.
    QTest::newRow("another letter case is not added")
        << none << QStringList{} << QStringList{"add:c:/D/A.SGY", "add:C:/d/a.sgy", "cancel"}
        << QStringList{"c:/D/A.SGY"} << QList<int>{0} << "c1o0" << "oneSam"
        << "c:/D/A_oneSam.SGY" << "" << Values{{"inputFileNames", "-"}};
    // The output keeps the capital extension: line7.SGY becomes line7_oneSam.SGY.
    QTest::newRow("the extension keeps its letter case")
        << none << QStringList{} << QStringList{"add:D:/s/line7.SGY", "cancel"}
        << QStringList{"D:/s/line7.SGY"} << QList<int>{0} << "c1o0" << "oneSam"
        << "D:/s/line7_oneSam.SGY" << "" << Values{};
    // Rows 4 and 1 are e.sgy and b.sgy; deleting both leaves a, c and d, stored joined with +.
    QTest::newRow("the fifth and the second row deleted")
        << none << abc
        << QStringList{"add:@a.sgy|@b.sgy|@c.sgy|@d.sgy|@e.sgy", "select:4,1", "delete", "ok"}
        << QStringList{"@a.sgy", "@c.sgy", "@d.sgy"} << QList<int>{} << "c1o1" << "oneSam"
        << "@a_oneSam.sgy" << ""
        << Values{{"fileNum", "3"}, {"inputFileNames", "@a.sgy+@c.sgy+@d.sgy"}};
    // The first header click sorts c, a, b to a, b, c. e is appended after it, and the second
    // click reverses all four, so the first output name follows e.
    QTest::newRow("header clicks: ascending, then reversed; the output follows")
        << none << abc << QStringList{"add:@c.sgy|@a.sgy|@b.sgy", "sort", "add:@e.sgy", "sort", "ok"}
        << QStringList{"@e.sgy", "@c.sgy", "@b.sgy", "@a.sgy"} << QList<int>{} << "c1o1"
        << "oneSam" << "@e_oneSam.sgy" << ""
        << Values{{"inputFileNames", "@e.sgy+@c.sgy+@b.sgy+@a.sgy"}, {"fileNum", "4"}};
    // Reset empties the list; after cancel, the earlier stored values remain and the changed
    // outLength is not stored.
    QTest::newRow("reset empties the list and stores nothing")
        << Values{{"customizedStr", "old"}, {"fileNum", "1"}, {"inputFileNames", "@a.sgy"}}
        << abc << QStringList{"spin:outLength=300", "reset", "cancel"} << QStringList{}
        << QList<int>{} << "c0o0" << "oneSam" << "" << ""
        << Values{{"customizedStr", "old"}, {"fileNum", "1"}, {"inputFileNames", "@a.sgy"},
                  {"outLength", "-"}};
    // gone.sgy does not exist and empty.sgy is empty, so rows 1 and 2 are red; the table shows
    // three rows although fileNum says 7.
    QTest::newRow("a missing or empty file is red and keeps OK disabled")
        << Values{{"inputFileNames", "@a.sgy+@gone.sgy+@empty.sgy"}, {"fileNum", "7"}} << abc
        << QStringList{"cancel"} << QStringList{"@a.sgy", "@gone.sgy", "@empty.sgy"}
        << QList<int>{1, 2} << "c1o0" << "oneSam" << "@a_oneSam.sgy" << "" << Values{};
    // Check boxes are stored as 0 or 1 and the custom string keeps its blank, while the output
    // name drops it: @a_v2.sgy.
    QTest::newRow("options stored by OK, in their types")
        << none << abc
        << QStringList{"add:@a.sgy", "click:resample", "click:trimTrace", "spin:minoff=100",
                       "spin:maxoff=900", "custom:v 2", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "v 2" << "@a_v2.sgy" << ""
        << Values{{"resample", "1"}, {"trimTrace", "0"}, {"outIntIndex", "2"},
                  {"minOffset", "100"}, {"maxOffset", "900"}, {"customizedStr", "v 2"},
                  {"outLength", "0"}};
}

void TestTraceWriterDialog::cases()
{
    QFETCH(Values, before);
    QFETCH(QStringList, files);
    QFETCH(QStringList, steps);

    QVERIFY(m_cases->open(QString::fromLatin1(QTest::currentDataTag()), files,
                          {QStringLiteral("empty.sgy")}));
    // Stored values go through expand, so @ becomes the case's data folder.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY(m_cases->store(it.key(), m_cases->expand(it.value())));

    KvFileDialogRecorder chooser;
    KvMessageBoxRecorder boxes;
    TraceWriterDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    // The final step, ok or cancel, is applied only after the checks below.
    const QString last = steps.takeLast();
    for (const QString &step : qAsConst(steps)) {
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("add")) {
            // The recorder gives these paths to the next chooser opened by Add.
            chooser.setAnswer(m_cases->expand(argument.split(QLatin1Char('|'))));
            QTest::mouseClick(dialog.findChild<QPushButton *>("addButton"), Qt::LeftButton);
        } else if (verb == QLatin1String("select")) {
            selectRows(view, argument.split(QLatin1Char(',')));
        } else if (verb == QLatin1String("delete") || verb == QLatin1String("clear")) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(verb + QStringLiteral("Button")),
                              Qt::LeftButton);
        } else if (verb == QLatin1String("reset")) {
            QTest::mouseClick(dialog.findChild<QPushButton *>("defaultSetting"), Qt::LeftButton);
        } else if (verb == QLatin1String("sort")) {
            clickHeader(view);
        } else if (verb == QLatin1String("custom")) {
            dialog.findChild<QLineEdit *>("customStr")->setText(argument);
        } else if (verb == QLatin1String("spin")) {
            auto *box = dialog.findChild<QSpinBox *>(argument.section(QLatin1Char('='), 0, 0));
            QVERIFY(box);
            box->setValue(argument.section(QLatin1Char('='), 1).toInt());
        } else if (verb == QLatin1String("click")) {
            auto *button = dialog.findChild<QAbstractButton *>(argument);
            QVERIFY(button);
            button->click();
        } else {
            QFAIL(qPrintable(step));
        }
    }

    QFETCH(QStringList, list);
    // The table, the settings and the totalFiles field must all agree on the final list.
    QCOMPARE(rowTexts(view), m_cases->expand(list));
    QCOMPARE(dialog.settings().inputFileNames, m_cases->expand(list));
    QCOMPARE(dialog.settings().fileNum, list.size());
    QCOMPARE(dialog.findChild<QLineEdit *>("totalFiles")->text(), QString::number(list.size()));
    QTEST(redRows(view), "red");
    QTEST(buttons(&dialog, {"clearButton", "okButton"}), "buttons");
    QFETCH(QString, custom);
    auto *customStr = dialog.findChild<QLineEdit *>("customStr");
    // A leading ! means the field must be pink; it is stripped before the text is compared.
    QCOMPARE(isPink(customStr), custom.startsWith(QLatin1Char('!')));
    QCOMPARE(customStr->text(), custom.startsWith(QLatin1Char('!')) ? custom.mid(1) : custom);
    QFETCH(QString, output);
    QCOMPARE(dialog.findChild<QLineEdit *>("outputFileNames")->text(), m_cases->expand(output));

    QFETCH(QString, box);
    // OK is clicked only when it is the last step and enabled; otherwise Cancel is clicked.
    if (last == QLatin1String("ok") && dialog.findChild<QPushButton *>("okButton")->isEnabled()) {
        QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    } else {
        QTest::mouseClick(dialog.findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    }
    if (box.isEmpty()) {
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(!dialog.isVisible());
    } else {
        // A box means OK was rejected: exactly one box, the dialog stays open and no export task
        // is queued.
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.last().title + QLatin1Char('|') + boxes.last().text, box);
        QVERIFY(dialog.isVisible());
        QCOMPARE(KvTaskManager::instance().taskList().size(), 0);
    }
    QFETCH(Values, after);
    // An empty string means every expected value, or the absence marked -, matches the store.
    QCOMPARE(m_cases->storedMismatch(after), QString());
}

void TestTraceWriterDialog::form()
{
    QVERIFY(m_cases->open(QStringLiteral("Form")));
    TraceWriterDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("TraceWriterDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export SEGY"));
    QCOMPARE(dialog.size(), QSize(522, 623));
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SEGY Files"));
    QCOMPARE(view->horizontalHeader()->toolTip(), QStringLiteral("Sort the list"));
    QCOMPARE(dialog.findChild<QPushButton *>("defaultSetting")->toolTip(),
             QStringLiteral("Initialize the dialog"));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    auto *combo = dialog.findChild<QComboBox *>("outIntIndex");
    // Five interval choices, starting at 4000; the combo stays disabled while resample is off.
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->currentText(), QStringLiteral("4000"));
    QVERIFY(!combo->isEnabled());
    QVERIFY(!dialog.findChild<QCheckBox *>("resample")->isChecked());
    QVERIFY(dialog.findChild<QCheckBox *>("trimTrace")->isChecked());
    QVERIFY(dialog.findChild<QSpinBox *>("outLength")->isEnabled());
    QCOMPARE(dialog.findChild<QSpinBox *>("outLength")->maximum(), 1000000);
    // All shots is chosen, so the shot range boxes start disabled.
    QVERIFY(dialog.findChild<QRadioButton *>("allShots")->isChecked());
    QVERIFY(!dialog.findChild<QSpinBox *>("startShotNo")->isEnabled());
    QCOMPARE(dialog.findChild<QSpinBox *>("endShotNo")->value(), 100);
    QCOMPARE(dialog.findChild<QSpinBox *>("shotInc")->maximum(), 100);
    QVERIFY(dialog.findChild<QPushButton *>("okButton")->isDefault());
    QVERIFY(dialog.findChild<QLineEdit *>("outputFileNames")->isReadOnly());
}

void TestTraceWriterDialog::okStartsTheJob()
{
    QVERIFY(m_cases->open(QStringLiteral("Ok")));
    const QString input = m_cases->filePath(QStringLiteral("line.sgy"));
    QVERIFY(TraceWriterFixture::threeShots(3, 1000).write(input));
    KvFileDialogRecorder chooser;
    chooser.setAnswer({input});
    TraceWriterDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton *>("addButton"), Qt::LeftButton);
    // Add opens a multi-select chooser in the project's data folder.
    QCOMPARE(chooser.last().caption, QStringLiteral("Open(multiSelect)"));
    QCOMPARE(chooser.last().directory, m_cases->dataPath());
    // Resampling on, with the second interval and 250 as the output length.
    dialog.findChild<QCheckBox *>("resample")->click();
    dialog.findChild<QComboBox *>("outIntIndex")->setCurrentIndex(1);
    dialog.findChild<QSpinBox *>("outLength")->setValue(250);
    QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    const QList<KvAbstractJob *> jobs = KvTaskManager::instance().taskList();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first()->taskName(), QStringLiteral("ExportSEGY: ") + input + " ...");
    // Waits up to 60 seconds for the export job to finish.
    QTRY_VERIFY_WITH_TIMEOUT(jobs.first()->status() == KvAbstractJob::Finished, 60000);
    const QString output = m_cases->filePath(QStringLiteral("line_oneSam.sgy"));
    const QByteArray in = TraceWriterFixture::readAll(input);
    TraceWriterFixture::Expected e;
    e.traces = TraceWriterFixture::expectedTraces(in, {1, 2, 3}, 0, 0);
    // Every second sample is kept, giving 251 / 2 = 125 samples under integer division, with 2000
    // in both binary and trace headers.
    e.step = 2;
    e.samples = 251 / 2;
    e.binaryInterval = 2000;
    e.traceInterval = 2000;
    // An empty string means the output and its index match the expectation.
    QCOMPARE(TraceWriterFixture::check(in, TraceWriterFixture::readAll(output),
                                       TraceWriterFixture::readAll(output + ".index"), e),
             QString());
}

KV_TEST_MAIN(TestTraceWriterDialog)
#include "TestTraceWriterDialog.moc"
