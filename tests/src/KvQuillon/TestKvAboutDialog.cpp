/*
 * Tests the about box the way a user reaches it, through the Help action of a shown main window.
 * Each test restarts the base library and builds a fresh window. withDialog then triggers the
 * action inside Support::onModal, so every check runs from within the box's own modal loop, and
 * onModal closes the box afterwards unless the check already did. The tests cover the box's fixed
 * layout and wording, which clicks dismiss it, and the word-size note in the Chinese text. Two
 * pictures go to the artifacts folder, and cleanup puts the shared translator back to English.
 */
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvTranslator.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

// The about box is internal to the library: it is reached as a user reaches it, through
// the Help menu of the main window.
class TestKvAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test. The base library is started again each time because a test may have
    // finished it, and each test gets a new window so no state from an earlier box leaks in.
    void init();
    void cleanup();

    void form();
    void clicksThatClose_data();
    void clicksThatClose();
    void clickInTextKeepsOpen();
    void wordSizeInTranslatedText();

private:
    //! Opens the about box and runs \a check on it; false when it did not appear.
    bool withDialog(const std::function<void(QDialog *)> &check);

    std::unique_ptr<KvQuillon> m_window;
};

void TestKvAboutDialog::init()
{
    Support::startBaseLibrary();
    m_window = std::make_unique<KvQuillon>();
    m_window->show();
}

// The window goes first, then the shared translator returns to English, so a test that switched to
// Chinese does not change what the next test reads.
void TestKvAboutDialog::cleanup()
{
    m_window.reset();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

// Looks the Help action up by object name and triggers it inside onModal. The modal widget is
// passed through qobject_cast, so check receives null when the widget is not a QDialog; form tests
// that first. A failed QVERIFY inside check returns from that lambda only, and QTest still records
// the failure. The result is false only when no modal widget appeared, which is why every caller
// wraps it in QVERIFY.
bool TestKvAboutDialog::withDialog(const std::function<void(QDialog *)> &check)
{
    QAction *about = m_window->findChild<QAction *>(QStringLiteral("actionAbout_Quillon"));
    return Support::onModal([&] { about->trigger(); },
                            [&](QWidget *modal) { check(qobject_cast<QDialog *>(modal)); });
}

void TestKvAboutDialog::form()
{
    QVERIFY(withDialog([&](QDialog *dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("KvAboutDialog"));
        QCOMPARE(dialog->parentWidget(), m_window.get());
        // The title is the about action's text with the program's name in it.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("About Pellow"));
        // Between 260 and 284 high, at 460 wide.
        QCOMPARE(dialog->minimumSize(), QSize(460, 260));
        QCOMPARE(dialog->maximumSize(), QSize(460, 284));

        auto *logo = dialog->findChild<QLabel *>(QStringLiteral("label"));
        // The logo label must carry a picture, not just text.
        QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(logo->minimumSize(), QSize(160, 242));
        QCOMPARE(logo->alignment(), Qt::AlignCenter);
        auto *text = dialog->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        QVERIFY(text->openExternalLinks());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->frameShape(), QFrame::NoFrame);
        const QString plain = text->toPlainText();
        // QVERIFY2 prints the whole plain text when the version line is missing, which makes a
        // wrong build string easy to see.
        QVERIFY2(plain.contains(QStringLiteral("Pellow v2.1 (build 20230303)")), qPrintable(plain));
        QVERIFY(plain.contains(QStringLiteral("The user tool for Skarn")));
        // The English text carries no word-size note; wordSizeInTranslatedText checks the Chinese
        // one.
        QVERIFY(!plain.contains(QStringLiteral("(64")));
        // The link target is checked in the HTML because toPlainText drops hrefs.
        QVERIFY(text->toHtml().contains(QStringLiteral("href=\"https://www.ostrel.example/\"")));

        // The box is resized to its maximum height before the grab, so the saved picture shows the
        // full 460 by 284 form.
        dialog->resize(460, 284);
        QVERIFY(dialog->grab().save(Support::artifact(QStringLiteral("KvAboutDialog.png"))));
    }));
}

// Each row names the object to click. "background" is the dialog's own object name, so that row
// clicks the dialog itself.
void TestKvAboutDialog::clicksThatClose_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("logo") << "label";
    QTest::newRow("background") << "KvAboutDialog";
}

void TestKvAboutDialog::clicksThatClose()
{
    QFETCH(QString, target);
    QVERIFY(withDialog([&](QDialog *dialog) {
        // findChild searches only children, so the dialog has to be matched by its own name first.
        QWidget *widget = dialog->objectName() == target
                              ? dialog
                              : dialog->findChild<QWidget *>(target);
        QVERIFY(widget);
        // The click lands at (2, 2), near the top-left corner of the target.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // The box must already be hidden when the click returns, before onModal would close it.
        QVERIFY(!dialog->isVisible());
    }));
}

void TestKvAboutDialog::clickInTextKeepsOpen()
{
    QVERIFY(withDialog([&](QDialog *dialog) {
        auto *text = dialog->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        // Mouse events of a QTextBrowser arrive at its viewport, so the click is sent there. A
        // click in the text must not dismiss the box.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(dialog->isVisible());
    }));
}

void TestKvAboutDialog::wordSizeInTranslatedText()
{
    // The language is switched before the box is opened, so the box is built from translated
    // texts.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QVERIFY(withDialog([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("关于 Pellow"));
        const QString plain
            = dialog->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
        // On a 64-bit build QSysInfo::WordSize is 64, so the expected fragment reads "(64位版本".
        const QString expected = QStringLiteral("(%1位版本").arg(QSysInfo::WordSize);
        QVERIFY2(plain.contains(expected), qPrintable(plain));
        // No "(x" fragment may stand in the translated text.
        QVERIFY(!plain.contains(QStringLiteral("(x")));
        QVERIFY(dialog->grab().save(Support::artifact(QStringLiteral("KvAboutDialog_cn.png"))));
    }));
}

KV_TEST_MAIN(TestKvAboutDialog)
#include "TestKvAboutDialog.moc"
