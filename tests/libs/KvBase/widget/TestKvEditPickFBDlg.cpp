/*
 * Tests the pick first-break dialog, which keeps its two names in QSettings instead of the project
 * database. initTestCase gives the application an organisation and name, so QSettings() has a
 * fixed store, and creates three empty files. init clears the settings so every test starts with
 * no keys. cleanup closes any project the browse test opened. Tests fill the two fields, press
 * buttons by object name and check the result, the captured warnings and the settings keys.
 */
#include "KvEditPickFBDlg.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvProjectManager.h"

#include "WidgetFixtures.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvEditPickFBDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void existingFilesAreAcceptedAndRemembered();
    void refusals_data();
    void refusals();
    void cancelStoresNothing();
    void browsingStartsInTheDataFolder();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QLineEdit *field(KvEditPickFBDlg &dialog, const char *name)
    {
        return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    static void press(KvEditPickFBDlg &dialog, const char *name)
    {
        dialog.findChild<QPushButton *>(QString::fromLatin1(name))->click();
    }

    QTemporaryDir m_dir;
};

void TestKvEditPickFBDlg::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    // The files stay empty; the dialog only asks that they exist.
    for (const char *name : {"line1.cal", "line1.sgy", "notes.txt"}) {
        QFile file(path(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestKvEditPickFBDlg::init()
{
    // Every test starts with no stored names.
    QSettings().clear();
}

void TestKvEditPickFBDlg::cleanup()
{
    KvProjectManager::instance().closeProject();
}

void TestKvEditPickFBDlg::form()
{
    QSettings settings;
    // Names are read from settings as stored, so the trailing blank on the SEG-Y name survives.
    settings.setValue(QStringLiteral("PickFirstBreakFile"), QStringLiteral("/d/a.cal"));
    settings.setValue(QStringLiteral("PickSegyFile"), QStringLiteral("/d/a.sgy "));
    KvEditPickFBDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("KvEditPickFBDlg"));
    QCOMPARE(dialog.size(), QSize(400, 105));
    QCOMPARE(dialog.firstBreakFile(), QStringLiteral("/d/a.cal"));
    QCOMPARE(dialog.segyFile(), QStringLiteral("/d/a.sgy "));
    // Follows the focus chain for six steps from the first-break field.
    QCOMPARE(tabOrder(field(dialog, "txtFBFile"), 6),
             QStringList({"txtFBFile", "txtSegyFile", "btnOk", "btnCancel", "btnFBSelect",
                          "btnSegySelect"}));
}

void TestKvEditPickFBDlg::existingFilesAreAcceptedAndRemembered()
{
    KvMessageBoxRecorder boxes;
    {
        KvEditPickFBDlg dialog;
        // Any two existing files will do: only the browse filter asks for ".cal".
        field(dialog, "txtFBFile")->setText(path("notes.txt"));
        field(dialog, "txtSegyFile")->setText(path("line1.sgy"));
        press(dialog, "btnOk");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(boxes.requests().isEmpty());
    QSettings settings;
    // Accepting stores both full paths, which the next dialog shows.
    QCOMPARE(settings.value(QStringLiteral("PickFirstBreakFile")).toString(), path("notes.txt"));
    QCOMPARE(settings.value(QStringLiteral("PickSegyFile")).toString(), path("line1.sgy"));
    KvEditPickFBDlg next;
    QCOMPARE(next.firstBreakFile(), path("notes.txt"));
    QCOMPARE(next.segyFile(), path("line1.sgy"));
}

void TestKvEditPickFBDlg::refusals_data()
{
    QTest::addColumn<QString>("firstBreak");
    QTest::addColumn<QString>("segy");
    QTest::newRow("no first-break name") << "" << "line1.sgy";
    QTest::newRow("no SEG-Y name") << "line1.cal" << "";
    QTest::newRow("missing first-break file") << "line2.cal" << "line1.sgy";
    QTest::newRow("missing SEG-Y file") << "line1.cal" << "line2.sgy";
    // A trailing blank is refused here, since this dialog does not trim the names.
    QTest::newRow("trailing blank") << "line1.cal " << "line1.sgy";
}

void TestKvEditPickFBDlg::refusals()
{
    QFETCH(QString, firstBreak);
    QFETCH(QString, segy);
    KvMessageBoxRecorder boxes;
    KvEditPickFBDlg dialog;
    // Empty names stay empty instead of becoming the folder path.
    field(dialog, "txtFBFile")->setText(firstBreak.isEmpty() ? firstBreak : path(firstBreak));
    field(dialog, "txtSegyFile")->setText(segy.isEmpty() ? segy : path(segy));
    dialog.show();
    press(dialog, "btnOk");

    QCOMPARE(boxes.requests().size(), 1);
    const KvMessageBox::Request box = boxes.last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text, QStringLiteral("Invalid fileName !"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::Ok);
    QCOMPARE(box.parent, &dialog);
    QVERIFY(dialog.isVisible());
    // A refusal writes no settings keys.
    QVERIFY(QSettings().allKeys().isEmpty());
}

void TestKvEditPickFBDlg::cancelStoresNothing()
{
    KvEditPickFBDlg dialog;
    field(dialog, "txtFBFile")->setText(path("line1.cal"));
    field(dialog, "txtSegyFile")->setText(path("line1.sgy"));
    press(dialog, "btnCancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(QSettings().allKeys().isEmpty());
}

void TestKvEditPickFBDlg::browsingStartsInTheDataFolder()
{
    // Opens a project with the temporary folder as its data path so browsing starts there; cleanup
    // closes it.
    KvProjectDefine project;
    project.id = 7;
    project.user_id = 1;
    project.name = QStringLiteral("pick");
    project.data_path = m_dir.path();
    KvProjectManager::instance().openProject(project);
    KvEditPickFBDlg dialog;
    field(dialog, "txtSegyFile")->setText(QStringLiteral("kept.sgy"));
    KvFileDialogRecorder files;
    files.queueAnswers({{path("line1.cal")}, {}});
    press(dialog, "btnFBSelect");
    press(dialog, "btnSegySelect");

    QCOMPARE(files.requests().size(), 2);
    const KvFileDialog::Request first = files.requests().at(0);
    QCOMPARE(first.kind, KvFileDialog::OpenFile);
    QCOMPARE(first.caption, QStringLiteral("Select FirstBreak file."));
    // Unlike the fit dialog, the first-break filter lists only ".cal".
    QCOMPARE(first.filter, QStringLiteral("FB files (*.cal)"));
    QCOMPARE(first.directory, m_dir.path());
    QCOMPARE(first.parent, &dialog);
    const KvFileDialog::Request second = files.requests().at(1);
    QCOMPARE(second.caption, QStringLiteral("Select Segy file."));
    QCOMPARE(second.filter, QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    QCOMPARE(dialog.firstBreakFile(), path("line1.cal"));
    QCOMPARE(dialog.segyFile(), QStringLiteral("kept.sgy"));
}

KV_TEST_MAIN(TestKvEditPickFBDlg)
#include "TestKvEditPickFBDlg.moc"
