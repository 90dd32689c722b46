#include "KvFileMapping.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include "KvTestRegistry.h"

class TestKvFileMapping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void givesThePartAskedFor_data();
    void givesThePartAskedFor();
    void refusesPartsOutsideTheFile_data();
    void refusesPartsOutsideTheFile();
    void cutWhileMapped_data();
    void cutWhileMapped();

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_bytes;
};

Q_DECLARE_METATYPE(KvFileMapping::Reach)

namespace {

// Large enough for three large pages of 2 MiB and a piece, so that a widened mapping has
// large pages on both sides of a part to take in and an end that is not on a boundary.
constexpr qint64 MiB = 1 << 20;
constexpr qint64 FileBytes = 7 * MiB + 1000;

struct Part
{
    const char *name;
    qint64 offset;
    qint64 size;
};

// One row a part and a reach.
void addRows(std::initializer_list<Part> parts)
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<KvFileMapping::Reach>("reach");
    for (const Part &part : parts) {
        for (const auto reach : {KvFileMapping::PartOnly, KvFileMapping::LargePages}) {
            const char *how = reach == KvFileMapping::PartOnly ? "part only" : "large pages";
            QTest::addRow("%s, %s", part.name, how) << part.offset << part.size << reach;
        }
    }
}

} // namespace

void TestKvFileMapping::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("mapped.bin"));
    // Every byte tells where it lies, so that a part taken from the wrong place shows.
    m_bytes.resize(int(FileBytes));
    for (qint64 i = 0; i < FileBytes; ++i)
        m_bytes[int(i)] = char((i * 7 + i / 4093) & 0xff);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(m_bytes), FileBytes);
}

void TestKvFileMapping::givesThePartAskedFor_data()
{
    addRows({
        {"the whole file", 0, FileBytes},
        {"one byte at the start", 0, 1},
        {"inside the first large page", 100, 1000},
        {"across a large-page boundary", 2 * MiB - 500, 1000},
        {"several large pages, ends inside one", 3600, 5 * MiB + 17},
        {"on large-page boundaries", 2 * MiB, 4 * MiB},
        {"up to the file's end", FileBytes - 3001, 3001},
        {"the last byte", FileBytes - 1, 1},
    });
}

void TestKvFileMapping::givesThePartAskedFor()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(KvFileMapping::Reach, reach);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const KvFileMapping mapping(file, offset, size, reach);
    QVERIFY(mapping.data());
    QCOMPARE(mapping.size(), size);
    QVERIFY(QByteArray::fromRawData(mapping.data(), int(size))
            == m_bytes.mid(int(offset), int(size)));
    QCOMPARE(file.size(), FileBytes);
}

void TestKvFileMapping::refusesPartsOutsideTheFile_data()
{
    addRows({
        {"negative offset", -1, 10},
        {"empty", 100, 0},
        {"negative size", 100, -5},
        {"one byte past the end", FileBytes - 10, 11},
        {"starts at the end", FileBytes, 1},
        {"size that overflows the end", 2 * MiB, std::numeric_limits<qint64>::max()},
    });
}

void TestKvFileMapping::refusesPartsOutsideTheFile()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(KvFileMapping::Reach, reach);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const KvFileMapping mapping(file, offset, size, reach);
    QVERIFY(!mapping.data());
    QCOMPARE(mapping.size(), qint64(0));
    QCOMPARE(file.size(), FileBytes);
}

void TestKvFileMapping::cutWhileMapped_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<KvFileMapping::Reach>("reach");
    QTest::addColumn<qint64>("cutTo");
    QTest::addColumn<bool>("intact");
    for (const auto reach : {KvFileMapping::PartOnly, KvFileMapping::LargePages}) {
        const char *how = reach == KvFileMapping::PartOnly ? "part only" : "large pages";
        QTest::addRow("cut inside the part, %s", how)
            << qint64(3600) << 5 * MiB + 17 << reach << 3 * MiB + 5 << false;
        QTest::addRow("cut after the part, %s", how)
            << qint64(100) << qint64(1000) << reach << 2 * MiB + 1 << true;
        // The last page stays mapped and its rest reads as zeros: no fault, only the size
        // tells.
        QTest::addRow("cut inside the part within its last page, %s", how)
            << qint64(3600) << 5 * MiB + 17 << reach << 5 * MiB + 3517 << false;
        QTest::addRow("cut after the part within its last page, %s", how)
            << qint64(3600) << 5 * MiB + 17 << reach << 5 * MiB + 3617 << true;
        QTest::addRow("cut to nothing, %s", how)
            << qint64(0) << FileBytes << reach << qint64(0) << false;
    }
}

void TestKvFileMapping::cutWhileMapped()
{
    // Another program cuts the file while it is mapped: the process goes on, the part reads
    // as the file's bytes up to the cut and zeros after it, and says it lost them.
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(KvFileMapping::Reach, reach);
    QFETCH(qint64, cutTo);
    QFETCH(bool, intact);
    const QString path = m_dir.filePath(QStringLiteral("cut.bin"));
    QFile::remove(path);
    QVERIFY(QFile::copy(m_path, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const KvFileMapping mapping(file, offset, size, reach);
    QVERIFY(mapping.data());
    QCOMPARE(mapping.data()[0], m_bytes.at(int(offset)));
    QVERIFY(QFile::resize(path, cutTo));
    QByteArray expected = m_bytes.mid(int(offset), int(size));
    for (qint64 i = qMax<qint64>(0, cutTo - offset); i < size; ++i)
        expected[int(i)] = '\0';
    QVERIFY(QByteArray(mapping.data(), int(size)) == expected);
    QCOMPARE(mapping.intact(), intact);
}

KV_TEST_MAIN(TestKvFileMapping)
#include "TestKvFileMapping.moc"
