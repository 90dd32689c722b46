/*
 * Checks two behaviours of KvDialog: F1 help, and joining the main window. In init, a UrlCatcher
 * registered for http collects the URLs that F1 asks the desktop to open, so no browser starts.
 * The page is the cover page unless a subclass's helpIndex names another, and the start of the URL
 * follows KvBaseUtil's help server setting. Tests that show a QMainWindow named KvQuillon and call
 * KvBaseUtil::init then check when a parentless dialog takes that window as parent, and what
 * happens when the window is deleted. cleanup resets the handler and setting and calls
 * KvBaseUtil::finish, so no state carries into the next test.
 */
#include "KvAbstractDefineDlg.h"
#include "KvBaseUtilHelp.h"
#include "KvBaseUtilStartup.h"
#include "KvDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "KvTestRegistry.h"

namespace {

//! Takes the addresses the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // setUrlHandler invokes this by name, so it must stay a slot taking a QUrl.
    void open(const QUrl &url) { urls << url; }
};

class SectionDialog : public KvDialog
{
public:
    using KvDialog::KvDialog;

protected:
    // Replaces the cover page in the F1 URL with this section page; the rest of the URL is
    // unchanged.
    QString helpIndex() const override { return QStringLiteral("3.2.html"); }
};

class ParentChanges : public QObject
{
public:
    int count = 0;

protected:
    // Counts parent changes without blocking them, so a test can tell whether a dialog was
    // reparented more than once.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Expected page for F1 on a plain dialog when no help server is set.
const QString Cover =
    QStringLiteral("http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/o_cover.html");

} // namespace

class TestKvDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f1OpensTheHelpPage_data();
    void f1OpensTheHelpPage();
    void otherKeysOpenNothing();
    void helpServerComesFromTheSetting();
    void escapeAndEnterStillWork();
    void parentlessDialogJoinsTheMainWindowOnce();
    void modalRunJoinsTheMainWindow();
    void firstShowWithoutMainWindowStaysParentless();
    void dialogWithParentKeepsIt();
    void mainWindowGoingDuringAModalRun_data();
    void mainWindowGoingDuringAModalRun();
    void selfDeletingDialogGoesWithTheMainWindow();

private:
    UrlCatcher m_catcher;
};

void TestKvDialog::init()
{
    m_catcher.urls.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_catcher, "open");
}

void TestKvDialog::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    KvBaseUtil::setHelpServer(QString());
    KvBaseUtil::finish();
}

void TestKvDialog::f1OpensTheHelpPage_data()
{
    QTest::addColumn<bool>("derived");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("url");
    QTest::newRow("F1") << false << int(Qt::NoModifier) << Cover;
    QTest::newRow("Shift+F1") << false << int(Qt::ShiftModifier) << Cover;
    QTest::newRow("Ctrl+F1") << false << int(Qt::ControlModifier) << Cover;
    QTest::newRow("own page") << true << int(Qt::NoModifier)
                              << "http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/3.2.html";
}

void TestKvDialog::f1OpensTheHelpPage()
{
    QFETCH(bool, derived);
    QFETCH(int, modifiers);
    QFETCH(QString, url);
    // KvAbstractDefineDlg serves as a dialog expected to open the cover page; SectionDialog opens
    // its own page.
    QScopedPointer<KvDialog> dialog(derived ? static_cast<KvDialog *>(new SectionDialog)
                                            : new KvAbstractDefineDlg);
    // Shift or Ctrl held with F1 still opens help, exactly once.
    QTest::keyClick(dialog.data(), Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(url)});
}

void TestKvDialog::otherKeysOpenNothing()
{
    KvDialog dialog;
    // Neither another function key nor Ctrl+H opens anything.
    QTest::keyClick(&dialog, Qt::Key_F2);
    QTest::keyClick(&dialog, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(m_catcher.urls.isEmpty());
}

void TestKvDialog::helpServerComesFromTheSetting()
{
    // The setting replaces only the server part; the help path and page name after it stay the
    // same.
    KvBaseUtil::setHelpServer(QStringLiteral("http://help.example:8090/"));
    KvDialog dialog;
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(m_catcher.urls,
             QList<QUrl>{QUrl("http://help.example:8090/OryxHelpWeb/onlinehelp/en/o_cover.html")});
}

void TestKvDialog::escapeAndEnterStillWork()
{
    KvDialog dialog;
    dialog.show();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // F1 handling must not swallow Escape, which still rejects, or Return, which still clicks the
    // default button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);

    auto *layout = new QVBoxLayout(&dialog);
    auto *button = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(button);
    button->setDefault(true);
    dialog.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(m_catcher.urls.isEmpty());
}

void TestKvDialog::parentlessDialogJoinsTheMainWindowOnce()
{
    QMainWindow mainWindow;
    mainWindow.setObjectName(QStringLiteral("KvQuillon"));
    mainWindow.show();
    KvBaseUtil::init();
    KvDialog dialog;
    ParentChanges changes;
    // Installed before the first show, so every reparenting is counted.
    dialog.installEventFilter(&changes);

    dialog.show();
    QCOMPARE(dialog.parentWidget(), &mainWindow);
    QVERIFY(dialog.isWindow());
    QVERIFY(dialog.windowFlags() & Qt::Dialog);
    QVERIFY(dialog.isVisible());
    // One parent change: the dialog joined the main window once and stayed a separate dialog
    // window, not a child widget.
    QCOMPARE(changes.count, 1);

    dialog.close();
    // Showing again after close keeps the parent and causes no second reparenting.
    dialog.show();
    QCOMPARE(dialog.parentWidget(), &mainWindow);
    QCOMPARE(changes.count, 1);
}

void TestKvDialog::modalRunJoinsTheMainWindow()
{
    QMainWindow mainWindow;
    mainWindow.setObjectName(QStringLiteral("KvQuillon"));
    mainWindow.show();
    KvBaseUtil::init();
    KvDialog dialog;
    QWidget *parentWhileRunning = nullptr;
    QWidget *modalWhileRunning = nullptr;
    // The timer fires inside exec's loop, while the dialog runs modally, and records the parent
    // before accepting.
    QTimer::singleShot(0, &dialog, [&] {
        parentWhileRunning = dialog.parentWidget();
        modalWhileRunning = QApplication::activeModalWidget();
        dialog.accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(parentWhileRunning, &mainWindow);
    QCOMPARE(modalWhileRunning, &dialog);
}

void TestKvDialog::firstShowWithoutMainWindowStaysParentless()
{
    // A first show before any main window exists leaves the dialog parentless; later shows do not
    // pick up the window.
    KvDialog dialog;
    dialog.show();
    dialog.close();
    QMainWindow mainWindow;
    mainWindow.setObjectName(QStringLiteral("KvQuillon"));
    mainWindow.show();
    KvBaseUtil::init();
    dialog.show();
    QCOMPARE(dialog.parentWidget(), static_cast<QWidget *>(nullptr));
}

void TestKvDialog::dialogWithParentKeepsIt()
{
    QMainWindow mainWindow;
    mainWindow.setObjectName(QStringLiteral("KvQuillon"));
    mainWindow.show();
    KvBaseUtil::init();
    QWidget other;
    // A parent given at construction wins over the main window.
    KvDialog dialog(&other);
    dialog.show();
    QCOMPARE(dialog.parentWidget(), &other);
}

void TestKvDialog::mainWindowGoingDuringAModalRun_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("one dialog") << false;
    QTest::newRow("a dialog run from another") << true;
}

void TestKvDialog::mainWindowGoingDuringAModalRun()
{
    // Dialogs made on the stack without a parent run modally when the main window, closed
    // from elsewhere, goes: each run ends, and each dialog is deleted once, by its maker.
    QFETCH(bool, nested);
    auto *mainWindow = new QMainWindow;
    mainWindow->setObjectName(QStringLiteral("KvQuillon"));
    mainWindow->show();
    KvBaseUtil::init();
    const QPointer<QMainWindow> window(mainWindow);
    int outerResult = -1;
    int innerResult = -1;
    {
        KvDialog outer;
        // deleteLater runs from within the modal loop, so the main window is deleted while one or
        // two exec calls are active.
        const auto goes = [mainWindow] { mainWindow->deleteLater(); };
        QTimer::singleShot(0, &outer, [&] {
            if (!nested) {
                goes();
                return;
            }
            KvDialog inner;
            QTimer::singleShot(0, &inner, goes);
            innerResult = inner.exec();
            QCOMPARE(inner.parent(), static_cast<QObject *>(nullptr));
        });
        outerResult = outer.exec();
        // The window is gone, and the outer dialog is hidden, parentless and still a dialog
        // window; innerResult stays -1 when no inner dialog ran.
        QVERIFY(!window);
        QCOMPARE(outer.parent(), static_cast<QObject *>(nullptr));
        QVERIFY(!outer.isVisible());
        QVERIFY(outer.windowFlags() & Qt::Dialog);
    }
    QCOMPARE(outerResult, int(QDialog::Rejected));
    QCOMPARE(innerResult, nested ? int(QDialog::Rejected) : -1);
}

void TestKvDialog::selfDeletingDialogGoesWithTheMainWindow()
{
    auto *mainWindow = new QMainWindow;
    mainWindow->setObjectName(QStringLiteral("KvQuillon"));
    mainWindow->show();
    KvBaseUtil::init();
    // A heap dialog with WA_DeleteOnClose joins the main window on show, so deleting the window
    // takes the dialog with it.
    auto *dialog = new KvDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QCOMPARE(dialog->parentWidget(), mainWindow);
    const QPointer<KvDialog> guard(dialog);
    mainWindow->deleteLater();
    // Runs the pending deleteLater now instead of waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

KV_TEST_MAIN(TestKvDialog)
#include "TestKvDialog.moc"
