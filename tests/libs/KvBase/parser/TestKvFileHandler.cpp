/*
 * Checks KvFileHandler, which copies one open QFile into another in the background. Each case
 * writes files into a temporary directory and opens them, then calls copy() and waits on wait()
 * with a one-minute limit. It then reads succeeded(), the destination's bytes and the progress
 * values caught by a QSignalSpy. The cases cover destinations that are longer, shorter or empty, a
 * source moved off its start, a destination opened write-only, /dev/full, stop() called before the
 * copy, and a destination cut back by another writer while the copy runs.
 */
#include "KvFileHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvFileHandler : public QObject
{
    Q_OBJECT

private slots:
    void copies_data();
    void copies();
    void mappingThatFailsIsAnError();
    void destinationThatCannotGrowIsAnError();
    void stopBeforeTheStartChangesNothing();
    void destinationCutWhileFilled_data();
    void destinationCutWhileFilled();

private:
    QTemporaryDir m_dir;
};

namespace {

// Bytes no two positions of which are alike within 251.
QByteArray pattern(int size)
{
    // Adding i / 251 moves each run of 251 positions by one. For example, i = 0 gives 0 but i =
    // 251 gives (1757 + 1) % 251 = 1, so a copy shifted by exactly 251 bytes does not match.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) % 251);
    return bytes;
}

bool write(const QString &path, const QByteArray &bytes)
{
    // True only when the file opened, was truncated and took every byte; a short write fails the
    // caller's QVERIFY.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so it compares equal to an empty
    // expected copy.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<int> values(const QSignalSpy &spy)
{
    QList<int> list;
    // Keeps the first argument of each recorded emission, in the order the signal was sent.
    for (const QList<QVariant> &arguments : spy)
        list << arguments.at(0).toInt();
    return list;
}

// A source whose first read cuts the destination back to \a keep bytes, as another program
// would while the copy fills it.
class CuttingSource : public QFile
{
public:
    CuttingSource(const QString &name, const QString &destination, qint64 keep)
        : QFile(name)
        , m_destination(destination)
        , m_keep(keep)
    {
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The cut happens once, on the first read after which QFile::resize reports success; if
        // resize fails, it is tried again on the next read. The read itself is then left to QFile
        // unchanged.
        if (!m_cut)
            m_cut = QFile::resize(m_destination, m_keep);
        return QFile::readData(data, maxSize);
    }

private:
    QString m_destination;
    qint64 m_keep;
    bool m_cut = false;
};

// Runs one copy to its end.
bool copy(KvFileHandler &handler, QFile &destination, QFile &source)
{
    // Returns wait()'s result for a 60000 ms limit; every caller wraps it in QVERIFY, so a false
    // result from wait() fails the case.
    handler.copy(&destination, &source);
    return handler.wait(60000);
}

} // namespace

void TestKvFileHandler::copies_data()
{
    QTest::addColumn<int>("sourceSize");
    QTest::addColumn<int>("destinationSize"); // what the destination held before
    QTest::newRow("into an empty file") << 100000 << 0;
    // A destination longer than the source must end at the source's size, not just have its start
    // overwritten.
    QTest::newRow("over a longer file") << 1000 << 5000;
    QTest::newRow("over a shorter file") << 5000 << 1000;
    // An empty source must still empty a 300-byte destination, and it gives one progress value
    // fewer.
    QTest::newRow("empty source") << 0 << 300;
}

void TestKvFileHandler::copies()
{
    QFETCH(int, sourceSize);
    QFETCH(int, destinationSize);
    const QString sourcePath = m_dir.filePath(QStringLiteral("source"));
    const QString destinationPath = m_dir.filePath(QStringLiteral("destination"));
    const QByteArray bytes = pattern(sourceSize);
    QVERIFY(write(sourcePath, bytes));
    QVERIFY(write(destinationPath, QByteArray(destinationSize, 'z')));
    QFile source(sourcePath);
    QFile destination(destinationPath);
    QVERIFY(source.open(QIODevice::ReadWrite));
    // The source is left at offset 17. The full comparison below shows the copy takes the source
    // from its first byte, not from the current position.
    QVERIFY(source.seek(17));
    QVERIFY(destination.open(QIODevice::ReadWrite));

    KvFileHandler handler;
    QSignalSpy progress(&handler, SIGNAL(progress(int)));
    QVERIFY(copy(handler, destination, source));
    QVERIFY(handler.succeeded());
    destination.close();
    QCOMPARE(contents(destinationPath), bytes);
    // A non-empty copy reports 0, 0 and 100; for an empty source, mid(1) drops the first 0,
    // leaving 0 and 100.
    QCOMPARE(values(progress), (QList<int>{0, 0, 100}).mid(sourceSize == 0 ? 1 : 0));
}

void TestKvFileHandler::mappingThatFailsIsAnError()
{
    const QString sourcePath = m_dir.filePath(QStringLiteral("mapped source"));
    const QString destinationPath = m_dir.filePath(QStringLiteral("write-only"));
    QVERIFY(write(sourcePath, pattern(4096)));
    QFile source(sourcePath);
    QVERIFY(source.open(QIODevice::ReadOnly));
    // A shared writable mapping needs a file open for reading too.
    QFile destination(destinationPath);
    // With only write access to the destination, the handler must report failure while still
    // ending its progress at 100.
    QVERIFY(destination.open(QIODevice::WriteOnly));

    KvFileHandler handler;
    QSignalSpy progress(&handler, SIGNAL(progress(int)));
    QVERIFY(copy(handler, destination, source));
    QVERIFY(!handler.succeeded());
    QCOMPARE(values(progress), (QList<int>{0, 100}));
}

void TestKvFileHandler::destinationThatCannotGrowIsAnError()
{
    const QString sourcePath = m_dir.filePath(QStringLiteral("source for full"));
    QVERIFY(write(sourcePath, pattern(4096)));
    QFile source(sourcePath);
    QVERIFY(source.open(QIODevice::ReadOnly));
    // On Linux every write to /dev/full fails as if the device had no space, so nothing the
    // handler writes can land.
    QFile full(QStringLiteral("/dev/full"));
    QVERIFY(full.open(QIODevice::ReadWrite));

    KvFileHandler handler;
    QVERIFY(copy(handler, full, source));
    QVERIFY(!handler.succeeded());
}

void TestKvFileHandler::stopBeforeTheStartChangesNothing()
{
    const QString sourcePath = m_dir.filePath(QStringLiteral("source to stop"));
    const QString destinationPath = m_dir.filePath(QStringLiteral("destination to stop"));
    QVERIFY(write(sourcePath, pattern(777)));
    QFile source(sourcePath);
    QFile destination(destinationPath);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(destination.open(QIODevice::ReadWrite));

    KvFileHandler handler;
    // Calling stop() before copy() does not keep the copy from running: the whole source still
    // arrives.
    handler.stop();
    QVERIFY(copy(handler, destination, source));
    QVERIFY(handler.succeeded());
    destination.close();
    QCOMPARE(contents(destinationPath), pattern(777));
    // A stop after the end returns at once.
    handler.stop();
}

void TestKvFileHandler::destinationCutWhileFilled_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("keep");
    // Below Qt's read buffer the source's bytes are copied into the mapping by hand, which
    // touches the lost pages; larger reads go to the system in one piece.
    QTest::newRow("a small file cut to nothing") << 5000 << qint64(0);
    QTest::newRow("a small file cut inside its first page") << 12000 << qint64(100);
    QTest::newRow("a small file cut after its first page") << 12000 << qint64(4096);
    QTest::newRow("a large file cut inside") << 1000000 << qint64(300000);
}

void TestKvFileHandler::destinationCutWhileFilled()
{
    QFETCH(int, size);
    QFETCH(qint64, keep);
    const QString sourcePath = m_dir.filePath(QStringLiteral("source to cut"));
    const QString destinationPath = m_dir.filePath(QStringLiteral("destination cut"));
    QVERIFY(write(sourcePath, pattern(size)));
    // The destination starts empty, and CuttingSource cuts it back to keep bytes on the first read
    // of the source.
    QVERIFY(write(destinationPath, QByteArray()));
    CuttingSource source(sourcePath, destinationPath, keep);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile destination(destinationPath);
    QVERIFY(destination.open(QIODevice::ReadWrite));

    KvFileHandler handler;
    QSignalSpy progress(&handler, SIGNAL(progress(int)));
    QVERIFY(copy(handler, destination, source));
    // Losing the destination's pages is a failure, yet progress still closes at 100 and the file
    // is left at exactly the cut size.
    QVERIFY(!handler.succeeded());
    QCOMPARE(values(progress).last(), 100);
    destination.close();
    QCOMPARE(QFileInfo(destinationPath).size(), keep);
}

KV_TEST_MAIN(TestKvFileHandler)
#include "TestKvFileHandler.moc"
