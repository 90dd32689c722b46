/*
 * Tests the sensitivity editor: its designer form, the value it reads from the "Sensitivity"
 * setting when built, the value that setting holds once the editor is gone, its valueChanged
 * signal, populate, and retranslation. Each test builds its own editor over the same QSettings
 * store. init clears the key first, so every test starts from no stored value. The one exception
 * is the second program that valueKeptAcrossRuns starts on the same settings folder: there the key
 * is kept, so that program can read the value the first program left.
 */
#include "KvSensitivityEditor.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// findChild searches recursively by object name; it gives null when the form has no spin box named
// "sensitivity".
QSpinBox *spinBox(const KvSensitivityEditor &editor)
{
    return editor.findChild<QSpinBox *>(QStringLiteral("sensitivity"));
}

// Set in the second program of valueKeptAcrossRuns: the value the first one left.
const char ExpectedVariable[] = "KV_SENSITIVITY_EXPECTED";

} // namespace

class TestKvSensitivityEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void firstRunShowsZero();
    void valueKeptAcrossRuns();
    void storedValues_data();
    void storedValues();
    void valueChangedSignal();
    void populateEmitsUnchangedValue();
    void languageChange();
};

void TestKvSensitivityEditor::initTestCase()
{
    // These two names choose the store behind every plain QSettings() here. The second program of
    // valueKeptAcrossRuns sets the same names in its own initTestCase, so it reads the same key.
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    // The Chinese suffix and title that languageChange expects come from the translation files in
    // this folder.
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

void TestKvSensitivityEditor::init()
{
    // In the second program the key must survive to be checked, so it is removed only when the
    // expected variable is unset.
    if (!qEnvironmentVariableIsSet(ExpectedVariable))
        QSettings().remove(QStringLiteral("Sensitivity"));
}

void TestKvSensitivityEditor::cleanup()
{
    // Back to English after languageChange, so that form sees " ms" and "Form" in any later test.
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvSensitivityEditor::form()
{
    QWidget toolBar;
    auto *editor = new KvSensitivityEditor(&toolBar);
    QCOMPARE(editor->parentWidget(), &toolBar);
    QCOMPARE(editor->objectName(), QStringLiteral("KvSensitivityEditor"));
    QCOMPARE(editor->size(), QSize(94, 23));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Form"));
    auto *grid = qobject_cast<QGridLayout *>(editor->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins(6, 0, 6, 0));
    QSpinBox *box = spinBox(*editor);
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), box);
    QCOMPARE(box->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(box->alignment(), Qt::AlignCenter);
    // The range 0 to 9999 is what storedValues clamps against: 123456 shows as 9999 and -5 as 0.
    QCOMPARE(box->minimum(), 0);
    QCOMPARE(box->maximum(), 9999);
    QCOMPARE(box->suffix(), QStringLiteral(" ms"));
}

void TestKvSensitivityEditor::firstRunShowsZero()
{
    // This relies on init having removed the key.
    QVERIFY(!QSettings().contains(QStringLiteral("Sensitivity")));
    KvSensitivityEditor editor;
    QCOMPARE(editor.value(), 0);
    // The shown text carries the suffix after the number.
    QCOMPARE(spinBox(editor)->text(), QStringLiteral("0 ms"));
}

void TestKvSensitivityEditor::valueKeptAcrossRuns()
{
    if (qEnvironmentVariableIsSet(ExpectedVariable)) {
        // The second run: a program of its own on the same settings folder.
        KvSensitivityEditor editor;
        // A failed comparison here makes the child exit with a nonzero code, which the first
        // program checks.
        QCOMPARE(editor.value(), qEnvironmentVariableIntValue(ExpectedVariable));
        return;
    }

    auto editor = std::make_unique<KvSensitivityEditor>();
    QCOMPARE(editor->value(), 0);
    QSpinBox *box = spinBox(*editor);
    // Selecting first makes the typed "37" replace the shown 0 rather than join it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("37"));
    // interpretText turns the typed text into the value at once, without waiting for focus loss or
    // Enter.
    box->interpretText();
    QCOMPARE(editor->value(), 37);
    // Typing alone stores nothing; the key appears only after the editor is gone.
    QVERIFY(!QSettings().contains(QStringLiteral("Sensitivity")));
    // The second program can only read 37 if the editor's destruction has left it in the settings.
    editor.reset();

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ExpectedVariable), QStringLiteral("37"));
    // The same home, so the same settings folder.
    environment.insert(QStringLiteral("KV_TEST_KEEP_HOME"), QStringLiteral("1"));
    second.setProcessEnvironment(environment);
    // The child's test log shows up in this program's output.
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    // The arguments name this class and this function, so the child repeats just this check with
    // the expected variable set.
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("TestKvSensitivityEditor"),
                  QStringLiteral("valueKeptAcrossRuns")});
    // The child has up to 60 s; a timeout fails the test.
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

void TestKvSensitivityEditor::storedValues_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("plain") << QVariant(250) << 250;
    // A numeric string converts: "42" shows as 42.
    QTest::newRow("as text") << QVariant(QStringLiteral("42")) << 42;
    // A string that is no number converts to 0.
    QTest::newRow("not a number") << QVariant(QStringLiteral("fast")) << 0;
    QTest::newRow("above the maximum") << QVariant(123456) << 9999;
    QTest::newRow("negative") << QVariant(-5) << 0;
}

void TestKvSensitivityEditor::storedValues()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);

    QSettings().setValue(QStringLiteral("Sensitivity"), stored);
    {
        KvSensitivityEditor editor;
        QCOMPARE(editor.value(), shown);
    }
    // After the editor is gone the key holds the shown value: 123456 comes back as 9999.
    QCOMPARE(QSettings().value(QStringLiteral("Sensitivity")).toInt(), shown);
}

void TestKvSensitivityEditor::valueChangedSignal()
{
    KvSensitivityEditor editor;
    QSignalSpy changed(&editor, &KvSensitivityEditor::valueChanged);
    editor.setValue(24);
    // Setting the same value again emits nothing, so the count stays 1.
    editor.setValue(24);
    QCOMPARE(changed.count(), 1);
    // takeFirst empties the spy, so the next count covers only the key press.
    QCOMPARE(changed.takeFirst().first().toInt(), 24);
    // One step up takes 24 to 25 and emits once.
    QTest::keyClick(spinBox(editor), Qt::Key_Up);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 25);
    QCOMPARE(editor.value(), 25);
}

void TestKvSensitivityEditor::populateEmitsUnchangedValue()
{
    KvSensitivityEditor editor;
    editor.setValue(16);
    QSignalSpy changed(&editor, &KvSensitivityEditor::valueChanged);
    editor.populate();
    editor.populate();
    // populate emits even with the value unchanged, once per call; the second call carries 16.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).first().toInt(), 16);
    // Through the gadget base, as a tool bar calls it.
    static_cast<KvAbstractGadget &>(editor).populate();
    QCOMPARE(changed.count(), 3);
}

void TestKvSensitivityEditor::languageChange()
{
    KvSensitivityEditor editor;
    editor.setValue(12);
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QEvent change(QEvent::LanguageChange);
    // The event is sent by hand, so the retranslation happens before the checks below.
    QCoreApplication::sendEvent(&editor, &change);
    QCOMPARE(spinBox(editor)->suffix(), QStringLiteral(" 毫秒"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("窗体"));
    // Retranslating keeps the value.
    QCOMPARE(editor.value(), 12);
}

KV_TEST_MAIN(TestKvSensitivityEditor)
#include "TestKvSensitivityEditor.moc"
