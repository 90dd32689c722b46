/*
 * Tests KvTempFile. uniqueName returns names of the form "wtemp.<n>" inside a folder, creating the
 * folder but not the file, and n is at least the seconds since midnight and rises by one per call
 * within a second. A KvTempFile object opens its file read-write and deletes it when destroyed. An
 * object that is never opened leaves nothing behind, and open fails where the folder is missing.
 */
#include "KvTempFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <memory>

#include "KvTestRegistry.h"

class TestKvTempFile : public QObject
{
    Q_OBJECT

private slots:
    void uniqueNameCountsFromSecondsOfTheDay();
    void uniqueNameCreatesTheFolder();
    void fileIsRemovedWithItsObject();
    void objectWithoutFileLeavesNothing();
    void openFailsWhereNoFileCanBe();

private:
    static unsigned int number(const QString &path);
};

// The number is read from the digits after the last "/wtemp.", so ".../wtemp.4500" gives 4500; any
// other path gives 0.
unsigned int TestKvTempFile::number(const QString &path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/wtemp\\.(\\d+)$")).match(path);
    return match.hasMatch() ? match.captured(1).toUInt() : 0;
}

void TestKvTempFile::uniqueNameCountsFromSecondsOfTheDay()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    unsigned int first = 0;
    unsigned int second = 0;
    int before = 0;
    int after = 0;
    // Retry across a change of second, so that both names come from the same second.
    for (int attempt = 0; attempt < 5 && (attempt == 0 || before != after); ++attempt) {
        before = QTime::currentTime().msecsSinceStartOfDay() / 1000;
        const QString a = KvTempFile::uniqueName(folder);
        const QString b = KvTempFile::uniqueName(folder);
        after = QTime::currentTime().msecsSinceStartOfDay() / 1000;
        QVERIFY2(a.startsWith(folder + QStringLiteral("wtemp.")), qPrintable(a));
        first = number(a);
        second = number(b);
    }
    // Up to five attempts are made; if every one crosses a second, this check fails.
    QCOMPARE(before, after);
    QCOMPARE(second, first + 1);
    // At 01:15:00, before is 4500, so the first number must be at least 4500.
    QVERIFY(first >= unsigned(before));
}

// Both missing levels, a and b, are created, while the returned name itself is not.
void TestKvTempFile::uniqueNameCreatesTheFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/a/b/");
    const QString name = KvTempFile::uniqueName(folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(name).absolutePath() + QLatin1Char('/'), folder);
    QVERIFY(!QFileInfo::exists(name));
}

void TestKvTempFile::fileIsRemovedWithItsObject()
{
    QTemporaryDir dir;
    const QString name = KvTempFile::uniqueName(dir.path() + QLatin1Char('/'));
    auto file = std::make_unique<KvTempFile>(name);
    QVERIFY(file->open());
    QCOMPARE(file->openMode(), QIODevice::ReadWrite);
    QCOMPARE(file->write("status"), qint64(6));
    QVERIFY(file->seek(0));
    QCOMPARE(file->readAll(), QByteArray("status"));
    QVERIFY(QFileInfo::exists(name));

    // Destroying the object removes its file.
    file.reset();
    QVERIFY(!QFileInfo::exists(name));
}

// Constructing an object without opening it creates nothing, and destroying it leaves the folder
// empty.
void TestKvTempFile::objectWithoutFileLeavesNothing()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("wtemp.1"));
    { KvTempFile file(name); }
    QVERIFY(!QFileInfo::exists(name));
    QVERIFY(QDir(dir.path()).isEmpty());
}

// The missing subfolder is not created by open, so open fails.
void TestKvTempFile::openFailsWhereNoFileCanBe()
{
    QTemporaryDir dir;
    KvTempFile file(dir.filePath(QStringLiteral("missing/wtemp.1")));
    QVERIFY(!file.open());
}

KV_TEST_MAIN(TestKvTempFile)
#include "TestKvTempFile.moc"
