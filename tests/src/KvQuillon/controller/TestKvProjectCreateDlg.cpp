#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvProjectCreateDlg.h"
#include "KvProjectDefine.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvTranslator.h"
#include "KvUserDefineNode.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

class TestKvProjectCreateDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithHomeFolder();
    void checks_data();
    void checks();
    void nameAndFolderFixedInTurn();
    void descriptionRunsTheChecks();
    void accepted_data();
    void accepted();
    void failedInsertStaysOpen();
    void cancelStoresNothing();
    void folderChooser_data();
    void folderChooser();
    void f1OpensTheHelpPage();
    void screenshot();

private:
    // Returns null when the dialog has no line edit of that object name.
    QLineEdit *field(const char *name) const
    {
        return m_dialog->findChild<QLineEdit *>(QLatin1String(name));
    }
    QPushButton *okButton() const
    {
        return m_dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
    }
    QTextEdit *description() const
    {
        return m_dialog->findChild<QTextEdit *>(QStringLiteral("txtDescription"));
    }
    //! \a text with "<dir>" standing for the temporary folder.
    QString resolved(const QString &text) const
    {
        // Works on a copy, since replace changes the string in place; "<dir>/line7" becomes the
        // temporary path followed by "/line7".
        return QString(text).replace(QLatin1String("<dir>"), m_dir->path());
    }
    // Sets the name first and the folder second, so the checks run by the first edit still see the
    // old folder.
    void type(const QString &name, const QString &folder);
    // Counts the projects of every user, not just the logged-in one.
    int projectCount() const;

    //! Made again for every test, so that no test sees the folders of another.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KvTestDatabase> m_database;
    // Catches message boxes so a failure shows no real dialog and the test can read what would
    // have been shown.
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvProjectCreateDlg> m_dialog;
};

void TestKvProjectCreateDlg::init()
{
    Support::startBaseLibrary();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // "line7" exists for folder rows; "gone" and "typed" are never created, so they name missing
    // folders.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("line7"))));
    // On this system "\" is no separator but a character of a folder's name.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("a\\b"))));
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    // Login comes before the dialog is built; accepted expects the stored user_id to be 1.
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    m_database->addProject(1, QStringLiteral("Line 7"));
    // addUser returns the new user's id, so "Shared" belongs to someone else and must not count as
    // taken.
    m_database->addProject(m_database->addUser(QStringLiteral("other")), QStringLiteral("Shared"));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    // Built last, after the login and the recorder exist.
    m_dialog = std::make_unique<KvProjectCreateDlg>();
}

void TestKvProjectCreateDlg::cleanup()
{
    m_dialog.reset();
    // screenshot switches to Chinese; restoring it keeps the English texts the other tests
    // compare.
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    KvTestDatabase::endSession();
    m_boxes.reset();
    m_database.reset();
    m_dir.reset();
}

void TestKvProjectCreateDlg::type(const QString &name, const QString &folder)
{
    field("txtProjectName")->setText(name);
    field("txtDataPath")->setText(folder);
}

int TestKvProjectCreateDlg::projectCount() const
{
    return m_database->value(QStringLiteral("select count(*) from projects")).toInt();
}

void TestKvProjectCreateDlg::startsWithHomeFolder()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("New Project"));
    QCOMPARE(field("txtProjectName")->text(), QString());
    // The folder starts at the home path in black; OK is disabled because the name is empty.
    QCOMPARE(field("txtDataPath")->text(), QDir::home().path());
    QCOMPARE(field("txtDataPath")->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(!okButton()->isEnabled());
    QCOMPARE(field("lineEdit")->text(),
             QStringLiteral("*If in red, the project name already exists."));
    QVERIFY(field("lineEdit")->isReadOnly());
    // Until a project is stored the define stays invalid with id -1.
    QVERIFY(!m_dialog->define().isValid());
    QCOMPARE(m_dialog->define().id, -1);
}

// Names are trimmed and compared case-sensitively with the logged-in user's projects only; folders
// are trimmed and must exist, while an empty or blank folder disables OK without turning red.
void TestKvProjectCreateDlg::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("nameRed");
    QTest::addColumn<bool>("folderRed");

    QTest::newRow("new name") << "Line 8" << "<dir>" << true << false << false;
    QTest::newRow("blanks only") << "   " << "<dir>" << false << false << false;
    QTest::newRow("taken") << "Line 7" << "<dir>" << false << true << false;
    QTest::newRow("taken, blanks around") << "  Line 7 " << "<dir>" << false << true << false;
    QTest::newRow("other case") << "line 7" << "<dir>" << true << false << false;
    QTest::newRow("another user's name") << "Shared" << "<dir>" << true << false << false;
    QTest::newRow("missing folder") << "Line 8" << "<dir>/gone" << false << false << true;
    QTest::newRow("empty folder") << "Line 8" << "" << false << false << false;
    QTest::newRow("blank folder") << "Line 8" << "   " << false << false << false;
    QTest::newRow("folder, blanks around") << "Line 8" << "  <dir>/line7 " << true << false
                                           << false;
    // "<dir>\line7" names a missing folder and turns red, while "<dir>/a\b" is the folder made in
    // init.
    QTest::newRow("back-slash as separator") << "Line 8" << "<dir>\\line7" << false << false
                                             << true;
    QTest::newRow("back-slash in a name") << "Line 8" << "<dir>/a\\b" << true << false << false;
    // Both errors show at once.
    QTest::newRow("taken, missing folder") << "Line 7" << "<dir>/gone" << false << true << true;
}

void TestKvProjectCreateDlg::checks()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(bool, ok);
    QFETCH(bool, nameRed);
    QFETCH(bool, folderRed);

    type(name, resolved(folder));
    QCOMPARE(okButton()->isEnabled(), ok);
    QCOMPARE(field("txtProjectName")->palette().color(QPalette::Text),
             QColor(nameRed ? Qt::red : Qt::black));
    QCOMPARE(field("txtDataPath")->palette().color(QPalette::Text),
             QColor(folderRed ? Qt::red : Qt::black));
}

void TestKvProjectCreateDlg::nameAndFolderFixedInTurn()
{
    type(QStringLiteral("Line 7"), m_dir->filePath(QStringLiteral("gone")));
    // Fixing the name alone leaves OK disabled until the folder is fixed too, so every edit reruns
    // both checks.
    field("txtProjectName")->setText(QStringLiteral("Line 8"));
    QVERIFY(!okButton()->isEnabled());
    field("txtDataPath")->setText(m_dir->path());
    QVERIFY(okButton()->isEnabled());
}

void TestKvProjectCreateDlg::descriptionRunsTheChecks()
{
    type(QStringLiteral("Line 9"), m_dir->path());
    QVERIFY(okButton()->isEnabled());
    // Taken meanwhile: the next keystroke, even in the description, sees it.
    m_database->addProject(1, QStringLiteral("Line 9"));
    // Editing the description reruns the checks, which read the database again.
    description()->setPlainText(QStringLiteral("x"));
    QVERIFY(!okButton()->isEnabled());
    QCOMPARE(field("txtProjectName")->palette().color(QPalette::Text), QColor(Qt::red));
}

void TestKvProjectCreateDlg::accepted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedFolder");
    QTest::addColumn<QString>("storedText");

    QTest::newRow("plain") << "Line 8" << "<dir>/line7" << "Shots 1-200"
                           << "Line 8" << "<dir>/line7" << "Shots 1-200";
    // Name and folder lose surrounding blanks; the description loses surrounding blanks and
    // newlines.
    QTest::newRow("blanks trimmed") << "  Line 8 " << " <dir>/line7  " << "\n  notes \n"
                                    << "Line 8" << "<dir>/line7" << "notes";
    QTest::newRow("empty description") << "Line 8" << "<dir>" << ""
                                       << "Line 8" << "<dir>" << "";
    QTest::newRow("other case") << "LINE 7" << "<dir>" << "" << "LINE 7" << "<dir>" << "";
    QTest::newRow("another user's name") << "Shared" << "<dir>" << "" << "Shared" << "<dir>"
                                         << "";
    QTest::newRow("back-slash in a name") << "Line 8" << "<dir>/a\\b" << ""
                                          << "Line 8" << "<dir>/a\\b" << "";
    // Quotes and SQL text must be stored exactly as typed, and projectCount still working
    // afterwards shows the table survives.
    QTest::newRow("quotes and SQL") << "x'); drop table projects; --" << "<dir>" << "'\""
                                    << "x'); drop table projects; --" << "<dir>" << "'\"";
}

void TestKvProjectCreateDlg::accepted()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, text);
    QFETCH(QString, storedName);
    QFETCH(QString, storedFolder);
    QFETCH(QString, storedText);

    const int before = projectCount();
    type(name, resolved(folder));
    description()->setPlainText(text);
    // Taken just before the click; creation_time must lie within five seconds of it.
    const QDateTime clicked = QDateTime::currentDateTime();
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(projectCount(), before + 1);

    const KvProjectDefine &project = m_dialog->define();
    const QVector<QVariantList> rows = m_database->rows(
        QStringLiteral("select id, name, user_id, data_path, description, secret_key"
                       " from projects where id=?"),
        {project.id});
    QCOMPARE(rows.size(), 1);
    // The row must match field for field, with user 1 and an empty secret_key.
    QCOMPARE(rows.first(), (QVariantList{project.id, storedName, 1, resolved(storedFolder),
                                         storedText, QString()}));
    QCOMPARE(project.name, storedName);
    QCOMPARE(project.user_id, 1);
    QCOMPARE(project.data_path, resolved(storedFolder));
    QCOMPARE(project.description, storedText);
    QCOMPARE(project.secret_key, QString());
    QVERIFY(qAbs(project.creation_time.msecsTo(clicked)) < 5000);
    QVERIFY(project.isValid());
}

void TestKvProjectCreateDlg::failedInsertStaysOpen()
{
    // The trigger aborts every insert on projects, so the dialog's insert fails.
    QVERIFY(m_database->exec(QStringLiteral("create trigger refuse before insert on projects"
                                            " begin select raise(abort, 'refused'); end")));
    m_dialog->show();
    type(QStringLiteral("Line 8"), m_dir->path());
    description()->setPlainText(QStringLiteral("kept"));
    const int before = projectCount();
    QTest::mouseClick(okButton(), Qt::LeftButton);

    // Exactly one warning appears, the dialog stays open with its input intact, and define keeps
    // the name but id -1.
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text, QStringLiteral("Cannot create new project!"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::Ok);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(projectCount(), before);
    QCOMPARE(field("txtProjectName")->text(), QStringLiteral("Line 8"));
    QCOMPARE(description()->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(m_dialog->define().id, -1);
    QCOMPARE(m_dialog->define().name, QStringLiteral("Line 8"));

    // A second OK tries again with the same input.
    QVERIFY(m_database->exec(QStringLiteral("drop trigger refuse")));
    // After the trigger is dropped the same input is stored and the dialog closes as accepted.
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(projectCount(), before + 1);
    QVERIFY(m_dialog->define().id >= 0);
}

void TestKvProjectCreateDlg::cancelStoresNothing()
{
    const int before = projectCount();
    type(QStringLiteral("Line 8"), m_dir->path());
    QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")),
                      Qt::LeftButton);
    // Cancel rejects without touching the database.
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(projectCount(), before);
    QCOMPARE(m_dialog->define().id, -1);

    // OK cannot be forced past the checks either.
    field("txtProjectName")->setText(QStringLiteral("Line 7"));
    // Calling accept directly with a taken name still stores nothing.
    m_dialog->accept();
    QCOMPARE(projectCount(), before);
}

void TestKvProjectCreateDlg::folderChooser_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("ok");

    QTest::newRow("chosen") << "<dir>/line7" << "<dir>/line7" << true;
    // A cancelled chooser gives an empty answer, so the typed folder stays; it is missing, so OK
    // stays disabled.
    QTest::newRow("cancelled") << "" << "<dir>/typed" << false;
}

void TestKvProjectCreateDlg::folderChooser()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QFETCH(bool, ok);

    KvFileDialogRecorder chooser;
    // The recorder answers the folder request itself, so no real file dialog opens.
    chooser.setAnswer({resolved(answer)});
    type(QStringLiteral("Line 8"), m_dir->filePath(QStringLiteral("typed")));
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("btnPathSelect"), Qt::LeftButton);

    QCOMPARE(chooser.requests().size(), 1);
    const KvFileDialog::Request request = chooser.last();
    QCOMPARE(request.kind, KvFileDialog::ExistingDirectory);
    QCOMPARE(request.caption, QStringLiteral("Select Data Path..."));
    // The chooser starts in the home folder whatever was typed, parented to the dialog.
    QCOMPARE(request.directory, QDir::homePath());
    QCOMPARE(request.parent, m_dialog.get());
    QCOMPARE(field("txtDataPath")->text(), resolved(shown));
    QCOMPARE(okButton()->isEnabled(), ok);
}

void TestKvProjectCreateDlg::f1OpensTheHelpPage()
{
    // Catches opened http URLs, so the help page is recorded instead of opened.
    KvUrlCatcher catcher(QStringLiteral("http"));
    m_dialog->show();
    QTest::keyClick(field("txtProjectName"), Qt::Key_F1);
    // F1 in a field opens exactly one help URL and leaves the dialog open.
    QCOMPARE(catcher.urls,
             QList<QUrl>{QUrl("http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/o_cover.html")});
    QVERIFY(m_dialog->isVisible());
}

void TestKvProjectCreateDlg::screenshot()
{
    // The name is taken and the folder missing: both red, OK disabled.
    type(QStringLiteral("Line 7"), QStringLiteral("/data/seis/line7"));
    // Filled in before showing so the grab includes the description.
    description()->setPlainText(QStringLiteral("Refraction line, shots 1-240."));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QVERIFY(m_dialog->grab().save(Support::artifact(QStringLiteral("KvProjectCreateDlg.png"))));

    // The language changes before the second dialog is built, so its texts come out translated;
    // cleanup restores English.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    KvProjectCreateDlg chinese;
    chinese.findChild<QLineEdit *>(QStringLiteral("txtProjectName"))
        ->setText(QStringLiteral("测线 8"));
    chinese.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chinese));
    QCOMPARE(chinese.windowTitle(), QStringLiteral("新建项目"));
    QVERIFY(chinese.grab().save(Support::artifact(QStringLiteral("KvProjectCreateDlg_cn.png"))));
}

KV_TEST_MAIN(TestKvProjectCreateDlg)
#include "TestKvProjectCreateDlg.moc"
