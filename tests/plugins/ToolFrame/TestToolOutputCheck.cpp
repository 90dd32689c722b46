/*
 * Tests ToolOutputCheck, which works out the paths a tool card's output must not take and reports
 * the first clash as an error text. withSuffixes and takenBefore are checked on plain strings:
 * takenBefore returns every input with its side-file suffixes, followed by the outputs of the
 * cards before the given one. cardClash is checked on real files in a temporary folder, including
 * a path through "sub/.." and links, some of them to files not yet written. inputClash is checked
 * against a fixed taken list: it returns an empty string when nothing clashes.
 */
#include "ToolOutputCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

// The one check of every tool job that no output takes the place of an input, its side files
// or an earlier card's output, on files in a temporary folder (links included).

namespace {

// Suffix of a SEG-Y file's index side file.
const QString Index = QStringLiteral(".index");

// Writes one byte so the file exists on disk; returns false if opening or writing fails, so
// callers can wrap it in QVERIFY.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1;
}

} // namespace

class TestToolOutputCheck : public QObject
{
    Q_OBJECT

private slots:
    void suffixesFollowEachPathInTurn();
    void takenBeforeHoldsOnlyEarlierOutputs();
    void cardClash_data();
    void cardClash();
    void firstClashingOutputIsNamed();
};

void TestToolOutputCheck::suffixesFollowEachPathInTurn()
{
    // Empty paths are dropped and an empty suffix stands for the bare path; each path is followed
    // by all of its suffixed forms before the next path.
    QCOMPARE(ToolOutputCheck::withSuffixes({"/d/a.sgy", QString(), "/d/b.sgy"},
                                           {QString(), Index}),
             (QStringList{"/d/a.sgy", "/d/a.sgy.index", "/d/b.sgy", "/d/b.sgy.index"}));
    // With no suffixes the result is empty, even for a non-empty path list.
    QCOMPARE(ToolOutputCheck::withSuffixes({"/d/a.sgy"}, {}), QStringList());
}

void TestToolOutputCheck::takenBeforeHoldsOnlyEarlierOutputs()
{
    const QStringList inputs{"/d/a.fb", "/d/b.fb", "/d/c.fb"};
    const QStringList outputs{"/d/a.txt", QString(), "/d/c.txt"};
    const QStringList itself{QString()};
    // At card 0, or any lower number, no earlier outputs exist, so only the inputs come back,
    // unchanged by the empty suffix.
    QCOMPARE(ToolOutputCheck::takenBefore(0, inputs, itself, outputs, itself), inputs);
    QCOMPARE(ToolOutputCheck::takenBefore(-1, inputs, itself, outputs, itself), inputs);
    // For card 2, all three inputs with ".index" come first, then the outputs of cards 0 and 1;
    // card 1's empty output is dropped and "/d/a.txt" appears bare and with ".txt".
    QCOMPARE(ToolOutputCheck::takenBefore(2, inputs, {Index}, outputs, {QString(), ".txt"}),
             (QStringList{"/d/a.fb.index", "/d/b.fb.index", "/d/c.fb.index", "/d/a.txt",
                          "/d/a.txt.txt"}));
    // A card number past the end takes every non-empty output; an empty input list adds nothing.
    QCOMPARE(ToolOutputCheck::takenBefore(9, {}, itself, outputs, itself),
             (QStringList{"/d/a.txt", "/d/c.txt"}));
}

void TestToolOutputCheck::cardClash_data()
{
    // Files a.sgy, b.sgy and c.sgy with a.sgy.index; output names below are relative to the
    // folder, "link:" makes the output a link to what follows.
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("clashes");
    // b_out.sgy is card 1's own output name and names nothing taken.
    QTest::newRow("a fresh name") << 1 << "b_out.sgy" << false;
    QTest::newRow("its own input") << 1 << "b.sgy" << true;
    QTest::newRow("another card's input") << 0 << "c.sgy" << true;
    QTest::newRow("an input's index") << 1 << "a.sgy.index" << true;
    // c.sgy.index is not on disk, yet it counts as taken for input c.sgy.
    QTest::newRow("an index still to be built") << 0 << "c.sgy.index" << true;
    QTest::newRow("an earlier card's output") << 1 << "a_out.sgy" << true;
    QTest::newRow("an earlier output's index") << 1 << "a_out.sgy.index" << true;
    // Outputs of later cards are not in the taken set.
    QTest::newRow("a later card's output") << 0 << "c_out.sgy" << false;
    QTest::newRow("another spelling of an input") << 1 << "sub/../a.sgy" << true;
    QTest::newRow("a link to an input") << 1 << "link:a.sgy" << true;
    QTest::newRow("a link to an earlier output not yet written") << 1 << "link:a_out.sgy"
                                                                    << true;
}

void TestToolOutputCheck::cardClash()
{
    QFETCH(int, card);
    QFETCH(QString, output);
    QFETCH(bool, clashes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    for (const char *name : {"a.sgy", "a.sgy.index", "b.sgy", "c.sgy"})
        QVERIFY(touch(dir.filePath(name)));
    // Input i and output i belong to card i.
    QStringList inputs{dir.filePath("a.sgy"), dir.filePath("b.sgy"), dir.filePath("c.sgy")};
    QStringList outputs{dir.filePath("a_out.sgy"), dir.filePath("b_out.sgy"),
                        dir.filePath("c_out.sgy")};
    // For "link:" rows, the output becomes link.sgy, a link to the named file; for a_out.sgy, the
    // target does not exist.
    QString path = dir.filePath(output);
    if (output.startsWith("link:")) {
        path = dir.filePath("link.sgy");
        QVERIFY(QFile::link(dir.filePath(output.mid(5)), path));
    }
    // Only the card under test gets the new output; the others keep their "_out" names.
    outputs[card] = path;

    const QString clash =
        ToolOutputCheck::cardClash(card, inputs, outputs, {QString(), Index});
    if (!clashes) {
        QCOMPARE(clash, QString());
        return;
    }
    // The output itself or its index is named, as the card wrote it.
    QVERIFY2(clash == "Error: the output file is an input file: " + path
                 || clash == "Error: the output file is an input file: " + path + Index,
             qPrintable(clash));
}

void TestToolOutputCheck::firstClashingOutputIsNamed()
{
    QTemporaryDir dir;
    const QString input = dir.filePath("line.sgy");
    QVERIFY(touch(input));
    const QStringList taken{input, input + Index};
    // Outputs are checked in order: new.sgy passes, and input + Index is the first one found in
    // taken, so it is the one named, ahead of the bare input.
    QCOMPARE(ToolOutputCheck::inputClash(QStringList{dir.filePath("new.sgy"), input + Index,
                                                     input},
                                         taken),
             "Error: the output file is an input file: " + input + Index);
    QCOMPARE(ToolOutputCheck::inputClash(QStringList{dir.filePath("new.sgy")}, taken),
             QString());
    // An empty output list never clashes.
    QCOMPARE(ToolOutputCheck::inputClash(QStringList(), taken), QString());
}

KV_TEST_MAIN(TestToolOutputCheck)
#include "TestToolOutputCheck.moc"
