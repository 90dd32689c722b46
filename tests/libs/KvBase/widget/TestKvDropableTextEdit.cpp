/*
 * Drives a drop-target text edit with simulated drops of local file URLs and checks what it writes
 * and signals. initTestCase fills a temporary folder once with three SEG-Y-suffixed files, a text
 * file and a folder whose name ends in ".sgy". url() and path() name entries in that folder, so
 * each test can compare the edit's text with full paths. With text type 0 each accepted drop
 * appends one paragraph per path. With text type 1 the edit emits fileChanged for each accepted
 * file and ends up showing the last file's contents. paragraphs() reads the document back block by
 * block, so appended names can be compared in order.
 */
#include "KvDropableTextEdit.h"

#include "WidgetFixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "KvTestRegistry.h"

class TestKvDropableTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsWithNamesAndNoFilter();
    void dragFeedback();
    void namesAreAppendedInDropOrder();
    void filterTakesSuffixesInAnyCase_data();
    void filterTakesSuffixesInAnyCase();
    void contentModeKeepsTheLastFile();
    void dropWithoutUrlsChangesNothing();

private:
    // url() gives what a drop carries and path() gives what the edit is expected to write, both
    // for the same entry in the temporary folder.
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(m_dir.filePath(name)); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QStringList paragraphs(const KvDropableTextEdit &edit) const;

    QTemporaryDir m_dir;
};

void TestKvDropableTextEdit::initTestCase()
{
    // Each file has different contents, so content mode can show which file it read last. The
    // blank in "c d.sgy" checks names with spaces, and "A.SEGY" checks an upper-case suffix.
    const QList<QPair<QString, QByteArray>> files{{"a.sgy", "first\n"},
                                                  {"A.SEGY", "second\n"},
                                                  {"c d.sgy", "third line\n"},
                                                  {"a.txt", "text\n"}};
    for (const auto &file : files) {
        QFile out(path(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    // A folder with a listed suffix shows that the filter checks more than the name.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.sgy")));
}

QStringList TestKvDropableTextEdit::paragraphs(const KvDropableTextEdit &edit) const
{
    QStringList lines;
    // Each QTextBlock is one paragraph, so four dropped names give four entries.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void TestKvDropableTextEdit::startsWithNamesAndNoFilter()
{
    KvDropableTextEdit edit;
    // A new edit starts in name mode (0), with an empty filter, accepting drops.
    QCOMPARE(edit.textType(), 0);
    QVERIFY(edit.filter().isEmpty());
    QVERIFY(edit.acceptDrops());
    edit.setTextType(1);
    edit.setFilter({"sgy"});
    QCOMPARE(edit.textType(), 1);
    QCOMPARE(edit.filter(), QStringList{"sgy"});
}

void TestKvDropableTextEdit::dragFeedback()
{
    KvDropableTextEdit edit;
    // The fixture returns a description of every difference it finds, so an empty string means the
    // drag feedback matched.
    const QString differs = dragFeedbackMismatch(&edit, edit.viewport(), url("a.sgy"));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestKvDropableTextEdit::namesAreAppendedInDropOrder()
{
    KvDropableTextEdit edit;
    QSignalSpy changed(&edit, &KvDropableTextEdit::fileChanged);
    dropUrls(&edit, edit.viewport(), {url("c d.sgy"), url("a.sgy"), url("A.SEGY")});
    dropUrls(&edit, edit.viewport(), {url("a.sgy")});
    // A blank in the name survives the URL; nothing checks for names already there.
    QCOMPARE(paragraphs(edit),
             QStringList({path("c d.sgy"), path("a.sgy"), path("A.SEGY"), path("a.sgy")}));
    // Name mode never emits fileChanged, even when three drops succeed.
    QCOMPARE(changed.count(), 0);
}

void TestKvDropableTextEdit::filterTakesSuffixesInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("upper-case suffix") << "A.SEGY" << true;
    QTest::newRow("listed suffix") << "a.sgy" << true;
    QTest::newRow("other suffix") << "a.txt" << false;
    QTest::newRow("folder") << "folder.sgy" << false;
    QTest::newRow("missing file") << "missing.sgy" << false;
}

void TestKvDropableTextEdit::filterTakesSuffixesInAnyCase()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    KvDropableTextEdit edit;
    // Both suffixes are given in lower case, so the "A.SEGY" row shows that matching ignores case.
    // The folder and missing-file rows show that only existing files get through.
    edit.setFilter({"sgy", "segy"});
    dropUrls(&edit, edit.viewport(), {url(name)});
    // A refused drop leaves the edit empty. An accepted one leaves the full path as its only text.
    QCOMPARE(edit.toPlainText(), taken ? path(name) : QString());
}

void TestKvDropableTextEdit::contentModeKeepsTheLastFile()
{
    KvDropableTextEdit edit;
    edit.setTextType(1);
    edit.setPlainText(QStringLiteral("before"));
    QSignalSpy changed(&edit, &KvDropableTextEdit::fileChanged);
    // Of four URLs the remote one is skipped, so there are three signals in drop order. The text
    // ends as the last file's contents and replaces "before".
    dropUrls(&edit, edit.viewport(),
             {url("a.sgy"), QUrl(QStringLiteral("http://example.org/x.sgy")), url("A.SEGY"),
              url("c d.sgy")});
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(0).first().toString(), path("a.sgy"));
    QCOMPARE(changed.at(1).first().toString(), path("A.SEGY"));
    QCOMPARE(changed.at(2).first().toString(), path("c d.sgy"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("third line\n"));
}

void TestKvDropableTextEdit::dropWithoutUrlsChangesNothing()
{
    KvDropableTextEdit edit;
    edit.setPlainText(QStringLiteral("kept"));
    const DropResult result = dropUrls(&edit, edit.viewport(), {});
    QCOMPARE(edit.toPlainText(), QStringLiteral("kept"));
    // Even an empty drop leaves the fixture's roleAfterDrop at QPalette::Dark.
    QCOMPARE(result.roleAfterDrop, int(QPalette::Dark));
}

KV_TEST_MAIN(TestKvDropableTextEdit)
#include "TestKvDropableTextEdit.moc"
