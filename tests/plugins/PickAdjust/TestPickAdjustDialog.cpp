/*
 * Tests the Pick Adjust dialog against a temporary project. cases() replays each data row as
 * chooser answers, clicks and typed text. It then checks the table, its red rows, the button
 * states and the fields, and finally what is stored once the last button closes the dialog. form()
 * checks fixed widget settings. okHandsTheJobOver() checks that OK queues exactly one job, which
 * runs to the end and writes a calibration file. Jobs queued by a test are deleted after it.
 */
#include "KvCfbFile.h"
#include "KvContinuityJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvShotGather.h"
#include "KvTaskManager.h"
#include "PickAdjustDialog.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The dialog's cases as one table. Paths are written with "@" for the project's data
// folder ("@\" for that folder spelled with backslashes). Steps:
//   add:<path>|<path>  the file chooser's answer to Add
//   select:<row>,...   rows selected in the table
//   delete, clear      the buttons
//   sort               a click on the table's header
//   custom:<text>      the custom string typed
//   reopen             OK, then a new dialog on the stored values
//   ok, cancel         the last step, after the checks of the dialog's state

using namespace KvDialogTable;

namespace {

// These are the keys under which the dialog's values are stored in the project; the stored and
// after columns of the table are read and written through them.
const QString NamesField = QStringLiteral("cfbNames");
const QString CustomField = QStringLiteral("customizedStr");

} // namespace

class TestPickAdjustDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void cases_data();
    void cases();
    void form();
    void okHandsTheJobOver();

private:
    // A single project is created in initTestCase() with a file-name prefix, and each test opens
    // its own case in it by name.
    std::unique_ptr<KvDialogProject> m_cases;
};

void TestPickAdjustDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("PickAdjust_PickAdjustDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestPickAdjustDialog::cleanupTestCase()
{
    m_cases.reset();
}

void TestPickAdjustDialog::cleanup()
{
    // Runs after every test function and every data row, so a job started by OK does not leak into
    // the next case's task list.
    KvDialogProject::deleteJobs();
}

void TestPickAdjustDialog::cases_data()
{
    QTest::addColumn<QString>("storedNames"); // null: no value stored
    QTest::addColumn<QString>("storedCustom");
    QTest::addColumn<QStringList>("files");   // made in the data folder, not empty
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("list");    // the table's rows at the end
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("output");      // the 1st output file shown; null: not checked
    QTest::addColumn<int>("order");           // -1 not checked, 2 as at the start
    QTest::addColumn<QString>("namesAfter");  // null: no value stored
    QTest::addColumn<QString>("customAfter");

    // Each SEG-Y file has its .cfb beside it, so these names show as valid rows.
    const QStringList abc{"a.sgy", "a.sgy.cfb", "b.sgy", "b.sgy.cfb", "c.sgy", "c.sgy.cfb"};
    // A null string means no value stored, or not checked. This differs from the empty string used
    // where an empty value is expected.
    const QString none;
    QTest::newRow("empty list")
        << none << none << QStringList{} << QStringList{"cancel"} << QStringList{}
        << QList<int>{} << "d0c0o0" << "" << -1 << none << none;
    QTest::newRow("header click on an empty list")
        << none << none << QStringList{} << QStringList{"sort", "cancel"} << QStringList{}
        << QList<int>{} << "d0c0o0" << "" << 2 << none << none;
    // A.SGY.CFB is refused as another spelling of a.sgy.cfb already listed, while b.sgy.cfb from
    // the same answer is kept.
    QTest::newRow("another letter case refused")
        << none << none << abc << QStringList{"add:@a.sgy.cfb", "add:@A.SGY.CFB|@b.sgy.cfb", "ok"}
        << QStringList{"@a.sgy.cfb", "@b.sgy.cfb"} << QList<int>{} << "d0c1o1"
        << "@a.sgy.cal" << -1 << "@a.sgy.cfb+@b.sgy.cfb" << "";
    // @\a names the same file as @a, spelled with backslashes, and is refused. In the next row a
    // new path spelled this way is kept with forward slashes.
    QTest::newRow("backslashes refused")
        << none << none << abc << QStringList{"add:@a.sgy.cfb", "add:@\\a.sgy.cfb", "ok"}
        << QStringList{"@a.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@a.sgy.cal" << -1
        << "@a.sgy.cfb" << "";
    QTest::newRow("backslashes turned")
        << none << none << abc << QStringList{"add:@\\b.sgy.cfb", "ok"}
        << QStringList{"@b.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@b.sgy.cal" << -1
        << "@b.sgy.cfb" << "";
    // Names are stored joined by '+', so a name that contains '+' splits into two entries when the
    // dialog reopens on the stored value. Neither entry is an existing file.
    QTest::newRow("a plus comes back as two red entries")
        << none << none << QStringList{"p+q.sgy", "p+q.sgy.cfb"}
        << QStringList{"add:@p+q.sgy.cfb", "reopen", "cancel"}
        << QStringList{"@p", "q.sgy.cfb"} << QList<int>{0, 1} << "d0c1o0" << none << -1
        << "@p+q.sgy.cfb" << "";
    // Two '+' in a row give an empty entry between them, shown red. Cancel leaves the stored text
    // as it was.
    QTest::newRow("two plus signs give an empty red row")
        << "@a.sgy.cfb++@b.sgy.cfb" << none << abc << QStringList{"cancel"}
        << QStringList{"@a.sgy.cfb", "", "@b.sgy.cfb"} << QList<int>{1} << "d0c1o0"
        << "@a.sgy.cal" << -1 << "@a.sgy.cfb++@b.sgy.cfb" << none;
    // Deleting selected row 0 removes only that row, and the later duplicate stays.
    QTest::newRow("a path listed twice is deleted once")
        << "@a.sgy.cfb+@b.sgy.cfb+@a.sgy.cfb" << none << abc
        << QStringList{"select:0", "delete", "ok"} << QStringList{"@b.sgy.cfb", "@a.sgy.cfb"}
        << QList<int>{} << "d0c1o1" << "@b.sgy.cal" << -1 << "@b.sgy.cfb+@a.sgy.cfb" << "";
    // Trace: add gives c, a. The first click sorts ascending to a, c. Adding b appends it, giving
    // a, c, b. The second click reverses that to b, c, a and shows descending order, so the first
    // output comes from b.
    QTest::newRow("sort, add, sort reverses the list as it stands")
        << none << none << abc
        << QStringList{"add:@c.sgy.cfb|@a.sgy.cfb", "sort", "add:@b.sgy.cfb", "sort", "ok"}
        << QStringList{"@b.sgy.cfb", "@c.sgy.cfb", "@a.sgy.cfb"} << QList<int>{} << "d0c1o1"
        << "@b.sgy.cal" << int(Qt::DescendingOrder) << "@b.sgy.cfb+@c.sgy.cfb+@a.sgy.cfb" << "";
    // The three clicks give A, b, c, then c, b, A, then A, b, c, so this sort puts A before b.
    // Only A.sgy.cfb is red, since no file of that spelling was made.
    QTest::newRow("three clicks: ascending, descending, ascending")
        << none << none << abc
        << QStringList{"add:@c.sgy.cfb|@A.sgy.cfb|@b.sgy.cfb", "sort", "sort", "sort", "cancel"}
        << QStringList{"@A.sgy.cfb", "@b.sgy.cfb", "@c.sgy.cfb"} << QList<int>{0} << "d0c1o0"
        << "@A.sgy.cal" << int(Qt::AscendingOrder) << none << none;
    // a.sgy.cfb lacks its a.sgy, line.cfb has no .sgy in its name, and gone.sgy.cfb was never
    // made, so rows 0, 2 and 3 are red. The output name still comes from row 0.
    QTest::newRow("missing SEG-Y file and no SEG-Y name are red")
        << none << none << QStringList{"a.sgy.cfb", "b.sgy", "b.sgy.cfb", "line.cfb"}
        << QStringList{"add:@a.sgy.cfb|@b.sgy.cfb|@line.cfb|@gone.sgy.cfb", "cancel"}
        << QStringList{"@a.sgy.cfb", "@b.sgy.cfb", "@line.cfb", "@gone.sgy.cfb"}
        << QList<int>{0, 2, 3} << "d0c1o0" << "@a.sgy.cal" << -1 << none << none;
    // The custom text is appended after an underscore with its space dropped: a.sgy.cfb with "v 2"
    // shows a.sgy_v2.cal.
    QTest::newRow("custom string")
        << none << "old" << abc << QStringList{"add:@a.sgy.cfb", "custom:v 2", "ok"}
        << QStringList{"@a.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@a.sgy_v2.cal" << -1
        << "@a.sgy.cfb" << "v 2";
    QTest::newRow("clear keeps the custom string")
        << "@a.sgy.cfb+@b.sgy.cfb" << "keep" << abc << QStringList{"clear", "cancel"}
        << QStringList{} << QList<int>{} << "d0c0o0" << "" << -1 << "@a.sgy.cfb+@b.sgy.cfb"
        << "keep";
    // Edits change what the dialog shows, yet Cancel leaves both stored values untouched.
    QTest::newRow("cancel after edits stores nothing")
        << "@a.sgy.cfb" << "old" << abc
        << QStringList{"add:@b.sgy.cfb", "custom:new", "select:0", "delete", "cancel"}
        << QStringList{"@b.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@b.sgy_new.cal" << -1
        << "@a.sgy.cfb" << "old";
}

void TestPickAdjustDialog::cases()
{
    QFETCH(QString, storedNames);
    QFETCH(QString, storedCustom);
    QFETCH(QStringList, files);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, list);
    QFETCH(QList<int>, red);
    QFETCH(QString, buttons);
    QFETCH(QString, output);
    QFETCH(int, order);
    QFETCH(QString, namesAfter);
    QFETCH(QString, customAfter);

    // The case's files and stored values are set up before the dialog is built, so the dialog
    // reads them on construction.
    QVERIFY(m_cases->open(QString::fromLatin1(QTest::currentDataTag()), files));
    if (!storedNames.isNull())
        QVERIFY(m_cases->store(NamesField, m_cases->expand(storedNames)));
    if (!storedCustom.isNull())
        QVERIFY(m_cases->store(CustomField, storedCustom));

    // Answers the dialog's file chooser with whatever setAnswer last gave, in place of a real
    // dialog.
    KvFileDialogRecorder chooser;
    auto dialog = std::make_unique<PickAdjustDialog>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *view = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
    // Kept for order 2, which expects the header's indicator to be unchanged from when the dialog
    // opened.
    const Qt::SortOrder startOrder = view->horizontalHeader()->sortIndicatorOrder();
    // The last step names the button clicked after the checks, so it is taken off before the other
    // steps run.
    const QString last = steps.takeLast();
    for (const QString &step : qAsConst(steps)) {
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        // The argument is everything after the first colon, so a custom text may hold spaces or
        // further colons.
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("add")) {
            chooser.setAnswer(m_cases->expand(argument.split(QLatin1Char('|'))));
            QTest::mouseClick(dialog->findChild<QPushButton *>("addButton"), Qt::LeftButton);
        } else if (verb == QLatin1String("select")) {
            selectRows(view, argument.split(QLatin1Char(',')));
            // A selection must enable Delete before Delete is clicked.
            QCOMPARE(dialog->findChild<QPushButton *>("deleteButton")->isEnabled(), true);
        } else if (verb == QLatin1String("delete") || verb == QLatin1String("clear")) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(verb + QStringLiteral("Button")),
                              Qt::LeftButton);
        } else if (verb == QLatin1String("sort")) {
            clickHeader(view);
        } else if (verb == QLatin1String("custom")) {
            dialog->findChild<QLineEdit *>("customizedStr")->setText(argument);
        } else if (verb == QLatin1String("reopen")) {
            // OK stores the current values and the new dialog must read them back. The view
            // pointer is refreshed because the old dialog is destroyed on this line.
            QTest::mouseClick(dialog->findChild<QPushButton *>("okButton"), Qt::LeftButton);
            dialog = std::make_unique<PickAdjustDialog>();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            view = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
        }
    }

    QCOMPARE(rowTexts(view), m_cases->expand(list));
    // The settings mirror the table, with one calibration name per row, red rows included.
    QCOMPARE(dialog->settings().cfbNames, m_cases->expand(list));
    QCOMPARE(dialog->settings().calNames.size(), list.size());
    QCOMPARE(redRows(view), red);
    // Delete, Clear and OK enabled, as "d1c1o0".
    QCOMPARE(KvDialogTable::buttons(dialog.get(), {"deleteButton", "clearButton", "okButton"}),
             buttons);
    if (!output.isNull())
        QCOMPARE(dialog->findChild<QLineEdit *>("outputFBName")->text(), m_cases->expand(output));
    QCOMPARE(dialog->findChild<QLineEdit *>("total")->text(), QString::number(list.size()));
    // Order 2 compares with the starting indicator; any other non-negative value is compared as a
    // Qt::SortOrder, 0 ascending and 1 descending.
    if (order == 2)
        QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), startOrder);
    else if (order >= 0)
        QCOMPARE(int(view->horizontalHeader()->sortIndicatorOrder()), order);

    QTest::mouseClick(dialog->findChild<QPushButton *>(last + QStringLiteral("Button")),
                      Qt::LeftButton);
    // Both OK and Cancel must hide the dialog.
    QVERIFY(!dialog->isVisible());
    // A missing row reads as an invalid value, an empty text as a valid one.
    QCOMPARE(m_cases->stored(NamesField).toString(), m_cases->expand(namesAfter));
    QCOMPARE(m_cases->stored(NamesField).isValid(), !namesAfter.isNull());
    QCOMPARE(m_cases->stored(CustomField).toString(), customAfter);
    QCOMPARE(m_cases->stored(CustomField).isValid(), !customAfter.isNull());
}

void TestPickAdjustDialog::form()
{
    QVERIFY(m_cases->open(QStringLiteral("Form")));
    PickAdjustDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("PickAdjustDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pick Adjust"));
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CFB Files"));
    QCOMPARE(view->horizontalHeader()->toolTip(), QStringLiteral("Sort Files"));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->textElideMode(), Qt::ElideLeft);
    QCOMPARE(view->verticalHeader()->defaultSectionSize(), 25);
    QVERIFY(dialog.findChild<QPushButton *>("okButton")->isDefault());
    QVERIFY(dialog.findChild<QLineEdit *>("outputFBName")->isReadOnly());
    QVERIFY(dialog.findChild<QLineEdit *>("total")->isReadOnly());
    QVERIFY(!dialog.findChild<QLineEdit *>("customizedStr")->isReadOnly());
}

void TestPickAdjustDialog::okHandsTheJobOver()
{
    QVERIFY(m_cases->open(QStringLiteral("Ok")));
    const QString segy = m_cases->filePath(QStringLiteral("shot.sgy"));
    KvShotGather gather;
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    cfb.pickPol = 1;
    // The single pick record is for trace 3, placed 2 after the gather's own arrival there, with
    // sample rate 4000 and pick polarity 1.
    cfb.records = {{3, qint16(gather.arrival(3) + 2), 0, 0, 0}};
    QVERIFY(gather.segy().write(segy) && cfb.write(segy + QStringLiteral(".cfb")));
    QFile index(segy + QStringLiteral(".index"));
    // The gather's index is written next to the SEG-Y file, and the write must put down at least
    // one byte.
    QVERIFY(index.open(QIODevice::WriteOnly) && index.write(gather.index()) > 0);
    index.close();
    KvFileDialogRecorder chooser;
    chooser.setAnswer({segy + QStringLiteral(".cfb")});
    PickAdjustDialog dialog;
    QTest::mouseClick(dialog.findChild<QPushButton *>("addButton"), Qt::LeftButton);
    // No job exists before OK, because cleanup() empties the task list between tests.
    QCOMPARE(KvTaskManager::instance().taskList().size(), 0);
    QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);

    const QList<KvAbstractJob *> tasks = KvTaskManager::instance().taskList();
    QCOMPARE(tasks.size(), 1);
    KvAbstractJob *job = tasks.first();
    // The task name is built from the first .cfb path followed by " ...".
    QCOMPARE(job->taskName(), "PickAdjust: " + segy + ".cfb ...");
    QTRY_COMPARE_WITH_TIMEOUT(job->status(), KvAbstractJob::Finished, 30000);
    // The finished job writes a .cal file of 16 + 84 = 100 bytes.
    QCOMPARE(QFileInfo(segy + QStringLiteral(".cal")).size(), qint64(16 + 84));
}

KV_TEST_MAIN(TestPickAdjustDialog)
#include "TestPickAdjustDialog.moc"
