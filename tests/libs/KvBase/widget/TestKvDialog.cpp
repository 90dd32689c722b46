#include "KvAbstractDefineDlg.h"
#include "KvBaseUtilHelp.h"
#include "KvBaseUtilStartup.h"
#include "KvDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMainWindow>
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
    void open(const QUrl &url) { urls << url; }
};

class SectionDialog : public KvDialog
{
public:
    using KvDialog::KvDialog;

protected:
    QString helpIndex() const override { return QStringLiteral("3.2.html"); }
};

class ParentChanges : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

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
    QScopedPointer<KvDialog> dialog(derived ? static_cast<KvDialog *>(new SectionDialog)
                                            : new KvAbstractDefineDlg);
    QTest::keyClick(dialog.data(), Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl(url)});
}

void TestKvDialog::otherKeysOpenNothing()
{
    KvDialog dialog;
    QTest::keyClick(&dialog, Qt::Key_F2);
    QTest::keyClick(&dialog, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(m_catcher.urls.isEmpty());
}

void TestKvDialog::helpServerComesFromTheSetting()
{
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
    dialog.installEventFilter(&changes);

    dialog.show();
    QCOMPARE(dialog.parentWidget(), &mainWindow);
    QVERIFY(dialog.isWindow());
    QVERIFY(dialog.windowFlags() & Qt::Dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(changes.count, 1);

    dialog.close();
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
    KvDialog dialog(&other);
    dialog.show();
    QCOMPARE(dialog.parentWidget(), &other);
}

KV_TEST_MAIN(TestKvDialog)
#include "TestKvDialog.moc"
