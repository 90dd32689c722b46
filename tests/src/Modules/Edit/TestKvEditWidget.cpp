/*
 * Exercises KvEditWidget, the page behind the Edit menu, with Qt Test. Each test gets a freshly
 * logged-in test database, shared memory, recorders for message boxes and file dialogs, and a new
 * page, and cleanup tears them all down again. The twelve-trace SEG-Y fixture is written only once
 * per run. Projects and views are announced through KvProjectManager signals, and the page follows
 * them to enable its actions and choose its current view. editFB runs the real Edit FB dialog to
 * get an edit view, which the calling test then owns and destroys. Timer tests load and remove the
 * editing library to start or stop the editing timer, and they call the timeout slot directly
 * instead of waiting.
 */
#include "KvEditWidget.h"

#include "KvBaseUtil.h"
#include "KvCanvas.h"
#include "KvDisplayDefineNode.h"
#include "KvEditFBViewController.h"
#include "KvEditGadget.h"
#include "KvFileDialogRecorder.h"
#include "KvFitDisplayDefineNode.h"
#include "KvHeldDatabase.h"
#include "KvIconFiles.h"
#include "KvLibraryManager.h"
#include "KvMenuEntries.h"
#include "KvMessageBoxRecorder.h"
#include "KvMouse.h"
#include "KvMultiPlaneViewController.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvShotGather.h"
#include "KvTestDatabase.h"
#include "KvTestSectionView.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Library whose loaded state decides whether editing signals start the page's timer; init and
// cleanup both remove it, so each test begins with it unloaded.
const QString EditingLibrary = QStringLiteral("OryxEdit");

//! An editable view with a first-break file that records what it is asked to save.
class SavingView : public KvTestSectionView
{
    Q_OBJECT

public:
    explicit SavingView(const QString &fbFile)
        : KvTestSectionView(options(fbFile))
    {
    }
    // Q_INVOKABLE makes save reachable through the meta-object system; it only appends the name,
    // so tests read names to see each request, with a null string for a plain Save.
    Q_INVOKABLE void save(const QString &filename) { names << filename; }
    QStringList names;

private:
    // Marks the view editable and saveable over the given first-break file; the SEG-Y name is a
    // bare relative name, not the fixture's full path.
    static Options options(const QString &fbFile)
    {
        Options o;
        o.fbFile = fbFile;
        o.segyFile = QStringLiteral("shot.sgy");
        o.editable = true;
        o.saveable = true;
        return o;
    }
};

} // namespace

// Qt Test runs these private slots in declaration order, calls init before and cleanup after each
// one, and calls initTestCase once before all of them.
class TestKvEditWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void icons_data();
    void icons();
    void actionStates_data();
    void actionStates();
    void saveWithoutViewDoesNothing();
    void saveAndSaveAsAskTheView();
    void saveAsOnAnEditView();
    void saveAsOverAFileOfTheAddedSuffix_data();
    void saveAsOverAFileOfTheAddedSuffix();
    void editFBOpensAViewAndWiresIt();
    void editFBCancelledCreatesNothing();
    void timerFollowsTheLibrary();
    void aSelectionRestartsTheTimer();
    void timeoutSwitchesEditingOff();
    void timeoutWithoutTheDefineStoresNothing();

private:
    // Looks an action up by object name among the page's children and returns null when there is
    // none, which form checks with QVERIFY2 before using it.
    QAction *action(const char *name) const
    {
        return m_page->findChild<QAction *>(QLatin1String(name));
    }
    void openProject();
    // Emits the manager's activeWorkspace signal as a workspace switch would; both the page and
    // its gadget react to it, and null is a valid announcement.
    void announce(KvAbstractViewController *view)
    {
        emit KvProjectManager::instance().activeWorkspace(view);
    }
    //! Runs "Edit FB" over \a fb and the fixture SEG-Y file, confirmed; the view announced.
    KvAbstractViewController *editFB(const QString &fb);

    // Holds the fixture and every first-break file; it lives for the whole run, so files written
    // by one test or data row remain for the next.
    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvFileDialogRecorder> m_dialogs;
    std::unique_ptr<KvEditWidget> m_page;
    QString m_segy;
    // Id of the project added by openProject; it stays -1 until a test opens one and is used to
    // select that project's rows in the database.
    int m_project = -1;
};

// The directory must be valid before the fixture is written; the metatype registration lets
// QSignalSpy store the view pointers carried by aboutToAddWorkspace.
void TestKvEditWidget::initTestCase()
{
    QVERIFY(m_files.isValid());
    KvQuillonTestSupport::startBaseLibrary();
    qRegisterMetaType<KvAbstractViewController *>();
    m_segy = m_files.filePath(QStringLiteral("shot.sgy"));
    // Written with 12 traces of 400 samples; editFB writes first breaks for the same 12 traces, so
    // the pair it offers matches.
    KvShotGather gather;
    gather.traces = 12;
    gather.samples = 400;
    QVERIFY(gather.segy().write(m_segy));
}

void TestKvEditWidget::init()
{
    // The database must exist and be logged into before the page is built, and the editing library
    // is removed before the page exists, so no editing signal finds it loaded.
    m_db = std::make_unique<KvTestDatabase>();
    QVERIFY(KvUserDefineNode::instance().login(m_db->path()));
    KvSharedMemory::init();
    KvLibraryManager::instance().removeLib(EditingLibrary);
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_dialogs = std::make_unique<KvFileDialogRecorder>();
    m_page = std::make_unique<KvEditWidget>();
}

void TestKvEditWidget::cleanup()
{
    // The gadget is deleted through the page while the page still exists to hand it out; teardown
    // then runs in roughly the reverse order of init.
    delete m_page->gadget();
    m_page.reset();
    m_dialogs.reset();
    m_boxes.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    KvLibraryManager::instance().removeLib(EditingLibrary);
    m_db.reset();
}

void TestKvEditWidget::openProject()
{
    // Adds project "edit" for user 1 and opens it with the temporary directory as its data path,
    // keeping the id for later database queries.
    m_project = m_db->addProject(1, QStringLiteral("edit"));
    KvProjectDefine project = KvTestDatabase::project(m_project, 1, QStringLiteral("edit"));
    project.data_path = m_files.path();
    KvProjectManager::instance().openProject(project);
}

KvAbstractViewController *TestKvEditWidget::editFB(const QString &fb)
{
    KvShotGather gather;
    gather.traces = 12;
    // Writes first breaks for 12 traces to match the fixture; a failed write returns null, which
    // every caller checks with QVERIFY.
    if (!gather.firstBreaks().write(fb))
        return nullptr;
    // These project values are what the Edit FB dialog shows, so clicking btnOk alone confirms
    // this pair.
    KvBaseUtil::setProjectValue(QStringLiteral("FitFBFile"), fb);
    KvBaseUtil::setProjectValue(QStringLiteral("FitSegyFile"), m_segy);
    // The spy listens to the page's own signal: exactly one emission means the dialog was accepted
    // and one view was built.
    QSignalSpy views(m_page.get(), &KvEditWidget::aboutToAddWorkspace);
    KvQuillonTestSupport::onModal([this] { action("actionEditFB")->trigger(); },
                                  [](QWidget *modal) {
                                      modal->findChild<QPushButton *>(QStringLiteral("btnOk"))
                                          ->click();
                                  });
    if (views.count() != 1)
        return nullptr;
    // The view arrives as the signal's first argument; it has no parent, so the caller takes
    // ownership.
    auto *view = views.first().first().value<KvAbstractViewController *>();
    // Announcing it makes it the page's current view, which Save and Save As then act on.
    announce(view);
    return view;
}

void TestKvEditWidget::form()
{
    // The page as built is 800 by 600 and hidden, with a menu bar holding only the Edit menu; "-"
    // stands for a separator in the entry names.
    QCOMPARE(m_page->objectName(), QStringLiteral("KvEditWidget"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("MainWindow"));
    QCOMPARE(m_page->size(), QSize(800, 600));
    QVERIFY(!m_page->isVisible());
    QCOMPARE(m_page->menuBar()->geometry(), QRect(0, 0, 800, 23));
    QMenu *menu = m_page->menu();
    QCOMPARE(menu->objectName(), QStringLiteral("menuEdit"));
    QCOMPARE(menu->title(), QStringLiteral("&Edit"));
    QCOMPARE(m_page->menuBar()->actions(), QList<QAction *>{menu->menuAction()});
    const QStringList formEntries{"actionEditFB", "-", "actionSave", "actionSaveAs", "-",
                                  "actionFirstBreak_Browser", "actionFBScatterView"};
    QCOMPARE(KvMenuEntries::names(menu), formEntries);
    // The first project announcement appends the tools of "modules/edit" and a separator.
    KvProjectManager::instance().init();
    QCOMPARE(KvMenuEntries::names(menu).mid(0, formEntries.size()), formEntries);
    QCOMPARE(KvMenuEntries::texts(menu).mid(formEntries.size()),
             (QStringList{"Edit Tool Zero", "Edit Tool One", "-"}));
    // Both browser entries are present in the menu but hidden.
    QVERIFY(!action("actionFirstBreak_Browser")->isVisible());
    QVERIFY(!action("actionFBScatterView")->isVisible());

    const QList<QPair<const char *, QString>> texts{
        {"actionEditFB", "Edit FB"}, {"actionSave", "Save FB"},
        {"actionSaveAs", "Save FB As..."}, {"actionEditable", "Editable"},
        {"actionFirstBreak_Browser", "&FB File Browser"}, {"actionFBScatterView", "FB ScatterView"},
        {"actionMergeOffset", "Merge FB by Offset"},
        {"actionBatch_MergeOffsdet", "Batch Merge FB by Offset"}, {"actionPick_FB", "Pick FB"},
        {"actionBatch_Pick", "Batch Pick"}, {"actionView_SEGY", "View SEGY"},
        {"actionFile_Information", "Seis Summary"}, {"actionExport_SEGY", "Export SEGY"},
        {"actionRead_FB_From_Header", "Read FB From Header"}};
    // Every listed action must exist with no shortcut and the page as parent; only Editable is
    // checkable, and only Merge FB by Offset carries data, the value 50.
    for (const auto &text : texts) {
        QAction *entry = action(text.first);
        QVERIFY2(entry, text.first);
        QCOMPARE(entry->text(), text.second);
        QVERIFY(entry->shortcut().isEmpty());
        QCOMPARE(entry->parent(), m_page.get());
        QCOMPARE(entry->data(), text.first == QByteArray("actionMergeOffset") ? QVariant(50)
                                                                              : QVariant());
        QCOMPARE(entry->isCheckable(), text.first == QByteArray("actionEditable"));
    }
    // "Editable" opens the gadget's pick styles.
    QVERIFY(m_page->gadget());
    QCOMPARE(action("actionEditable")->menu(), m_page->gadget()->menu());
    // The timer repeats every 600000 ms and stays stopped until an editing signal arrives while
    // the library is held.
    QCOMPARE(m_page->editingTimer().interval(), 600000);
    QVERIFY(!m_page->editingTimer().isSingleShot());
    QVERIFY(!m_page->editingTimer().isActive());

    // The page's aboutToAddWorkspace is relayed to the manager's signal of the same name, even for
    // a null view.
    QSignalSpy relayed(&KvProjectManager::instance(), &KvProjectManager::aboutToAddWorkspace);
    emit m_page->aboutToAddWorkspace(nullptr);
    QCOMPARE(relayed.count(), 1);
}

void TestKvEditWidget::icons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("size");
    // Each row gives an action, its expected icon image name and its size.
    QTest::newRow("Edit FB") << "actionEditFB" << "editfb" << "24x24";
    QTest::newRow("Save FB") << "actionSave" << "save" << "24x24";
    QTest::newRow("Save FB As") << "actionSaveAs" << "save_as" << "24x24";
    QTest::newRow("Editable") << "actionEditable" << "edit" << "24x24";
    QTest::newRow("FB File Browser") << "actionFirstBreak_Browser" << "fbbrowser" << "24x24";
    QTest::newRow("Merge FB by Offset") << "actionMergeOffset" << "merge1" << "24x24";
    QTest::newRow("Pick FB") << "actionPick_FB" << "pick" << "24x24";
    QTest::newRow("View SEGY") << "actionView_SEGY" << "view_segy" << "24x24";
    QTest::newRow("Export SEGY") << "actionExport_SEGY" << "segy_out" << "24X24";
    // These five actions are given null strings for image and size, which mismatch receives as the
    // expected values.
    for (const char *name : {"actionFBScatterView", "actionBatch_MergeOffsdet",
                             "actionBatch_Pick", "actionFile_Information",
                             "actionRead_FB_From_Header"})
        QTest::newRow(name) << name << QString() << QString();
}

void TestKvEditWidget::icons()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QString, size);
    // mismatch returns an empty string when the icon agrees and otherwise a description, which
    // becomes the failure message.
    const QString differs =
        KvIconFiles::mismatch(action(name.toLatin1().constData())->icon(), image, size);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestKvEditWidget::actionStates_data()
{
    // Steps: "closed" (no project announced), "project", then the views announced:
    // "edit", "segy", "parallel", "null". Flags: menu, Edit FB, Save FB, Save FB As...,
    // Editable, Merge FB by Offset.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("flags");
    // Worked row: "project" gives 111101, so the menu, Edit FB, Save and Save As are on, Editable
    // stays off until an edit view comes, and Merge is on.
    QTest::newRow("before any announcement") << QStringList() << "110001";
    QTest::newRow("no project") << QStringList{"closed"} << "000000";
    QTest::newRow("project") << QStringList{"project"} << "111101";
    QTest::newRow("edit view") << QStringList{"project", "edit"} << "111111";
    QTest::newRow("SEG-Y view") << QStringList{"project", "edit", "segy"} << "110001";
    QTest::newRow("parallel view") << QStringList{"project", "edit", "parallel"} << "110001";
    QTest::newRow("null") << QStringList{"project", "edit", "null"} << "110001";
    QTest::newRow("project after a SEG-Y view") << QStringList{"project", "segy", "project"}
                                                << "111101";
    QTest::newRow("edit view, then no project") << QStringList{"project", "edit", "closed"}
                                                << "000010";
    // An edit view announced without a project turns Save, Save As and Editable on, while the
    // menu, Edit FB and Merge stay off.
    QTest::newRow("edit view without project") << QStringList{"closed", "edit"} << "001110";
}

void TestKvEditWidget::actionStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, flags);
    // Three views, an editable saving view, a SEG-Y-only view and a multi-plane view, plus null,
    // cover every kind of announcement the steps can make.
    SavingView edit(m_files.filePath(QStringLiteral("a.cal")));
    KvTestSectionView::Options segyOptions;
    segyOptions.segyFile = m_segy;
    KvTestSectionView segy(segyOptions);
    KvMultiPlaneViewController parallel;
    const QMap<QString, KvAbstractViewController *> views{
        {"edit", &edit}, {"segy", &segy}, {"parallel", &parallel}, {"null", nullptr}};
    KvAbstractViewController *last = nullptr;
    for (const QString &step : steps) {
        if (step == QLatin1String("closed")) {
            // init stands in for announcing that no project is open.
            KvProjectManager::instance().init();
        } else if (step == QLatin1String("project")) {
            // Closing first makes each "project" step a fresh open, even when it repeats.
            KvProjectManager::instance().closeProject();
            openProject();
        } else {
            last = views.value(step);
            announce(last);
            // The gadget gets every view, edit view or not.
            QCOMPARE(m_page->gadget()->viewController(), last);
        }
    }
    const QList<const char *> names{"actionEditFB", "actionSave", "actionSaveAs",
                                    "actionEditable", "actionMergeOffset"};
    QCOMPARE(m_page->menu()->isEnabled(), flags.at(0) == QLatin1Char('1'));
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(action(names.at(i))->isEnabled() == (flags.at(i + 1) == QLatin1Char('1')),
                 names.at(i));
    // Batch Merge follows the same flag character as Merge FB by Offset.
    QCOMPARE(action("actionBatch_MergeOffsdet")->isEnabled(), flags.at(5) == QLatin1Char('1'));
    // These six actions stay enabled in every row.
    for (const char *always : {"actionPick_FB", "actionBatch_Pick", "actionView_SEGY",
                               "actionFile_Information", "actionExport_SEGY",
                               "actionRead_FB_From_Header"})
        QVERIFY2(action(always)->isEnabled(), always);
    // Only an announced edit view becomes current; any other view, null, or no announcement leaves
    // it null.
    QCOMPARE(m_page->currentView(), last == &edit ? last : nullptr);
}

void TestKvEditWidget::saveWithoutViewDoesNothing()
{
    openProject();
    // With a project but no view, both save actions are enabled, yet triggering them opens no
    // dialog or message box and stores no FitFBFile.
    QVERIFY(action("actionSave")->isEnabled());
    QVERIFY(action("actionSaveAs")->isEnabled());
    action("actionSave")->trigger();
    action("actionSaveAs")->trigger();
    QVERIFY(m_dialogs->requests().isEmpty());
    QVERIFY(m_boxes->requests().isEmpty());
    QVERIFY(!KvBaseUtil::hasProjectValue(QStringLiteral("FitFBFile")));
}

void TestKvEditWidget::saveAndSaveAsAskTheView()
{
    openProject();
    const QString fb = m_files.filePath(QStringLiteral("line.cal"));
    auto view = std::make_unique<SavingView>(fb);
    announce(view.get());
    // Save asks the view with an empty name, recorded as one null string.
    action("actionSave")->trigger();
    QCOMPARE(view->names, QStringList{QString()});

    // Cancelled: nothing stored, nothing saved.
    action("actionSaveAs")->trigger();
    // No answer was queued, so the dialog ends as a cancel; it starts at the view's own file and
    // filters *.cal.
    QCOMPARE(m_dialogs->requests().size(), 1);
    const KvFileDialog::Request request = m_dialogs->last();
    QCOMPARE(request.kind, KvFileDialog::SaveFile);
    QCOMPARE(request.caption, QStringLiteral("Save File As"));
    QCOMPARE(request.directory, fb);
    QCOMPARE(request.filter, QStringLiteral("FB files (*.cal)"));
    QCOMPARE(view->names.size(), 1);
    QVERIFY(!KvBaseUtil::hasProjectValue(QStringLiteral("FitFBFile")));

    // A name with a suffix of its own keeps it; one without gets ".cal".
    const QString kept = m_files.filePath(QStringLiteral("copy.fb"));
    const QString bare = m_files.filePath(QStringLiteral("copy"));
    // One answer is queued per trigger, used in order.
    m_dialogs->queueAnswers({{kept}, {bare}});
    action("actionSaveAs")->trigger();
    action("actionSaveAs")->trigger();
    // Worked: "copy.fb" passes through unchanged, while "copy" becomes "copy.cal"; only the last
    // saved name is kept in FitFBFile.
    QCOMPARE(view->names, (QStringList{QString(), kept, bare + QStringLiteral(".cal")}));
    QCOMPARE(KvBaseUtil::projectValue(QStringLiteral("FitFBFile"), QString()).toString(),
             bare + QStringLiteral(".cal"));

    // A destroyed view is never asked.
    view.reset();
    QVERIFY(!m_page->currentView());
    action("actionSave")->trigger();
    action("actionSaveAs")->trigger();
    // Three requests in total, the cancel plus the two answered ones; triggering with no view adds
    // none.
    QCOMPARE(m_dialogs->requests().size(), 3);
}

void TestKvEditWidget::saveAsOnAnEditView()
{
    openProject();
    // Here the real edit view writes the file: "edited" gets ".cal", the copy has the source's
    // size, and FBFile moves to the new name.
    KvAbstractViewController *view = editFB(m_files.filePath(QStringLiteral("edit.cal")));
    QVERIFY(view);
    std::unique_ptr<KvAbstractViewController> owned(view);
    const QString bare = m_files.filePath(QStringLiteral("edited"));
    m_dialogs->setAnswer({bare});
    action("actionSaveAs")->trigger();
    const QString saved = bare + QStringLiteral(".cal");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(view->property("FBFile").toString(), saved);
    QCOMPARE(QFile(saved).size(), QFile(m_files.filePath(QStringLiteral("edit.cal"))).size());

    // The next "Edit FB" offers the new file.
    QString offered;
    // The handler only reads txtFBFile and clicks nothing, so the dialog's prefilled text is
    // compared with the saved name.
    KvQuillonTestSupport::onModal([this] { action("actionEditFB")->trigger(); },
                                  [&offered](QWidget *modal) {
                                      offered = modal->findChild<QLineEdit *>(
                                                         QStringLiteral("txtFBFile"))
                                                    ->text();
                                  });
    QCOMPARE(offered, saved);
}

void TestKvEditWidget::saveAsOverAFileOfTheAddedSuffix_data()
{
    // The name given to the file dialog, and whether "older.cal" exists already; the
    // dialog's own overwrite question covers only the name as typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    QTest::newRow("typed without suffix, answered No: both files stay")
        << "older" << true << int(QMessageBox::No) << true << false;
    // NoButton stands for the box being left with Enter, where the default No applies, so nothing
    // is replaced.
    QTest::newRow("typed without suffix, Enter keeps the file")
        << "older" << true << int(QMessageBox::NoButton) << true << false;
    QTest::newRow("typed without suffix, answered Yes: replaced")
        << "older" << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("typed without suffix, no such file: nothing to ask")
        << "older" << false << int(QMessageBox::No) << false << true;
    // With the suffix typed, the page asks nothing itself and saves.
    QTest::newRow("typed with its suffix: the file dialog asked")
        << "older.cal" << true << int(QMessageBox::No) << false << true;
}

void TestKvEditWidget::saveAsOverAFileOfTheAddedSuffix()
{
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    openProject();
    const QString own = m_files.filePath(QStringLiteral("edit.cal"));
    KvAbstractViewController *view = editFB(own);
    QVERIFY(view);
    std::unique_ptr<KvAbstractViewController> owned(view);
    const QString target = m_files.filePath(QStringLiteral("older.cal"));
    const QByteArray older("an older calibration");
    // The directory persists across rows, so the target is removed first to give the "no such
    // file" row a clean start.
    QFile::remove(target);
    if (exists) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    m_dialogs->setAnswer({m_files.filePath(typed)});
    // The recorder gives this answer to the page's question, if one is asked.
    m_boxes->setAnswer(QMessageBox::StandardButton(answer));
    action("actionSaveAs")->trigger();

    // Exactly one question, and only when the suffix was added and the target already existed.
    QCOMPARE(m_boxes->requests().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_boxes->last().icon, QMessageBox::Question);
        QCOMPARE(m_boxes->last().title, QStringLiteral("Save File As"));
        QCOMPARE(m_boxes->last().text,
                 QStringLiteral("older.cal already exists.\nDo you want to replace it?"));
        QCOMPARE(m_boxes->last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_boxes->last().defaultButton, QMessageBox::No);
    }
    QFile file(target);
    const QByteArray stored = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QFile original(own);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The target holds either the edit file's bytes or the older text, never a mix.
    QCOMPARE(stored, saved ? original.readAll() : older);
    QCOMPARE(view->property("FBFile").toString(), saved ? target : own);
    // The Edit FB dialog stored the view's own file.
    QCOMPARE(KvBaseUtil::projectValue(QStringLiteral("FitFBFile"), QString()).toString(),
             saved ? target : own);
    // The bare typed name is never created as a file.
    QVERIFY(!QFile::exists(m_files.filePath(QStringLiteral("older"))));
}

void TestKvEditWidget::editFBOpensAViewAndWiresIt()
{
    openProject();
    const QString fb = m_files.filePath(QStringLiteral("wired.cal"));
    // The manager's spy counts relays of the page's signal, one per accepted Edit FB.
    QSignalSpy relayed(&KvProjectManager::instance(), &KvProjectManager::aboutToAddWorkspace);
    KvAbstractViewController *view = editFB(fb);
    QVERIFY(view);
    std::unique_ptr<KvAbstractViewController> owned(view);
    QCOMPARE(relayed.count(), 1);
    // A parentless KvEditFBViewController carrying both file names as properties; the first-break
    // path sits in shared memory while the view lives and leaves it when the view is destroyed.
    QVERIFY(qobject_cast<KvEditFBViewController *>(view));
    QVERIFY(!view->parent());
    QCOMPARE(view->property("FBFile").toString(), fb);
    QCOMPARE(view->property("SegyFile").toString(), m_segy);
    QVERIFY(KvSharedMemory::instance().stringList().contains(fb));
    QCOMPARE(m_page->currentView(), view);

    // Its editing restarts the page's timer while the library is held.
    auto *edit = static_cast<KvEditFBViewController *>(view);
    // Without the library held, the view's signal leaves the timer stopped.
    emit edit->editableActive();
    QVERIFY(!m_page->editingTimer().isActive());
    QVERIFY(KvLibraryManager::instance().loadLib(EditingLibrary));
    emit edit->editableActive();
    QVERIFY(m_page->editingTimer().isActive());

    // A second "Edit FB" on the same file is refused by the dialog.
    KvQuillonTestSupport::onModal([this] { action("actionEditFB")->trigger(); },
                                  [](QWidget *modal) {
                                      modal->findChild<QPushButton *>(QStringLiteral("btnOk"))
                                          ->click();
                                  });
    // The refusal appears as a message box, and no second view is relayed.
    QCOMPARE(m_boxes->last().text, QStringLiteral("FB file has been opened!"));
    QCOMPARE(relayed.count(), 1);
    owned.reset();
    QVERIFY(!KvSharedMemory::instance().stringList().contains(fb));
}

void TestKvEditWidget::editFBCancelledCreatesNothing()
{
    QSignalSpy views(m_page.get(), &KvEditWidget::aboutToAddWorkspace);
    // Without a project nothing is asked.
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "on_actionEditFB_triggered",
                                      Q_ARG(bool, false)));
    // With a project the dialog does appear, and closing it without OK produces no view signal and
    // leaves shared memory empty.
    openProject();
    const bool seen = KvQuillonTestSupport::onModal(
        [this] { action("actionEditFB")->trigger(); }, [](QWidget *modal) { modal->close(); });
    QVERIFY(seen);
    QCOMPARE(views.count(), 0);
    QVERIFY(KvSharedMemory::instance().stringList().isEmpty());
}

void TestKvEditWidget::timerFollowsTheLibrary()
{
    // Only gadget signals are used, with no view or project: starting needs the library held, and
    // stopping needs it gone.
    KvEditGadget *gadget = m_page->gadget();
    const QTimer &timer = m_page->editingTimer();
    emit gadget->editableActive();
    QVERIFY(!timer.isActive());
    QVERIFY(KvLibraryManager::instance().loadLib(EditingLibrary));
    emit gadget->editableActive();
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 600000);
    // Switched off while the library is still held: the timer runs on.
    emit gadget->editableInactive();
    QVERIFY(timer.isActive());
    // Once the library is removed, the next editableInactive stops the timer.
    KvLibraryManager::instance().removeLib(EditingLibrary);
    emit gadget->editableInactive();
    QVERIFY(!timer.isActive());
}

void TestKvEditWidget::aSelectionRestartsTheTimer()
{
    openProject();
    // The display covers 400 ms and 12 traces per screen, matching the fixture, so the drag below
    // lands inside the plot.
    KvDisplayDefine display;
    display.end_time = 400;
    display.trace_number_per_screen = 12;
    KvDisplayDefineNode().setDefine(display);
    KvAbstractViewController *opened = editFB(m_files.filePath(QStringLiteral("picked.cal")));
    QVERIFY(opened);
    std::unique_ptr<KvAbstractViewController> owned(opened);
    auto *view = static_cast<KvEditFBViewController *>(opened);
    QVERIFY(KvLibraryManager::instance().loadLib(EditingLibrary));
    KvFitDisplayDefine editing;
    editing.pick_editable = true;
    // pick_editable is on, so a left drag on this view counts as a pick.
    view->setFitDisplayDefine(editing);
    // Shown and exposed so that the canvas transforms map data values to real pixels.
    view->resize(1000, 700);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QTimer &timer = m_page->editingTimer();
    // Loading the library alone starts nothing; only an editing event does.
    QVERIFY(!timer.isActive());

    // A left drag across the first arrival of the fixture, as the user picks.
    KvCanvas *plot = view->canvas();
    // Maps a trace column and a time in ms to canvas pixels through the xTop and yLeft transforms;
    // from column 0.5 at 40 ms to column 12.5 at 190 ms spans all 12 traces.
    const auto pixel = [plot](double column, double ms) {
        return QPoint(qRound(plot->transform(QwtPlot::xTop, column)),
                      qRound(plot->transform(QwtPlot::yLeft, ms)));
    };
    const QPoint from = pixel(0.5, 40);
    const QPoint to = pixel(12.5, 190);
    QWidget *surface = plot->canvas();
    // Enter and an unpressed move come first, as a real pointer reaches the canvas before
    // pressing.
    KvMouse::enter(surface, from);
    KvMouse::move(surface, from);
    KvMouse::press(surface, from);
    KvMouse::move(surface, (from + to) / 2, Qt::LeftButton);
    KvMouse::move(surface, to, Qt::LeftButton);
    KvMouse::release(surface, to);
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 600000);
    // Just started: far from the ten minutes' end.
    QVERIFY(timer.remainingTime() > 590000);
}

void TestKvEditWidget::timeoutSwitchesEditingOff()
{
    openProject();
    std::unique_ptr<KvAbstractViewController> first(
        editFB(m_files.filePath(QStringLiteral("one.cal"))));
    std::unique_ptr<KvAbstractViewController> second(
        editFB(m_files.filePath(QStringLiteral("two.cal"))));
    QVERIFY(first && second);
    QVERIFY(KvLibraryManager::instance().loadLib(EditingLibrary));
    KvFitDisplayDefine editing;
    editing.pick_editable = true;
    // The define is stored for the project and set on both views, so the timeout has editing to
    // switch off in every place.
    KvFitDisplayDefineNode().setDefine(editing);
    for (KvAbstractViewController *view : {first.get(), second.get()})
        static_cast<KvSectionViewController *>(view)->setFitDisplayDefine(editing);
    emit m_page->gadget()->editableActive();
    QVERIFY(m_page->editingTimer().isActive());
    QSignalSpy timeouts(m_page.get(), &KvEditWidget::editableTimeout);

    // Called by name instead of waiting out the interval.
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "slotActiveTimeout"));

    // One editableTimeout, the timer stopped, the library released, and pick_editable cleared on
    // each view and stored as 0 for user 1 in this project.
    QCOMPARE(timeouts.count(), 1);
    QVERIFY(!m_page->editingTimer().isActive());
    QVERIFY(!KvLibraryManager::instance().library(EditingLibrary));
    for (KvAbstractViewController *view : {first.get(), second.get()})
        QVERIFY(!static_cast<KvSectionViewController *>(view)->fitDisplayDefine().pick_editable);
    QCOMPARE(m_db->value(QStringLiteral("SELECT pick_editable FROM fitdisplays WHERE user_id = 1 "
                                        "AND project_id = ?"),
                         {m_project})
                 .toInt(),
             0);
    // Again with the library gone: still stored and told.
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "slotActiveTimeout"));
    QCOMPARE(timeouts.count(), 2);
}

// The read fails and the database is free again before a write would end: the defaults
// with editing off would be stored over the project's record.
void TestKvEditWidget::timeoutWithoutTheDefineStoresNothing()
{
    openProject();
    QVERIFY(KvLibraryManager::instance().loadLib(EditingLibrary));
    KvFitDisplayDefine editing;
    editing.pick_editable = true;
    // Non-default sensitivity and flatten values would make an overwrite with the defaults show up
    // in the row comparison.
    editing.pick_sensitivity = 9;
    editing.flatten_out = false;
    QVERIFY(KvFitDisplayDefineNode().setDefine(editing));
    const QVariantMap before = m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project);
    QSignalSpy timeouts(m_page.get(), &KvEditWidget::editableTimeout);
    {
        // The database at its path is held while this scope lasts, so the timeout runs during the
        // hold and the comparison afterwards.
        const KvHeldDatabase hold(m_db->path(), 7500);
        // unusable names why the hold could not be made; an empty string means it holds.
        QVERIFY2(hold.unusable().isEmpty(), qPrintable(hold.unusable()));
        QVERIFY(QMetaObject::invokeMethod(m_page.get(), "slotActiveTimeout"));
    }
    // Editing ends all the same; the stored record stays as it was.
    QCOMPARE(timeouts.count(), 1);
    QVERIFY(!KvLibraryManager::instance().library(EditingLibrary));
    // The whole row is compared, not just pick_editable, so any stored field change fails the
    // test.
    QCOMPARE(m_db->defineRow(QStringLiteral("fitdisplays"), 1, m_project), before);
}

// KV_TEST_MAIN provides main for this class, and the moc include builds the Q_OBJECT classes
// declared in this file.
KV_TEST_MAIN(TestKvEditWidget)
#include "TestKvEditWidget.moc"
