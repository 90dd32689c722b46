/*
 * Tests a line edit that judges, on each text change, whether its text names an existing file or
 * folder. It emits validChanged with the verdict and sets its text colour to black or red in all
 * three colour groups. initTestCase writes "line1.sgy" once into a folder that all test functions
 * share, while "line2.sgy" is never made. A new editor keeps QLineEdit's default palette until its
 * text first changes.
 */
#include "KvFileLineEdit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvFileLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void newEditorIsNotJudged();
    void nameIsJudgedAtEveryChange_data();
    void nameIsJudgedAtEveryChange();
    void typingJudgesEveryCharacter();

private:
    // The folder lives as long as the test object, so the file written in initTestCase stays for
    // every test function.
    QTemporaryDir m_dir;
};

namespace {

QColor textColour(const QWidget &widget, QPalette::ColorGroup group)
{
    return widget.palette().color(group, QPalette::Text);
}

} // namespace

void TestKvFileLineEdit::initTestCase()
{
    QFile file(m_dir.filePath(QStringLiteral("line1.sgy")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

void TestKvFileLineEdit::newEditorIsNotJudged()
{
    KvFileLineEdit edit;
    QCOMPARE(edit.palette(), QLineEdit().palette());
}

void TestKvFileLineEdit::nameIsJudgedAtEveryChange_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("existing file") << "line1.sgy" << true;
    QTest::newRow("existing folder") << "." << true;
    QTest::newRow("missing file") << "line2.sgy" << false;
    QTest::newRow("empty") << "" << false;
}

void TestKvFileLineEdit::nameIsJudgedAtEveryChange()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    KvFileLineEdit edit;
    // A text is set first so that the next setText is a real change. Otherwise the "empty" row,
    // setting "" on an editor already empty, would change nothing and emit no verdict.
    edit.setText(QStringLiteral("something"));
    QSignalSpy spy(&edit, &KvFileLineEdit::validChanged);
    // An empty name stays empty instead of becoming the folder's path, which exists and would be
    // judged valid.
    const QString text = name.isEmpty() ? name : m_dir.filePath(name);

    edit.setText(text);

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), valid);
    // A valid name gets plain black, which need not equal the default palette's text colour.
    const QColor expected = valid ? QColor(Qt::black) : QColor(Qt::red);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(textColour(edit, group), expected);
}

void TestKvFileLineEdit::typingJudgesEveryCharacter()
{
    KvFileLineEdit edit;
    edit.show();
    QSignalSpy spy(&edit, &KvFileLineEdit::validChanged);
    // The trailing slash still names the existing folder, so the first verdict is true.
    const QString folder = m_dir.path() + QLatin1Char('/');
    edit.setText(folder);
    QTest::keyClicks(&edit, QStringLiteral("line1.sgy"));
    // One judgement for the folder, then one for each of the nine characters; only the
    // whole name is a file again.
    QCOMPARE(spy.count(), 10);
    QCOMPARE(spy.first().first().toBool(), true);
    // Entries 1 to 8 judge "l" up to "line1.sg", none of which exists; entry 9 judges the whole
    // "line1.sgy".
    for (int i = 1; i < 9; ++i)
        QCOMPARE(spy.at(i).first().toBool(), false);
    QCOMPARE(spy.last().first().toBool(), true);
    QCOMPARE(textColour(edit, QPalette::Active), QColor(Qt::black));
}

KV_TEST_MAIN(TestKvFileLineEdit)
#include "TestKvFileLineEdit.moc"
