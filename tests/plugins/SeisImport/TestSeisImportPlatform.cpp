#include "SeisImportPlatform.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

// The early write-back of what a file was given: its own buffer reaches the file, a save
// file still appears only when committed, and ranges or devices it cannot take are refused.
class TestSeisImportPlatform : public QObject
{
    Q_OBJECT

private slots:
    void writeBackKeepsTheSaveFileHidden();
    void refusals_data();
    void refusals();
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

KV_TEST_MAIN(TestSeisImportPlatform)
#include "TestSeisImportPlatform.moc"
