/*
 * Runs SeisImportDialog headless under Qt Test, with each case in a fresh project named after the
 * test function and its data tag. Each case adds input files through a recorded file chooser, then
 * checks widget states, the derived output names and the settings stored when OK is clicked.
 * initTestCase builds the one KvDialogProject for the whole run. newProject must come before
 * openDialog, because it creates the chooser recorder that openDialog feeds its answers through.
 * cleanup deletes queued jobs and drops the chooser after every case, so no task or leftover
 * answer carries into the next. Message box requests are captured by KvMessageBoxRecorder and read
 * back.
 */
#include "KvContinuityJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "SeisImportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "KvTestRegistry.h"

// The conversion's dialog headless, in a project of its own for each case, with its stored
// values read back by plain SQL. Paths in the tables start with "@" for the data folder.

using KvDialogTable::child;
using KvDialogTable::redRows;

namespace {

// Delete, Clear and OK enabled, as "d1c1o0".
QString buttons(const QWidget *dialog)
{
    // The order of the names here sets the order of the letter pairs, so every expected string in
    // the tests depends on it.
    return KvDialogTable::buttons(dialog, {"deleteButton", "clearButton", "okButton"});
}

// A real mouse click on the named child button, so the dialog's click handlers run as they would
// for a user; child looks the button up by object name.
void click(const QWidget *dialog, const char *button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots in declaration order, feeding each _data slot's rows to the test
// of the same name and calling cleanup after every row.
class TestSeisImportDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void opening();
    void offsets_data();
    void offsets();
    void customString_data();
    void customString();
    void rateAndPrecision();
    void resetThenOkStoresNoLimit();
    void clearAndResetEmptyTheCustomString_data();
    void clearAndResetEmptyTheCustomString();
    void redRowKeepsOkDisabled();
    void okStoresAndHandsTheJobOver();

private:
    //! A new project named after the test, with \a files (not empty) in its folder.
    void newProject(const QStringList &files = {});
    // path gives the absolute path of a file in the current project's folder, and expand turns a
    // leading "@" into that folder.
    QString path(const QString &name) const { return m_cases->filePath(name); }
    QString expand(const QString &text) const { return m_cases->expand(text); }
    //! A shown and active dialog, with \a inputs added through the chooser.
    std::unique_ptr<SeisImportDialog> openDialog(const QStringList &inputs = {});

    // Created once for the whole run and reopened under a new name by each case.
    std::unique_ptr<KvDialogProject> m_cases;
    // Made fresh by newProject and dropped in cleanup, so each case starts with no canned answer.
    std::unique_ptr<KvFileDialogRecorder> m_chooser;
};

// The prefix given here is the same one that begins the setting names read back by the SQL in
// okStoresAndHandsTheJobOver.
void TestSeisImportDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("SeisImport_SeisImportDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestSeisImportDialog::cleanupTestCase()
{
    m_cases.reset();
}

// Emptying the task list here lets offsets and okStoresAndHandsTheJobOver expect zero tasks before
// they click OK.
void TestSeisImportDialog::cleanup()
{
    KvDialogProject::deleteJobs();
    m_chooser.reset();
}

void TestSeisImportDialog::newProject(const QStringList &files)
{
    // For the "0/50" row of offsets, the project is named "offsets 0/50".
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char(' ') + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(m_cases->open(name, files));
    m_chooser = std::make_unique<KvFileDialogRecorder>();
}

// Returns nullptr if the window is never exposed, and callers fail on QVERIFY(dialog). The window
// is made active so that the focusWidget checks in the tests hold. Each input gets one chooser
// answer and one Add click, so {"@a.sgy", "@gone.sgy"} adds two rows.
std::unique_ptr<SeisImportDialog> TestSeisImportDialog::openDialog(const QStringList &inputs)
{
    auto dialog = std::make_unique<SeisImportDialog>();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    for (const QString &input : inputs) {
        m_chooser->setAnswer({expand(input)});
        click(dialog.get(), "addButton");
    }
    return dialog;
}

// A fresh project with no inputs: all three buttons are off, focus is on Add, the offsets are 0 to
// 3500 in steps of 100 with a ceiling of 100000, and the job count is "0".
void TestSeisImportDialog::opening()
{
    newProject();
    const std::unique_ptr<SeisImportDialog> dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("SeisImportDialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Segy to YDF"));
    auto *view = child<QTableView>(dialog.get(), "segyTableView");
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("SEGY Files"));
    QCOMPARE(view->horizontalHeader()->toolTip(), QStringLiteral("Sort the list"));
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d0c0o0"));
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(dialog.get(), "addButton"));
    QCOMPARE(child<QSpinBox>(dialog.get(), "minOffset")->value(), 0);
    QCOMPARE(child<QSpinBox>(dialog.get(), "maxOffset")->value(), 3500);
    QCOMPARE(child<QSpinBox>(dialog.get(), "maxOffset")->maximum(), 100000);
    QCOMPARE(child<QSpinBox>(dialog.get(), "maxOffset")->singleStep(), 100);
    QCOMPARE(child<QComboBox>(dialog.get(), "samRate")->count(), 4);
    QCOMPARE(child<QComboBox>(dialog.get(), "samRate")->itemText(3), QStringLiteral("1 ms"));
    QCOMPARE(child<QComboBox>(dialog.get(), "ydCode")->itemText(1), QStringLiteral("2-byte"));
    QVERIFY(child<QLineEdit>(dialog.get(), "firstYDFName")->isReadOnly());
    QVERIFY(child<QLineEdit>(dialog.get(), "firstYDFName")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(dialog.get(), "totalJobCard")->text(), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>(dialog.get(), "defaultSetting")->toolTip(),
             QStringLiteral("default setting"));
    // The focus on Add takes the default over while the dialog is shown.
    const SeisImportDialog unshown;
    QVERIFY(child<QPushButton>(&unshown, "okButton")->isDefault());
}

// The rows walk the rule in the error text that the maximum must exceed the minimum by more than
// 50. So 0/50 and 100/120 fail while 0/51 passes, 0/0 passes as no limit, and min above max turns
// both boxes pink. When the maximum is 0, the "_o" part drops out of the name, as in 0/0 and
// 100/0.
void TestSeisImportDialog::offsets_data()
{
    QTest::addColumn<int>("minOffset");
    QTest::addColumn<int>("maxOffset");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("name");

    QTest::newRow("0/0") << 0 << 0 << "white" << true << "@line.sgy_8ms_1byte.ydf";
    QTest::newRow("0/50") << 0 << 50 << "white" << false << "@line.sgy_o0-50_8ms_1byte.ydf";
    QTest::newRow("0/51") << 0 << 51 << "white" << true << "@line.sgy_o0-51_8ms_1byte.ydf";
    QTest::newRow("100/120") << 100 << 120 << "white" << false
                             << "@line.sgy_o100-120_8ms_1byte.ydf";
    QTest::newRow("0/30") << 0 << 30 << "white" << false << "@line.sgy_o0-30_8ms_1byte.ydf";
    QTest::newRow("200/100") << 200 << 100 << "pink" << false
                             << "@line.sgy_o200-100_8ms_1byte.ydf";
    QTest::newRow("100/0") << 100 << 0 << "pink" << false << "@line.sgy_8ms_1byte.ydf";
}

// Both spin boxes restyle and the name is rebuilt as soon as the values are set. On OK, a passing
// row hides the dialog and stores both offsets. A failing row raises exactly one critical box,
// leaves the dialog open with focus on the minimum and both values unchanged, and stores nothing.
void TestSeisImportDialog::offsets()
{
    QFETCH(int, minOffset);
    QFETCH(int, maxOffset);
    QFETCH(QString, colour);
    QFETCH(bool, passes);
    newProject({QStringLiteral("line.sgy")});
    const std::unique_ptr<SeisImportDialog> dialog = openDialog({QStringLiteral("@line.sgy")});
    QVERIFY(dialog);
    auto *minBox = child<QSpinBox>(dialog.get(), "minOffset");
    auto *maxBox = child<QSpinBox>(dialog.get(), "maxOffset");
    minBox->setValue(minOffset);
    maxBox->setValue(maxOffset);
    const QString sheet = QStringLiteral("background-color: ") + colour;
    QCOMPARE(minBox->styleSheet(), sheet);
    QCOMPARE(maxBox->styleSheet(), sheet);
    QFETCH(QString, name);
    QCOMPARE(child<QLineEdit>(dialog.get(), "firstYDFName")->text(), expand(name));
    // settings() carries the whole list of output names, which here has one entry because one
    // input was added.
    QCOMPARE(dialog->settings().ydfNames, QStringList{expand(name)});

    KvMessageBoxRecorder boxes;
    click(dialog.get(), "okButton");
    if (passes) {
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_cases->stored(QStringLiteral("minOffset")).toInt(), minOffset);
        QCOMPARE(m_cases->stored(QStringLiteral("maxOffset")).toInt(), maxOffset);
        return;
    }
    QCOMPARE(boxes.requests().size(), 1);
    const KvMessageBox::Request box = boxes.last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Segy to YDF"));
    QCOMPARE(box.text, QStringLiteral("Error: the \"Maximum Offset\" must be larger than"
                                      " \"Minimum Offset\" by more than 50 m!"));
    QCOMPARE(box.buttonTexts, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.parent, dialog.get());
    QVERIFY(dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), minBox);
    QCOMPARE(minBox->value(), minOffset);
    QCOMPARE(maxBox->value(), maxOffset);
    // A fresh project holds no stored maxOffset, so an invalid value shows that the failed OK
    // wrote nothing.
    QVERIFY(!m_cases->stored(QStringLiteral("maxOffset")).isValid());
    // A rejected OK also queues no conversion task.
    QCOMPARE(KvTaskManager::instance().taskList().size(), 0);
}

// Blanks alone add no suffix to the name, while "a b" adds "_ab" with its space dropped.
void TestSeisImportDialog::customString_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks only") << "   " << "@line.sgy_o0-3500_8ms_1byte.ydf";
    QTest::newRow("a b") << "a b" << "@line.sgy_o0-3500_8ms_1byte_ab.ydf";
}

// Typed with key events, so the dialog reacts as it would to a user's typing.
void TestSeisImportDialog::customString()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    newProject({QStringLiteral("line.sgy")});
    const std::unique_ptr<SeisImportDialog> dialog = openDialog({QStringLiteral("@line.sgy")});
    QVERIFY(dialog);
    QTest::keyClicks(child<QLineEdit>(dialog.get(), "customizedStr"), typed);
    QCOMPARE(dialog->settings().customizedStr, typed);
    QCOMPARE(child<QLineEdit>(dialog.get(), "firstYDFName")->text(), expand(name));
    click(dialog.get(), "okButton");
    // Stored as typed, blanks included.
    QCOMPARE(m_cases->stored(QStringLiteral("customizedStr")).toString(), typed);
}

// samRate index 3 reads "1 ms" and ydCode index 1 reads "2-byte" (as opening checks), which give
// "_1ms_2byte" in the name.
void TestSeisImportDialog::rateAndPrecision()
{
    newProject({QStringLiteral("line.sgy")});
    const std::unique_ptr<SeisImportDialog> dialog = openDialog({QStringLiteral("@line.sgy")});
    QVERIFY(dialog);
    child<QComboBox>(dialog.get(), "samRate")->setCurrentIndex(3);
    child<QComboBox>(dialog.get(), "ydCode")->setCurrentIndex(1);
    QCOMPARE(dialog->settings().samRateIndex, 3);
    QCOMPARE(dialog->settings().ydCodeIndex, 1);
    QCOMPARE(child<QLineEdit>(dialog.get(), "firstYDFName")->text(),
             expand(QStringLiteral("@line.sgy_o0-3500_1ms_2byte.ydf")));
}

// Values stored before opening are loaded into the widgets. Reset then puts back the defaults,
// including a maximum offset of 0 rather than the 3500 of a fresh project, and empties the list.
// After b.sgy is added, OK stores the reset values over all five earlier ones.
void TestSeisImportDialog::resetThenOkStoresNoLimit()
{
    newProject({QStringLiteral("a.sgy"), QStringLiteral("b.sgy")});
    QVERIFY(m_cases->store("minOffset", 100));
    QVERIFY(m_cases->store("maxOffset", 2000));
    QVERIFY(m_cases->store("samRateIndex", 2));
    QVERIFY(m_cases->store("setEncryption", true));
    // A single input is stored as a plain path; several are joined with "+", as
    // okStoresAndHandsTheJobOver shows.
    QVERIFY(m_cases->store("segyNames", expand("@a.sgy")));
    const std::unique_ptr<SeisImportDialog> dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(child<QSpinBox>(dialog.get(), "minOffset")->value(), 100);
    QCOMPARE(child<QComboBox>(dialog.get(), "samRate")->currentIndex(), 2);
    QVERIFY(child<QCheckBox>(dialog.get(), "setEncryption")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog.get(), "firstYDFName")->text(),
             expand(QStringLiteral("@a.sgy_o100-2000_2ms_1byte.ydf")));

    click(dialog.get(), "defaultSetting");
    // Reset empties the input list, so Delete, Clear and OK all turn off.
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d0c0o0"));
    QCOMPARE(child<QSpinBox>(dialog.get(), "maxOffset")->value(), 0);
    QVERIFY(!child<QCheckBox>(dialog.get(), "setEncryption")->isChecked());
    // Nothing is stored before OK.
    QCOMPARE(m_cases->stored(QStringLiteral("maxOffset")).toInt(), 2000);

    m_chooser->setAnswer({expand("@b.sgy")});
    click(dialog.get(), "addButton");
    // With the maximum at 0 after Reset, the name carries no "_o" offset part.
    QCOMPARE(child<QLineEdit>(dialog.get(), "firstYDFName")->text(),
             expand(QStringLiteral("@b.sgy_8ms_1byte.ydf")));
    click(dialog.get(), "okButton");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_cases->stored(QStringLiteral("minOffset")).toInt(), 0);
    QCOMPARE(m_cases->stored(QStringLiteral("maxOffset")).toInt(), 0);
    QCOMPARE(m_cases->stored(QStringLiteral("samRateIndex")).toInt(), 0);
    QCOMPARE(m_cases->stored(QStringLiteral("setEncryption")).toBool(), false);
    QCOMPARE(m_cases->stored(QStringLiteral("segyNames")).toString(), expand("@b.sgy"));
}

void TestSeisImportDialog::clearAndResetEmptyTheCustomString_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Clear") << "clearButton";
    QTest::newRow("Reset") << "defaultSetting";
}

// Both buttons must empty the custom string and the input list, reset the job count to "0" and
// move focus back to Add.
void TestSeisImportDialog::clearAndResetEmptyTheCustomString()
{
    QFETCH(QString, button);
    newProject({QStringLiteral("a.sgy")});
    QVERIFY(m_cases->store("customizedStr", "v2"));
    const std::unique_ptr<SeisImportDialog> dialog = openDialog({QStringLiteral("@a.sgy")});
    QVERIFY(dialog);
    QCOMPARE(child<QLineEdit>(dialog.get(), "customizedStr")->text(), QStringLiteral("v2"));
    // Focus is moved away first, so the last check shows that the click moves focus to Add rather
    // than leaving it there.
    child<QSpinBox>(dialog.get(), "minOffset")->setFocus();
    // No row is selected, so Delete is off while Clear and OK are on.
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d0c1o1"));

    click(dialog.get(), button.toLatin1().constData());
    QVERIFY(dialog->settings().customizedStr.isEmpty());
    QVERIFY(child<QLineEdit>(dialog.get(), "customizedStr")->text().isEmpty());
    QVERIFY(dialog->settings().segyNames.isEmpty());
    QVERIFY(child<QLineEdit>(dialog.get(), "firstYDFName")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(dialog.get(), "totalJobCard")->text(), QStringLiteral("0"));
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d0c0o0"));
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(dialog.get(), "addButton"));
}

// Row indices count from 0. gone.sgy is row 1 and is red, and OK stays off while any red row
// remains, although the job count of "3" still counts it.
void TestSeisImportDialog::redRowKeepsOkDisabled()
{
    newProject({QStringLiteral("a.sgy"), QStringLiteral("c.sgy")});
    // Created as a zero-byte file before the dialog is opened.
    QFile empty(path(QStringLiteral("b.sgy")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const std::unique_ptr<SeisImportDialog> dialog = openDialog(
        {QStringLiteral("@a.sgy"), QStringLiteral("@gone.sgy"), QStringLiteral("@c.sgy")});
    QVERIFY(dialog);
    auto *view = child<QTableView>(dialog.get(), "segyTableView");
    QCOMPARE(redRows(view), QList<int>{1});
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d0c1o0"));
    QCOMPARE(child<QLineEdit>(dialog.get(), "totalJobCard")->text(), QStringLiteral("3"));

    // An empty file is as red as a missing one.
    m_chooser->setAnswer({path(QStringLiteral("b.sgy"))});
    click(dialog.get(), "addButton");
    // b.sgy is added as the fourth row, so it is row 3.
    QCOMPARE(redRows(view), (QList<int>{1, 3}));

    KvDialogTable::selectRows(view, {QStringLiteral("1")});
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d1c1o0"));
    click(dialog.get(), "deleteButton");
    // Deleting row 1 moves b.sgy up from row 3 to row 2.
    QCOMPARE(redRows(view), QList<int>{2});
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d0c1o0"));
    KvDialogTable::selectRows(view, {QStringLiteral("2")});
    click(dialog.get(), "deleteButton");
    QCOMPARE(redRows(view), QList<int>{});
    // With no red rows left, OK turns on.
    QCOMPARE(buttons(dialog.get()), QStringLiteral("d0c1o1"));
    // The stored list holds absolute paths in table order.
    QCOMPARE(dialog->settings().segyNames,
             (QStringList{path(QStringLiteral("a.sgy")), path(QStringLiteral("c.sgy"))}));
    QCOMPARE(child<QLineEdit>(dialog.get(), "firstYDFName")->text(),
             expand(QStringLiteral("@a.sgy_o0-3500_8ms_1byte.ydf")));

    // The grab is saved as a test artifact, and a failed save fails the test.
    const QString picture = KvQuillonTestSupport::artifact(QStringLiteral("seisimport_dialog.png"));
    QVERIFY(dialog->grab().save(picture));
}

// Every setting is changed before OK, which must queue exactly one job named after the first
// output name, list it in the task monitor and write nine settings rows.
void TestSeisImportDialog::okStoresAndHandsTheJobOver()
{
    newProject({QStringLiteral("line7.sgy"), QStringLiteral("line8.sgy")});
    const std::unique_ptr<SeisImportDialog> dialog =
        openDialog({QStringLiteral("@line7.sgy"), QStringLiteral("@line8.sgy")});
    QVERIFY(dialog);
    child<QSpinBox>(dialog.get(), "minOffset")->setValue(500);
    child<QSpinBox>(dialog.get(), "maxOffset")->setValue(2500);
    child<QComboBox>(dialog.get(), "samRate")->setCurrentIndex(1);
    child<QComboBox>(dialog.get(), "ydCode")->setCurrentIndex(1);
    child<QLineEdit>(dialog.get(), "customizedStr")->setText(QStringLiteral("x y"));
    child<QCheckBox>(dialog.get(), "setEncryption")->setChecked(true);
    child<QCheckBox>(dialog.get(), "checkHeaderFully")->setChecked(true);
    KvTaskMonitor *monitor = KvTaskMonitor::instance();
    QCOMPARE(KvTaskManager::instance().taskList().size(), 0);
    click(dialog.get(), "okButton");
    QVERIFY(!dialog->isVisible());

    // samRate index 1 gives "4ms", ydCode index 1 gives "2byte", and "x y" becomes "_xy".
    const QString first = expand(QStringLiteral("@line7.sgy_o500-2500_4ms_2byte_xy.ydf"));
    const QList<KvAbstractJob *> tasks = KvTaskManager::instance().taskList();
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first()->taskName(), QStringLiteral("SeisImport: ") + first
                                            + QStringLiteral(" ..."));
    auto *list = monitor->findChild<QTreeView *>();
    // QTRY polls until the row appears or a timeout passes, since the monitor's model may update
    // only after events are processed.
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QTRY_COMPARE(list->model()->index(0, 0).data().toString(),
                 QStringLiteral("SeisImport: ") + first + QStringLiteral(" ..."));

    // Ordered by name, so the expected list below is alphabetical. outFullLength is stored as 0
    // although the test never touches it.
    const QVector<QVariantList> rows = m_cases->database().rows(
        QStringLiteral("select name, value from project_settings where user_id = 1 and"
                       " project_id = ? and name like 'SeisImport_%' order by name"),
        {m_cases->project().id()});
    QStringList values;
    for (const QVariantList &row : rows)
        values << row.at(0).toString() + QLatin1Char('=') + row.at(1).toString();
    const QString prefix = QStringLiteral("SeisImport_SeisImportDialog_");
    QCOMPARE(values, (QStringList{prefix + "checkHeaderFully=1",
                                  prefix + "customizedStr=x y",
                                  prefix + "maxOffset=2500",
                                  prefix + "minOffset=500",
                                  prefix + "outFullLength=0",
                                  prefix + "samRateIndex=1",
                                  prefix + "segyNames=" + path("line7.sgy") + "+"
                                      + path("line8.sgy"),
                                  prefix + "setEncryption=1",
                                  prefix + "ydCodeIndex=1"}));
    delete monitor;
}

KV_TEST_MAIN(TestSeisImportDialog)
#include "TestSeisImportDialog.moc"
