/*
 * Table tests for the static helpers of ToolFileList: add merges chosen paths into a list,
 * sortClick steps through the sort button's cycle, split and join convert to and from the stored
 * form, and isUsableFile decides whether a path can be an input. All of them work on plain
 * QStringLists and paths.
 */
#include "ToolFileList.h"

#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestToolFileList : public QObject
{
    Q_OBJECT

private slots:
    void add_data();
    void add();
    void sortClicks();
    void storedForm_data();
    void storedForm();
    void usableFiles();
};

void TestToolFileList::add_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("result");
    // add appends only new paths, in the order chosen, and returns how many it added; a path
    // already present matches regardless of letter case and of backslash versus slash.
    QTest::newRow("new paths in the chooser's order")
        << QStringList{"/d/a.cfb"} << QStringList{"/d/c.cfb", "/d/b.cfb"}
        << QStringList{"/d/a.cfb", "/d/c.cfb", "/d/b.cfb"};
    QTest::newRow("another letter case")
        << QStringList{"/d/a.cfb"} << QStringList{"/D/A.CFB"} << QStringList{"/d/a.cfb"};
    QTest::newRow("backslashes") << QStringList{"C:/d/a.cfb"} << QStringList{"C:\\d\\a.cfb"}
                                 << QStringList{"C:/d/a.cfb"};
    // Backslashes in an added path are stored as forward slashes.
    QTest::newRow("backslashes turned") << QStringList{} << QStringList{"C:\\d\\b.cfb"}
                                        << QStringList{"C:/d/b.cfb"};
    // Duplicates within one choice are dropped too; the first spelling is kept.
    QTest::newRow("twice in one choice") << QStringList{} << QStringList{"/a", "/A"}
                                         << QStringList{"/a"};
}

void TestToolFileList::add()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, result);
    const int before = list.size();
    QCOMPARE(ToolFileList::add(list, chosen), result.size() - before);
    QCOMPARE(list, result);
}

void TestToolFileList::sortClicks()
{
    QStringList empty;
    int state = 0;
    // An empty list is not sorted: the click returns false and the state stays 0.
    QVERIFY(!ToolFileList::sortClick(empty, state));
    QCOMPARE(state, 0);

    QStringList list{"b", "a", "C"};
    // The first click sorts ascending by character code, so "C" comes before "a"; state 1 means
    // ascending, -1 means reversed, and each click flips it.
    QVERIFY(ToolFileList::sortClick(list, state));
    QCOMPARE(list, (QStringList{"C", "a", "b"}));
    QCOMPARE(state, 1);
    QVERIFY(ToolFileList::sortClick(list, state));
    QCOMPARE(list, (QStringList{"b", "a", "C"}));
    QCOMPARE(state, -1);
    QVERIFY(ToolFileList::sortClick(list, state));
    QCOMPARE(list, (QStringList{"C", "a", "b"}));
    QCOMPARE(state, 1);
    // After additions the next click reverses the list as it then stands.
    list << "0";
    QVERIFY(ToolFileList::sortClick(list, state));
    QCOMPARE(list, (QStringList{"0", "b", "a", "C"}));

    QStringList twice{"x", "y", "x"};
    // Only the first "x" is removed.
    ToolFileList::removeFirst(twice, {"x"});
    QCOMPARE(twice, (QStringList{"y", "x"}));
}

void TestToolFileList::storedForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("two") << "/a+/b" << QStringList{"/a", "/b"};
    // split breaks at every '+', even inside a file name, so this one path comes back as two
    // entries.
    QTest::newRow("a plus in a path") << "/a+b.cfb" << QStringList{"/a", "b.cfb"};
    // Two adjacent plus signs give an empty entry between them.
    QTest::newRow("two plus signs") << "/a++/b" << QStringList{"/a", "", "/b"};
    // An empty string splits into one empty entry, and joining that gives the empty string back.
    QTest::newRow("empty") << "" << QStringList{""};
}

void TestToolFileList::storedForm()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, list);
    // Each row is checked both ways, so split and join invert each other on these inputs.
    QCOMPARE(ToolFileList::split(stored), list);
    QCOMPARE(ToolFileList::join(list), stored);
}

void TestToolFileList::usableFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile empty(folder.filePath("empty"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile full(folder.filePath("full"));
    QVERIFY(full.open(QIODevice::WriteOnly));
    full.write("x");
    full.close();
    // Only an existing file holding at least one byte is usable; an empty file, a missing name, a
    // folder and an empty path are all refused.
    QVERIFY(ToolFileList::isUsableFile(full.fileName()));
    QVERIFY(!ToolFileList::isUsableFile(empty.fileName()));
    QVERIFY(!ToolFileList::isUsableFile(folder.filePath("none")));
    QVERIFY(!ToolFileList::isUsableFile(folder.path()));
    QVERIFY(!ToolFileList::isUsableFile(QString()));
}

KV_TEST_MAIN(TestToolFileList)
#include "TestToolFileList.moc"
