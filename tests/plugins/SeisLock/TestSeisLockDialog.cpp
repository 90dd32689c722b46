/*
 * Drives SeisLockDialog through table-driven cases, each in a scratch project named by the row's
 * data tag, with the file chooser and message boxes replaced by recorders. cases() stores a row's
 * prior values, makes its files and plays its steps. It then checks the table, settings, widgets
 * and stored values; the last step is played only after those checks. form() checks the fixed
 * setup of the form, and okStartsTheJob() runs the real job on a threeShots() file and has
 * SeisLockFixture::check() confirm the output.
 */
#include "KvAbstractJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "SeisLockDialog.h"
#include "SeisLockFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The dialog's cases as one table, with the stored values read back through plain SQL.
// Paths are written with "@" for the project's data folder. Steps:
//   add:<path>|<path>   the file chooser's answer to Add
//   select:<row>,...    rows selected in the table, each added to the selection
//   delete, clear, sort the buttons and a click on the table's header
//   custom:<text>       the custom string typed
//   suffix:<index>      the suffix chosen
//   ok, cancel          the last step

using namespace KvDialogTable;

namespace {

using Values = QMap<QString, QString>;

// Makes the protected helpIndex() callable from form().
class PeekDialog : public SeisLockDialog
{
public:
    using SeisLockDialog::helpIndex;
};

} // namespace

class TestSeisLockDialog : public QObject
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
    // Created once for all tests; each open() call starts the project for one case.
    std::unique_ptr<KvDialogProject> m_cases;
};

void TestSeisLockDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("SeisLock_SeisLockDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestSeisLockDialog::cleanupTestCase()
{
    m_cases.reset();
}

void TestSeisLockDialog::cleanup()
{
    // Runs after every test function and data row, so no job started by OK is still there for the
    // next case's task-list check.
    KvDialogProject::deleteJobs();
}

void TestSeisLockDialog::cases_data()
{
    QTest::addColumn<Values>("before");      // stored before the dialog opens
    QTest::addColumn<QStringList>("files");  // made in the data folder, not empty
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("list");   // the table's rows at the end
    // red lists the indices of the rows shown in red.
    QTest::addColumn<QList<int>>("red");
    // buttons is compared with buttons() for the clear and OK buttons; for example, c1o0 for a
    // list whose OK button stays disabled.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("custom");     // the custom string shown, "!" before it: pink
    QTest::addColumn<QString>("suffix");     // the suffix shown
    QTest::addColumn<QString>("output");     // the first output shown
    QTest::addColumn<QString>("box");        // "<title>|<text>" of the box; empty: none
    QTest::addColumn<Values>("after");       // stored at the end; "-": no row

    const QStringList abc{"a.sgy", "b.sgy", "c.sgy", "d.sgy", "e.sgy"};
    const Values none;
    // Every key is marked "-", so none of the five settings may be stored.
    const Values nothing{{"customizedStr", "-"}, {"totalFiles", "-"}, {"inputFileNames", "-"},
                         {"suffixIndex", "-"}, {"isEncryption", "-"}};
    const QString emptyBox = "Seis Lock|Error: the customized string cannot be empty!";
    QTest::newRow("first open: the defaults, nothing stored")
        << none << QStringList{} << QStringList{"cancel"} << QStringList{} << QList<int>{}
        << "c0o0" << "Encrypted" << ".sgy" << "" << "" << nothing;
    // "!" alone expects a pink, empty custom field, and the output name stays empty.
    QTest::newRow("an empty custom string: pink, no output, the box, nothing stored")
        << none << abc << QStringList{"add:@a.sgy", "custom:", "ok"} << QStringList{"@a.sgy"}
        << QList<int>{} << "c1o1" << "!" << ".sgy" << "" << emptyBox << nothing;
    // Two blanks are not pink and still show an output name, yet OK gives the same error box.
    QTest::newRow("blanks only: the box, nothing stored")
        << none << abc << QStringList{"add:@a.sgy", "custom:  ", "ok"} << QStringList{"@a.sgy"}
        << QList<int>{} << "c1o1" << "  " << ".sgy" << "@a.sgy" << emptyBox << nothing;
    // The blank in the custom text is dropped from the output name.
    QTest::newRow("my tag gives _mytag")
        << none << abc << QStringList{"add:@a.sgy", "custom:my tag", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "c1o1" << "my tag" << ".sgy"
        << "@a_mytag.sgy" << ""
        << Values{{"customizedStr", "my tag"}, {"totalFiles", "1"}, {"inputFileNames", "@a.sgy"},
                  {"suffixIndex", "0"}, {"isEncryption", "1"}};
    // Only the listed key is compared; the combo change already shows in the output name before
    // OK.
    QTest::newRow("the suffix .segy shows at once and is stored as 1")
        << none << abc << QStringList{"add:@b.sgy", "suffix:1", "ok"} << QStringList{"@b.sgy"}
        << QList<int>{} << "c1o1" << "Encrypted" << ".segy" << "@b_Encrypted.segy" << ""
        << Values{{"suffixIndex", "1"}};
    // Neither path is in the data folder, so both rows are red and OK is disabled. The argument
    // keeps the colon of D:/ because only the text before the first colon is the verb.
    QTest::newRow(".SGY and .segy lose their extensions")
        << none << QStringList{} << QStringList{"add:D:/x/a.segy|/data/line1.SGY", "cancel"}
        << QStringList{"D:/x/a.segy", "/data/line1.SGY"} << QList<int>{0, 1} << "c1o0"
        << "Encrypted" << ".sgy" << "D:/x/a_Encrypted.sgy" << "" << nothing;
    // A path that differs only in letter case counts as already listed, so the table keeps the
    // first spelling.
    QTest::newRow("another letter case is not added")
        << none << QStringList{} << QStringList{"add:c:/D/A.SGY", "add:C:/d/a.sgy", "cancel"}
        << QStringList{"c:/D/A.SGY"} << QList<int>{0} << "c1o0" << "Encrypted" << ".sgy"
        << "c:/D/A_Encrypted.sgy" << "" << nothing;
    // Rows 4 and 1 are both selected before Delete, so one click removes e.sgy and b.sgy.
    QTest::newRow("the fifth and the second row deleted")
        << none << abc
        << QStringList{"add:@a.sgy|@b.sgy|@c.sgy|@d.sgy|@e.sgy", "select:4,1", "delete", "ok"}
        << QStringList{"@a.sgy", "@c.sgy", "@d.sgy"} << QList<int>{} << "c1o1" << "Encrypted"
        << ".sgy" << "@a_Encrypted.sgy" << ""
        << Values{{"totalFiles", "3"}, {"inputFileNames", "@a.sgy+@c.sgy+@d.sgy"}};
    // The first click sorts c, a, b into a, b, c, and e.sgy is then appended. The second click
    // reverses the list to e, c, b, a, and the output name follows the top row.
    QTest::newRow("header clicks: ascending, then reversed; the output follows")
        << none << abc
        << QStringList{"add:@c.sgy|@a.sgy|@b.sgy", "sort", "add:@e.sgy", "sort", "ok"}
        << QStringList{"@e.sgy", "@c.sgy", "@b.sgy", "@a.sgy"} << QList<int>{} << "c1o1"
        << "Encrypted" << ".sgy" << "@e_Encrypted.sgy" << ""
        << Values{{"inputFileNames", "@e.sgy+@c.sgy+@b.sgy+@a.sgy"}, {"totalFiles", "4"}};
    // Clear empties the table, but Cancel leaves the stored list and count as they were.
    QTest::newRow("clear empties the list")
        << Values{{"inputFileNames", "@a.sgy+@b.sgy"}, {"totalFiles", "2"}} << abc
        << QStringList{"clear", "cancel"} << QStringList{} << QList<int>{} << "c0o0"
        << "Encrypted" << ".sgy" << "" << ""
        << Values{{"inputFileNames", "@a.sgy+@b.sgy"}, {"totalFiles", "2"}};
    // gone.sgy is not among the files made, and empty.sgy is named in open()'s last list; both
    // rows are red. The shown count is 3, not the stored 7, and the stored custom text and suffix
    // index appear in the form.
    QTest::newRow("a stored list with a removed file: red, OK disabled; the count follows")
        << Values{{"inputFileNames", "@a.sgy+@gone.sgy+@empty.sgy"}, {"totalFiles", "7"},
                  {"customizedStr", "v2"}, {"suffixIndex", "1"}}
        << abc << QStringList{"cancel"} << QStringList{"@a.sgy", "@gone.sgy", "@empty.sgy"}
        << QList<int>{1, 2} << "c1o0" << "v2" << ".segy" << "@a_v2.segy" << "" << Values{};
}

void TestSeisLockDialog::cases()
{
    QFETCH(Values, before);
    QFETCH(QStringList, files);
    QFETCH(QStringList, steps);

    QVERIFY(m_cases->open(QString::fromLatin1(QTest::currentDataTag()), files,
                          {QStringLiteral("empty.sgy")}));
    // Values are expanded, so "@" becomes the data folder before they are stored.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY(m_cases->store(it.key(), m_cases->expand(it.value())));

    KvFileDialogRecorder chooser;
    KvMessageBoxRecorder boxes;
    SeisLockDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    // The last step, ok or cancel, is held back until the dialog's state has been checked.
    const QString last = steps.takeLast();
    for (const QString &step : qAsConst(steps)) {
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        // section(':', 1) keeps everything after the first colon, so
        // "add:D:/x/a.segy|/data/line1.SGY" gives both paths intact.
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("add")) {
            // Each Add click must open the chooser with the recorded caption, the data folder and
            // the SEG-Y filter.
            chooser.setAnswer(m_cases->expand(argument.split(QLatin1Char('|'))));
            QTest::mouseClick(dialog.findChild<QPushButton *>("addButton"), Qt::LeftButton);
            QCOMPARE(chooser.last().caption, QStringLiteral("Add(multiSelect)"));
            QCOMPARE(chooser.last().directory, m_cases->dataPath());
            QCOMPARE(chooser.last().filter,
                     QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
        } else if (verb == QLatin1String("select")) {
            // Row indices come as text, such as "4,1".
            selectRows(view, argument.split(QLatin1Char(',')));
        } else if (verb == QLatin1String("delete") || verb == QLatin1String("clear")) {
            // delete and clear map to deleteButton and clearButton.
            QTest::mouseClick(dialog.findChild<QPushButton *>(verb + QStringLiteral("Button")),
                              Qt::LeftButton);
        } else if (verb == QLatin1String("sort")) {
            clickHeader(view);
        } else if (verb == QLatin1String("custom")) {
            dialog.findChild<QLineEdit *>("customStr")->setText(argument);
        } else if (verb == QLatin1String("suffix")) {
            dialog.findChild<QComboBox *>("suffix")->setCurrentIndex(argument.toInt());
        } else {
            // An unknown verb fails the row.
            QFAIL(qPrintable(step));
        }
    }

    QFETCH(QStringList, list);
    QCOMPARE(rowTexts(view), m_cases->expand(list));
    // The settings must mirror the table, and totalFiles is the row count, not any stored total.
    QCOMPARE(dialog.settings().inputFileNames, m_cases->expand(list));
    QCOMPARE(dialog.settings().totalFiles, list.size());
    QCOMPARE(dialog.findChild<QLineEdit *>("totalFiles")->text(), QString::number(list.size()));
    QTEST(redRows(view), "red");
    QTEST(buttons(&dialog, {"clearButton", "okButton"}), "buttons");
    QFETCH(QString, custom);
    auto *customStr = dialog.findChild<QLineEdit *>("customStr");
    QCOMPARE(isPink(customStr), custom.startsWith(QLatin1Char('!')));
    QCOMPARE(customStr->text(), custom.startsWith(QLatin1Char('!')) ? custom.mid(1) : custom);
    QTEST(dialog.findChild<QComboBox *>("suffix")->currentText(), "suffix");
    QFETCH(QString, output);
    QCOMPARE(dialog.findChild<QLineEdit *>("outputFileName")->text(), m_cases->expand(output));

    QFETCH(QString, box);
    // OK is clicked only when the last step is ok and the button is enabled; otherwise Cancel is
    // clicked, as in the red-row cases.
    if (last == QLatin1String("ok") && dialog.findChild<QPushButton *>("okButton")->isEnabled()) {
        QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    } else {
        QTest::mouseClick(dialog.findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    }
    if (box.isEmpty()) {
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(!dialog.isVisible());
    } else {
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.last().title + QLatin1Char('|') + boxes.last().text, box);
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().buttonTexts, QStringList{QStringLiteral("OK")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), customStr);
        QCOMPARE(KvTaskManager::instance().taskList().size(), 0);
    }
    QFETCH(Values, after);
    // An empty string from storedMismatch() means the stored rows agree with after.
    QCOMPARE(m_cases->storedMismatch(after), QString());
}

void TestSeisLockDialog::form()
{
    QVERIFY(m_cases->open(QStringLiteral("Form")));
    PeekDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("SeisLockDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Seis Lock"));
    QCOMPARE(dialog.size(), QSize(496, 472));
    QCOMPARE(dialog.helpIndex(), QStringLiteral("3.6.html"));
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SEGY Files"));
    QCOMPARE(view->horizontalHeader()->toolTip(), QStringLiteral("Sort the list"));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    auto *suffix = dialog.findChild<QComboBox *>("suffix");
    QCOMPARE(suffix->count(), 2);
    QCOMPARE(suffix->itemText(0), QStringLiteral(".sgy"));
    QCOMPARE(suffix->itemText(1), QStringLiteral(".segy"));
    QVERIFY(dialog.findChild<QPushButton *>("okButton")->isDefault());
    QVERIFY(dialog.findChild<QLineEdit *>("outputFileName")->isReadOnly());
    // With nothing selected, Delete starts disabled.
    QVERIFY(!dialog.findChild<QPushButton *>("deleteButton")->isEnabled());
}

void TestSeisLockDialog::okStartsTheJob()
{
    QVERIFY(m_cases->open(QStringLiteral("Ok")));
    const QString input = m_cases->filePath(QStringLiteral("line.sgy"));
    // The default Layout gives 36 traces with scalar 0 and 4-byte coordinate words at bytes 73 to
    // 88.
    QVERIFY(SeisLockFixture::threeShots(SeisLockFixture::Layout()).write(input));
    KvFileDialogRecorder chooser;
    chooser.setAnswer({input});
    SeisLockDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.findChild<QPushButton *>("addButton"), Qt::LeftButton);
    // OK uses the default custom text and suffix, so the output is line_Encrypted.sgy beside the
    // input.
    QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    const QList<KvAbstractJob *> jobs = KvTaskManager::instance().taskList();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first()->taskName(), QStringLiteral("SeisLock: ") + input + " ...");
    // The test polls for Finished for up to 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(jobs.first()->status() == KvAbstractJob::Finished, 60000);
    const QString output = m_cases->filePath(QStringLiteral("line_Encrypted.sgy"));
    // check() with a default definition must find a nonzero whole-degree angle and a shift that
    // reproduce the output exactly.
    QCOMPARE(SeisLockFixture::check(SeisLockFixture::readAll(input),
                                    SeisLockFixture::readAll(output), KvTraceHeaderDefine()),
             QString());
}

KV_TEST_MAIN(TestSeisLockDialog)
#include "TestSeisLockDialog.moc"
