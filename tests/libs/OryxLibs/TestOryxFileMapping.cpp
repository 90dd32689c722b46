/*
 * Tests OryxFileMapping, which maps a region of an open file, when the file is truncated while
 * mapped. init() gives each test function a new temporary directory. Each case writes a patterned
 * file of 16 pages and 100 bytes there, maps part of it, and cuts it with truncate(). The checks
 * are that bytes past the cut read as zero and that intact() tells whether the region still lies
 * wholly inside the file. Stores through writableData(), reads from several threads, separate
 * mappings of the same or different files, and regions that cannot be mapped are covered too.
 */
#include "KvTestRegistry.h"
#include "OryxFileMapping.h"

#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

// Files cut short by another program while they are mapped: the process goes on, the lost
// bytes read as zeros, the bytes still in the file as they are, and the mapping says so.

namespace {

// 16 pages and a part page of bytes that are never zero.
constexpr qint64 FileBytes = 16 * 4096 + 100;

char patternAt(qint64 position)
{
    // Modulo 251 plus 1 keeps each byte in 1 to 251: position 0 gives 4 and position 1 gives 11.
    return char(1 + (position * 7 + 3) % 251);
}

QByteArray pattern(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[int(i)] = patternAt(i);
    return bytes;
}

// The bytes a reader finds at [offset, offset + size) of a file cut to \a cutTo (-1: not
// cut): the file's own, zeros past the cut.
QByteArray expectedBytes(qint64 offset, qint64 size, qint64 cutTo)
{
    // The array starts all zero, so only bytes before cutTo need filling.
    QByteArray bytes(int(size), '\0');
    for (qint64 i = 0; i < size; ++i) {
        const qint64 at = offset + i;
        if (cutTo < 0 || at < cutTo)
            bytes[int(i)] = patternAt(at);
    }
    return bytes;
}

bool cut(const QString &path, qint64 size)
{
    // POSIX truncate on the encoded path; the result is true on success.
    return ::truncate(QFile::encodeName(path).constData(), off_t(size)) == 0;
}

} // namespace

class TestOryxFileMapping : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void regionsOutsideTheFileAreNotMapped_data();
    void regionsOutsideTheFileAreNotMapped();
    void cutWhileMapped_data();
    void cutWhileMapped();
    void storesAfterACutReachNothing();
    void cutAfterTheLastStore();
    void threadsReadOnAfterACut();
    void mappingsAreWatchedApart();

private:
    QString writeFile(const QString &name);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOryxFileMapping::init()
{
    // A fresh directory per test function, so no case finds a file another case cut.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestOryxFileMapping::writeFile(const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // An empty path is returned when the write fails or falls short, which makes the caller's open
    // fail.
    if (!file.open(QIODevice::WriteOnly) || file.write(pattern(FileBytes)) != FileBytes)
        return QString();
    return path;
}

void TestOryxFileMapping::regionsOutsideTheFileAreNotMapped_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::newRow("negative offset") << qint64(-1) << qint64(10);
    QTest::newRow("empty") << qint64(0) << qint64(0);
    QTest::newRow("negative size") << qint64(0) << qint64(-4096);
    QTest::newRow("one byte past the end") << qint64(0) << FileBytes + 1;
    QTest::newRow("starting past the end") << FileBytes << qint64(1);
}

void TestOryxFileMapping::regionsOutsideTheFileAreNotMapped()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFile file(writeFile(QStringLiteral("file.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const OryxFileMapping mapping(&file, offset, size);
    QVERIFY(!mapping.data());
    QVERIFY(!mapping.writableData());
    // A region that was never mapped still counts as intact.
    QVERIFY(mapping.intact());
    // Without a device, nothing is mapped either.
    const OryxFileMapping noFile(nullptr, 0, 10);
    QVERIFY(!noFile.data());
}

void TestOryxFileMapping::cutWhileMapped_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("cutTo");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("intact");
    QTest::newRow("left alone") << qint64(0) << FileBytes << qint64(-1) << false << true;
    // Removing only the name leaves the open file whole.
    QTest::newRow("removed, still open") << qint64(0) << FileBytes << qint64(-1) << true << true;
    QTest::newRow("cut after the region") << qint64(0) << qint64(8192) << qint64(20000) << false
                                          << true;
    // The region ends at 3600 + 4000 = 7600. A cut at 7700 keeps every byte of the region, so the
    // mapping stays intact.
    QTest::newRow("cut inside the region's last page")
        << qint64(3600) << qint64(4000) << qint64(7700) << false << true;
    // The page stays mapped and its rest reads as zeros: no fault, only the size tells.
    QTest::newRow("cut inside the region within its last page")
        << qint64(3600) << qint64(4000) << qint64(7500) << false << false;
    QTest::newRow("cut a byte short of the region's end")
        << qint64(0) << FileBytes << FileBytes - 1 << false << false;
    QTest::newRow("cut to nothing") << qint64(0) << FileBytes << qint64(0) << false << false;
    QTest::newRow("cut to the file header") << qint64(0) << FileBytes << qint64(3600) << false
                                            << false;
    // 8192 is the end of page 2, but the region runs to FileBytes, so bytes are lost.
    QTest::newRow("cut at a page's end") << qint64(0) << FileBytes << qint64(8192) << false
                                         << false;
    QTest::newRow("region off the page grid, cut inside")
        << qint64(3600) << qint64(40000) << qint64(12345) << false << false;
    // The region starts at 20000, past a cut at 10000, so all of it reads as zeros.
    QTest::newRow("cut before the region") << qint64(20000) << qint64(30000) << qint64(10000)
                                           << false << false;
    QTest::newRow("cut to nothing and removed") << qint64(0) << FileBytes << qint64(0) << true
                                                << false;
}

void TestOryxFileMapping::cutWhileMapped()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(qint64, cutTo);
    QFETCH(bool, removed);
    QFETCH(bool, intact);
    const QString path = writeFile(QStringLiteral("cut.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const OryxFileMapping mapping(&file, offset, size);
    QVERIFY(mapping.data());
    // The file was opened read-only, so no writable pointer is given.
    QVERIFY(!mapping.writableData());
    // The first page read before the cut, as a pass is under way when it comes.
    QCOMPARE(mapping.data()[0], patternAt(offset));
    if (cutTo >= 0)
        QVERIFY(cut(path, cutTo));
    if (removed)
        QVERIFY(QFile::remove(path));

    // The whole region is read after the cut, including pages that now lie past the file's end.
    QCOMPARE(QByteArray(mapping.data(), int(size)), expectedBytes(offset, size, cutTo));
    QCOMPARE(mapping.intact(), intact);
    // Read again: the same bytes, and no fault comes twice.
    QCOMPARE(QByteArray(mapping.data(), int(size)), expectedBytes(offset, size, cutTo));
    QCOMPARE(mapping.intact(), intact);
}

void TestOryxFileMapping::storesAfterACutReachNothing()
{
    const QString path = writeFile(QStringLiteral("stamped.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 offset = 3600;
    const qint64 size = FileBytes - offset;
    {
        const OryxFileMapping mapping(&file, offset, size);
        uchar *bytes = mapping.writableData();
        QVERIFY(bytes);
        // The writable pointer is the same memory that data() returns.
        QCOMPARE(static_cast<const void *>(bytes), static_cast<const void *>(mapping.data()));
        // Every fourth byte stamped, the file cut part way.
        for (qint64 i = 0; i < size; i += 4) {
            // At i == 9000 (file position 12600) the file is cut to 15000. Later stores above
            // 15000 reach nothing.
            if (i == 9000)
                QVERIFY(cut(path, 15000));
            bytes[i] = 0xab;
        }
        QVERIFY(!mapping.intact());
    }
    QByteArray expected = pattern(15000);
    // Only the stamps below the cut survive, and the file now ends at 15000.
    for (qint64 i = 0; offset + i < 15000; i += 4)
        expected[int(offset + i)] = char(0xab);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), expected);
}

void TestOryxFileMapping::cutAfterTheLastStore()
{
    // Every page stamped, then the file cut inside its last page before the stores are
    // synced: the sync succeeds, the stores past the cut reach nothing, and the mapping says
    // so.
    const QString path = writeFile(QStringLiteral("synced.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 cutTo = FileBytes - 40;
    {
        const OryxFileMapping mapping(&file, 0, FileBytes);
        uchar *bytes = mapping.writableData();
        QVERIFY(bytes);
        for (qint64 i = 0; i < FileBytes; i += 64)
            bytes[i] = 0xcd;
        // The last byte is stamped too, so the final partial page carries a store beyond cutTo.
        bytes[FileBytes - 1] = 0xcd;
        // Before the cut, every stamped page still lies inside the file.
        QVERIFY(mapping.intact());
        QVERIFY(cut(path, cutTo));
        // msync and fsync both succeed, although part of the mapping now lies past the end.
        QCOMPARE(msync(bytes, size_t(FileBytes), MS_SYNC), 0);
        QCOMPARE(fsync(file.handle()), 0);
        QVERIFY(!mapping.intact());
    }
    // Stamps below cutTo persist; the last 40 bytes, including the final stamp, are gone.
    QByteArray expected = pattern(cutTo);
    for (qint64 i = 0; i < cutTo; i += 64)
        expected[int(i)] = char(0xcd);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), expected);
}

void TestOryxFileMapping::threadsReadOnAfterACut()
{
    const QString path = writeFile(QStringLiteral("shared.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const OryxFileMapping mapping(&file, 0, FileBytes);
    QVERIFY(mapping.data());
    // After a cut to 4096 + 10, the first quarter holds both kept and lost bytes, and the other
    // three hold only zeros.
    QVERIFY(cut(path, 4096 + 10));
    // Four threads meet the lost pages at once, each in its quarter.
    const int threads = 4;
    const qint64 quarter = FileBytes / threads;
    std::vector<qint64> sums(threads, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < threads; ++t) {
        readers.emplace_back([&, t] {
            // The last quarter runs to FileBytes, so any remainder of the division is covered;
            // each thread reads its range from the top down.
            const qint64 end = t + 1 == threads ? FileBytes : (t + 1) * quarter;
            for (qint64 i = end - 1; i >= t * quarter; --i)
                sums[size_t(t)] += quint8(mapping.data()[i]);
        });
    }
    for (std::thread &reader : readers)
        reader.join();
    const QByteArray expected = expectedBytes(0, FileBytes, 4096 + 10);
    for (int t = 0; t < threads; ++t) {
        qint64 sum = 0;
        const qint64 end = t + 1 == threads ? FileBytes : (t + 1) * quarter;
        for (qint64 i = t * quarter; i < end; ++i)
            sum += quint8(expected[int(i)]);
        // Each thread's sum must match the pattern bytes before the cut plus zeros after it.
        QCOMPARE(sums[size_t(t)], sum);
    }
    QVERIFY(!mapping.intact());
}

void TestOryxFileMapping::mappingsAreWatchedApart()
{
    const QString cutPath = writeFile(QStringLiteral("a.bin"));
    const QString keptPath = writeFile(QStringLiteral("b.bin"));
    QFile cutFile(cutPath);
    QFile keptFile(keptPath);
    QVERIFY(cutFile.open(QIODevice::ReadOnly));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    const OryxFileMapping lost(&cutFile, 0, FileBytes);
    const OryxFileMapping kept(&keptFile, 0, FileBytes);
    // A second mapping of the cut file ends at 4096, below the cut at 5000, so it stays intact.
    const OryxFileMapping sameFileEarlier(&cutFile, 0, 4096);
    QVERIFY(cut(cutPath, 5000));
    QCOMPARE(QByteArray(lost.data(), int(FileBytes)), expectedBytes(0, FileBytes, 5000));
    QCOMPARE(QByteArray(kept.data(), int(FileBytes)), pattern(FileBytes));
    QCOMPARE(QByteArray(sameFileEarlier.data(), 4096), pattern(4096));
    QVERIFY(!lost.intact());
    QVERIFY(kept.intact());
    QVERIFY(sameFileEarlier.intact());
    // A mapping made after the cut is checked against the file as it is now.
    const OryxFileMapping after(&cutFile, 0, FileBytes);
    // The region now runs past the 5000-byte file, so nothing is mapped.
    QVERIFY(!after.data());
}

KV_TEST_MAIN(TestOryxFileMapping)
#include "TestOryxFileMapping.moc"
