/*
 * Tests the login dialog: its form, the main-window geometry it derives from a desktop size, and
 * what login() and the private slot slotVerify do. Their effects are the per-user database copy,
 * the logged-in user, the shown main window, and warnings that go through the message-box recorder
 * instead of real boxes. init restarts the base library, installs a fresh recorder and removes the
 * per-user database, so each test starts without one. Tests that build a KvTestDatabase before
 * logging in expect login() to succeed; the others exercise the failing copy. cleanup deletes
 * every main window left at top level and only then ends the database session.
 */
#include "KvBaseUtil.h"
#include "KvLoginDlg.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects every top-level KvQuillon. The windows that login() opens are found here, which lets a
// test count them and lets cleanup delete them.
QList<KvQuillon *> mainWindows()
{
    QList<KvQuillon *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<KvQuillon *>(widget))
            windows << window;
    }
    return windows;
}

} // namespace

class TestKvLoginDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formIsBuiltNotShown();
    void mainWindowGeometry_data();
    void mainWindowGeometry();
    void loginShowsMainWindow();
    void existingDatabaseIsNotTouched();
    void damagedDatabaseIsKept();
    void missingShippedDatabase();
    void unavailableUserFolder();
    void stepDeletesOpenWindow();
    void windowClosedBeforeStep();
    void verifyStatus();

private:
    QString userDatabase() const;

    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

// The recorder exists before any login runs, so every box a test provokes is kept. The per-user
// database is removed so no test sees a file left by another.
void TestKvLoginDlg::init()
{
    Support::startBaseLibrary();
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    QFile::remove(userDatabase());
}

void TestKvLoginDlg::cleanup()
{
    // Windows are deleted before the database session ends, while their project and user data are
    // still reachable.
    qDeleteAll(mainWindows());
    KvTestDatabase::endSession();
    m_boxes.reset();
}

// The file login() creates or keeps inside the per-user folder.
QString TestKvLoginDlg::userDatabase() const
{
    return KvBaseUtil::localPath() + QStringLiteral("/Quillon.db");
}

// Checks the dialog's fixed 530 by 358 form. It also checks that login() succeeds on a dialog that
// was never shown and leaves it hidden.
void TestKvLoginDlg::formIsBuiltNotShown()
{
    KvTestDatabase database;
    KvLoginDlg login;
    QCOMPARE(login.objectName(), QStringLiteral("KvLoginDlg"));
    QCOMPARE(login.minimumSize(), QSize(530, 358));
    QCOMPARE(login.maximumSize(), QSize(530, 358));
    QVERIFY(login.windowTitle().isEmpty());
    auto *layout = login.findChild<QGridLayout *>(QStringLiteral("gridLayout_2"));
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins().left(), 120);
    QCOMPARE(layout->contentsMargins().right(), 120);
    QVERIFY(login.findChild<QFrame *>(QStringLiteral("frame")));
    QVERIFY(login.findChild<QLineEdit *>(QStringLiteral("username")));
    auto *password = login.findChild<QLineEdit *>(QStringLiteral("password"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->placeholderText(), QStringLiteral("password"));
    const auto label = [&](const char *name) {
        return login.findChild<QLabel *>(QLatin1String(name))->text();
    };
    QCOMPARE(label("label"), QStringLiteral("Register"));
    QCOMPARE(label("label_2"), QStringLiteral("Retrieve"));
    auto *button = login.findChild<QPushButton *>(QStringLiteral("loginBtn"));
    QCOMPARE(button->text(), QStringLiteral("&Login"));
    QVERIFY(button->isDefault());

    // With the test database in place, login() succeeds without the dialog ever being shown.
    QVERIFY(login.login());
    QVERIFY(!login.isVisible());
}

// Expected rectangles start at one fifth of the desktop and span three fifths, cut to whole
// pixels. For 1366 by 768 that is 273.2 to 273, 153.6 to 153, 819.6 to 819 and 460.8 to 460. An
// unknown or zero-width size gets the 1920 by 1080 figures.
void TestKvLoginDlg::mainWindowGeometry_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(384, 216, 1152, 648);
    QTest::newRow("1366 x 768, truncated") << QSize(1366, 768) << QRect(273, 153, 819, 460);
    QTest::newRow("800 x 600") << QSize(800, 600) << QRect(160, 120, 480, 360);
    QTest::newRow("unknown") << QSize() << QRect(384, 216, 1152, 648);
    QTest::newRow("no width") << QSize(0, 1080) << QRect(384, 216, 1152, 648);
}

void TestKvLoginDlg::mainWindowGeometry()
{
    QFETCH(QSize, desktop);
    QFETCH(QRect, expected);
    QCOMPARE(KvLoginDlg::mainWindowGeometry(desktop), expected);
}

// A successful login leaves user 1 logged in with no message box and exactly one visible main
// window. That window deletes itself on close, is the top widget, and has the geometry computed
// for the real desktop.
void TestKvLoginDlg::loginShowsMainWindow()
{
    KvTestDatabase database;
    KvLoginDlg login;
    QVERIFY(login.login());
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(KvUserDefineNode::instance().userID(), 1);

    const QList<KvQuillon *> windows = mainWindows();
    QCOMPARE(windows.size(), 1);
    KvQuillon *window = windows.first();
    QVERIFY(window->isVisible());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(KvBaseUtil::topWidget(), window);
    const QRect expected = KvLoginDlg::mainWindowGeometry(QApplication::desktop()->size());
    QCOMPARE(window->size(), expected.size());
    QCOMPARE(window->pos(), expected.topLeft());
}

// The name "kept" written beforehand must reach the user define, which shows that login read the
// existing file. The byte comparison shows that login neither rewrote nor replaced it.
void TestKvLoginDlg::existingDatabaseIsNotTouched()
{
    KvTestDatabase database;
    QVERIFY(database.exec(QStringLiteral("update users set name = ? where id = 1"),
                          {QStringLiteral("kept")}));
    const QByteArray before = contents(userDatabase());

    KvLoginDlg login;
    QVERIFY(login.login());
    QCOMPARE(KvUserDefineNode::instance().define().name, QStringLiteral("kept"));
    QCOMPARE(contents(userDatabase()), before);
}

// A file that is no database sits at the per-user path before login.
void TestKvLoginDlg::damagedDatabaseIsKept()
{
    const QByteArray damaged("not a database, and never replaced");
    QFile file(userDatabase());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    // The tests' program folder ships no database to put in its place: the damaged file is
    // left where it is, and the failed copy named. The program's own tests show the swap.
    KvLoginDlg login;
    QVERIFY(!login.login());
    QCOMPARE(contents(userDatabase()), damaged);
    // No "*.damaged-*" file appears beside it, so the damaged file was not renamed away.
    QCOMPARE(QDir(KvBaseUtil::localPath()).entryList({QStringLiteral("*.damaged-*")}),
             QStringList());
    QCOMPARE(m_boxes->requests().size(), 1);
    // The warning ends with " -> " and the target path, the same form missingShippedDatabase
    // checks in full.
    QVERIFY(m_boxes->last().text.endsWith(QStringLiteral(" -> ") + userDatabase()));
    QVERIFY(mainWindows().isEmpty());
}

// login() copies the database from beside the program's executable. The test first makes sure that
// source does not exist there.
void TestKvLoginDlg::missingShippedDatabase()
{
    // The tests' program folder ships no database, so the copy fails.
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/Quillon.db");
    QVERIFY(!QFile::exists(source));

    KvLoginDlg login;
    QVERIFY(!login.login());
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    const QString target = KvBaseUtil::localPath() + QStringLiteral("/Quillon.db");
    // The text is the source path, " -> ", then the per-user target.
    QCOMPARE(box.text, source + QStringLiteral(" -> ") + target);
    // No window exists yet, so the warning has no parent.
    QCOMPARE(box.parent, nullptr);
    QVERIFY(mainWindows().isEmpty());
    // After the failed copy no user is logged in.
    QVERIFY(!KvUserDefineNode::instance().isValid());
}

// The per-user folder is looked up under HOME, which is pointed at a temporary folder where a
// plain file blocks ".quillon".
void TestKvLoginDlg::unavailableUserFolder()
{
    // A file where the per-user folder should be: it can be neither entered nor created.
    QTemporaryDir home;
    QFile blocker(home.filePath(QStringLiteral(".quillon")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray previous = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));

    KvLoginDlg login;
    const bool loggedIn = login.login();
    // HOME is restored before any QVERIFY, because a failed check returns at once and would leave
    // HOME changed for the tests that follow.
    qputenv("HOME", previous);
    QVERIFY(!loggedIn);
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("The folder %1 cannot be made or written, so the program cannot "
                            "start.")
                 .arg(home.filePath(QStringLiteral(".quillon"))));
    QVERIFY(mainWindows().isEmpty());
}

// Deleting the login dialog also deletes the main window it opened, and the QPointer turns null.
void TestKvLoginDlg::stepDeletesOpenWindow()
{
    KvTestDatabase database;
    auto *login = new KvLoginDlg;
    QVERIFY(login->login());
    QPointer<KvQuillon> window = mainWindows().value(0);
    QVERIFY(window);
    delete login;
    QVERIFY(!window);
}

// The window closes first and deletes itself later; QTRY_VERIFY waits for that deferred deletion.
// Deleting the dialog afterwards must then cope with a window that is already gone.
void TestKvLoginDlg::windowClosedBeforeStep()
{
    KvTestDatabase database;
    auto *login = new KvLoginDlg;
    QVERIFY(login->login());
    QPointer<KvQuillon> window = mainWindows().value(0);
    QVERIFY(window->close());
    QTRY_VERIFY(!window);
    delete login;
}

// slotVerify is private, so it is called by name through the meta-object. The user logs in
// beforehand, as login() would have done. Status 1 shows nothing. Status 20000001 shows "Login
// failed!" over the dialog. Status 20000000 opens the main window.
void TestKvLoginDlg::verifyStatus()
{
    KvTestDatabase database;
    QVERIFY(KvUserDefineNode::instance().login(database.path()));
    KvLoginDlg login;
    const auto verify = [&](unsigned int status) {
        QVERIFY(QMetaObject::invokeMethod(&login, "slotVerify", Q_ARG(unsigned int, status)));
    };

    verify(1);
    QVERIFY(mainWindows().isEmpty());
    QVERIFY(m_boxes->requests().isEmpty());

    verify(20000001);
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Quillon"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("Login failed!"));
    QCOMPARE(m_boxes->last().parent, &login);
    QVERIFY(mainWindows().isEmpty());

    // Opens one window, kept (not deleted) when closed, and only once.
    verify(20000000);
    verify(20000000);
    QCOMPARE(mainWindows().size(), 1);
    KvQuillon *window = mainWindows().first();
    QVERIFY(window->isVisible());
    // Unlike the window opened by login(), this one has no WA_DeleteOnClose; the second call with
    // the same status did not open another window.
    QVERIFY(!window->testAttribute(Qt::WA_DeleteOnClose));
}

KV_TEST_MAIN(TestKvLoginDlg)
#include "TestKvLoginDlg.moc"
