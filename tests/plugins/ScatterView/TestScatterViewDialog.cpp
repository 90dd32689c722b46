/*
 * Drives ScatterViewDialog through its named child widgets and checks field validation, error
 * boxes, the ScatterViewMap windows opened by OK, and the project settings saved to a test
 * database. init opens a fresh database session for project "scatter" and installs recorders whose
 * captured requests and queued answers the tests inspect; cleanup removes leftover map windows and
 * releases the rest in reverse order. Settings are looked up by Prefix plus the field name, for
 * user 1 and the opened project.
 */
#include "ScatterViewDialog.h"

#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "ScatterViewFixture.h"
#include "ScatterViewMap.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

using ScatterViewFixture::file;
using ScatterViewFixture::pick;

namespace {

// Each saved field becomes a project_settings row named with this prefix followed by the field
// name.
const QString Prefix = QStringLiteral("ScatterView_ScatterViewDialog_");

// Map windows have no parent, so they are found among the top-level widgets.
QList<ScatterViewMap *> mapWindows()
{
    QList<ScatterViewMap *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<ScatterViewMap *>(widget))
            windows << window;
    }
    return windows;
}

} // namespace

class TestScatterViewDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingStored();
    void fileName_data();
    void fileName();
    void ok_data();
    void ok();
    void okTwiceOpensTwoWindowsThatOutliveTheDialog();
    void errorFBIsStoredAndComesBack();
    void hiddenValuesComeBackUnchanged();
    void allFlagsFalseShowBoth();
    void openButton();
    void withoutProjectNothingIsStored();

private:
    // Looks a child up by object name; T defaults to QSpinBox, the type of both offset fields, and
    // the result is null when no child of that name and type exists.
    template <typename T = QSpinBox>
    static T *child(ScatterViewDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }
    // The tests read an invalid QVariant as meaning that no row is stored.
    QVariant stored(const QString &field) const
    {
        return m_db->value(QStringLiteral("select value from project_settings where user_id=1 "
                                          "and project_id=? and name=?"),
                           {m_project, Prefix + field});
    }
    // Inserts a row directly, as if it had been saved in an earlier session. A failing QVERIFY
    // here only returns from this helper, and the calling test goes on.
    void storeByHand(const QString &field, const QVariant &value) const
    {
        QVERIFY(m_db->exec(QStringLiteral("insert into project_settings(user_id, project_id, "
                                          "name, value) values(1, ?, ?, ?)"),
                           {m_project, Prefix + field, value}));
    }
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    //! A first-break file whose header holds the offsets 0 to 3000.
    QString goodFile() const;

    QTemporaryDir m_dir;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvFileDialogRecorder> m_files;
    // Stays -1 until init opens a session, which must return a positive id.
    int m_project = -1;
};

void TestScatterViewDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    KvQuillonTestSupport::startBaseLibrary();
}

void TestScatterViewDialog::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    m_project = m_db->openSession(QStringLiteral("scatter"));
    QVERIFY(m_project > 0);
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_files = std::make_unique<KvFileDialogRecorder>();
}

void TestScatterViewDialog::cleanup()
{
    // Map windows outlive their dialogs, so any left by a test are deleted here and each test
    // starts with mapWindows() empty.
    qDeleteAll(mapWindows());
    m_files.reset();
    m_boxes.reset();
    KvTestDatabase::endSession();
    m_db.reset();
}

QString TestScatterViewDialog::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = m_dir.filePath(name);
    QFile out(path);
    // A short write also counts as failure; qFatal aborts because nothing could be checked without
    // the fixture.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestScatterViewDialog::goodFile() const
{
    // Every call rewrites good.fb, so it returns the same path each time.
    return writeFile(QStringLiteral("good.fb"), file(0, 3000, {pick(100, 40)}).bytes());
}

void TestScatterViewDialog::nothingStored()
{
    ScatterViewDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Offset-FB ScatterView"));
    QVERIFY(child<QLineEdit>(dialog, "fbName")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(dialog, "fbName")->styleSheet(),
             QStringLiteral("background-color: pink"));
    QVERIFY(!child<QPushButton>(dialog, "okButton")->isEnabled());
    // Both offsets start at 0, which ok_data treats as no limit.
    QCOMPARE(child(dialog, "minOffset")->value(), 0);
    QCOMPARE(child(dialog, "maxOffset")->value(), 0);
    QCOMPARE(child(dialog, "minOffset")->styleSheet(), QStringLiteral("background-color: white"));
    QCOMPARE(child(dialog, "maxOffset")->styleSheet(), QStringLiteral("background-color: white"));
    QVERIFY(child<QRadioButton>(dialog, "plotCorrectFB")->isChecked());
    QCOMPARE(child(dialog, "maxOffset")->maximum(), 100000);
    QCOMPARE(child(dialog, "maxOffset")->singleStep(), 100);
}

void TestScatterViewDialog::fileName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("usable");

    QTest::newRow("first-break file") << file(0, 100, {pick(10, 10)}).bytes() << true << true;
    // Twelve non-empty bytes pass the check made while the name is typed; ok_data shows the same
    // 12 bytes refused as an illegal file once OK reads them.
    QTest::newRow("12 bytes") << QByteArray(12, '\1') << true << true;
    QTest::newRow("empty file") << QByteArray() << true << false;
    QTest::newRow("missing file") << QByteArray() << false << false;
}

void TestScatterViewDialog::fileName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(bool, usable);
    const QString path = exists ? writeFile(QStringLiteral("name.fb"), bytes)
                                : m_dir.filePath(QStringLiteral("absent.fb"));
    ScatterViewDialog dialog;
    // Setting the text runs the check at once: an existing file turns the field white, and the
    // text colour then separates usable from unusable files.
    child<QLineEdit>(dialog, "fbName")->setText(path);
    QLineEdit *name = child<QLineEdit>(dialog, "fbName");
    QCOMPARE(name->styleSheet(), QStringLiteral("background-color: white"));
    QCOMPARE(name->palette().color(QPalette::Text), usable ? QColor(Qt::black) : QColor(Qt::red));
    QCOMPARE(child<QPushButton>(dialog, "okButton")->isEnabled(), usable);
    name->clear();
    QCOMPARE(name->styleSheet(), QStringLiteral("background-color: pink"));
    QVERIFY(!child<QPushButton>(dialog, "okButton")->isEnabled());
}

void TestScatterViewDialog::ok_data()
{
    QTest::addColumn<int>("minOffset");
    QTest::addColumn<int>("maxOffset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("pink");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    const QByteArray good = file(0, 3000, {pick(100, 40)}).bytes();
    const QString tool = QStringLiteral("Offset-FB ScatterView");
    const QString range = QStringLiteral("Error: the offset range is illegal.");
    const QString illegal = QStringLiteral("Error: the input file is illegal.");
    // Rows with an empty message expect success; a pink row expects both offset fields marked and
    // the focus moved to minOffset.
    QTest::newRow("0/0: no limit") << 0 << 0 << good << false << false << QString() << QString();
    QTest::newRow("0/500") << 0 << 500 << good << false << false << QString() << QString();
    // Equal limits are refused just like reversed ones, while 0/500 passes.
    QTest::newRow("500/500") << 500 << 500 << good << false << true << tool << range;
    QTest::newRow("800/500") << 800 << 500 << good << false << true << tool << range;
    // Headers with offsets 0 to 0, -10 to 100 or 200 to 100 are refused as illegal files, while 0
    // to 3000 is accepted.
    QTest::newRow("header offsets 0/0") << 0 << 0 << file(0, 0, {pick(0, 10)}).bytes() << false
                                        << false << tool << illegal;
    QTest::newRow("header minimum -10") << 0 << 0 << file(-10, 100, {pick(0, 10)}).bytes()
                                        << false << false << tool << illegal;
    QTest::newRow("header minimum above maximum")
        << 0 << 0 << file(200, 100, {pick(0, 10)}).bytes() << false << false << tool << illegal;
    QTest::newRow("12-byte file") << 0 << 500 << good.left(12) << false << false << tool
                                  << illegal;
    // The file exists while the name is typed, so OK is enabled; its removal before the click
    // gives a message carrying the path.
    QTest::newRow("file removed after entry")
        << 0 << 0 << good << true << false << QStringLiteral("Error")
        << QStringLiteral("Error: fail to open the file: %1");
}

void TestScatterViewDialog::ok()
{
    QFETCH(int, minOffset);
    QFETCH(int, maxOffset);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, removed);
    QFETCH(bool, pink);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const QString path = writeFile(QStringLiteral("ok.fb"), bytes);

    ScatterViewDialog dialog;
    dialog.show();
    child<QLineEdit>(dialog, "fbName")->setText(path);
    child(dialog, "minOffset")->setValue(minOffset);
    child(dialog, "maxOffset")->setValue(maxOffset);
    // Range validation runs as the spin boxes change, before OK is clicked.
    const QString sheet = pink ? QStringLiteral("background-color: pink")
                               : QStringLiteral("background-color: white");
    QCOMPARE(child(dialog, "minOffset")->styleSheet(), sheet);
    QCOMPARE(child(dialog, "maxOffset")->styleSheet(), sheet);
    if (removed)
        QVERIFY(QFile::remove(path));
    QVERIFY(child<QPushButton>(dialog, "okButton")->isEnabled());
    child<QPushButton>(dialog, "okButton")->click();

    // The dialog stays open after OK, whether the check passed or failed.
    QVERIFY(dialog.isVisible());
    if (message.isEmpty()) {
        QVERIFY(m_boxes->requests().isEmpty());
        QCOMPARE(mapWindows().size(), 1);
        ScatterViewMap *window = mapWindows().first();
        QVERIFY(window->isVisible());
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!window->parent());
        // On success every shown field is saved, plotCorrectFB as 1 since that button is checked
        // by default.
        QCOMPARE(stored(QStringLiteral("fbName")).toString(), path);
        QCOMPARE(stored(QStringLiteral("minOffset")).toInt(), minOffset);
        QCOMPARE(stored(QStringLiteral("maxOffset")).toInt(), maxOffset);
        QCOMPARE(stored(QStringLiteral("plotCorrectFB")).toInt(), 1);
        return;
    }
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.parent, static_cast<QWidget *>(&dialog));
    if (removed) {
        QCOMPARE(box.text, message.arg(path));
        // A failed open offers a standard Close button, while validation errors offer one button
        // labelled OK.
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    } else {
        QCOMPARE(box.text, message);
        QCOMPARE(box.buttonTexts, QStringList{QStringLiteral("OK")});
    }
    if (pink)
        QCOMPARE(dialog.focusWidget(), child(dialog, "minOffset"));
    // A failed OK opens no window and saves nothing.
    QVERIFY(mapWindows().isEmpty());
    QVERIFY(!stored(QStringLiteral("fbName")).isValid());
    QVERIFY(!stored(QStringLiteral("minOffset")).isValid());
}

void TestScatterViewDialog::okTwiceOpensTwoWindowsThatOutliveTheDialog()
{
    // Allocated on the heap with WA_DeleteOnClose so that cancelling really deletes it; guard
    // shows when that has happened.
    auto *dialog = new ScatterViewDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QPointer<ScatterViewDialog> guard(dialog);
    child<QLineEdit>(*dialog, "fbName")->setText(goodFile());
    // Each click opens its own window rather than reusing one.
    child<QPushButton>(*dialog, "okButton")->click();
    child<QPushButton>(*dialog, "okButton")->click();
    QCOMPARE(mapWindows().size(), 2);
    QVERIFY(dialog->isVisible());

    child<QPushButton>(*dialog, "cancelButton")->click();
    // Deletion is deferred to the event loop, so QTRY_VERIFY waits for guard to clear; the windows
    // have no parent and survive it.
    QTRY_VERIFY(!guard);
    QCOMPARE(mapWindows().size(), 2);
    for (ScatterViewMap *window : mapWindows())
        QVERIFY(window->isVisible());
    QPointer<ScatterViewMap> first(mapWindows().first());
    first->close();
    QTRY_VERIFY(!first);
    QCOMPARE(mapWindows().size(), 1);
}

void TestScatterViewDialog::errorFBIsStoredAndComesBack()
{
    {
        ScatterViewDialog dialog;
        child<QLineEdit>(dialog, "fbName")->setText(goodFile());
        // A real mouse click rather than setChecked, since the stored flags follow clicks and not
        // only the checked state (see allFlagsFalseShowBoth).
        QTest::mouseClick(child<QRadioButton>(dialog, "plotErrorFB"), Qt::LeftButton);
        child<QPushButton>(dialog, "okButton")->click();
    }
    QCOMPARE(stored(QStringLiteral("plotCorrectFB")).toInt(), 0);
    QCOMPARE(stored(QStringLiteral("plotErrorFB")).toInt(), 1);
    QCOMPARE(stored(QStringLiteral("plotAllFB")).toInt(), 0);
    ScatterViewDialog again;
    QVERIFY(child<QRadioButton>(again, "plotErrorFB")->isChecked());
    QCOMPARE(child<QLineEdit>(again, "fbName")->text(), m_dir.filePath(QStringLiteral("good.fb")));
}

void TestScatterViewDialog::hiddenValuesComeBackUnchanged()
{
    // These fields are stored by hand, not through the dialog; each OK must write them back
    // unchanged.
    storeByHand(QStringLiteral("applyLVLCorr"), true);
    storeByHand(QStringLiteral("upVel"), 3100);
    storeByHand(QStringLiteral("upShift"), 250);
    storeByHand(QStringLiteral("downVel"), 6400);
    storeByHand(QStringLiteral("downShift"), 12);
    for (int round = 0; round < 2; ++round) {
        ScatterViewDialog dialog;
        child<QLineEdit>(dialog, "fbName")->setText(goodFile());
        child(dialog, "minOffset")->setValue(100 * round);
        child(dialog, "maxOffset")->setValue(2000 + round);
        // Round 0 picks plotErrorFB and round 1 picks plotAllFB, so the saved plot kind changes
        // between rounds while the hand-stored values must not.
        QTest::mouseClick(child<QRadioButton>(dialog, round ? "plotAllFB" : "plotErrorFB"),
                          Qt::LeftButton);
        child<QPushButton>(dialog, "okButton")->click();
        QCOMPARE(stored(QStringLiteral("maxOffset")).toInt(), 2000 + round);
        QCOMPARE(stored(QStringLiteral("applyLVLCorr")).toInt(), 1);
        QCOMPARE(stored(QStringLiteral("upVel")).toInt(), 3100);
        QCOMPARE(stored(QStringLiteral("upShift")).toInt(), 250);
        QCOMPARE(stored(QStringLiteral("downVel")).toInt(), 6400);
        QCOMPARE(stored(QStringLiteral("downShift")).toInt(), 12);
    }
    QCOMPARE(mapWindows().size(), 2);
}

void TestScatterViewDialog::allFlagsFalseShowBoth()
{
    storeByHand(QStringLiteral("plotCorrectFB"), false);
    storeByHand(QStringLiteral("plotErrorFB"), false);
    storeByHand(QStringLiteral("plotAllFB"), false);
    ScatterViewDialog dialog;
    // With all three flags false the dialog checks plotAllFB, showing both kinds.
    QVERIFY(child<QRadioButton>(dialog, "plotAllFB")->isChecked());
    child<QLineEdit>(dialog, "fbName")->setText(goodFile());
    child<QPushButton>(dialog, "okButton")->click();
    // The record keeps the three flags as loaded until a button is clicked.
    QCOMPARE(stored(QStringLiteral("plotCorrectFB")).toInt(), 0);
    QCOMPARE(stored(QStringLiteral("plotErrorFB")).toInt(), 0);
    QCOMPARE(stored(QStringLiteral("plotAllFB")).toInt(), 0);
    QTest::mouseClick(child<QRadioButton>(dialog, "plotCorrectFB"), Qt::LeftButton);
    // Clicking plotCorrectFB and then plotAllFB leaves only the latter set in the record.
    QTest::mouseClick(child<QRadioButton>(dialog, "plotAllFB"), Qt::LeftButton);
    child<QPushButton>(dialog, "okButton")->click();
    QCOMPARE(stored(QStringLiteral("plotCorrectFB")).toInt(), 0);
    QCOMPARE(stored(QStringLiteral("plotAllFB")).toInt(), 1);
}

void TestScatterViewDialog::openButton()
{
    const QString path = goodFile();
    ScatterViewDialog dialog;
    // The first Open returns path; the second returns nothing, as a cancelled dialog would, and
    // must leave the name unchanged.
    m_files->queueAnswers({{path}, {}});
    QTest::mouseClick(child<QPushButton>(dialog, "openButton"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(dialog, "fbName")->text(), path);
    QVERIFY(child<QPushButton>(dialog, "okButton")->isEnabled());
    const KvFileDialog::Request request = m_files->last();
    QCOMPARE(request.kind, KvFileDialog::OpenFile);
    QCOMPARE(request.caption, QStringLiteral("Open"));
    QCOMPARE(request.filter, QStringLiteral("FB files (*.cal *.fb *.fit)"));
    QCOMPARE(request.parent, static_cast<QWidget *>(&dialog));
    QTest::mouseClick(child<QPushButton>(dialog, "openButton"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(dialog, "fbName")->text(), path);
    QCOMPARE(m_files->requests().size(), 2);
}

void TestScatterViewDialog::withoutProjectNothingIsStored()
{
    // Ending the session leaves no open project, so the dialog shows its defaults and saves
    // nothing, yet still opens a window.
    KvTestDatabase::endSession();
    ScatterViewDialog dialog;
    QVERIFY(child<QRadioButton>(dialog, "plotCorrectFB")->isChecked());
    child<QLineEdit>(dialog, "fbName")->setText(goodFile());
    child<QPushButton>(dialog, "okButton")->click();
    QCOMPARE(mapWindows().size(), 1);
    // Counts rows across every project, so any write at all would fail the check.
    QCOMPARE(m_db->value(QStringLiteral("select count(*) from project_settings")).toInt(), 0);
}

KV_TEST_MAIN(TestScatterViewDialog)
#include "TestScatterViewDialog.moc"
