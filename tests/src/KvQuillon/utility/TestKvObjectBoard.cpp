/*
 * Tests the board that shows an object's name and title in two labels found by the object names
 * objectName and objectTitle. Helpers read the label texts and send a LanguageChange event
 * straight to the board, and cleanup restores English after tests that switch to Chinese. The
 * tests pin the form's layout. They show that setName and setTitle write a label only when the
 * stored text changes, and that a language change rewrites both labels from the stored texts.
 */
#include "KvObjectBoard.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

QString nameLabel(const KvObjectBoard &board)
{
    return board.findChild<QLabel *>(QStringLiteral("objectName"))->text();
}

QString titleLabel(const KvObjectBoard &board)
{
    return board.findChild<QLabel *>(QStringLiteral("objectTitle"))->text();
}

void changeLanguage(KvObjectBoard &board)
{
    // sendEvent delivers synchronously, so the labels have been refreshed by the time it returns.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&board, &change);
}

} // namespace

class TestKvObjectBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void form();
    void emptyNameKeepsFormTexts();
    void nameAndTitle();
    void languageChangeKeepsStoredTexts();
    void chineseForm();
};

void TestKvObjectBoard::initTestCase()
{
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

void TestKvObjectBoard::cleanup()
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvObjectBoard::form()
{
    QWidget toolBar;
    // Passing the toolbar makes it the parent, which owns and deletes the board.
    auto *board = new KvObjectBoard(QStringLiteral("Line"), &toolBar);
    QCOMPARE(board->parentWidget(), &toolBar);
    QCOMPARE(board->objectName(), QStringLiteral("KvObjectBoard"));
    QCOMPARE(board->size(), QSize(94, 20));
    QCOMPARE(board->windowTitle(), QStringLiteral("Form"));

    auto *grid = qobject_cast<QGridLayout *>(board->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(grid->contentsMargins(), QMargins(6, 0, 6, 0));
    auto *name = board->findChild<QLabel *>(QStringLiteral("objectName"));
    auto *title = board->findChild<QLabel *>(QStringLiteral("objectTitle"));
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), name);
    QCOMPARE(grid->itemAtPosition(0, 1)->widget(), title);
    QCOMPARE(title->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(title->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(title->minimumSize(), QSize(0, 20));
    QCOMPARE(title->frameShape(), QFrame::Box);
    QCOMPARE(title->frameShadow(), QFrame::Sunken);
}

void TestKvObjectBoard::emptyNameKeepsFormTexts()
{
    KvObjectBoard board{QString()};
    // With an empty name the label keeps the form's placeholder text instead of being cleared.
    QCOMPARE(nameLabel(board), QStringLiteral("ObjectName"));
    QCOMPARE(titleLabel(board), QString());
    QCOMPARE(board.title(), QString());

    // An empty title equals the stored one: the form's texts stay.
    board.setTitle(QString());
    QCOMPARE(nameLabel(board), QStringLiteral("ObjectName"));
}

void TestKvObjectBoard::nameAndTitle()
{
    KvObjectBoard board(QStringLiteral("Shot"));
    QCOMPARE(nameLabel(board), QStringLiteral("Shot"));
    QCOMPARE(titleLabel(board), QString());

    board.setTitle(QStringLiteral("FFID 1203"));
    QCOMPARE(board.title(), QStringLiteral("FFID 1203"));
    QCOMPARE(titleLabel(board), QStringLiteral("FFID 1203"));
    QCOMPARE(nameLabel(board), QStringLiteral("Shot"));

    board.setName(QStringLiteral("Receiver"));
    QCOMPARE(nameLabel(board), QStringLiteral("Receiver"));
    QCOMPARE(titleLabel(board), QStringLiteral("FFID 1203"));

    // Setting the stored text again does not touch the labels.
    board.findChild<QLabel *>(QStringLiteral("objectTitle"))->setText(QStringLiteral("x"));
    board.setTitle(QStringLiteral("FFID 1203"));
    board.setName(QStringLiteral("Receiver"));
    QCOMPARE(titleLabel(board), QStringLiteral("x"));
}

void TestKvObjectBoard::languageChangeKeepsStoredTexts()
{
    KvObjectBoard board(QStringLiteral("Line"));
    board.setTitle(QStringLiteral("L-07"));
    // The stale name label shows that the refresh restores it from the stored name "Line".
    board.findChild<QLabel *>(QStringLiteral("objectName"))->setText(QStringLiteral("stale"));
    changeLanguage(board);
    QCOMPARE(nameLabel(board), QStringLiteral("Line"));
    QCOMPARE(titleLabel(board), QStringLiteral("L-07"));

    // With an empty name, the refresh shows that empty name, not the form's text.
    KvObjectBoard unnamed{QString()};
    unnamed.setTitle(QStringLiteral("T"));
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    changeLanguage(unnamed);
    QCOMPARE(nameLabel(unnamed), QString());
    QCOMPARE(titleLabel(unnamed), QStringLiteral("T"));
    // The test expects the refresh not to retranslate the window title of a board built in
    // English.
    QCOMPARE(unnamed.windowTitle(), QStringLiteral("Form"));
}

void TestKvObjectBoard::chineseForm()
{
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    // Built while Chinese is active, the form's own texts come out translated.
    KvObjectBoard board{QString()};
    QCOMPARE(nameLabel(board), QStringLiteral("对象名称"));
    QCOMPARE(board.windowTitle(), QStringLiteral("窗体"));
}

KV_TEST_MAIN(TestKvObjectBoard)
#include "TestKvObjectBoard.moc"
