/*
 * Drives StationExtractDialog through a KvDialogProject to check what it reads from and writes
 * back to the project's stored values. The table cases store some starting values, play scripted
 * user steps and check the table, the button states, the settings and what is stored after accept
 * or reject. The other tests check the form's look, the invokable deleteRepeatList slot,
 * ensureSuffix and the job that OK starts. m_cases is made once per run, and each test opens its
 * own named case in it.
 */
#include "KvContinuityJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "StationExtractDialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The dialog's cases as one table. Paths are written with "@" for the project's data
// folder. Steps: add:<path>|<path> (the chooser's answer to Add), select:<row>,... (rows
// selected in that order), delete, clear, sort (a click on the header), text (the check box
// clicked), ok or cancel last.

namespace {

// These keys must match those the dialog stores under, because each case reads its results back
// through them.
const char *const NumField = "fileNum";
const char *const NamesField = "inputFileNames";
const char *const TextField = "geoToText";

// Returns "-" for a role with no brush, so that a cell with no colour compares as text beside
// "#rrggbb" names.
QString color(const QModelIndex &index, int role)
{
    const QBrush brush = index.data(role).value<QBrush>();
    return brush.style() == Qt::NoBrush ? QStringLiteral("-") : brush.color().name();
}

} // namespace

class TestStationExtractDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void cases_data();
    void cases();
    void rowsAndForm();
    void deleteRepeatList();
    void ensureSuffix_data();
    void ensureSuffix();
    void okHandsTheJobOver();

private:
    std::unique_ptr<KvDialogProject> m_cases;
};

void TestStationExtractDialog::initTestCase()
{
    // The base library is started before the project that every test opens.
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(
        QStringLiteral("StationExtract_StationExtractDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestStationExtractDialog::cleanupTestCase()
{
    m_cases.reset();
}

void TestStationExtractDialog::cleanup()
{
    // QtTest calls this after every test function and after every data row of cases.
    KvDialogProject::deleteJobs();
}

void TestStationExtractDialog::cases_data()
{
    // A null QString skips storing. An empty one would store an empty list.
    QTest::addColumn<QString>("storedNames"); // null: no value stored
    QTest::addColumn<int>("storedNum");       // -1: none stored
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");    // the table at the end
    QTest::addColumn<QString>("total");
    // One digit each for Delete, Clear and OK, 1 when enabled, so "d0c1o1" means Delete off and
    // the other two on.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("namesAfter"); // null: no value stored
    QTest::addColumn<QString>("numAfter");
    QTest::addColumn<QString>("textAfter");  // as the database holds a bool

    const QString none;
    QTest::newRow("nothing stored")
        << none << -1 << QStringList{"cancel"} << QStringList{} << "0" << "d0c0o0" << none
        << none << none;
    // Five is stored but only two names: the dialog shows and later stores 2, the count of its
    // rows.
    QTest::newRow("the count follows the stored list")
        << "@a.sgy+@b.sgy" << 5 << QStringList{"ok"} << QStringList{"@a.sgy", "@b.sgy"} << "2"
        << "d0c1o1" << "@a.sgy+@b.sgy" << "2" << "0";
    // @A.SGY differs from @a.sgy only by case and is not added, while @b.sgy from the same answer
    // is. The "text" step turns the check box on, so "1" is stored.
    QTest::newRow("another letter case is refused")
        << none << -1 << QStringList{"add:@a.sgy", "add:@A.SGY|@b.sgy", "text", "ok"}
        << QStringList{"@a.sgy", "@b.sgy"} << "2" << "d0c1o1" << "@a.sgy+@b.sgy" << "2"
        << "1";
    // Rows 3 and 0 are selected in that order, removing @d.sgy and @a.sgy.
    QTest::newRow("rows selected in any order are deleted")
        << "@a.sgy+@b.sgy+@c.sgy+@d.sgy" << 4 << QStringList{"select:3,0", "delete", "ok"}
        << QStringList{"@b.sgy", "@c.sgy"} << "2" << "d0c1o1" << "@b.sgy+@c.sgy" << "2"
        << "0";
    // The third click sorts ascending again, and OK stores the list in the order it is shown.
    QTest::newRow("three clicks: ascending, reversed, ascending")
        << "@c.sgy+@A.sgy+@b.sgy" << 3 << QStringList{"sort", "sort", "sort", "ok"}
        << QStringList{"@A.sgy", "@b.sgy", "@c.sgy"} << "3" << "d0c1o1"
        << "@A.sgy+@b.sgy+@c.sgy" << "3" << "0";
    // Cancel leaves the stored list as it was, even though the view shows it reversed.
    QTest::newRow("two clicks reverse")
        << "@c.sgy+@A.sgy+@b.sgy" << 3 << QStringList{"sort", "sort", "cancel"}
        << QStringList{"@c.sgy", "@b.sgy", "@A.sgy"} << "3" << "d0c1o1"
        << "@c.sgy+@A.sgy+@b.sgy" << "3" << none;
    // @gone.sgy is not among the files the case opens with, so OK stays disabled.
    QTest::newRow("a missing file keeps OK off")
        << "@a.sgy+@gone.sgy" << 2 << QStringList{"cancel"} << QStringList{"@a.sgy", "@gone.sgy"}
        << "2" << "d0c1o0" << "@a.sgy+@gone.sgy" << "2" << none;
    // After Clear, OK is disabled, so the final "ok" step ends in reject and the stored values
    // stay as they were.
    QTest::newRow("clear")
        << "@a.sgy" << 1 << QStringList{"clear", "ok"} << QStringList{} << "0" << "d0c0o0"
        << "@a.sgy" << "1" << none;
}

void TestStationExtractDialog::cases()
{
    QFETCH(QString, storedNames);
    QFETCH(int, storedNum);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QFETCH(QString, buttons);
    QFETCH(QString, namesAfter);
    QFETCH(QString, numAfter);
    QFETCH(QString, textAfter);

    // Each row opens its own case, named by the data tag, with the same five file names.
    QVERIFY(m_cases->open(QString::fromLatin1(QTest::currentDataTag()),
                          {"a.sgy", "A.sgy", "b.sgy", "c.sgy", "d.sgy"}));
    // expand replaces the leading "@" with the case's data folder.
    if (!storedNames.isNull())
        QVERIFY(m_cases->store(NamesField, m_cases->expand(storedNames)));
    if (storedNum >= 0)
        QVERIFY(m_cases->store(NumField, storedNum));

    // The recorder answers Add with the names given to setAnswer and keeps each request's caption,
    // filter and directory for the checks below.
    KvFileDialogRecorder chooser;
    auto dialog = std::make_unique<StationExtractDialog>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *view = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
    // The last step (ok or cancel) is held back until the table and buttons have been checked, and
    // then it decides accept or reject.
    const QString last = steps.takeLast();
    for (const QString &step : qAsConst(steps)) {
        if (step.startsWith(QLatin1String("add:"))) {
            chooser.setAnswer(m_cases->expand(step.mid(4).split(QLatin1Char('|'))));
            QTest::mouseClick(dialog->findChild<QPushButton *>("addButton"), Qt::LeftButton);
            QCOMPARE(chooser.last().caption, QStringLiteral("Geometry from SEGY"));
            QCOMPARE(chooser.last().filter,
                     QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
            QCOMPARE(chooser.last().directory, m_cases->dataPath());
        } else if (step.startsWith(QLatin1String("select:"))) {
            // The selection is cleared first so that only the listed rows, selected in the listed
            // order, are selected.
            view->clearSelection();
            KvDialogTable::selectRows(view, step.mid(7).split(QLatin1Char(',')));
            QVERIFY(dialog->findChild<QPushButton *>("deleteButton")->isEnabled());
        } else if (step == QLatin1String("sort")) {
            KvDialogTable::clickHeader(view);
        } else if (step == QLatin1String("text")) {
            dialog->findChild<QCheckBox *>("geoToText")->click();
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton *>(step + QStringLiteral("Button")),
                              Qt::LeftButton);
        }
    }
    QCOMPARE(KvDialogTable::rowTexts(view), m_cases->expand(rows));
    QCOMPARE(dialog->findChild<QLineEdit *>("totalFiles")->text(), total);
    // Delete, Clear and OK enabled, as "d1c1o0".
    QCOMPARE(KvDialogTable::buttons(dialog.get(), {"deleteButton", "clearButton", "okButton"}),
             buttons);
    // fileNum follows the table rows, not the stored count, as the stored-count row shows (5
    // stored, 2 rows).
    QCOMPARE(dialog->settings().fileNum, rows.size());
    QStringList geoNames;
    // Each geometry name is its input path with ".geo" appended.
    for (const QString &row : m_cases->expand(rows))
        geoNames << row + QStringLiteral(".geo");
    QCOMPARE(dialog->settings().geoNames, geoNames);

    // accept is called only when OK could actually be clicked, so rows ending in "ok" with OK
    // disabled are rejected.
    if (last == QLatin1String("ok") && dialog->findChild<QPushButton *>("okButton")->isEnabled())
        dialog->accept();
    else
        dialog->reject();
    QCOMPARE(m_cases->stored(NamesField).toString(), m_cases->expand(namesAfter));
    QCOMPARE(m_cases->stored(NumField).toString(), numAfter);
    QCOMPARE(m_cases->stored(TextField).toString(), textAfter);
}

void TestStationExtractDialog::rowsAndForm()
{
    // The third list holds the file that row 2 of the stored names refers to. That row is the only
    // one drawn red, and it keeps OK off.
    QVERIFY(m_cases->open(QStringLiteral("Form"), {"a.sgy", "b.sgy", "c.sgy"}, {"empty.sgy"}));
    QVERIFY(m_cases->store(NamesField,
                           m_cases->expand(QStringLiteral("@a.sgy+@b.sgy+@empty.sgy+@c.sgy"))));
    QVERIFY(m_cases->store(TextField, true));
    StationExtractDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Geometry from SEGY"));
    QCOMPARE(dialog.size(), QSize(496, 450));
    QVERIFY(dialog.findChild<QCheckBox *>("geoToText")->isChecked());
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    QCOMPARE(view->horizontalHeader()->toolTip(), QStringLiteral("Sort the list"));
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("SEGY Files"));
    QStringList backgrounds;
    QStringList foregrounds;
    for (int row = 0; row < 4; ++row) {
        backgrounds << color(view->model()->index(row, 0), Qt::BackgroundRole);
        foregrounds << color(view->model()->index(row, 0), Qt::ForegroundRole);
    }
    // Backgrounds alternate white and light grey by row, starting with white.
    QCOMPARE(backgrounds, (QStringList{"#ffffff", "#f0f0f0", "#ffffff", "#f0f0f0"}));
    QCOMPARE(foregrounds, (QStringList{"-", "-", "#ff0000", "-"}));
    QVERIFY(!dialog.findChild<QPushButton *>("okButton")->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>("okButton")->isDefault());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A screenshot of the shown dialog is saved as a test artifact.
    dialog.grab().save(KvQuillonTestSupport::artifact(QStringLiteral("StationExtractDialog.png")));
}

void TestStationExtractDialog::deleteRepeatList()
{
    QVERIFY(m_cases->open(QStringLiteral("Repeats")));
    StationExtractDialog dialog;
    // Four rows by two columns. The given list holds both cells of rows 0 and 2 and only column 1
    // of row 3.
    QStandardItemModel model(4, 2);
    const QModelIndexList given{model.index(0, 0), model.index(0, 1), model.index(2, 0),
                                model.index(2, 1), model.index(3, 1)};
    QModelIndexList kept;
    // The method is called by name through the meta-object, so it must stay a slot or Q_INVOKABLE
    // with this signature.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "deleteRepeatList", Qt::DirectConnection,
                                      Q_RETURN_ARG(QModelIndexList, kept),
                                      Q_ARG(QModelIndexList, given)));
    // One index is kept per row, the first given for that row: (0,0), (2,0) and (3,1).
    QCOMPARE(kept, (QModelIndexList{model.index(0, 0), model.index(2, 0), model.index(3, 1)}));
}

void TestStationExtractDialog::ensureSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("result");
    QTest::newRow("present") << "line.geo" << ".geo" << "line.geo";
    // The name's case is ignored when it is matched against a lower-case suffix, but the suffix is
    // compared as given, as the last row shows.
    QTest::newRow("upper case present") << "LINE.GEO" << ".geo" << "LINE.GEO";
    QTest::newRow("absent") << "line.sgy" << ".geo" << "line.sgy.geo";
    QTest::newRow("an upper-case suffix never matches") << "line.geo" << ".GEO" << "line.geo.GEO";
}

void TestStationExtractDialog::ensureSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, result);
    QCOMPARE(StationExtractDialog::ensureSuffix(name, suffix), result);
}

void TestStationExtractDialog::okHandsTheJobOver()
{
    // The case holds x.sgy, and its full path is stored as the only input name.
    QVERIFY(m_cases->open(QStringLiteral("Ok"), {"x.sgy"}));
    const QString missing = m_cases->filePath(QStringLiteral("x.sgy"));
    QVERIFY(m_cases->store(NamesField, missing));
    StationExtractDialog dialog;
    // No task exists before the click, so the single task afterwards is the one the OK click
    // created.
    QCOMPARE(KvTaskManager::instance().taskList().size(), 0);
    QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    const QList<KvAbstractJob *> tasks = KvTaskManager::instance().taskList();
    QCOMPARE(tasks.size(), 1);
    KvAbstractJob *job = tasks.first();
    // The task name is "StationExtract: " followed by the input path and " ...".
    QCOMPARE(job->taskName(), "StationExtract: " + missing + " ...");
    // A four-byte file has no trace: a card of no shots, an empty geometry file.
    QTRY_COMPARE_WITH_TIMEOUT(job->status(), KvAbstractJob::Finished, 30000);
    // The dialog has closed as accepted after handing the job to the task manager.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

KV_TEST_MAIN(TestStationExtractDialog)
#include "TestStationExtractDialog.moc"
