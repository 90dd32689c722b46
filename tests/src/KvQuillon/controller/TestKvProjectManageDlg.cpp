/*
 * Drives KvProjectManageDlg in its open and manage modes against a fresh test database and
 * temporary folders, and checks what it lists, shows, writes and reports. init gives user 1 three
 * projects: A with an existing folder and a description, B whose folder is missing, and C with an
 * existing folder. It also adds a project D for another user, and a recorder captures the message
 * boxes instead of showing them. Each test builds the dialog with make and reaches its widgets by
 * object name. It shows a project with select and marks rows for deletion with selectRows. The
 * tests then read the database back to prove what was or was not written, and cleanup destroys the
 * dialog before the database and folders it uses.
 */
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvProjectDefine.h"
#include "KvProjectManageDlg.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "KvUserDefineNode.h"

#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

namespace {

// Every table that holds rows of a project.
const QStringList DefineTables{"displays",    "fitdisplays", "fitfbs",
                               "outputs",     "pickfbs",     "traceheaders"};

} // namespace

// Each private slot is one QtTest case; a slot with a _data twin runs once for every row added
// there.
class TestKvProjectManageDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void onlyOtherProjectsListed_data();
    void onlyOtherProjectsListed();
    void nothingToList();
    void shownProject_data();
    void shownProject();
    void openModeDoubleClick_data();
    void openModeDoubleClick();
    void manageModeDoubleClickDoesNothing();
    void update_data();
    void update();
    void updateFailureIsReported();
    void deleteCancelled();
    void deleteConfirmed();
    void deleteMissingFolderProject();
    void deleteFailureKeepsDialogOpen();
    void openProjectIsNotDeleted();
    void folderChooser_data();
    void folderChooser();
    void f1OpensTheHelpPage_data();
    void f1OpensTheHelpPage();
    void screenshot();

private:
    // Replaces any earlier dialog: the unique_ptr deletes the old one once the new one is built,
    // which screenshot relies on when it makes three dialogs in a row.
    void make(int mode)
    {
        m_dialog = std::make_unique<KvProjectManageDlg>(mode);
    }
    template <typename T>
    T *child(const char *name) const
    {
        // Qt's findChild gives null when no child has that object name, so the names used by the
        // tests must match those set in the dialog.
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    QListView *list() const { return child<QListView>("projectList"); }
    QStringList listed() const
    {
        // Names in row order as the dialog's model holds them; the cast takes the list to be
        // backed by a QStringListModel.
        return qobject_cast<QStringListModel *>(list()->model())->stringList();
    }
    QLineEdit *dataPath() const { return child<QLineEdit>("dataPath"); }
    QTextEdit *description() const { return child<QTextEdit>("description"); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    //! Makes the listed project \a name current; false when it is not listed.
    bool select(const QString &name);
    // Only the selection changes, not the current row, so the project shown by select stays shown
    // while rows are marked for Delete.
    void selectRows(const QStringList &names);
    // Creates a project of user 1 with the given folder and description and records its id under
    // the name in m_ids.
    int addProject(const QString &name, const QString &folder, const QString &text = QString());
    //! A row in every define table and one project value.
    void addProjectRows(int id);
    // Sums the rows of user 1 for this project over the six define tables: six after
    // addProjectRows, zero once the project's rows are deleted.
    int rowsOf(int id) const;

    //! Made again for every test, so that no test sees the folders of another.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KvTestDatabase> m_database;
    // Holds each message box the dialog asks for, with title, text, icon and buttons, so tests can
    // check them.
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvProjectManageDlg> m_dialog;
    // Project name to id for A, B and C only; D is left out since it belongs to another user.
    QMap<QString, int> m_ids;
};

void TestKvProjectManageDlg::init()
{
    Support::startBaseLibrary();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only a and c are created, and B points at gone, which stays missing unless a test makes it.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("a"))));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("c"))));
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    // The tests treat the logged-in user as user_id 1, the id every helper here writes with.
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    m_ids.clear();
    addProject(QStringLiteral("A"), m_dir->filePath(QStringLiteral("a")),
               QStringLiteral("First line"));
    addProject(QStringLiteral("B"), m_dir->filePath(QStringLiteral("gone")));
    addProject(QStringLiteral("C"), m_dir->filePath(QStringLiteral("c")));
    // D belongs to a second user, so tests can show that the dialog lists and deletes only user
    // 1's projects.
    m_database->addProject(m_database->addUser(QStringLiteral("other")), QStringLiteral("D"));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestKvProjectManageDlg::cleanup()
{
    // The dialog goes first, while the database and folders it may still use exist; English is
    // restored because screenshot switches to Chinese.
    m_dialog.reset();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    KvTestDatabase::endSession();
    m_boxes.reset();
    m_database.reset();
    m_dir.reset();
}

int TestKvProjectManageDlg::addProject(const QString &name, const QString &folder,
                                       const QString &text)
{
    const int id = m_database->addProject(1, name);
    m_database->exec(QStringLiteral("update projects set data_path=?, description=? where id=?"),
                     {folder, text.isNull() ? QStringLiteral("") : text, id});
    m_ids.insert(name, id);
    return id;
}

void TestKvProjectManageDlg::addProjectRows(int id)
{
    for (const QString &table : DefineTables) {
        // One row per define table, each tied to user 1 and this project, so rowsOf gives six.
        QVERIFY(m_database->exec(
            QStringLiteral("insert into %1(user_id, project_id) values(1, ?)").arg(table), {id}));
    }
    // A project value, which deleting the project leaves in place (see deleteConfirmed).
    QVERIFY(m_database->exec(QStringLiteral("insert into project_settings(user_id, project_id,"
                                            " name, value) values(1, ?, 'Key', 'value')"),
                             {id}));
}

int TestKvProjectManageDlg::rowsOf(int id) const
{
    int rows = 0;
    for (const QString &table : DefineTables)
        rows += m_database->rowCount(table, 1, id);
    return rows;
}

bool TestKvProjectManageDlg::select(const QString &name)
{
    // -1 when the name is not listed, for example the open project or another user's project.
    const int row = listed().indexOf(name);
    if (row < 0)
        return false;
    // Changing the current index is what makes the dialog show that project in its fields.
    list()->setCurrentIndex(list()->model()->index(row, 0));
    return true;
}

void TestKvProjectManageDlg::selectRows(const QStringList &names)
{
    list()->clearSelection();
    for (const QString &name : names) {
        // Each call adds to the selection, so all the given names end up marked together.
        const QModelIndex index = list()->model()->index(listed().indexOf(name), 0);
        list()->selectionModel()->select(index, QItemSelectionModel::Select);
    }
}

void TestKvProjectManageDlg::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("editable");

    // Open mode only browses; manage mode shows the delete and update controls and lets the fields
    // be edited.
    QTest::newRow("open") << int(KvProjectManageDlg::OpenMode) << "Open Project" << false;
    QTest::newRow("manage") << int(KvProjectManageDlg::ManageMode) << "Project Management"
                            << true;
}

void TestKvProjectManageDlg::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(bool, editable);

    make(mode);
    QCOMPARE(m_dialog->windowTitle(), title);
    QCOMPARE(child<QWidget>("deleteWidget")->isVisibleTo(m_dialog.get()), editable);
    QCOMPARE(child<QWidget>("updateWidget")->isVisibleTo(m_dialog.get()), editable);
    QCOMPARE(button("btnFileSelect")->isVisibleTo(m_dialog.get()), editable);
    QCOMPARE(dataPath()->isReadOnly(), !editable);
    QCOMPARE(description()->isReadOnly(), !editable);
    // Nothing is shown yet, so there is nothing to open or update.
    QVERIFY(!button("btnOk")->isEnabled());
    QVERIFY(!button("btnUpdate")->isEnabled());
    // Extended selection is what lets several projects be marked for deletion at once.
    QCOMPARE(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(list()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!m_dialog->define().isValid());
}

void TestKvProjectManageDlg::onlyOtherProjectsListed_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("open") << int(KvProjectManageDlg::OpenMode);
    QTest::newRow("manage") << int(KvProjectManageDlg::ManageMode);
}

void TestKvProjectManageDlg::onlyOtherProjectsListed()
{
    QFETCH(int, mode);

    // Opening B makes it the current project, which the dialog must leave out of its list.
    KvProjectManager::instance().openProject(KvTestDatabase::project(m_ids["B"], 1, "B"));
    make(mode);
    // In the database's order; neither the open project nor another user's.
    QCOMPARE(listed(), (QStringList{"A", "C"}));
}

void TestKvProjectManageDlg::nothingToList()
{
    // Leaves only A for user 1 and then opens it, so no project of user 1 remains to list; D of
    // the other user stays out too.
    QVERIFY(m_database->exec(QStringLiteral("delete from projects where user_id=1 and name<>'A'")));
    KvProjectManager::instance().openProject(KvTestDatabase::project(m_ids["A"], 1, "A"));
    make(KvProjectManageDlg::ManageMode);
    QVERIFY(listed().isEmpty());
    QVERIFY(!button("btnOk")->isEnabled());
    QVERIFY(!button("btnUpdate")->isEnabled());
}

void TestKvProjectManageDlg::shownProject_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    // Each case runs in both modes, giving four rows named by the mode prefix plus the case.
    for (int mode : {int(KvProjectManageDlg::OpenMode), int(KvProjectManageDlg::ManageMode)}) {
        const char *prefix = mode == KvProjectManageDlg::OpenMode ? "open, " : "manage, ";
        QTest::newRow(qPrintable(prefix + QStringLiteral("folder exists")))
            << mode << "A" << "a" << "First line" << true;
        QTest::newRow(qPrintable(prefix + QStringLiteral("folder missing")))
            << mode << "B" << "gone" << "" << false;
    }
}

void TestKvProjectManageDlg::shownProject()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, text);
    QFETCH(bool, ok);

    make(mode);
    QVERIFY(select(name));
    QCOMPARE(dataPath()->text(), m_dir->filePath(folder));
    QCOMPARE(description()->toPlainText(), text);
    QCOMPARE(button("btnOk")->isEnabled(), ok);
    // The path colour follows existence: black for A's folder a, red for B's folder gone.
    QCOMPARE(dataPath()->palette().color(QPalette::Text), QColor(ok ? Qt::black : Qt::red));
    // Showing a project is not an edit, so Update stays off.
    QVERIFY(!button("btnUpdate")->isEnabled());
    QCOMPARE(m_dialog->define().id, m_ids[name]);
    QCOMPARE(m_dialog->define().name, name);
    QCOMPARE(m_dialog->define().user_id, 1);

    // Back to no current row: the box empties and the record is the empty one.
    list()->setCurrentIndex(QModelIndex());
    QCOMPARE(dataPath()->text(), QString());
    QVERIFY(!m_dialog->define().isValid());
    QVERIFY(!button("btnOk")->isEnabled());
}

void TestKvProjectManageDlg::openModeDoubleClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");

    QTest::newRow("folder exists") << "C" << true;
    QTest::newRow("folder missing") << "B" << false;
}

void TestKvProjectManageDlg::openModeDoubleClick()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);

    make(KvProjectManageDlg::OpenMode);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // A is made current first, so the clicks move to a different row and the dialog must follow
    // them.
    QVERIFY(select(QStringLiteral("A")));
    const QRect row = list()->visualRect(list()->model()->index(listed().indexOf(name), 0));
    // The single click makes the row current before the double click, as the press of a real
    // double click would.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, row.center());

    // The double-clicked project is taken even when it cannot be opened.
    QCOMPARE(m_dialog->define().name, name);
    QCOMPARE(m_dialog->isVisible(), !opens);
    // Without accept the result keeps QDialog's default, Rejected.
    QCOMPARE(m_dialog->result(), opens ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(m_boxes->requests().size(), opens ? 0 : 1);
    if (!opens) {
        QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
        QCOMPARE(m_boxes->last().text,
                 QStringLiteral("The data folder does not exist, the project cannot be opened."));
    }
}

void TestKvProjectManageDlg::manageModeDoubleClickDoesNothing()
{
    make(KvProjectManageDlg::ManageMode);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Row 0 is A, whose folder exists, so only the mode stops the dialog from opening it.
    const QRect row = list()->visualRect(list()->model()->index(0, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_boxes->requests().isEmpty());
}

// <dir> stands for the temporary folder and is replaced in update; updateAfter says whether the
// typed fields still differ from what was stored, and ok says whether the stored folder exists.
void TestKvProjectManageDlg::update_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("storedFolder");
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<bool>("updateAfter");
    QTest::addColumn<bool>("ok");

    QTest::newRow("other folder") << "<dir>/c" << "First line" << "<dir>/c" << "First line"
                                  << false << true;
    // Blanks are trimmed before storing: '  <dir>/c ' is written as '<dir>/c' and ' Notes' with a
    // trailing newline as 'Notes', but the fields keep the blanks, so they differ from the record
    // and Update stays on.
    QTest::newRow("blanks around") << "  <dir>/c " << " Notes\n" << "<dir>/c" << "Notes"
                                   << true << true;
    QTest::newRow("missing folder") << "<dir>/gone" << "First line" << "<dir>/gone"
                                    << "First line" << false << false;
    // An empty folder is stored as it is, but it leaves OK off.
    QTest::newRow("empty folder") << "" << "First line" << "" << "First line" << false << false;
    // The back-slash is stored unchanged rather than turned into a separator, so no such folder
    // exists and OK stays off.
    QTest::newRow("back-slash kept in a name") << "<dir>\\c" << "" << "<dir>\\c" << ""
                                               << false << false;
    // Quotes in the description are stored unchanged.
    QTest::newRow("quotes") << "<dir>/a" << "it's \"x\"" << "<dir>/a" << "it's \"x\"" << false
                            << true;
}

void TestKvProjectManageDlg::update()
{
    QFETCH(QString, folder);
    QFETCH(QString, text);
    QFETCH(QString, storedFolder);
    QFETCH(QString, storedText);
    QFETCH(bool, updateAfter);
    QFETCH(bool, ok);

    make(KvProjectManageDlg::ManageMode);
    QVERIFY(select(QStringLiteral("A")));
    dataPath()->setText(QString(folder).replace("<dir>", m_dir->path()));
    description()->setPlainText(text);
    // Any edit to the shown record turns Update on before it is pressed.
    QVERIFY(button("btnUpdate")->isEnabled());
    QTest::mouseClick(button("btnUpdate"), Qt::LeftButton);

    // Even a missing or empty folder is written without a box.
    QVERIFY(m_boxes->requests().isEmpty());
    const QVector<QVariantList> rows = m_database->rows(
        QStringLiteral("select data_path, description from projects where id=?"), {m_ids["A"]});
    QCOMPARE(rows, (QVector<QVariantList>{
                       {QString(storedFolder).replace("<dir>", m_dir->path()), storedText}}));
    // The dialog's record is updated along with the row, and Update compares the fields against
    // that record.
    QCOMPARE(m_dialog->define().data_path,
             QString(storedFolder).replace("<dir>", m_dir->path()));
    // The fields still hold what was typed: Update stays on while that differs.
    QCOMPARE(button("btnUpdate")->isEnabled(), updateAfter);
    QCOMPARE(button("btnOk")->isEnabled(), ok);
    QCOMPARE(dataPath()->palette().color(QPalette::Text), QColor(ok ? Qt::black : Qt::red));
    // Written at once: leaving with Cancel keeps it.
    m_dialog->reject();
    QCOMPARE(m_database->value(QStringLiteral("select description from projects where id=?"),
                               {m_ids["A"]})
                 .toString(),
             storedText);
}

void TestKvProjectManageDlg::updateFailureIsReported()
{
    // The trigger makes every update of projects fail inside the database, so the dialog's write
    // fails.
    QVERIFY(m_database->exec(QStringLiteral("create trigger refuse before update on projects"
                                            " begin select raise(abort, 'refused'); end")));
    make(KvProjectManageDlg::ManageMode);
    QVERIFY(select(QStringLiteral("A")));
    description()->setPlainText(QStringLiteral("changed"));
    QTest::mouseClick(button("btnUpdate"), Qt::LeftButton);

    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Update Project"));
    // The box names the project being shown, here A.
    QCOMPARE(m_boxes->last().text, QStringLiteral("Cannot update A!"));
    // The record stays as stored, so the change is still there to be written.
    QCOMPARE(m_dialog->define().description, QStringLiteral("First line"));
    QVERIFY(button("btnUpdate")->isEnabled());
}

void TestKvProjectManageDlg::deleteCancelled()
{
    // Every project gets define rows, so the later checks can show that none were removed.
    for (const QString &name : QStringList{"A", "B", "C"})
        addProjectRows(m_ids[name]);
    make(KvProjectManageDlg::ManageMode);
    selectRows({"A", "B", "C"});
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);
    // Delete only takes the marked rows off the list.
    QVERIFY(listed().isEmpty());
    // Nothing is written before OK.
    QCOMPARE(m_database->value("select count(*) from projects where user_id=1").toInt(), 3);

    // Rejecting drops the marks with nothing written.
    m_dialog->reject();
    QCOMPARE(m_database->value("select count(*) from projects where user_id=1").toInt(), 3);
    for (const QString &name : QStringList{"A", "B", "C"})
        QCOMPARE(rowsOf(m_ids[name]), DefineTables.size());
    // A new dialog lists all three again, so the earlier removal was only in the list.
    make(KvProjectManageDlg::ManageMode);
    QCOMPARE(listed(), (QStringList{"A", "B", "C"}));
}

void TestKvProjectManageDlg::deleteConfirmed()
{
    for (const QString &name : QStringList{"A", "B", "C"})
        addProjectRows(m_ids[name]);
    make(KvProjectManageDlg::ManageMode);
    selectRows({"A", "C"});
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);
    QCOMPARE(listed(), QStringList{"B"});
    // B's folder is missing, yet OK is on because rows are marked for deletion.
    QVERIFY(select(QStringLiteral("B")));
    QVERIFY(button("btnOk")->isEnabled());
    // OK deletes the marked projects and then accepts.
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);

    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(m_database->rows("select name from projects where user_id=1"),
             QVector<QVariantList>{{"B"}});
    // Deleting a project also removes its rows from every define table of user 1.
    QCOMPARE(rowsOf(m_ids["A"]), 0);
    QCOMPARE(rowsOf(m_ids["C"]), 0);
    QCOMPARE(rowsOf(m_ids["B"]), DefineTables.size());
    // Project values are kept by design: ids are never given again.
    QCOMPARE(m_database->rowCount("project_settings", 1, m_ids["A"]), 1);
    // Another user's project of any name is untouched.
    QCOMPARE(m_database->value("select count(*) from projects where name='D'").toInt(), 1);
}

void TestKvProjectManageDlg::deleteMissingFolderProject()
{
    // The project whose folder is gone is the one most worth deleting: OK does not need a
    // shown project with a folder once something is marked.
    make(KvProjectManageDlg::ManageMode);
    QVERIFY(select(QStringLiteral("B")));
    // With nothing marked, B's missing folder keeps OK off.
    QVERIFY(!button("btnOk")->isEnabled());
    selectRows({"B"});
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);
    // Marking B turns OK on, though B is still the shown project.
    QVERIFY(button("btnOk")->isEnabled());
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // No row is left, so the query gives an invalid QVariant.
    QVERIFY(!m_database->value("select id from projects where name='B'").isValid());
}

void TestKvProjectManageDlg::deleteFailureKeepsDialogOpen()
{
    // Only C's deletion is refused, so one OK deletes A and fails on C.
    QVERIFY(m_database->exec(
        QStringLiteral("create trigger refuse before delete on projects when old.name='C'"
                       " begin select raise(abort, 'refused'); end")));
    make(KvProjectManageDlg::ManageMode);
    // Shown, so the test can see that a failed OK leaves the dialog open.
    m_dialog->show();
    QVERIFY(select(QStringLiteral("A")));
    selectRows({"A", "C"});
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);

    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Delete Project"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("Cannot delete C!"));
    QVERIFY(m_dialog->isVisible());
    // The dialog was not accepted, so the result keeps its default.
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    // A went, C stays and is listed again.
    QCOMPARE(m_database->rows("select name from projects where user_id=1 order by name"),
             (QVector<QVariantList>{{"B"}, {"C"}}));
    QCOMPARE(listed(), (QStringList{"B", "C"}));
    // A, shown before, is gone: the box shows nothing that Update could write.
    QVERIFY(!m_dialog->define().isValid());
    QCOMPARE(dataPath()->text(), QString());
    QVERIFY(!button("btnUpdate")->isEnabled());

    // Nothing is marked any more: OK now just closes.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("gone"))));
    QVERIFY(select(QStringLiteral("B")));
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // No new box: with nothing marked, OK only accepts.
    QCOMPARE(m_boxes->requests().size(), 1);
}

void TestKvProjectManageDlg::openProjectIsNotDeleted()
{
    // Listed before the project was opened, so the open one is in the list.
    make(KvProjectManageDlg::ManageMode);
    // A is opened after the list is filled, so it is still listed and can be marked.
    KvProjectManager::instance().openProject(KvTestDatabase::project(m_ids["A"], 1, "A"));
    selectRows({"A", "B"});
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);

    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.title, QStringLiteral("Delete Project"));
    QCOMPARE(box.text, QStringLiteral("Cannot delete A, it is being opened!"));
    // The box only informs: its single Ok button is also the default.
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::Ok);
    // B is taken off the list while A stays, so a refused project does not block the others marked
    // with it.
    QCOMPARE(listed(), (QStringList{"A", "C"}));

    // OK then deletes B alone; A, still open, survives.
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);
    QCOMPARE(m_database->rows("select name from projects where user_id=1 order by name"),
             (QVector<QVariantList>{{"A"}, {"C"}}));
}

void TestKvProjectManageDlg::folderChooser_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");

    // B's own folder is missing, so only a chosen folder enables OK and Update.
    QTest::newRow("chosen") << "a" << "a";
    QTest::newRow("cancelled") << "" << "gone";
    // A chosen folder that does not exist is ignored, like a cancel.
    QTest::newRow("folder gone meanwhile") << "vanished" << "gone";
}

void TestKvProjectManageDlg::folderChooser()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);

    const QString open = m_dir->filePath(QStringLiteral("c"));
    // C is opened with its folder set to c, so the chooser's start folder can be checked.
    KvProjectDefine project = KvTestDatabase::project(m_ids["C"], 1, "C");
    project.data_path = open;
    KvProjectManager::instance().openProject(project);
    make(KvProjectManageDlg::ManageMode);
    QVERIFY(select(QStringLiteral("B")));
    KvFileDialogRecorder chooser;
    // The recorder answers the folder request with the chosen path, or with a null string to act
    // as Cancel.
    chooser.setAnswer({answer.isEmpty() ? QString() : m_dir->filePath(answer)});
    QTest::mouseClick(button("btnFileSelect"), Qt::LeftButton);

    QCOMPARE(chooser.requests().size(), 1);
    const KvFileDialog::Request request = chooser.last();
    QCOMPARE(request.kind, KvFileDialog::ExistingDirectory);
    QCOMPARE(request.caption, QStringLiteral("Select Folder."));
    // It starts in the open project's folder.
    QCOMPARE(request.directory, open);
    QCOMPARE(request.parent, m_dialog.get());
    QCOMPARE(dataPath()->text(), m_dir->filePath(shown));
    // Only the chosen case ends with a new, existing folder: 'a' equals 'a', while '' and
    // 'vanished' both leave 'gone'.
    const bool changed = answer == shown;
    QCOMPARE(button("btnOk")->isEnabled(), changed);
    QCOMPARE(button("btnUpdate")->isEnabled(), changed);
}

void TestKvProjectManageDlg::f1OpensTheHelpPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("open") << int(KvProjectManageDlg::OpenMode);
    QTest::newRow("manage") << int(KvProjectManageDlg::ManageMode);
}

void TestKvProjectManageDlg::f1OpensTheHelpPage()
{
    QFETCH(int, mode);
    make(mode);
    // Collects the http URLs the dialog asks to open; cleanup has set English, so F1 must give
    // exactly the English help page.
    KvUrlCatcher catcher(QStringLiteral("http"));
    m_dialog->show();
    QTest::keyClick(list(), Qt::Key_F1);
    QCOMPARE(catcher.urls,
             QList<QUrl>{QUrl("http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/o_cover.html")});
    // Opening help does not close the dialog.
    QVERIFY(m_dialog->isVisible());
}

void TestKvProjectManageDlg::screenshot()
{
    make(KvProjectManageDlg::ManageMode);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Manage mode with B current shows the red path of a missing folder.
    QVERIFY(select(QStringLiteral("B")));
    QVERIFY(m_dialog->grab().save(Support::artifact(QStringLiteral("KvProjectManageDlg.png"))));

    make(KvProjectManageDlg::OpenMode);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QVERIFY(select(QStringLiteral("A")));
    QVERIFY(m_dialog->grab().save(
        Support::artifact(QStringLiteral("KvProjectManageDlg_open.png"))));

    // Chinese applies to dialogs made afterwards, so the title is checked in its translated form;
    // cleanup switches back to English.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    make(KvProjectManageDlg::ManageMode);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QVERIFY(select(QStringLiteral("A")));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("项目管理"));
    QVERIFY(m_dialog->grab().save(
        Support::artifact(QStringLiteral("KvProjectManageDlg_cn.png"))));
}

KV_TEST_MAIN(TestKvProjectManageDlg)
#include "TestKvProjectManageDlg.moc"
