/*
 * Exercises the fit first-break dialog against a test project database, a temporary data folder
 * and the shared-memory file claims. initTestCase writes an empty ".fb", a two-record ".cal", a
 * one-record ".fb" and a short ".sgy" into that folder. init opens a fresh database session,
 * reopens the project with its data path set to the folder, and starts shared memory. cleanup
 * undoes these steps in reverse, so every test starts with nothing stored and nothing claimed.
 * Tests set the name fields, press buttons found by object name, and then check the OK button, the
 * options frame, the captured warnings and file dialogs, the stored project values and the claims
 * held in KvSharedMemory.
 */
#include "KvEditFitFBDlg.h"
#include "KvFileLineEdit.h"
#include "KvBaseUtilValues.h"
#include "KvFileDialogRecorder.h"
#include "KvFitDisplayDefineNode.h"
#include "KvMessageBoxRecorder.h"
#include "KvProjectManager.h"
#include "KvSharedMemory.h"
#include "KvTestDatabase.h"
#include "KvUnreadTable.h"

#include "KvFbFile.h"
#include "WidgetFixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

class TestKvEditFitFBDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void startsFromTheStoredChoices();
    void firstBreakNameIsChecked_data();
    void firstBreakNameIsChecked();
    void markedNamesAsDrawn();
    void optionsNeedCalibratedReferences_data();
    void optionsNeedCalibratedReferences();
    void refusalsKeepTheFileFree_data();
    void refusalsKeepTheFileFree();
    void claimedFileIsRefused();
    void acceptedDialogClaimsTheFile();
    void okStoresTrimmedNamesAndTheOptions();
    void cancelStoresNothing();
    void browsingStartsInTheDataFolder();
    void withoutProjectNothingIsStored();
    void optionsShownWithoutTheirDefineAreNotStored_data();
    void optionsShownWithoutTheirDefineAreNotStored();

private:
    QString path(const QString &name) const { return m_files.filePath(name); }
    // Reads a project value straight from the test database for the session's project, without
    // going through the dialog.
    QVariant stored(const QString &name) const;
    // Looks widgets up by object name, so these tests depend on the names the form gives them.
    template <typename T>
    static T *child(KvEditFitFBDlg &dialog, const char *name)
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }
    // click() emits clicked as a user press would, so the dialog's slot runs before press returns.
    static void press(KvEditFitFBDlg &dialog, const char *name)
    {
        child<QPushButton>(dialog, name)->click();
    }

    QTemporaryDir m_files;
    // Recreated in every init, so values stored by one test never reach the next.
    QScopedPointer<KvTestDatabase> m_db;
    // Stays -1 until init opens a session; init fails the test if it is still -1.
    int m_project = -1;
};

namespace {

// Builds a first-break file with one record per pair, all in ffid 100, with channel and trace
// number counting from 1. Each pair supplies sr_t and ref_t. For example, {{3, 4}, {5, 6}} gives
// channel 1 with sr_t 3 and ref_t 4, then channel 2 with sr_t 5 and ref_t 6.
KvFbFile calibrated(const QList<QPair<qint16, qint16>> &references)
{
    KvFbFile file;
    for (int i = 0; i < references.size(); ++i) {
        KvFbRecord record;
        record.ffid = 100;
        record.channel = i + 1;
        record.trace_no = i + 1;
        record.sr_t = references.at(i).first;
        record.ref_t = references.at(i).second;
        file.records << record;
    }
    return file;
}

// Collects the active and inactive text colours as "#rrggbb" plus the style sheet, so one
// comparison covers both colour groups and the background.
QStringList palettes(QLineEdit *edit)
{
    return {edit->palette().color(QPalette::Active, QPalette::Text).name(),
            edit->palette().color(QPalette::Inactive, QPalette::Text).name(),
            edit->styleSheet()};
}

} // namespace

void TestKvEditFitFBDlg::initTestCase()
{
    // A zero-length ".fb" file, for the "empty file" row.
    QFile empty(path(QStringLiteral("zero.fb")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // line1.cal is the first-break file that most tests accept. line1.fb has the same kind of
    // record, but its suffix keeps the options frame off.
    QVERIFY(calibrated({{3, 4}, {5, 6}}).write(path(QStringLiteral("line1.cal"))));
    QVERIFY(calibrated({{3, 4}}).write(path(QStringLiteral("line1.fb"))));
    QFile segy(path(QStringLiteral("line1.sgy")));
    QVERIFY(segy.open(QIODevice::WriteOnly));
    segy.write("segy");
}

void TestKvEditFitFBDlg::init()
{
    // The session must be open before the project is reopened. The project define is copied, given
    // the temporary folder as data_path, and reopened, so browsing starts in m_files.
    m_db.reset(new KvTestDatabase);
    m_project = m_db->openSession(QStringLiteral("edit"));
    QVERIFY(m_project != -1);
    KvProjectDefine project = KvProjectManager::instance().define();
    project.data_path = m_files.path();
    KvProjectManager::instance().closeProject();
    KvProjectManager::instance().openProject(project);
    KvSharedMemory::init();
}

void TestKvEditFitFBDlg::cleanup()
{
    // Shared memory is finished before the session ends, the reverse of init.
    KvSharedMemory::finish();
    KvTestDatabase::endSession();
    m_db.reset();
}

QVariant TestKvEditFitFBDlg::stored(const QString &name) const
{
    return m_db->projectValue(m_project, name);
}

void TestKvEditFitFBDlg::form()
{
    KvEditFitFBDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("KvEditFitFBDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit FirstBreak"));
    // Size, size policy and font size are fixed by the form, not by the layout.
    QCOMPARE(dialog.size(), QSize(540, 189));
    QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog.font().pointSize(), 9);
    // qobject_cast succeeds only if both name fields are KvFileLineEdit, not plain QLineEdit.
    QVERIFY(qobject_cast<KvFileLineEdit *>(child<QLineEdit>(dialog, "txtFBFile")));
    QVERIFY(qobject_cast<KvFileLineEdit *>(child<QLineEdit>(dialog, "txtSegyFile")));
    QCOMPARE(child<QPushButton>(dialog, "btnFBSelect")->minimumSize(), QSize(51, 23));
    QCOMPARE(child<QPushButton>(dialog, "btnFBSelect")->maximumSize(), QSize(51, 23));
    QCOMPARE(child<QPushButton>(dialog, "btnOk")->maximumSize(), QSize(75, 23));
    const QList<QPair<const char *, QString>> texts{
        {"label", "FB file"}, {"label_2", "Segy file"}, {"label_3", "LVL Correctioin"},
        {"label_4", "Flatten-out"}, {"label_5", "Display Model FB Time"}};
    for (const auto &text : texts)
        QCOMPARE(child<QLabel>(dialog, text.first)->text(), text.second);
    QCOMPARE(child<QCheckBox>(dialog, "errorFBSelection")->text(),
             QStringLiteral("Display Error FB Only"));
    QCOMPARE(child<QPushButton>(dialog, "btnSegySelect")->text(), QStringLiteral("<>"));
    // Follows the focus chain for 13 steps from the first-break field and lists each widget's
    // object name.
    QCOMPARE(tabOrder(child<QLineEdit>(dialog, "txtFBFile"), 13),
             QStringList({"txtFBFile", "txtSegyFile", "yesLVL_DelayT", "noLVL_DelayT",
                          "errorFBSelection", "yesFlatten_out", "noFlatten_out",
                          "yesFittingFBTime", "noFittingFBTime", "btnOk", "btnCancel",
                          "btnFBSelect", "btnSegySelect"}));
    // Each pair is exclusive by itself.
    child<QRadioButton>(dialog, "noFlatten_out")->click();
    // Clicking noFlatten_out leaves the LVL pair alone and unchecks only its own partner.
    QVERIFY(child<QRadioButton>(dialog, "yesLVL_DelayT")->isChecked());
    QVERIFY(!child<QRadioButton>(dialog, "yesFlatten_out")->isChecked());
}

void TestKvEditFitFBDlg::startsFromTheStoredChoices()
{
    {
        // Nothing stored: the defaults, and the empty names are not judged.
        KvEditFitFBDlg dialog;
        QVERIFY(dialog.firstBreakFile().isEmpty());
        QVERIFY(child<QPushButton>(dialog, "btnOk")->isEnabled());
        QVERIFY(child<QFrame>(dialog, "parGroup")->isEnabled());
        QVERIFY(child<QLineEdit>(dialog, "txtFBFile")->styleSheet().isEmpty());
        QVERIFY(child<QRadioButton>(dialog, "yesLVL_DelayT")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "yesFlatten_out")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "noFittingFBTime")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "errorFBSelection")->isChecked());
    }
    // Stores both names and a define with every option flipped from its default, so the next
    // dialog has to read all of them.
    QVERIFY(KvBaseUtil::setProjectValue(QStringLiteral("FitFBFile"), path("line1.fb")));
    QVERIFY(KvBaseUtil::setProjectValue(QStringLiteral("FitSegyFile"), path("line1.sgy")));
    KvFitDisplayDefine define;
    define.lvl_delay_time = false;
    define.flatten_out = false;
    define.display_fittingfb_time = true;
    define.errorfb_selection = true;
    QVERIFY(KvFitDisplayDefineNode().setDefine(define));

    KvEditFitFBDlg dialog;
    QCOMPARE(dialog.firstBreakFile(), path("line1.fb"));
    QCOMPARE(dialog.segyFile(), path("line1.sgy"));
    QVERIFY(child<QRadioButton>(dialog, "noLVL_DelayT")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "noFlatten_out")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "yesFittingFBTime")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "errorFBSelection")->isChecked());
    // The stored names ran the checks: a ".fb" file leaves the options off.
    QVERIFY(child<QPushButton>(dialog, "btnOk")->isEnabled());
    QVERIFY(!child<QFrame>(dialog, "parGroup")->isEnabled());
}

void TestKvEditFitFBDlg::firstBreakNameIsChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("sheet");
    // A usable name gives black text on a white sheet. A missing, empty or folder file gives red
    // text on white. An empty or blank-only name gives black text on a pink sheet. Surrounding
    // blanks are still accepted, so the check trims the name.
    QTest::newRow("existing file") << "line1.fb" << true << "#000000"
                                   << "background-color: white";
    QTest::newRow("surrounding blanks") << " line1.fb " << true << "#000000"
                                        << "background-color: white";
    QTest::newRow("empty file") << "zero.fb" << false << "#ff0000" << "background-color: white";
    QTest::newRow("missing file") << "gone.fb" << false << "#ff0000" << "background-color: white";
    QTest::newRow("folder") << "." << false << "#ff0000" << "background-color: white";
    QTest::newRow("empty name") << "" << false << "#000000" << "background-color: pink";
    QTest::newRow("blanks only") << "   " << false << "#000000" << "background-color: pink";
}

void TestKvEditFitFBDlg::firstBreakNameIsChecked()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QString, colour);
    QFETCH(QString, sheet);
    KvEditFitFBDlg dialog;
    auto *edit = child<QLineEdit>(dialog, "txtFBFile");
    // textChanged fires only when the text changes. Setting other text first makes even the empty
    // row rerun the dialog's check.
    edit->setText(QStringLiteral("something else"));
    // The blanks around a name stay around the full path.
    QString text = name;
    // For example, " line1.fb " becomes " <folder>/line1.fb ". Names that trim to empty are set as
    // they are.
    if (!name.trimmed().isEmpty())
        text.replace(name.trimmed(), path(name.trimmed()));
    edit->setText(text);
    QCOMPARE(child<QPushButton>(dialog, "btnOk")->isEnabled(), ok);
    QCOMPARE(palettes(edit), QStringList({colour, colour, sheet}));
    // firstBreakFile returns the field text as typed, blanks included.
    QCOMPARE(dialog.firstBreakFile(), text);
}

void TestKvEditFitFBDlg::markedNamesAsDrawn()
{
    KvEditFitFBDlg dialog;
    // The dialog must be shown and exposed so that grab() renders the field as it is drawn on
    // screen.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = child<QLineEdit>(dialog, "txtFBFile");
    // Counts the pixels of an image that pass a colour test.
    const auto count = [](const QImage &image, auto test) {
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels += test(image.pixelColor(x, y)) ? 1 : 0;
        return pixels;
    };
    const auto pink = [](const QColor &c) { return c == QColor(QStringLiteral("pink")); };
    // A loose threshold, because anti-aliased glyph edges blend the red text with the background.
    const auto red = [](const QColor &c) {
        return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    };

    // Setting text and then clearing it makes the empty text a change, so the check runs.
    edit->setText(QStringLiteral("x"));
    edit->setText(QString());
    const QImage empty = edit->grab().toImage();
    // More than half the pixels are pink, so the sheet colours the whole background.
    QVERIFY(count(empty, pink) > empty.width() * empty.height() / 2);

    edit->setText(path("gone.cal"));
    const QImage missing = edit->grab().toImage();
    // A missing file draws no pink background, only red text (more than 20 pixels).
    QCOMPARE(count(missing, pink), 0);
    QVERIFY(count(missing, red) > 20);

    edit->setText(path("line1.cal"));
    QCOMPARE(count(edit->grab().toImage(), red), 0);
    // The screenshot is saved next to the binaries for a person to look at; nothing compares it.
    const QString artifacts = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(artifacts);
    edit->setText(path("gone.cal"));
    dialog.grab().save(artifacts + QStringLiteral("/KvEditFitFBDlg-missing-file.png"));
}

void TestKvEditFitFBDlg::optionsNeedCalibratedReferences_data()
{
    using References = QList<QPair<qint16, qint16>>;
    QTest::addColumn<QString>("name");
    QTest::addColumn<References>("references");
    QTest::addColumn<bool>("segyExists");
    QTest::addColumn<bool>("available");
    // Five records, each with nonzero sr_t and ref_t.
    const References complete{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    QTest::newRow("calibrated") << "a.cal" << complete << true << true;
    QTest::newRow("upper-case suffix") << "b.CAL" << complete << true << true;
    // Fewer than five records still enable the options if every record present is complete. A
    // sixth zero pair is ignored. A zero in any of the first five, no records at all, a ".fb" or
    // ".fit" suffix, or a missing SEG-Y file keeps the frame off.
    QTest::newRow("fewer than five records") << "c.cal" << References{{1, 2}} << true << true;
    QTest::newRow("only the first five count")
        << "d.cal" << (complete + References{{0, 0}}) << true << true;
    QTest::newRow("first record without sr_t")
        << "e.cal" << (References{{0, 2}} + complete.mid(1)) << true << false;
    QTest::newRow("third record without ref_t")
        << "f.cal" << References{{1, 2}, {3, 4}, {5, 0}, {7, 8}} << true << false;
    QTest::newRow("no records") << "g.cal" << References{} << true << false;
    QTest::newRow("first-break file") << "h.fb" << complete << true << false;
    QTest::newRow("fit file") << "i.fit" << complete << true << false;
    QTest::newRow("no SEG-Y file") << "j.cal" << complete << false << false;
}

void TestKvEditFitFBDlg::optionsNeedCalibratedReferences()
{
    using References = QList<QPair<qint16, qint16>>;
    QFETCH(QString, name);
    QFETCH(References, references);
    QFETCH(bool, segyExists);
    QFETCH(bool, available);
    QTemporaryDir dir;
    // Each row writes its own file into a fresh folder, so rows with the same suffix cannot
    // collide with m_files.
    QVERIFY(calibrated(references).write(dir.filePath(name)));
    KvEditFitFBDlg dialog;
    child<QLineEdit>(dialog, "txtFBFile")->setText(dir.filePath(name));
    // The frame stays off while the SEG-Y field is empty. It can only turn on once the SEG-Y name
    // is set.
    QVERIFY(!child<QFrame>(dialog, "parGroup")->isEnabled());
    child<QLineEdit>(dialog, "txtSegyFile")
        ->setText(segyExists ? path("line1.sgy") : path("gone.sgy"));
    QCOMPARE(child<QFrame>(dialog, "parGroup")->isEnabled(), available);
}

void TestKvEditFitFBDlg::refusalsKeepTheFileFree_data()
{
    QTest::addColumn<QString>("firstBreak");
    QTest::addColumn<QString>("segy");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing first-break file") << "gone.cal" << "line1.sgy"
                                              << "Invalid FB filename!";
    // path("") names the data folder itself. The first-break name is checked before the SEG-Y
    // name, so "both missing" reports the first-break message.
    QTest::newRow("first-break name is a folder") << "" << "line1.sgy" << "Invalid FB filename!";
    QTest::newRow("missing SEG-Y file") << "line1.cal" << "gone.sgy" << "Invalid SEGY filename!";
    QTest::newRow("both missing") << "gone.cal" << "gone.sgy" << "Invalid FB filename!";
}

void TestKvEditFitFBDlg::refusalsKeepTheFileFree()
{
    QFETCH(QString, firstBreak);
    QFETCH(QString, segy);
    QFETCH(QString, message);
    KvMessageBoxRecorder boxes;
    KvEditFitFBDlg dialog;
    const QString name = path(firstBreak);
    child<QLineEdit>(dialog, "txtFBFile")->setText(name);
    child<QLineEdit>(dialog, "txtSegyFile")->setText(path(segy));
    dialog.show();
    // OK is disabled for a name that is no file; the checks still guard a file that goes
    // away after the name was judged.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "accept"));

    // A refusal leaves the dialog open and Rejected, after exactly one warning.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(boxes.requests().size(), 1);
    const KvMessageBox::Request box = boxes.last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::Ok);
    QCOMPARE(box.parent, &dialog);
    // A refused dialog claims no file.
    QVERIFY(KvSharedMemory::instance().stringList().isEmpty());
    // The file is free: a real second look at it claims it.
    QVERIFY(KvSharedMemory::instance().tryLockFile(path("line1.cal")));
    KvSharedMemory::instance().releaseFile(path("line1.cal"));
}

void TestKvEditFitFBDlg::claimedFileIsRefused()
{
    KvMessageBoxRecorder boxes;
    // The test claims line1.cal first, as another view holding it would.
    QVERIFY(KvSharedMemory::instance().tryLockFile(path("line1.cal")));
    KvEditFitFBDlg dialog;
    child<QLineEdit>(dialog, "txtFBFile")->setText(path("line1.cal"));
    child<QLineEdit>(dialog, "txtSegyFile")->setText(path("line1.sgy"));
    dialog.show();
    press(dialog, "btnOk");
    // The first press is refused with one warning. After release the second press is accepted
    // without a new warning.
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("FB file has been opened!"));
    QVERIFY(dialog.isVisible());

    KvSharedMemory::instance().releaseFile(path("line1.cal"));
    press(dialog, "btnOk");
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Gives back the claim the accepted dialog made.
    KvSharedMemory::instance().releaseFile(path("line1.cal"));
}

void TestKvEditFitFBDlg::acceptedDialogClaimsTheFile()
{
    KvMessageBoxRecorder boxes;
    {
        KvEditFitFBDlg dialog;
        child<QLineEdit>(dialog, "txtFBFile")->setText(path("line1.cal"));
        child<QLineEdit>(dialog, "txtSegyFile")->setText(path("line1.sgy"));
        dialog.show();
        press(dialog, "btnOk");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.firstBreakFile(), path("line1.cal"));
        QCOMPARE(dialog.segyFile(), path("line1.sgy"));
    }
    QVERIFY(boxes.requests().isEmpty());
    // The claim outlives the dialog; the edit view gives it back.
    QCOMPARE(KvSharedMemory::instance().stringList().size(), 1);
    // tryLockFile fails while the dialog's claim is held.
    QVERIFY(!KvSharedMemory::instance().tryLockFile(path("line1.cal")));
    KvSharedMemory::instance().releaseFile(path("line1.cal"));
    QVERIFY(KvSharedMemory::instance().stringList().isEmpty());
}

void TestKvEditFitFBDlg::okStoresTrimmedNamesAndTheOptions()
{
    KvMessageBoxRecorder boxes;
    KvEditFitFBDlg dialog;
    // Leading blanks on the first-break name and a trailing blank on the SEG-Y name; both are
    // stored trimmed.
    child<QLineEdit>(dialog, "txtFBFile")->setText(QStringLiteral("  ") + path("line1.cal"));
    child<QLineEdit>(dialog, "txtSegyFile")->setText(path("gone.sgy") + QStringLiteral(" "));
    // The options are off for a missing SEG-Y file; their states are stored all the same.
    child<QRadioButton>(dialog, "noLVL_DelayT")->setChecked(true);
    child<QRadioButton>(dialog, "yesFittingFBTime")->setChecked(true);
    child<QCheckBox>(dialog, "errorFBSelection")->setChecked(true);
    dialog.show();
    press(dialog, "btnOk");

    // Refused by a check, but stored all the same.
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(stored(QStringLiteral("FitFBFile")).toString(), path("line1.cal"));
    QCOMPARE(stored(QStringLiteral("FitSegyFile")).toString(), path("gone.sgy"));
    // defineRow reads row 1 of fitdisplays for this project. lvl_delay_time is 0 from
    // noLVL_DelayT, flatten_out stays 1 from its default, and the other two are 1 as set.
    const QVariantMap row = m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project);
    QCOMPARE(row.value(QStringLiteral("lvl_delay_time")).toInt(), 0);
    QCOMPARE(row.value(QStringLiteral("flatten_out")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("display_fittingfb_time")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("errorfb_selection")).toInt(), 1);
    // The other fields stay as stored.
    QCOMPARE(row.value(QStringLiteral("pick_sensitivity")).toInt(), 16);
    // The caller gets the names as typed.
    QCOMPARE(dialog.firstBreakFile(), QStringLiteral("  ") + path("line1.cal"));

    // A new dialog reads back the trimmed name and the stored option.
    KvEditFitFBDlg next;
    QCOMPARE(next.firstBreakFile(), path("line1.cal"));
    QVERIFY(next.findChild<QRadioButton *>(QStringLiteral("noLVL_DelayT"))->isChecked());
}

void TestKvEditFitFBDlg::cancelStoresNothing()
{
    // Cancel must not emit the manager's define-changed signal.
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::fitDisplayDefineChanged);
    KvEditFitFBDlg dialog;
    child<QLineEdit>(dialog, "txtFBFile")->setText(path("line1.cal"));
    child<QRadioButton>(dialog, "noFlatten_out")->setChecked(true);
    dialog.show();
    press(dialog, "btnCancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!stored(QStringLiteral("FitFBFile")).isValid());
    // The define still equals a default-constructed one, so nothing was written.
    QCOMPARE(KvFitDisplayDefineNode().define(), KvFitDisplayDefine());
    QCOMPARE(changed.count(), 0);
    QVERIFY(KvSharedMemory::instance().stringList().isEmpty());
}

void TestKvEditFitFBDlg::browsingStartsInTheDataFolder()
{
    KvEditFitFBDlg dialog;
    // The first queued answer fills the first-break field. The empty second answer acts as a
    // cancelled browse and leaves "kept.sgy" in place.
    child<QLineEdit>(dialog, "txtSegyFile")->setText(QStringLiteral("kept.sgy"));
    KvFileDialogRecorder files;
    files.queueAnswers({{path("line1.cal")}, {}});
    press(dialog, "btnFBSelect");
    press(dialog, "btnSegySelect");
    QCOMPARE(files.requests().size(), 2);
    const KvFileDialog::Request first = files.requests().at(0);
    QCOMPARE(first.kind, KvFileDialog::OpenFile);
    QCOMPARE(first.caption, QStringLiteral("Select FirstBreak file."));
    QCOMPARE(first.filter, QStringLiteral("FB files (*.cal *.fb *.fit)"));
    // The browse starts in the project data path that init set to m_files.
    QCOMPARE(first.directory, m_files.path());
    QCOMPARE(first.parent, &dialog);
    const KvFileDialog::Request second = files.requests().at(1);
    QCOMPARE(second.caption, QStringLiteral("Select Segy file."));
    QCOMPARE(second.filter, QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    QCOMPARE(dialog.firstBreakFile(), path("line1.cal"));
    QCOMPARE(dialog.segyFile(), QStringLiteral("kept.sgy"));
}

void TestKvEditFitFBDlg::withoutProjectNothingIsStored()
{
    // The value is stored while the project is open. After closing, the dialog shows no name, and
    // accepting does not overwrite it: stored() still reads line1.cal, not line1.fb.
    QVERIFY(KvBaseUtil::setProjectValue(QStringLiteral("FitFBFile"), path("line1.cal")));
    KvProjectManager::instance().closeProject();
    KvMessageBoxRecorder boxes;
    KvEditFitFBDlg dialog;
    QVERIFY(dialog.firstBreakFile().isEmpty());
    child<QLineEdit>(dialog, "txtFBFile")->setText(path("line1.fb"));
    child<QLineEdit>(dialog, "txtSegyFile")->setText(path("line1.sgy"));
    dialog.show();
    press(dialog, "btnOk");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored(QStringLiteral("FitFBFile")).toString(), path("line1.cal"));
    // Gives back the claim made on accept.
    KvSharedMemory::instance().releaseFile(path("line1.fb"));
}

void TestKvEditFitFBDlg::optionsShownWithoutTheirDefineAreNotStored_data()
{
    QTest::addColumn<bool>("held"); // held by another process, else a table gone
    QTest::newRow("database held") << true;
    QTest::newRow("table gone") << false;
}

// Options that showed the defaults, since the database could not be read, are not stored
// over the project's, also once it can be read again: OK refuses.
void TestKvEditFitFBDlg::optionsShownWithoutTheirDefineAreNotStored()
{
    QFETCH(bool, held);
    KvFitDisplayDefine project;
    project.lvl_delay_time = false;
    project.flatten_out = false;
    project.pick_sensitivity = 9;
    // The project define differs from the defaults, including pick_sensitivity 9, and the row is
    // saved so it can be compared at the end.
    QVERIFY(KvFitDisplayDefineNode().setDefine(project));
    const QVariantMap before = m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project);
    KvMessageBoxRecorder boxes;
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::fitDisplayDefineChanged);
    // Kept in a unique_ptr so the dialog outlives the block in which the table cannot be read.
    std::unique_ptr<KvEditFitFBDlg> dialog;
    {
        // While unread is in scope the table cannot be read, either held or gone, so the dialog is
        // built from the defaults.
        const KvUnreadTable unread(*m_db, QStringLiteral("fitdisplays"), held);
        // The fixture reports any setup problem as a message; an empty message means the table
        // really is unreadable.
        QVERIFY2(unread.unusable().isEmpty(), qPrintable(unread.unusable()));
        dialog = std::make_unique<KvEditFitFBDlg>();
    }
    // yesFlatten_out is checked although the project stores false, which shows the defaults were
    // shown.
    QVERIFY(child<QRadioButton>(*dialog, "yesFlatten_out")->isChecked());
    child<QLineEdit>(*dialog, "txtFBFile")->setText(path("line1.cal"));
    child<QLineEdit>(*dialog, "txtSegyFile")->setText(path("line1.sgy"));
    child<QCheckBox>(*dialog, "errorFBSelection")->setChecked(true);
    dialog->show();
    press(*dialog, "btnOk");

    // OK refuses with one warning that names the database path, even though the table can be read
    // again.
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Error: fail to read the first-break display settings from the "
                            "database: ")
                 + m_db->path());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The row, the signal count and the claims are all unchanged.
    QCOMPARE(m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project), before);
    QCOMPARE(changed.count(), 0);
    QVERIFY(KvSharedMemory::instance().stringList().isEmpty());
}

KV_TEST_MAIN(TestKvEditFitFBDlg)
#include "TestKvEditFitFBDlg.moc"
