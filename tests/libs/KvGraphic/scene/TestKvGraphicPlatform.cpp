/*
 * Checks KvGraphicPlatform::isSameFile over a temporary folder holding a file, a symbolic link to
 * it and a subfolder. Each row is tested in both argument orders, so the answer must be symmetric,
 * and covers dot segments, links, letter case and files that do not exist.
 */
#include "KvGraphicPlatform.h"
#include "KvTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestKvGraphicPlatform : public QObject
{
    Q_OBJECT

private slots:
    void tellsOneFileFromAnother_data();
    void tellsOneFileFromAnother();
};

void TestKvGraphicPlatform::tellsOneFileFromAnother_data()
{
    QTest::addColumn<QString>("first"); // %1 a folder holding "a.fb", "link.fb" -> a.fb, "sub"
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    QTest::newRow("one spelling") << "%1/a.fb" << "%1/a.fb" << true;
    QTest::newRow("dots") << "%1/a.fb" << "%1/sub/.././a.fb" << true;
    QTest::newRow("a link") << "%1/link.fb" << "%1/a.fb" << true;
    // Letter case keeps names apart, even for b.fb and B.fb, neither of which is ever created.
    QTest::newRow("letter case") << "%1/a.fb" << "%1/A.fb" << false;
    QTest::newRow("letter case of missing files") << "%1/b.fb" << "%1/B.fb" << false;
    // Files that do not exist still match once ".." is resolved against the existing folder.
    QTest::newRow("missing, two spellings") << "%1/b.fb" << "%1/sub/../b.fb" << true;
    // The subfolder and the file are different entries even though both exist.
    QTest::newRow("another file") << "%1/a.fb" << "%1/sub" << false;
    QTest::newRow("empty and a file") << "" << "%1/a.fb" << false;
}

void TestKvGraphicPlatform::tellsOneFileFromAnother()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.fb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The link must resolve to a.fb for the "a link" row to report the same file.
    QVERIFY(QFile::link(file.fileName(), dir.filePath(QStringLiteral("link.fb"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const auto in = [&dir](const QString &path) {
        // Empty paths pass through untouched instead of having the folder filled in.
        return path.isEmpty() ? path : path.arg(dir.path());
    };
    QCOMPARE(KvGraphicPlatform::isSameFile(in(first), in(second)), same);
    QCOMPARE(KvGraphicPlatform::isSameFile(in(second), in(first)), same);
}

KV_TEST_MAIN(TestKvGraphicPlatform)
#include "TestKvGraphicPlatform.moc"
