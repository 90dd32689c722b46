/*
 * Tests CheckVersionShow, the prompt that reacts to the version check's result by asking the user
 * and, on consent, closing the main window and starting the configured updater. A test window
 * records close requests, and KvMessageBoxRecorder captures each message box and answers it with a
 * preset button. A shell script in a temporary program folder leaves a marker file when it runs.
 * runPrompt drives one prompt inside the real application event loop: its return tells whether the
 * prompt ended the program (0) or left it running (KeptRunning), and the marker tells whether the
 * updater started.
 */
#include "CheckVersionShow.h"
#include "ConfigBase.h"

#include "KvBaseUtil.h"
#include "KvMessageBoxRecorder.h"
#include "KvTranslator.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// What the event loop returns when nothing ended it: the program keeps running.
const int KeptRunning = 7;

bool writeFile(const QString &path, const QByteArray &content)
{
    // Parent folders are made first, so a script path below "updater/" can be written directly.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Owner execute permission is set so the written scripts can be started as programs.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
           && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Stands in for the main window: found by its object name, and either closes or, as with
// jobs still running, refuses to.
class MainWindow : public QWidget
{
public:
    MainWindow(bool closes, const QString &marker)
        : m_closes(closes)
        , m_marker(marker)
    {
        // The window is shown at once, so isVisible starts true and a window that closed reads as
        // hidden.
        setObjectName(QStringLiteral("KvQuillon"));
        show();
    }

    bool closeAsked = false;
    bool updaterRanBeforeClose = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        closeAsked = true;
        // The marker's presence at close time tells whether the updater ran before the window was
        // asked to close.
        updaterRanBeforeClose = QFile::exists(m_marker);
        // Rejecting the event keeps the window open, as a refusing main window would.
        event->setAccepted(m_closes);
    }

private:
    bool m_closes;
    QString m_marker;
};

} // namespace

class TestCheckVersionShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noUpdateAsksNothing();
    void prompt();
    void declined();
    void acceptedClosesWindowThenStartsUpdater();
    void windowKeptOpenStartsNothing();
    void missingUpdater_data();
    void missingUpdater();
    void updaterThatCannotStart();
    void chinesePrompt();

private:
    //! Hands \a isUpdate to a new prompt inside the event loop; what the loop returned.
    int runPrompt(bool isUpdate);
    void configure(const QByteArray &appPath);
    QString marker() const;

    std::unique_ptr<QTemporaryDir> m_root;
    // The program folder sits below m_root, while the configuration file and the marker sit in
    // m_root itself, outside it.
    QString m_folder;
    // The recorder is made in init and dropped in cleanup, so each case counts only its own boxes.
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    // Set by runPrompt after the loop, true when the prompt deleted itself.
    bool m_promptDeleted = false;
};

void TestCheckVersionShow::initTestCase()
{
    // Finds the main window only once the base library is up, as in the program.
    KvBaseUtil::init();
    // Translations come from the build's binary folder named by KV_BIN_DIR.
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

// The updater script writes its output to a ".tmp" file and then renames it, so the marker never
// exists half written when a test reads it.
void TestCheckVersionShow::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_folder = m_root->filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(m_folder));
    // A stand-in updater that writes its working folder into the marker.
    QVERIFY(writeFile(m_folder + QStringLiteral("/updater/update.sh"),
                      "#!/bin/sh\npwd > '" + QFile::encodeName(marker()) + ".tmp' && mv '"
                          + QFile::encodeName(marker()) + ".tmp' '"
                          + QFile::encodeName(marker()) + "'\n"));
    // APP_PATH is joined to the program folder: "/updater/update.sh" names the script written
    // above.
    configure("/updater/update.sh");
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestCheckVersionShow::cleanup()
{
    m_boxes.reset();
    // Resets the language, since chinesePrompt switches it and the setting outlives the case.
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

QString TestCheckVersionShow::marker() const
{
    return m_root->filePath(QStringLiteral("marker"));
}

void TestCheckVersionShow::configure(const QByteArray &appPath)
{
    const QString path = m_root->filePath(QStringLiteral("SkarnUpdaterConfig.txt"));
    QVERIFY(writeFile(path, "APP_PATH=" + appPath + "\n"));
    QVERIFY(ConfigBase::load(path));
}

int TestCheckVersionShow::runPrompt(bool isUpdate)
{
    // The QPointer turns null when the prompt deletes itself, which is how m_promptDeleted is
    // found.
    QPointer<CheckVersionShow> prompt = new CheckVersionShow;
    prompt->setProgramFolder(m_folder);
    // Local, so that it can never end a later case's loop.
    QTimer keptRunning;
    keptRunning.setSingleShot(true);
    connect(&keptRunning, &QTimer::timeout, [] { QCoreApplication::exit(KeptRunning); });
    // With the prompt as context, the call is dropped if the prompt is already gone when the loop
    // starts. KeptRunning comes back only when nothing ended the loop before this zero-delay timer
    // fired.
    QTimer::singleShot(0, prompt, [&] {
        prompt->Update(isUpdate);
        keptRunning.start(0);
    });
    const int code = QCoreApplication::exec();
    // Deletions requested with deleteLater during the loop are carried out here, before the prompt
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_promptDeleted = prompt.isNull();
    return code;
}

void TestCheckVersionShow::noUpdateAsksNothing()
{
    MainWindow window(true, marker());
    // Update(false) asks nothing and touches no window, and the prompt still deletes itself.
    QCOMPARE(runPrompt(false), KeptRunning);
    QVERIFY(m_boxes->requests().isEmpty());
    QVERIFY(!window.closeAsked);
    QVERIFY(m_promptDeleted);
}

void TestCheckVersionShow::prompt()
{
    MainWindow window(true, marker());
    m_boxes->setAnswer(QMessageBox::No);
    // The buttons are Yes and No but are labelled OK and Cancel, and the box has no parent window.
    runPrompt(true);
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.title, QStringLiteral("Update"));
    QCOMPARE(box.text,
             QStringLiteral("There is a new version ready, do you want to update now?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.buttonTexts, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QVERIFY(!box.parent);
}

void TestCheckVersionShow::declined()
{
    MainWindow window(true, marker());
    m_boxes->setAnswer(QMessageBox::No);
    QCOMPARE(runPrompt(true), KeptRunning);
    QVERIFY(!window.closeAsked);
    QVERIFY(window.isVisible());
    QVERIFY(m_promptDeleted);
    // The 200 ms give a wrongly started updater time to write the marker before its absence is
    // checked.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker()));
}

void TestCheckVersionShow::acceptedClosesWindowThenStartsUpdater()
{
    MainWindow window(true, marker());
    m_boxes->setAnswer(QMessageBox::Yes);
    // A return of 0 means the prompt ended the program. The window closed first, and only then did
    // the updater run.
    QCOMPARE(runPrompt(true), 0);
    QVERIFY(window.closeAsked);
    QVERIFY(!window.updaterRanBeforeClose);
    QVERIFY(!window.isVisible());
    // The updater runs on its own after the loop has ended, so the marker is polled for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
    QFile file(marker());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Started from its own folder.
    QCOMPARE(QString::fromLocal8Bit(file.readAll()).trimmed(),
             QDir(m_folder + QStringLiteral("/updater")).canonicalPath());
    QCOMPARE(m_boxes->requests().size(), 1);
    QVERIFY(m_promptDeleted);
    // Ending the program restores its quitting on the last window.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
}

void TestCheckVersionShow::windowKeptOpenStartsNothing()
{
    MainWindow window(false, marker());
    m_boxes->setAnswer(QMessageBox::Yes);
    // A window that refuses to close keeps the loop running, and no updater starts after the
    // refusal.
    QCOMPARE(runPrompt(true), KeptRunning);
    QVERIFY(window.closeAsked);
    QVERIFY(window.isVisible());
    QCOMPARE(m_boxes->requests().size(), 1);
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker()));
}

void TestCheckVersionShow::missingUpdater_data()
{
    QTest::addColumn<QByteArray>("appPath");
    QTest::addColumn<QByteArray>("outsideScript");

    // Each row names an updater that must not start: a missing file, an empty APP_PATH, a folder,
    // and a path that climbs out of the program folder. outside.sh is written in m_root, the
    // program folder's parent, so "/../outside.sh" would reach a real script that touches the
    // marker.
    QTest::newRow("no such file") << QByteArray("/updater/missing.sh") << QByteArray();
    QTest::newRow("not configured") << QByteArray() << QByteArray();
    QTest::newRow("a folder") << QByteArray("/updater") << QByteArray();
    QTest::newRow("leaves the program folder") << QByteArray("/../outside.sh")
                                               << QByteArray("outside.sh");
}

void TestCheckVersionShow::missingUpdater()
{
    QFETCH(QByteArray, appPath);
    QFETCH(QByteArray, outsideScript);
    if (!outsideScript.isEmpty()) {
        QVERIFY(writeFile(m_root->filePath(QString::fromLatin1(outsideScript)),
                          "#!/bin/sh\ntouch '" + QFile::encodeName(marker()) + "'\n"));
    }
    configure(appPath);

    MainWindow window(true, marker());
    m_boxes->setAnswer(QMessageBox::Yes);
    QCOMPARE(runPrompt(true), KeptRunning);
    // Two boxes appear, the question and then the error, and the updater is judged unusable before
    // any close is asked.
    QCOMPARE(m_boxes->requests().size(), 2);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Error"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("The updater failed to start!"));
    QCOMPARE(m_boxes->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Nothing is lost: the window was never asked to close.
    QVERIFY(!window.closeAsked);
    QVERIFY(window.isVisible());
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker()));
}

void TestCheckVersionShow::updaterThatCannotStart()
{
    // Present and executable, but its interpreter does not exist.
    QVERIFY(writeFile(m_folder + QStringLiteral("/updater/broken.sh"),
                      "#!/nonexistent/interpreter\n"));
    configure("/updater/broken.sh");

    MainWindow window(true, marker());
    m_boxes->setAnswer(QMessageBox::Yes);
    // Unlike missingUpdater, the script exists, so the window closes and the program ends with 0
    // before the start fails, and the error box follows.
    QCOMPARE(runPrompt(true), 0);
    QVERIFY(window.closeAsked);
    QCOMPARE(m_boxes->requests().size(), 2);
    QCOMPARE(m_boxes->last().text, QStringLiteral("The updater failed to start!"));
}

void TestCheckVersionShow::chinesePrompt()
{
    // The language is switched before the prompt is made, and cleanup switches it back.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    MainWindow window(true, marker());
    m_boxes->setAnswer(QMessageBox::No);
    runPrompt(true);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.title, QString::fromUtf8("更新"));
    QCOMPARE(box.text, QString::fromUtf8("新版本已就绪，现在更新吗？"));
    QCOMPARE(box.buttonTexts,
             (QStringList{QString::fromUtf8("确定"), QString::fromUtf8("取消")}));
}

KV_TEST_MAIN(TestCheckVersionShow)
#include "TestCheckVersionShow.moc"
