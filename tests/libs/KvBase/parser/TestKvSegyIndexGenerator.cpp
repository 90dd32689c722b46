/*
 * Tests the SEG-Y index generator, which on its own thread writes one 16-byte record per trace:
 * three 32-bit signed little-endian words, then the 1-based trace number. The three words are read
 * from the trace-header positions given by a KvTraceHeaderDefine. generate() checks paths and the
 * definition at once and returns false without starting the thread when it refuses; otherwise the
 * test waits for the thread and checks succeeded() and errorString(). The definition lives in a
 * per-test database session opened in init(), is read when the generator is constructed, and can
 * be hidden with KvMissingTable. Output is compared with records computed from the fixture's own
 * values and with the index OryxSegy writes. Failures, stops and short reads must remove any
 * earlier index.
 */
#include "KvLittleEndian.h"
#include "KvMissingTable.h"
#include "KvSegyFile.h"
#include "KvSegyIndexGenerator.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"
#include "OryxSegy.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <climits>

#include "KvTestRegistry.h"

class TestKvSegyIndexGenerator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordsFromTheDefinedWords_data();
    void recordsFromTheDefinedWords();
    void largeFileIsWrittenInChunks();
    void sameBytesAsTheFileFormatLibrary_data();
    void sameBytesAsTheFileFormatLibrary();
    void progressRunsFrom0To100();
    void refusalsStartNothing();
    void failuresLeaveNoIndex_data();
    void failuresLeaveNoIndex();
    void stopLeavesNoIndex();
    void chunkThatCannotBeReadIsAnError();
    void cutInsideTheLastPageIsAnError_data();
    void cutInsideTheLastPageIsAnError();
    void definitionIsTakenAtConstruction();
    void unreadDefinitionWritesNothing_data();
    void unreadDefinitionWritesNothing();

private:
    QString write(const QByteArray &bytes, const QString &name);
    static QByteArray read(const QString &path);
    static bool run(KvSegyIndexGenerator &generator, const QString &segy, const QString &index);

    // A fresh database session and temporary directory per test function, replaced in init() and
    // dropped in cleanup().
    QScopedPointer<KvTestDatabase> m_db;
    QScopedPointer<QTemporaryDir> m_dir;
};

namespace {

// One identifying word of the test: where it lies and the value of each trace.
struct Word
{
    // One-based byte position in the 240-byte trace header; 0 or a word ending past byte 240 lies
    // outside it.
    int position;
    // Width as defined; the generator reads every word as 4 or 2 bytes, as the widths column
    // records.
    int bytes;
    // One value per trace; the first word's count sets the number of traces in fileWith and
    // expectedIndex.
    QVector<qint64> values;
};

// A file whose traces carry the words' values, each word of its width.
KvSegyFile fileWith(int format, const QVector<Word> &words)
{
    KvSegyFile file;
    file.format = format;
    // The other words must have at least as many values as the first, or at() runs past their end.
    for (int i = 0; i < words.first().values.size(); ++i) {
        KvSegyTrace trace;
        for (const Word &word : words)
            trace.set(word.position, word.bytes, word.values.at(i));
        trace.samples = {1.0, -2.0, 3.0};
        file.traces.append(trace);
    }
    return file;
}

KvTraceHeaderDefine defineOf(const QVector<Word> &words)
{
    KvTraceHeaderDefine define;
    // Only the first three words are copied; every fixture gives exactly three.
    for (int w = 0; w < 3; ++w) {
        define.pos[w] = words.at(w).position;
        define.bytes[w] = words.at(w).bytes;
    }
    return define;
}

// The value a word of the test stands for, as a signed number of its width.
qint32 signedValue(const Word &word, int trace, int width)
{
    const qint64 value = word.values.at(trace);
    // With width 2, 0xfffe keeps its low 16 bits and sign-extends to -2, and 0x8000 gives -32768;
    // width 4 truncates to 32 bits.
    return width == 4 ? qint32(value) : qint32(qint16(value));
}

// Records as the index file must hold them, computed from the words' own values.
QByteArray expectedIndex(const QVector<Word> &words, const QVector<int> &widths)
{
    QByteArray bytes;
    for (int i = 0; i < words.first().values.size(); ++i) {
        // Each record is the three words, 0 for a word read with width 0, then trace number i + 1:
        // 16 bytes per trace.
        for (int w = 0; w < 3; ++w)
            KvLittleEndian::append(bytes, 4,
                                   widths[w] == 0 ? 0 : signedValue(words[w], i, widths[w]));
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    return bytes;
}

OryxHeaderDef oryxDefine(const KvTraceHeaderDefine &define)
{
    OryxHeaderDef def;
    // Copies each word index by index so both generators read the same positions and widths.
    for (int w = 0; w < KvTraceHeaderDefine::WordCount; ++w)
        def.setWord(OryxHeaderDef::Word(w), define.pos[w], define.bytes[w]);
    return def;
}

} // namespace

// Required so QVector<Word> can be a QTest data column.
Q_DECLARE_METATYPE(QVector<Word>)

void TestKvSegyIndexGenerator::init()
{
    m_db.reset(new KvTestDatabase);
    QVERIFY(m_db->openSession(QStringLiteral("index")) != -1);
    m_dir.reset(new QTemporaryDir);
}

void TestKvSegyIndexGenerator::cleanup()
{
    // The session ends before the database object is destroyed.
    KvTestDatabase::endSession();
    m_db.reset();
    m_dir.reset();
}

QString TestKvSegyIndexGenerator::write(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // Returns an empty path on failure so callers can verify with isEmpty().
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray TestKvSegyIndexGenerator::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestKvSegyIndexGenerator::run(KvSegyIndexGenerator &generator, const QString &segy,
                                   const QString &index)
{
    // True only when the run was accepted and the thread finished within 60 s; whether it
    // succeeded is left to succeeded().
    return generator.generate(segy, index) && generator.wait(60000);
}

void TestKvSegyIndexGenerator::recordsFromTheDefinedWords_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QVector<Word>>("words");
    // How each word reads: 4 or 2 bytes, 0 when it lies outside the header.
    QTest::addColumn<QVector<int>>("widths");
    // Standard words at 9, 13 and 37 read as 4 bytes; 2147483647 checks the top of the range.
    const QVector<Word> standard{{9, 4, {10, 10, 11}}, {13, 4, {1, 2, -1}},
                                {37, 4, {-3000, 0, 2147483647}}};
    for (int format : {1, 3, 5, 8})
        QTest::newRow(qPrintable(QStringLiteral("code %1, standard words").arg(format)))
            << format << standard << QVector<int>{4, 4, 4};
    // 0xfffe reads as -2, 0x8000 as -32768 and 0xffff as -1, while 0x7fff stays positive; 239 is
    // the last 2-byte position inside the header.
    QTest::newRow("2-byte words, FF FE is -2")
        << 1
        << QVector<Word>{{201, 2, {0xfffe, 0x7fff, 1}}, {203, 2, {0x8000, 2, 0xffff}},
                         {239, 2, {5, -5, 0x1234}}}
        << QVector<int>{2, 2, 2};
    // 1- and 3-byte definitions read as 16 bits, so 0xff becomes 255 and 0xfffe at byte 25 becomes
    // -2.
    QTest::newRow("4-byte top bit, 2-byte count of 1 or 3")
        << 8
        << QVector<Word>{{9, 4, {INT_MIN, -1, 0x7fffffff}}, {21, 1, {0xff, 0x12, 0x80}},
                         {25, 3, {0xfffe, 3, 4}}}
        << QVector<int>{4, 2, 2};
    // 238 with 4 bytes ends at 241, 0 lies before the first byte, and 240 with 2 bytes ends at
    // 241: each must read 0.
    QTest::newRow("words outside the header read 0")
        << 3
        << QVector<Word>{{238, 4, {1, 2, 3}}, {0, 2, {4, 5, 6}}, {240, 2, {7, 8, 9}}}
        << QVector<int>{0, 0, 0};
}

void TestKvSegyIndexGenerator::recordsFromTheDefinedWords()
{
    QFETCH(int, format);
    QFETCH(QVector<Word>, words);
    QFETCH(QVector<int>, widths);
    QVector<Word> stored = words;
    // Words at position 0 or past the header have no bytes to store in the fixture.
    for (Word &word : stored) {
        // Such words are parked at byte 101 so the file can be built; the generator still reads at
        // the defined place and must report 0.
        if (word.position < 1 || word.position + word.bytes - 1 > 240)
            word = {101, 2, word.values};
    }
    // A 1- or 3-byte word is read as the 16 bits at its position: store them so.
    for (Word &word : stored) {
        if (word.bytes != 4 && word.bytes != 2)
            word.bytes = 2;
    }
    const QString segy = write(fileWith(format, stored).bytes(), QStringLiteral("a.sgy"));
    // The unaltered words are stored as the definition, so the generator meets the odd widths and
    // positions.
    KvTraceHeaderDefineNode().setDefine(defineOf(words));
    const QString index = segy + QStringLiteral(".index");
    KvSegyIndexGenerator generator;
    QVERIFY(run(generator, segy, index));
    QVERIFY(generator.succeeded());
    QCOMPARE(read(index).toHex(), expectedIndex(words, widths).toHex());
}

void TestKvSegyIndexGenerator::largeFileIsWrittenInChunks()
{
    KvSegyFile file;
    file.format = 8;
    // No definition is stored, so the default one must read ffid, channel and offset from 9, 13
    // and 37.
    QVector<Word> words{{9, 4, {}}, {13, 4, {}}, {37, 4, {}}};
    // 25000 traces of 24 channels each; offsets run from -300 to 275 in steps of 25.
    for (int i = 0; i < 25000; ++i) {
        file.traces.append(
            KvSegyTrace().ffid(i / 24).channel(1 + i % 24).offset(25 * (i % 24) - 300));
        file.traces.last().samples = {1.0};
        words[0].values.append(i / 24);
        words[1].values.append(1 + i % 24);
        words[2].values.append(25 * (i % 24) - 300);
    }
    const QString segy = write(file.bytes(), QStringLiteral("large.sgy"));
    const QString index = segy + QStringLiteral(".index");
    KvSegyIndexGenerator generator;
    QVERIFY(run(generator, segy, index));
    QVERIFY(generator.succeeded());
    const QByteArray bytes = read(index);
    // 25000 records of 16 bytes.
    QCOMPARE(bytes.size(), 400000);
    QVERIFY(bytes == expectedIndex(words, {4, 4, 4}));
}

void TestKvSegyIndexGenerator::sameBytesAsTheFileFormatLibrary_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("traces");
    QTest::addColumn<KvTraceHeaderDefine>("define");
    KvTraceHeaderDefine shortWords;
    // Word 0 is a 2-byte word at 115, word 1 the 2-byte word at 13, and word 2 at 238 keeps its
    // default width.
    shortWords.pos[0] = 115;
    shortWords.bytes[0] = 2;
    shortWords.pos[1] = 13;
    shortWords.bytes[1] = 2;
    shortWords.pos[2] = 238;
    for (int format : {1, 3, 5, 8}) {
        QTest::newRow(qPrintable(QStringLiteral("code %1").arg(format)))
            << format << 300 << KvTraceHeaderDefine();
        QTest::newRow(qPrintable(QStringLiteral("code %1, 2-byte and stray words").arg(format)))
            << format << 300 << shortWords;
    }
    // 25000 traces span three chunks, as the chunk-error tests below show with 10240 traces per
    // chunk.
    QTest::newRow("three chunks") << 5 << 25000 << KvTraceHeaderDefine();
}

void TestKvSegyIndexGenerator::sameBytesAsTheFileFormatLibrary()
{
    QFETCH(int, format);
    QFETCH(int, traces);
    QFETCH(KvTraceHeaderDefine, define);
    KvSegyFile file = KvSegyFile::regular(format, traces, 7);
    for (int i = 0; i < traces; ++i)
        file.traces[i].offset(i % 2 ? -37 * i : 41 * i);
    const QString segy = write(file.bytes(), QStringLiteral("same.sgy"));
    KvTraceHeaderDefineNode().setDefine(define);
    const QString ours = m_dir->filePath(QStringLiteral("ours.index"));
    KvSegyIndexGenerator generator;
    QVERIFY(run(generator, segy, ours));
    QVERIFY(generator.succeeded());

    QFile input(segy);
    QVERIFY(input.open(QIODevice::ReadOnly));
    OryxSegy oryx(&input);
    oryx.copyHdrDef(oryxDefine(define));
    QString theirs = m_dir->filePath(QStringLiteral("theirs.index"));
    // Passed as the library's stop flag and never set.
    const std::atomic<bool> noStop{false};
    QVERIFY(oryx.createSegyIndexFile(theirs, nullptr, noStop));
    const QByteArray bytes = read(ours);
    // The size is checked on its own so a wrong record count is reported before the byte
    // comparison.
    QCOMPARE(bytes.size(), 16 * traces);
    QVERIFY(bytes == read(theirs));
}

void TestKvSegyIndexGenerator::progressRunsFrom0To100()
{
    const QString segy = write(KvSegyFile::regular(8, 250, 2).bytes(), QStringLiteral("p.sgy"));
    KvSegyIndexGenerator generator;
    // One spy per progress overload: a percent, and traces done with a total.
    QSignalSpy percents(&generator, QOverload<int>::of(&KvSegyIndexGenerator::progress));
    QSignalSpy steps(&generator, QOverload<int, int>::of(&KvSegyIndexGenerator::progress));
    QVERIFY(run(generator, segy, segy + QStringLiteral(".index")));
    QList<int> values;
    for (const QVariantList &args : percents)
        values.append(args.at(0).toInt());
    // Percents start at 0, end with a single 100 and never go back.
    QCOMPARE(values.first(), 0);
    QCOMPARE(values.last(), 100);
    QCOMPARE(values.count(100), 1);
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    // The two values before the first 1 are both 0.
    QCOMPARE(values.mid(2, 3), (QList<int>{1, 2, 3}));
    // First 0 of 1, then 0 of 250 once the traces are counted, then 3 of 250, and a closing 1 of
    // 1.
    QCOMPARE(steps.at(0), (QVariantList{0, 1}));
    QCOMPARE(steps.at(1), (QVariantList{0, 250}));
    QCOMPARE(steps.at(2), (QVariantList{3, 250}));
    QCOMPARE(steps.last(), (QVariantList{1, 1}));
}

void TestKvSegyIndexGenerator::refusalsStartNothing()
{
    const QByteArray bytes = KvSegyFile::regular(1, 3, 10).bytes();
    const QString segy = write(bytes, QStringLiteral("r.sgy"));
    KvSegyIndexGenerator generator;
    QSignalSpy started(&generator, &QThread::started);
    // The refused cases are an empty index path, an empty SEG-Y path and a SEG-Y file that does
    // not exist.
    QVERIFY(!generator.generate(segy, QString()));
    QVERIFY(!generator.generate(QString(), segy + QStringLiteral(".index")));
    QVERIFY(!generator.generate(m_dir->filePath(QStringLiteral("none.sgy")),
                                m_dir->filePath(QStringLiteral("none.index"))));
    // The SEG-Y file itself, however it is spelled, is never the index.
    QVERIFY(!generator.generate(segy, segy));
    // The same file spelled with ./ or reached through a symbolic link must also be refused.
    QVERIFY(!generator.generate(segy, m_dir->path() + QStringLiteral("/./r.sgy")));
    QVERIFY(QFile::link(segy, m_dir->filePath(QStringLiteral("link.index"))));
    QVERIFY(!generator.generate(segy, m_dir->filePath(QStringLiteral("link.index"))));
    QVERIFY(!generator.errorString().isEmpty());
    // No refusal started the thread, and the SEG-Y bytes are untouched.
    QCOMPARE(started.count(), 0);
    QVERIFY(read(segy) == bytes);
}

void TestKvSegyIndexGenerator::failuresLeaveNoIndex_data()
{
    QTest::addColumn<QByteArray>("segy");
    QTest::addColumn<QString>("indexName");
    const QByteArray good = KvSegyFile::regular(1, 3, 10).bytes();
    // One byte short of the 3600-byte file header.
    QTest::newRow("3599 bytes") << good.left(3599) << QStringLiteral("f.sgy.index");
    // File header plus 100 bytes, which is less than one trace.
    QTest::newRow("no whole trace") << good.left(3600 + 100) << QStringLiteral("f.sgy.index");
    QTest::newRow("folder that does not exist") << good << QStringLiteral("none/f.sgy.index");
}

void TestKvSegyIndexGenerator::failuresLeaveNoIndex()
{
    QFETCH(QByteArray, segy);
    QFETCH(QString, indexName);
    const QString segyPath = write(segy, QStringLiteral("f.sgy"));
    const QString index = m_dir->filePath(indexName);
    // An older index that a failing run must delete; in the missing-folder row it cannot be
    // created.
    write("an older index", indexName);
    KvSegyIndexGenerator generator;
    QSignalSpy percents(&generator, QOverload<int>::of(&KvSegyIndexGenerator::progress));
    // The run is accepted and the thread ends; the failure shows only in succeeded() and
    // errorString().
    QVERIFY(run(generator, segyPath, index));
    QVERIFY(!generator.succeeded());
    QVERIFY(!generator.errorString().isEmpty());
    QVERIFY(!QFile::exists(index));
    // Progress still closes at 100 on failure.
    QCOMPARE(percents.last().at(0).toInt(), 100);
    QVERIFY(read(segyPath) == segy);
}

void TestKvSegyIndexGenerator::stopLeavesNoIndex()
{
    const QString segy =
        write(KvSegyFile::regular(8, 25000, 1).bytes(), QStringLiteral("s.sgy"));
    const QString index = write("an older index", QStringLiteral("s.sgy.index"));
    KvSegyIndexGenerator generator;
    connect(
        &generator, QOverload<int>::of(&KvSegyIndexGenerator::progress), &generator,
        [&generator](int percent) {
            // stop() runs on the worker thread as soon as 50 % is reported.
            if (percent == 50)
                generator.stop();
        },
        Qt::DirectConnection);
    QSignalSpy percents(&generator, QOverload<int>::of(&KvSegyIndexGenerator::progress));
    QVERIFY(run(generator, segy, index));
    QVERIFY(!generator.succeeded());
    // A stop is not an error, so errorString() stays empty.
    QVERIFY(generator.errorString().isEmpty());
    QVERIFY(!QFile::exists(index));
    // 50 is the last percent before the closing 100.
    QCOMPARE(percents.at(percents.size() - 2).at(0).toInt(), 50);
    QCOMPARE(percents.last().at(0).toInt(), 100);

    // A stopped generator runs again in full.
    QVERIFY(disconnect(&generator, QOverload<int>::of(&KvSegyIndexGenerator::progress),
                       &generator, nullptr));
    QVERIFY(run(generator, segy, index));
    QVERIFY(generator.succeeded());
    QCOMPARE(QFileInfo(index).size(), 400000);
}

void TestKvSegyIndexGenerator::chunkThatCannotBeReadIsAnError()
{
    const QString segy =
        write(KvSegyFile::regular(8, 25000, 1).bytes(), QStringLiteral("t.sgy"));
    const QString index = segy + QStringLiteral(".index");
    KvSegyIndexGenerator generator;
    // Once the traces are counted, the file loses its last 10000 traces: the second chunk
    // lies beyond its end.
    connect(
        &generator, QOverload<int, int>::of(&KvSegyIndexGenerator::progress), &generator,
        [&segy](int done, int total) {
            // (0, 25000) is sent once traces are counted, before any chunk is read; 15000 traces
            // of 241 bytes keep chunk 1 (traces 1 to 10240) whole but put chunk 2 (10241 to 20480)
            // past the end.
            if (done == 0 && total == 25000)
                QFile::resize(segy, 3600 + 241 * 15000);
        },
        Qt::DirectConnection);
    QVERIFY(run(generator, segy, index));
    QVERIFY(!generator.succeeded());
    QCOMPARE(generator.errorString(),
             QStringLiteral("Traces 10241 to 20480 of %1 cannot be read.").arg(segy));
    QVERIFY(!QFile::exists(index));
}

void TestKvSegyIndexGenerator::cutInsideTheLastPageIsAnError_data()
{
    QTest::addColumn<qint64>("cutBytes");
    // The file ends 3384 bytes into a page: its new end stays inside the last page, whose
    // rest reads as zeros without a fault.
    QTest::newRow("by 100 bytes") << qint64(100);
    QTest::newRow("by the last trace") << qint64(241);
    // Each cut, at most 241 bytes, leaves the end inside the same page, yet the generator must
    // still report the chunk as unreadable.
    QTest::newRow("by a byte") << qint64(1);
}

void TestKvSegyIndexGenerator::cutInsideTheLastPageIsAnError()
{
    QFETCH(qint64, cutBytes);
    // 3600-byte header plus 25000 traces of 241 bytes is 6028600 bytes, 3384 past a 4096-byte
    // boundary.
    const qint64 size = 3600 + 241 * 25000;
    QCOMPARE(size % 4096, qint64(3384));
    const QString segy =
        write(KvSegyFile::regular(8, 25000, 1).bytes(), QStringLiteral("c.sgy"));
    const QString index = write("an older index", QStringLiteral("c.sgy.index"));
    KvSegyIndexGenerator generator;
    // Cut while the last chunk is read, after it was mapped.
    bool cut = false;
    connect(
        &generator, QOverload<int, int>::of(&KvSegyIndexGenerator::progress), &generator,
        [&](int done, int) {
            // Once more than 20480 traces are done, the last chunk, traces 20481 to 25000, is
            // being read; cut keeps the resize to a single time.
            if (!cut && done > 20480)
                cut = QFile::resize(segy, size - cutBytes);
        },
        Qt::DirectConnection);
    QVERIFY(run(generator, segy, index));
    QVERIFY(cut);
    QVERIFY(!generator.succeeded());
    QCOMPARE(generator.errorString(),
             QStringLiteral("Traces 20481 to 25000 of %1 cannot be read.").arg(segy));
    QVERIFY(!QFile::exists(index));
}

void TestKvSegyIndexGenerator::definitionIsTakenAtConstruction()
{
    KvSegyFile file;
    // FFID 5 at the default word and 77 at byte 201.
    file.traces.append(KvSegyTrace().ffid(5).set(201, 4, 77).withSamples({0}));
    const QString segy = write(file.bytes(), QStringLiteral("d.sgy"));
    KvTraceHeaderDefine moved;
    moved.pos[KvTraceHeaderDefine::Ffid] = 201;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(moved));
    KvSegyIndexGenerator generator;
    // Changed after construction; the index still starts with 77 (4d000000), so the generator kept
    // the definition it read when built.
    QVERIFY(KvTraceHeaderDefineNode().setDefine(KvTraceHeaderDefine()));
    QVERIFY(run(generator, segy, segy + QStringLiteral(".index")));
    QCOMPARE(read(segy + QStringLiteral(".index")).left(4).toHex(), QByteArray("4d000000"));
}

void TestKvSegyIndexGenerator::unreadDefinitionWritesNothing_data()
{
    QTest::addColumn<QByteArray>("older"); // the index file there before; empty for none
    QTest::newRow("no index yet") << QByteArray();
    QTest::newRow("an older index") << QByteArray("older index");
}

// The project puts the FFID at byte 17. An index made from the default words while the
// definition cannot be read would be taken for the file's by every later reader.
void TestKvSegyIndexGenerator::unreadDefinitionWritesNothing()
{
    QFETCH(QByteArray, older);
    KvTraceHeaderDefine project;
    project.pos[KvTraceHeaderDefine::Ffid] = 17;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(project));
    const QString segy = write(KvSegyFile::ffidAtByte17(40, 3).bytes(), QStringLiteral("a.sgy"));
    const QString index = segy + QStringLiteral(".index");
    if (!older.isEmpty())
        QVERIFY(!write(older, QStringLiteral("a.sgy.index")).isEmpty());
    {
        // Scoped, so the table is hidden only within this block.
        const KvMissingTable damaged(*m_db, QStringLiteral("traceheaders"));
        QVERIFY(damaged.isMissing());
        KvSegyIndexGenerator generator;
        QSignalSpy started(&generator, &QThread::started);
        QVERIFY(!generator.hasTraceHeaderDefine());
        // Refused synchronously, unlike a run that fails on its thread.
        QVERIFY(!generator.generate(segy, index));
        QCOMPARE(generator.errorString(),
                 QStringLiteral("Error: fail to read the trace header definition from the "
                                "database: ")
                     + m_db->path());
        QCOMPARE(started.count(), 0);
        // Whether or not an older index existed, it is left as it was.
        QCOMPARE(QFile::exists(index), !older.isEmpty());
        QCOMPARE(read(index), older);
    }
    // Read again, the project's words make the index.
    KvSegyIndexGenerator generator;
    // Constructed after the block, it reads the project definition again.
    QVERIFY(generator.hasTraceHeaderDefine());
    QVERIFY(run(generator, segy, index));
    QVERIFY(generator.succeeded());
    QVector<qint32> runs;
    for (int shot = 0; shot < 40; ++shot)
        runs << 1001 + shot;
    // FFIDs at byte 17 give runs 1001 to 1040, one per shot.
    QCOMPARE(KvSegyFile::indexRuns(read(index)), runs);
}

KV_TEST_MAIN(TestKvSegyIndexGenerator)
#include "TestKvSegyIndexGenerator.moc"
