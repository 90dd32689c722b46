#include "KvMessageBoxRecorder.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

//! The helper as the main window holds it: its recent-project entries in the File menu and
//! the project management it runs.
class TestKvQuillonHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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
    void screenshot();

private:
    void makeWindow() { m_window = std::make_unique<KvQuillon>(); }
    QMenu *recentMenu() const
    {
        return m_window->findChild<QMenu *>(QStringLiteral("menuRecently_Projects"));
    }
    //! The names of the recent entries, in menu order.
    QStringList entries() const;
    QAction *entry(const QString &name) const;
    //! A project of the user with an existing data folder of its own.
    KvProjectDefine addProject(const QString &name, bool folderExists = true);
    void openAndClose(const QStringList &names);
    //! "recentFileList" as the database holds it; invalid when there is no such row.
    QVariant stored() const;
    void store(const QString &text) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvQuillon> m_window;
    QMap<QString, KvProjectDefine> m_projects;
};

void TestKvQuillonHelper::init()
{
    Support::startBaseLibrary();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_projects.clear();
}

void TestKvQuillonHelper::cleanup()
{
    m_window.reset();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    KvTestDatabase::endSession();
    m_boxes.reset();
    m_database.reset();
    m_dir.reset();
}

QStringList TestKvQuillonHelper::entries() const
{
    QStringList names;
    for (const QAction *action : recentMenu()->actions()) {
        if (action->isSeparator())
            break;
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
    const QString folder = m_dir->filePath(QString::number(m_projects.size()));
    if (folderExists)
        QDir().mkpath(folder);
    KvProjectDefine project = KvTestDatabase::project(m_database->addProject(1, name), 1, name);
    project.data_path = folder;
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
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    makeWindow();
    QVERIFY(!recentMenu()->isEnabled());

    openAndClose({"A", "B", "A"});
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    QVERIFY(recentMenu()->isEnabled());
    QVERIFY(recentMenu()->menuAction()->isEnabled());
    // The entries stand above the form's separator and Clear Menu.
    const QList<QAction *> actions = recentMenu()->actions();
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
    QVERIFY(!entry(QStringLiteral("A"))->data().isValid());
}

void TestKvQuillonHelper::sixProjectsKeepTheLastFive()
{
    const QStringList names{"P1", "P2", "P3", "P4", "P5", "P6"};
    for (const QString &name : names)
        addProject(name);
    makeWindow();
    for (int i = 0; i < names.size(); ++i) {
        openAndClose({names.at(i)});
        // The menu follows every close.
        QCOMPARE(entries().first(), names.at(i));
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
    KvProjectManager::instance().openProject(m_projects["A"]);
    QCOMPARE(stored(), QVariant());
    KvProjectManager::instance().openProject(m_projects["B"]);
    QCOMPARE(stored(), QVariant(QStringLiteral("A")));
    QCOMPARE(entries(), QStringList{"A"});
}

void TestKvQuillonHelper::emptyPartsDropped()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    store(QStringLiteral("A||B|"));
    makeWindow();
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
}

void TestKvQuillonHelper::deletedProjectsDropped()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"));
    store(QStringLiteral("A|B|Z"));
    makeWindow();
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));

    m_database->exec(QStringLiteral("delete from projects where name='A'"));
    makeWindow();
    QCOMPARE(entries(), QStringList{"B"});
    QCOMPARE(stored(), QVariant(QStringLiteral("B")));

    // Nothing left: no stored value and a disabled submenu.
    m_database->exec(QStringLiteral("delete from projects where name='B'"));
    makeWindow();
    QVERIFY(entries().isEmpty());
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
    openAndClose({"line", "Line"});
    QCOMPARE(entries(), (QStringList{"Line", "line"}));

    entry(QStringLiteral("line"))->trigger();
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
    QCOMPARE(m_window->windowTitle(), QStringLiteral("A - ") + m_projects["A"].data_path);
    QCOMPARE(stored(), QVariant(QStringLiteral("B|A")));

    // The open project closes on the way and moves to the front; the triggered entry is
    // among those the rebuild replaces.
    entry(QStringLiteral("B"))->trigger();
    QCOMPARE(KvProjectManager::instance().define().name, QStringLiteral("B"));
    QCOMPARE(stored(), QVariant(QStringLiteral("A|B")));
    QCOMPARE(entries(), (QStringList{"A", "B"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(recentMenu()->actions().size(), 4);
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvQuillonHelper::entryOfOpenProjectDoesNothing()
{
    addProject(QStringLiteral("A"));
    makeWindow();
    openAndClose({"A"});
    KvProjectManager::instance().openProject(m_projects["A"]);
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::projectChanged);
    entry(QStringLiteral("A"))->trigger();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(KvProjectManager::instance().define().name, QStringLiteral("A"));
}

void TestKvQuillonHelper::entryWithMissingFolder()
{
    addProject(QStringLiteral("A"));
    addProject(QStringLiteral("B"), false);
    makeWindow();
    openAndClose({"B", "A"});
    QSignalSpy changed(&KvProjectManager::instance(), &KvProjectManager::projectChanged);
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
    QCOMPARE(stored(), QVariant(QStringLiteral("North\\|South|a\\\\b|R&D|测线 7|---")));
    QCOMPARE(entries(), (QStringList{"North|South", "a\\b", "R&D", "测线 7", "---"}));
    // Shown as written: "&" would otherwise underline the next letter.
    QCOMPARE(entry(QStringLiteral("R&D"))->text(), QStringLiteral("R&&D"));
    QCOMPARE(entry(QStringLiteral("R&D"))->iconText(), QStringLiteral("R&D"));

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
    recentMenu()->setObjectName(QStringLiteral("renamed"));
    auto *renamed = m_window->findChild<QMenu *>(QStringLiteral("renamed"));

    // The list is still kept; only the entries are missing.
    openAndClose({"A", "B"});
    QCOMPARE(stored(), QVariant(QStringLiteral("B|A")));
    QCOMPARE(renamed->actions().size(), 2);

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
            list->selectionModel()->select(list->model()->index(0, 0),
                                           QItemSelectionModel::Select);
            modal->findChild<QPushButton *>(QStringLiteral("btnDelete"))->click();
            modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
    QVERIFY(shown);
    QVERIFY(!m_database->value(QStringLiteral("select id from projects where name='A'"))
                 .isValid());
    QCOMPARE(entries(), QStringList{"B"});
    QCOMPARE(stored(), QVariant(QStringLiteral("B")));
}

void TestKvQuillonHelper::windowCloseRecordsProject()
{
    addProject(QStringLiteral("A"));
    makeWindow();
    KvProjectManager::instance().openProject(m_projects["A"]);
    m_window->show();
    QVERIFY(m_window->close());
    QCOMPARE(stored(), QVariant(QStringLiteral("A")));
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
    file->popup(m_window->mapToGlobal(QPoint(0, 0)));
    file->setActiveAction(recentMenu()->menuAction());
    recentMenu()->popup(file->mapToGlobal(file->actionGeometry(recentMenu()->menuAction())
                                              .topRight()));
    QTest::qWait(50);
    // Both menus side by side, the submenu beside its entry.
    const int top = file->actionGeometry(recentMenu()->menuAction()).top();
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

KV_TEST_MAIN(TestKvQuillonHelper)
#include "TestKvQuillonHelper.moc"
