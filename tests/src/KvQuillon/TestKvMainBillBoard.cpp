/*
 * Tests the bill board that shows a SEG-Y file and an FB file in two read-only fields of a
 * two-by-two grid, each field beside its label. It checks the setters and getters, clear(), the FB
 * field being enabled only while a non-empty FB file is set, and the retranslation of the labels
 * and title on a language change. The widget keeps the file names and leaves them alone when its
 * texts are translated.
 */
#include "KvMainBillBoard.h"
#include "KvQuillonTestSupport.h"
#include "KvTranslator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

// Returns null when no line edit has that name; form checks each cell for null before comparing.
QLineEdit *field(const KvMainBillBoard &board, const char *name)
{
    return board.findChild<QLineEdit *>(QLatin1String(name));
}

QLabel *label(const KvMainBillBoard &board, const char *name)
{
    return board.findChild<QLabel *>(QLatin1String(name));
}

} // namespace

class TestKvMainBillBoard : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void fieldsShowTheFiles();
    void emptyFirstBreakFileDisablesItsField();
    void textsTranslated();
};

void TestKvMainBillBoard::form()
{
    KvMainBillBoard board;
    QCOMPARE(board.objectName(), QStringLiteral("KvMainBillBoard"));
    QCOMPARE(board.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(board.size(), QSize(204, 58));
    auto *grid = qobject_cast<QGridLayout *>(board.layout());
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins(6, 6, 6, 6));
    const QList<QWidget *> cells{label(board, "label"), field(board, "segyFile"),
                                 label(board, "label_2"), field(board, "fbFile")};
    // Cell i sits at row i / 2, column i % 2, so the FB field, i = 3, is expected at (1, 1).
    for (int i = 0; i < cells.size(); ++i) {
        QVERIFY(cells.at(i));
        QCOMPARE(grid->itemAtPosition(i / 2, i % 2)->widget(), cells.at(i));
    }
    QCOMPARE(label(board, "label")->text(), QStringLiteral("SEGY file"));
    QCOMPARE(label(board, "label_2")->text(), QStringLiteral("FB file"));
    QVERIFY(field(board, "segyFile")->isReadOnly());
    QVERIFY(field(board, "fbFile")->isReadOnly());
    // A new board starts with both file names empty.
    QVERIFY(board.segyFile().isEmpty() && board.fbFile().isEmpty());
}

void TestKvMainBillBoard::fieldsShowTheFiles()
{
    KvMainBillBoard board;
    board.setSegyFile(QStringLiteral("/data/line7.sgy"));
    board.setFBFile(QStringLiteral("/data/line7.fb"));
    QCOMPARE(board.segyFile(), QStringLiteral("/data/line7.sgy"));
    QCOMPARE(field(board, "segyFile")->text(), QStringLiteral("/data/line7.sgy"));
    QCOMPARE(board.fbFile(), QStringLiteral("/data/line7.fb"));
    // clear() empties both names at once.
    board.clear();
    QVERIFY(board.segyFile().isEmpty() && board.fbFile().isEmpty());
}

void TestKvMainBillBoard::emptyFirstBreakFileDisablesItsField()
{
    KvMainBillBoard board;
    QLineEdit *fb = field(board, "fbFile");
    // Setting an empty FB file disables its field, and a non-empty one enables it again.
    board.setFBFile(QString());
    QVERIFY(!fb->isEnabled());
    board.setFBFile(QStringLiteral("/data/a.fb"));
    QVERIFY(fb->isEnabled());
    board.setFBFile(QString());
    // Clearing keeps the state; the SEG-Y field never changes it.
    board.clear();
    QVERIFY(!fb->isEnabled());
    board.setSegyFile(QString());
    QVERIFY(field(board, "segyFile")->isEnabled());
}

void TestKvMainBillBoard::textsTranslated()
{
    // The translations exist only once the base library is started, so only this test starts it.
    KvQuillonTestSupport::startBaseLibrary();
    KvMainBillBoard board;
    board.setSegyFile(QStringLiteral("/data/a.sgy"));
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    // The language change is posted; sending posted events delivers it now, so the texts can be
    // read at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(label(board, "label")->text(), QStringLiteral("SEGY 文件"));
    QCOMPARE(label(board, "label_2")->text(), QStringLiteral("初至文件"));
    QCOMPARE(board.windowTitle(), QStringLiteral("窗体"));
    // Retranslation touches only the texts, not the file name shown.
    QCOMPARE(board.segyFile(), QStringLiteral("/data/a.sgy"));
    // The class has no cleanup, so this test puts the shared translator back to English itself.
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(label(board, "label")->text(), QStringLiteral("SEGY file"));
}

KV_TEST_MAIN(TestKvMainBillBoard)
#include "TestKvMainBillBoard.moc"
