/*
 * Tests the KvEditGadget widget: its fixed form, where it lays out the actions it is given, which
 * controls each kind of view controller enables and which define they show, how the sensitivity
 * box snaps to the sample interval, and when edits reach the project's fitdisplays record and when
 * they must not. init gives every test a fresh database session, shared memory and gadget, and
 * cleanup tears them down in reverse order. What was stored is read straight from the database
 * through storedInt and stored, never through the gadget, so a test sees only real writes.
 */
#include "KvEditGadget.h"

#include "KvEditFBViewController.h"
#include "KvFitDisplayDefineNode.h"
#include "KvHeldDatabase.h"
#include "KvLibrary.h"
#include "KvLibraryManager.h"
#include "KvMessageBoxRecorder.h"
#include "KvMultiPlaneViewController.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvShotGather.h"
#include "KvTestDatabase.h"
#include "KvTestSectionView.h"
#include "KvUnreadTable.h"
#include "KvViewProperties.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Name of the library whose reference count the editable tests read; init and cleanup remove it so
// each test starts with it unloaded.
const QString EditingLibrary = QStringLiteral("OryxEdit");

//! A record unlike the defaults in every field the gadget shows.
KvFitDisplayDefine distinct(bool errorOnly)
{
    // Fields not set here keep the KvFitDisplayDefine defaults.
    KvFitDisplayDefine define;
    define.pick_style = 2;
    define.pick_sensitivity = 40;
    define.edit_errorfb_only = true;
    define.lvl_delay_time = false;
    define.flatten_out = false;
    // The one field the caller picks: views() passes true only for the "fit errors" row, which is
    // why that row expects Edit Err. FB Only disabled ("10111" against "11111").
    define.errorfb_selection = errorOnly;
    return define;
}

} // namespace

// Qt Test runs each private slot in declaration order, wrapping every one in init and cleanup, and
// each _data slot feeds rows to the test of the same name.
class TestKvEditGadget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void actionButtons();
    void views_data();
    void views();
    void sensitivity_data();
    void sensitivity();
    void switchingViewsStoresNothing();
    void pickStyleIsStored();
    void ctrl3TogglesTheModelTimes();
    void editableTakesAndGivesReferences();
    void controlsShownWithoutTheirDefineStoreNothing_data();
    void controlsShownWithoutTheirDefineStoreNothing();
    void oneFieldEditsWithoutTheirDefineStoreNothing_data();
    void oneFieldEditsWithoutTheirDefineStoreNothing();

private:
    // Looks a gadget child up by object name; a name that does not exist gives null, which the
    // tests dereference without checking.
    template <typename T>
    T *child(const char *name) const
    {
        return m_gadget->findChild<T *>(QLatin1String(name));
    }
    //! An edit view over \a name beside a SEG-Y file sampled at \a intervalUs.
    std::unique_ptr<KvEditFBViewController> editView(const QString &name, int intervalUs = 1000);
    // Reads one column of the fitdisplays row for user 1 in the current project; the column name
    // goes into the SQL text, the project id is bound.
    int storedInt(const char *column) const;
    // The whole stored row, compared before and after an edit to show that nothing was written.
    QVariantMap stored() const
    {
        return m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project);
    }

    // Lives for the whole test case and holds the session's database files and every SEG-Y and
    // first-break file written by editView.
    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvEditGadget> m_gadget;
    // Stays -1 until init opens a session; init fails the test when it does.
    int m_project = -1;
};

void TestKvEditGadget::initTestCase()
{
    QVERIFY(m_files.isValid());
    KvQuillonTestSupport::startBaseLibrary();
}

// The session is opened before the gadget is built, so the gadget starts with a project open.
void TestKvEditGadget::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    m_project = m_db->openSession(QStringLiteral("gadget"), m_files.path());
    QVERIFY(m_project != -1);
    KvSharedMemory::init();
    // Unloads the editing library so its reference count starts from nothing in each test.
    KvLibraryManager::instance().removeLib(EditingLibrary);
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_gadget = std::make_unique<KvEditGadget>();
}

// Reverse of init: gadget and message-box recorder go first, then the session and shared memory,
// and the database object last.
void TestKvEditGadget::cleanup()
{
    m_gadget.reset();
    m_boxes.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    KvLibraryManager::instance().removeLib(EditingLibrary);
    m_db.reset();
}

// Writes a 12-trace, 400-sample gather and its first breaks, then locks the first-break file in
// shared memory before the controller is built.
std::unique_ptr<KvEditFBViewController> TestKvEditGadget::editView(const QString &name,
                                                                   int intervalUs)
{
    KvShotGather gather;
    gather.traces = 12;
    gather.samples = 400;
    gather.intervalUs = intervalUs;
    // The interval is part of the SEG-Y name, so 2000 µs gives shot2000.sgy and views at different
    // rates never share a file.
    const QString segy = m_files.filePath(QStringLiteral("shot%1.sgy").arg(intervalUs));
    const QString fb = m_files.filePath(name);
    // Any failed write or lock returns null; every caller QVERIFYs the result.
    if (!gather.segy().write(segy) || !gather.firstBreaks().write(fb)
        || !KvSharedMemory::instance().tryLockFile(fb))
        return nullptr;
    return std::make_unique<KvEditFBViewController>(fb, segy);
}

int TestKvEditGadget::storedInt(const char *column) const
{
    return m_db
        ->value(QStringLiteral("SELECT %1 FROM fitdisplays WHERE user_id = 1 AND project_id = ?")
                    .arg(QLatin1String(column)),
                {m_project})
        .toInt();
}

// Checks the designer-fixed properties; the error-select button must stay hidden even after the
// gadget is shown.
void TestKvEditGadget::form()
{
    QCOMPARE(m_gadget->objectName(), QStringLiteral("KvEditGadget"));
    QCOMPARE(m_gadget->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(m_gadget->size(), QSize(379, 70));
    QCOMPARE(m_gadget->font().pointSize(), 9);
    const QList<QPair<const char *, QString>> boxes{
        {"cbEditErrorFBOnly", "Edit Err. FB Only"},
        {"cbLvlDelayTimeCorrection", "LVL Correction"},
        {"cbDisplayErrorFBOnly", "Display Err. FB Only"},
        {"cbFlattenOut", "Flatten-out"}};
    for (const auto &box : boxes)
        QCOMPARE(child<QCheckBox>(box.first)->text(), box.second);
    QCOMPARE(child<QCheckBox>("cbLvlDelayTimeCorrection")->shortcut(), QKeySequence("Ctrl+1"));
    QCOMPARE(child<QCheckBox>("cbLvlDelayTimeCorrection")->toolTip(), QStringLiteral("Ctrl+1"));
    QCOMPARE(child<QCheckBox>("cbFlattenOut")->shortcut(), QKeySequence("Ctrl+2"));
    QCOMPARE(child<QCheckBox>("cbFlattenOut")->toolTip(), QStringLiteral("Ctrl+2"));
    auto *box = child<QSpinBox>("sbSensitivity");
    QCOMPARE(box->minimum(), 0);
    QCOMPARE(box->maximum(), 9999);
    QCOMPARE(box->suffix(), QStringLiteral(" ms"));
    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(box->singleStep(), 1);
    auto *error = child<QToolButton>("tbErrorSelect");
    QCOMPARE(error->toolTip(), QStringLiteral("Screen FB by time error"));
    m_gadget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_gadget.get()));
    QVERIFY(!error->isVisible());

    // The gadget's pick-style menu: three checkable actions in one exclusive group, the first
    // checked by default.
    QMenu *menu = m_gadget->menu();
    QStringList styles;
    for (QAction *action : menu->actions()) {
        styles << action->text();
        QVERIFY(action->isCheckable());
        QVERIFY(action->actionGroup()->isExclusive());
    }
    QCOMPARE(styles, (QStringList{"Drag Line", "Two-point", "Multi-point"}));
    QVERIFY(menu->actions().first()->isChecked());
}

// Checks where setActions places buttons in gridLayoutEx: save and edit in column 1, save-as and
// editable in column 2, rows 0 and 1.
void TestKvEditGadget::actionButtons()
{
    QAction save(QStringLiteral("Save")), edit(QStringLiteral("Edit")),
        saveAs(QStringLiteral("Save As")), editable(QStringLiteral("Editable"));
    editable.setCheckable(true);
    // Giving editable the gadget's menu is what makes its button a MenuButtonPopup, unlike the
    // fixed 32x32 buttons.
    editable.setMenu(m_gadget->menu());
    m_gadget->setActions({});
    // With an empty list only one tool button exists, so setActions({}) creates no buttons.
    QVERIFY(m_gadget->findChildren<QToolButton *>().size() == 1);
    m_gadget->setActions({&save, &edit, &saveAs, &editable});
    auto *grid = child<QGridLayout>("gridLayoutEx");
    // Each QPoint holds row in x and column in y, matching the argument order of itemAtPosition.
    const QList<QPair<QAction *, QPoint>> places{
        {&save, {0, 1}}, {&edit, {1, 1}}, {&saveAs, {0, 2}}, {&editable, {1, 2}}};
    for (const auto &place : places) {
        auto *button =
            qobject_cast<QToolButton *>(grid->itemAtPosition(place.second.x(), place.second.y())
                                            ->widget());
        QVERIFY(button);
        QCOMPARE(button->defaultAction(), place.first);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->iconSize(), QSize(24, 24));
        if (place.first == &editable) {
            QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        } else {
            QCOMPARE(button->minimumSize(), QSize(32, 32));
            QCOMPARE(button->maximumSize(), QSize(32, 32));
        }
    }
}

void TestKvEditGadget::views_data()
{
    // Enabled: sensitivity, Edit Err., LVL, Display Err., Flatten-out. Shown: "view" or
    // "stored".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("shown");
    // No view and a SEG-Y view disable all five controls and show the project's stored define.
    QTest::newRow("none") << "none" << "00000" << "stored";
    QTest::newRow("SEG-Y view") << "segy" << "00000" << "stored";
    QTest::newRow(".fit") << "fit" << "11111" << "view";
    QTest::newRow(".fit showing errors only") << "fit errors" << "10111" << "view";
    QTest::newRow(".cal") << "cal" << "10111" << "view";
    // A parallel view comparing one edit view enables only LVL Correction and Flatten-out.
    QTest::newRow("parallel comparing an edit view") << "parallel" << "00101" << "view";
}

// The project define (pick style 1, sensitivity 24) and the view's own define differ in every
// shown field, so each check reveals which one the controls show.
void TestKvEditGadget::views()
{
    QFETCH(QString, kind);
    QFETCH(QString, enabled);
    QFETCH(QString, shown);
    KvFitDisplayDefine stored;
    stored.pick_style = 1;
    stored.pick_sensitivity = 24;
    // The last line of the test requires that showing a view writes nothing over this record.
    QVERIFY(KvFitDisplayDefineNode().setDefine(stored));
    const KvFitDisplayDefine own = distinct(kind == QLatin1String("fit errors"));

    std::unique_ptr<KvEditFBViewController> edit;
    KvTestSectionView::Options segyOptions;
    segyOptions.segyFile = QStringLiteral("a.sgy");
    KvTestSectionView segy(segyOptions);
    KvMultiPlaneViewController parallel;
    KvAbstractViewController *view = nullptr;
    if (kind == QLatin1String("segy")) {
        segy.setFitDisplayDefine(own);
        view = &segy;
    } else if (kind != QLatin1String("none")) {
        edit = editView(kind.startsWith(QLatin1String("fit")) ? QStringLiteral("a.fit")
                                                              : QStringLiteral("a.cal"));
        QVERIFY(edit);
        edit->setFitDisplayDefine(own);
        view = edit.get();
        if (kind == QLatin1String("parallel")) {
            parallel.setUsedViewControllers({edit.get()});
            parallel.setFitDisplayDefine(own);
            // The parallel row depends on the controller reporting compare type 2 once it uses the
            // edit view.
            QCOMPARE(parallel.compareType(), 2);
            view = &parallel;
        }
    }
    m_gadget->setViewController(view);

    const QList<const char *> controls{"sbSensitivity", "cbEditErrorFBOnly",
                                       "cbLvlDelayTimeCorrection", "cbDisplayErrorFBOnly",
                                       "cbFlattenOut"};
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY2(child<QWidget>(controls.at(i))->isEnabled()
                     == (enabled.at(i) == QLatin1Char('1')),
                 controls.at(i));
    }
    // Enabled with the sensitivity, but never shown.
    QCOMPARE(child<QWidget>("tbErrorSelect")->isEnabled(), enabled.at(0) == QLatin1Char('1'));
    QVERIFY(child<QWidget>("tbErrorSelect")->isHidden());
    // For "view" rows the expected define is read back through the view's property rather than
    // taken from own.
    const KvFitDisplayDefine expected =
        shown == QLatin1String("view")
            ? KvViewProperties::read<KvFitDisplayDefine>(view, "FitDisplayDefine")
            : stored;
    QCOMPARE(child<QSpinBox>("sbSensitivity")->value(), expected.pick_sensitivity);
    QCOMPARE(child<QCheckBox>("cbEditErrorFBOnly")->isChecked(), expected.edit_errorfb_only);
    QCOMPARE(child<QCheckBox>("cbLvlDelayTimeCorrection")->isChecked(), expected.lvl_delay_time);
    QCOMPARE(child<QCheckBox>("cbDisplayErrorFBOnly")->isChecked(), expected.errorfb_selection);
    QCOMPARE(child<QCheckBox>("cbFlattenOut")->isChecked(), expected.flatten_out);
    // pick_style indexes the menu: stored 1 checks "Two-point", the views' own 2 checks
    // "Multi-point".
    QVERIFY(m_gadget->menu()->actions().at(expected.pick_style)->isChecked());
    QCOMPARE(KvFitDisplayDefineNode().define(), stored);
}

// At 2 ms the step is 4: typed 17 shows 20 and is not stored until a second Return, 16 is already
// a multiple and is stored at once, and 9999 shows 9996, the largest multiple of 4 within the
// maximum of 9999. At 0.25 ms the step is 1, so 17 stays.
void TestKvEditGadget::sensitivity_data()
{
    QTest::addColumn<int>("intervalUs");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("storedAtOnce");
    QTest::newRow("2 ms, 17") << 2000 << 4 << "17" << 20 << false;
    QTest::newRow("2 ms, 16") << 2000 << 4 << "16" << 16 << true;
    QTest::newRow("0.25 ms, 17") << 250 << 1 << "17" << 17 << true;
    QTest::newRow("2 ms, beyond the last multiple") << 2000 << 4 << "9999" << 9996 << false;
}

void TestKvEditGadget::sensitivity()
{
    QFETCH(int, intervalUs);
    QFETCH(int, step);
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(bool, storedAtOnce);
    auto view = editView(QStringLiteral("s.cal"), intervalUs);
    QVERIFY(view);
    m_gadget->setViewController(view.get());
    auto *box = child<QSpinBox>("sbSensitivity");
    QCOMPARE(box->singleStep(), step);
    // Read before typing so a row that must not store at once can prove the record did not change.
    const int before = storedInt("pick_sensitivity");
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), shown);
    QCOMPARE(storedInt("pick_sensitivity"), storedAtOnce ? shown : before);
    // The second Return stores whatever the box then shows.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(storedInt("pick_sensitivity"), shown);
}

// countWrites starts counting fitdisplays writes; switching among an edit view, another view, null
// and the edit view again, plus two resets, must make none.
void TestKvEditGadget::switchingViewsStoresNothing()
{
    auto edit = editView(QStringLiteral("w.fit"));
    QVERIFY(edit);
    edit->setFitDisplayDefine(distinct(false));
    KvTestSectionView::Options options;
    KvTestSectionView other(options);
    m_db->countWrites(QStringLiteral("fitdisplays"));
    for (KvAbstractViewController *view :
         {static_cast<KvAbstractViewController *>(edit.get()),
          static_cast<KvAbstractViewController *>(&other), static_cast<KvAbstractViewController *>(nullptr),
          static_cast<KvAbstractViewController *>(edit.get())})
        m_gadget->setViewController(view);
    m_gadget->reset();
    edit.reset();
    // The destroyed view is forgotten; reset does nothing.
    QVERIFY(!m_gadget->viewController());
    m_gadget->reset();
    QCOMPARE(m_db->writes(QStringLiteral("fitdisplays")), 0);
}

void TestKvEditGadget::pickStyleIsStored()
{
    // Triggering "Multi-point" stores its index, 2.
    m_gadget->menu()->actions().at(2)->trigger();
    QCOMPARE(storedInt("pick_style"), 2);
    // A style that no action stands for checks none and stays when others are stored.
    KvFitDisplayDefine odd;
    odd.pick_style = 7;
    QVERIFY(KvFitDisplayDefineNode().setDefine(odd));
    // Reloads the controls from the project record holding style 7.
    m_gadget->setViewController(nullptr);
    for (QAction *action : m_gadget->menu()->actions())
        QVERIFY(!action->isChecked());
    // Unchecking flatten-out writes the record; pick_style keeps 7 instead of taking a value from
    // the menu, where nothing is checked.
    child<QCheckBox>("cbFlattenOut")->setChecked(false);
    QCOMPARE(storedInt("pick_style"), 7);
    QCOMPARE(storedInt("flatten_out"), 0);
}

// The window must be active for Ctrl+3 to reach the gadget; each press flips
// display_fittingfb_time in the project define.
void TestKvEditGadget::ctrl3TogglesTheModelTimes()
{
    m_gadget->show();
    m_gadget->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_gadget.get()));
    const bool before = KvFitDisplayDefineNode().define().display_fittingfb_time;
    QTest::keyClick(m_gadget.get(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(KvFitDisplayDefineNode().define().display_fittingfb_time, !before);
    QTest::keyClick(m_gadget.get(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(KvFitDisplayDefineNode().define().display_fittingfb_time, before);
}

// Each switch-on takes one reference on the editing library, emits editableActive and stores
// pick_editable 1; each switch-off gives one back, emits editableInactive and stores 0. count
// gives -1 when the library is not loaded.
void TestKvEditGadget::editableTakesAndGivesReferences()
{
    QAction editable(QStringLiteral("Editable"));
    editable.setCheckable(true);
    m_gadget->setEditableAction(&editable);
    QSignalSpy active(m_gadget.get(), &KvEditGadget::editableActive);
    QSignalSpy inactive(m_gadget.get(), &KvEditGadget::editableInactive);
    KvLibraryManager &libraries = KvLibraryManager::instance();
    const auto count = [&libraries]() {
        KvLibrary *library = libraries.library(EditingLibrary);
        return library ? library->loadAcquire() : -1;
    };

    editable.trigger();
    QCOMPARE(count(), 1);
    QCOMPARE(active.count(), 1);
    QCOMPARE(storedInt("pick_editable"), 1);
    // Emitting triggered(true) directly repeats a switch-on without changing the checked state,
    // taking a second reference.
    emit editable.triggered(true);
    QCOMPARE(count(), 2);
    QCOMPARE(active.count(), 2);
    editable.trigger();
    QCOMPARE(count(), 1);
    QCOMPARE(inactive.count(), 1);
    QCOMPARE(storedInt("pick_editable"), 0);
    // After the page's timeout removed it, switching off gives nothing back.
    editable.setChecked(true);
    libraries.removeLib(EditingLibrary);
    editable.trigger();
    QCOMPARE(count(), -1);
    QCOMPARE(inactive.count(), 1);
    QCOMPARE(active.count(), 2);
    QCOMPARE(storedInt("pick_editable"), 0);
}

void TestKvEditGadget::controlsShownWithoutTheirDefineStoreNothing_data()
{
    // Three ways for the controls to show defaults instead of the record: the database held, the
    // table gone, or an edit view whose define is marked unread.
    QTest::addColumn<QString>("source");
    QTest::newRow("database held while shown") << "held";
    QTest::newRow("table gone while shown") << "gone";
    QTest::newRow("an edit view's unread define") << "view";
}

// Controls that showed the defaults in place of the project's record store nothing over
// it, also once the database can be read again.
void TestKvEditGadget::controlsShownWithoutTheirDefineStoreNothing()
{
    QFETCH(QString, source);
    QVERIFY(KvFitDisplayDefineNode().setDefine(distinct(false)));
    const QVariantMap before = stored();
    auto edit = editView(QStringLiteral("u.fit"));
    QVERIFY(edit);
    if (source != QLatin1String("view")) {
        // The unread table lasts only for this block, so the database is readable again before the
        // edits below.
        const KvUnreadTable unread(*m_db, QStringLiteral("fitdisplays"),
                                   source == QLatin1String("held"));
        QVERIFY2(unread.unusable().isEmpty(), qPrintable(unread.unusable()));
        m_gadget->setViewController(nullptr);
    } else {
        edit->setFitDisplayDefine(KvFitDisplayDefine());
        KvViewProperties::setUnread(edit.get(), "FitDisplayDefine", true);
        m_gadget->setViewController(edit.get());
    }
    // The stored record has flatten_out false, so a checked box proves the controls show the
    // defaults, not the record.
    QVERIFY(child<QCheckBox>("cbFlattenOut")->isChecked());
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::fitDisplayDefineChanged);
    child<QCheckBox>("cbLvlDelayTimeCorrection")->setChecked(false);
    m_gadget->menu()->actions().at(1)->trigger();
    QCOMPARE(stored(), before);
    QCOMPARE(changed.count(), 0);
    // Shown again from a read that works, the controls store.
    m_gadget->setViewController(nullptr);
    child<QCheckBox>("cbFlattenOut")->setChecked(true);
    QCOMPARE(storedInt("flatten_out"), 1);
    QCOMPARE(storedInt("pick_style"), 2);
}

void TestKvEditGadget::oneFieldEditsWithoutTheirDefineStoreNothing_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("Ctrl+3") << "Ctrl+3";
    QTest::newRow("Editable on") << "Editable";
}

// The read fails and the database is free again before a write would end: a change of one
// field made on the defaults would store them all.
void TestKvEditGadget::oneFieldEditsWithoutTheirDefineStoreNothing()
{
    QFETCH(QString, edit);
    QVERIFY(KvFitDisplayDefineNode().setDefine(distinct(false)));
    const QVariantMap before = stored();
    QAction editable(QStringLiteral("Editable"));
    editable.setCheckable(true);
    m_gadget->setEditableAction(&editable);
    QSignalSpy active(m_gadget.get(), &KvEditGadget::editableActive);
    m_gadget->show();
    m_gadget->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_gadget.get()));
    {
        // The hold lasts only for this block, so the checks after it run with the database free
        // again.
        const KvHeldDatabase hold(m_db->path(), 7500);
        QVERIFY2(hold.unusable().isEmpty(), qPrintable(hold.unusable()));
        if (edit == QLatin1String("Ctrl+3"))
            QTest::keyClick(m_gadget.get(), Qt::Key_3, Qt::ControlModifier);
        else
            editable.trigger();
    }
    QCOMPARE(stored(), before);
    QVERIFY(!editable.isChecked());
    QCOMPARE(active.count(), 0);
    QVERIFY(!KvLibraryManager::instance().library(EditingLibrary));
}

KV_TEST_MAIN(TestKvEditGadget)
#include "TestKvEditGadget.moc"
