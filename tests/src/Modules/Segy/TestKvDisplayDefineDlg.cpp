/*
 * Tests the display settings dialog against a fresh test database in each test. init opens a
 * session with a project and starts recording message boxes instead of showing them. cleanup
 * undoes this in reverse order. Each test may first write the project's "displays" row by hand,
 * then builds a dialog and drives its spin boxes, check box and buttons by object name. It then
 * reads the row back, counts displayDefineChanged signals and inspects the recorded boxes.
 * Together the tests cover the form's limits, the bounding done on OK, pink warnings, float
 * precision, failed reads and writes, help and a screenshot.
 */
#include "KvDisplayDefineDlg.h"

#include "KvDisplayDefineNode.h"
#include "KvMessageBoxRecorder.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvUnreadTable.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// The exact Base colour the dialog uses to flag a control; isPink compares against it with ==, so
// any other shade counts as not flagged.
const QColor Pink(255, 192, 203);

} // namespace

class TestKvDisplayDefineDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form_data();
    void form();
    void okStores_data();
    void okStores();
    void okWithNothingChangedWritesNothing();
    void defaultThenCancelStoresNothing();
    void gainIsStoredInSinglePrecision();
    void pinkWarnings_data();
    void pinkWarnings();
    void bulkShiftBoundWhenEditingFinishes_data();
    void bulkShiftBoundWhenEditingFinishes();
    void overlapMaximum_data();
    void overlapMaximum();
    void agcWindowFollowsTheCheckBox();
    void failedStoreIsReported();
    void openedWithoutTheSettingsStoresNothing_data();
    void openedWithoutTheSettingsStoresNothing();
    void helpPage();
    void screenshot();

private:
    // Defaults to QSpinBox because most of the dialog's controls are spin boxes; yields null when
    // no child of that type has the name.
    template <typename T = QSpinBox>
    static T *child(KvDisplayDefineDlg &dialog, const QString &name)
    {
        return dialog.findChild<T *>(name);
    }
    // Sets the controls named by the keys. QVariantMap visits keys in sorted, case-sensitive
    // order, so "AGC_WinL" is set before "enable_AGC" and "overlapNumber" before "scr_TrNum"; rows
    // whose controls limit each other rely on this order.
    static void apply(KvDisplayDefineDlg &dialog, const QVariantMap &values);
    // True only when the Base palette colour is exactly Pink.
    static bool isPink(QWidget *widget)
    {
        return widget->palette().color(QPalette::Base) == Pink;
    }
    // Reads the row for user 1 and the current project, the same row storeByHand updates; keys are
    // column names, not control names.
    QVariantMap stored() const { return m_db->defineRow(QStringLiteral("displays"), 1, m_project); }
    //! Stores \a columns in the project's row, made first with the defaults.
    void storeByHand(const QVariantMap &columns) const;

    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    int m_project = -1;
};

// Picks the setter from the widget's type. A name with no child gives null, every cast fails, and
// the test fails with the key as its message.
void TestKvDisplayDefineDlg::apply(KvDisplayDefineDlg &dialog, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QWidget *widget = child<QWidget>(dialog, it.key());
        if (auto *box = qobject_cast<QSpinBox *>(widget))
            box->setValue(it.value().toInt());
        else if (auto *gain = qobject_cast<QDoubleSpinBox *>(widget))
            gain->setValue(it.value().toDouble());
        else if (auto *check = qobject_cast<QCheckBox *>(widget))
            check->setChecked(it.value().toBool());
        else
            QFAIL(qPrintable(it.key()));
    }
}

// Calls define() first so the row exists with the defaults; an empty map leaves just that default
// row. Each key is a column name spliced into its own update, while the value and project id are
// bound. Every update must succeed.
void TestKvDisplayDefineDlg::storeByHand(const QVariantMap &columns) const
{
    KvDisplayDefineNode().define();
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        QVERIFY(m_db->exec(QStringLiteral("update displays set %1=? where user_id=1 and "
                                          "project_id=?")
                               .arg(it.key()),
                           {it.value(), m_project}));
    }
}

// Started once for the whole test case, before any dialog is built.
void TestKvDisplayDefineDlg::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
}

// A new database per test keeps one test's stored row from leaking into the next.
void TestKvDisplayDefineDlg::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    m_project = m_db->openSession(QStringLiteral("display"));
    // openSession returns -1 when no project could be opened; failing here skips the test
    // function.
    QVERIFY(m_project != -1);
    // Created after the session, so every box the dialog asks for during the test is recorded.
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestKvDisplayDefineDlg::cleanup()
{
    // Teardown is the reverse of init: recorder first, then the session, then the database.
    m_boxes.reset();
    KvTestDatabase::endSession();
    m_db.reset();
}

// One row per spin box: its object name, range and single step as the form builds them.
void TestKvDisplayDefineDlg::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::newRow("start") << "start_time" << 0 << 999999999 << 100;
    QTest::newRow("end") << "end_time" << 0 << 999999999 << 100;
    QTest::newRow("time lines") << "tLineStep" << 0 << 10000 << 100;
    QTest::newRow("bulk shift") << "aligning" << 0 << 10000 << 100;
    QTest::newRow("AGC window") << "AGC_WinL" << 0 << 5000 << 100;
    QTest::newRow("bulk step") << "block" << 1 << 9999 << 1;
    QTest::newRow("traces per screen") << "scr_TrNum" << 0 << 5000 << 50;
    QTest::newRow("tuning step") << "tuning" << 1 << 9999 << 1;
    // 300 traces per screen, the form's own value, leave the form's first maximum.
    QTest::newRow("overlap") << "overlapNumber" << 0 << 100 << 10;
}

// The dialog-wide checks run on every row; the rest look at the row's spin box and at the gain box
// and buttons, which are the same in every row.
void TestKvDisplayDefineDlg::form()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    KvDisplayDefineDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("KvDisplayDefineDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Display Setting"));
    // The dialog has a fixed size in pixels, and each spin box is 61 pixels wide.
    QCOMPARE(dialog.size(), QSize(428, 356));
    QCOMPARE(dialog.font().pointSize(), 9);

    QSpinBox *box = child(dialog, name);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    QVERIFY(box->keyboardTracking());
    QVERIFY(box->prefix().isEmpty());
    QVERIFY(box->suffix().isEmpty());
    QCOMPARE(box->width(), 61);

    auto *gain = child<QDoubleSpinBox>(dialog, QStringLiteral("amp_Gain"));
    // Twelve decimals let the gain box show a single-precision value widened to double, as
    // gainIsStoredInSinglePrecision checks.
    QCOMPARE(gain->decimals(), 12);
    QCOMPARE(gain->maximum(), 1e9);
    QCOMPARE(gain->singleStep(), 0.1);
    QCOMPARE(gain->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    auto *ok = child<QPushButton>(dialog, QStringLiteral("btnOk"));
    // OK is not the default button, yet all three buttons are auto-default.
    QVERIFY(!ok->isDefault());
    for (const char *button : {"btnOk", "btnDefault", "btnCancel"})
        QVERIFY(child<QPushButton>(dialog, QLatin1String(button))->autoDefault());
}

// "before" holds columns written before the dialog opens and "edits" holds control values set
// through apply. "after" holds the columns expected once OK is pressed. Only the columns listed in
// "after" are checked.
void TestKvDisplayDefineDlg::okStores_data()
{
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("edits");
    QTest::addColumn<bool>("pressDefault");
    QTest::addColumn<QVariantMap>("after");

    // With the start past the end, the bound of the shift to the span ends at the start: 1000 is
    // stored, not 500.
    QTest::newRow("start after end: the shift is the start")
        << QVariantMap() << QVariantMap{{"start_time", 1000}, {"end_time", 500}} << false
        << QVariantMap{{"start_time", 1000}, {"end_time", 500}, {"aligning_time", 1000}};
    // The shift 3000 is cut to the end time, 2000 in the row defined with the defaults.
    QTest::newRow("shift beyond the end")
        << QVariantMap() << QVariantMap{{"aligning", 3000}} << false
        << QVariantMap{{"aligning_time", 2000}};
    // The overlap 60 is set first, because of key order. Then 50 traces per screen lower its
    // maximum to 49, and 60 is cut to 49.
    QTest::newRow("overlap cut to the traces per screen")
        << QVariantMap() << QVariantMap{{"scr_TrNum", 50}, {"overlapNumber", 60}} << false
        << QVariantMap{{"trace_number_per_screen", 50}, {"overlap_number", 49}};
    // A stored overlap of 150 is clamped on load to the form's maximum of 100, which 300 traces
    // per screen leave in place. The clamped value differs from the row, so OK writes 100 back.
    QTest::newRow("stored overlap above the first maximum")
        << QVariantMap{{"overlap_number", 150}} << QVariantMap() << false
        << QVariantMap{{"trace_number_per_screen", 300}, {"overlap_number", 100}};
    // Each stored value is clamped to its spin box's maximum from form_data: 20000 becomes 10000,
    // 12000 becomes 10000 and 6000 becomes 5000. The end, 30000, is far below its maximum and is
    // kept, which also leaves the 10000 shift inside the span.
    QTest::newRow("stored values above the maxima")
        << QVariantMap{{"end_time", 30000}, {"timeline_interval", 20000},
                       {"aligning_time", 12000}, {"agc_window_length", 6000}}
        << QVariantMap() << false
        << QVariantMap{{"end_time", 30000}, {"timeline_interval", 10000},
                       {"aligning_time", 10000}, {"agc_window_length", 5000}};
    // The window, set before the check box by key order, is still stored when AGC is off; the flag
    // is stored as 0.
    QTest::newRow("AGC off keeps its window")
        << QVariantMap() << QVariantMap{{"enable_AGC", false}, {"AGC_WinL", 1200}} << false
        << QVariantMap{{"enable_agc", 0}, {"agc_window_length", 1200}};
    // Check boxes are stored as 0 or 1.
    QTest::newRow("steps and truncation")
        << QVariantMap() << QVariantMap{{"block", 3}, {"tuning", 7}, {"cbTruncated", false}}
        << false << QVariantMap{{"bulk_step", 3}, {"tuning_step", 7}, {"truncated", 0}};
    // Default resets every stored column listed here except negative_polarity, which keeps the 1
    // written before. Pressing OK then stores all those defaults, such as a gain of 1.0 instead of
    // 3.5.
    QTest::newRow("Default keeps the polarity")
        << QVariantMap{{"negative_polarity", 1}, {"start_time", 100}, {"end_time", 900},
                       {"bulk_step", 7}, {"truncated", 0}, {"amplitude_gain", 3.5}}
        << QVariantMap() << true
        << QVariantMap{{"negative_polarity", 1}, {"start_time", 0}, {"end_time", 2000},
                       {"timeline_interval", 200}, {"enable_agc", 1},
                       {"agc_window_length", 800}, {"amplitude_gain", 1.0}, {"truncated", 1},
                       {"trace_number_per_screen", 300}, {"tuning_step", 1}, {"bulk_step", 1},
                       {"aligning_time", 400}, {"overlap_number", 0}};
}

// Runs the sequence: row by hand, dialog, optional Default, edits, OK. Exactly one signal, no
// message box and the expected columns must follow.
void TestKvDisplayDefineDlg::okStores()
{
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, edits);
    QFETCH(bool, pressDefault);
    QFETCH(QVariantMap, after);
    storeByHand(before);
    // The spy is made before the dialog so no signal from loading or OK is missed.
    QSignalSpy announced(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    KvDisplayDefineDlg dialog;
    // Default is pressed before the edits so that edits override the defaults.
    if (pressDefault)
        child<QPushButton>(dialog, QStringLiteral("btnDefault"))->click();
    apply(dialog, edits);
    child<QPushButton>(dialog, QStringLiteral("btnOk"))->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(announced.count(), 1);
    QVERIFY(m_boxes->requests().isEmpty());
    const QVariantMap row = stored();
    // Comparing as doubles lets integer, 0/1 and float columns be checked alike. Pairing each
    // value with its key makes a failure name the column.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QCOMPARE(qMakePair(it.key(), row.value(it.key()).toDouble()),
                 qMakePair(it.key(), it.value().toDouble()));
}

// With the controls unchanged from the row, OK accepts but writes nothing and announces nothing.
void TestKvDisplayDefineDlg::okWithNothingChangedWritesNothing()
{
    storeByHand({{"start_time", 100}});
    // Counting starts after storeByHand, so its own update is not counted.
    m_db->countWrites(QStringLiteral("displays"));
    QSignalSpy announced(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    KvDisplayDefineDlg dialog;
    child<QPushButton>(dialog, QStringLiteral("btnOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_db->writes(QStringLiteral("displays")), 0);
    QCOMPARE(announced.count(), 0);
    QVERIFY(m_boxes->requests().isEmpty());
}

// Default changes only the controls. Cancel rejects and leaves the row equal to the snapshot taken
// before.
void TestKvDisplayDefineDlg::defaultThenCancelStoresNothing()
{
    storeByHand({{"start_time", 100}, {"bulk_step", 7}});
    const QVariantMap before = stored();
    KvDisplayDefineDlg dialog;
    child<QPushButton>(dialog, QStringLiteral("btnDefault"))->click();
    // 0, 200 and 400 are the default start, time-line interval and shift.
    QCOMPARE(child(dialog, QStringLiteral("start_time"))->value(), 0);
    QCOMPARE(child(dialog, QStringLiteral("tLineStep"))->value(), 200);
    QCOMPARE(child(dialog, QStringLiteral("aligning"))->value(), 400);
    child<QPushButton>(dialog, QStringLiteral("btnCancel"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(stored(), before);
}

// The inner scope destroys the first dialog before a second one loads the stored gain.
void TestKvDisplayDefineDlg::gainIsStoredInSinglePrecision()
{
    {
        KvDisplayDefineDlg dialog;
        child<QDoubleSpinBox>(dialog, QStringLiteral("amp_Gain"))->setValue(1.1);
        child<QPushButton>(dialog, QStringLiteral("btnOk"))->click();
    }
    // The column holds single precision: reading it as float gives exactly 1.1f.
    QCOMPARE(stored().value(QStringLiteral("amplitude_gain")).toFloat(), 1.1f);
    KvDisplayDefineDlg again;
    // The new dialog shows the float widened to double, which at 12 decimals reads 1.100000023842
    // rather than 1.1.
    QCOMPARE(child<QDoubleSpinBox>(again, QStringLiteral("amp_Gain"))->text(),
             QStringLiteral("1.100000023842"));
}

// "plain" gives an 800-unit span from 0 to 800 with a zero shift, window and interval; "with"
// overlays a row's changes onto it. The expected lists follow the fixed order in which
// pinkWarnings inspects the boxes.
void TestKvDisplayDefineDlg::pinkWarnings_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QStringList>("pink");
    const QVariantMap plain{{"start_time", 0}, {"end_time", 800}, {"aligning", 0},
                            {"AGC_WinL", 0}, {"tLineStep", 0}};
    const auto with = [&plain](const QVariantMap &changes) {
        QVariantMap values = plain;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            values.insert(it.key(), it.value());
        return values;
    };
    QTest::newRow("plain") << plain << QStringList();
    // A negative span is below every window and interval.
    QTest::newRow("start after end")
        << with({{"start_time", 1000}, {"end_time", 500}})
        << QStringList{"start_time", "end_time", "AGC_WinL", "tLineStep"};
    // A start equal to the end flags both, although a zero window and interval are not flagged
    // against the zero span.
    QTest::newRow("start at the end")
        << with({{"start_time", 800}}) << QStringList{"start_time", "end_time"};
    // A window or interval equal to the span is allowed; one unit more flags it, so the test is
    // strictly "greater than the span".
    QTest::newRow("window of the span") << with({{"AGC_WinL", 800}}) << QStringList();
    QTest::newRow("window beyond the span") << with({{"AGC_WinL", 801}}) << QStringList{"AGC_WinL"};
    QTest::newRow("interval of the span") << with({{"tLineStep", 800}}) << QStringList();
    QTest::newRow("interval beyond the span")
        << with({{"tLineStep", 801}}) << QStringList{"tLineStep"};
    // A shift past the end is flagged while typed; a shift before the start is not, and is bounded
    // only when editing finishes.
    QTest::newRow("shift beyond the end") << with({{"aligning", 3000}}) << QStringList{"aligning"};
    QTest::newRow("shift before the start")
        << with({{"start_time", 100}, {"aligning", 50}}) << QStringList();
    // The window is still checked against the span when AGC is disabled.
    QTest::newRow("window of a disabled AGC")
        << with({{"enable_AGC", false}, {"AGC_WinL", 900}}) << QStringList{"AGC_WinL"};
}

// Each of the five boxes must be either Pink or exactly white; any other colour fails at once.
void TestKvDisplayDefineDlg::pinkWarnings()
{
    QFETCH(QVariantMap, values);
    QFETCH(QStringList, pink);
    KvDisplayDefineDlg dialog;
    apply(dialog, values);
    QStringList found;
    for (const char *name : {"start_time", "end_time", "aligning", "AGC_WinL", "tLineStep"}) {
        QSpinBox *box = child(dialog, QLatin1String(name));
        if (isPink(box))
            found << QLatin1String(name);
        else
            QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    }
    QCOMPARE(found, pink);
}

// "bounded" is the shift after Return: bounded into the span, with the end at 2000 as defined by
// default.
void TestKvDisplayDefineDlg::bulkShiftBoundWhenEditingFinishes_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("pinkWhileTyped");
    QTest::addColumn<int>("bounded");
    QTest::newRow("beyond the end") << 0 << 3000 << true << 2000;
    QTest::newRow("before the start") << 100 << 50 << false << 100;
    QTest::newRow("inside") << 100 << 700 << false << 700;
}

// setValue stands in for typing, and the warning may show then. Return finishes editing, which
// bounds the value and clears the pink in every row.
void TestKvDisplayDefineDlg::bulkShiftBoundWhenEditingFinishes()
{
    QFETCH(int, start);
    QFETCH(int, shift);
    QFETCH(bool, pinkWhileTyped);
    QFETCH(int, bounded);
    KvDisplayDefineDlg dialog;
    child(dialog, QStringLiteral("start_time"))->setValue(start);
    QSpinBox *box = child(dialog, QStringLiteral("aligning"));
    box->setValue(shift);
    QCOMPARE(isPink(box), pinkWhileTyped);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), bounded);
    QVERIFY(!isPink(box));
}

// The overlap's maximum is the traces per screen less one, never below zero: 50 gives 49, while 1
// and 0 both give 0.
void TestKvDisplayDefineDlg::overlapMaximum_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("maximum");
    QTest::newRow("50") << 50 << 49;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1000") << 1000 << 999;
}

// The overlap is set to 60 while the form's maximum of 100 allows it. Changing the traces
// afterwards cuts 60 down only when the new maximum is lower.
void TestKvDisplayDefineDlg::overlapMaximum()
{
    QFETCH(int, traces);
    QFETCH(int, maximum);
    KvDisplayDefineDlg dialog;
    QSpinBox *overlap = child(dialog, QStringLiteral("overlapNumber"));
    overlap->setValue(60);
    child(dialog, QStringLiteral("scr_TrNum"))->setValue(traces);
    QCOMPARE(overlap->maximum(), maximum);
    QCOMPARE(overlap->value(), qMin(60, maximum));
}

// A stored 0 loads the check box unchecked and disables the window; checking it enables the window
// at once.
void TestKvDisplayDefineDlg::agcWindowFollowsTheCheckBox()
{
    storeByHand({{"enable_agc", 0}});
    KvDisplayDefineDlg dialog;
    auto *agc = child<QCheckBox>(dialog, QStringLiteral("enable_AGC"));
    QSpinBox *window = child(dialog, QStringLiteral("AGC_WinL"));
    QVERIFY(!agc->isChecked());
    QVERIFY(!window->isEnabled());
    agc->setChecked(true);
    QVERIFY(window->isEnabled());
}

// A trigger aborts every update of "displays". The row already exists, made by define(), so OK's
// write fails.
void TestKvDisplayDefineDlg::failedStoreIsReported()
{
    KvDisplayDefineNode().define();
    QVERIFY(m_db->exec(QStringLiteral("create trigger refuse_update before update on displays "
                                      "begin select raise(abort, 'refused'); end")));
    QSignalSpy announced(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    KvDisplayDefineDlg dialog;
    // Shown so that staying visible after the failed OK can be checked.
    dialog.show();
    child(dialog, QStringLiteral("start_time"))->setValue(100);
    child<QPushButton>(dialog, QStringLiteral("btnOk"))->click();

    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text, QStringLiteral("The display settings could not be stored."));
    // The box is parented to the dialog, which stays open with the initial Rejected result and
    // announces nothing.
    QCOMPARE(box.parent, &dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(announced.count(), 0);
    // The start keeps the 0 from define(); the 100 typed in was not stored.
    QCOMPARE(stored().value(QStringLiteral("start_time")).toInt(), 0);
}

void TestKvDisplayDefineDlg::openedWithoutTheSettingsStoresNothing_data()
{
    // True makes the database held by another process; false removes the table.
    QTest::addColumn<bool>("held"); // held by another process, else a table gone
    QTest::newRow("database held") << true;
    QTest::newRow("table gone") << false;
}

// Controls that showed the defaults, since the database could not be read, store nothing
// of them, also once it can be read again.
void TestKvDisplayDefineDlg::openedWithoutTheSettingsStoresNothing()
{
    QFETCH(bool, held);
    storeByHand({{"end_time", 4000}, {"amplitude_gain", 2.5}, {"negative_polarity", 1}});
    const QVariantMap before = stored();
    QSignalSpy announced(&KvProjectManager::instance(), &KvProjectManager::displayDefineChanged);
    std::unique_ptr<KvDisplayDefineDlg> dialog;
    {
        const KvUnreadTable unread(*m_db, QStringLiteral("displays"), held);
        // unusable() describes why the table could not be made unreadable; any text fails the test
        // and is printed.
        QVERIFY2(unread.unusable().isEmpty(), qPrintable(unread.unusable()));
        dialog = std::make_unique<KvDisplayDefineDlg>();
    }
    QCOMPARE(child(*dialog, QStringLiteral("end_time"))->value(), 2000);
    dialog->show();
    child(*dialog, QStringLiteral("start_time"))->setValue(100);
    child<QPushButton>(*dialog, QStringLiteral("btnOk"))->click();

    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    // The warning names the database file.
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Error: fail to read the display settings from the database: ")
                 + m_db->path());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(announced.count(), 0);
    QCOMPARE(stored(), before);
}

// The URL catcher takes http URLs instead of opening them; F1 must open exactly one, the dialog's
// help page.
void TestKvDisplayDefineDlg::helpPage()
{
    KvUrlCatcher web(QStringLiteral("http"));
    KvDisplayDefineDlg dialog;
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(web.urls.size(), 1);
    QVERIFY2(web.urls.first().toString().endsWith(QLatin1String("/o_cover.html")),
             qPrintable(web.urls.first().toString()));
}

// Start after end makes several boxes pink, so the picture shows the warnings; the window must be
// exposed before grab.
void TestKvDisplayDefineDlg::screenshot()
{
    KvDisplayDefineDlg dialog;
    apply(dialog, {{"start_time", 1000}, {"end_time", 500}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(
        KvQuillonTestSupport::artifact(QStringLiteral("KvDisplayDefineDlg.png"))));
}

KV_TEST_MAIN(TestKvDisplayDefineDlg)
#include "TestKvDisplayDefineDlg.moc"
