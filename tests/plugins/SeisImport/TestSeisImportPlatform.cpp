#include "SeisImportPlatform.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

// The early write-back of what a file was given: its own buffer reaches the file, a save
// file still appears only when committed, and ranges or devices it cannot take are refused.
// Reads at a position: what they give near the end, and that the file's position stays.
class TestSeisImportPlatform : public QObject
{
    Q_OBJECT

private slots:
    void writeBackKeepsTheSaveFileHidden();
    void refusals_data();
    void refusals();
    void readAt_data();
    void readAt();
    void readAtAClosedFile();
};

void TestSeisImportPlatform::writeBackKeepsTheSaveFileHidden()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.ydf"));
    QSaveFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const QByteArray first(100000, 'a');
    // Shorter than the device's buffer: it is still there until the write-back flushes it.
    const QByteArray second(100, 'b');
    QCOMPARE(out.write(first), qint64(first.size()));
    QCOMPARE(out.write(second), qint64(second.size()));
    QVERIFY(SeisImportPlatform::startWriteBack(out, 0, out.pos()));
    // A range past what is written is taken too.
    QVERIFY(SeisImportPlatform::startWriteBack(out, out.pos(), 1 << 20));
    QVERIFY(!QFile::exists(path));
    QVERIFY(out.commit());
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), first + second);
}

void TestSeisImportPlatform::refusals_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::newRow("closed file") << false << qint64(0) << qint64(10);
    QTest::newRow("negative offset") << true << qint64(-1) << qint64(10);
    QTest::newRow("empty range") << true << qint64(0) << qint64(0);
}

void TestSeisImportPlatform::refusals()
{
    QFETCH(bool, open);
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("plain")));
    if (open) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("0123456789"), qint64(10));
    }
    QVERIFY(!SeisImportPlatform::startWriteBack(file, offset, length));
}

void TestSeisImportPlatform::readAt_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("inside") << qint64(3) << qint64(4) << QByteArray("3456");
    QTest::newRow("up to the end") << qint64(6) << qint64(4) << QByteArray("6789");
    QTest::newRow("across the end") << qint64(8) << qint64(5) << QByteArray("89");
    QTest::newRow("past the end") << qint64(12) << qint64(5) << QByteArray();
    QTest::newRow("nothing") << qint64(2) << qint64(0) << QByteArray();
}

void TestSeisImportPlatform::readAt()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("plain")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("0123456789"), qint64(10));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.seek(1));
    QByteArray data(int(size), 'x');
    QCOMPARE(SeisImportPlatform::readAt(file, offset, data.data(), size),
             qint64(expected.size()));
    QCOMPARE(data.left(expected.size()), expected);
    QCOMPARE(file.pos(), qint64(1));
    QCOMPARE(file.read(2), QByteArray("12"));
}

void TestSeisImportPlatform::readAtAClosedFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("plain")));
    char data[4];
    QCOMPARE(SeisImportPlatform::readAt(file, 0, data, 4), qint64(-1));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(SeisImportPlatform::readAt(file, -1, data, 4), qint64(-1));
}

KV_TEST_MAIN(TestSeisImportPlatform)
#include "TestSeisImportPlatform.moc"
