/*
 * Drives the pick table dialog as a user would, by typing or choosing an FB file name, setting the
 * fast step and pressing OK or Cancel. It checks the field colours, the OK button, the settings
 * and what gets stored. Each test opens its own stored case, named after its function and data
 * row, and gets a fresh message box recorder, so stored values and warnings from one test never
 * reach the next. OK is pressed through okAndCloseTable, whose returned table items show which
 * file contents the dialog actually read.
 */
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFbFile.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvShotTableScript.h"
#include "PickTableDialog.h"
#include "PickTableSettings.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

using KvDialogTable::child;

namespace {

// Builds a file with one record per given FFID, in order, leaving every other record field at its
// default.
KvFbFile fileOf(const QVector<qint32> &ffids)
{
    KvFbFile file;
    for (qint32 ffid : ffids) {
        KvFbRecord record;
        record.ffid = ffid;
        file.records.append(record);
    }
    return file;
}

// The combo items of the table that OK opens, or "none" when no table was shown; the table
// is closed as the user closes it.
QString okAndCloseTable(PickTableDialog &dialog)
{
    return KvShotTableScript::itemsOfTableShownBy("fbTableDialog", [&dialog] { dialog.accept(); });
}

} // namespace

// Every test here builds its own PickTableDialog after init has opened the stored case, so the
// dialog starts from that case's stored values.
class TestPickTableDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void form();
    void field_data();
    void field();
    void storedFastStep_data();
    void storedFastStep();
    void chooser();
    void readsOnlyANewName();
    void failedReadThenOk();
    void incompleteFile();
    void storedWheneverTheTableReturns();
    void picture();

private:
    // Paths of files the tests write into the case, which the dialog is then pointed at.
    QString path(const QString &name) const { return m_cases->filePath(name); }
    QString stored(const char *field) const;

    // The stored-settings case the dialog reads at construction and writes back to; created once,
    // reopened per test by init.
    std::unique_ptr<KvDialogProject> m_cases;
    // Recreated in init and dropped in cleanup, so requests() and last() only ever hold the
    // current test's message boxes.
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

void TestPickTableDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("PickTable_PickTableDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestPickTableDialog::cleanupTestCase()
{
    m_cases.reset();
}

void TestPickTableDialog::init()
{
    // The case name joins function and data tag, e.g. "field" + "emptied", so each data row also
    // gets its own stored values.
    QVERIFY(m_cases->open(QString::fromLatin1(QTest::currentTestFunction())
                          + QString::fromLatin1(QTest::currentDataTag())));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestPickTableDialog::cleanup()
{
    m_boxes.reset();
}

QString TestPickTableDialog::stored(const char *field) const
{
    const QVariant value = m_cases->stored(QLatin1String(field));
    // Returns "-" for a field with no stored value, so tests can check absence with a plain string
    // compare.
    return value.isNull() ? QStringLiteral("-") : value.toString();
}

void TestPickTableDialog::form()
{
    PickTableDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("PickTableDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pick Table"));
    // The exact size is checked, so any change to the form's layout size shows up here.
    QCOMPARE(dialog.size(), QSize(481, 135));
    const auto *step = child<QSpinBox>(&dialog, "fastStep");
    // Spin box range 1 to 100, single step 5, starting at 10; storedFastStep relies on this range
    // for its clamping.
    QCOMPARE(QVector<int>({step->minimum(), step->maximum(), step->singleStep(), step->value()}),
             QVector<int>({1, 100, 5, 10}));
    // No stored name: OK disabled, the field not yet pink.
    QVERIFY(!child<QPushButton>(&dialog, "okButton")->isEnabled());
    // Only an edit colours the field, so with no stored name the style sheet is still empty.
    QVERIFY(child<QLineEdit>(&dialog, "fbName")->styleSheet().isEmpty());
    // Without a stored file the settings hold polarity 1 and the spin box's fast step.
    QCOMPARE(dialog.settings().polarity, 1);
    QCOMPARE(dialog.settings().fastStep, 10);
}

void TestPickTableDialog::field_data()
{
    // Each row types a name and expects the field's background sheet, its text colour and whether
    // OK is enabled.
    QTest::addColumn<QString>("typed"); // "@" is the data folder
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QColor>("text");   // invalid: not checked
    QTest::addColumn<bool>("ok");

    // Only a readable file with at least one record enables OK and keeps black text.
    QTest::newRow("a file with records") << "@a.cal" << "background-color: white"
                                         << QColor(Qt::black) << true;
    // An existing but empty file and a missing file both keep the white background but turn the
    // text red and disable OK.
    QTest::newRow("an empty file") << "@empty.fb" << "background-color: white"
                                   << QColor(Qt::red) << false;
    QTest::newRow("no such file") << "@none.fit" << "background-color: white" << QColor(Qt::red)
                                  << false;
    // Emptying the field turns it pink; the text colour is left unchecked through an invalid
    // QColor.
    QTest::newRow("emptied") << "" << "background-color: pink" << QColor() << false;
}

void TestPickTableDialog::field()
{
    QFETCH(QString, typed);
    QFETCH(QString, sheet);
    QFETCH(QColor, text);
    QFETCH(bool, ok);

    // Both the file with one record and the zero-byte file are written before the dialog exists,
    // so every row finds them in place.
    QVERIFY(fileOf({1}).write(path(QStringLiteral("a.cal"))));
    QFile empty(path(QStringLiteral("empty.fb")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    PickTableDialog dialog;
    auto *field = child<QLineEdit>(&dialog, "fbName");
    // Setting "x" first makes the next setText a real change even in the "emptied" row, where the
    // typed text is empty.
    field->setText(QStringLiteral("x"));
    // "@a.cal" becomes the data folder path plus "/a.cal".
    field->setText(QString(typed).replace(QLatin1Char('@'), m_cases->dataPath() + '/'));
    // The settings follow the field's text on each edit, not only on OK.
    QCOMPARE(dialog.settings().fbName, field->text());
    QCOMPARE(field->styleSheet(), sheet);
    if (text.isValid())
        QCOMPARE(field->palette().color(QPalette::Text), text);
    QCOMPARE(child<QPushButton>(&dialog, "okButton")->isEnabled(), ok);
}

void TestPickTableDialog::storedFastStep_data()
{
    QTest::addColumn<int>("storedStep");
    QTest::addColumn<int>("used");

    // A stored step outside 1..100 is clamped to the spin box range, and the settings take the
    // clamped value.
    QTest::newRow("0 shows as 1") << 0 << 1;
    QTest::newRow("500 shows as 100") << 500 << 100;
    QTest::newRow("35") << 35 << 35;
}

void TestPickTableDialog::storedFastStep()
{
    QFETCH(int, storedStep);
    QFETCH(int, used);

    QVERIFY(m_cases->store(QStringLiteral("fastStep"), storedStep));
    PickTableDialog dialog;
    QCOMPARE(child<QSpinBox>(&dialog, "fastStep")->value(), used);
    QCOMPARE(dialog.settings().fastStep, used);
}

void TestPickTableDialog::chooser()
{
    const QString chosen = path(QStringLiteral("chosen.cal"));
    QVERIFY(fileOf({1}).write(chosen));
    KvFileDialogRecorder files;
    // The first click gets the chosen path; the second gets an empty answer, as when the user
    // cancels the file dialog.
    files.queueAnswers({{chosen}, {}});
    PickTableDialog dialog;
    child<QPushButton>(&dialog, "openButton")->click();
    QCOMPARE(files.last().caption, QStringLiteral("Open"));
    // The file dialog opens in the case's data folder.
    QCOMPARE(files.last().directory, m_cases->dataPath());
    QCOMPARE(files.last().filter, QStringLiteral("FB files (*.cal *.fb *.fit)"));
    QCOMPARE(child<QLineEdit>(&dialog, "fbName")->text(), chosen);
    // A chosen file that has records enables OK, as typing its name would.
    QVERIFY(child<QPushButton>(&dialog, "okButton")->isEnabled());
    child<QPushButton>(&dialog, "openButton")->click();
    // The cancelled second choice leaves the name from the first choice in place.
    QCOMPARE(dialog.settings().fbName, chosen);
}

void TestPickTableDialog::readsOnlyANewName()
{
    const QString a = path(QStringLiteral("a.fb"));
    const QString b = path(QStringLiteral("b.cal"));
    // A holds FFIDs 1, 1, 2, so the table lists two shots, "1 > 1" and "2 > 2", and shotNum
    // becomes 2.
    QVERIFY(fileOf({1, 1, 2}).write(a));
    QVERIFY(fileOf({8}).write(b));
    PickTableDialog dialog;
    auto *field = child<QLineEdit>(&dialog, "fbName");
    field->setText(a);
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 1|2 > 2"));
    QCOMPARE(dialog.settings().shotNum, 2);
    // A changed on disk: the same name is not read again.
    QVERIFY(fileOf({3}).write(a));
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 1|2 > 2"));
    field->setText(b);
    // Each item reads "<shot number> > <FFID>"; B's only shot is FFID 8.
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 8"));
    field->setText(a);
    // Going back to A after B counts as a new name, so A is read again and shows its rewritten
    // FFID 3.
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 3"));
    // Edited away from A and back between two OKs: A is not read again.
    QVERIFY(fileOf({4}).write(a));
    field->setText(b);
    field->setText(a);
    // What decides a reread is the name used at the last OK, not edits in between, so A's FFID 4
    // is never read.
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 3"));
    // None of these reads raised a message box.
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestPickTableDialog::failedReadThenOk()
{
    const QString a = path(QStringLiteral("a.fb"));
    QVERIFY(fileOf({1, 2}).write(a));
    PickTableDialog dialog;
    auto *field = child<QLineEdit>(&dialog, "fbName");
    field->setText(a);
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 1|2 > 2"));
    // A folder of that name cannot be read.
    field->setText(m_cases->dataPath());
    // extractShotIndex fails on the folder and reports it in a warning box titled with the
    // dialog's title.
    QVERIFY(!dialog.extractShotIndex());
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Pick Table"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("Error: fail to open the FB file!"));
    QVERIFY(fileOf({6}).write(a));
    field->setText(a);
    // After the failed read, A counts as a new name again, so its rewritten FFID 6 is read.
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 6"));
}

void TestPickTableDialog::incompleteFile()
{
    const QString name = path(QStringLiteral("short.cal"));
    // 999 whole records of 100 per shot, under a header that claims 1000 and followed by 40 stray
    // bytes.
    KvFbFile file = KvFbFile::regular(999, 100);
    file.fbNum = 1000;
    file.polarity = 0;
    file.minOff = 5;
    file.maxOff = 2500;
    file.trailing = QByteArray(40, '\x11');
    QVERIFY(file.write(name));
    PickTableDialog dialog;
    child<QLineEdit>(&dialog, "fbName")->setText(name);
    // 999 records at 100 a shot make 10 shots, the last holding 99, so the joined items contain 9
    // separators.
    QCOMPARE(okAndCloseTable(dialog).count(QLatin1Char('|')), 9);
    // The file still opens, with exactly one warning that it is incomplete.
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().title + '|' + m_boxes->last().text,
             QStringLiteral("Pick Table|Warning: the FB file is incomplete!"));
    const PickTableSettings &s = dialog.settings();
    // fbNum is the 999 whole records read, not the header's 1000; polarity and offsets come from
    // the header.
    QCOMPARE(QVector<int>({s.fbNum, s.shotNum, s.polarity, s.minOff, s.maxOff}),
             QVector<int>({999, 10, 0, 5, 2500}));
}

void TestPickTableDialog::storedWheneverTheTableReturns()
{
    const QString a = path(QStringLiteral("a.fb"));
    QVERIFY(fileOf({1, 2}).write(a));
    {
        PickTableDialog dialog;
        child<QLineEdit>(&dialog, "fbName")->setText(a);
        child<QSpinBox>(&dialog, "fastStep")->setValue(25);
        // Cancel stores nothing, neither the name nor the step.
        dialog.reject();
    }
    QCOMPARE(stored("fbName"), QStringLiteral("-"));
    QCOMPARE(stored("fastStep"), QStringLiteral("-"));
    {
        PickTableDialog dialog;
        child<QLineEdit>(&dialog, "fbName")->setText(a);
        child<QSpinBox>(&dialog, "fastStep")->setValue(25);
        QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 1|2 > 2"));
        // Closing the table after OK stores the name and the fast step.
        QCOMPARE(stored("fbName"), a);
        QCOMPARE(stored("fastStep"), QStringLiteral("25"));
        child<QSpinBox>(&dialog, "fastStep")->setValue(40);
        // A second OK stores again, so the step 40 replaces 25.
        QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 1|2 > 2"));
        QCOMPARE(stored("fastStep"), QStringLiteral("40"));
        child<QSpinBox>(&dialog, "fastStep")->setValue(45);
        // The later Cancel keeps 40 stored, not 45.
        dialog.reject();
    }
    QCOMPARE(stored("fastStep"), QStringLiteral("40"));
    PickTableDialog again;
    // A new dialog starts from the stored name, and because that file has records OK is enabled at
    // once.
    QCOMPARE(child<QLineEdit>(&again, "fbName")->text(), a);
    QVERIFY(child<QPushButton>(&again, "okButton")->isEnabled());
}

void TestPickTableDialog::picture()
{
    const QString a = path(QStringLiteral("line.cal"));
    QVERIFY(fileOf({1, 2}).write(a));
    // Storing the name first makes the dialog open with its field already filled for the picture.
    QVERIFY(m_cases->store(QStringLiteral("fbName"), a));
    PickTableDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Saves a picture of the shown dialog as a test artifact.
    QVERIFY(dialog.grab().save(KvQuillonTestSupport::artifact(QStringLiteral("PickTableDialog.png"))));
}

KV_TEST_MAIN(TestPickTableDialog)
#include "TestPickTableDialog.moc"
