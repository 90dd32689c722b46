/*
 * Drives the HeaderAudit dialog through one data-driven table of user steps. After each step it
 * checks that the table's rows and the settings' list still agree. Before the closing OK or Cancel
 * it checks the buttons, the limit controls and the sort state. The project's stored fields are
 * seeded before the dialog opens and read back after it closes, and a closing OK must leave
 * exactly one job in the task manager, holding its own copy of the options. Separate tests check
 * the form's fixed layout and the static helper that adds a file suffix.
 */
#include "HeaderAuditDialog.h"
#include "HeaderAuditJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The dialog's cases as one table, the stored values read back with plain SQL. Paths are
// written with "@" for the project's data folder ("@\" for that folder spelled with
// backslashes). Steps:
//   add:<path>|<path>  the file chooser's answer to Add
//   select:<row>,...   rows selected in the table, in that order
//   delete, clear      the buttons
//   sort               a click on the table's header
//   uncheck, check     a click on the check box
//   limit:<n>          the spin box set to n
//   ok, cancel         the last step, after the checks of the dialog's state

using namespace KvDialogTable;

namespace {

// The stored fields that cases() seeds and reads back. LimitOnField is only ever read, never
// seeded, so every row starts with the flag absent.
const char *const NamesField = "inputFileNames";
const char *const CountField = "fileNum";
const char *const LimitOnField = "limitMsg";
const char *const LimitField = "limitMsgNum";

// The box checked and the spin box enabled, with its value, as "on1 100".
QString limit(const QWidget *dialog)
{
    // The on/off flag, the spin box's enabled state as 1 or 0, then its value. There is no
    // separator after the flag: a checked box with an enabled spin box at 100 gives "on1 100".
    // This is the form of the table's limit column, which cases() splits at the space.
    return QStringLiteral("%1%2 %3")
        .arg(child<QCheckBox>(dialog, "limitMsg")->isChecked() ? "on" : "off")
        .arg(child<QSpinBox>(dialog, "limitMsgNum")->isEnabled() ? 1 : 0)
        .arg(child<QSpinBox>(dialog, "limitMsgNum")->value());
}

} // namespace

class TestHeaderAuditDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void cases_data();
    void cases();
    void form();
    void suffix_data();
    void suffix();

private:
    std::unique_ptr<KvDialogProject> m_cases;
};

void TestHeaderAuditDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    // One project prefix for every case; each row then opens its own case, named by its data tag,
    // with its own files.
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("HeaderAudit_HeaderAuditDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestHeaderAuditDialog::cleanupTestCase()
{
    m_cases.reset();
}

void TestHeaderAuditDialog::cleanup()
{
    // OK leaves a job in the task manager. Removing the jobs after each row lets the next row's
    // task count see only that row's job.
    KvDialogProject::deleteJobs();
}

void TestHeaderAuditDialog::cases_data()
{
    // Stored before the dialog opens ("" and -1: nothing stored).
    QTest::addColumn<QString>("storedNames");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("storedLimit");
    QTest::addColumn<QStringList>("files"); // made in the data folder, not empty
    QTest::addColumn<QStringList>("steps");
    // The dialog at the end, before its last step.
    QTest::addColumn<QStringList>("list"); // the table's rows, and the list
    // Rows shown in red, by index; in the rows below, a stored path whose file was not made, as
    // @gone.sgy, is the red one.
    QTest::addColumn<QList<int>>("red");
    // Three flags, d for Delete, c for Clear and o for OK, each 1 when that button is enabled.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("limit");
    // The dialog's own sort state: 0 before any header click, 1 after an ascending sort and -1
    // after a descending one, as the rows expect.
    QTest::addColumn<int>("sortState");
    QTest::addColumn<int>("order"); // the sort indicator; -1: as the dialog opened
    // Stored after the last step: list, count, flag, limit; empty: nothing stored.
    QTest::addColumn<QStringList>("after");

    const QStringList abc{"a.sgy", "b.sgy", "c.sgy"};
    const QStringList seven{"1.sgy", "2.sgy", "3.sgy", "4.sgy", "5.sgy", "6.sgy", "7.sgy"};
    const int asc = Qt::AscendingOrder;
    const int desc = Qt::DescendingOrder;
    // With nothing stored and no file, Cancel leaves every field unset, and only the limit's
    // defaults show: checked, enabled, 100.
    QTest::newRow("first use in a project")
        << "" << -1 << -1 << QStringList{} << QStringList{"cancel"} << QStringList{}
        << QList<int>{} << "d0c0o0" << "on1 100" << 0 << -1 << QStringList{};
    // The second add offers A.SGY, which differs from a.sgy only in letter case, and b.sgy; only
    // b.sgy is added. OK stores the list joined with '+', its count 2, the flag 1 and the limit
    // 100.
    QTest::newRow("another letter case refused")
        << "" << -1 << -1 << abc << QStringList{"add:@a.sgy", "add:@A.SGY|@b.sgy", "ok"}
        << QStringList{"@a.sgy", "@b.sgy"} << QList<int>{} << "d0c1o1" << "on1 100" << 0 << -1
        << QStringList{"@a.sgy+@b.sgy", "2", "1", "100"};
    // A path spelled with backslashes is not added, so the list keeps its one row.
    QTest::newRow("backslashes refused")
        << "" << -1 << -1 << abc << QStringList{"add:@a.sgy", "add:@\\a.sgy", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "d0c1o1" << "on1 100" << 0 << -1
        << QStringList{"@a.sgy", "1", "1", "100"};
    // gone.sgy is stored but is not among the files made, so its row is red. Deleting it leaves
    // only a.sgy, and OK can store.
    QTest::newRow("deleting the only red row enables OK")
        << "@a.sgy+@gone.sgy" << 2 << -1 << abc << QStringList{"select:1", "delete", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "d0c1o1" << "on1 100" << 0 << -1
        << QStringList{"@a.sgy", "1", "1", "100"};
    // While the red row stays, OK is disabled. Cancel then writes nothing: the list and count stay
    // as seeded, and the flag and limit stay unset.
    QTest::newRow("a red row disables OK")
        << "@a.sgy+@gone.sgy" << 2 << -1 << abc << QStringList{"cancel"}
        << QStringList{"@a.sgy", "@gone.sgy"} << QList<int>{1} << "d0c1o0" << "on1 100" << 0
        << -1 << QStringList{"@a.sgy+@gone.sgy", "2", "", ""};
    // Both rows are deleted and the dialog is cancelled. The empty table disables Delete, Clear
    // and OK, and the seeded fields are left as they were.
    QTest::newRow("deleting every row disables OK and Clear")
        << "@a.sgy+@b.sgy" << 2 << -1 << abc << QStringList{"select:0,1", "delete", "cancel"}
        << QStringList{} << QList<int>{} << "d0c0o0" << "on1 100" << 0 << -1
        << QStringList{"@a.sgy+@b.sgy", "2", "", ""};
    // Rows 5 and 2 are 6.sgy and 3.sgy, and the expected list has exactly those two gone. A row
    // deleted by its first index first would have taken 7.sgy instead.
    QTest::newRow("rows selected 5, then 2")
        << "@1.sgy+@2.sgy+@3.sgy+@4.sgy+@5.sgy+@6.sgy+@7.sgy" << 7 << -1 << seven
        << QStringList{"select:5,2", "delete", "ok"}
        << QStringList{"@1.sgy", "@2.sgy", "@4.sgy", "@5.sgy", "@7.sgy"} << QList<int>{}
        << "d0c1o1" << "on1 100" << 0 << -1
        << QStringList{"@1.sgy+@2.sgy+@4.sgy+@5.sgy+@7.sgy", "5", "1", "100"};
    // Unchecking disables the spin box without resetting it. The seeded 300 shows as "off0 300"
    // and is stored beside a flag of 0.
    QTest::newRow("unchecked, the spin box keeps and stores its value")
        << "@a.sgy" << 1 << 300 << abc << QStringList{"uncheck", "ok"} << QStringList{"@a.sgy"}
        << QList<int>{} << "d0c1o1" << "off0 300" << 0 << -1
        << QStringList{"@a.sgy", "1", "0", "300"};
    QTest::newRow("checked again")
        << "@a.sgy" << 1 << 300 << abc << QStringList{"uncheck", "limit:700", "check", "ok"}
        << QStringList{"@a.sgy"} << QList<int>{} << "d0c1o1" << "on1 700" << 0 << -1
        << QStringList{"@a.sgy", "1", "1", "700"};
    // 0 is the spin box's minimum and is stored as it is.
    QTest::newRow("a limit of 0 accepted")
        << "@a.sgy" << 1 << -1 << abc << QStringList{"limit:0", "ok"} << QStringList{"@a.sgy"}
        << QList<int>{} << "d0c1o1" << "on1 0" << 0 << -1
        << QStringList{"@a.sgy", "1", "1", "0"};
    // The three paths are added out of order. One header click sorts them ascending and sets the
    // sort state to 1.
    QTest::newRow("clicks: ascending")
        << "" << -1 << -1 << abc << QStringList{"add:@c.sgy|@a.sgy|@b.sgy", "sort", "cancel"}
        << QStringList{"@a.sgy", "@b.sgy", "@c.sgy"} << QList<int>{} << "d0c1o1" << "on1 100"
        << 1 << asc << QStringList{};
    // A second click sorts descending and leaves the state at -1.
    QTest::newRow("clicks: ascending, descending")
        << "" << -1 << -1 << abc
        << QStringList{"add:@c.sgy|@a.sgy|@b.sgy", "sort", "sort", "cancel"}
        << QStringList{"@c.sgy", "@b.sgy", "@a.sgy"} << QList<int>{} << "d0c1o1" << "on1 100"
        << -1 << desc << QStringList{};
    // A third click returns to ascending. The expected rows put B.sgy before a.sgy, capitals
    // first, and OK stores that order.
    QTest::newRow("clicks: ascending, descending, ascending, upper case first")
        << "" << -1 << -1 << QStringList{"a.sgy", "B.sgy", "c.sgy"}
        << QStringList{"add:@c.sgy|@a.sgy|@B.sgy", "sort", "sort", "sort", "ok"}
        << QStringList{"@B.sgy", "@a.sgy", "@c.sgy"} << QList<int>{} << "d0c1o1" << "on1 100"
        << 1 << asc << QStringList{"@B.sgy+@a.sgy+@c.sgy", "3", "1", "100"};
    // A path added after a sort goes to the end of both the table and the list, while the header
    // indicator still shows ascending.
    QTest::newRow("added after an ascending sort: the table in the list's order")
        << "" << -1 << -1 << abc << QStringList{"add:@c.sgy|@b.sgy", "sort", "add:@a.sgy", "ok"}
        << QStringList{"@b.sgy", "@c.sgy", "@a.sgy"} << QList<int>{} << "d0c1o1" << "on1 100"
        << 1 << asc << QStringList{"@b.sgy+@c.sgy+@a.sgy", "3", "1", "100"};
    // The next click sorts all three paths, the added one included, and the stored list follows
    // that order.
    QTest::newRow("then a click sorts the whole list descending")
        << "" << -1 << -1 << abc
        << QStringList{"add:@c.sgy|@b.sgy", "sort", "add:@a.sgy", "sort", "ok"}
        << QStringList{"@c.sgy", "@b.sgy", "@a.sgy"} << QList<int>{} << "d0c1o1" << "on1 100"
        << -1 << desc << QStringList{"@c.sgy+@b.sgy+@a.sgy", "3", "1", "100"};
    // Clicks on an empty table leave the sort state at 0 and the indicator where it started.
    QTest::newRow("a click on an empty list")
        << "" << -1 << -1 << QStringList{} << QStringList{"sort", "sort", "cancel"}
        << QStringList{} << QList<int>{} << "d0c0o0" << "on1 100" << 0 << -1 << QStringList{};
    // OK replaces the seeded count of 5 with the list's size.
    QTest::newRow("a stored count follows the list")
        << "@a.sgy" << 5 << -1 << abc << QStringList{"ok"} << QStringList{"@a.sgy"}
        << QList<int>{} << "d0c1o1" << "on1 100" << 0 << -1
        << QStringList{"@a.sgy", "1", "1", "100"};
    // A count is seeded without a list: the dialog shows no rows, and Cancel leaves the seeded 3
    // in store.
    QTest::newRow("a stored count without a list")
        << "" << 3 << -1 << abc << QStringList{"cancel"} << QStringList{} << QList<int>{}
        << "d0c0o0" << "on1 100" << 0 << -1 << QStringList{"", "3", "", ""};
    // Clear empties the table. A limit changed before Cancel is not stored: the seeded 200 remains
    // and the flag stays unset.
    QTest::newRow("clear, then cancel, stores nothing")
        << "@a.sgy+@b.sgy" << 2 << 200 << abc << QStringList{"clear", "limit:900", "cancel"}
        << QStringList{} << QList<int>{} << "d0c0o0" << "on1 900" << 0 << -1
        << QStringList{"@a.sgy+@b.sgy", "2", "", "200"};
}

void TestHeaderAuditDialog::cases()
{
    QFETCH(QString, storedNames);
    QFETCH(int, storedCount);
    QFETCH(int, storedLimit);
    QFETCH(QStringList, files);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, list);
    QFETCH(QList<int>, red);
    QFETCH(QString, buttons);
    QFETCH(QString, limit);
    QFETCH(int, sortState);
    QFETCH(int, order);
    QFETCH(QStringList, after);

    // Opens a fresh case named by the row's tag, with the row's files made in its data folder.
    QVERIFY(m_cases->open(QString::fromLatin1(QTest::currentDataTag()), files));
    // Only the fields a row gives are seeded; an empty name or a -1 leaves the field absent.
    if (!storedNames.isEmpty())
        QVERIFY(m_cases->store(NamesField, m_cases->expand(storedNames)));
    if (storedCount >= 0)
        QVERIFY(m_cases->store(CountField, storedCount));
    if (storedLimit >= 0)
        QVERIFY(m_cases->store(LimitField, storedLimit));

    // The recorder answers the dialog's file chooser with the paths set below. It keeps each
    // call's caption, folder and filter for the checks that follow.
    KvFileDialogRecorder chooser;
    HeaderAuditDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = child<QTableView>(&dialog, "tableView");
    // Kept so that a row with order -1 can require the indicator to be where it was when the
    // dialog opened.
    const Qt::SortOrder startOrder = view->horizontalHeader()->sortIndicatorOrder();
    // The closing OK or Cancel is held back until the dialog's state has been checked.
    const QString last = steps.takeLast();
    for (const QString &step : qAsConst(steps)) {
        // A step such as "select:5,2" splits into the verb "select" and the argument "5,2"; a step
        // without a colon gets an empty argument.
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("add")) {
            // The answer is set before the click, so Add receives these paths already expanded to
            // the data folder.
            chooser.setAnswer(m_cases->expand(argument.split(QLatin1Char('|'))));
            QTest::mouseClick(child<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
            QCOMPARE(chooser.last().caption, QStringLiteral("Open(multiSelect)"));
            QCOMPARE(chooser.last().directory, m_cases->dataPath());
            QCOMPARE(chooser.last().filter,
                     QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
        } else if (verb == QLatin1String("select")) {
            // Rows are selected in the order given, and any selection must enable Delete.
            selectRows(view, argument.split(QLatin1Char(',')));
            QVERIFY(child<QPushButton>(&dialog, "deleteButton")->isEnabled());
        } else if (verb == QLatin1String("delete") || verb == QLatin1String("clear")) {
            // The button's object name is the verb with "Button" added, as "deleteButton".
            QTest::mouseClick(child<QPushButton>(&dialog, qPrintable(verb + "Button")),
                              Qt::LeftButton);
        } else if (verb == QLatin1String("sort")) {
            // The view sorts the model it has: no new model is made.
            const QAbstractItemModel *model = view->model();
            clickHeader(view);
            QCOMPARE(view->model(), model);
        } else if (verb == QLatin1String("uncheck") || verb == QLatin1String("check")) {
            // check and uncheck make the same click; the rows place them so that each one flips
            // the box to its named state.
            QTest::mouseClick(child<QCheckBox>(&dialog, "limitMsg"), Qt::LeftButton);
        } else if (verb == QLatin1String("limit")) {
            child<QSpinBox>(&dialog, "limitMsgNum")->setValue(argument.toInt());
        }
        // Row i of the table and entry i of the list stay the same path.
        QCOMPARE(rowTexts(view), dialog.settings().inputFileNames);
    }

    QCOMPARE(rowTexts(view), m_cases->expand(list));
    QCOMPARE(dialog.settings().inputFileNames, m_cases->expand(list));
    // The count follows the list whatever was stored, and the line edit shows the same number.
    QCOMPARE(dialog.settings().fileNum, list.size());
    QCOMPARE(child<QLineEdit>(&dialog, "totalFiles")->text(), QString::number(list.size()));
    QCOMPARE(redRows(view), red);
    // Delete, Clear and OK enabled, as "d1c1o0".
    QCOMPARE(KvDialogTable::buttons(&dialog, {"deleteButton", "clearButton", "okButton"}),
             buttons);
    QCOMPARE(::limit(&dialog), limit);
    // The spin box's value reaches the settings even while the box is unchecked.
    QCOMPARE(dialog.settings().limitMsgNum, limit.section(' ', 1).toInt());
    QCOMPARE(dialog.sortState(), sortState);
    // An order of -1 means no click has moved the indicator from where it started.
    QCOMPARE(int(view->horizontalHeader()->sortIndicatorOrder()),
             order < 0 ? int(startOrder) : order);

    // OK or Cancel, named like the other buttons; either one must hide the dialog.
    QTest::mouseClick(child<QPushButton>(&dialog, qPrintable(last + "Button")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    const char *const fields[] = {NamesField, CountField, LimitOnField, LimitField};
    for (int i = 0; i < 4; ++i) {
        // after.value(i) gives an empty string past the end of the list, so an empty "after" means
        // no field may be stored.
        const QString expected = m_cases->expand(after.value(i));
        // A field is stored exactly when the row expects a value for it.
        QCOMPARE(m_cases->stored(fields[i]).isValid(), !expected.isEmpty());
        if (!expected.isEmpty())
            QCOMPARE(m_cases->stored(fields[i]).toString(), expected);
    }
    const QList<KvAbstractJob *> tasks = KvTaskManager::instance().taskList();
    // Only OK starts a job, and only one; cleanup() removes it before the next row.
    QCOMPARE(tasks.size(), last == QLatin1String("ok") ? 1 : 0);
    if (!tasks.isEmpty()) {
        // The job's own copy of the options.
        const auto *job = qobject_cast<HeaderAuditJob *>(tasks.first());
        QVERIFY(job);
        QCOMPARE(job->settings().inputFileNames, m_cases->expand(list));
        QCOMPARE(job->settings().fileNum, list.size());
        QCOMPARE(job->settings().limitMsg, limit.startsWith(QLatin1String("on")));
        QCOMPARE(job->settings().limitMsgNum, limit.section(' ', 1).toInt());
        // The task is named by the first path in the list.
        QCOMPARE(job->taskName(), QStringLiteral("HeaderAudit: ") + m_cases->expand(list.first()));
    }
}

// Checks the fixed form: its size, a single stretched column, rows selected whole and never
// edited, and sorting on. It also checks the spin box's range and step, and that Add, not OK, is
// the default button.
void TestHeaderAuditDialog::form()
{
    QVERIFY(m_cases->open(QStringLiteral("Form")));
    HeaderAuditDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("HeaderAuditDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Header Audit"));
    QCOMPARE(dialog.size(), QSize(496, 420));
    auto *view = child<QTableView>(&dialog, "tableView");
    QCOMPARE(view->model()->columnCount(), 1);
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("SEGY Files"));
    QCOMPARE(view->horizontalHeader()->toolTip(), QStringLiteral("Sort the list"));
    QCOMPARE(view->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(view->isSortingEnabled());
    QCOMPARE(view->minimumHeight(), 200);
    QVERIFY(child<QPushButton>(&dialog, "addButton")->isDefault());
    QVERIFY(!child<QPushButton>(&dialog, "okButton")->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, "addButton")->maximumSize(), QSize(61, 23));
    QCOMPARE(child<QLineEdit>(&dialog, "totalFiles")->maximumWidth(), 51);
    auto *spin = child<QSpinBox>(&dialog, "limitMsgNum");
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 10000);
    QCOMPARE(spin->singleStep(), 100);
    QCOMPARE(child<QCheckBox>(&dialog, "limitMsg")->text(),
             QStringLiteral("Limit the number of error messages output:"));
    QCOMPARE(child<QWidget>(&dialog, "label_9")->styleSheet(),
             QStringLiteral("color: rgb(180, 0, 0);"));
    // Tab moves from OK to Cancel.
    QCOMPARE(child<QPushButton>(&dialog, "okButton")->nextInFocusChain(),
             child<QPushButton>(&dialog, "cancelButton"));
}

// A name that ends in a lower-case suffix in any letter case is kept. A capital suffix is appended
// even to a name that already ends in it. A name shorter than the suffix just gets it appended.
void TestHeaderAuditDialog::suffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("result");
    QTest::newRow("appended") << "line" << ".sgy" << "line.sgy";
    QTest::newRow("there") << "line.sgy" << ".sgy" << "line.sgy";
    QTest::newRow("there in capitals") << "LINE.SGY" << ".sgy" << "LINE.SGY";
    QTest::newRow("a capital suffix is always appended") << "line.SGY" << ".SGY"
                                                          << "line.SGY.SGY";
    QTest::newRow("shorter than the suffix") << "gy" << ".sgy" << "gy.sgy";
}

// withSuffix is static, so it is called without a dialog.
void TestHeaderAuditDialog::suffix()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, result);
    QCOMPARE(HeaderAuditDialog::withSuffix(name, suffix), result);
}

KV_TEST_MAIN(TestHeaderAuditDialog)
#include "TestHeaderAuditDialog.moc"
