/*
 * Qt Test suite for the main window and the helper it holds, run against a temporary database,
 * recorders that capture message boxes and file dialogs, and the singleton project manager, task
 * manager and task monitor. init builds a fresh temporary folder, test database, user login and
 * recorders before each test, and cleanup tears them down after resetting the window and the
 * language. The first group checks the recent-project list: its storage as one '|'-joined value in
 * global_settings, the File submenu that mirrors it, and its pruning and five-entry cap. The
 * second group hands section views over through aboutToAddWorkspace and checks sub-windows, the
 * active view, stored defines, the bill board, closing order and the parallel view built from the
 * link chooser. Every test must create the window with makeWindow, directly or through
 * openProjectWindow, before the helpers that reach menus and actions through m_window are used.
 */
#include "KvAbstractJob.h"
#include "KvCanvas.h"
#include "KvConsole.h"
#include "KvDisplayDefineNode.h"
#include "KvFileDialogRecorder.h"
#include "KvFitDisplayDefineNode.h"
#include "KvHeldDatabase.h"
#include "KvMainBillBoard.h"
#include "KvMdiArea.h"
#include "KvMessageBoxRecorder.h"
#include "KvMissingTable.h"
#include "KvMultiPlaneViewController.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvTestDatabase.h"
#include "KvTestSectionView.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvTraceSlider.h"
#include "KvTranslator.h"
#include "KvUserDefineNode.h"
#include "KvViewProperties.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <vector>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

namespace {

// Options that give a view only its description and a .sgy path built from the name; for "A" the
// path is "/data/A.sgy", which billBoardFollowsTheActiveView later expects to read off the board.
KvTestSectionView::Options segyView(const QString &name)
{
    KvTestSectionView::Options options;
    options.description = name;
    options.segyFile = QStringLiteral("/data/%1.sgy").arg(name);
    return options;
}

// Builds on segyView, adding a .fb path from the same name, the editable flag and a velocity of
// 2600; parallelViewScreenshot lowers the velocity of a second view to 1700 so the two differ.
KvTestSectionView::Options fbView(const QString &name)
{
    KvTestSectionView::Options options = segyView(name);
    options.fbFile = QStringLiteral("/data/%1.fb").arg(name);
    options.editable = true;
    options.velocity = 2600.0;
    return options;
}

//! A view that notes every close asked of it and, while told to, refuses it, as an edit
//! view does when the save of its unsaved work fails.
class RefusingView : public KvTestSectionView
{
public:
    // The asked list is held by reference, so it must outlive the view;
    // closingStopsAtAViewThatStaysOpen keeps it on its stack for the whole test.
    RefusingView(const Options &options, QStringList &asked)
        : KvTestSectionView(options)
        , m_asked(asked)
    {
    }

    // Read at each close event, so a test can switch it between closes; while false the base class
    // handles the close as usual.
    bool refuse = false;

protected:
    // The description is recorded before the decision, so a refused close still shows in asked;
    // ignoring the event keeps the view and its sub-window open.
    void closeEvent(QCloseEvent *event) override
    {
        m_asked << description();
        if (refuse)
            event->ignore();
        else
            KvTestSectionView::closeEvent(event);
    }

private:
    QStringList &m_asked;
};

//! The names of the task monitor's rows, as it shows them.
QStringList monitorRows()
{
    // findChild may find no tree; the loop guard then yields an empty list instead of
    // dereferencing null. Only column 0 of each row is read.
    auto *tree = KvTaskMonitor::instance()->findChild<QTreeView *>();
    QStringList names;
    for (int row = 0; tree && row < tree->model()->rowCount(); ++row)
        names << tree->model()->index(row, 0).data().toString();
    return names;
}

//! Moves the available rows \a rows (top first) of an open chooser into the linked table,
//! one at a time, so that they are linked in that order.
void link(QWidget *chooser, const QList<int> &rows)
{
    auto *available = chooser->findChild<QTableView *>(QStringLiteral("aViewControllers"));
    auto *down = chooser->findChild<QToolButton *>(QStringLiteral("selectBtn"));
    // Persistent indexes are taken before any click because each click moves the selected row out
    // of the available table and shifts the rows below it. With plain row numbers, {0, 1} over P1,
    // P2, P3 would take P1 and then P3 instead of P2.
    QList<QPersistentModelIndex> indexes;
    for (int row : rows)
        indexes << QPersistentModelIndex(available->model()->index(row, 0));
    for (const QPersistentModelIndex &index : indexes) {
        // ClearAndSelect together with Rows makes that one whole row the entire selection, so each
        // click of the select button moves exactly that row.
        available->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect
                                                       | QItemSelectionModel::Rows);
        down->click();
    }
}

// Texts of column 0 of the named table of the chooser; the name must match a table there, as the
// result of findChild is used directly.
QStringList tableRows(QWidget *chooser, const char *name)
{
    auto *table = chooser->findChild<QTableView *>(QLatin1String(name));
    QStringList names;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        names << table->model()->index(row, 0).data().toString();
    return names;
}

// Accepts the chooser through the Ok button of its button box; cancelledChooserChangesNothing uses
// the Cancel button of the same box instead.
void pressOk(QWidget *chooser)
{
    chooser->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

//! The helper as the main window holds it: its recent-project entries in the File menu and
//! the project management it runs.
class TestKvQuillonHelper : public QObject
{
    Q_OBJECT

private slots:
    // Run by Qt Test before each test slot, so every test starts with a new database, folder and
    // recorders.
    void init();
    // Run after each test slot, even one that failed, to drop the window and restore the shared
    // state.
    void cleanup();

    // Recent-project tests: each adds its projects with addProject, then makes the window, which
    // reads the stored list when it is built.
    void closingAbaGivesAb();
    void entriesCarryNoOrderKey();
    void sixProjectsKeepTheLastFive();
    void openingAnotherRecordsTheClosedOne();
    void emptyPartsDropped();
    void deletedProjectsDropped();
    void caseCounts();
    void entryOpensItsProject();
    void entryOfOpenProjectDoesNothing();
    void entryWithMissingFolder();
    void namesSurviveWhole();
    void clearMenu();
    void withoutRecentMenu();
    void manageProjectsRebuildsMenu();
    void windowCloseRecordsProject();
    void unreadListIsNeitherPrunedNorCut();
    void screenshot();

    // View tests: most start from openProjectWindow and add views with announce, then act through
    // the window's actions and the work area.
    void announcedViewsBecomeSubWindows();
    void newViewKeepsItsPolarityAndStartsReadOnly();
    void storedChangesReachTheActiveView();
    void activationStoresTheDefinesOnce();
    // Supplies the two rows for the test below, which differ only in how the database is
    // unreadable when the view is added.
    void viewAddedWithoutTheDefinesStoresNothing_data();
    void viewAddedWithoutTheDefinesStoresNothing();
    void billBoardFollowsTheActiveView();
    void chosenJobBringsItsViewForward();
    void autosaveSavesOnlySaveableViews();
    void captureWithoutView();
    void captureAsksTheActiveView();
    void keysGoToTheActiveView();
    void statusMessagesFromViews();
    void openingAProjectAnnouncesNoView();
    void closingTheProjectRemovesEverySubWindow();
    void closingStopsAtAViewThatStaysOpen();
    void languageChangeRetitlesViewsAndTasks();
    void arrangementCommands();
    void parallelViewFromTheChooser();
    void closingTheParallelViewGivesTheViewsBack();
    void cancelledChooserChangesNothing();
    void lentViewRemovedFromTheTaskMonitor();
    void tiledViewsScreenshot();
    void parallelViewScreenshot();

private:
    // Each call builds a new window, which reads the stored list afresh; the previous window is
    // destroyed only when the pointer is reassigned, after the new one exists.
    void makeWindow() { m_window = std::make_unique<KvQuillon>(); }
    //! The window shown, with the project "Line 7" open.
    void openProjectWindow();
    //! A view announced the way a module announces one.
    KvTestSectionView *announce(const KvTestSectionView::Options &options);
    // qobject_cast yields null if the central widget is not a KvMdiArea; callers dereference the
    // result, so the window must exist.
    KvMdiArea *area() const { return qobject_cast<KvMdiArea *>(m_window->centralWidget()); }
    // Null when no sub-window of the work area holds the given widget.
    QMdiSubWindow *subWindow(const QWidget *view) const;
    KvMainBillBoard *billBoard() const { return m_window->findChild<KvMainBillBoard *>(); }
    // Looks an action up by its object name anywhere in the window; null when none carries that
    // name.
    QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QLatin1String(name));
    }
    KvMultiPlaneViewController *parallelView() const
    {
        return m_window->findChild<KvMultiPlaneViewController *>();
    }
    //! Opens the chooser through the Window menu and runs \a check on it.
    bool linkWindows(const std::function<void(QWidget *)> &check);
    // Found by object name, so after withoutRecentMenu renames the menu this returns null for the
    // rest of that test.
    QMenu *recentMenu() const
    {
        return m_window->findChild<QMenu *>(QStringLiteral("menuRecently_Projects"));
    }
    //! The names of the recent entries, in menu order.
    QStringList entries() const;
    // Null when no entry above the separator carries that name in its projectName property.
    QAction *entry(const QString &name) const;
    //! A project of the user with an existing data folder of its own.
    KvProjectDefine addProject(const QString &name, bool folderExists = true);
    // Each project is opened and then closed in turn, and each close records it at the front of
    // the list; A, B, A leaves A|B.
    void openAndClose(const QStringList &names);
    //! "recentFileList" as the database holds it; invalid when there is no such row.
    QVariant stored() const;
    // A plain insert of the row, so it suits tests that set the list before any window has written
    // one.
    void store(const QString &text) const;

    // Holds each project's data folder; folders are named by the number of projects added before,
    // "0", "1" and so on.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvFileDialogRecorder> m_files;
    std::unique_ptr<KvQuillon> m_window;
    // Keyed by project name; value() on an unknown name gives a default-constructed define.
    QMap<QString, KvProjectDefine> m_projects;
};

void TestKvQuillonHelper::init()
{
    Support::startBaseLibrary();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    // The user logs in against the test database's path so the define nodes and project manager
    // read and write this database.
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_files = std::make_unique<KvFileDialogRecorder>();
    m_projects.clear();
    // Lets QSignalSpy record activeWorkspace arguments, which openingAProjectAnnouncesNoView and
    // closingTheProjectRemovesEverySubWindow read back with value<KvAbstractViewController *>().
    qRegisterMetaType<KvAbstractViewController *>();
}

void TestKvQuillonHelper::cleanup()
{
    // The window goes first, while the database and the recorders it may still use exist.
    m_window.reset();
    // languageChangeRetitlesViewsAndTasks switches the language, and later tests compare English
    // texts, so English is set back after every test.
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    KvTestDatabase::endSession();
    m_files.reset();
    m_boxes.reset();
    m_database.reset();
    m_dir.reset();
}

QStringList TestKvQuillonHelper::entries() const
{
    QStringList names;
    // Walks the menu from the top and stops at the first separator, since the entries stand above
    // it and Clear Menu below.
    for (const QAction *action : recentMenu()->actions()) {
        if (action->isSeparator())
            break;
        // The name comes from the projectName property rather than the text, which doubles any '&'
        // in the name.
        names << action->property("projectName").toString();
    }
    return names;
}

QAction *TestKvQuillonHelper::entry(const QString &name) const
{
    for (QAction *action : recentMenu()->actions()) {
        if (!action->isSeparator() && action->property("projectName").toString() == name)
            return action;
    }
    return nullptr;
}

KvProjectDefine TestKvQuillonHelper::addProject(const QString &name, bool folderExists)
{
    // The folder index is the map's size before insertion: the first project gets "0", the second
    // "1".
    const QString folder = m_dir->filePath(QString::number(m_projects.size()));
    // With folderExists false the path is stored but never created, which entryWithMissingFolder
    // relies on.
    if (folderExists)
        QDir().mkpath(folder);
    KvProjectDefine project = KvTestDatabase::project(m_database->addProject(1, name), 1, name);
    project.data_path = folder;
    // data_path goes into the row as well as into the returned copy, so the window and the project
    // manager see the same folder the tests compare against.
    m_database->exec(QStringLiteral("update projects set data_path=? where id=?"),
                     {folder, project.id});
    m_projects.insert(name, project);
    return project;
}

void TestKvQuillonHelper::openAndClose(const QStringList &names)
{
    for (const QString &name : names) {
        KvProjectManager::instance().openProject(m_projects.value(name));
        KvProjectManager::instance().closeProject();
    }
}

// Yields an invalid QVariant when no row exists, which several tests compare against to prove the
// row was removed or never written.
QVariant TestKvQuillonHelper::stored() const
{
    return m_database->value(QStringLiteral("select value from global_settings"
                                            " where user_id=1 and name='recentFileList'"));
}

void TestKvQuillonHelper::store(const QString &text) const
{
    m_database->exec(QStringLiteral("insert into global_settings(user_id, name, value)"
                                    " values(1, 'recentFileList', ?)"),
                     {text});
}

void TestKvQuillonHelper::closingAbaGivesAb()
{
    // Both projects exist before the window is built, and the menu starts disabled because nothing
    // is stored yet.
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    makeWindow();
    QVERIFY(!recentMenu()->isEnabled());

    // A reopened project moves to the front instead of appearing twice, so A, B, A leaves A|B
    // rather than A|B|A.
    openAndClose({"A", "B", "A"});
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    QVERIFY(recentMenu()->isEnabled());
    QVERIFY(recentMenu()->menuAction()->isEnabled());
    // The entries stand above the form's separator and Clear Menu.
    const QList<QAction *> actions = recentMenu()->actions();
    // Two entries plus the separator and Clear Menu make four actions.
    QCOMPARE(actions.size(), 4);
    QVERIFY(actions.at(2)->isSeparator());
    QCOMPARE(actions.at(3)->objectName(), QStringLiteral("action_Clear_Menu"));
    QCOMPARE(actions.at(0)->text(), QStringLiteral("A"));
}

void TestKvQuillonHelper::entriesCarryNoOrderKey()
{
    // The main gadget shows every action of the menus that carries data.
    addProject(QStringLiteral("A"));
    makeWindow();
    openAndClose({"A"});
    // The entry keeps its project name in the projectName property and leaves data() empty.
    QVERIFY(!entry(QStringLiteral("A"))->data().isValid());
}

void TestKvQuillonHelper::sixProjectsKeepTheLastFive()
{
    const QStringList names{"P1", "P2", "P3", "P4", "P5", "P6"};
    for (const QString &name : names)
        addProject(name);
    makeWindow();
    // After each close the newest project leads and the count grows until it reaches five, then
    // stays there.
    for (int i = 0; i < names.size(); ++i) {
        openAndClose({names.at(i)});
        // The menu follows every close.
        QCOMPARE(entries().first(), names.at(i));
        // i + 1 projects have been closed so far, capped at five: at i = 5 that is qMin(6, 5) = 5,
        // and P1 has dropped off the end.
        QCOMPARE(entries().size(), qMin(i + 1, 5));
    }
    QCOMPARE(stored(), QVariant(QStringLiteral("P6|P5|P4|P3|P2")));
    QCOMPARE(entries(), (QStringList{"P6", "P5", "P4", "P3", "P2"}));
}

void TestKvQuillonHelper::openingAnotherRecordsTheClosedOne()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    makeWindow();
    // Opening A alone records nothing: no row exists yet.
    KvProjectManager::instance().openProject(m_projects["A"]);
    QCOMPARE(stored(), QVariant());
    // Opening B while A is open closes A on the way, and that close records A.
    KvProjectManager::instance().openProject(m_projects["B"]);
    QCOMPARE(stored(), QVariant(QStringLiteral("A")));
    QCOMPARE(entries(), QStringList{"A"});
}

void TestKvQuillonHelper::emptyPartsDropped()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    // Empty parts such as those in "A||B|" are skipped when read.
    store(QStringLiteral("A||B|"));
    makeWindow();
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    // Reading the list makes the window rewrite the stored value without the empty parts.
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
}

void TestKvQuillonHelper::deletedProjectsDropped()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    // Z has no project row, so it is dropped when read and the stored value is rewritten without
    // it.
    store(QStringLiteral("A|B|Z"));
    makeWindow();
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));

    // Each makeWindow rereads the list, so deleting a project row between windows drops its entry
    // at the next window.
    m_database->exec(QStringLiteral("delete from projects where name='A'"));
    makeWindow();
    QCOMPARE(entries(), QStringList{"B"});
    QCOMPARE(stored(), QVariant(QStringLiteral("B")));

    // Nothing left: no stored value and a disabled submenu.
    m_database->exec(QStringLiteral("delete from projects where name='B'"));
    makeWindow();
    QVERIFY(entries().isEmpty());
    // With no names left the row is deleted rather than kept with an empty value, checked by
    // counting rows.
    QCOMPARE(m_database->value(QStringLiteral("select count(*) from global_settings"
                                              " where name='recentFileList'")),
             QVariant(0));
    QVERIFY(!recentMenu()->isEnabled());
}

void TestKvQuillonHelper::caseCounts()
{
    addProject(QStringLiteral("line"));
    addProject(QStringLiteral("Line"));
    makeWindow();
    // Names differing only in case are separate entries: closed in the order line, Line, they are
    // listed as Line, line.
    openAndClose({"line", "Line"});
    QCOMPARE(entries(), (QStringList{"Line", "line"}));

    entry(QStringLiteral("line"))->trigger();
    // The entry opens the project whose name matches exactly, checked by id rather than by name.
    QCOMPARE(KvProjectManager::instance().define().id, m_projects["line"].id);
}

void TestKvQuillonHelper::entryOpensItsProject()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    makeWindow();
    openAndClose({"A", "B"});
    QCOMPARE(entries(), (QStringList{"B", "A"}));

    entry(QStringLiteral("A"))->trigger();
    QCOMPARE(KvProjectManager::instance().define().name, QStringLiteral("A"));
    QCOMPARE(KvProjectManager::instance().define().data_path, m_projects["A"].data_path);
    // The title is the project name, " - ", then its data folder.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("A - ") + m_projects["A"].data_path);
    // Opening from an entry does not change the list; only the close of a project does.
    QCOMPARE(stored(), QVariant(QStringLiteral("B|A")));

    // The open project closes on the way and moves to the front; the triggered entry is
    // among those the rebuild replaces.
    entry(QStringLiteral("B"))->trigger();
    QCOMPARE(KvProjectManager::instance().define().name, QStringLiteral("B"));
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    // Flushing deferred deletes lets any replaced actions go before the count of four, two entries
    // plus separator and Clear Menu, is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(recentMenu()->actions().size(), 4);
    // No message box was asked for on either open.
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvQuillonHelper::entryOfOpenProjectDoesNothing()
{
    addProject(QStringLiteral("A"));
    makeWindow();
    openAndClose({"A"});
    KvProjectManager::instance().openProject(m_projects["A"]);
    // The spy starts after A is opened, so it counts only what the trigger causes.
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::projectChanged);
    entry(QStringLiteral("A"))->trigger();
    // Triggering the entry of the project already open emits no projectChanged: the project is
    // neither closed nor reopened.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(KvProjectManager::instance().define().name, QStringLiteral("A"));
}

void TestKvQuillonHelper::entryWithMissingFolder()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"), false);
    makeWindow();
    // B is closed first and then A, so the list is A|B.
    openAndClose({"B", "A"});
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::projectChanged);
    // B's folder was never created, so its entry shows one warning parented to the window and
    // leaves the open project and the list as they were.
    entry(QStringLiteral("B"))->trigger();

    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text,
             QStringLiteral("The data folder does not exist, the project cannot be opened."));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.parent, m_window.get());
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
}

void TestKvQuillonHelper::namesSurviveWhole()
{
    // None of these names may drop out of the list: the separator and the escape inside a
    // name, a shortcut marker, letters outside ASCII and no letters at all.
    const QStringList names{"---", "测线 7", "R&D", "a\\b", "North|South"};
    for (const QString &name : names)
        addProject(name);
    makeWindow();
    openAndClose(names);
    // Names are closed in the order given, so North|South leads; a '|' inside a name is stored as
    // "\|" and a backslash as "\\", so splitting on unescaped '|' gives each name back whole.
    QCOMPARE(stored(), QVariant(QStringLiteral("North\\|South|a\\\\b|R&D|测线 7|---")));
    QCOMPARE(entries(), (QStringList{"North|South", "a\\b", "R&D", "测线 7", "---"}));
    // Shown as written: "&" would otherwise underline the next letter.
    QCOMPARE(entry(QStringLiteral("R&D"))->text(), QStringLiteral("R&&D"));
    // iconText keeps the single '&' while the text doubles it.
    QCOMPARE(entry(QStringLiteral("R&D"))->iconText(), QStringLiteral("R&D"));

    // Triggering the entry whose name holds the separator opens that exact project.
    entry(QStringLiteral("North|South"))->trigger();
    QCOMPARE(KvProjectManager::instance().define().id, m_projects["North|South"].id);
}

void TestKvQuillonHelper::clearMenu()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    store(QStringLiteral("A|B"));
    makeWindow();
    QCOMPARE(entries(), (QStringList{"A", "B"}));

    // Clear Menu removes the entries and the stored row; the menu keeps only its separator and
    // Clear Menu action and is disabled.
    m_window->findChild<QAction *>(QStringLiteral("action_Clear_Menu"))->trigger();
    QVERIFY(entries().isEmpty());
    QVERIFY(!stored().isValid());
    QVERIFY(!recentMenu()->isEnabled());
    QCOMPARE(recentMenu()->actions().size(), 2);
}

void TestKvQuillonHelper::withoutRecentMenu()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    makeWindow();
    // Renaming the menu hides it from the lookups by name, so the window adds no entries to it.
    recentMenu()->setObjectName(QStringLiteral("renamed"));
    auto *renamed = m_window->findChild<QMenu *>(QStringLiteral("renamed"));

    // The list is still kept; only the entries are missing.
    openAndClose({"A", "B"});
    QCOMPARE(stored(), QVariant(QStringLiteral("B|A")));
    // The renamed menu holds only its two fixed actions while the list is still stored.
    QCOMPARE(renamed->actions().size(), 2);

    // Without the recent menu, Clear Menu leaves the stored list alone.
    m_window->findChild<QAction *>(QStringLiteral("action_Clear_Menu"))->trigger();
    QCOMPARE(stored(), QVariant(QStringLiteral("B|A")));
}

void TestKvQuillonHelper::manageProjectsRebuildsMenu()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    store(QStringLiteral("A|B"));
    makeWindow();

    const bool shown = Support::onModal(
        [&] { m_window->findChild<QAction *>(QStringLiteral("action_Manage_Project"))->trigger(); },
        [](QWidget *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("KvProjectManageDlg"));
            QCOMPARE(modal->windowTitle(), QStringLiteral("Project Management"));
            auto *list = modal->findChild<QListView *>(QStringLiteral("projectList"));
            // Row 0 is selected and deleted; the query below proves it was A.
            list->selectionModel()->select(list->model()->index(0, 0),
                                           QItemSelectionModel::Select);
            modal->findChild<QPushButton *>(QStringLiteral("btnDelete"))->click();
            modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
    QVERIFY(shown);
    QVERIFY(!m_database->value(QStringLiteral("select id from projects where name='A'"))
                 .isValid());
    // After Ok the menu is rebuilt from the projects that remain, and the stored list follows.
    QCOMPARE(entries(), QStringList{"B"});
    QCOMPARE(stored(), QVariant(QStringLiteral("B")));
}

void TestKvQuillonHelper::windowCloseRecordsProject()
{
    addProject(QStringLiteral("A"));
    makeWindow();
    KvProjectManager::instance().openProject(m_projects["A"]);
    m_window->show();
    // Closing the window closes the open project, and that close records it in the list.
    QVERIFY(m_window->close());
    QCOMPARE(stored(), QVariant(QStringLiteral("A")));
}

// A list or projects that cannot be read are no reason to prune or cut the stored list.
void TestKvQuillonHelper::unreadListIsNeitherPrunedNorCut()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    store(QStringLiteral("A|B"));
    {
        // While the projects table is missing the window cannot check the names, so it keeps A|B
        // as stored instead of dropping both as deleted.
        const KvMissingTable gone(*m_database, QStringLiteral("projects"));
        QVERIFY(gone.isMissing());
        makeWindow();
        QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
    }
    // Both names are listed after the table returns.
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    // The closing project is recorded only over a list that could be read: the read fails,
    // and the database is free again before a write would end.
    KvProjectManager::instance().openProject(m_projects.value(QStringLiteral("B")));
    {
        // Another connection holds the database while B closes; hold.unusable() is empty only when
        // the hold was taken.
        const KvHeldDatabase hold(m_database->path(), 7500);
        QVERIFY2(hold.unusable().isEmpty(), qPrintable(hold.unusable()));
        KvProjectManager::instance().closeProject();
    }
    // B was not put at the front: the value is still A|B, not B|A.
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
    makeWindow();
    QCOMPARE(entries(), (QStringList{"A", "B"}));
}

void TestKvQuillonHelper::screenshot()
{
    for (const QString &name : {QStringLiteral("Line 7"), QStringLiteral("测线 12"),
                                QStringLiteral("R&D"), QStringLiteral("North|South")})
        addProject(name);
    makeWindow();
    openAndClose({"North|South", "R&D", "测线 12", "Line 7"});
    m_window->resize(640, 360);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *file = m_window->findChild<QMenu *>(QStringLiteral("menu_File"));
    // The File menu pops up at the window's corner and the submenu beside its entry, as a user
    // would open them.
    file->popup(m_window->mapToGlobal(QPoint(0, 0)));
    file->setActiveAction(recentMenu()->menuAction());
    recentMenu()->popup(file->mapToGlobal(file->actionGeometry(recentMenu()->menuAction())
                                              .topRight()));
    // A short wait lets both menus paint before they are grabbed.
    QTest::qWait(50);
    // Both menus side by side, the submenu beside its entry.
    const int top = file->actionGeometry(recentMenu()->menuAction()).top();
    // The image is as wide as both menus and tall enough for the submenu, which is placed at the
    // top of its entry in the File menu.
    QImage picture(file->width() + recentMenu()->width(),
                   qMax(file->height(), top + recentMenu()->height()), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, file->grab());
    painter.drawPixmap(file->width(), top, recentMenu()->grab());
    painter.end();
    QVERIFY(picture.save(Support::artifact(QStringLiteral("KvQuillonHelper_recent.png"))));
    recentMenu()->close();
    file->close();
}

void TestKvQuillonHelper::openProjectWindow()
{
    addProject(QStringLiteral("Line 7"));
    makeWindow();
    // The window is sized and shown before the project opens, so sub-windows and tiling get a real
    // area to work in.
    m_window->resize(1200, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    KvProjectManager::instance().openProject(m_projects.value(QStringLiteral("Line 7")));
    // A valid define confirms the project actually opened.
    QVERIFY(KvProjectManager::instance().define().isValid());
}

KvTestSectionView *TestKvQuillonHelper::announce(const KvTestSectionView::Options &options)
{
    // The view is created without a parent and handed over through the same signal a module emits;
    // the window then holds it in a sub-window and the test keeps only the raw pointer.
    auto *view = new KvTestSectionView(options);
    emit KvProjectManager::instance().aboutToAddWorkspace(view);
    return view;
}

QMdiSubWindow *TestKvQuillonHelper::subWindow(const QWidget *view) const
{
    // A linear search over the work area's sub-windows by the widget each one holds.
    for (QMdiSubWindow *window : area()->subWindowList()) {
        if (window->widget() == view)
            return window;
    }
    return nullptr;
}

bool TestKvQuillonHelper::linkWindows(const std::function<void(QWidget *)> &check)
{
    // Triggers Link Window, checks that the modal is the link chooser and runs check on it; check
    // has to press Ok or Cancel to end the dialog.
    return Support::onModal([this] { action("actionLinkWindow")->trigger(); },
                            [&check](QWidget *chooser) {
                                QCOMPARE(chooser->objectName(), QStringLiteral("KvLinkWindowDlg"));
                                check(chooser);
                            });
}

void TestKvQuillonHelper::announcedViewsBecomeSubWindows()
{
    openProjectWindow();
    QPointer<KvTestSectionView> west = announce(segyView(QStringLiteral("Line 7 West")));
    QPointer<KvTestSectionView> east = announce(fbView(QStringLiteral("Line 7 East")));

    // Creation order keeps West first, whatever was activated since.
    const QList<QMdiSubWindow *> windows = area()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.at(0)->widget(), west.data());
    QCOMPARE(windows.at(0)->windowTitle(), QStringLiteral("Line 7 West"));
    QCOMPARE(windows.at(1)->windowTitle(), QStringLiteral("Line 7 East"));
    // The last view announced is maximized and becomes the active view controller.
    QVERIFY(windows.at(1)->isMaximized());
    QCOMPARE(area()->activeViewController(), east.data());
    // The task monitor lists both views' jobs under their names.
    const QList<KvAbstractJob *> tasks = KvTaskManager::instance().taskList();
    QVERIFY(tasks.contains(west->delegateJob()) && tasks.contains(east->delegateJob()));
    // A zero wait lets queued updates reach the task monitor before its rows are read.
    QTest::qWait(0);
    QCOMPARE(monitorRows(), (QStringList{"Line 7 West", "Line 7 East"}));

    // A renamed task renames its window; a deleted view takes its window with it.
    west->delegateJob()->setTaskName(QStringLiteral("West, shots 1-40"));
    QCOMPARE(windows.at(0)->windowTitle(), QStringLiteral("West, shots 1-40"));
    QPointer<QMdiSubWindow> westWindow = windows.at(0);
    // Deleting the view directly makes its frame go as well, after the deferred deletes are
    // flushed.
    delete west.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!westWindow);
    QCOMPARE(area()->subWindowList().size(), 1);
    // The task monitor's "Remove this window" closes the other one: the view goes once
    // the job is gone, and its frame after it.
    KvTaskManager::instance().deleteTask(east->delegateJob());
    // Two flushes: the first deletes what removing the job posted, the second what that deletion
    // posted in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!east);
    QVERIFY(area()->subWindowList().isEmpty());
}

void TestKvQuillonHelper::newViewKeepsItsPolarityAndStartsReadOnly()
{
    openProjectWindow();
    auto *view = new KvTestSectionView(segyView(QStringLiteral("A")));
    KvDisplayDefine own = view->displayDefine();
    own.negative_polarity = true;
    own.amplitude_gain = 5.0f;
    // The view's own define has negative polarity and a gain of 5 before it is announced.
    view->setDisplayDefine(own);
    KvDisplayDefine stored;
    stored.amplitude_gain = 2.0f;
    QVERIFY(KvDisplayDefineNode().setDefine(stored));
    KvFitDisplayDefine fit;
    fit.pick_editable = true;
    fit.pick_sensitivity = 7;
    QVERIFY(KvFitDisplayDefineNode().setDefine(fit));

    // On announcement the view takes the stored gain of 2 but keeps its own polarity; the fit
    // define arrives with pick_editable off, though stored on, while pick_sensitivity 7 carries
    // over.
    emit KvProjectManager::instance().aboutToAddWorkspace(view);
    KvDisplayDefine expected = stored;
    expected.negative_polarity = true;
    QCOMPARE(view->displayDefine(), expected);
    QVERIFY(!view->fitDisplayDefine().pick_editable);
    QCOMPARE(view->fitDisplayDefine().pick_sensitivity, 7);

    // Later changes: the polarity stays the view's; the fit-display define goes in whole.
    KvDisplayDefine later = stored;
    later.timeline_interval = 100;
    QVERIFY(KvDisplayDefineNode().setDefine(later));
    QCOMPARE(view->displayDefine().timeline_interval, 100);
    QVERIFY(view->displayDefine().negative_polarity);
    // Storing the fit define again, once the view is in, sets pick_editable on the view too.
    QVERIFY(KvFitDisplayDefineNode().setDefine(fit));
    QVERIFY(view->fitDisplayDefine().pick_editable);
}

void TestKvQuillonHelper::storedChangesReachTheActiveView()
{
    openProjectWindow();
    KvTestSectionView *back = announce(segyView(QStringLiteral("Back")));
    KvTestSectionView *front = announce(segyView(QStringLiteral("Front")));
    QCOMPARE(area()->activeViewController(), front);
    KvTraceHeaderDefine header;
    // Only the active view, Front, takes the stored header with Ffid at 5 and the stored
    // pick_style 2; Back keeps its own values.
    header.pos[KvTraceHeaderDefine::Ffid] = 5;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(header));
    QCOMPARE(front->traceHeaderDefine(), header);
    QVERIFY(back->traceHeaderDefine() != header);
    KvFitDisplayDefine fit;
    fit.pick_style = 2;
    QVERIFY(KvFitDisplayDefineNode().setDefine(fit));
    QCOMPARE(front->fitDisplayDefine().pick_style, 2);
    QCOMPARE(back->fitDisplayDefine().pick_style, 0);
}

void TestKvQuillonHelper::activationStoresTheDefinesOnce()
{
    openProjectWindow();
    KvTestSectionView *a = announce(segyView(QStringLiteral("A")));
    KvTestSectionView *b = announce(segyView(QStringLiteral("B")));
    const int project = KvProjectManager::instance().projectID();
    // countWrites starts counting writes to each table, and restarts it when called again at the
    // next change.
    m_database->countWrites(QStringLiteral("displays"));
    m_database->countWrites(QStringLiteral("fitdisplays"));
    m_database->countWrites(QStringLiteral("traceheaders"));

    // Equal to the stored defines: nothing is written.
    area()->setActiveSubWindow(subWindow(a));
    QCOMPARE(area()->activeViewController(), a);
    QCOMPARE(m_database->writes(QStringLiteral("displays")), 0);

    // The stored row changes behind the views' back; the view made active is stored, once,
    // and what comes back from the store changes nothing more.
    QVERIFY(m_database->exec(QStringLiteral("update displays set amplitude_gain=3"
                                            " where user_id=1 and project_id=?"),
                             {project}));
    m_database->countWrites(QStringLiteral("displays"));
    area()->setActiveSubWindow(subWindow(b));
    QCOMPARE(m_database->writes(QStringLiteral("displays")), 1);
    QCOMPARE(KvDisplayDefineNode().define().amplitude_gain, 1.0f);
    QCOMPARE(b->displayDefine().amplitude_gain, 1.0f);
    // Reactivating A writes nothing more, since A's defines now match the stored ones.
    area()->setActiveSubWindow(subWindow(a));
    QCOMPARE(m_database->writes(QStringLiteral("displays")), 1);
    QCOMPARE(m_database->writes(QStringLiteral("fitdisplays")), 0);
    QCOMPARE(m_database->writes(QStringLiteral("traceheaders")), 0);
}

void TestKvQuillonHelper::viewAddedWithoutTheDefinesStoresNothing_data()
{
    QTest::addColumn<bool>("held"); // added while another process holds the database
    // In both rows the tables are missing while the view is made; in "database held" they return
    // but another process holds the database while the view is announced.
    QTest::newRow("tables gone") << false;
    QTest::newRow("database held") << true;
}

// A view made and added while the defines cannot be read holds their defaults. Made active
// once they can be read again, it takes the stored records and stores none of its own.
void TestKvQuillonHelper::viewAddedWithoutTheDefinesStoresNothing()
{
    QFETCH(bool, held);
    openProjectWindow();
    const int project = KvProjectManager::instance().projectID();
    KvTraceHeaderDefine header;
    header.pos[KvTraceHeaderDefine::Ffid] = 17;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(header));
    KvDisplayDefine display;
    display.amplitude_gain = 2.5f;
    QVERIFY(KvDisplayDefineNode().setDefine(display));
    KvFitDisplayDefine fit;
    fit.pick_sensitivity = 7;
    QVERIFY(KvFitDisplayDefineNode().setDefine(fit));
    const QStringList tables{"traceheaders", "displays", "fitdisplays"};
    // Snapshot of the three define rows for user 1 and this project, compared later to prove
    // nothing was written.
    const auto rows = [&] {
        QList<QVariantMap> all;
        for (const QString &table : tables)
            all << m_database->defineRow(table, 1, project);
        return all;
    };
    const QList<QVariantMap> before = rows();
    QSignalSpy headerChanges(&KvProjectManager::instance(),
                             &KvProjectManager::traceHeaderDefineChanged);
    QSignalSpy displayChanges(&KvProjectManager::instance(),
                              &KvProjectManager::displayDefineChanged);

    QPointer<KvTestSectionView> unread;
    {
        // Each KvMissingTable keeps its table missing until destroyed, so clearing the vector
        // brings them all back.
        std::vector<std::unique_ptr<KvMissingTable>> gone;
        for (const QString &table : tables) {
            gone.push_back(std::make_unique<KvMissingTable>(*m_database, table));
            QVERIFY(gone.back()->isMissing());
        }
        // Made while the tables are missing, the view holds default defines.
        unread = new KvTestSectionView(segyView(QStringLiteral("Unread")));
        if (held) {
            gone.clear();
            // The hold lasts to the end of its block, so the announcement runs while the database
            // is held.
            const KvHeldDatabase hold(m_database->path());
            QVERIFY2(hold.unusable().isEmpty(), qPrintable(hold.unusable()));
            emit KvProjectManager::instance().aboutToAddWorkspace(unread);
        } else {
            emit KvProjectManager::instance().aboutToAddWorkspace(unread);
        }
    }
    // Announced last, the view is active although its defines are unread.
    QCOMPARE(area()->activeViewController(), unread.data());
    QCOMPARE(unread->traceHeaderDefine(), KvTraceHeaderDefine());
    // Each of the three defines is flagged unread on the view by name.
    for (const char *name : {"DisplayDefine", "FitDisplayDefine", "TraceHeaderDefine"})
        QVERIFY(KvViewProperties::isUnread(unread, name));

    // Other, added after the tables return, reads the stored header with Ffid at 17.
    KvTestSectionView *other = announce(segyView(QStringLiteral("Other")));
    QCOMPARE(other->traceHeaderDefine(), header);
    // Reactivating the unread view loads the stored records into it; the rows are unchanged and no
    // change signal fired, so it stored nothing of its own.
    area()->setActiveSubWindow(subWindow(unread));
    QCOMPARE(area()->activeViewController(), unread.data());
    QCOMPARE(rows(), before);
    QCOMPARE(headerChanges.count(), 0);
    QCOMPARE(displayChanges.count(), 0);
    // It holds the project's records now, and stores again what changes in it.
    QCOMPARE(unread->traceHeaderDefine(), header);
    QCOMPARE(unread->displayDefine().amplitude_gain, 2.5f);
    QCOMPARE(unread->fitDisplayDefine().pick_sensitivity, 7);
    QVERIFY(!KvViewProperties::isUnread(unread, "TraceHeaderDefine"));
    // F5 on the view raises the stored gain from 2.5 to 2.6, showing the view stores its changes
    // again; the comparison allows 1e-5 for float rounding.
    QKeyEvent gainUp(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    unread->handleKeyEvent(&gainUp);
    QVERIFY(qAbs(KvDisplayDefineNode().define().amplitude_gain - 2.6f) < 1e-5f);
}

void TestKvQuillonHelper::billBoardFollowsTheActiveView()
{
    openProjectWindow();
    KvMainBillBoard *board = billBoard();
    // The .fb field must be enabled once a view with an .fb file is active.
    auto *fbField = board->findChild<QLineEdit *>(QStringLiteral("fbFile"));
    KvTestSectionView *segy = announce(segyView(QStringLiteral("A")));
    QVERIFY(board->isEnabled());
    QCOMPARE(board->segyFile(), QStringLiteral("/data/A.sgy"));
    QVERIFY(board->fbFile().isEmpty());
    KvTestSectionView *picks = announce(fbView(QStringLiteral("B")));
    QCOMPARE(board->segyFile(), QStringLiteral("/data/B.sgy"));
    QCOMPARE(board->fbFile(), QStringLiteral("/data/B.fb"));
    QVERIFY(fbField->isEnabled());

    // A view in the background does not reach the board; the active one does.
    segy->setProperty("SegyFile", QStringLiteral("/data/A2.sgy"));
    // A changes its path while in the background; after populate the board still shows B's path.
    emit segy->populate();
    QCOMPARE(board->segyFile(), QStringLiteral("/data/B.sgy"));
    picks->setProperty("FBFile", QStringLiteral("/data/B2.fb"));
    emit picks->populate();
    QCOMPARE(board->fbFile(), QStringLiteral("/data/B2.fb"));

    // A view without the two properties leaves the board empty and disabled.
    auto *bare = new KvPlaneViewController;
    emit KvProjectManager::instance().aboutToAddWorkspace(bare);
    QCOMPARE(area()->activeViewController(), bare);
    QVERIFY(!board->isEnabled());
    QVERIFY(board->segyFile().isEmpty() && board->fbFile().isEmpty());

    // Reactivating A shows the A2 path set while it was in the background, so the board reads the
    // view again when it becomes active.
    area()->setActiveSubWindow(subWindow(segy));
    QCOMPARE(board->segyFile(), QStringLiteral("/data/A2.sgy"));
    // Closing the project empties and disables the board.
    KvProjectManager::instance().closeProject();
    QVERIFY(!board->isEnabled());
    QVERIFY(board->segyFile().isEmpty());
}

void TestKvQuillonHelper::chosenJobBringsItsViewForward()
{
    openProjectWindow();
    KvTestSectionView *a = announce(segyView(QStringLiteral("A")));
    KvTestSectionView *b = announce(segyView(QStringLiteral("B")));
    QCOMPARE(area()->activeViewController(), b);
    // Choosing A's job in the task monitor activates A's sub-window.
    emit KvTaskMonitor::instance()->changeActiveJob(a->delegateJob());
    QCOMPARE(area()->activeSubWindow(), subWindow(a));
    QCOMPARE(area()->activeViewController(), a);

    // A job of no view changes nothing.
    KvTestSectionView loose(segyView(QStringLiteral("Loose")));
    emit KvTaskMonitor::instance()->changeActiveJob(loose.delegateJob());
    emit KvTaskMonitor::instance()->changeActiveJob(nullptr);
    QCOMPARE(area()->activeViewController(), a);
}

namespace {

//! Saveable, but without a "save" to call.
class NoSaveView : public KvPlaneViewController
{
public:
    // Announced first in autosaveSavesOnlySaveableViews, so the autosave pass meets it before the
    // views it checks.
    bool saveable() const override { return true; }
};

} // namespace

void TestKvQuillonHelper::autosaveSavesOnlySaveableViews()
{
    openProjectWindow();
    emit KvProjectManager::instance().aboutToAddWorkspace(new NoSaveView);
    KvTestSectionView *first = announce(segyView(QStringLiteral("A")));
    KvTestSectionView::Options options = fbView(QStringLiteral("B"));
    // Only B is marked saveable; C is editable through fbView yet is not saved.
    options.saveable = true;
    KvTestSectionView *saveable = announce(options);
    KvTestSectionView *last = announce(fbView(QStringLiteral("C")));

    // The manager's timeout drives autosave: B is saved once, A and C not at all.
    emit KvProjectManager::instance().timeout();
    QCOMPARE(first->saves(), 0);
    QCOMPARE(saveable->saves(), 1);
    QCOMPARE(last->saves(), 0);
}

void TestKvQuillonHelper::captureWithoutView()
{
    addProject(QStringLiteral("A"));
    makeWindow();
    // Without a project Snapshot does nothing.
    action("actionExport_to_Image")->trigger();
    QVERIFY(m_boxes->requests().isEmpty());

    // With a project open but no view, Snapshot shows one warning parented to the window.
    KvProjectManager::instance().openProject(m_projects.value(QStringLiteral("A")));
    action("actionExport_to_Image")->trigger();
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text, QStringLiteral("Nothing to capture!"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.parent, m_window.get());
}

void TestKvQuillonHelper::captureAsksTheActiveView()
{
    openProjectWindow();
    announce(segyView(QStringLiteral("A")));
    KvTestSectionView *b = announce(segyView(QStringLiteral("B")));
    const QString name = m_dir->filePath(QStringLiteral("b.png"));
    // The file dialog recorder answers with this path, so the capture is written into the
    // temporary folder.
    m_files->setAnswer({name});
    action("actionExport_to_Image")->trigger();
    QCOMPARE(m_files->requests().size(), 1);
    // The dialog is parented to the active view B and starts in the project's data folder.
    QCOMPARE(m_files->last().parent, b);
    QCOMPARE(m_files->last().directory, m_projects.value(QStringLiteral("Line 7")).data_path);
    // The saved image has the size of B's canvas, and no message box was raised.
    QCOMPARE(QImage(name).size(), b->canvas()->size());
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvQuillonHelper::keysGoToTheActiveView()
{
    openProjectWindow();
    // With no view the key is dropped.
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    KvTestSectionView::Options options = segyView(QStringLiteral("A"));
    options.traces = 1000;
    KvTestSectionView *a = announce(options);
    KvTestSectionView *b = announce(options);
    // F2 sent to the window reaches only the active view: with 1000 traces B's start moves from 0
    // to 300 and A stays at 0.
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    QCOMPARE(b->start(), 300);
    QCOMPARE(a->start(), 0);
}

void TestKvQuillonHelper::statusMessagesFromViews()
{
    openProjectWindow();
    KvTestSectionView *a = announce(segyView(QStringLiteral("A")));
    // A view's outputInfo text appears as the status bar message.
    emit a->outputInfo(QStringLiteral("FFID 12, channel 40"));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("FFID 12, channel 40"));
}

void TestKvQuillonHelper::openingAProjectAnnouncesNoView()
{
    addProject(QStringLiteral("A"));
    makeWindow();
    QSignalSpy active(&KvProjectManager::instance(), &KvProjectManager::activeWorkspace);
    KvProjectManager::instance().openProject(m_projects.value(QStringLiteral("A")));
    // Opening a project announces the active workspace once, with no view.
    QCOMPARE(active.count(), 1);
    QVERIFY(!active.first().at(0).value<KvAbstractViewController *>());
}

// The window's close, Close Project and the opening of another project close the views
// as the user would, in the order of their activation, and stop at one that stays open.
void TestKvQuillonHelper::closingStopsAtAViewThatStaysOpen()
{
    openProjectWindow();
    // "Other" among the recent projects.
    KvProjectManager &manager = KvProjectManager::instance();
    manager.openProject(addProject(QStringLiteral("Other")));
    manager.openProject(m_projects.value(QStringLiteral("Line 7")));
    QVERIFY(entry(QStringLiteral("Other")));
    QStringList asked;
    const auto add = [&](const QString &name) {
        auto *view = new RefusingView(segyView(name), asked);
        emit manager.aboutToAddWorkspace(view);
        // Returned as a QPointer so a view that has been deleted reads as null.
        return QPointer<RefusingView>(view);
    };
    const QPointer<RefusingView> a = add(QStringLiteral("A"));
    add(QStringLiteral("B"));
    add(QStringLiteral("C"));
    // Activated last: A.
    area()->setActiveSubWindow(subWindow(a));
    const QList<QMdiSubWindow *> history =
        area()->subWindowList(QMdiArea::ActivationHistoryOrder);
    QCOMPARE(history.size(), 3);
    QCOMPARE(history.last()->widget(), a.data());
    const QPointer<RefusingView> first = dynamic_cast<RefusingView *>(history.at(0)->widget());
    const QPointer<RefusingView> stays = dynamic_cast<RefusingView *>(history.at(1)->widget());
    QVERIFY(first && stays);
    const QString firstName = first->description();
    const QString staysName = stays->description();
    // The second view in the history refuses; the first closes normally.
    stays->refuse = true;

    // Closing the window asks the oldest-activated view, which closes, then the refusing one,
    // which stops the chain before A is asked; the window stays open.
    QVERIFY(!m_window->close());
    QCOMPARE(asked, (QStringList{firstName, staysName}));
    QVERIFY(m_window->isVisible());
    // The first view goes only when its deferred deletion runs, so the check waits for it.
    QTRY_VERIFY(!first);
    QVERIFY(a && stays);
    QCOMPARE(area()->subWindowList().size(), 2);

    asked.clear();
    action("action_Close_Project")->trigger();
    QCOMPARE(asked, QStringList{staysName});
    QCOMPARE(manager.define().name, QStringLiteral("Line 7"));

    asked.clear();
    entry(QStringLiteral("Other"))->trigger();
    QCOMPARE(asked, QStringList{staysName});
    QCOMPARE(manager.define().name, QStringLiteral("Line 7"));
    QVERIFY(a && stays);

    // Once it closes, the others follow and the project goes.
    asked.clear();
    stays->refuse = false;
    // With refusal off, the refusing view closes, A follows, and then Other opens.
    entry(QStringLiteral("Other"))->trigger();
    QCOMPARE(asked, (QStringList{staysName, QStringLiteral("A")}));
    QCOMPARE(manager.define().name, QStringLiteral("Other"));
    QTRY_VERIFY(!a && !stays);
    QVERIFY(area()->subWindowList().isEmpty());
    // With no views left, the window closes.
    QVERIFY(m_window->close());
}

void TestKvQuillonHelper::closingTheProjectRemovesEverySubWindow()
{
    openProjectWindow();
    KvTestSectionView *a = announce(segyView(QStringLiteral("A")));
    KvTestSectionView *b = announce(segyView(QStringLiteral("B")));
    KvTestSectionView *c = announce(segyView(QStringLiteral("C")));
    QVERIFY(linkWindows([](QWidget *chooser) {
        // Rows 0 and 1 of the chooser are linked into a parallel view, which becomes a fourth
        // sub-window.
        link(chooser, {0, 1});
        pressOk(chooser);
    }));
    KvMultiPlaneViewController *parallel = parallelView();
    QVERIFY(parallel);
    QCOMPARE(area()->subWindowList().size(), 4);

    QStringList gone;
    bool givenBack = false;
    QPointer<KvCanvas> canvasA = a->canvas();
    // On the parallel view's destruction, records whether A's canvas is back inside A; the lambda
    // captures locals by reference, so it has to run before the test returns.
    connect(parallel, &QObject::destroyed, this, [&] {
        gone << QStringLiteral("parallel");
        givenBack = canvasA && a->isAncestorOf(canvasA);
    });
    for (KvTestSectionView *view : {a, b, c}) {
        const QString name = view->description();
        connect(view, &QObject::destroyed, this, [&gone, name] { gone << name; });
    }
    QSignalSpy active(&KvProjectManager::instance(), &KvProjectManager::activeWorkspace);
    KvProjectManager::instance().closeProject();

    // The parallel view goes first, then the three views; givenBack shows A's canvas was returned
    // before the parallel view was destroyed.
    QCOMPARE(gone.size(), 4);
    QCOMPARE(gone.first(), QStringLiteral("parallel"));
    QVERIFY(givenBack);
    QVERIFY(area()->subWindowList().isEmpty());
    // After deferred deletes no QMdiSubWindow remains among the area's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(area()->findChildren<QMdiSubWindow *>().isEmpty());
    // The work area's announcements did not reach the helper while the windows went.
    QCOMPARE(active.count(), 0);
    // A view announced in the next project is announced as usual.
    addProject(QStringLiteral("Next"));
    KvProjectManager::instance().openProject(m_projects.value(QStringLiteral("Next")));
    KvTestSectionView *next = announce(segyView(QStringLiteral("Next")));
    QCOMPARE(active.last().at(0).value<KvAbstractViewController *>(), next);
}

void TestKvQuillonHelper::languageChangeRetitlesViewsAndTasks()
{
    openProjectWindow();
    announce(segyView(QStringLiteral("A")));
    announce(segyView(QStringLiteral("B")));
    QVERIFY(linkWindows([](QWidget *chooser) {
        // selAllBtn links every available view before Ok.
        chooser->findChild<QPushButton *>(QStringLiteral("selAllBtn"))->click();
        pressOk(chooser);
    }));
    KvMultiPlaneViewController *parallel = parallelView();
    QCOMPARE(subWindow(parallel)->windowTitle(), QStringLiteral("Parallel View"));

    // The language action posts LanguageChange events, which are flushed so the retitling happens
    // before the checks.
    action("actionChinese")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The sub-window and the job both take the Chinese title, and the monitor lists it once the
    // event loop has run.
    QCOMPARE(subWindow(parallel)->windowTitle(), QStringLiteral("并行视图"));
    QCOMPARE(parallel->delegateJob()->taskName(), QStringLiteral("并行视图"));
    QTest::qWait(0);
    QVERIFY(monitorRows().contains(QStringLiteral("并行视图")));
    action("actionEnglish")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(subWindow(parallel)->windowTitle(), QStringLiteral("Parallel View"));
}

void TestKvQuillonHelper::arrangementCommands()
{
    openProjectWindow();
    QList<QMdiSubWindow *> windows;
    for (const QString &name : {"A", "B", "C"})
        windows << subWindow(announce(segyView(name)));
    const QSize size = area()->size();

    // Tiling horizontally gives each of the three a column at full height and a third of the
    // width, rounded down: a 901-wide area gives 300-wide columns at 0, 300 and 600.
    action("actionTileHorizontally")->trigger();
    for (int i = 0; i < 3; ++i) {
        // Tiling also undoes the maximized state the last announced view starts in.
        QVERIFY(!windows.at(i)->isMaximized());
        QCOMPARE(windows.at(i)->geometry(),
                 QRect(i * (size.width() / 3), 0, size.width() / 3, size.height()));
    }
    // Tiling vertically gives rows of full width and a third of the height each, in the same
    // order.
    action("actionTileVertically")->trigger();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(windows.at(i)->geometry(),
                 QRect(0, i * (size.height() / 3), size.width(), size.height() / 3));
    }
    // Cascade places each next window further right than the one before.
    action("actionCascade")->trigger();
    QVERIFY(windows.at(1)->pos().x() > windows.at(0)->pos().x());
    // Tile keeps every window inside the area.
    action("actionTile")->trigger();
    for (QMdiSubWindow *window : windows)
        QVERIFY(QRect(QPoint(), size).contains(window->geometry()));
}

void TestKvQuillonHelper::parallelViewFromTheChooser()
{
    openProjectWindow();
    KvTestSectionView *p1 = announce(segyView(QStringLiteral("P1")));
    KvTestSectionView *p2 = announce(segyView(QStringLiteral("P2")));
    KvTestSectionView *p3 = announce(segyView(QStringLiteral("P3")));
    // The task monitor is shown so the test can see it hidden once the parallel view appears.
    KvTaskMonitor::instance()->show();
    QVERIFY(KvTaskMonitor::instance()->isVisible());

    QVERIFY(linkWindows([](QWidget *chooser) {
        QCOMPARE(tableRows(chooser, "aViewControllers"), (QStringList{"P1", "P2", "P3"}));
        QVERIFY(tableRows(chooser, "sViewControllers").isEmpty());
        // Rows 2 and then 0 are linked, giving P3, P1 in that order.
        link(chooser, {2, 0});
        pressOk(chooser);
    }));
    KvMultiPlaneViewController *parallel = parallelView();
    QVERIFY(parallel);
    QCOMPARE(parallel->usedViewControllers(), (QList<KvPlaneViewController *>{p3, p1}));
    QVERIFY(subWindow(parallel)->isMaximized());
    QCOMPARE(area()->activeViewController(), parallel);
    // The lent views' sub-windows are hidden while the one not chosen stays visible.
    QVERIFY(subWindow(p1)->isHidden() && subWindow(p3)->isHidden());
    QVERIFY(!subWindow(p2)->isHidden());
    // A parallel view is shown: both docks close.
    QVERIFY(KvTaskMonitor::instance()->isHidden());
    QVERIFY(KvConsole::instance()->isHidden());
    // One slider for the two: the first chosen lends it.
    p3->slider()->setValue(120);
    QCOMPARE(p1->start(), 120);

    // Only P2 is offered now; the parallel view never offers itself.
    QVERIFY(linkWindows([](QWidget *chooser) {
        QCOMPARE(tableRows(chooser, "aViewControllers"), QStringList{"P2"});
        QCOMPARE(tableRows(chooser, "sViewControllers"), (QStringList{"P3", "P1"}));
        // resetBtn returns every linked view, and Ok with nothing linked removes the parallel
        // view.
        chooser->findChild<QPushButton *>(QStringLiteral("resetBtn"))->click();
        pressOk(chooser);
    }));
    // The parallel view is removed through a deferred delete, so the flush is needed before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!parallelView());
    const QList<QMdiSubWindow *> windows = area()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(windows.size(), 3);
    // The three views come back stacked vertically, each a third of the area's height at full
    // width: an area 600 high gives rows at 0, 200 and 400.
    const int height = area()->height() / 3;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!windows.at(i)->isHidden());
        QCOMPARE(windows.at(i)->geometry(), QRect(0, i * height, area()->width(), height));
    }
    // The lent views' jobs are enabled again.
    QVERIFY(p1->delegateJob()->isEnabled() && p3->delegateJob()->isEnabled());
}

void TestKvQuillonHelper::closingTheParallelViewGivesTheViewsBack()
{
    openProjectWindow();
    KvTestSectionView *a = announce(segyView(QStringLiteral("A")));
    KvTestSectionView *b = announce(segyView(QStringLiteral("B")));
    QVERIFY(linkWindows([](QWidget *chooser) {
        chooser->findChild<QPushButton *>(QStringLiteral("selAllBtn"))->click();
        pressOk(chooser);
    }));
    QPointer<KvMultiPlaneViewController> parallel = parallelView();
    QPointer<QMdiSubWindow> frame = subWindow(parallel);
    // The frame has no delete-on-close attribute, yet closing it destroys the parallel view at
    // once and the frame after the flush.
    QVERIFY(frame->testAttribute(Qt::WA_DeleteOnClose) == false);

    frame->close();
    QVERIFY(!parallel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame);
    QCOMPARE(area()->subWindowList().size(), 2);
    // Each view is shown again at the area's full width, holds its own canvas again and has its
    // job enabled.
    for (KvTestSectionView *view : {a, b}) {
        QVERIFY(!subWindow(view)->isHidden());
        QCOMPARE(subWindow(view)->width(), area()->width());
        QVERIFY(view->isAncestorOf(view->canvas()));
        QVERIFY(view->delegateJob()->isEnabled());
    }
}

void TestKvQuillonHelper::cancelledChooserChangesNothing()
{
    openProjectWindow();
    announce(segyView(QStringLiteral("A")));
    announce(segyView(QStringLiteral("B")));
    KvTaskMonitor::instance()->show();
    QVERIFY(linkWindows([](QWidget *chooser) {
        chooser->findChild<QPushButton *>(QStringLiteral("selAllBtn"))->click();
        // Cancel after selecting all links nothing, and the task monitor stays visible.
        chooser->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    }));
    QVERIFY(!parallelView());
    QVERIFY(KvTaskMonitor::instance()->isVisible());
    // Nothing chosen and no parallel view: nothing to do either.
    QVERIFY(linkWindows([](QWidget *chooser) { pressOk(chooser); }));
    QVERIFY(!parallelView());
    QVERIFY(KvTaskMonitor::instance()->isVisible());
}

void TestKvQuillonHelper::lentViewRemovedFromTheTaskMonitor()
{
    openProjectWindow();
    KvTestSectionView::Options options = segyView(QStringLiteral("A"));
    options.traces = 1000;
    // Both views share the options, with 1000 traces each; only the description changes for B.
    KvTestSectionView *a = announce(options);
    options.description = QStringLiteral("B");
    QPointer<KvTestSectionView> b = announce(options);
    QVERIFY(linkWindows([](QWidget *chooser) {
        chooser->findChild<QPushButton *>(QStringLiteral("selAllBtn"))->click();
        pressOk(chooser);
    }));
    KvMultiPlaneViewController *parallel = parallelView();
    // "Link all" takes the rows from the bottom up.
    QCOMPARE(parallel->usedViewControllers(), (QList<KvPlaneViewController *>{b, a}));

    // Deleting B's task removes B from the parallel view; two flushes let the view and then its
    // frame go, leaving the parallel view and A.
    KvTaskManager::instance().deleteTask(b->delegateJob());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!b);
    QCOMPARE(area()->subWindowList().size(), 2);
    QCOMPARE(parallel->usedViewControllers(), QList<KvPlaneViewController *>{a});
    // With A's slider at 50, F2 moves A's start to 350, so the key still reaches the one view left
    // in the parallel view.
    a->slider()->setValue(50);
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    QCOMPARE(a->start(), 350);
    // Closing the project also removes the parallel view and A's sub-window.
    KvProjectManager::instance().closeProject();
    QVERIFY(area()->subWindowList().isEmpty());
}

void TestKvQuillonHelper::tiledViewsScreenshot()
{
    openProjectWindow();
    announce(segyView(QStringLiteral("Line 7 West")));
    announce(fbView(QStringLiteral("Line 7 East")));
    // The two views are tiled side by side and given a short wait to paint before the window is
    // grabbed.
    action("actionTileHorizontally")->trigger();
    QTest::qWait(50);
    QVERIFY(m_window->grab().save(Support::artifact(QStringLiteral("KvQuillon_tiled.png"))));
}

void TestKvQuillonHelper::parallelViewScreenshot()
{
    openProjectWindow();
    announce(fbView(QStringLiteral("Line 7 East")));
    KvTestSectionView::Options slower = fbView(QStringLiteral("Line 9 East"));
    slower.velocity = 1700.0;
    // The second view's lower velocity makes its panel differ from the first in the grab.
    announce(slower);
    QVERIFY(linkWindows([](QWidget *chooser) {
        link(chooser, {0, 1});
        pressOk(chooser);
    }));
    QTest::qWait(50);
    QVERIFY(m_window->grab().save(Support::artifact(QStringLiteral("KvQuillon_parallel.png"))));
}

KV_TEST_MAIN(TestKvQuillonHelper)
#include "TestKvQuillonHelper.moc"
